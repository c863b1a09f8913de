// Stored numbers out of the range a real file holds (font sizes, symbol and
// arrow sizes, page and map places, counts, line widths), each set in rows
// of the sample project's databases. Opening the section or its template
// uses the nearest end of the range, and the opening says so in exactly
// one message naming the column.
#include "DocumentTestSupport.h"

#include "RangeNotes.h"
#include "model/SampleProject.h"
#include "templates/TemplateStore.h"

#include <functional>
#include <optional>
#include <ostream>
#include <vector>

using namespace doctest;

namespace {

// Names the database a case damages, so that the table below can hold plain SQL without a handle.
enum class Db { Project, Program, Log };
enum class Opening { Section, Template };

// The sample project with the shipped program database.
struct Sample {
  QString folder = cwtest::TempDir("ranges");
  QString id = QString::fromLatin1(schema::kSampleProjectId);
  plat::Database data;
  plat::Database program;

  Sample() {
    schema::CreateSampleProject(folder, id);
    schema::CreateProgramDatabase(folder + "/" + schema::kProgramDatabaseFile);
    data.Open(schema::ProjectDatabasePath(folder, id));
    program.Open(folder + "/" + schema::kProgramDatabaseFile);
  }

  // Returns the number of rows changed, which the test requires to be above zero: damage that hits
  // nothing would otherwise prove nothing. The log database is opened for this call alone, so no
  // test handle to it remains when the section is read.
  int Execute(Db which, const char* sql) {
    if (which == Db::Project) return data.Execute(QString::fromLatin1(sql));
    if (which == Db::Program) return program.Execute(QString::fromLatin1(sql));
    plat::Database log;
    log.Open(schema::LogDatabasePath(folder, id));
    return log.Execute(QString::fromLatin1(sql));
  }

  // The document works on this Sample's open databases, so the Sample has to outlive it.
  std::unique_ptr<CrossSection> Document() {
    CrossSectionProject p;
    p.DataDB = &data;
    p.CordwaneDB = &program;
    p.ProjectNumber = id;
    p.Directory = folder;
    return std::make_unique<CrossSection>(p);
  }
};

struct Case {
  const char* name;
  Db db;
  const char* sql;  // the damage
  Opening opening;
  // Written as table, dot, column, in the form the message uses.
  const char* place;  // the column the message names
  double expected;    // the value in use
  // Reads the value back from the opened document as a double, so that integer sizes and
  // floating-point coordinates share one comparison.
  std::function<double(const CrossSection&)> used;
  // When null, the program database is left as it was.
  const char* programSql = nullptr;  // a change the template needs to read the damaged rows at all
  // The choice matters for log damage: if no borehole of the opened section had the damaged rows,
  // nothing out of range would be read and no message would appear.
  const char* section = schema::kSampleSectionB;  // the section opened: one whose boreholes have those rows
};

// GoogleTest finds this by argument type when it describes a parameter; without it a failure would
// show the struct as raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// The first borehole of the section that gives a value.
double FirstOf(const CrossSection& doc, const std::function<std::optional<double>(const hole&)>& pick) {
  // A borehole without the wanted log returns an empty optional and the search moves on, so a case
  // need not know which borehole carries the rows.
  for (const hole& h : doc.Boreholes)
    if (auto v = pick(h)) return *v;
  // ASSERT cannot be used in a function that returns a value, so the failure is recorded and a
  // placeholder returned.
  ADD_FAILURE() << "no borehole of the section has the damaged logs";
  return 0.0;
}

// Taken from the limits the loading code declares, so the expected values follow if a limit is
// changed. As doubles they can be negated and compared directly in the table.
const double kFont = kMaxFontPoints, kSymbol = kMaxSymbolSize, kPage = kMaxPageCoordinate,
             kWorld = kMaxWorldCoordinate, kCount = kMaxBlockCount, kPen = kMaxPenWidth;

// Builds one case per damaged column. A value is expected at the end of the range on its own side:
// a font height of -100000 becomes -kFont, while 5000 becomes kFont. Counts have zero as their
// lower end, so -7 scale-bar divisions become 0.
std::vector<Case> Cases() {
  // Entries follow the field order of Case. The last two fields are left out where the defaults
  // suit, and an entry that needs another section must write nullptr for the SQL before it.
  return {
      // Templates in the program database.
      {"WellSymbolSize", Db::Program, "UPDATE TemplateFence SET FWellSymbolSize = 2000000000", Opening::Section,
       "TemplateFence.FWellSymbolSize", kSymbol,
       [](const CrossSection& d) { return double(d.Template.Fence.FWellSymbolSize); }},
      {"TitleFontHeight", Db::Program, "UPDATE TemplateTitleBar SET TBTitleFontHeight = -100000", Opening::Section,
       "TemplateTitleBar.TBTitleFontHeight", -kFont,
       [](const CrossSection& d) { return double(d.Template.TitleBar.TitleFont.lfHeight); }},
      {"TitleFontHeightInDesigner", Db::Program, "UPDATE TemplateTitleBar SET TBTitleFontHeight = 5000",
       Opening::Template, "TemplateTitleBar.TBTitleFontHeight", kFont,
       [](const CrossSection& d) { return double(d.Template.TitleBar.TitleFont.lfHeight); }},
      {"ColumnFontSize", Db::Program, "UPDATE TemplateFence SET ColumnFontSize2 = 1e12", Opening::Section,
       "TemplateFence.ColumnFontSize2", kFont,
       [](const CrossSection& d) { return double(d.Template.Fence.ColumnFont2.Size); }},
      {"SectionLabelFontSize", Db::Program, "UPDATE TemplateKeyMap SET CurXSectLabelFontSize = -99999",
       Opening::Section, "TemplateKeyMap.CurXSectLabelFontSize", -kFont,
       [](const CrossSection& d) { return double(d.Template.KeyMap.CurXSectLabelFont.Size); }},
      {"LegendColumns", Db::Program, "UPDATE TemplateLegend SET LNumberOfColumns = 2000000000", Opening::Section,
       "TemplateLegend.LNumberOfColumns", kCount,
       [](const CrossSection& d) { return double(d.Template.Legend.NumberOfColumns); }},
      {"ScaleBarDivisions", Db::Program, "UPDATE TemplateScaleBar SET SBDivisions = -7", Opening::Template,
       "TemplateScaleBar.SBDivisions", 0.0, [](const CrossSection& d) { return double(d.Template.ScaleBar.Divisions); }},
      {"KeyMapEdge", Db::Program, "UPDATE TemplateKeyMap SET KMRight = 2000000000", Opening::Section,
       "TemplateKeyMap.KMRight", kPage, [](const CrossSection& d) { return double(d.Template.KeyMap.Rect.Right); }},
      {"TemplateLineEnd", Db::Program,
       "UPDATE TemplateLines SET X2 = -2000000000 WHERE rowid = (SELECT min(rowid) FROM TemplateLines WHERE "
       "Name = 'Default')",
       Opening::Section, "TemplateLines.X2", -kPage,
       [](const CrossSection& d) { return double(d.Template.Lines.at(0).X2); }},
      {"GraphPointSize", Db::Program,
       "UPDATE TemplateGraphs SET PointSize = 5000 WHERE rowid = (SELECT min(rowid) FROM TemplateGraphs WHERE "
       "Name = 'Default')",
       Opening::Section, "TemplateGraphs.PointSize", kSymbol,
       [](const CrossSection& d) { return double(d.Template.Fence.Graphs.at(0).PointSize); }},
      // The section's page objects, path and boreholes in the project database.
      {"ParagraphPlace", Db::Project,
       "INSERT INTO Paragraphs (ProjectID, NameID, ParagraphNumber, [Text], [Left], [Right], [Top], [Bottom], "
       "Frame, FrameWidth) VALUES ('Samples', 'B-B''', 0, 'x', -2000000000, 100, 100, 200, 1, 1)",
       Opening::Section, "Paragraphs.Left", -kPage,
       [](const CrossSection& d) { return double(d.Paragraphs.at(0).Left); }},
      {"LineArrowSize", Db::Project,
       "INSERT INTO Lines (ProjectID, NameID, LineNumber, X1, Y1, X2, Y2, Color, Style, Width, Arrow, "
       "ArrowPosition, ArrowSize) VALUES ('Samples', 'B-B''', 0, 10, 10, 500, 500, 0, 0, 1, 1, 0, 2000000000)",
       Opening::Section, "Lines.ArrowSize", kSymbol,
       [](const CrossSection& d) { return double(d.Lines.at(0).ArrowSize); }},
      {"RectangleWidth", Db::Project,
       "INSERT INTO Rectangles (ProjectID, NameID, RectangleNumber, [Left], [Right], [Top], [Bottom], Color, "
       "Style, Width, FillColor) VALUES ('Samples', 'B-B''', 0, 10, 500, 10, 500, 0, 0, 70000, 0)",
       Opening::Section, "Rectangles.Width", kPen,
       [](const CrossSection& d) { return double(d.Rectangles.at(0).Pen.Width); }},
      {"PathVertex", Db::Project,
       "UPDATE XPath SET [X-Coord] = 1e12 WHERE rowid = (SELECT max(rowid) FROM XPath WHERE NameID = 'B-B''')",
       Opening::Section, "XPath.X-Coord", kWorld, [](const CrossSection& d) { return d.SectionPath.back().X; }},
      {"BoreholePlace", Db::Project,
       "UPDATE Borehole SET [Y-Coord] = -1e15 WHERE BoreholeNumber = (SELECT BoreholeNumber FROM XWell WHERE "
       "NameID = 'B-B''' ORDER BY rowid LIMIT 1)",
       Opening::Section, "Borehole.Y-Coord", -kWorld, [](const CrossSection& d) { return d.Boreholes.at(0).YCoord; }},
      // The section's header: widths, elevations and scales of the ground.
      {"CorridorWidth", Db::Project, "UPDATE XFence SET CorridorWidth = 1e300 WHERE NameID = 'B-B'''",
       Opening::Section, "XFence.CorridorWidth", kWorld,
       [](const CrossSection& d) { return double(d.DataOptions.CorridorWidth); }},
      {"BottomElevation", Db::Project,
       "UPDATE XFence SET BottomElevation = -1e300, BottomBestFit = 0 WHERE NameID = 'B-B'''", Opening::Section,
       "XFence.BottomElevation", -kWorld, [](const CrossSection& d) { return double(d.DataOptions.BottomElevation); }},
      // The logs of the section's boreholes in the log database.
      {"WaterLevelSize", Db::Log, "UPDATE WellType3_WaterLevels SET Size = 2000000000", Opening::Section,
       "WellType3_WaterLevels.Size", kSymbol,
       [](const CrossSection& d) {
         return FirstOf(d, [](const hole& h) -> std::optional<double> {
           // A borehole can have several wells, so the first one that has water levels is used.
           for (const SLogWell3& w : h.LogWells)
             if (!w.WaterLevels.empty()) return w.WaterLevels[0].Size;
           return std::nullopt;
         });
       },
       nullptr, schema::kSampleSectionE},
      {"WellComponentLineWidth", Db::Log, "UPDATE WellType3_Components SET FillSize = 1000000", Opening::Section,
       "WellType3_Components.FillSize", kPen,
       [](const CrossSection& d) {
         return FirstOf(d, [](const hole& h) -> std::optional<double> {
           for (const SLogWell3& w : h.LogWells)
             if (!w.Components.empty()) return w.Components[0].FillSize;
           return std::nullopt;
         });
       },
       nullptr, schema::kSampleSectionE},
      // A sample count beyond the samples stored reads as the count of
      // those stored (-1 below: the two agree).
      {"GeophysicsSampleCount", Db::Log, "UPDATE Geophysics SET nSample = 2000000000", Opening::Section,
       "Geophysics.nSample", -1.0,
       [](const CrossSection& d) {
         return FirstOf(d, [](const hole& h) -> std::optional<double> {
           // Without samples there is nothing to compare the count with, so such a borehole is
           // passed over.
           if (h.LogGeophysics.empty() || h.LogGeophysics[0].LogData.empty()) return std::nullopt;
           const SGeophysicData& g = h.LogGeophysics[0];
           // The right count depends on how many samples are stored, so no fixed limit can be
           // expected. Agreement is reported as -1, which no stored sample total can equal, and a
           // disagreement returns the wrong count itself so that the failure shows it.
           return g.nSample == int(g.LogData.size()) ? -1.0 : double(g.nSample);
         });
       },
       "UPDATE TemplateFence SET FBoreholeType1 = 'Geophysical Log' WHERE Name = 'Default'", schema::kSampleSection},
  };
}

// The messages that tell of values brought into range.
QStringList RangeMessages(const QStringList& texts) {
  // Picks out the range messages by their fixed wording, so the test can count them apart from
  // other boxes. If that wording changes, this text must change with it.
  QStringList found;
  for (const QString& t : texts)
    if (t.contains(QLatin1String("are out of range and were brought to the nearest value"))) found << t;
  return found;
}

class StoredRangesLoad : public ::testing::TestWithParam<Case> {};

// The order is damage first, then the document, then the message collector, then the opening. The
// values are read from the database during the opening, so later damage would go unseen.
TEST_P(StoredRangesLoad, OpeningUsesTheNearestValueInRangeAndSaysSoOnce) {
  const Case& c = GetParam();
  Sample s;
  // Guards against a case that has gone stale: if the sample data no longer has matching rows, the
  // test stops here with a clear reason.
  ASSERT_GT(s.Execute(c.db, c.sql), 0) << "the sample data has nothing this damage could change";
  if (c.programSql) {
    ASSERT_GT(s.Execute(Db::Program, c.programSql), 0);
  }
  auto doc = s.Document();
  // Declared after the SQL has run, so that what it collects belongs to the opening.
  Messages boxes;
  if (c.opening == Opening::Section) {
    ASSERT_EQ(doc->OpenFenceDiagram(QString::fromLatin1(c.section)), CrossSection::LoadResult::Loaded);
  } else {
    // Reads the template straight into the document's own Template member, with no section
    // involved. The same accessor functions therefore work for both kinds of opening.
    OpenTemplate(s.program, QString::fromLatin1(schema::kDefaultTemplate), doc->Template, false);
  }
  // Compared exactly, because an out-of-range value must become the limit itself and not something
  // close to it.
  EXPECT_EQ(c.used(*doc), c.expected);
  const QStringList said = RangeMessages(boxes.Texts());
  // One message is required even when the SQL damaged several rows, as the updates without a WHERE
  // can do.
  ASSERT_EQ(said.size(), 1) << boxes.Texts().join(QStringLiteral("\n---\n")).toStdString();
  // The opening bracket after the name keeps a longer column name from matching: "Rectangles.Width
  // (" would not be found in a message about a column called WidthUnits.
  EXPECT_TRUE(said[0].contains(QString::fromLatin1(c.place) + QStringLiteral(" ("))) << said[0].toStdString();
  // Counts boxes of any kind, so the opening must not add an unrelated message either.
  EXPECT_EQ(boxes.seen.size(), 1) << boxes.Texts().join(QStringLiteral("\n---\n")).toStdString();
}

// The case name becomes part of the test name, so it must be unique in the table and made of
// letters and digits; GoogleTest rejects blanks and punctuation such as dots there.
INSTANTIATE_TEST_SUITE_P(Cases, StoredRangesLoad, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The undamaged sample opens as stored and says nothing.
TEST(StoredRangesLoadUndamaged, SampleSectionAndTemplateOpenQuietly) {
  // The counterpart of the damaged cases: if a limit were set too tight for the shipped data, the
  // quiet check at the end would fail.
  Sample s;
  auto doc = s.Document();
  Messages boxes;
  ASSERT_EQ(doc->OpenFenceDiagram(QString::fromLatin1(schema::kSampleSectionB)), CrossSection::LoadResult::Loaded);
  EXPECT_EQ(doc->Template.Fence.FWellSymbolSize, 16);
  // A separate template, so this opening does not overwrite the one the section loaded. The final
  // check covers the messages of both openings.
  STemplate tem;
  OpenTemplate(s.program, QString::fromLatin1(schema::kDefaultTemplate), tem, false);
  EXPECT_TRUE(boxes.seen.isEmpty()) << boxes.Texts().join(QStringLiteral("\n---\n")).toStdString();
}

} // namespace
