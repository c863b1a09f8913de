/*
 * Turns the table descriptions into Jet DDL and builds whole database files from them. The
 * Create... functions for whole databases pass a fill step to CreateDatabaseFile, which opens a
 * new file, runs the step in one transaction and removes the file again if something throws.
 * Inside a step the order matters: tables first, then the upgrade that adds later columns where
 * there is one, then the rows. Rows go through InsertRow, which binds values by column name, so
 * the map keys must match the column names in the table descriptions.
 */
#include "model/DatabaseSchema.h"

#include "model/PatternBitmaps.h"
#include "model/SchemaUpgrade.h"

#include "Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QVariantMap>

namespace schema {

namespace {

// One parsed column; "Depth:DOUBLE" gives the name "Depth" and the type "DOUBLE".
struct Column {
  QString name;
  QString type;
};

// Splits the column text at blanks and each word at its first colon. "X-Coord:DOUBLE Index:LONG"
// gives {X-Coord, DOUBLE} and {Index, LONG}. Extra blanks are skipped, so a trailing blank in the
// text adds no empty column.
std::vector<Column> Columns(const TableDef& table) {
  std::vector<Column> out;
  const QStringList words = QString::fromUtf8(table.columns).split(' ', Qt::SkipEmptyParts);
  for (const QString& w : words) {
    const int colon = w.indexOf(':');
    out.push_back({w.left(colon), w.mid(colon + 1)});
  }
  return out;
}

// Lets names such as X-Coord or Index stand as identifiers. A "]" inside the name is not escaped,
// so names must not contain one.
QString Bracket(const QString& name) { return '[' + name + ']'; }

// "TEXT(100)" -> "TEXT (100)", as the engine's dialect writes it.
QString JetType(const QString& type) {
  // Static, so the pattern is built once. It is anchored at both ends: only a word followed by a
  // number in parentheses matches, and "LONG" or "YESNO" passes through unchanged.
  static const QRegularExpression sized(QStringLiteral("^([A-Za-z]+)\\((\\d+)\\)$"));
  const auto m = sized.match(type);
  return m.hasMatch() ? m.captured(1) + " (" + m.captured(2) + ")" : type;
}

} // namespace

// Joins the column definitions and, when the table has one, the key constraint into a single list.
// A table T with "A:LONG B:TEXT(50)" and the key "A" gives CREATE TABLE [T] ([A] LONG, [B] TEXT
// (50), CONSTRAINT PrimaryKey PRIMARY KEY ([A])).
QString CreateTableSql(const TableDef& table) {
  QStringList parts;
  for (const Column& c : Columns(table)) parts << Bracket(c.name) + ' ' + JetType(c.type);
  // A null primaryKey, the default in TableDef, leaves the constraint out.
  if (table.primaryKey) {
    QStringList key;
    for (const QString& k : QString::fromUtf8(table.primaryKey).split(' ', Qt::SkipEmptyParts)) key << Bracket(k);
    parts << "CONSTRAINT PrimaryKey PRIMARY KEY (" + key.join(", ") + ")";
  }
  return "CREATE TABLE " + Bracket(QString::fromUtf8(table.name)) + " (" + parts.join(", ") + ")";
}

// Uses the same parser as CreateTableSql, so the names and their order agree with the created
// table.
QStringList ColumnNames(const TableDef& table) {
  QStringList names;
  for (const Column& c : Columns(table)) names << c.name;
  return names;
}

// Checks the id as it stands and does not trim it. With the limit of 200 bytes and the 12 bytes of
// the longest suffix, "cordwane.mdb", a name reaches at most 212 bytes.
bool IsSafeFileComponent(const QString& id) {
  if (id.trimmed().isEmpty()) return false;
  if (id.contains('/') || id.contains('\\') || id.contains(QChar(0))) return false;
  // The last test also refuses two dots in the middle, as in "a..b"; a single dot inside an id, as
  // in "a.b", is allowed.
  if (id == "." || id == ".." || id.contains("..")) return false;
  for (const QChar c : id)
    if (c.category() == QChar::Other_Control) return false;
  // File names hold at most 255 bytes; the suffixes need room.
  if (id.toUtf8().size() > kMaxFileComponentBytes) return false;
  // The size above is counted in UTF-8 bytes, not characters: 101 letters of two bytes each make
  // 202 and are refused.
  return true;
}

// The suffix follows the id without a separator, so "P1" gives "P1cordwane.mdb". Callers must test
// for the empty result before using the path.
QString ProjectDatabasePath(const QString& folder, const QString& projectId) {
  if (!IsSafeFileComponent(projectId)) return QString();
  return QDir(folder).filePath(projectId + kProjectDatabaseSuffix);
}

QString LogDatabasePath(const QString& folder, const QString& projectId) {
  if (!IsSafeFileComponent(projectId)) return QString();
  return QDir(folder).filePath(projectId + kLogDatabaseSuffix);
}

// Runs one statement per table in list order. It opens no transaction of its own;
// CreateDatabaseFile supplies one for the whole-database functions.
void CreateTables(plat::Database& db, const std::vector<TableDef>& tables) {
  for (const TableDef& t : tables) db.Execute(CreateTableSql(t));
}

// Builds the column list and the placeholder list in one pass, so both have the same order.
// QVariantMap iterates sorted by key: {Name, Index} becomes ([Index], [Name]) VALUES (:P0, :P1).
// Columns not in the map are not mentioned in the statement. The map must hold at least one value,
// or both lists are empty.
void InsertRow(plat::Database& db, const QString& table, const QVariantMap& values) {
  QStringList cols, params;
  QVariantMap bound;
  int i = 0;
  for (auto it = values.cbegin(); it != values.cend(); ++it, ++i) {
    cols << Bracket(it.key());
    // Numbered placeholders do not depend on the column name, which may hold characters such as
    // the hyphen in X-Coord.
    const QString p = "P" + QString::number(i);
    params << ':' + p;
    bound.insert(p, it.value());
  }
  db.Execute("INSERT INTO " + Bracket(table) + " (" + cols.join(", ") + ") VALUES (" + params.join(", ") + ")",
             bound);
}

namespace {

// Opens a new database file; refuses to touch one that exists.
void CreateFile(plat::Database& db, const QString& path) {
  // The open mode below would accept an existing file, so this test is what keeps one from being
  // filled again. It throws before the caller arms its guard, so the existing file is not removed
  // either.
  if (QFileInfo::exists(path)) throw plat::EDatabaseError("The database \"" + path + "\" exists already.");
  // Makes missing parent folders; they stay behind if a later step fails.
  QDir().mkpath(QFileInfo(path).absolutePath());
  db.Open(path, plat::Database::OpenMode::CreateIfMissing);
}

// Removes a database file whose making failed part-way, so that the next
// run makes it again instead of keeping a broken file.
class Removing {
public:
  // Starts disarmed: until Arm is called the destructor leaves the path alone, because a file
  // there may belong to someone else.
  explicit Removing(QString path) : path_(std::move(path)) {}
  ~Removing() {
    if (armed_) QFile::remove(path_);
  }
  // From now on the file is ours: removed unless kept.
  void Arm() { armed_ = true; }
  // Called last on the way to success, so that the destructor does nothing.
  void Keep() { armed_ = false; }

private:
  QString path_;
  // True only between Arm and Keep, the span in which the file is ours and still incomplete.
  bool armed_ = false;
};

// Makes the five values for the columns that CW_FONT declares with the same prefix: "SB" fills
// SBFontHeight, SBFontWeight and so on. The prefix must match the table's spelling. The font
// colour is not among them, so callers set it separately.
QVariantMap Font(const QString& prefix, int height, int weight, const QString& face) {
  return {{prefix + "FontHeight", height},
          {prefix + "FontWeight", weight},
          {prefix + "FontItalic", false},
          {prefix + "FontUnderline", false},
          {prefix + "FontName", face}};
}

// A key present in both maps takes the value from more.
void Merge(QVariantMap& into, const QVariantMap& more) {
  for (auto it = more.cbegin(); it != more.cend(); ++it) into.insert(it.key(), it.value());
}

// Red sits in the lowest byte, so 0xFF0000 is blue here, not red as in web notation.
constexpr int kBlue = 0xFF0000;   // 0x00BBGGRR
constexpr int kRed = 0x0000FF;
constexpr int kGrey = 0x808080;
constexpr int kWhite = 0xFFFFFF;

} // namespace

// Writes the default template as rows in eleven tables, tied together by the same Name. The tables
// must exist. Only columns of the base tables are set; those that the upgrade adds are filled
// afterwards in CreateProgramDatabase.
void FillDefaultTemplate(plat::Database& db) {
  const QString name = kDefaultTemplate;
  // Letter paper, landscape, in hundredths of an inch (1100 x 850), margin 50:
  // section area on top, title bar bottom left, legend bottom right.
  const int m = 50;
  // Bottom 800 is 850 less the margin and the legend's right edge 1050 is 1100 less the margin.
  // Between title bar and legend lies a gap of 13, from 549 to 562.
  const int tL = 50, tT = 650, tR = 549, tB = 800; // title bar
  const int lL = 562, lT = 650, lR = 1050, lB = 800; // legend

  QVariantMap title{{"Name", name},      {"TBLeft", tL},        {"TBTop", tT},       {"TBRight", tR},
                    {"TBBottom", tB},    {"TBVisible", true},   {"TBBKColor", kWhite}, {"TBTypeColor", 0},
                    {"TBTypeStyle", 0},  {"TBTypeWidth", 1},    {"TBTitleFontColor", 0}, {"TBHeadingFontColor", 0},
                    {"TBDataFontColor", 0}, {"TBHeaderAlignLeft", true}};
  Merge(title, Font("TBTitle", -16, 700, "Arial"));
  Merge(title, Font("TBHeading", -11, 700, "Arial"));
  Merge(title, Font("TBData", -11, 400, "Arial"));
  InsertRow(db, "TemplateTitleBar", title);

  // The legend title is set in by m / 4, which is 12 in integer arithmetic, so it starts at 574,
  // 662.
  QVariantMap legend{{"Name", name},        {"LLeft", lL},           {"LTop", lT},          {"LRight", lR},
                     {"LBottom", lB},       {"LVisible", true},      {"LBKColor", kWhite},  {"LTypeColor", 0},
                     {"LTypeStyle", 0},     {"LTypeWidth", 1},       {"LTitle", "Legend"},  {"LTitleX", lL + m / 4},
                     {"LTitleY", lT + m / 4}, {"LShowName", true},   {"LTitleFontColor", 0}, {"LNameFontColor", 0},
                     {"LNumberOfColumns", 3}, {"LColumnWidth", 160}, {"LSymbolWidth", 30},  {"LSymbolHeight", 15}};
  Merge(legend, Font("LTitle", -13, 700, "Arial"));
  Merge(legend, Font("LName", -11, 400, "Arial"));
  InsertRow(db, "TemplateLegend", legend);

  QVariantMap scale{{"Name", name},     {"SBX", 850},        {"SBY", 625},        {"SBVisible", false},
                    {"SBTitle", "Scale"}, {"SBHeight", 8},   {"SBLength", 50.0},  {"SBDivisions", 5},
                    {"SBFontColor", 0}, {"SBBarColor", 0}};
  Merge(scale, Font("SB", -11, 400, "Arial"));
  InsertRow(db, "TemplateScaleBar", scale);

  QVariantMap keymap{{"Name", name},          {"KMVisible", false},      {"KMLeft", 50},          {"KMTop", 50},
                     {"KMRight", 250},        {"KMBottom", 250},         {"KMMargin", 25},        {"KMBorderColor", 0},
                     {"KMBorderStyle", 0},    {"KMBorderWidth", 1},      {"KMSymbolSize", 8},     {"KMSelSymbolSize", 8},
                     {"KMSymbolColor", 0},    {"KMSelSymbolColor", kRed}, {"KMFillColor", kWhite}, {"KMPathLineColor", 0},
                     {"KMPathLineStyle", 0},  {"KMPathLineWidth", 1},    {"KMTitle", ""},         {"KMTitleX", 75},
                     {"KMTitleY", 75},        {"KMTitleFontColor", 0},   {"KMLabelFontColor", 0}, {"KMSelLabelFontColor", kRed},
                     {"KMShowPath", true},    {"KMShowAllBoreholes", true}};
  Merge(keymap, Font("KMTitle", -11, 700, "Arial"));
  Merge(keymap, Font("KMLabel", -9, 400, "Arial"));
  Merge(keymap, Font("KMSelLabel", -9, 700, "Arial"));
  InsertRow(db, "TemplateKeyMap", keymap);

  // With m = 50 the section area runs from 100 to 1050 across and from 50 to 600 down. That leaves
  // 50 on the left and 50 above the title bar at 650 for the axes.
  QVariantMap fence{{"Name", name},
                    // Section area with room for the axes below and to the left.
                    {"FLeft", 50 + m}, {"FTop", 50}, {"FRight", 1050}, {"FBottom", 650 - m},
                    {"FTypeColor", 0}, {"FTypeStyle", 0}, {"FTypeWidth", 1},
                    {"FHorzAxisPos", 3}, {"FShowHorzGrid", false}, {"FHorzAxisTitle", "Distance (m)"},
                    {"FHorzAxisMajor", 50.0}, {"FHorzAxisMinor", 10.0},
                    {"FVertAxisPos", 0}, {"FShowVertGrid", true}, {"FVertAxisTitle", "Elevation (m)"},
                    {"FVertAxisMajor", 5.0}, {"FVertAxisMinor", 1.0}, {"FAxisFontColor", 0},
                    {"FBoreholeType1", "N-Value"}, {"FBoreholeType2", "Lithology"}, {"FBoreholeType3", "Well"},
                    {"FBoreholeName1", ""}, {"FBoreholeName12", ""}, {"FBoreholeName2", ""},
                    {"FBoreholeName22", ""}, {"FBoreholeName3", ""}, {"FBoreholeName32", ""},
                    {"FBoreHoleFontColor", 0}, {"FHoleLabelPosition", 2}, {"FWellSymbolPosition", 2},
                    {"FWellSymbolColor", 0}, {"FWellSymbolSize", 16}, {"FElevationFontColor", 0},
                    {"FElevLabelPosition", 3}, {"FTopBestFit", true}, {"FTopElevation", 0.0},
                    {"FBottomBestFit", true}, {"FBottomElevation", 0.0}, {"FXScale", 10.0}, {"FYScale", 2.0},
                    {"FScaleUnits", 0}, {"FXSecUnits", 2},
                    {"XSectionFontName", "Arial"}, {"XSectionFontHeight", -11}, {"XSectionFontWeight", 400},
                    {"XSectionFontItalic", 0}, {"XSectionFontUnderline", 0}, {"XSectionFontColor", 0},
                    {"XSectionLabelPosition", 2}, {"XSectionSymbolPosition", 2}, {"XSectionSymbolColor", 0},
                    {"XSectionSymbolSize", 10}, {"XSectionLineWidth", 1}, {"XSectionLineColor", 0},
                    {"XSectionLineStyle", 0}, {"Password", ""}};
  // Fills the columns that exist once for each of the three borehole columns, for example
  // FBoreholeWidth1 to FBoreholeWidth3. The types and names differ or are listed singly above.
  for (int k = 1; k <= 3; ++k) {
    const QString n = QString::number(k);
    fence.insert("FBoreholeWidth" + n, 10.0);
    fence.insert("FBoreholeLineColor" + n, kBlue);
    fence.insert("FBoreholeLineStyle" + n, 0);
    fence.insert("FBoreholeLineWidth" + n, 1);
    fence.insert("ColumnFontStyle" + n, 0);
    fence.insert("ColumnFontColor" + n, 0);
    fence.insert("ColumnFontName" + n, "Arial");
    fence.insert("ColumnFontSize" + n, 8);
    fence.insert("Orientation" + n, 8);
    fence.insert("HAlign" + n, 1);
    fence.insert("VAlign" + n, 4);
  }
  Merge(fence, Font("FAxis", -11, 400, "Arial"));
  Merge(fence, Font("FBoreHole", -11, 700, "Arial"));
  Merge(fence, Font("FElevation", -9, 400, "Arial"));
  InsertRow(db, "TemplateFence", fence);

  // The page size is kept as 8.5 by 11.0, inches of an upright Letter sheet, not in the hundredths
  // used for the coordinates above.
  InsertRow(db, "TemplatePage",
            {{"Name", name}, {"PType", 0}, {"PWidth", 8.5}, {"PHeight", 11.0}, {"PUnits", 1}, {"PDirection", 0}});

  // Six rows, numbered from 1, while headers, lines, rectangles and paragraphs count their Index
  // from 0.
  for (int g = 0; g < 6; ++g) {
    InsertRow(db, "TemplateGraphs",
              {{"Name", name},          {"Number", g + 1},        {"ShowTitles", false},   {"Title", ""},
               {"UnitTitle", ""},       {"Maximum", 0.0},         {"Minimum", 0.0},        {"Grid", true},
               {"GridLineColor", kGrey}, {"GridLineWidth", 1},    {"GridLineStyle", 2},    {"GridHorzSpacing", 2.0},
               {"GridVertSpacing", 0.0}, {"Fill", false},         {"FillColor", kRed},     {"LineColor", kRed},
               {"LineWidth", 1},        {"LineStyle", 0},         {"PointColor", kRed},    {"PointType", 0},
               {"PointSize", 1},        {"LogScale", false},      {"Background", false},   {"BackgroundColor", kWhite},
               {"TitleFontName", "Arial"}, {"TitleFontHeight", -11}, {"TitleFontWeight", 400},
               {"TitleFontItalic", false}, {"TitleFontUnderline", false}, {"TitleFontColor", 0}});
  }

  // The loop bound below is written out as 4, so it must change together with this list. The
  // headers stand at X 240 and at Y 660, 685, 710 and 735.
  const char* headers[] = {"Project", "Section", "Drawn By", "Date"};
  for (int i = 0; i < 4; ++i)
    InsertRow(db, "TemplateHeaders",
              {{"Name", name}, {"Index", i}, {"Header", headers[i]}, {"X", tL + 190}, {"Y", tT + 25 * i + 10}});

  // A divider and a rule in the title bar, and the page border.
  InsertRow(db, "TemplateLines", {{"Name", name}, {"Index", 0}, {"X1", tL + 175}, {"Y1", tT}, {"X2", tL + 175},
                                  {"Y2", tB}, {"Color", 0}, {"Style", 0}, {"Width", 1}, {"Arrow", false},
                                  {"ArrowPosition", false}, {"ArrowSize", 8}});
  // This rule lies at Y 682, between the first header at 660 and the second at 685, and runs from
  // the divider at X 225 to the bar's right edge.
  InsertRow(db, "TemplateLines", {{"Name", name}, {"Index", 1}, {"X1", tL + 175}, {"Y1", tT + 32}, {"X2", tR},
                                  {"Y2", tT + 32}, {"Color", 0}, {"Style", 0}, {"Width", 1}, {"Arrow", false},
                                  {"ArrowPosition", false}, {"ArrowSize", 8}});
  // The border lies 10 outside the margin on each side: 40 instead of 50, 1060 instead of 1050 and
  // 810 instead of 800.
  InsertRow(db, "TemplateRectangles", {{"Name", name}, {"Index", 0}, {"Left", 40}, {"Top", 40}, {"Right", 1060},
                                       {"Bottom", 810}, {"Color", 0}, {"Style", 0}, {"Width", 2},
                                       {"FillColor", kWhite}});
  // The text box ends at X 220, 5 short of the divider at 225, so it stays in the left part of the
  // title bar.
  InsertRow(db, "TemplateParagraphs",
            {{"Name", name}, {"Index", 0},
             {"Text", "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20\\b Cordwane\\b0\\par\\fs16 "
                      "Geological cross-section\\par}"},
             {"Left", tL + 5}, {"Top", tT + 60}, {"Right", tL + 170}, {"Bottom", tB - 5}, {"Frame", 0},
             {"FrameWidth", 1}, {"BGColor", kWhite}, {"FrameColor", 0}});
}

// Writes one row per shipped symbol. Pattern and Library together name the symbol, matching Number
// and Name in the LibraryDescriptions rows that FillShippedLibrary writes to the master list.
void FillMasterStrata(plat::Database& db) {
  for (const auto& s : patterns::ShippedSymbols()) {
    InsertRow(db, "Strata",
              {{"ProjectID", ""},       {"StrataName", s.name},     {"StrataType", 0},
               {"Description", s.description}, {"Color1", s.fgColor}, {"Color2", s.bgColor},
               {"Pattern", s.number},   {"StretchFactor", 1.0},     {"Library", kShippedLibrary},
               {"UseCurveFit", true},   {"MultipleSegments", false}, {"BPColor", 0},
               {"BPWidth", 1},          {"BPStyle", 0},             {"BBPColor", 0},
               {"BBPWidth", 1},         {"BBPStyle", 0}});
  }
}

// Takes the same symbols as FillMasterStrata, so numbers and colours agree in both databases.
void FillShippedLibrary(plat::Database& db) {
  InsertRow(db, "LithologicLibraries", {{"Pref", kShippedLibrary}, {"Name", kShippedLibrary}});
  for (const auto& s : patterns::ShippedSymbols()) {
    const QString rtf = patterns::SymbolRtf(s.description);
    // Here Name is the library and Description is rich text; in the macro rows below, Name is the
    // symbol, the library has its own column and the text stays plain.
    InsertRow(db, "LibraryDescriptions",
              {{"Name", kShippedLibrary}, {"Number", s.number}, {"Description", rtf}, {"FGColor", s.fgColor},
               {"BGColor", s.bgColor}});
    InsertRow(db, "LithologyMacros",
              {{"Name", s.name}, {"Text", s.description}, {"FGColor", s.fgColor}, {"BGColor", s.bgColor},
               {"Code", s.number}, {"Library", kShippedLibrary}});
  }
}

// Deletes and inserts in one transaction, because the Projects table has no key that would stop a
// second row. A replaced row loses what its other columns held, such as Location and the map
// settings, since only four columns are written again.
void RegisterProject(plat::Database& db, const QString& id, const QString& name, const QString& folder) {
  plat::Transaction t(db);
  db.Execute("DELETE FROM Projects WHERE ProjectNumber = :Id", {{"Id", id}});
  InsertRow(db, "Projects", {{"ProjectNumber", id}, {"ProjectName", name}, {"Directory", folder}, {"DescMode", 0}});
  t.Commit();
}

void CreateDatabaseFile(const QString& path, const std::function<void(plat::Database&)>& fill) {
  // Declared before db and t, so it is destroyed after them when something throws, and the file is
  // removed last.
  Removing guard(path);
  plat::Database db;
  CreateFile(db, path);
  // Only after CreateFile has returned is the file known to be new.
  guard.Arm();
  plat::Transaction t(db);
  fill(db);
  t.Commit();
  db.Close();
  // Comes after Commit and Close, so a failure in either of them still removes the file.
  guard.Keep();
}

void CreateMasterList(const QString& path) {
  CreateDatabaseFile(path, [](plat::Database& db) {
    // The tables must come first because the fill inserts into them; the master list has no
    // upgrade step.
    CreateTables(db, MasterListTables());
    FillShippedLibrary(db);
  });
}

void CreateProgramDatabase(const QString& path) {
  CreateDatabaseFile(path, [](plat::Database& db) {
    CreateTables(db, ProgramDatabaseTables());
    // Must run before the UPDATE statements below, which write columns that the base tables lack.
    UpgradeStyleDatabase(db);
    // The rows must exist before the updates, which select them by Name and would otherwise change
    // nothing.
    FillDefaultTemplate(db);
    // The columns the upgrade added get the values a new template starts with.
    db.Execute("UPDATE TemplateKeyMap SET KMShowAllPaths = -1, KMShowRects = 0, KMShowEllipses = 0, KMShowLines = 0, "
               "KMShowPolylines = 0, KMShowPolygons = 0, KMShowGrid = 0, KMShowAxis = 0, KMShowSelectedBoreholes = -1, "
               "AllXSectLabelFontName = :Face, AllXSectLabelFontSize = 8, AllXSectLabelFontColor = 0, "
               "AllXSectLabelFontStyle = 0, CurXSectLabelFontName = :Face, CurXSectLabelFontSize = 8, "
               "CurXSectLabelFontColor = 0, CurXSectLabelFontStyle = 1 WHERE Name = :Name",
               {{"Face", "Arial"}, {"Name", kDefaultTemplate}});
    // Completes the page border row, whose FillRect column also comes from the upgrade.
    db.Execute("UPDATE TemplateRectangles SET FillRect = 0 WHERE Name = :Name", {{"Name", kDefaultTemplate}});
    FillMasterStrata(db);
  });
}

void CreateBlankProjectDatabase(const QString& path) {
  CreateDatabaseFile(path, [](plat::Database& db) {
    CreateTables(db, ProjectDatabaseTables());
    // Adds the later columns, such as the fill switch of Rectangles. No rows are inserted, so the
    // project starts empty.
    UpgradeProjectDatabase(db);
  });
}

void CreateLogDatabase(const QString& path) {
  CreateDatabaseFile(path, [](plat::Database& db) {
    CreateTables(db, LogDatabaseTables());
    UpgradeLogDatabase(db);
  });
}

} // namespace schema
