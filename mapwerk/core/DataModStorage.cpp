// Loading and saving the whole map; the boreholes with their deviation
// surveys, the section paths, row counts and column upgrades.
#include "DataMod.h"

#include "Dialogs.h"
#include "DatabaseIndexes.h"
#include "MapColumnList.h"
#include "MapStorageHelpers.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace mapwerk {

namespace storage {

bool FileExists(const QString& file) { return !file.isEmpty() && QFileInfo(file).isFile(); }

bool Connect(plat::Database& db, const QString& file) {
  if (FileExists(file)) {
    db.Close();
    db.SetFileName(file);
    db.Open(plat::Database::OpenMode::Existing);
    return true;
  }
  // The connection lets go of whatever it held and keeps the missing name,
  // so a later use fails instead of reaching another project's file or
  // making a new empty database.
  db.Close();
  db.SetFileName(file);
  return false;
}

QString FailureText(const std::exception& e) {
  if (auto db = dynamic_cast<const plat::EDatabaseError*>(&e))
    return QLatin1String(plat::EDatabaseError::ClassName()) + db->Message();
  return QStringLiteral("Exception") + QString::fromLocal8Bit(e.what());
}

namespace {
QStringList*& Collector() {
  static QStringList* collector = nullptr;
  return collector;
}
} // namespace

QStringList* SetFailureCollector(QStringList* collector) {
  QStringList* before = Collector();
  Collector() = collector;
  return before;
}

void ErrorBox(const QString& text) {
  if (QStringList* collector = Collector()) {
    collector->append(text);
    return;
  }
  plat::MessageBox(text, QStringLiteral("Error"), plat::MB_OK | plat::MB_ICONERROR);
}

void ReportUnhandled(const std::exception& e) {
  const auto db = dynamic_cast<const plat::EDatabaseError*>(&e);
  plat::MessageBox(db ? db->Message() : QString::fromLocal8Bit(e.what()), QString(),
                   plat::MB_OK | plat::MB_ICONERROR);
}

} // namespace storage

using storage::Connect;
using storage::ErrorBox;
using storage::FailureText;
using storage::FileExists;

void TDataMod::SetPreferences(TPrefer prefs) {
  Prefer = prefs;
  PolygonObjects.SetPreferences(Prefer);
  EllipseObjects.SetPreferences(Prefer);
  ParagraphObjects.SetPreferences(Prefer);
  NorthArrowObjects.SetPreferences(Prefer);
}

bool TDataMod::LoadMap() {
  // Each load reports its own conversion faults once, whatever an earlier
  // load of this window reported.
  Map.ShownConversionFaults.clear();
  LoadNotes.Clear();
  // The map shows what is stored.
  SetModified(false);
  try {
    if (Connect(LodrinDataDB, LodrinDataDBFile)) {
      // The deviation surveys are read by borehole number; an older log
      // database gets that index, one that cannot take it is read without.
      AddMissingIndexes(LodrinDataDB, LogDatabaseIndexes());
      LodrinTableNames.ReadTableNames(LodrinDataDB);
    } else {
      LodrinTableNames.Clear();
    }
    Connect(CordwaneDB, CordwaneDBFile);
    Connect(DataDB, DataDBFile);
    // The project database must hold the section tables.
    for (const char* table : {"XWell", "XPath", "XFence"}) DataDB.ColumnNames(QLatin1String(table));
    ProjectTableNames.Refresh(DataDB);
    ReadMapSettings();
    ReadMapLines();
    ReadMapRectangles();
    ReadMapEllipses();
    ReadMapPolylines();
    ReadMapPolygons();
    ReadMapParagraphs();
    ReadMapBitmaps();
    ReadMapNorthArrows();
    // The borehole copy is read (and written when it differs) through the
    // same connection to the project database: it is opened once.
    ReadCrossSectionPaths(/*letGo=*/false);
    ReadBoreholes();
    LodrinDataDB.Close();
    LoadNotes.Report(QStringLiteral("the location map of the project \"%1\"").arg(CurrentDb.ProjectNumber));
    Map.FitMapToData(BoreholeObjects.Boreholes, CrossSectionObjects.Paths);
    return true;
  } catch (const std::exception& e) {
    storage::ReportUnhandled(e);
    return false;
  }
}

bool TDataMod::SetupMapClass() {
  Map.BaseUnitsPerPixel = 1.0;
  Map.FitMapToData(BoreholeObjects.Boreholes, CrossSectionObjects.Paths);
  // A stored scale was chosen for a picture of its time: the picture the map
  // is set up for (where there is one) shows the whole map all the same.
  if (const double full = Map.ScaleFitted || PictureRect.IsEmpty() ? 0.0 : Map.FullViewUnits(Map.DrawRect, PictureRect);
      full > 0.0)
    Map.UnitsPerPixel = Map.BaseUnitsPerPixel = full;
  for (TMapCollection* c : std::initializer_list<TMapCollection*>{
           &BoreholeObjects, &RectangleObjects, &LineObjects, &EllipseObjects, &ParagraphObjects, &BitmapObjects,
           &NorthArrowObjects, &PolylineObjects, &PolygonObjects, &CrossSectionObjects})
    c->MapClass = &Map;
  return true;
}

bool TDataMod::SaveMap() {
  // Each table is a unit of its own: its writer replaces its rows in one
  // transaction, so a table that cannot be written keeps what the last save
  // stored while the others take the map as it is. The failures are told
  // together, once, naming what was not stored, and the map then stays
  // modified, so that it is asked about again.
  QStringList failures;
  struct Collecting {
    QStringList* before;
    explicit Collecting(QStringList& into) : before(storage::SetFailureCollector(&into)) {}
    ~Collecting() { storage::SetFailureCollector(before); }
  };
  QStringList notStored;
  try {
    const Collecting collecting(failures);
    const bool logDatabase = Connect(LodrinDataDB, LodrinDataDBFile);
    if (logDatabase) LodrinTableNames.Refresh(LodrinDataDB);
    else LodrinTableNames.Clear();
    ProjectTableNames.Refresh(DataDB);
    try {
      if (!WriteMapSettings()) notStored << QStringLiteral("its settings");
    } catch (const std::exception& e) {
      failures << QStringLiteral("Error saving the map's settings. ") + FailureText(e);
      notStored << QStringLiteral("its settings");
    }
    const std::pair<bool (TDataMod::*)(), const char*> tables[] = {
        {&TDataMod::WriteMapLines, "its lines"},
        {&TDataMod::WriteMapRectangles, "its rectangles"},
        {&TDataMod::WriteMapEllipses, "its ellipses"},
        {&TDataMod::WriteMapPolylines, "its polylines"},
        {&TDataMod::WriteMapPolygons, "its polygons"},
        {&TDataMod::WriteMapParagraphs, "its paragraph texts"},
        {&TDataMod::WriteMapBitmaps, "its pictures"},
        {&TDataMod::WriteMapNorthArrows, "its north arrows"},
    };
    if (!logDatabase) {
      // The drawing objects live in the log database: without it none of
      // them can be stored, which is one failure, told once.
      failures << QStringLiteral("The log database '%1' could not be found.").arg(LodrinDataDBFile);
      for (const auto& table : tables) notStored << QLatin1String(table.second);
    } else {
      for (const auto& [write, what] : tables)
        if (!(this->*write)()) notStored << QLatin1String(what);
    }
  } catch (const std::exception& e) {
    LodrinDataDB.Close();
    storage::ReportUnhandled(e);
    return false;
  }
  LodrinDataDB.Close();
  if (notStored.isEmpty() && failures.isEmpty()) {
    SetModified(false);
    return true;
  }
  QString text = QStringLiteral("The location map was not saved whole.");
  if (!notStored.isEmpty())
    text += QStringLiteral(" Not stored: %1. Everything else was saved.").arg(notStored.join(QStringLiteral(", ")));
  text += QStringLiteral(" The map keeps what was not stored as changes not yet saved; correct what is reported "
                         "below and save again.");
  if (!failures.isEmpty()) text += QStringLiteral("\n\n") + failures.join(QLatin1Char('\n'));
  plat::MessageBox(text, QStringLiteral("Warning - Location Map Not Saved"), plat::MB_OK | plat::MB_ICONWARNING);
  return false;
}

namespace {
const QString kSurveySql = QStringLiteral("SELECT * FROM DeviationSurvey WHERE BoreholeNumber = :Number "
                                          "ORDER BY Depth, rowid");

// Every borehole row (in stored order, as the list is read) with the survey
// rows whose number equals its number as the text kSurveySql is given (the
// survey column's own comparison), by depth and stored order; a borehole
// without readings comes once with an empty survey row.
const QString kAllSurveysSql = QStringLiteral(
    "SELECT b.rowid AS BoreholeRow, s.rowid AS SurveyRow, s.Depth, s.Inclination, s.Azimuth, s.X, s.Y, s.Z, "
    "s.TDepth FROM Borehole AS b LEFT JOIN DeviationSurvey AS s ON s.BoreholeNumber = CAST(b.BoreholeNumber AS "
    "TEXT) ORDER BY b.rowid, s.Depth, s.rowid");

// The readings of every borehole of the list by one statement instead of one
// per borehole. False, with the list untouched, when the statement fails, a
// borehole has no number, or the rows do not line up with the list: the
// caller then reads borehole by borehole.
bool ReadAllSurveys(plat::Database& db, TBoreholeList& list) {
  std::vector<DevSurvey> surveys(list.size());
  try {
    for (const SLog& b : std::as_const(list))
      if (b.BoreholeNumber.isEmpty()) return false;
    plat::Query q(&db, kAllSurveysSql);
    q.Open();
    const int boreholeRow = q.FieldIndex(QStringLiteral("BoreholeRow")),
              surveyRow = q.FieldIndex(QStringLiteral("SurveyRow"));
    const int depth = q.FieldIndex(QStringLiteral("Depth")), inclination = q.FieldIndex(QStringLiteral("Inclination")),
              azimuth = q.FieldIndex(QStringLiteral("Azimuth")), x = q.FieldIndex(QStringLiteral("X")),
              y = q.FieldIndex(QStringLiteral("Y")), z = q.FieldIndex(QStringLiteral("Z")),
              tdepth = q.FieldIndex(QStringLiteral("TDepth"));
    if (std::min({boreholeRow, surveyRow, depth, inclination, azimuth, x, y, z, tdepth}) < 0) return false;
    std::size_t at = 0;
    qint64 current = 0;
    bool first = true;
    for (q.First(); !q.Eof(); q.Next()) {
      const qint64 row = q.AsInt64(boreholeRow);
      if (first || row != current) {
        if (!first) ++at;
        first = false;
        current = row;
        if (at >= surveys.size()) return false;
      }
      if (q.IsNull(surveyRow)) continue;
      SReadingPoint r;
      r.Depth = float(q.AsFloat(depth));
      r.Inclination = float(q.AsFloat(inclination));
      r.Azimuth = float(q.AsFloat(azimuth));
      r.X = q.AsFloat(x);
      r.Y = q.AsFloat(y);
      r.Z = q.AsFloat(z);
      r.TDepth = q.AsFloat(tdepth);
      surveys[at].Readings.push_back(r);
    }
    q.Close();
    if (surveys.empty() ? !first : first || at + 1 != surveys.size()) return false;
  } catch (const std::exception&) {
    return false;
  }
  std::size_t i = 0;
  for (SLog& b : list) {
    b.DevSurvey.Readings = std::move(surveys[i++].Readings);
    b.DevSurvey.Deviated = b.DevSurvey.Readings.empty() ? 0 : 1;
  }
  return true;
}

// The project's copy of the borehole list in stored order: each written
// column with the kind its value is stored as and the value itself as the
// engine holds it (taken through "+", which leaves any value as it is and
// drops the column's type, so that the reader converts nothing).
const QString kStoredCopySql = QStringLiteral(
    "SELECT *, typeof(ProjectID) AS cwKind0, +ProjectID AS cwValue0, typeof(BoreholeNumber) AS cwKind1, "
    "+BoreholeNumber AS cwValue1, typeof(WellSymbol) AS cwKind2, +WellSymbol AS cwValue2, typeof([X-Coord]) AS "
    "cwKind3, +[X-Coord] AS cwValue3, typeof([Y-Coord]) AS cwKind4, +[Y-Coord] AS cwValue4, typeof(Elevation) AS "
    "cwKind5, +Elevation AS cwValue5, typeof(Depth) AS cwKind6, +Depth AS cwValue6 FROM Borehole ORDER BY rowid");

// True when the project's copy already holds exactly the rows a replacement
// from `list` would write: the table has the seven columns written and no
// other, one row per borehole in the list's order, and every value is
// stored as the kind it is written as (text, integer, real) with the same
// value (texts compared letter for letter). Anything else, or a copy that
// cannot be read, is false and the copy is replaced.
bool StoredCopyMatches(plat::Database& db, const TBoreholeList& list, const QString& projectNumber) {
  constexpr int kWritten = 7;
  try {
    plat::Query q(&db, kStoredCopySql);
    q.Open();
    if (q.FieldCount() != 3 * kWritten || q.RecordCount() != int(list.size())) return false;
    // The kind and value of written column i follow the table's own columns.
    const auto kind = [&q](int i) { return q.AsString(kWritten + 2 * i); };
    const auto value = [](int i) { return kWritten + 2 * i + 1; };
    const auto text = [&](int i, const QString& wanted) {
      return kind(i) == QLatin1String("text") && q.AsString(value(i)) == wanted;
    };
    const auto integer = [&](int i, qint64 wanted) {
      return kind(i) == QLatin1String("integer") && q.AsInt64(value(i)) == wanted;
    };
    // A number that is not finite is not stored as itself: such a list is
    // always written.
    const auto real = [&](int i, double wanted) {
      return std::isfinite(wanted) && kind(i) == QLatin1String("real") && q.AsFloat(value(i)) == wanted;
    };
    q.First();
    for (const SLog& b : list) {
      if (!text(0, projectNumber) || !text(1, b.BoreholeNumber) || !integer(2, b.WellSymbol) || !real(3, b.X) ||
          !real(4, b.Y) || !real(5, b.Elevation) || !real(6, b.Depth))
        return false;
      q.Next();
    }
    return true;
  } catch (const std::exception&) {
    return false;
  }
}
} // namespace

void TDataMod::ReadBoreholes() {
  plat::Query& mapTable = MapTable;
  mapTable.Open(); // a failure here is the caller's
  const int rows = CountRows(QStringLiteral("Borehole"));
  if (rows == 0) {
    mapTable.Close();
    return;
  }
  TBoreholeList& list = BoreholeObjects.Boreholes;
  list.clear();
  if (rows > 0) list.reserve(std::size_t(rows));
  bool readFailed = false;
  try {
    for (mapTable.First(); !mapTable.Eof(); mapTable.Next()) {
      list.emplace_back();
      SLog& b = list.back();
      b.BoreholeNumber = mapTable.AsString(QStringLiteral("BoreholeNumber"));
      b.X = mapTable.AsFloat(QStringLiteral("X-Coord"));
      b.Y = mapTable.AsFloat(QStringLiteral("Y-Coord"));
      b.Depth = mapTable.AsFloat(QStringLiteral("Depth"));
      b.WellSymbol = mapTable.AsInteger(QStringLiteral("WellSymbol"));
      b.Elevation = mapTable.AsFloat(QStringLiteral("Elevation"));
    }
  } catch (const std::exception& e) {
    readFailed = true;
    ErrorBox(QStringLiteral("Error reading MapTable. ") + FailureText(e));
  }
  mapTable.Close();

  {
    // One read transaction for all the surveys: the engine then takes and
    // drops its file lock once instead of once per borehole. Nothing is
    // written; the guard ends it. A log database that cannot start one is
    // read without.
    std::optional<plat::Transaction> reading;
    try {
      reading.emplace(LodrinDataDB);
    } catch (const std::exception&) {
    }
    if (LodrinTableNames.TableExists(QStringLiteral("DeviationSurvey"))) {
      if (readFailed || !ReadAllSurveys(LodrinDataDB, list)) {
        plat::Query surveys(&LodrinDataDB, kSurveySql);
        for (SLog& b : list) ReadDeviationSurvey(surveys, b.BoreholeNumber, b.DevSurvey);
      }
    } else {
      for (SLog& b : list) OpenBoreholeDeviationSurvey(b.BoreholeNumber, b.DevSurvey);
    }
  }
  BoreholeObjects.CalculateTraces();

  // The project database keeps a copy of the list for the section editor.
  // It is replaced as one unit, and not at all from a list that could only
  // be read in part. A copy that already holds the list is left alone: the
  // file is not written (nor synced to disk) on every load of the map.
  plat::Database& copyDb = PathDatabase();
  if (readFailed || StoredCopyMatches(copyDb, list, CurrentDb.ProjectNumber)) return;
  try {
    plat::Transaction replace(copyDb);
    copyDb.Execute(QStringLiteral("DELETE * FROM Borehole"));
    plat::Query insert(&copyDb,
                       QStringLiteral("INSERT INTO Borehole (ProjectID, BoreholeNumber, WellSymbol, [X-Coord], "
                                      "[Y-Coord], Elevation, Depth) VALUES (:ProjectID, :BoreholeNumber, "
                                      ":WellSymbol, :XCoord, :YCoord, :Elevation, :Depth)"));
    for (const SLog& b : list) {
      insert.SetParam(QStringLiteral("ProjectID"), CurrentDb.ProjectNumber);
      insert.SetParam(QStringLiteral("BoreholeNumber"), b.BoreholeNumber);
      insert.SetParam(QStringLiteral("WellSymbol"), b.WellSymbol);
      insert.SetParam(QStringLiteral("XCoord"), b.X);
      insert.SetParam(QStringLiteral("YCoord"), b.Y);
      insert.SetParam(QStringLiteral("Elevation"), b.Elevation);
      insert.SetParam(QStringLiteral("Depth"), b.Depth);
      insert.ExecSQL();
    }
    replace.Commit();
  } catch (const std::exception&) {
    // The copy stays as it was; the map goes on with the list it read.
  }
}

void TDataMod::OpenBoreholeDeviationSurvey(const QString& number, DevSurvey& survey) {
  survey.Readings.clear();
  if (!LodrinTableNames.TableExists(QStringLiteral("DeviationSurvey"))) {
    survey.Deviated = 0;
    return;
  }
  plat::Query q(&LodrinDataDB, kSurveySql);
  ReadDeviationSurvey(q, number, survey);
}

// One borehole's readings through `q` (kSurveySql), which a caller reading
// many boreholes keeps for all of them.
void TDataMod::ReadDeviationSurvey(plat::Query& q, const QString& number, DevSurvey& survey) {
  survey.Readings.clear();
  try {
    q.SetParam(QStringLiteral("Number"), number);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
      SReadingPoint r;
      r.Depth = float(q.AsFloat(QStringLiteral("Depth")));
      r.Inclination = float(q.AsFloat(QStringLiteral("Inclination")));
      r.Azimuth = float(q.AsFloat(QStringLiteral("Azimuth")));
      r.X = q.AsFloat(QStringLiteral("X"));
      r.Y = q.AsFloat(QStringLiteral("Y"));
      r.Z = q.AsFloat(QStringLiteral("Z"));
      r.TDepth = q.AsFloat(QStringLiteral("TDepth"));
      survey.Readings.push_back(r);
    }
    q.Close();
    survey.Deviated = survey.Readings.empty() ? 0 : 1;
  } catch (const std::exception& e) {
    plat::ShowMessage(FailureText(e));
    ErrorBox(QStringLiteral("ERROR in method OpenBoreholeDeviationSurvey(), while reading Deviation Survey."));
    q.Close();
  }
}

bool TDataMod::RefreshBoreholes(const QString& number) {
  const QString wanted = number.trimmed();
  try {
    Connect(LodrinDataDB, LodrinDataDBFile);
    plat::Query refresh(&LodrinDataDB, QStringLiteral("SELECT * FROM Borehole WHERE BoreholeNumber = :Number") +
                                           plat::TableOrderClause);
    refresh.SetParam(QStringLiteral("Number"), wanted);
    refresh.Open();
    // Without a row in the log database there is nothing to take over: the
    // record and the project's copy stay as they are.
    if (!refresh.IsEmpty()) {
      refresh.First();
      plat::Transaction update(DataDB);
      bool wrote = false;
      for (SLog& b : BoreholeObjects.Boreholes) {
        if (b.BoreholeNumber.trimmed().compare(wanted, Qt::CaseInsensitive) != 0) continue;
        b.BoreholeNumber = refresh.AsString(QStringLiteral("BoreholeNumber"));
        b.X = refresh.AsFloat(QStringLiteral("X-Coord"));
        b.Y = refresh.AsFloat(QStringLiteral("Y-Coord"));
        b.WellSymbol = refresh.AsInteger(QStringLiteral("WellSymbol"));
        b.Depth = refresh.AsFloat(QStringLiteral("Depth"));
        b.Elevation = refresh.AsFloat(QStringLiteral("Elevation"));
        DataDB.Execute(QStringLiteral("DELETE FROM Borehole WHERE BoreholeNumber = :Number"),
                       {{QStringLiteral("Number"), wanted}});
        DataDB.Execute(QStringLiteral("INSERT INTO Borehole (ProjectID, BoreholeNumber, WellSymbol, [X-Coord], "
                                      "[Y-Coord], Elevation, Depth) VALUES (:ProjectID, :BoreholeNumber, "
                                      ":WellSymbol, :XCoord, :YCoord, :Elevation, :Depth)"),
                       {{QStringLiteral("ProjectID"), CurrentDb.ProjectNumber},
                        {QStringLiteral("BoreholeNumber"), b.BoreholeNumber},
                        {QStringLiteral("WellSymbol"), b.WellSymbol},
                        {QStringLiteral("XCoord"), b.X},
                        {QStringLiteral("YCoord"), b.Y},
                        {QStringLiteral("Elevation"), b.Elevation},
                        {QStringLiteral("Depth"), b.Depth}});
        wrote = true;
        OpenBoreholeDeviationSurvey(b.BoreholeNumber, b.DevSurvey);
      }
      if (wrote) update.Commit();
    }
    refresh.Close();
    LodrinDataDB.Close();
    return true;
  } catch (const std::exception& e) {
    LodrinDataDB.Close();
    storage::ReportUnhandled(e);
    return false;
  }
}

plat::Database& TDataMod::PathDatabase() {
  if (DataDB.Connected() && !CordwaneDataDBFile.isEmpty() && DataDB.FileName() == CordwaneDataDBFile) return DataDB;
  return CordwaneDataDB;
}

void TDataMod::ReadCrossSectionPaths(bool letGo) {
  plat::Database& db = PathDatabase();
  if (&db == &CordwaneDataDB) Connect(CordwaneDataDB, CordwaneDataDBFile);
  else CordwaneDataDB.Close(); // a connection of its own left from before is let go
  std::vector<SCrossSection>& paths = CrossSectionObjects.Paths;
  try {
    plat::Query count(&db, QStringLiteral("SELECT Count(*) AS Expr1000 FROM XPath;"));
    count.Open();
    const int rows = count.AsInteger(QStringLiteral("Expr1000"));
    count.Close();
    if (rows == 0) return; // the paths shown so far stay
    plat::Query names(&db, QStringLiteral("SELECT NameID FROM XPath GROUP BY NameID "
                                                      "ORDER BY Min(rowid)"));
    names.Open();
    paths.clear();
    for (names.First(); !names.Eof(); names.Next()) {
      paths.emplace_back();
      paths.back().NameID = names.AsString(QStringLiteral("NameID"));
    }
    names.Close();
    plat::Query vertices(&db, QStringLiteral("SELECT [X-Coord], [Y-Coord] FROM XPath WHERE NameID = "
                                                         ":Name ORDER BY [Index], rowid"));
    for (SCrossSection& p : paths) {
      vertices.SetParam(QStringLiteral("Name"), p.NameID);
      vertices.Open();
      for (vertices.First(); !vertices.Eof(); vertices.Next())
        p.Path.push_back({vertices.AsFloat(QStringLiteral("X-Coord")), vertices.AsFloat(QStringLiteral("Y-Coord"))});
      vertices.Close();
    }
  } catch (const std::exception& e) {
    ErrorBox(QStringLiteral("Error reading CrossSectionTable. ") + FailureText(e));
  }
  if (letGo) CordwaneDataDB.Close();
}

int TDataMod::CountRows(const QString& table) {
  try {
    plat::Query rowCount(&LodrinDataDB,
                         QStringLiteral("SELECT Count(*) AS Expr1000 FROM ") + plat::QuoteIdent(table) + ';');
    rowCount.Open();
    return rowCount.AsInteger(QStringLiteral("Expr1000"));
  } catch (const std::exception&) {
    return 0;
  }
}

namespace {

// Adds the column while the dataset is closed; its query text and parameter
// values are untouched, since the alteration runs on a statement of its own.
void AlterAdd(plat::Query& dataset, const QString& table, const QString& column, const char* type) {
  dataset.Close();
  plat::Database* db = dataset.GetDatabase();
  if (!db) throw plat::EDatabaseError(QStringLiteral("The dataset has no database."));
  db->Execute(QStringLiteral("ALTER TABLE ") + plat::QuoteIdent(table) + QStringLiteral(" ADD ") +
              plat::QuoteIdent(column) + QLatin1Char(' ') + QLatin1String(type));
}

} // namespace

float TDataMod::AddColumnIfNotExist(const QString& column, float fallback, const TMapColumnList& list,
                                    plat::Query& dataset, const QString& table) {
  if (list.ColumnExists(column)) {
    try {
      const float value = float(dataset.AsFloat(column.trimmed()));
      return value == 0.0f ? fallback : value;
    } catch (const std::exception&) {
      return fallback;
    }
  }
  AlterAdd(dataset, table, column.trimmed(), "NUMBER");
  dataset.Open();
  return fallback;
}

QString TDataMod::AddColumnIfNotExist(const QString& column, const QString& fallback, const TMapColumnList& list,
                                      plat::Query& dataset, const QString& table) {
  if (list.ColumnExists(column)) {
    try {
      const QString text = dataset.AsString(column.trimmed());
      return (text == QLatin1String("0") || text.trimmed().isEmpty()) ? fallback : text;
    } catch (const std::exception&) {
      return fallback;
    }
  }
  AlterAdd(dataset, table, column.trimmed(), "TEXT");
  dataset.Open();
  return fallback;
}

void TDataMod::AddColumnIfNotExist(const QString& column, const QString& typeWord, plat::Query& dataset,
                                   const QString& table) {
  const char* type = typeWord == QLatin1String("STRING")   ? "TEXT"
                     : typeWord == QLatin1String("NUMBER") ? "NUMBER"
                                                           : nullptr;
  try {
    const TMapColumnList list(dataset);
    if (!type || list.ColumnExists(column)) return;
    AlterAdd(dataset, table, column.trimmed(), type);
    dataset.Open();
    dataset.Close();
  } catch (const std::exception& e) {
    plat::MessageBox(QStringLiteral("AddColumnIfNotExist Method: /n") + FailureText(e));
    dataset.Close();
  }
}

} // namespace mapwerk
