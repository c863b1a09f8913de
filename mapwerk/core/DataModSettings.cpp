// The map settings of a project: one row of table Projects in the master
// project list, keyed by the project id.
#include "DataMod.h"

#include "Dialogs.h"
#include "MapStorageHelpers.h"
#include "MapColumnList.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>
#include <map>
#include <optional>
#include <variant>

namespace mapwerk {

namespace {

// Moves the map settings between the row in the master list and the fields of the open document.
// Settings() builds one table that ties a column name to a pointer to its field, a conversion kind
// and fallbacks; reading and writing both walk it, so a setting added there takes part in both.
// Reading passes numbers through Store, while writing passes values through Encoded into a
// complete replacement row. The order of the table matters, because the reader derives further
// values as soon as certain columns have been taken. The pointers lead into the TDataMod given, so
// a table must not outlive it.
const char* const kMasterList = "derazavadev.izo";
const char* const kProjects = "Projects";

// How a stored number becomes its field.
enum class Kind {
  Integer,   // truncated toward zero
  // Differs from FlagTrunc for fractions: 0.5 sets a Flag to 1 but a FlagTrunc to 0, while -1 sets
  // both to 1.
  Flag,      // 1 when not zero
  FlagTrunc, // truncated toward zero, then 1 when not zero
  Single,    // single precision
  Style,     // truncated toward zero, kept as the pen's one-byte style
  Text,
};

using Field = std::variant<int*, std::uint8_t*, float*, QString*>;

// The pointer type in field must suit kind, or std::get throws: int* for Integer, std::uint8_t*
// for Flag, FlagTrunc and Style, float* for Single, QString* for Text.
struct Setting {
  const char* column;
  Kind kind;
  Field field;
  float fallback = 0.0f;                // numbers
  QString textFallback;                 // texts
  std::optional<float> noRowNumber;     // the value without a row, when it is not the fallback
  bool keptWithoutRow = false;          // without a row the field keeps its value
  QString writeFallback;                // font names: what a name "0" is written as
};

float AsFloat(bool b) { return b ? 1.0f : 0.0f; }

// The 62 settings, in the order the reader takes them.
std::vector<Setting> Settings(TDataMod& d) {
  const TPrefer& p = d.Prefer;
  TMapClass& m = d.Map;
  TCrossSectionClass& x = d.CrossSectionObjects;
  TBoreholeClass& b = d.BoreholeObjects;
  const QString arial = QStringLiteral("Arial"), vorn = QStringLiteral("Vorn Symbols");
  std::vector<Setting> s;
  // Fills the members by position, so the list must follow the order of Setting. The value without
  // a row starts empty; where one is needed, the line right after the call sets it through
  // s.back().
  auto num = [&](const char* c, Kind k, Field f, float fb) { s.push_back({c, k, f, fb, {}, {}, false, {}}); };
  num("MarginLeft", Kind::Integer, &m.MarginLeft, 5);
  num("MarginRight", Kind::Integer, &m.MarginRight, 5);
  num("MarginTop", Kind::Integer, &m.MarginTop, 5);
  num("MarginBottom", Kind::Integer, &m.MarginBottom, 5);
  num("InputUnits", Kind::Flag, &m.InputUnits, 0);
  num("DisplayUnits", Kind::Flag, &m.DisplayUnits, 0);
  num("ScaleType", Kind::Flag, &m.ScaleType, 0);
  num("SHOWmap", Kind::FlagTrunc, &m.SHOWmap, AsFloat(p.ShowLocationMap));
  num("MapScale", Kind::Single, &m.MapScale, 0);
  // A project without a row starts at 1000, whereas an existing row without a usable scale yields
  // 0, which the reader takes as a sign to set its own scale and limits.
  s.back().noRowNumber = 1000.0f;
  num("MinHorValue", Kind::Single, &m.MinHorValue, 0);
  num("MaxHorValue", Kind::Single, &m.MaxHorValue, 0);
  s.back().noRowNumber = 1000.0f;
  num("MinVertValue", Kind::Single, &m.MinVertValue, 0);
  num("MaxVertValue", Kind::Single, &m.MaxVertValue, 0);
  s.back().noRowNumber = 1000.0f;
  num("Grid", Kind::FlagTrunc, &m.Grid, AsFloat(p.ShowGrid));
  num("HorSpacing", Kind::Single, &m.HorSpacing, float(p.HorzGridSpacing));
  num("VertSpacing", Kind::Single, &m.VertSpacing, float(p.VertGridSpacing));
  num("GridLineStyle", Kind::Style, &m.GridPen.Style, float(p.GridLine.Style));
  // Fallbacks travel as float, which is exact for whole numbers up to 16,777,216, so a 24-bit
  // colour comes through unchanged.
  num("GridLineColor", Kind::Integer, &m.GridPen.Color, float(p.GridLine.Color));
  num("GridLineWidth", Kind::Integer, &m.GridPen.Width, float(p.GridLine.Width));
  num("VertAxis", Kind::FlagTrunc, &m.VertAxis, 1);
  num("VertAxisMajTic", Kind::Single, &m.VertAxisMajTic, 500);
  num("VertAxisMinTic", Kind::Single, &m.VertAxisMinTic, 100);
  num("HorAxis", Kind::FlagTrunc, &m.HorAxis, 1);
  num("HorAxisMajTic", Kind::Single, &m.HorAxisMajTic, 500);
  num("HorAxisMinTic", Kind::Single, &m.HorAxisMinTic, 100);
  num("AxisLineStyle", Kind::Style, &m.AxisPen.Style, float(p.AxisLine.Style));
  num("AxisLineColor", Kind::Integer, &m.AxisPen.Color, float(p.AxisLine.Color));
  num("AxisLineWidth", Kind::Integer, &m.AxisPen.Width, float(p.AxisLine.Width));

  // Adds four settings for one font: the prefix "AxisFont" gives AxisFontStyle, AxisFontName,
  // AxisFontSize and AxisFontColor. The flag kept applies to the four of them, writeFallback just
  // to the name.
  auto font = [&](const char* prefix, TVornFont& f, const TVornFont& fb, const QString& writeFallback, bool kept) {
    const std::string pre(prefix);
    auto add = [&](std::string col, Kind k, Field fl, float n, QString t) {
      // The column names live as long as the program: keep them in a static pool.
      static std::map<std::string, std::string> pool;
      // A std::map does not move its entries when others are added, so the pointer stays valid
      // after col is gone. A repeated call finds the entry already there and gets the same
      // pointer.
      const char* name = pool.emplace(col, col).first->second.c_str();
      s.push_back({name, k, fl, n, t, {}, kept, k == Kind::Text ? writeFallback : QString()});
    };
    add(pre + "Style", Kind::Integer, &f.StyleCode, float(fb.StyleCode), {});
    add(pre + "Name", Kind::Text, &f.Name, 0, fb.Name);
    add(pre + "Size", Kind::Integer, &f.Size, float(fb.Size), {});
    add(pre + "Color", Kind::Integer, &f.Color, float(fb.Color), {});
  };
  font("AxisFont", m.AxisFont, p.AxisFont, arial, false);
  num("FenceLineStyle", Kind::Style, &x.FencePen.Style, float(p.FenceLine.Style));
  num("FenceLineColor", Kind::Integer, &x.FencePen.Color, float(p.FenceLine.Color));
  num("FenceLineWidth", Kind::Integer, &x.FencePen.Width, float(p.FenceLine.Width));
  num("SelFenceLineStyle", Kind::Style, &x.SelFencePen.Style, float(p.SelectedFenceLine.Style));
  num("SelFenceLineColor", Kind::Integer, &x.SelFencePen.Color, float(p.SelectedFenceLine.Color));
  num("SelFenceLineWidth", Kind::Integer, &x.SelFencePen.Width, float(p.SelectedFenceLine.Width));
  font("FenceFont", x.FenceFont, p.FenceFont, vorn, false);
  // Shares the preference of the ordinary fence font, but is kept without a row; the preference
  // therefore counts only when a row exists and its value is unset.
  font("SelFenceFont", x.SelFenceFont, p.FenceFont, vorn, true);
  // These local fonts serve as fallbacks only. Their numbers and names are copied into the
  // settings, so they may end with this function, unlike the target fonts, whose addresses are
  // stored.
  TVornFont labels;
  labels.Name = arial;
  labels.Size = 8;
  TVornFont symbols = labels;
  symbols.Name = vorn;
  font("LabelsFont", b.LabelFont, labels, arial, true);
  font("SelLabelsFont", b.SelLabelFont, labels, arial, true);
  font("SymbolsFont", b.SymbolFont, symbols, vorn, true);
  font("SelSymbolsFont", b.SelSymbolFont, symbols, vorn, true);
  return s;
}

// The range a stored setting never leaves: font sizes and line widths.
// False for the settings without one.
bool RangeOf(const Setting& s, float& low, float& high) {
  // The range hangs on the end of the column name, so a new Integer column ending in FontSize or
  // LineWidth is bounded without further code. Font sizes may be negative, line widths may not.
  const QLatin1String column(s.column);
  if (s.kind != Kind::Integer) return false;
  if (column.endsWith(QLatin1String("FontSize"))) {
    low = -float(kMaxFontPoints);
    high = float(kMaxFontPoints);
    return true;
  }
  if (column.endsWith(QLatin1String("LineWidth"))) {
    low = 0.0f;
    high = float(kMaxPenWidth);
    return true;
  }
  return false;
}

// Stores a number as the setting's field; a value beyond the setting's range
// is brought to its nearest end and noted.
void Store(const Setting& s, float v, TRangeNotes& notes) {
  // Both ends are filled in only when RangeOf returns true. The range is applied before
  // truncation, so the kinds below work on the bounded value.
  float low = 0.0f, high = 0.0f;
  if (RangeOf(s, low, high))
    v = float(notes.Real(double(v), double(low), double(high),
                         QLatin1String(kProjects) + QLatin1Char('.') + QLatin1String(s.column)));
  // Truncation drops the fraction on either side of zero: 7.9 becomes 7 and -7.9 becomes -7.
  const double t = std::trunc(double(v));
  switch (s.kind) {
  case Kind::Integer: *std::get<int*>(s.field) = int(t); break;
  case Kind::Flag: *std::get<std::uint8_t*>(s.field) = v != 0.0f ? 1 : 0; break;
  case Kind::FlagTrunc: *std::get<std::uint8_t*>(s.field) = t != 0.0 ? 1 : 0; break;
  case Kind::Single: *std::get<float*>(s.field) = v; break;
  // The step through int gives negative values a defined result when narrowed to a byte: -1
  // becomes 255, and 260 becomes 4.
  case Kind::Style: *std::get<std::uint8_t*>(s.field) = std::uint8_t(int(t)); break;
  // Texts are assigned by the reader itself and do not come through here.
  case Kind::Text: break;
  }
}

// The value written for the setting: numbers in single precision, switches
// as -1 and 0, font names through the column list's "0" rule.
QVariant Encoded(const Setting& s) {
  switch (s.kind) {
  // The detour through float rounds large numbers: 16,777,217 is written as 16,777,216.
  case Kind::Integer: return double(float(*std::get<int*>(s.field)));
  case Kind::Flag:
  // Both switch kinds read -1 back as 1, since it is still not zero after truncation.
  case Kind::FlagTrunc: return *std::get<std::uint8_t*>(s.field) != 0 ? -1.0 : 0.0;
  case Kind::Single: return double(*std::get<float*>(s.field));
  case Kind::Style: return double(float(*std::get<std::uint8_t*>(s.field)));
  case Kind::Text: return TMapColumnList::FieldOrDefault(*std::get<QString*>(s.field), s.writeFallback);
  }
  return {};
}

// Plot rectangle from the margins and the drawing panel.
void DerivePlotRect(TMapClass& m, const plat::TRect& panel) {
  // MarginRect takes a corner and a size, not two corners: a panel from 10 to 410 is passed as
  // left 10 and width 400. The margins must already hold their new values.
  m.DrawRect = m.MarginRect(panel.Left, panel.Top, panel.Right - panel.Left, panel.Bottom - panel.Top);
}

QString MasterListPath(const TPrefer& p) {
  // An empty directory gives an empty path, which FileExists rejects. Joined to the file name it
  // would instead point into the working directory.
  return p.DatabaseDirectory.isEmpty() ? QString() : QDir(p.DatabaseDirectory).filePath(QLatin1String(kMasterList));
}

void NoMasterList(const TPrefer& p) {
  // During SaveMap a collector is set, so this text joins the failures told together at the end;
  // otherwise it appears in a box at once.
  storage::ErrorBox(QStringLiteral("Couldn't find project database") + p.DatabaseDirectory + QLatin1Char('/') +
                    QLatin1String(kMasterList));
}

} // namespace

// A missing master list is reported and leaves the settings as they are, and the load goes on.
// Database failures are thrown on to LoadMap, which ends the load.
void TDataMod::ReadMapSettings() {
  const QString path = MasterListPath(Prefer);
  if (!storage::FileExists(path)) {
    NoMasterList(Prefer);
    ProjectsDB.Close();
    return;
  }
  ProjectsDB.Close();
  ProjectsDB.SetFileName(path);
  try {
    ProjectsDB.Open();
    // Counting first tells a project without a row, which gets fallbacks and has nothing written,
    // from one with a row, whose missing columns are added while reading.
    plat::Query projectTable(&ProjectsDB, QStringLiteral("SELECT Count(*) AS [Count] FROM Projects WHERE "
                                                         "ProjectNumber = :Id"));
    projectTable.SetParam(QStringLiteral("Id"), CurrentDb.ProjectNumber);
    projectTable.Open();
    const int count = projectTable.AsInteger(QStringLiteral("Count"));
    projectTable.Close();

    const std::vector<Setting> settings = Settings(*this);
    if (count == 0) {
      for (const Setting& s : settings) {
        if (s.keptWithoutRow) continue;
        if (s.kind == Kind::Text) *std::get<QString*>(s.field) = s.textFallback;
        else Store(s, s.noRowNumber.value_or(s.fallback), LoadNotes);
      }
      // Without a row the spacing comes from the preferences, so this acts only when the
      // preference itself is zero.
      if (Map.HorSpacing == 0.0f) Map.HorSpacing = 100.0f;
      if (Map.VertSpacing == 0.0f) Map.VertSpacing = 100.0f;
      DerivePlotRect(Map, PanelRect);
    } else {
      projectTable.SetSQL(QStringLiteral("SELECT * FROM Projects WHERE ProjectNumber = :Id") +
                          plat::TableOrderClause);
      // The parameter is given again for the new query text.
      projectTable.SetParam(QStringLiteral("Id"), CurrentDb.ProjectNumber);
      projectTable.Open();
      projectTable.First();
      const TMapColumnList list(projectTable);
      const QString table = QLatin1String(kProjects);
      for (const Setting& s : settings) {
        const QString column = QLatin1String(s.column);
        // AddColumnIfNotExist treats a stored zero, a blank text or the text "0" as unset and
        // returns the fallback: a VertAxisMajTic of 0 reads as 500. A missing column is added to
        // the table and gives the fallback too.
        if (s.kind == Kind::Text)
          *std::get<QString*>(s.field) = AddColumnIfNotExist(column, s.textFallback, list, projectTable, table);
        else Store(s, AddColumnIfNotExist(column, s.fallback, list, projectTable, table), LoadNotes);
        // MarginBottom is the last of the four margins in the table. Moved ahead of another
        // margin, it would derive the rectangle from a value not yet read.
        if (column == QLatin1String("MarginBottom")) {
          DerivePlotRect(Map, PanelRect);
        } else if (column == QLatin1String("MaxVertValue")) {
          // Waits for MaxVertValue, the last of the four limits, because limits read afterwards
          // would overwrite the ones set here.
          if (Map.MapScale == 0.0f) {
            Map.MapScale = -9999.0f;
            Map.MinHorValue = 0.0f;
            Map.MaxHorValue = 500.0f;
            Map.MinVertValue = 0.0f;
            Map.MaxVertValue = 500.0f;
          }
        } else if (column == QLatin1String("VertSpacing")) {
          // Reached after both spacings are read. Zero remains only where neither the row nor the
          // preference gives a value, and becomes 50 here, against 100 without a row.
          if (Map.HorSpacing == 0.0f) Map.HorSpacing = 50.0f;
          if (Map.VertSpacing == 0.0f) Map.VertSpacing = 50.0f;
        }
      }
      projectTable.Close();
    }
  } catch (...) {
    // Closes the connection, then rethrows the same exception, so that LoadMap can still tell a
    // database error from others.
    ProjectsDB.Close();
    throw;
  }
  ProjectsDB.Close();
}

// Returns false only when the master list is missing; database failures are thrown. SaveMap counts
// either as settings not stored and leaves the map modified.
bool TDataMod::WriteMapSettings() {
  const QString path = MasterListPath(Prefer);
  if (!storage::FileExists(path)) {
    NoMasterList(Prefer);
    ProjectsDB.Close();
    return false;
  }
  // Without a project number or directory there is no row to write. That counts as success, so
  // SaveMap does not report it.
  if (CurrentDb.ProjectNumber.isEmpty() || CurrentDb.Directory.isEmpty()) {
    ProjectsDB.Close();
    return true;
  }
  ProjectsDB.Close();
  ProjectsDB.SetFileName(path);
  try {
    ProjectsDB.Open();
    // The delete and the insert below belong in one transaction: apart, a failed insert would
    // leave the project without its row.
    plat::Transaction save(ProjectsDB);
    const QString table = QLatin1String(kProjects);
    const std::vector<Setting> settings = Settings(*this);

    // Columns by their name in lower case: the table's own spelling and the value to write.
    std::map<QString, std::pair<QString, QVariant>> row;
    QStringList present = ProjectsDB.ColumnNames(table);
    auto has = [&](const QString& c) { return present.contains(c, Qt::CaseInsensitive); };
    // A master list of an older version lacks settings columns: they are
    // added here, so that the row can be written whole.
    for (const Setting& s : settings) {
      const QString c = QLatin1String(s.column);
      if (has(c)) continue;
      // Uses the same two column types as the reader's AddColumnIfNotExist, so it does not matter
      // which of the two adds a column first.
      ProjectsDB.Execute(QStringLiteral("ALTER TABLE ") + plat::QuoteIdent(table) + QStringLiteral(" ADD ") +
                         plat::QuoteIdent(c) + (s.kind == Kind::Text ? QStringLiteral(" TEXT") : QStringLiteral(" NUMBER")));
      // The list was read before the columns were added, so it is kept in step by hand.
      present << c;
    }

    // The project's row is replaced by one that carries over every column
    // the map does not write (the project list's own columns).
    plat::Query projectTable(&ProjectsDB, QStringLiteral("SELECT * FROM Projects WHERE ProjectNumber = :Id") +
                                              plat::TableOrderClause);
    projectTable.SetParam(QStringLiteral("Id"), CurrentDb.ProjectNumber);
    projectTable.Open();
    // A project not yet listed skips this, and its new row holds just the columns set below.
    if (!projectTable.IsEmpty()) {
      projectTable.First();
      for (int i = 0; i < projectTable.FieldCount(); ++i) {
        const QString name = projectTable.FieldNames().at(i);
        // The key is in lower case while the pair keeps the table's spelling: a column stored as
        // "ShowMap" is found by "SHOWmap" and written back as "ShowMap".
        row[name.toLower()] = {name, projectTable.Value(i)};
      }
    }
    projectTable.Close();
    auto set = [&](const QString& column, const QVariant& value) {
      auto it = row.find(column.toLower());
      if (it != row.end()) it->second.second = value;
      else row[column.toLower()] = {column, value};
    };
    // Empty texts of the host's record do not blank what the row holds.
    auto setText = [&](const QString& column, const QString& value) {
      auto it = row.find(column.toLower());
      // The empty text is skipped only if the column was carried over; a new row takes it as it
      // is.
      if (value.isEmpty() && it != row.end()) return;
      set(column, value);
    };
    set(QStringLiteral("ProjectNumber"), CurrentDb.ProjectNumber);
    set(QStringLiteral("ProjectName"), CurrentDb.ProjectName);
    set(QStringLiteral("Directory"), CurrentDb.Directory);
    setText(QStringLiteral("ReferenceGrid"), CurrentDb.ReferenceGrid);
    setText(QStringLiteral("Location"), CurrentDb.Location);
    // Has to follow the copying of the old row, so that the map's current values replace the ones
    // carried over.
    for (const Setting& s : settings) set(QLatin1String(s.column), Encoded(s));

    // Removes every row with this number, though only the first was carried over; duplicates end
    // up as one row.
    ProjectsDB.Execute(QStringLiteral("DELETE FROM Projects WHERE ProjectNumber = :Id"),
                       {{QStringLiteral("Id"), CurrentDb.ProjectNumber}});
    QStringList columns, params;
    QVariantMap values;
    int i = 0;
    for (const auto& [key, entry] : row) {
      // Numbered parameters keep column names, which may hold characters unfit for a parameter,
      // out of the placeholders. Columns and placeholders grow in step, while values are matched
      // by name, so it does no harm that the map sorts P10 before P2.
      const QString param = QStringLiteral("P%1").arg(i++);
      columns << plat::QuoteIdent(entry.first);
      params << QLatin1Char(':') + param;
      values.insert(param, entry.second);
    }
    ProjectsDB.Execute(QStringLiteral("INSERT INTO Projects (") + columns.join(QStringLiteral(", ")) +
                           QStringLiteral(") VALUES (") + params.join(QStringLiteral(", ")) + QLatin1Char(')'),
                       values);
    // Must stay the last step on the database: until here neither the added columns nor the new
    // row are final.
    save.Commit();
  } catch (...) {
    ProjectsDB.Close();
    throw;
  }
  ProjectsDB.Close();
  return true;
}

} // namespace mapwerk
