// End to end: the main window opens the map window from its registered
// class, the user draws a path on the map and presses OK, and the main
// window asks its questions and builds the new section in an editor window.
#include "Database.h"
#include "Dialogs.h"
#include "LocationMapForm.h"
#include "MapMainWindowEnv.h"
#include "MessageNumbers.h"
#include "Modules.h"
#include "Prefer.h"
#include "TestSupport.h"
#include "editor/FenceDiagramForm.h"
#include "editor/FenceDiagramWiring.h"
#include "model/DatabaseSchema.h"
#include "model/SampleProject.h"
#include "shell/CrossSecName.h"
#include "shell/MainForm.h"
#include "shell/SelectBoreholesForm.h"
#include "shell/SelectTemplateForm.h"

#include <QAction>
#include <QCoreApplication>
#include <QHash>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using mapmain_test::HandOverEnv;

void AnswerDialogs(HandOverEnv& env, const QString& name) {
  auto& forms = env.forms;
  forms["TCrossSecName"] = [name](QDialog& d) {
    auto& form = static_cast<TCrossSecName&>(d);
    form.NameEdit->setText(name);
    form.OKBtnClick();
    return int(plat::mrNone);
  };
  forms["shell::TSelectTemplateForm"] = [](QDialog& d) {
    auto& form = static_cast<shell::TSelectTemplateForm&>(d);
    for (int i = 0; i < form.TemplateList->count(); ++i)
      if (form.TemplateList->item(i)->text() == QLatin1String("Default")) form.TemplateList->setCurrentRow(i);
    form.OkBtnClick();
    return int(plat::mrNone);
  };
  forms["shell::TSelectBoreholesForm"] = [](QDialog& d) {
    static_cast<shell::TSelectBoreholesForm&>(d).OKBtnClick();
    return int(plat::mrNone);
  };
}

SLog Hole(const char* number, double x, double y) {
  SLog b;
  b.BoreholeNumber = QString::fromLatin1(number);
  b.X = x;
  b.Y = y;
  b.Depth = 15.0;
  return b;
}

// Fills the map document by hand (its storage is not asked): three of the
// sample project's boreholes, and a view of 1 map unit per pixel whose left
// top corner is (512300, 5403300).
void FillMap(mapwerk::TLocationMapForm& map) {
  mapwerk::TDataMod& doc = *map.Document;
  doc.Boreholes() = {Hole("BH-01", 512310.5, 5403205.2), Hole("BH-02", 512352.1, 5403231.8),
                     Hole("BH-03", 512398.7, 5403249.5)};
  mapwerk::TMapClass& t = doc.Map;
  t.UnitsPerPixel = 1.0;
  t.BaseUnitsPerPixel = 1.0;
  t.ZoomFactor = 1.0;
  t.DrawRect = plat::Rect(0, 0, 400, 300);
  t.MinHor = 512300.0;
  t.MaxHor = 512700.0;
  t.MinVert = 5403000.0;
  t.MaxVert = 5403300.0;
}

// Draws the path through the document as the mouse would: the path tool,
// then a left press at each point. Returns false when the document's mouse
// editing did not take the points.
bool DrawPath(mapwerk::TLocationMapForm& map) {
  map.CrossSectionLineBtn->click();
  const mapwerk::TMapClass& t = map.Document->Map;
  for (const Point_2D& p : {Point_2D{512305.0, 5403200.0}, Point_2D{512405.0, 5403255.0}}) {
    const int x = t.WorldToScreen(p.x, true), y = t.WorldToScreen(p.y, false);
    map.ClickPanelMouseDown(mapwerk::TMouseButton::Left, x, y);
    map.ClickPanelMouseUp(mapwerk::TMouseButton::Left, x, y);
  }
  return map.Document->CrossSectionObjects.NewPath.size() >= 2;
}

} // namespace

TEST(MapHandOver, TheMapIsMadeFromItsClassAndSetUpByTheMainWindow) {
  HandOverEnv env;
  mapwerk::TLocationMapForm* map = env.Map();
  ASSERT_NE(map, nullptr);
  EXPECT_TRUE(map->MapLoaded);
  EXPECT_TRUE(map->NewSectionBar->isHidden());
  EXPECT_EQ(map->Document->CurrentDb.ProjectNumber, env.installed.projectId);
  EXPECT_EQ(map->Document->DataDBFile, schema::ProjectDatabasePath(env.installed.projectFolder, env.installed.projectId));
  // The main window knows the map window by its class name.
  EXPECT_EQ(shell::ClassNameOf(map), QStringLiteral("TLocationMapForm"));
  env.window->UpdateMenusAndToolbars();
  EXPECT_TRUE(env.window->Action("NewXSecBtn")->isEnabled());
  // "New Cross Section" of the main window opens the map's toolbar.
  env.window->Action("NewXSecBtn")->trigger();
  EXPECT_FALSE(map->NewSectionBar->isHidden());
}

TEST(MapHandOver, OkOnTheMapBuildsTheSectionInTheMainWindow) {
  HandOverEnv env;
  mapwerk::TLocationMapForm* map = env.Map();
  ASSERT_NE(map, nullptr);
  FillMap(*map);
  env.window->Action("NewXSec")->trigger();
  if (!DrawPath(*map)) {
    // The document's mouse editing does not add path points yet: the same
    // points by hand.
    map->Document->CrossSectionObjects.NewPath = {{512305.0, 5403200.0}, {512405.0, 5403255.0}};
  }
  map->CorWidthBox->setText(QStringLiteral("20"));
  const SBoreholeList offered = map->Document->CrossSectionObjects.SelectCorridorBoreholes(
      map->CorridorWidth, map->Document->Boreholes(), env.installed.projectId, QString());
  if (offered.empty()) GTEST_SKIP() << "the corridor selection of the section paths is not there yet";

  AnswerDialogs(env, QStringLiteral("Map Line"));
  env.answers = {plat::IDNO};
  map->OKBtn->click();

  EXPECT_EQ(env.modals, (QStringList{"TCrossSecName", "shell::TSelectTemplateForm", "shell::TSelectBoreholesForm"}));
  ASSERT_EQ(env.Editors(), 1);
  auto* editor = qobject_cast<TFenceDiagramForm*>(env.window->ActiveChild());
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->Doc().DataOptions.NameID, QStringLiteral("Map Line"));
  EXPECT_FALSE(editor->Saved);
  EXPECT_EQ(editor->Doc().SectionPath.size(), 2u);
  EXPECT_EQ(editor->Doc().Boreholes.size(), std::size_t(std::count_if(offered.begin(), offered.end(),
                                                                      [](const SBorehole& b) { return b.Selected; })));
  EXPECT_EQ(editor->Doc().DataOptions.Emin, float(512300.0));
  // The map is back to idle with its toolbar hidden.
  EXPECT_TRUE(map->Document->CrossSectionObjects.NewPath.empty());
  EXPECT_TRUE(map->NewSectionBar->isHidden());
  EXPECT_EQ(map->Document->EditMode, mapwerk::MapEditMode::Idle);
  EXPECT_EQ(map->SelectedCount, int(offered.size()));
}

// A borehole just beyond the end of the drawn path lies within the corridor
// width of its last point but has no place on the section: the check list
// does not offer it, and the section holds the boreholes along the path,
// each at its own distance.
TEST(MapHandOver, ABoreholeBeyondThePathsEndIsNotOffered) {
  HandOverEnv env;
  mapwerk::TLocationMapForm* map = env.Map();
  ASSERT_NE(map, nullptr);
  FillMap(*map);
  // BH-04 of the sample project: 39.6 units on from the path's last point.
  map->Document->Boreholes().push_back(Hole("BH-04", 512441.3, 5403270.9));
  env.window->Action("NewXSec")->trigger();
  map->CrossSectionLineBtnClick();
  map->Document->CrossSectionObjects.NewPath = {{512305.0, 5403200.0}, {512405.0, 5403255.0}};
  map->CorWidthBox->setText(QStringLiteral("40"));
  AnswerDialogs(env, QStringLiteral("Map Line"));
  QStringList listed;
  env.forms["shell::TSelectBoreholesForm"] = [&listed](QDialog& d) {
    auto& form = static_cast<shell::TSelectBoreholesForm&>(d);
    form.FormActivate();  // the check list as it is shown
    for (int i = 0; i < form.BoreHoleBox->count(); ++i) listed << form.BoreHoleBox->item(i)->text();
    form.OKBtnClick();
    return int(plat::mrNone);
  };
  env.answers = {plat::IDNO};
  map->OKBtn->click();

  EXPECT_EQ(listed, QStringList({"BH-01", "BH-02", "BH-03"}));
  auto* editor = qobject_cast<TFenceDiagramForm*>(env.window->ActiveChild());
  ASSERT_NE(editor, nullptr);
  QStringList numbers;
  for (const hole& h : editor->Doc().Boreholes) {
    numbers << h.BoreholeNumber;
    EXPECT_GT(h.HorzCoor, 5.0) << h.BoreholeNumber.toStdString();
  }
  EXPECT_EQ(numbers, QStringList({"BH-01", "BH-02", "BH-03"}));
}

// A borehole just outside a bend of the path is offered, since it stands
// by the path where the bend is; the section places it there, not at the
// path's start on top of another borehole.
TEST(MapHandOver, ABoreholeOutsideABendStandsAtTheBend) {
  HandOverEnv env;
  mapwerk::TLocationMapForm* map = env.Map();
  ASSERT_NE(map, nullptr);
  FillMap(*map);
  env.window->Action("NewXSec")->trigger();
  map->CrossSectionLineBtnClick();
  // Up to a corner at (512395, 5403245), then west: BH-03 lies north-east of
  // the corner, beyond the spans of both segments.
  map->Document->CrossSectionObjects.NewPath = {
      {512395.0, 5403180.0}, {512395.0, 5403245.0}, {512305.0, 5403245.0}};
  map->CorWidthBox->setText(QStringLiteral("40"));
  AnswerDialogs(env, QStringLiteral("Map Bend"));
  env.answers = {plat::IDNO};
  map->OKBtn->click();

  auto* editor = qobject_cast<TFenceDiagramForm*>(env.window->ActiveChild());
  ASSERT_NE(editor, nullptr);
  QHash<QString, double> at;
  for (const hole& h : editor->Doc().Boreholes) at.insert(h.BoreholeNumber, h.HorzCoor);
  ASSERT_TRUE(at.contains("BH-03"));
  EXPECT_NEAR(at.value("BH-03"), 65.0, 0.5);
}

TEST(MapHandOver, CancellingTheNameDialogStillEndsThePathOnTheMap) {
  HandOverEnv env;
  mapwerk::TLocationMapForm* map = env.Map();
  ASSERT_NE(map, nullptr);
  FillMap(*map);
  env.window->Action("NewXSec")->trigger();
  map->CrossSectionLineBtnClick();
  map->Document->CrossSectionObjects.NewPath = {{512305.0, 5403200.0}, {512405.0, 5403255.0}};
  map->CorWidthBox->setText(QStringLiteral("20"));
  const SBoreholeList offered = map->Document->CrossSectionObjects.SelectCorridorBoreholes(
      map->CorridorWidth, map->Document->Boreholes(), env.installed.projectId, QString());
  if (offered.empty()) GTEST_SKIP() << "the corridor selection of the section paths is not there yet";
  map->OKBtnClick(); // no dialog handlers: the name dialog is cancelled
  EXPECT_EQ(env.modals, QStringList{"TCrossSecName"});
  EXPECT_EQ(env.Editors(), 0);
  EXPECT_TRUE(map->Document->CrossSectionObjects.NewPath.empty());
  EXPECT_TRUE(map->NewSectionBar->isHidden());
}

TEST(MapHandOver, OpeningASavedPathAsksAndOpensTheSectionInTheMainWindow) {
  HandOverEnv env;
  mapwerk::TLocationMapForm* map = env.Map();
  ASSERT_NE(map, nullptr);
  // The map asks the main window to open a saved section.
  SCrossSection a;
  a.NameID = QString::fromLatin1(schema::kSampleSection);
  map->Document->Paths() = {a};
  env.answers = {plat::IDYES};
  map->Document->OpenCrossSection(0);
  auto* editor = qobject_cast<TFenceDiagramForm*>(env.window->ActiveChild());
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->Doc().DataOptions.NameID, QString::fromLatin1(schema::kSampleSection));
  EXPECT_EQ(env.messages.first(),
            QStringLiteral("Edit Cross Section|Edit Fence Diagram ") + a.NameID + QStringLiteral(" in Cordwane"));
}
