/*
 * Checks that a 3D view's state goes into the project database when the view closes and comes back
 * when it opens again. ViewStateTables stores and reads cameras, lights, scene values and display
 * options, LegendHeaderState the legend and the header lines, both for one project ID. The round
 * trip saves from one scene, lets it go and loads into a second, so whatever matches must have
 * come from the tables. The other tests cover a close without a scene, a scene that cannot be
 * read, a table with fewer columns, and the conventions of stored rows.
 */
#include "FenceSceneTestSupport.h"
#include "LegendHeaderState.h"
#include "ScopedAnswerers.h"
#include "ViewStateTables.h"

#include "Database.h"
#include "model/DatabaseSchema.h"
#include "Query.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <tuple>

using fence3d::LegendHeaderState;
using fence3d::ViewStateTables;
using fence3d::ViewStateToSave;
using namespace fence3dtest;

namespace {

// Counts the rows of the whole table when the project is null, otherwise those of that project. An
// empty but non-null project is still a filter, because the test is isNull and not isEmpty. The
// table name goes into the statement as it is, so it has to be a plain table name.
int Rows(plat::Database& db, const QString& table, const QString& project = QString()) {
  plat::Query q(&db, project.isNull() ? QStringLiteral("SELECT COUNT(*) AS n FROM ") + table
                                      : QStringLiteral("SELECT COUNT(*) AS n FROM ") + table +
                                            QStringLiteral(" WHERE ProjectID = :P"));
  if (!project.isNull()) q.SetParam("P", project);
  q.Open();
  return q.AsInteger("n");
}

LOGFONTA Font(const char* face, int height, int weight, bool italic, bool underline) {
  LOGFONTA f;
  SetLogFontFaceName(f, QLatin1String(face));
  f.lfHeight = height;
  f.lfWeight = weight;
  f.lfItalic = italic ? 1 : 0;
  f.lfUnderline = underline ? 1 : 0;
  return f;
}

// Display options unlike any default, for the view's first closing.
tagDisplayOptions DistinctOptions(const tagDisplayOptions& made) {
  // Starting from the view's own options keeps sensible values in the fields not set below.
  tagDisplayOptions o = made;
  o.InitialState = true;
  o.ShowGrid = false;
  o.LowerXLabels = true;
  o.UpperXLabels = false;
  o.LowerZLabels = true;
  o.UpperZLabels = true;
  o.ElevAxis = false;
  o.ElevLabels = true;
  o.AxesFont = Font("Courier New", -13, 700, true, false);
  // The colours set in this function all differ from one another, so a value written to or read
  // from the wrong column shows up in the comparison.
  o.AxesFontColor = 0x102030;
  o.BoreholeFont = Font("Liberation Sans", -9, 400, false, true);
  o.BoreholeFontColor = 0x405060;
  // The height is the one part of the symbol font that is set here and compared in
  // ExpectSameOptions.
  o.BoreholeSymbolFont.lfHeight = -20;
  o.BoreholeOutline = {0x00FF00, psSolid, 3};
  o.ShowBoreholeOutline = true;
  o.BoreholeColor = 0x808000;
  o.BackgroundColor = 0x202020;
  o.StrataOutline = {0x0000FF, psSolid, 2};
  // 31 characters, the longest face name a logical font holds
  o.XSecLabelFont = Font("ABCDEFGHIJKLMNOPQRSTUVWXYZabcde", -11, 400, true, true);
  o.XSecLabelFontColor = 0x0A0B0C;
  o.XSecLabelPos = 2;
  return o;
}

// Compares field by field, so a failure names the option that was lost. Of the two outlines it
// checks colour and width but not the style; a new option has to be added both here and in
// DistinctOptions to be covered.
void ExpectSameOptions(const tagDisplayOptions& a, const tagDisplayOptions& b) {
  EXPECT_EQ(a.InitialState, b.InitialState);
  // The seven flags are compared as one tuple, so a failure here does not say which of them
  // differs.
  EXPECT_EQ(std::tie(a.ShowGrid, a.LowerXLabels, a.UpperXLabels, a.LowerZLabels, a.UpperZLabels, a.ElevAxis,
                     a.ElevLabels),
            std::tie(b.ShowGrid, b.LowerXLabels, b.UpperXLabels, b.LowerZLabels, b.UpperZLabels, b.ElevAxis,
                     b.ElevLabels));
  EXPECT_TRUE(a.AxesFont == b.AxesFont) << LogFontFaceName(b.AxesFont).toStdString();
  EXPECT_TRUE(a.BoreholeFont == b.BoreholeFont);
  EXPECT_TRUE(a.XSecLabelFont == b.XSecLabelFont) << LogFontFaceName(b.XSecLabelFont).toStdString();
  EXPECT_EQ(a.BoreholeSymbolFont.lfHeight, b.BoreholeSymbolFont.lfHeight);
  EXPECT_EQ(a.AxesFontColor, b.AxesFontColor);
  EXPECT_EQ(a.BoreholeFontColor, b.BoreholeFontColor);
  EXPECT_EQ(a.XSecLabelFontColor, b.XSecLabelFontColor);
  EXPECT_EQ(a.BoreholeColor, b.BoreholeColor);
  EXPECT_EQ(a.BackgroundColor, b.BackgroundColor);
  EXPECT_EQ(a.BoreholeOutline.Color, b.BoreholeOutline.Color);
  EXPECT_EQ(a.BoreholeOutline.Width, b.BoreholeOutline.Width);
  EXPECT_EQ(a.ShowBoreholeOutline, b.ShowBoreholeOutline);
  EXPECT_EQ(a.StrataOutline.Color, b.StrataOutline.Color);
  EXPECT_EQ(a.StrataOutline.Width, b.StrataOutline.Width);
  EXPECT_EQ(a.XSecLabelPos, b.XSecLabelPos);
}

// A scene as the view's start leaves it before the state is loaded: a
// borehole, finished, with its grid.
struct BuiltView : OffscreenView {
  // Stays null when no offscreen view could be made, so a test has to check `made` before it uses
  // the grid.
  GLGrid* grid = nullptr;
  BuiltView() {
    if (!made) return;
    MakeTube(Scene(), 0, 0, 100, 50);
    MakeTube(Scene(), 40, 30, 110, 40);
    // The scene is finished after its tubes and before the grid is created, the order in which the
    // view's start leaves it.
    FinalizeScene(Scene());
    tagGLGRIDINFO g{};
    g.lineSpacing = 5;
    g.labelSpacing = 10;
    g.minorTickSpacing = 5;
    g.majorTickSpacing = 10;
    g.units = "m";
    grid = CreateGLGrid(Scene(), &g);
  }
};

// Ten numbers that identify a camera: position, view point and up vector with three each, then the
// tilt. They are compared exactly, without a tolerance, so a stored value has to come back to the
// last bit.
struct CameraKey {
  float values[10];
  friend bool operator<(const CameraKey& a, const CameraKey& b) {
    return std::lexicographical_compare(a.values, a.values + 10, b.values, b.values + 10);
  }
  friend bool operator==(const CameraKey& a, const CameraKey& b) { return std::equal(a.values, a.values + 10, b.values); }
};

CameraKey KeyOf(const tagGLCAMERAINFO& c) {
  CameraKey k{};
  std::copy(c.position, c.position + 3, k.values);
  std::copy(c.viewPoint, c.viewPoint + 3, k.values + 3);
  std::copy(c.up, c.up + 3, k.values + 6);
  k.values[9] = c.tilt;
  return k;
}

// Sorted, because the order in which the library lists its cameras is no part of the state. Which
// one is active is therefore lost here and has to be compared separately through KeyOf.
std::vector<CameraKey> Cameras(GLScene* s) {
  std::vector<CameraKey> keys;
  for (GLCamera* c = GetFirstGLCamera(s); c; c = GetNextGLCamera(s, c)) {
    tagGLCAMERAINFO info{};
    GetGLCameraInfo(s, c, &info);
    keys.push_back(KeyOf(info));
  }
  std::sort(keys.begin(), keys.end());
  return keys;
}

// Unlike the cameras, the lights stay in the library's order, so the comparison also expects them
// back in the order they were saved.
std::vector<std::vector<float>> Lights(GLScene* s) {
  std::vector<std::vector<float>> lights;
  for (GLLight* l = GetFirstGLLight(s); l; l = GetNextGLLight(s, l)) {
    tagGLLIGHTINFO info{};
    GetGLLightInfo(s, l, &info);
    // Reads twelve floats from the position on: the position and the three triples behind it. This
    // relies on the four arrays lying next to each other in the record.
    const float* f = info.position;
    lights.emplace_back(f, f + 12);
  }
  return lights;
}

tagGLCAMERAINFO CameraInfo(float x, float y, float z, float tilt) {
  tagGLCAMERAINFO c{};
  c.position[0] = x;
  c.position[1] = y;
  c.position[2] = z;
  // The view point lies midway between the figures of BuiltView's two tubes: (0 + 40) / 2 = 20,
  // (110 + 40) / 2 = 75 and (0 + 30) / 2 = 15. The middle value is the height, as the up vector
  // also points along the second axis.
  c.viewPoint[0] = 20;
  c.viewPoint[1] = 75;
  c.viewPoint[2] = 15;
  c.up[1] = 1;
  c.tilt = tilt;
  return c;
}

// Fills the fields that ExpectSameLegend compares, with two colours and two pens that differ, so
// that swapped columns are noticed.
StrataStruct LegendEntry(const char* name, int index, bool hidden) {
  StrataStruct s;
  s.StrataName = QLatin1String(name);
  s.IndexForLegend = index;
  s.Hidden = hidden;
  s.StrataType = StrataStruct::Lense;
  // Braces and a backslash in the text check that a formatted description passes through the
  // database unchanged.
  s.Description = QStringLiteral("{\\rtf1 fine %1}").arg(QLatin1String(name));
  s.Color1 = 0x112233;
  s.Color2 = 0x445566;
  s.Pattern = 17;
  s.StretchFactor = 1.5;
  s.Library = QStringLiteral("USCS");
  s.UseCurveFit = false;
  s.MultipleSegments = true;
  s.BP = {0x0000FF, psDash, 2};
  s.BBP = {0x00FF00, psDot, 3};
  return s;
}

void ExpectSameLegend(const std::vector<StrataStruct>& a, const std::vector<StrataStruct>& b) {
  // Has to stop on a difference, since the loop below indexes both lists by the size of the first.
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].StrataName, b[i].StrataName);
    EXPECT_EQ(a[i].IndexForLegend, b[i].IndexForLegend);
    EXPECT_EQ(a[i].Hidden, b[i].Hidden);
    EXPECT_EQ(a[i].StrataType, b[i].StrataType);
    EXPECT_EQ(a[i].Description, b[i].Description);
    EXPECT_EQ(a[i].Color1, b[i].Color1);
    EXPECT_EQ(a[i].Color2, b[i].Color2);
    EXPECT_EQ(a[i].Pattern, b[i].Pattern);
    EXPECT_DOUBLE_EQ(a[i].StretchFactor, b[i].StretchFactor);
    EXPECT_EQ(a[i].Library, b[i].Library);
    EXPECT_EQ(a[i].UseCurveFit, b[i].UseCurveFit);
    EXPECT_EQ(a[i].MultipleSegments, b[i].MultipleSegments);
    EXPECT_TRUE(a[i].BP == b[i].BP);
    EXPECT_TRUE(a[i].BBP == b[i].BBP);
  }
}

} // namespace

TEST(ViewStateTables, TheViewComesBackAsItWasClosed) {
  REQUIRE_3D_GL();
  auto db = BlankProjectDatabase();
  // The last line has an empty text, which must come back as a line and not be dropped.
  const std::vector<SFenceHeader> headers = {{"Project", "Harbour dam"}, {"Date", "2026-12-15"}, {"Drawn by", ""}};
  // Sand has no place in the legend and Fill is hidden; both still have to be stored, and the list
  // has to keep this order.
  const std::vector<StrataStruct> legend = {LegendEntry("Clay", 0, false), LegendEntry("Sand", -1, false),
                                            LegendEntry("Fill", 1, true)};
  // These outlive the block below, at whose end the first scene goes, and hold what the second
  // scene is compared with.
  tagDisplayOptions saved;
  std::vector<CameraKey> cameras;
  CameraKey activeCamera{};
  std::vector<std::vector<float>> lights;
  {
    BuiltView view;
    ASSERT_TRUE(view.made);
    ASSERT_NE(view.grid, nullptr) << GetVerboseErrorString();
    GLScene* s = view.Scene();
    // three cameras, the second active
    tagGLCAMERAINFO first = CameraInfo(-50, 120, -40, 12.5f);
    // A new scene already has an active camera. It is changed rather than added to, so two more
    // make three.
    SetGLCameraInfo(s, GetGLActiveCamera(s), &first);
    tagGLCAMERAINFO second = CameraInfo(90, 140, -30, -20.0f), third = CameraInfo(10, 300, 90, 45.0f);
    GLCamera* c2 = CreateGLCamera(s, &second);
    SetGLCameraInfo(s, c2, &second);
    GLCamera* c3 = CreateGLCamera(s, &third);
    SetGLCameraInfo(s, c3, &third);
    // The active camera is neither the first nor the last one made, so a load that simply
    // activates either end of the list fails.
    ASSERT_EQ(SetActiveGLCamera(s, c2), 1);
    // two lights
    tagGLLIGHTINFO l1{{5, 200, 6}, {0.2f, 0.2f, 0.25f}, {0.9f, 0.8f, 0.7f}, {0.5f, 0.5f, 0.5f}};
    // The scene also starts with a light, so changing that one and creating another gives two.
    SetGLLightInfo(s, GetFirstGLLight(s), &l1);
    tagGLLIGHTINFO l2{{-30, 150, 80}, {0.1f, 0, 0}, {0, 0.6f, 0}, {0, 0, 0.4f}};
    ASSERT_NE(CreateGLLight(s, &l2), nullptr);
    Settle(s);  // a running view has drawn frames since
    // scene values
    ASSERT_EQ(SetGLCylinderScale(s, 1.75f), 1);
    ASSERT_EQ(SetGLMapZoom(s, 0.5f), 1);
    float origin[3];
    // The origin is read first so that only its height changes and the other two components keep
    // the grid's values.
    ASSERT_EQ(GetGLGridOrigin(s, view.grid, origin), 1);
    origin[1] = 62.5f;
    ASSERT_EQ(SetGLGridOrigin(s, view.grid, origin), 1);
    ASSERT_EQ(SetGLGridExpansion(s, view.grid, 1.5f), 1);
    saved = DistinctOptions(view.options);

    ViewStateTables tables(*db, QStringLiteral("P-1"));
    // The state holds pointers to the options, headers and legend, so these have to stay alive
    // until the save returns.
    const ViewStateToSave state{s, view.grid, QStringLiteral("Landscape A3"), true, &saved, &headers, &legend};
    ASSERT_EQ(tables.SaveProjectState(state), ViewStateTables::SaveResult::Saved);
    // Read back from the library instead of taken from the records above, so the comparison uses
    // the values the scene really holds. This must happen before the block ends and the scene
    // goes.
    cameras = Cameras(s);
    tagGLCAMERAINFO active{};
    GetGLCameraInfo(s, GetGLActiveCamera(s), &active);
    activeCamera = KeyOf(active);
    lights = Lights(s);
  }
  EXPECT_EQ(Rows(*db, "CameraState"), 3);
  EXPECT_EQ(Rows(*db, "LightState"), 2);
  EXPECT_EQ(Rows(*db, "SceneState"), 1);

  // A second scene with a camera, a light and a grid of its own. The load has to take these over
  // or replace them: a leftover would make the lists compared below too long.
  BuiltView view;
  ASSERT_TRUE(view.made);
  GLScene* s = view.Scene();
  ViewStateTables tables(*db, QStringLiteral("P-1"));
  EXPECT_EQ(tables.GetProjectTemplate(QString()), QStringLiteral("Landscape A3"));
  // Begins with the view's own options, which differ from the saved ones, so an option the load
  // passes over is found by ExpectSameOptions.
  tagDisplayOptions loaded = view.options;
  // Starts as the opposite of the saved value, so the check further down proves that it was read.
  bool polyLighting = false;
  tables.LoadProjectState(s, view.grid, loaded, polyLighting);
  Settle(s);
  EXPECT_EQ(Cameras(s), cameras);
  tagGLCAMERAINFO active{};
  GetGLCameraInfo(s, GetGLActiveCamera(s), &active);
  EXPECT_TRUE(KeyOf(active) == activeCamera) << "the active camera takes the active row";
  EXPECT_EQ(Lights(s), lights);
  // The variable is used for several reads, but each expected value differs from the one before,
  // so a read that leaves it untouched fails its check.
  float value = 0, origin[3] = {0, 0, 0};
  GetGLCylinderScale(s, &value);
  EXPECT_FLOAT_EQ(value, 1.75f);
  GetGLMapZoom(s, &value);
  EXPECT_FLOAT_EQ(value, 0.5f);
  GetGLGridOrigin(s, view.grid, origin);
  EXPECT_FLOAT_EQ(origin[1], 62.5f);
  GetGLGridExpansion(s, view.grid, &value);
  EXPECT_FLOAT_EQ(value, 1.5f);
  EXPECT_TRUE(polyLighting);
  ExpectSameOptions(saved, loaded);

  LegendHeaderState legendAndHeader(*db, QStringLiteral("P-1"));
  std::vector<SFenceHeader> headersBack;
  // The template's line is meant for a project without stored header lines. This project has
  // three, so "Ignored" must not appear.
  legendAndHeader.LoadHeaderState(headersBack, {{QStringLiteral("Ignored"), 0, 0}});
  EXPECT_EQ(headersBack, headers);
  // The list starts filled, as it would be from the sections, to show that stored strata replace
  // its content and are not appended to it.
  std::vector<StrataStruct> legendBack = {LegendEntry("From the loader", 3, false)};
  legendAndHeader.LoadLegendState(legendBack);
  ExpectSameLegend(legend, legendBack);
}

TEST(ViewStateTables, AViewClosedBeforeItsSceneExistedLeavesTheStoredStateAlone) {
  auto db = BlankProjectDatabase();
  // Creates the five tables from their own statements, so this test needs no scene and no OpenGL.
  for (const QString& sql : {ViewStateTables::CameraStateSql(), ViewStateTables::LightStateSql(),
                             ViewStateTables::SceneStateSql(), LegendHeaderState::LegendStateSql(),
                             LegendHeaderState::HeaderStateSql()})
    db->Execute(sql);
  schema::InsertRow(*db, "CameraState", {{"ProjectID", "P-1"}, {"PositionX", 4.0}, {"ActiveCamera", true}});
  schema::InsertRow(*db, "LightState", {{"ProjectID", "P-1"}, {"PositionY", 9.0}});
  schema::InsertRow(*db, "SceneState", {{"ProjectID", "P-1"}, {"Template", "Default"}, {"MapZoom", 0.5}});
  schema::InsertRow(*db, "LegendState", {{"ProjectID", "P-1"}, {"StrataName", "Clay"}});
  schema::InsertRow(*db, "HeaderState", {{"ProjectID", "P-1"}, {"HeaderType", "Project"}, {"HeaderValue", "Dam"}});

  // the user cancelled the template choice: no scene, empty lists
  const tagDisplayOptions options;
  const std::vector<SFenceHeader> headers;
  const std::vector<StrataStruct> legend;
  ViewStateTables tables(*db, QStringLiteral("P-1"));
  // The null scene is what marks this close. Saving the empty lists in spite of it would wipe the
  // stored legend and headers, so the answer has to come before anything is deleted.
  const ViewStateToSave state{nullptr, nullptr, QString(), false, &options, &headers, &legend};
  EXPECT_EQ(tables.SaveProjectState(state), ViewStateTables::SaveResult::NoScene);

  // One row per table went in above, and one has to be left in each.
  for (const char* table : {"CameraState", "LightState", "SceneState", "LegendState", "HeaderState"})
    EXPECT_EQ(Rows(*db, table, "P-1"), 1) << table;
  EXPECT_EQ(tables.GetProjectTemplate(QString()), QStringLiteral("Default"));
}

// A scene whose values cannot be read (one the library no longer knows)
// stores nothing: the save is told as failed, nothing of the stored state
// is replaced in part, and the caller hears it failed.
TEST(ViewStateTables, ASceneWhoseValuesCannotBeReadIsToldAndTheStoredStateStays) {
  REQUIRE_3D_GL();
  auto db = BlankProjectDatabase();
  const std::vector<SFenceHeader> headers = {{"Project", "Harbour dam"}};
  const std::vector<StrataStruct> legend = {LegendEntry("Clay", 0, false)};
  BuiltView view;
  ASSERT_TRUE(view.made);
  ViewStateTables tables(*db, QStringLiteral("P-1"));
  const ViewStateToSave stored{view.Scene(), view.grid, QStringLiteral("Default"), true, &view.options, &headers, &legend};
  // A good save comes first, so that there is stored state for the failed one to damage.
  ASSERT_EQ(tables.SaveProjectState(stored), ViewStateTables::SaveResult::Saved);
  const char* kTables[] = {"CameraState", "LightState", "SceneState", "LegendState", "HeaderState"};
  std::vector<int> before;
  for (const char* table : kTables) before.push_back(Rows(*db, table, "P-1"));

  QStringList told;
  // Takes the place of the user: it notes the message text and answers OK. `told` is declared
  // before it because the lambda writes into it.
  plat::ScopedAnswerers answer([&](const plat::MessageRequest& r) {
    told << r.text;
    return int(plat::IDOK);
  });
  // The address of a plain int gives a pointer that is not null but belongs to no scene. The save
  // thus gets past the NoScene answer and fails when it reads the values.
  int unknownScene = 0;
  const std::vector<SFenceHeader> noHeaders;
  const std::vector<StrataStruct> noLegend;
  // The template and both lists differ from the stored ones, so a save that got part of the way
  // would change a row count or the template name checked below.
  const ViewStateToSave unreadable{reinterpret_cast<GLScene*>(&unknownScene), nullptr, QStringLiteral("Other"),
                                   false, &view.options, &noHeaders, &noLegend};
  EXPECT_EQ(tables.SaveProjectState(unreadable), ViewStateTables::SaveResult::Failed);
  // The user must be told once, not once for each table.
  ASSERT_EQ(told.size(), 1);
  EXPECT_TRUE(told.front().startsWith(QLatin1String("Error saving the 3D view state."))) << told.front().toStdString();
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(Rows(*db, kTables[i], "P-1"), before[i]) << kTables[i];
  EXPECT_EQ(tables.GetProjectTemplate(QString()), QStringLiteral("Default"));
}

TEST(ViewStateTables, AnOlderSceneTableIsReadAsFarAsItGoesAndKeepsItsColumns) {
  auto db = BlankProjectDatabase();
  // Has a few of the columns and none for the elevation labels, the background colour or the
  // symbol font's height.
  db->Execute("CREATE TABLE SceneState (ProjectID TEXT (100), Template TEXT (100), ShowGrid SHORT, "
              "ElevAxis SHORT, BoreholeColor LONG, AxesFontName TEXT (100), AxesFontHeight SHORT, "
              "XSecLabelFontName TEXT (100))");
  schema::InsertRow(*db, "SceneState",
                    {{"ProjectID", "P-1"}, {"Template", "Default"}, {"ShowGrid", -1}, {"ElevAxis", 0},
                     {"BoreholeColor", 0x123456}, {"AxesFontName", "ABCDEFGHIJKLMNOPQRSTUVWXYZabcde"},
                     {"AxesFontHeight", -13}, {"XSecLabelFontName", "  "}});
  // A row of another project in the same table, which must not be picked up for P-1.
  schema::InsertRow(*db, "SceneState", {{"ProjectID", "Other"}, {"Template", "Other template"}});
  const QStringList columns = db->ColumnNames("SceneState");

  tagDisplayOptions options;
  // ShowGrid and ElevAxis start as the opposite of the stored row, so a change proves the reading;
  // fields without a column start with values that must survive it.
  options.ShowGrid = false;
  options.ElevAxis = true;
  options.ElevLabels = true;  // no column: stays
  options.BackgroundColor = 0x010203;
  SetLogFontFaceName(options.XSecLabelFont, QStringLiteral("Arial"));
  options.BoreholeSymbolFont.lfHeight = -16;
  bool polyLighting = true;
  ViewStateTables tables(*db, QStringLiteral("P-1"));
  EXPECT_EQ(tables.GetProjectTemplate(QStringLiteral("Kept")), QStringLiteral("Default"));
  // Without a scene and a grid the call still fills the options from the row.
  tables.LoadSceneState(nullptr, nullptr, options, polyLighting);

  EXPECT_TRUE(options.ShowGrid) << "-1 reads as true";
  EXPECT_FALSE(options.ElevAxis);
  EXPECT_TRUE(options.ElevLabels);
  EXPECT_EQ(options.BoreholeColor, 0x123456);
  EXPECT_EQ(options.BackgroundColor, 0x010203);
  EXPECT_EQ(LogFontFaceName(options.AxesFont), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcde"));
  EXPECT_EQ(options.AxesFont.lfHeight, -13);
  EXPECT_EQ(LogFontFaceName(options.XSecLabelFont), QStringLiteral("Arial")) << "a blank name keeps the face";
  EXPECT_EQ(options.BoreholeSymbolFont.lfHeight, -16);
  EXPECT_TRUE(polyLighting);
  // Reading must not bring the older table up to date by adding columns.
  EXPECT_EQ(db->ColumnNames("SceneState"), columns);

  // A project without a row gets back the default it passes in, here a null string; for P-1 above,
  // the stored name won over "Kept".
  ViewStateTables newProject(*db, QStringLiteral("New"));
  EXPECT_EQ(newProject.GetProjectTemplate(QString()), QString());
}

TEST(LegendHeaderState, StoredRowsFollowTheTableConventions) {
  auto db = BlankProjectDatabase();
  db->Execute(LegendHeaderState::LegendStateSql());
  // IndexForDrawing carries the hidden mark here: 1 leaves the stratum visible, -1 in the next row
  // hides it. The library is left NULL on purpose.
  schema::InsertRow(*db, "LegendState",
                    {{"ProjectID", "P-1"}, {"StrataName", "Clay"}, {"IndexForDrawing", 1}, {"IndexForLegend", 0},
                     {"StrataType", 2}});
  schema::InsertRow(*db, "LegendState",
                    {{"ProjectID", "P-1"}, {"StrataName", "Fill"}, {"IndexForDrawing", -1}, {"IndexForLegend", -1}});
  schema::InsertRow(*db, "LegendState", {{"ProjectID", "Other"}, {"StrataName", "Peat"}});

  LegendHeaderState state(*db, QStringLiteral("P-1"));
  // This entry must be gone after the load, which is why exactly the two rows of P-1 are expected.
  std::vector<StrataStruct> legend = {LegendEntry("From the sections", 0, false)};
  state.LoadLegendState(legend);
  ASSERT_EQ(legend.size(), 2u);
  EXPECT_EQ(legend[0].StrataName, QStringLiteral("Clay"));
  EXPECT_FALSE(legend[0].Hidden) << "only -1 means hidden";
  EXPECT_EQ(legend[0].StrataType, StrataStruct::Intrusion);
  EXPECT_EQ(legend[0].Library, QStringLiteral("USCS")) << "NULL gives the new stratum's value";
  EXPECT_TRUE(legend[1].Hidden);
  EXPECT_EQ(legend[1].IndexForLegend, -1);

  // a project without header rows takes the template's lines with empty texts
  std::vector<SFenceHeader> headers = {{"Old", "value"}};
  // The old line is dropped as well: the result is the template's two names with empty texts,
  // without their positions.
  state.LoadHeaderState(headers, {{QStringLiteral("Project"), 10, 10}, {QStringLiteral("Date"), 10, 30}});
  EXPECT_EQ(headers, (std::vector<SFenceHeader>{{"Project", ""}, {"Date", ""}}));
  {
    // Both saves run inside a transaction that the caller opens and commits, so headers and legend
    // change together.
    plat::Transaction transaction(*db);
    state.SaveHeaderState(headers);
    state.SaveLegendState({LegendEntry("Silt", 2, false)});
    transaction.Commit();
  }
  EXPECT_EQ(Rows(*db, "HeaderState", "P-1"), 2);
  // P-1 had two legend rows, Clay and Fill. One row now means that the save replaced them with
  // Silt and did not add to them.
  EXPECT_EQ(Rows(*db, "LegendState", "P-1"), 1);
  EXPECT_EQ(Rows(*db, "LegendState", "Other"), 1) << "another project's rows stay";
}
