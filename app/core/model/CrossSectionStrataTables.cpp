// The strata of a section: StrataUsed (which strata, in which order),
// Strata (their definitions, project or master), StrataUseThis (their
// segments and borrowed lines) and StrataPoints (the own points of the lines).
#include "model/CrossSection.h"
#include "model/SectionTableHelpers.h"
#include "model/StrataLook.h"

#include "Database.h"

#include <algorithm>
#include <tuple>
#include <unordered_map>

using namespace sectiontables;

namespace {

// The section's strata, each table read by one statement. The rows of the
// segment and point tables are matched to their StrataUsed row by the
// comparison a statement per stratum would make (the stored name, letter
// case as the column compares it), and come in the order of the StrataUsed
// rows, each stratum's rows in their own stored order.
const char* const kStrataUsedSql =
    "SELECT rowid AS cw_used, * FROM StrataUsed WHERE NameID = :NameParam ORDER BY IndexForDrawing ASC, rowid ASC";
const char* const kStrataDefinitionSql = "SELECT * FROM Strata WHERE StrataName = :NameParam ORDER BY rowid";
// The stratum's name as a statement of its own would bind it.
#define CW_USED_NAME "CAST(IFNULL(u.StrataName, '') AS TEXT)"
const char* const kDefinitionsSql =
    "SELECT u.rowid AS cw_used, d.* FROM StrataUsed u JOIN Strata d ON d.StrataName = " CW_USED_NAME
    " WHERE u.NameID = :NameParam ORDER BY u.IndexForDrawing ASC, u.rowid ASC, d.rowid ASC";
const char* const kUseThisSql =
    "SELECT u.rowid AS cw_used, t.* FROM StrataUsed u JOIN StrataUseThis t ON t.NameID = :NameParam AND "
    "t.StrataName = " CW_USED_NAME " WHERE u.NameID = :NameParam "
    "ORDER BY u.IndexForDrawing ASC, u.rowid ASC, t.LineIndex ASC, t.rowid ASC";
// Each line's points: the segment number and line type are matched against
// the numbers 0 .. :Lines - 1 and the two line types as the values a
// statement per line would bind.
#define CW_POINTS_FROM                                                                                             \
  " FROM StrataUsed u, cw_line, cw_type, StrataPoints p "                                                          \
  "WHERE u.NameID = :NameParam AND p.NameID = :NameParam AND p.StrataName = " CW_USED_NAME                         \
  " AND p.LineIndex = cw_line.i AND p.LineType = cw_type.v"
#define CW_POINTS_LINES                                                                                            \
  "WITH RECURSIVE cw_line(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM cw_line WHERE i + 1 < :Lines), "             \
  "cw_type(v) AS (VALUES (0), (1)) "
const char* const kPointsSql = CW_POINTS_LINES
    "SELECT u.rowid AS cw_used, cw_line.i AS cw_line, cw_type.v AS cw_type, p.*" CW_POINTS_FROM
    " ORDER BY u.IndexForDrawing ASC, u.rowid ASC, cw_line.i ASC, cw_type.v ASC, p.[Index] ASC, p.rowid ASC";
// The same rows in the engine's own order, with each point's row number and
// its Index as stored: when every Index is a whole number, the rows are put
// in the order above here, which costs far less than the engine's sort.
const char* const kUnorderedPointsSql = CW_POINTS_LINES
    "SELECT u.rowid AS cw_used, cw_line.i AS cw_line, cw_type.v AS cw_type, p.rowid AS cw_point, "
    "+p.[Index] AS cw_index, p.*" CW_POINTS_FROM;
#undef CW_POINTS_FROM
#undef CW_POINTS_LINES
#undef CW_USED_NAME

TFullBoundary::Dir DirFromCode(int code) {
  return code >= 0 && code <= 2 ? TFullBoundary::Dir(code) : TFullBoundary::DirNotChosen;
}

// Walks the rows of one of the statements above, stratum by stratum: the
// rows of each stratum follow one another in the order of the strata. The
// place of each row's stratum (and, of the points' rows, its segment and
// line type) is read once, as the rows are walked more than once. The rows
// are walked in the statement's order, or in the order given.
class StratumRows {
public:
  StratumRows(plat::Query& q, const std::unordered_map<qint64, size_t>& place, std::vector<int> order = {})
      : q_(q), order_(std::move(order)) {
    const int used = q_.FieldIndex(QStringLiteral("cw_used"));
    const int line = q_.FieldIndex(QStringLiteral("cw_line"));
    const int type = q_.FieldIndex(QStringLiteral("cw_type"));
    rows_ = size_t(q_.RecordCount());
    if (order_.empty())
      for (size_t k = 0; k < rows_; ++k) order_.push_back(int(k));
    stratum_.reserve(rows_);
    if (line >= 0 && type >= 0) {
      line_.reserve(rows_);
      type_.reserve(rows_);
    }
    for (MoveTo(0); !Eof(); Next()) {
      const auto it = place.find(q_.AsInt64(used));
      stratum_.push_back(it == place.end() ? size_t(-1) : it->second);
      if (line >= 0 && type >= 0) {
        line_.push_back(q_.AsInt64(line));
        type_.push_back(q_.AsInt64(type));
      }
    }
    MoveTo(0);
  }
  // Of the points' rows: the current row's segment and line type.
  qint64 Line() const { return line_[pos_]; }
  qint64 Type() const { return type_[pos_]; }
  // Moves past the rows of strata before `stratum`; true when the current
  // row is one of its rows.
  bool At(size_t stratum) {
    for (; !Eof(); Next())
      if (stratum_[pos_] >= stratum) break;
    return !Eof() && stratum_[pos_] == stratum;
  }
  // The place of the current row in the walk, and moves along it; the query
  // stands on the current row.
  size_t Pos() const { return pos_; }
  bool Eof() const { return pos_ >= rows_; }
  void Next() { MoveTo(pos_ + 1); }
  void MoveTo(size_t pos) {
    pos_ = std::min(pos, rows_);
    q_.MoveTo(Eof() ? q_.RecordCount() : order_[pos_]);
  }
  plat::Query& Rows() { return q_; }

private:
  plat::Query& q_;
  std::vector<int> order_;
  size_t rows_ = 0;
  size_t pos_ = 0;
  std::vector<size_t> stratum_;
  std::vector<qint64> line_, type_;
};

// The order of the rows of kUnorderedPointsSql that kPointsSql gives them:
// by the place of their stratum, segment, line type, Index and row number.
// False when a row's Index is not a whole number (or its stratum is not
// one of the section's), whose place among the others only the engine's
// own comparison tells.
bool OrderPoints(plat::Query& q, const std::unordered_map<qint64, size_t>& place, std::vector<int>& order) {
  struct Key {
    size_t stratum;
    qint64 line, type, index, point;
    int row;
  };
  const int used = q.FieldIndex(QStringLiteral("cw_used"));
  const int line = q.FieldIndex(QStringLiteral("cw_line"));
  const int type = q.FieldIndex(QStringLiteral("cw_type"));
  const int point = q.FieldIndex(QStringLiteral("cw_point"));
  const int index = q.FieldIndex(QStringLiteral("cw_index"));
  if (used < 0 || line < 0 || type < 0 || point < 0 || index < 0) return false;
  std::vector<Key> keys;
  keys.reserve(size_t(q.RecordCount()));
  for (q.First(); !q.Eof(); q.Next()) {
    const auto it = place.find(q.AsInt64(used));
    if (it == place.end() || q.Value(index).typeId() != QMetaType::LongLong) return false;
    keys.push_back({it->second, q.AsInt64(line), q.AsInt64(type), q.AsInt64(index), q.AsInt64(point), q.RecNo()});
  }
  std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
    return std::tie(a.stratum, a.line, a.type, a.index, a.point) < std::tie(b.stratum, b.line, b.type, b.index, b.point);
  });
  order.clear();
  order.reserve(keys.size());
  for (const Key& k : keys) order.push_back(k.row);
  return true;
}

// Fills one line's points from its rows (the current row on); rows whose
// Index lies outside the row count are left out, and so are places no row
// filled (never a point at the origin that was not stored).
void ReadLine(StratumRows& rows, size_t stratum, int segment, BoundaryType type, TBoundary& line,
              const QString& name, QStringList& problems) {
  plat::Query& q = rows.Rows();
  const auto before = [&] {
    const qint64 k = rows.Line(), t = rows.Type();
    return k < segment || (k == segment && t < int(type));
  };
  const auto ofLine = [&] { return rows.Line() == segment && rows.Type() == int(type); };
  while (rows.At(stratum) && before()) rows.Next();
  const size_t first = rows.Pos();
  int count = 0;
  for (; rows.At(stratum) && ofLine(); rows.Next()) ++count;
  std::vector<MyPoint> points(static_cast<size_t>(count));
  std::vector<bool> filled(static_cast<size_t>(count), false);
  for (rows.MoveTo(first); rows.Pos() < first + size_t(count); rows.Next()) {
    const int index = q.AsInteger("Index");
    if (index < 0 || index >= count) continue;
    MyPoint& p = points[size_t(index)];
    p.X = q.AsFloat("X");
    p.Y = q.AsFloat("Y");
    p.Snapped = q.AsBoolean("Snapped");
    p.Snap.SnappedToName = q.AsString("SnappedToName");
    p.Snap.SnappedToType = q.AsInteger("SnappedToType") == 1 ? BoundaryType::Bottom : BoundaryType::Top;
    p.Snap.SnappedToIndex = q.AsInteger("SnappedToIndex");
    filled[size_t(index)] = true;
  }
  line.Points.clear();
  for (int i = 0; i < count; ++i)
    if (filled[size_t(i)]) line.Points.push_back(points[size_t(i)]);
  if (int(line.Points.size()) != count)
    problems << QStringLiteral("Stratum \"%1\", segment %2, %3 line: %4 of %5 stored points had a position outside "
                               "the line and were left out.")
                    .arg(name)
                    .arg(segment)
                    .arg(type == BoundaryType::Top ? QStringLiteral("top") : QStringLiteral("bottom"))
                    .arg(count - int(line.Points.size()))
                    .arg(count);
}

} // namespace

std::vector<StrataStruct> ReadSectionStrata(plat::Database& db, plat::Database& master, const QString& section,
                                            QStringList& problems) {
  plat::Query used(&db, kStrataUsedSql);
  used.SetParam("NameParam", section);
  used.Open();
  // A new list: nothing of strata read before survives into these.
  std::vector<StrataStruct> strata(size_t(used.RecordCount()));
  std::unordered_map<qint64, size_t> place;
  {
    const int id = used.FieldIndex(QStringLiteral("cw_used"));
    size_t i = 0;
    for (used.First(); !used.Eof(); used.Next()) place.emplace(used.AsInt64(id), i++);
  }
  if (strata.empty()) return strata;

  plat::Query projectDefs(&db, kDefinitionsSql);
  projectDefs.SetParam("NameParam", section);
  projectDefs.Open();
  StratumRows projectDef(projectDefs, place);
  plat::Query missingDef(&db, kStrataDefinitionSql);
  plat::Query masterDef(&master, kStrataDefinitionSql);

  plat::Query useThisRows(&db, kUseThisSql);
  useThisRows.SetParam("NameParam", section);
  useThisRows.Open();
  // The number of segment rows of each stratum, and the most of any.
  std::vector<int> segmentRows(strata.size(), 0);
  int lines = 0;
  {
    const int id = useThisRows.FieldIndex(QStringLiteral("cw_used"));
    for (useThisRows.First(); !useThisRows.Eof(); useThisRows.Next()) {
      const auto it = place.find(useThisRows.AsInt64(id));
      if (it != place.end()) lines = std::max(lines, ++segmentRows[it->second]);
    }
  }
  StratumRows useThis(useThisRows, place);

  plat::Query pointRows(&db, kUnorderedPointsSql);
  std::vector<int> pointOrder;
  if (lines > 0) {
    pointRows.SetParam("NameParam", section);
    pointRows.SetParam("Lines", lines);
    pointRows.Open();
    if (!OrderPoints(pointRows, place, pointOrder)) {
      pointRows.SetSQL(kPointsSql);
      pointRows.SetParam("NameParam", section);
      pointRows.SetParam("Lines", lines);
      pointRows.Open();
      pointOrder.clear();
    }
  }
  StratumRows points(pointRows, place, std::move(pointOrder));

  used.First();
  for (size_t i = 0; i < strata.size(); ++i, used.Next()) {
    StrataStruct& s = strata[i];
    s.StrataName = used.AsString("StrataName");
    s.Hidden = used.AsInteger("IndexForDrawing") == -1;
    s.IndexForLegend = used.AsInteger("IndexForLegend");

    // The definition: the master table for StrataLoc 0, else the project's.
    s.StrataLoc = used.AsInteger("StrataLoc") != 0;
    plat::Query* def = &projectDefs;
    if (!s.StrataLoc || !projectDef.At(i)) {
      def = s.StrataLoc ? &missingDef : &masterDef;
      def->Close();
      def->SetParam("NameParam", s.StrataName);
      def->Open();
    }
    if (def->IsEmpty())
      problems << QStringLiteral("Stratum \"%1\" has no definition in the %2 strata table; its look is left blank.")
                      .arg(s.StrataName, s.StrataLoc ? QStringLiteral("project's") : QStringLiteral("master"));
    // An empty result reads as empty text, zero numbers and false flags.
    ReadStrataLook(*def, s);
    if (def != &projectDefs) def->Close();

    // Segments, placed by LineIndex.
    const int segments = segmentRows[i];
    s.Segments = std::vector<TFullBoundary>(size_t(segments));
    for (plat::Query& q = useThis.Rows(); useThis.At(i); useThis.Next()) {
      const int k = q.AsInteger("LineIndex");
      if (k < 0 || k >= segments) {
        problems << QStringLiteral("Stratum \"%1\": a segment row with LineIndex %2 lies outside its %3 segments and "
                                   "was left out.")
                        .arg(s.StrataName)
                        .arg(k)
                        .arg(segments);
        continue;
      }
      TFullBoundary& seg = s.Segments[size_t(k)];
      seg.Top.UseThis = q.AsString("UseThisForTop");
      seg.Top.UseThisIndex = q.AsInteger("UseThisIndexTop");
      seg.Bottom.UseThis = q.AsString("UseThisForBottom");
      seg.Bottom.UseThisIndex = q.AsInteger("UseThisIndexBottom");
      seg.DirOfFill = DirFromCode(q.AsInteger("DirOfFill"));
    }

    // Own points of each line; bottom lines only for layers and the ground surface.
    for (int k = 0; k < segments; ++k) {
      TFullBoundary& seg = s.Segments[size_t(k)];
      ReadLine(points, i, k, BoundaryType::Top, seg.Top, s.StrataName, problems);
      if (HasBottomLines(s.StrataType))
        ReadLine(points, i, k, BoundaryType::Bottom, seg.Bottom, s.StrataName, problems);
    }
  }
  return strata;
}

void CrossSection::GetStrata() {
  const QString section = DataOptions.NameID;
  QStringList problems;
  Strata = ReadSectionStrata(ProjectDb(), ProgramDb(), section, problems);
  if (!problems.isEmpty())
    ShowWarning(QStringLiteral("Some stored strata rows of the cross section \"%1\" could not be used:\n\n")
                    .arg(section) +
                problems.join(QLatin1Char('\n')));
}

bool CrossSection::SaveStrata(const QString& name, bool /*saveAs*/) {
  QString prefix = QStringLiteral("Error saving StrataUsed. ");
  // The stored rows are keyed by the stratum name without regard to letter
  // case: two strata whose names differ only in case would be read back as
  // one. Nothing is written then.
  for (size_t i = 0; i < Strata.size(); ++i)
    for (size_t j = i + 1; j < Strata.size(); ++j)
      if (SameStrataName(Strata[i].StrataName, Strata[j].StrataName)) {
        ShowError(prefix + QStringLiteral("The strata \"%1\" and \"%2\" have the same name (names do not depend "
                                          "on letter case). Rename one of them before saving.")
                               .arg(Strata[i].StrataName, Strata[j].StrataName));
        return false;
      }
  try {
    plat::Database& db = ProjectDb();
    const QString pid = Project.ProjectNumber;
    plat::Transaction transaction(db);
    const QVariantMap byName{{"NameParam", name}};
    db.Execute("DELETE FROM StrataUsed WHERE NameID = :NameParam", byName);
    db.Execute("DELETE FROM StrataPoints WHERE NameID = :NameParam", byName);
    db.Execute("DELETE FROM StrataUseThis WHERE NameID = :NameParam", byName);

    // One statement per table, prepared once and run for each of its rows;
    // the project and section values stay bound throughout.
    plat::Query usedRow(&db, "INSERT INTO StrataUsed (ProjectID, NameID, StrataName, IndexForDrawing, StrataLoc, "
                             "IndexForLegend) VALUES (:P, :N, :S, :D, :L, :G)");
    usedRow.SetParam(QStringLiteral("P"), pid);
    usedRow.SetParam(QStringLiteral("N"), name);
    plat::Query dropDefinition(&db, "DELETE FROM Strata WHERE StrataName = :S");
    plat::Query definitionRow(
        &db, "INSERT INTO Strata (ProjectID, StrataName, StrataType, Description, Color1, Color2, Pattern, "
             "Library, StretchFactor, UseCurveFit, MultipleSegments, BPColor, BPWidth, BPStyle, BBPColor, "
             "BBPWidth, BBPStyle) VALUES (:P, :S, :T, :Desc, :C1, :C2, :Pat, :Lib, :SF, :CF, :MS, :BPC, :BPW, "
             ":BPS, :BBPC, :BBPW, :BBPS)");
    definitionRow.SetParam(QStringLiteral("P"), pid);
    plat::Query segmentRow(
        &db, "INSERT INTO StrataUseThis (ProjectID, NameID, StrataName, LineIndex, DirOfFill, UseThisForTop, "
             "UseThisIndexTop, UseThisForBottom, UseThisIndexBottom) VALUES (:P, :N, :S, :K, :Dir, :UT, :UIT, "
             ":UB, :UIB)");
    segmentRow.SetParam(QStringLiteral("P"), pid);
    segmentRow.SetParam(QStringLiteral("N"), name);
    plat::Query pointRow(
        &db, "INSERT INTO StrataPoints (ProjectID, NameID, StrataName, LineIndex, LineType, [Index], X, "
             "Y, Snapped, SnappedToName, SnappedToType, SnappedToIndex) VALUES (:P, :N, :S, :K, :T, :J, "
             ":X, :Y, :Snapped, :SnapName, :SnapType, :SnapIndex)");
    pointRow.SetParam(QStringLiteral("P"), pid);
    pointRow.SetParam(QStringLiteral("N"), name);

    for (size_t i = 0; i < Strata.size(); ++i) {
      const StrataStruct& s = Strata[i];
      prefix = QStringLiteral("Error saving ProjectStrataTable.  StrataName = ") + s.StrataName +
               QStringLiteral(" ---> ");
      usedRow.SetParam(QStringLiteral("S"), s.StrataName);
      usedRow.SetParam(QStringLiteral("D"), s.Hidden ? -1 : int(i));
      usedRow.SetParam(QStringLiteral("L"), s.StrataLoc ? 1 : 0);
      usedRow.SetParam(QStringLiteral("G"), s.IndexForLegend);
      usedRow.ExecSQL();
      // The project's definition of the name is replaced, whatever table the
      // section reads it from.
      dropDefinition.SetParam(QStringLiteral("S"), s.StrataName);
      dropDefinition.ExecSQL();
      const QVariantMap look = sectiontables::StrataLookParams(s);
      for (auto it = look.begin(); it != look.end(); ++it) definitionRow.SetParam(it.key(), it.value());
      definitionRow.ExecSQL();
      if (s.Hidden) continue;

      segmentRow.SetParam(QStringLiteral("S"), s.StrataName);
      pointRow.SetParam(QStringLiteral("S"), s.StrataName);
      for (size_t k = 0; k < s.Segments.size(); ++k) {
        const TFullBoundary& seg = s.Segments[k];
        prefix = QStringLiteral("Error saving StrataUseThisTable.  StrataName = ") + s.StrataName +
                 QStringLiteral(" ---> ");
        segmentRow.SetParam(QStringLiteral("K"), int(k));
        segmentRow.SetParam(QStringLiteral("Dir"), int(seg.DirOfFill));
        segmentRow.SetParam(QStringLiteral("UT"), seg.Top.UseThis);
        segmentRow.SetParam(QStringLiteral("UIT"), seg.Top.UseThisIndex);
        segmentRow.SetParam(QStringLiteral("UB"), seg.Bottom.UseThis);
        segmentRow.SetParam(QStringLiteral("UIB"), seg.Bottom.UseThisIndex);
        segmentRow.ExecSQL();
        prefix = QStringLiteral("Error saving StrataPointsTable.  StrataName = ") + s.StrataName +
                 QStringLiteral(" ---> ");
        pointRow.SetParam(QStringLiteral("K"), int(k));
        const auto writeLine = [&](const TBoundary& line, BoundaryType type) {
          if (line.IsBorrowed()) return;
          pointRow.SetParam(QStringLiteral("T"), int(type));
          for (size_t j = 0; j < line.Points.size(); ++j) {
            const MyPoint& p = line.Points[j];
            pointRow.SetParam(QStringLiteral("J"), int(j));
            pointRow.SetParam(QStringLiteral("X"), p.X);
            pointRow.SetParam(QStringLiteral("Y"), p.Y);
            pointRow.SetParam(QStringLiteral("Snapped"), p.Snapped);
            pointRow.SetParam(QStringLiteral("SnapName"), p.Snap.SnappedToName);
            pointRow.SetParam(QStringLiteral("SnapType"), int(p.Snap.SnappedToType));
            pointRow.SetParam(QStringLiteral("SnapIndex"), p.Snap.SnappedToIndex);
            pointRow.ExecSQL();
          }
        };
        writeLine(seg.Top, BoundaryType::Top);
        writeLine(seg.Bottom, BoundaryType::Bottom);
      }
    }
    prefix = QStringLiteral("Error saving StrataUsed. ");
    transaction.Commit();
    // Inside a larger save the map is told after that save has committed.
    if (db.TransactionDepth() == 0 && Seams.SectionPathsChanged) Seams.SectionPathsChanged();
    return true;
  } catch (const std::exception& e) {
    ShowError(ErrorText(prefix, e));
    return false;
  }
}
