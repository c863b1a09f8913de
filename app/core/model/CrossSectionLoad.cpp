// Loading a section into the document: header, template, page objects,
// strata, legend strata, path, boreholes with their logs, key-map boreholes.
#include "model/CrossSection.h"
#include "model/SectionTableHelpers.h"
#include "intersections/IntersectingCrossSectionClass.h"

#include "ColumnListClass.h"
#include "Database.h"
#include "Dialogs.h"
#include "logs/LogReader.h"
#include "model/DatabaseSchema.h"
#include "model/SchemaUpgrade.h"
#include "templates/TemplateStore.h"

#include <QFile>
#include <QFileInfo>
#include <array>
#include <optional>
#include <sys/stat.h>

using namespace sectiontables;

namespace {

// Kinds of a data-column slot that take one default series, and the two
// that take two.
const QStringList kOneSeriesKinds = {"Text", "N-Value", "Sample Other", "Graph", "Geophysical Log", "Bar Graph"};
const QStringList kTwoSeriesKinds = {"Double Graph", "Double Geophysical Log"};

// Fills the slot's series from the template's default names, only when the
// first series is unset ("EMPTY" after trimming).
void DefaultSeries(const QString& slotKind, const QString& name1, const QString& name2, QString& first,
                   QString& second) {
  if (first.trimmed() != QLatin1String("EMPTY")) return;
  const QString kind = slotKind.trimmed();
  if (kOneSeriesKinds.contains(kind) || kTwoSeriesKinds.contains(kind)) {
    if (!name1.trimmed().isEmpty()) first = name1;
  }
  if (kTwoSeriesKinds.contains(kind) && !name2.trimmed().isEmpty()) second = name2;
}

// The log database of the last load, kept open with the statements its
// readers prepared, so that the next load of the same file uses them again
// instead of opening the file, reading its schema and preparing every
// statement anew. An idle connection holds no lock. It is opened afresh
// when the path names another file, or the file changed on disk since the
// last load (replaced, restored or written by anyone): its device, inode,
// size and time of change are compared.
class KeptLogDatabase {
public:
  // The database of the file, opened by the caller's first use; nullptr
  // when the file cannot be looked at.
  plat::Database* For(const QString& path, bool upgrade) {
    struct stat now {};
    if (::stat(QFile::encodeName(path).constData(), &now) != 0) {
      Forget();
      return nullptr;
    }
    if (path != path_ || !seen_ || !SameFile(now, *seen_)) {
      Forget();
      path_ = path;
      db_.SetFileName(path);
    }
    // A log database of an older version gets the indexes its readers use;
    // one that cannot take them is read without.
    if (upgrade && !upgraded_) {
      schema::UpgradeLogDatabase(db_);
      upgraded_ = true;
    }
    return &db_;
  }
  // Remembers the file as the load leaves it.
  void Loaded() {
    struct stat now {};
    if (path_.isEmpty() || ::stat(QFile::encodeName(path_).constData(), &now) != 0)
      Forget();
    else
      seen_ = now;
  }
  void Forget() {
    db_.Close();
    path_.clear();
    seen_.reset();
    upgraded_ = false;
  }

private:
  static bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
           a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
  }
  plat::Database db_;
  QString path_;
  std::optional<struct stat> seen_;
  bool upgraded_ = false;
};

KeptLogDatabase& KeptLog() {
  static KeptLogDatabase kept;
  return kept;
}

} // namespace

CrossSection::LoadResult CrossSection::OpenFenceDiagram(const QString& name) {
  plat::Database& db = ProjectDb();
  plat::Database& program = ProgramDb();
  const LoadNotesReport report(LoadNotes, QStringLiteral("the cross section \"%1\"").arg(name));
  EditMode = 1;
  Boreholes.clear();
  SectionPath.clear();
  Intersections.reset();

  // Header.
  {
    plat::Query fence(&db, "SELECT * FROM XFence WHERE NameID = :NameParam ORDER BY rowid");
    fence.SetParam("NameParam", name);
    fence.Open();
    if (fence.IsEmpty()) {
      ShowWarning(QStringLiteral("The cross section \"%1\" does not exist in the project database.").arg(name));
      return LoadResult::NoSection;
    }
    const TColumnListClass columns(fence);
    ::DataOptions& o = DataOptions;
    o.NameID = fence.AsString("NameID");
    if (Project.SectionTemplate || o.Template.isEmpty()) o.Template = fence.AsString("Template");
    // Widths, elevations and scales are lengths of the ground: no real
    // section leaves the range of the ground's places.
    const auto ground = [&](const char* column) {
      return LoadNotes.WorldCoordinate(fence.AsFloat(column), QStringLiteral("XFence.") + QLatin1String(column));
    };
    o.CorridorWidth = ground("CorridorWidth");
    o.TopBestFit = fence.AsBoolean("TopBestFit");
    o.TopElevation = ground("TopElevation");
    o.BottomBestFit = fence.AsBoolean("BottomBestFit");
    o.BottomElevation = ground("BottomElevation");
    o.XScale = ground("XScale");
    o.YScale = ground("YScale");
    o.ScaleUnits = std::uint8_t(fence.AsInteger("ScaleUnits"));
    o.XSecUnits = std::uint8_t(fence.AsInteger("XSecUnits"));
    if (Project.ReadScaleBarLength)
      o.ScaleBarLength = columns.ColumnExists("ScaleBarLength") ? fence.AsFloat("ScaleBarLength") : 25.0;
    else
      o.ScaleBarLength = 0.0;
    const QString empty = QStringLiteral("EMPTY");
    const bool add = Project.ChangeSchema;
    o.RemarkType1 = ReadDatabaseString("RemarkType1", empty, columns, fence, "XFence", add);
    o.RemarkType2 = ReadDatabaseString("RemarkType2", empty, columns, fence, "XFence", add);
    o.RemarkType3 = ReadDatabaseString("RemarkType3", empty, columns, fence, "XFence", add);
    o.RemarkType11 = ReadDatabaseString("RemarkType11", empty, columns, fence, "XFence", add);
    o.RemarkType22 = ReadDatabaseString("RemarkType22", empty, columns, fence, "XFence", add);
    o.RemarkType33 = ReadDatabaseString("RemarkType33", empty, columns, fence, "XFence", add);
    o.Emax = ReadDatabaseValue("Emax", 99999.0f, columns, fence, "XFence", add);
    o.Emin = ReadDatabaseValue("Emin", 0.0f, columns, fence, "XFence", add);
    o.Nmin = ReadDatabaseValue("Nmin", 0.0f, columns, fence, "XFence", add);
    o.Nmax = ReadDatabaseValue("Nmax", 99999.0f, columns, fence, "XFence", add);
  }

  if (Project.SectionTemplate) {
    if (!CheckTemplate()) return LoadResult::NoTemplate;
    OpenTemplate(program, DataOptions.Template, Template, false);
    DataOptions.Template = Template.Name;
  }
  OpenFenceExtras(name);
  ApplyDefaultSeries();

  GetStrata();
  GetLegendStrata();
  if (Seams.LoadPolylines) Seams.LoadPolylines(*this, name);
  if (Seams.LoadWaterLevels) Seams.LoadWaterLevels(*this, name);

  // Path.
  {
    plat::Query path(&db, "SELECT * FROM XPath WHERE NameID = :NameParam ORDER BY [Index], rowid");
    path.SetParam("NameParam", DataOptions.NameID);
    path.Open();
    for (path.First(); !path.Eof(); path.Next()) {
      MyPoint p;
      p.X = LoadNotes.WorldCoordinate(path.AsFloat("X-Coord"), QStringLiteral("XPath.X-Coord"));
      p.Y = LoadNotes.WorldCoordinate(path.AsFloat("Y-Coord"), QStringLiteral("XPath.Y-Coord"));
      SectionPath.push_back(p);
    }
  }
  if (SectionPath.size() < 2) {
    ShowWarning(QStringLiteral("The path of the cross section \"%1\" has fewer than two points, so its boreholes "
                               "can not be placed.")
                    .arg(DataOptions.NameID));
    return LoadResult::PathTooShort;
  }

  {
    QStringList numbers;
    plat::Query wells(&db, "SELECT BoreholeNumber FROM XWell WHERE NameID = :NameParam ORDER BY rowid");
    wells.SetParam("NameParam", DataOptions.NameID);
    wells.Open();
    for (wells.First(); !wells.Eof(); wells.Next()) numbers << wells.AsString("BoreholeNumber");
    ReadBoreholes(numbers, false);
  }
  ReadKeyMapBoreholes();

  LayOutPage();
  EditMode = 1;
  BuildIntersections(QString());
  if (Seams.SectionLoaded) Seams.SectionLoaded(*this);
  return LoadResult::Loaded;
}

bool CrossSection::CheckTemplate() {
  plat::Query style(&ProgramDb(), "SELECT COUNT(*) FROM TemplateFence WHERE Name = :StyleParam");
  style.SetParam("StyleParam", DataOptions.Template);
  style.Open();
  if (style.AsInteger(0) != 0) return true;
  const int answer = plat::MessageBox(
      QStringLiteral("The Template for this cross section doesn't not exist in the database! Do you wish to "
                     "choose another"),
      QStringLiteral("Confirm"), plat::MB_YESNO | plat::MB_ICONQUESTION);
  const QString chosen = answer == plat::IDYES && Seams.ChooseTemplate ? Seams.ChooseTemplate(*this) : QString();
  if (chosen.isEmpty()) return false;
  DataOptions.Template = chosen;
  return true;
}

void CrossSection::ApplyDefaultSeries() {
  const SFence& f = Template.Fence;
  DefaultSeries(f.FBoreholeType1, f.FBoreholeName1, f.FBoreholeName12, DataOptions.RemarkType1,
                DataOptions.RemarkType11);
  DefaultSeries(f.FBoreholeType2, f.FBoreholeName2, f.FBoreholeName22, DataOptions.RemarkType2,
                DataOptions.RemarkType22);
  DefaultSeries(f.FBoreholeType3, f.FBoreholeName3, f.FBoreholeName32, DataOptions.RemarkType3,
                DataOptions.RemarkType33);
}

void CrossSection::ReadBoreholes(const QStringList& numbers, bool alwaysWells) {
  plat::Database& db = ProjectDb();
  QStringList missing;
  {
    plat::Query row(&db, "SELECT * FROM Borehole WHERE BoreholeNumber = :HoleParam ORDER BY rowid");
    for (const QString& number : numbers) {
      hole h;
      row.Close();
      row.SetParam("HoleParam", number);
      row.Open();
      if (row.IsEmpty()) missing << number;
      h.BoreholeNumber = row.IsEmpty() ? number : row.AsString("BoreholeNumber");
      h.WellSymbol = std::int8_t(row.AsInteger("WellSymbol"));
      h.Elevation = row.AsFloat("Elevation");
      h.Depth = row.AsFloat("Depth");
      h.XCoord = LoadNotes.WorldCoordinate(row.AsFloat("X-Coord"), QStringLiteral("Borehole.X-Coord"));
      h.YCoord = LoadNotes.WorldCoordinate(row.AsFloat("Y-Coord"), QStringLiteral("Borehole.Y-Coord"));
      Boreholes.push_back(std::move(h));
    }
  }
  if (!missing.isEmpty())
    ShowWarning(QStringLiteral("These boreholes of the cross section \"%1\" have no row in the project's borehole "
                               "table; they are shown without position, elevation and depth:\n%2")
                    .arg(DataOptions.NameID, missing.join(QStringLiteral(", "))));
  // A borehole without a total depth is drawn 20 deep; said once here for
  // all of them, not by the painter on every paint.
  QStringList noDepth;
  for (hole& h : Boreholes)
    if (h.Depth == 0.0) {
      h.Depth = 20.0;
      if (!missing.contains(h.BoreholeNumber)) noDepth << h.BoreholeNumber;
    }
  if (!noDepth.isEmpty())
    plat::MessageBox(QStringLiteral("The Total Depth of Well: ") + noDepth.join(QStringLiteral(", ")) +
                         QStringLiteral(" is listed as 0. Well Depth has been temporily set to 20. Please set the "
                                        "total depth to a non-zero value!!"),
                     QStringLiteral("Well Depth not set Error"), plat::MB_OK);

  // Logs, by the kinds of the template's three data-column slots.
  const SFence& f = Template.Fence;
  const std::array<QString, 3> kinds{f.SlotKind(0), f.SlotKind(1), f.SlotKind(2)};
  const auto wanted = [&](std::initializer_list<const char*> names) {
    for (const QString& k : kinds)
      for (const char* n : names)
        if (k == QLatin1String(n)) return true;
    return false;
  };
  const bool lithology = wanted({"Lithology"});
  const bool samples =
      wanted({"Sample", "Sample Type(as Text)", "Sample Type", "SPT", "N-Value", "Sample Other", "Sample Recovery"});
  const bool wellLogs = alwaysWells || wanted({"Well", "Water Levels"});
  const bool graphs = wanted({"Graph", "Double Graph", "Bar Graph"});
  const bool geophysics = wanted({"Geophysical Log", "Double Geophysical Log"});
  const bool water = wanted({"Water Content"});
  const bool texts = wanted({"Text"});

  const QString logPath = schema::LogDatabasePath(Project.Directory, Project.ProjectNumber);
  KeptLogDatabase& kept = KeptLog();
  plat::Database* const logFile =
      !logPath.isEmpty() && QFileInfo(logPath).isFile() ? kept.For(logPath, Project.ChangeSchema) : nullptr;
  const bool haveLog = logFile != nullptr;
  TLogReader reader(logFile);
  reader.DescriptionMode = Project.DescriptionMode;
  reader.LayerNames = Project.LogLayerNames;
  reader.ReportFailures = Project.ReportLogFailures;
  reader.RemarkFailuresPass = !Project.ReportLogFailures;
  // One read transaction for all the boreholes: the engine takes and drops
  // its file lock once instead of once per query. Nothing is written; the
  // guard ends it. A log database that cannot start one is read without.
  std::optional<plat::Transaction> reading;
  if (haveLog) {
    try {
      reading.emplace(*logFile);
    } catch (const std::exception&) {
    }
  }
  for (hole& h : Boreholes) {
    LogDepthFactor = haveLog ? reader.DepthFactorOf(Project.ProjectNumber, h.BoreholeNumber) : 1.0;
    reader.DepthFactor = LogDepthFactor;
    if (!haveLog) continue;
    if (lithology) reader.OpenLogLithology(h.LogLayers, h.BoreholeNumber); else h.LogLayers.clear();
    if (samples) reader.OpenLogSample(h.LogSamples, h.SampleTextTypes, h.BoreholeNumber); else h.LogSamples.clear();
    if (wellLogs) reader.OpenLogWell(h.LogWells, h.BoreholeNumber); else h.LogWells.clear();
    if (graphs) reader.OpenLogGraph(h.LogGraphs, h.BoreholeNumber); else h.LogGraphs.clear();
    if (geophysics) reader.OpenLogGeophysics(h.LogGeophysics, h.BoreholeNumber); else h.LogGeophysics.clear();
    if (water) reader.OpenWaterContent(h.LogWaterContents, h.BoreholeNumber); else h.LogWaterContents.clear();
    if (texts) reader.OpenRemarkText(h.LogTexts, h.BoreholeNumber); else h.LogTexts.clear();
  }
  LoadNotes.Add(reader.Notes);
  if (haveLog) {
    reading.reset();
    kept.Loaded();
  }
}

void CrossSection::ReadKeyMapBoreholes() {
  plat::Database& db = ProjectDb();
  // Every borehole of the project for the key map, when the block shows.
  if (Template.KeyMap.Visible) {
    KeyMapBoreholes.clear();
    plat::Query map(&db, "SELECT * FROM Borehole ORDER BY rowid");
    map.Open();
    for (map.First(); !map.Eof(); map.Next())
      KeyMapBoreholes.push_back({LoadNotes.WorldCoordinate(map.AsFloat("X-Coord"), QStringLiteral("Borehole.X-Coord")),
                                 LoadNotes.WorldCoordinate(map.AsFloat("Y-Coord"), QStringLiteral("Borehole.Y-Coord")),
                                 std::int8_t(map.AsInteger("WellSymbol")), map.AsString("BoreholeNumber")});
  }
}
