// Stored numbers out of the range a real file holds (font sizes, symbol and
// arrow sizes, page and map places, counts, line widths), each set in one
// row of the sample project's databases. The project is opened through the
// main window: a section, a template or the location map. The value in use
// is the nearest end of the range, and the opening says so in exactly one
// message naming the column.
#include "DamagedProjectSupport.h"
#include "Database.h"
#include "LocationMapForm.h"
#include "MapMainWindowEnv.h"
#include "Modules.h"
#include "editor/PolyLineSeams.h"
#include "editor/WaterLevelClass.h"
#include "RangeNotes.h"
#include "model/DatabaseSchema.h"
#include "model/SampleProject.h"

#include <QCoreApplication>
#include <functional>
#include <optional>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace {

using damagedtest::Db;
using damagedtest::DbPath;
using mapmain_test::HandOverEnv;

enum class Opening { Section, Template, Map };

struct Case {
  const char* name;
  Db db;
  std::vector<const char*> sql;  // the damage
  Opening opening;
  const char* place;             // the column the message names
  double expected;               // the value in use
  std::function<double(HandOverEnv&)> used;
  const char* programSql = nullptr;  // a change the template needs to read the damaged rows at all
  const char* section = schema::kSampleSectionB;  // the section opened: one whose boreholes have those rows
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const CrossSection& Doc(HandOverEnv& env) { return damagedtest::Active(env)->Doc(); }
const STemplate& Tem(HandOverEnv& env) { return Doc(env).Template; }
const mapwerk::TDataMod& Map(HandOverEnv& env) { return *env.Map()->Document; }

// The first borehole of the open section that has the given logs.
template <class Pick>
double FirstOf(HandOverEnv& env, Pick pick) {
  for (const hole& h : Doc(env).Boreholes)
    if (auto v = pick(h)) return *v;
  ADD_FAILURE() << "no borehole of the section has the damaged logs";
  return 0.0;
}

const double kFont = kMaxFontPoints, kSymbol = kMaxSymbolSize, kPage = kMaxPageCoordinate,
             kWorld = kMaxWorldCoordinate, kCount = kMaxBlockCount, kPen = kMaxPenWidth;

std::vector<Case> Cases() {
  return {
      // Templates in the program database.
      {"WellSymbolSize", Db::Program, {"UPDATE TemplateFence SET FWellSymbolSize = 2000000000"}, Opening::Section,
       "TemplateFence.FWellSymbolSize", kSymbol,
       [](HandOverEnv& e) { return double(Tem(e).Fence.FWellSymbolSize); }},
      {"TitleFontHeight", Db::Program, {"UPDATE TemplateTitleBar SET TBTitleFontHeight = -100000"}, Opening::Section,
       "TemplateTitleBar.TBTitleFontHeight", -kFont,
       [](HandOverEnv& e) { return double(Tem(e).TitleBar.TitleFont.lfHeight); }},
      {"TitleFontHeightInDesigner", Db::Program, {"UPDATE TemplateTitleBar SET TBTitleFontHeight = 5000"},
       Opening::Template, "TemplateTitleBar.TBTitleFontHeight", kFont,
       [](HandOverEnv& e) { return double(Tem(e).TitleBar.TitleFont.lfHeight); }},
      {"ColumnFontSize", Db::Program, {"UPDATE TemplateFence SET ColumnFontSize2 = 1e12"}, Opening::Section,
       "TemplateFence.ColumnFontSize2", kFont, [](HandOverEnv& e) { return double(Tem(e).Fence.ColumnFont2.Size); }},
      {"SectionLabelFontSize", Db::Program, {"UPDATE TemplateKeyMap SET CurXSectLabelFontSize = -99999"},
       Opening::Section, "TemplateKeyMap.CurXSectLabelFontSize", -kFont,
       [](HandOverEnv& e) { return double(Tem(e).KeyMap.CurXSectLabelFont.Size); }},
      {"LegendColumns", Db::Program, {"UPDATE TemplateLegend SET LNumberOfColumns = 2000000000"}, Opening::Section,
       "TemplateLegend.LNumberOfColumns", kCount, [](HandOverEnv& e) { return double(Tem(e).Legend.NumberOfColumns); }},
      {"ScaleBarDivisions", Db::Program, {"UPDATE TemplateScaleBar SET SBDivisions = -7"}, Opening::Template,
       "TemplateScaleBar.SBDivisions", 0.0, [](HandOverEnv& e) { return double(Tem(e).ScaleBar.Divisions); }},
      {"KeyMapEdge", Db::Program, {"UPDATE TemplateKeyMap SET KMRight = 2000000000"}, Opening::Section,
       "TemplateKeyMap.KMRight", kPage, [](HandOverEnv& e) { return double(Tem(e).KeyMap.Rect.Right); }},
      {"TemplateLineEnd", Db::Program,
       {"UPDATE TemplateLines SET X2 = -2000000000 WHERE rowid = (SELECT min(rowid) FROM TemplateLines WHERE "
        "Name = 'Default')"},
       Opening::Section, "TemplateLines.X2", -kPage, [](HandOverEnv& e) { return double(Tem(e).Lines.at(0).X2); }},
      {"GraphPointSize", Db::Program,
       {"UPDATE TemplateGraphs SET PointSize = 5000 WHERE rowid = (SELECT min(rowid) FROM TemplateGraphs WHERE "
        "Name = 'Default')"},
       Opening::Section, "TemplateGraphs.PointSize", kSymbol,
       [](HandOverEnv& e) { return double(Tem(e).Fence.Graphs.at(0).PointSize); }},
      // The section's page objects, path and boreholes in the project database.
      {"ParagraphPlace", Db::Project,
       {"INSERT INTO Paragraphs (ProjectID, NameID, ParagraphNumber, [Text], [Left], [Right], [Top], [Bottom], "
        "Frame, FrameWidth) VALUES ('Samples', 'B-B''', 0, 'x', -2000000000, 100, 100, 200, 1, 1)"},
       Opening::Section, "Paragraphs.Left", -kPage, [](HandOverEnv& e) { return double(Doc(e).Paragraphs.at(0).Left); }},
      {"LineArrowSize", Db::Project,
       {"INSERT INTO Lines (ProjectID, NameID, LineNumber, X1, Y1, X2, Y2, Color, Style, Width, Arrow, "
        "ArrowPosition, ArrowSize) VALUES ('Samples', 'B-B''', 0, 10, 10, 500, 500, 0, 0, 1, 1, 0, 2000000000)"},
       Opening::Section, "Lines.ArrowSize", kSymbol, [](HandOverEnv& e) { return double(Doc(e).Lines.at(0).ArrowSize); }},
      {"RectangleWidth", Db::Project,
       {"INSERT INTO Rectangles (ProjectID, NameID, RectangleNumber, [Left], [Right], [Top], [Bottom], Color, "
        "Style, Width, FillColor) VALUES ('Samples', 'B-B''', 0, 10, 500, 10, 500, 0, 0, 70000, 0)"},
       Opening::Section, "Rectangles.Width", kPen, [](HandOverEnv& e) { return double(Doc(e).Rectangles.at(0).Pen.Width); }},
      {"PathVertex", Db::Project,
       {"UPDATE XPath SET [X-Coord] = 1e12 WHERE rowid = (SELECT max(rowid) FROM XPath WHERE NameID = 'B-B''')"},
       Opening::Section, "XPath.X-Coord", kWorld, [](HandOverEnv& e) { return Doc(e).SectionPath.back().X; }},
      {"WaterLevelSymbolSize", Db::Project,
       {"INSERT INTO WaterLevel (FenceName, WaterNumber, Width, Style, Color, ShowSymbol, ShowWaterLevel, Percent, "
        "SymSize, SymLineWidth, SymColor, Type) VALUES ('B-B''', 0, 1, 0, 0, 1, 1, 50, 1e12, 1, 0, 0)",
        "INSERT INTO WaterLevelPoints (FenceName, WaterNumber, PIndex, X, Y) VALUES ('B-B''', 0, 0, 100, 100)",
        "INSERT INTO WaterLevelPoints (FenceName, WaterNumber, PIndex, X, Y) VALUES ('B-B''', 0, 1, 500, 100)"},
       Opening::Section, "WaterLevel.SymSize", kSymbol,
       [](HandOverEnv& e) {
         return double(WaterLevelObjectOf(damagedtest::Active(e)->View)->WaterLevels.at(0).SymSize);
       }},
      // The section's header: widths, elevations and scales of the ground.
      {"CorridorWidth", Db::Project, {"UPDATE XFence SET CorridorWidth = 1e300 WHERE NameID = 'B-B'''"},
       Opening::Section, "XFence.CorridorWidth", kWorld,
       [](HandOverEnv& e) { return double(Doc(e).DataOptions.CorridorWidth); }},
      // The logs of the section's boreholes in the log database.
      {"WaterLevelSize", Db::Log, {"UPDATE WellType3_WaterLevels SET Size = 2000000000"}, Opening::Section,
       "WellType3_WaterLevels.Size", kSymbol,
       [](HandOverEnv& e) {
         return FirstOf(e, [](const hole& h) -> std::optional<double> {
           for (const SLogWell3& w : h.LogWells)
             if (!w.WaterLevels.empty()) return w.WaterLevels[0].Size;
           return std::nullopt;
         });
       },
       nullptr, schema::kSampleSectionE},
      {"WellComponentLineWidth", Db::Log, {"UPDATE WellType3_Components SET FillSize = 1000000"}, Opening::Section,
       "WellType3_Components.FillSize", kPen,
       [](HandOverEnv& e) {
         return FirstOf(e, [](const hole& h) -> std::optional<double> {
           for (const SLogWell3& w : h.LogWells)
             if (!w.Components.empty()) return w.Components[0].FillSize;
           return std::nullopt;
         });
       },
       nullptr, schema::kSampleSectionE},
      // A sample count beyond the samples stored: the count of those stored.
      {"GeophysicsSampleCount", Db::Log, {"UPDATE Geophysics SET nSample = 2000000000"}, Opening::Section,
       "Geophysics.nSample", -1.0,
       [](HandOverEnv& e) {
         return FirstOf(e, [](const hole& h) -> std::optional<double> {
           if (h.LogGeophysics.empty() || h.LogGeophysics[0].LogData.empty()) return std::nullopt;
           // -1 when the count used is the number of samples stored.
           const SGeophysicData& g = h.LogGeophysics[0];
           return g.nSample == int(g.LogData.size()) ? -1.0 : double(g.nSample);
         });
       },
       "UPDATE TemplateFence SET FBoreholeType1 = 'Geophysical Log' WHERE Name = 'Default'", schema::kSampleSection},
      // The location map: its settings in the master list, its objects in the log database.
      {"MapAxisFontSize", Db::Master, {"UPDATE Projects SET AxisFontSize = 1e9"}, Opening::Map,
       "Projects.AxisFontSize", kFont, [](HandOverEnv& e) { return double(Map(e).Map.AxisFont.Size); }},
      {"MapSectionLineWidth", Db::Master, {"UPDATE Projects SET FenceLineWidth = 5000"}, Opening::Map,
       "Projects.FenceLineWidth", kPen, [](HandOverEnv& e) { return double(Map(e).CrossSectionObjects.FencePen.Width); }},
      {"MapNorthArrowSize", Db::Log,
       {"INSERT INTO MapNorthArrows (ProjectNumber, NorthArrowNumber, X, Y, Azimuth, Size, Code) VALUES "
        "('Samples', 1, 512400, 5403150, 0, 2000000000, 1)"},
       Opening::Map, "MapNorthArrows.Size", kSymbol,
       [](HandOverEnv& e) { return double(Map(e).NorthArrowObjects.Items.at(0).Size); }},
  };
}

// The messages of one opening that tell of values brought into range.
QStringList RangeMessages(const QStringList& messages) {
  QStringList found;
  for (const QString& m : messages)
    if (m.contains(QLatin1String("are out of range and were brought to the nearest value"))) found << m;
  return found;
}

// Starts the program again and opens the location map, keeping what the
// map's load said.
void RestartKeepingMapMessages(HandOverEnv& env) {
  env.window.reset();
  QCoreApplication::processEvents();
  env.StartWindow();
  env.window->LocationMapClass = plat::FindClass(QStringLiteral("TLocationMapForm"));
  env.messages.clear();
  env.window->OpenLocationMap();
  QCoreApplication::processEvents();
}

class StoredRanges : public ::testing::TestWithParam<Case> {};

TEST_P(StoredRanges, OpeningUsesTheNearestValueInRangeAndSaysSoOnce) {
  const Case& c = GetParam();
  HandOverEnv env;
  {
    plat::Database db;
    db.Open(DbPath(env, c.db));
    int changed = 0;
    for (const char* sql : c.sql) changed += db.Execute(QString::fromLatin1(sql));
    ASSERT_GT(changed, 0) << "the sample data has nothing this damage could change";
  }
  if (c.programSql) {
    plat::Database db;
    db.Open(DbPath(env, Db::Program));
    ASSERT_GT(db.Execute(QString::fromLatin1(c.programSql)), 0);
  }
  switch (c.opening) {
    case Opening::Section:
      env.Restart();
      ASSERT_NE(damagedtest::OpenSection(env, QString::fromLatin1(c.section)), nullptr);
      break;
    case Opening::Template:
      env.Restart();
      ASSERT_NE(damagedtest::OpenTemplate(env, QString::fromLatin1(schema::kDefaultTemplate)), nullptr);
      break;
    case Opening::Map:
      RestartKeepingMapMessages(env);
      ASSERT_NE(env.Map(), nullptr);
      break;
  }
  EXPECT_EQ(c.used(env), c.expected);
  const QStringList said = RangeMessages(env.messages);
  ASSERT_EQ(said.size(), 1) << env.messages.join(QStringLiteral("\n---\n")).toStdString();
  EXPECT_TRUE(said[0].contains(QString::fromLatin1(c.place) + QStringLiteral(" ("))) << said[0].toStdString();
  EXPECT_EQ(env.messages.size(), 1) << env.messages.join(QStringLiteral("\n---\n")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, StoredRanges, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Values in range are used as stored, and nothing is said.
TEST(StoredRangesUndamaged, SampleProjectOpensWithoutRangeMessages) {
  HandOverEnv env;
  RestartKeepingMapMessages(env);
  ASSERT_NE(damagedtest::OpenSection(env, QString::fromLatin1(schema::kSampleSectionB)), nullptr);
  EXPECT_EQ(Tem(env).Fence.FWellSymbolSize, 16);
  ASSERT_NE(damagedtest::OpenTemplate(env, QString::fromLatin1(schema::kDefaultTemplate)), nullptr);
  EXPECT_TRUE(RangeMessages(env.messages).isEmpty()) << env.messages.join(QStringLiteral("\n---\n")).toStdString();
}

} // namespace
