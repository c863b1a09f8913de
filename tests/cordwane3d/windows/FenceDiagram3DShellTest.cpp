// The 3D package in the program: its loading, "Display Fence Diagram" on
// the sample project, the view's start and commands through the main
// window's 3D toolbar, the preferences page in the preferences dialog, and
// closing a view that has no scene.
#include "TFenceDiagram3DForm.h"

#include "FenceSceneTestSupport.h"
#include "MainWindowEnv.h"
#include "MessageNumbers.h"
#include "Messages.h"
#include "Modules.h"
#include "PenPreview.h"
#include "ProgramTestSupport.h"
#include "Query.h"
#include "Shape.h"
#include "Pref3D.h"
#include "RegIniFile.h"
#include "TCordwane3DPreferencesForm.h"
#include "TFenceDiagram3DMapRenderCanvas.h"
#include "model/DatabaseSchema.h"
#include "shell/OpenXSec3DForm.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <cmath>
#include <gtest/gtest.h>

using fence3dtest::Program;

namespace {

// The zoom starts at 0, so a defined value is returned even if the call does not fill it in.
float MapZoom(GLScene* scene) {
  float zoom = 0.0f;
  GetGLMapZoom(scene, &zoom);
  return zoom;
}

// Walks the scene's camera chain from the first camera until the next one is null; a scene without
// cameras gives 0.
int CameraCount(GLScene* scene) {
  int n = 0;
  for (GLCamera* c = GetFirstGLCamera(scene); c; c = GetNextGLCamera(scene, c)) ++n;
  return n;
}

// The addresses of the active camera's height and tilt.
std::pair<float*, float*> ActiveCameraValues(GLScene* scene) {
  // The first vector is taken as the camera's position, and its second component, one float
  // further on, is the height. The result holds addresses inside the scene and not copies, so it
  // has to be fetched again once another camera is active. Either pointer can be null if the call
  // fills in nothing.
  float* tilt = nullptr;
  float* vectors[3] = {nullptr, nullptr, nullptr};
  GetGLCameraInfov(scene, GetGLActiveCamera(scene), &tilt, vectors, 3);
  return {vectors[0] ? vectors[0] + 1 : nullptr, tilt};
}

// Returns the address of the float the slider is bound to, or null if the scene gives no
// information on it. Comparing this address with one from ActiveCameraValues shows that the slider
// drives that very camera, which equal numbers would not prove.
float* SliderValue(GLScene* scene, GLSlider* slider) {
  tagGLSLIDERINFO info{};
  return GetGLSliderInfo(scene, slider, &info) ? info.value : nullptr;
}

} // namespace

TEST(Cordwane3DPackage, RegistersTheViewAndItsPreferencesPageWhileLoaded) {
  // The classes are looked up by name while the module is loaded, and again after it is freed,
  // when the lookup has to come back empty.
  const plat::HMODULE module = plat::LoadModule(QString::fromLocal8Bit(CW_CORDWANE3D_PACKAGE));
  ASSERT_NE(module, nullptr) << plat::LastModuleError().toStdString();
  for (const char* name : {"TFenceDiagram3DForm", "TCordwane3DPreferencesForm"}) {
    const plat::ClassRef* cls = plat::FindClass(QString::fromLatin1(name));
    ASSERT_NE(cls, nullptr) << name;
    // Made without a parent, so the test owns the widget. It is deleted inside the loop because
    // the module that supplies its class is freed afterwards, and its destructor must not run
    // after that.
    QWidget* made = cls->CreateWidget(nullptr);
    ASSERT_NE(made, nullptr) << name;
    EXPECT_STREQ(made->metaObject()->className(), name);
    EXPECT_NE(plat::WindowHandle(made), 0u) << name << " takes messages";
    delete made;
  }
  EXPECT_TRUE(plat::FreeModule(module));
  EXPECT_EQ(plat::FindClass(QStringLiteral("TFenceDiagram3DForm")), nullptr);
  EXPECT_EQ(plat::FindClass(QStringLiteral("TCordwane3DPreferencesForm")), nullptr);
}

TEST(FenceDiagram3DOpen, TheProgramLoadsThePackageAndOpensTheSampleProjectsSectionsInA3DView) {
  REQUIRE_3D_GL();
  Program p;
  // Other start-up messages are tolerated here; the test just requires that none of them mentions
  // 3D, which would point to trouble with loading the package.
  for (const QString& m : p.env.messages) EXPECT_FALSE(m.contains(QLatin1String("3D"))) << m.toStdString();
  ASSERT_NE(p.Main().Fence3DClass, nullptr);
  ASSERT_TRUE(p.Main().Action("Open3DXSecBtn")->isEnabled());

  QStringList listed;
  // The handler plays the user when a dialog of this class is shown modally. It notes the rows
  // that are checked on opening, presses OK through the form's own method and returns mrNone, so
  // that the result set by OkBtnClick is the one that counts.
  p.env.forms.insert(QStringLiteral("shell::TOpenXSec3DForm"), [&listed](QDialog& d) {
    auto& form = static_cast<shell::TOpenXSec3DForm&>(d);
    for (int i = 0; i < form.XSecList->count(); ++i)
      if (form.XSecList->item(i)->checkState() == Qt::Checked) listed << form.XSecList->item(i)->text();
    form.OkBtnClick();
    return int(plat::mrNone);
  });
  p.env.forms.insert(QStringLiteral("fence3d::TSelectTemplateForm"), [](QDialog&) { return int(plat::mrOk); });
  p.Main().Open3DXSecBtnClick();
  // Lets queued events run before the view is looked at.
  QCoreApplication::processEvents();
  QStringList sections;
  {
    // The rows are read in rowid order, the order in which the dialog is expected to list them.
    // The block ends the query's life before the view is examined.
    plat::Query q(p.Main().DataDB.get(), QStringLiteral("SELECT NameID FROM XFence ORDER BY rowid"));
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) sections << q.AsString(QStringLiteral("NameID"));
  }
  // With a single section, the check below that the last one ends up in the page model would say
  // nothing about loading several in turn.
  ASSERT_GE(sections.size(), 2);
  // Just the checked rows were collected, so equality means that every section is listed and that
  // each one is checked from the start.
  EXPECT_EQ(listed, sections);

  TFenceDiagram3DForm* view = p.View();
  ASSERT_NE(view, nullptr) << p.env.modals.join(", ").toStdString() << "\n" << p.env.messages.join("\n").toStdString();
  EXPECT_NE(view->Scene, nullptr);
  EXPECT_NE(view->Grid, nullptr);
  EXPECT_EQ(view->PageKind, 1);
  EXPECT_EQ(view->ProjectID, p.env.installed.projectId);
  // The sections were loaded one after another: the last one is in the page model.
  EXPECT_EQ(view->Doc.DataOptions.NameID, sections.last());
  EXPECT_EQ(view->windowTitle(), QStringLiteral("Fence: ") + sections.last());
  EXPECT_FALSE(view->Doc.Strata.empty());
  for (GLSlider* s : {view->MapCanvas->VertPosSlider, view->MapCanvas->TiltSlider, view->BoreSlider,
                      view->GridElevSlider, view->GridExtentSlider})
    EXPECT_NE(s, nullptr);
  // The camera sliders move the active camera.
  const auto [height, tilt] = ActiveCameraValues(view->Scene);
  // Both sides are addresses: the slider has to point at the active camera's own height, so that
  // moving it moves the camera.
  EXPECT_EQ(SliderValue(view->Scene, view->MapCanvas->VertPosSlider), height);
  EXPECT_EQ(SliderValue(view->Scene, view->MapCanvas->TiltSlider), tilt);
  // The 3D toolbar works on it; nothing was reported on the way.
  EXPECT_TRUE(p.Main().Action("CloseBtn")->isEnabled());
  // The whole list is compared. Its one entry is about another package, so opening the view has
  // added no message of its own.
  EXPECT_EQ(p.env.messages, QStringList{QStringLiteral("Cordwane|Could not Find AutoBackUpPackage!!")});
}

TEST(FenceDiagram3DOpen, AProjectWithoutSectionsIsToldSoAndNoViewOpens) {
  Program p;
  p.Main().DataDB->Execute(QStringLiteral("DELETE FROM XFence"));
  // Starts as true so that the test fails if the dialog is never shown and the handler never runs.
  bool okEnabled = true;
  p.env.forms.insert(QStringLiteral("shell::TOpenXSec3DForm"), [&okEnabled](QDialog& d) {
    // The button is read inside the handler because the dialog is at hand only while it is being
    // shown.
    okEnabled = static_cast<shell::TOpenXSec3DForm&>(d).OkBtn->isEnabled();
    return int(plat::mrCancel);
  });
  p.Main().Open3DXSecBtnClick();
  EXPECT_FALSE(okEnabled);
  EXPECT_TRUE(p.env.messages.contains(QStringLiteral("Warning|There are no cross sections in the database.")))
      << p.env.messages.join("\n").toStdString();
  EXPECT_TRUE(p.Views().isEmpty());
}

TEST(FenceDiagram3DOpen, UncheckingEverySectionDisablesOk) {
  Program p;
  QList<bool> states;
  p.env.forms.insert(QStringLiteral("shell::TOpenXSec3DForm"), [&states](QDialog& d) {
    auto& form = static_cast<shell::TOpenXSec3DForm&>(d);
    // The button is sampled three times: as opened, with every row unchecked, and with one row
    // checked again. The expected result is true, false, true.
    states << form.OkBtn->isEnabled();
    for (int i = 0; i < form.XSecList->count(); ++i) form.XSecList->item(i)->setCheckState(Qt::Unchecked);
    states << form.OkBtn->isEnabled();
    // Uses the second row, so the sample project needs at least two sections. CheckedSections must
    // then return that one name and not simply the first.
    form.XSecList->item(1)->setCheckState(Qt::Checked);
    states << form.OkBtn->isEnabled();
    EXPECT_EQ(form.CheckedSections(), QStringList{form.XSecList->item(1)->text()});
    return int(plat::mrCancel);
  });
  p.Main().Open3DXSecBtnClick();
  // Comparing the whole list also proves that the handler ran, and ran once, since each run adds
  // three entries.
  EXPECT_EQ(states, (QList<bool>{true, false, true}));
  EXPECT_TRUE(p.Views().isEmpty());
}

TEST(FenceDiagram3DCommands, TheToolbarWorksTheSceneMapZoomCamerasLightingResetAndClose) {
  REQUIRE_3D_GL();
  Program p;
  TFenceDiagram3DForm* view = p.OpenView();
  ASSERT_NE(view, nullptr);
  GLScene* scene = view->Scene;

  // The scene map: shown and hidden again; the map's buttons follow it.
  p.Press("ShowMapBtn");
  EXPECT_TRUE(view->SceneMap->isVisible());
  for (const char* b : {"ZoomIn3DBtn", "ZoomOut3DBtn", "CreateCameraBtn", "RemoveCameraBtn"})
    EXPECT_TRUE(p.Main().Action(b)->isEnabled()) << b;
  p.Press("ShowMapBtn");
  EXPECT_FALSE(view->SceneMap->isVisible());
  for (const char* b : {"ZoomIn3DBtn", "ZoomOut3DBtn", "CreateCameraBtn", "RemoveCameraBtn"})
    EXPECT_FALSE(p.Main().Action(b)->isEnabled()) << b;
  // The map is shown a third time because the zoom and camera buttons pressed next are enabled
  // only while it is visible.
  p.Press("ShowMapBtn");

  // Zoom of the map by 0.05 each way.
  const float zoom = MapZoom(scene);
  p.Press("ZoomIn3DBtn");
  // The zoom is a float to which steps are added, so it is compared with a small tolerance and not
  // for equality.
  EXPECT_NEAR(MapZoom(scene), zoom + 0.05f, 1e-5);
  p.Press("ZoomOut3DBtn");
  // Two steps out after one step in leave the zoom one step below its start: +0.05 - 0.05 - 0.05 =
  // -0.05.
  p.Press("ZoomOut3DBtn");
  EXPECT_NEAR(MapZoom(scene), zoom - 0.05f, 1e-5);

  // A camera placed as the first one was, made the active one.
  const int cameras = CameraCount(scene);
  p.Press("CreateCameraBtn");
  EXPECT_EQ(CameraCount(scene), cameras + 1);
  tagGLCAMERAINFO active{};
  // The new camera is read back as the active one, so this checks both that it was activated and
  // that it stands where the first camera was built.
  GetGLCameraInfo(scene, GetGLActiveCamera(scene), &active);
  EXPECT_FLOAT_EQ(active.position[0], view->InitialCamera.position[0]);
  EXPECT_FLOAT_EQ(active.position[1], view->InitialCamera.position[1]);

  // Lighting of the panels on and off.
  const bool lighting = view->PolyLighting;
  p.Press("ToggleLighting");
  // The starting state depends on the preferences, so the test compares with the value it found
  // and does not assume that lighting is on.
  EXPECT_NE(view->PolyLighting, lighting);
  p.Press("ToggleLighting");
  EXPECT_EQ(view->PolyLighting, lighting);

  // Reset: one camera, re-aimed as first built, the map zoom as built.
  p.Press("CreateCameraBtn");
  p.Press("ZoomIn3DBtn");
  p.Press("ResetState");
  // Two cameras have been added by now, so a count of 1 shows that the reset removes the extra
  // ones.
  EXPECT_EQ(CameraCount(scene), 1);
  EXPECT_FLOAT_EQ(MapZoom(scene), view->InitialMapZoom);
  GetGLCameraInfo(scene, GetGLActiveCamera(scene), &active);
  EXPECT_FLOAT_EQ(active.position[2], view->InitialCamera.position[2]);
  // The addresses are fetched after the reset, because the camera they belong to may be a
  // different one from before.
  const auto [height, tilt] = ActiveCameraValues(scene);
  EXPECT_EQ(SliderValue(scene, view->MapCanvas->VertPosSlider), height);
  EXPECT_EQ(SliderValue(scene, view->MapCanvas->TiltSlider), tilt);

  // Close: the view goes and the main window refreshes its toolbars.
  p.Press("CloseBtn");
  // The view is gone once the queued events have run, so neither view nor scene may be used from
  // here on.
  QCoreApplication::processEvents();
  EXPECT_TRUE(p.Views().isEmpty());
  EXPECT_FALSE(p.Main().Action("CloseBtn")->isEnabled());
}

TEST(FenceDiagram3DCommands, RemovingTheActiveCameraLeavesTheCameraSlidersOnTheCameraThatIsActiveThen) {
  REQUIRE_3D_GL();
  Program p;
  TFenceDiagram3DForm* view = p.OpenView();
  ASSERT_NE(view, nullptr);
  GLScene* scene = view->Scene;
  p.Press("ShowMapBtn");

  // A second camera becomes the active one; it is picked on the map and removed.
  p.Press("CreateCameraBtn");
  // Creating a camera makes it the active one, so asking for the active camera gives the one just
  // added.
  GLCamera* added = GetGLActiveCamera(scene);
  // The selection is cleared first, so that the new camera is the only entity picked when the
  // remove command looks at it.
  SetGLEntityUnSelAll(scene);
  SetGLEntitySel(scene, reinterpret_cast<GLEntity*>(added));
  p.Press("RemoveCameraBtn");
  // The old pointer is only compared, never followed, since the camera it named has been removed.
  ASSERT_NE(GetGLActiveCamera(scene), added);
  const auto [height, tilt] = ActiveCameraValues(scene);
  // SliderValue returns null when it fails, so without this check two null pointers could compare
  // as equal below.
  ASSERT_NE(height, nullptr);
  EXPECT_EQ(SliderValue(scene, view->MapCanvas->VertPosSlider), height);
  EXPECT_EQ(SliderValue(scene, view->MapCanvas->TiltSlider), tilt);

  // A light picked instead removes nothing.
  const int cameras = CameraCount(scene);
  // The remove command has to look at the kind of the selected entity: with a light selected, the
  // number of cameras must stay the same.
  SetGLEntityUnSelAll(scene);
  SetGLEntitySel(scene, reinterpret_cast<GLEntity*>(GetFirstGLLight(scene)));
  p.Press("RemoveCameraBtn");
  EXPECT_EQ(CameraCount(scene), cameras);
}

TEST(FenceDiagram3DCommands, ToolbarCommandsDoNothingWhileNoViewIsActive) {
  Program p;
  // The window's children and messages are recorded first, because the program may already have
  // some after starting; the commands must leave both as they were.
  const qsizetype children = p.Main().Children().size();
  const QStringList messages = p.env.messages;
  for (unsigned message : {WM_3D_CLOSE, WM_3D_RESETVIEW, WM_3D_ZOOMIN, WM_3D_ADDCAMERA, WM_3D_REMOVECAMERA,
                           WM_3D_SELECTTEMPLATE, WM_3D_LIGHTING})
    p.Main().Send3DCommand(message);
  // The map button's handler is called directly, so it runs whether or not its action is enabled
  // without a view.
  p.Main().ShowMapBtnClick();
  EXPECT_EQ(p.Main().Children().size(), children);
  EXPECT_FALSE(p.Main().Action("CreateCameraBtn")->isEnabled());
  EXPECT_EQ(p.env.messages, messages);
  EXPECT_TRUE(p.env.modals.isEmpty()) << p.env.modals.join(", ").toStdString();
}

TEST(FenceDiagram3DClose, AViewClosedBeforeItHasASceneKeepsTheProjectsStoredState) {
  Program p;
  plat::Database& db = *p.Main().DataDB;
  // The project's stored state names no template: the view asks for one,
  // and the user cancels, which closes the view before it has a scene. All
  // five tables are seeded: the scene values alone would stay even if the
  // view saved, as a view without a scene cannot read them.
  fence3dtest::StoreViewState(db, p.env.installed.projectId, QString());
  // The snapshot is taken after the seeding and before the view opens, so any table the closing
  // view wrote to would differ from it.
  const QStringList stored = fence3dtest::StoredViewState(db);
  p.env.forms.insert(QStringLiteral("shell::TOpenXSec3DForm"), [](QDialog& form) {
    static_cast<shell::TOpenXSec3DForm&>(form).OkBtnClick();
    return int(plat::mrNone);
  });
  p.env.forms.insert(QStringLiteral("fence3d::TSelectTemplateForm"), [](QDialog&) { return int(plat::mrCancel); });
  p.Main().Open3DXSecBtnClick();
  QCoreApplication::processEvents();
  // Shows that the view really got as far as asking for a template; without this, the unchanged
  // state could simply mean that no view was ever made.
  EXPECT_TRUE(p.env.modals.contains(QStringLiteral("fence3d::TSelectTemplateForm")));
  EXPECT_TRUE(p.Views().isEmpty());
  EXPECT_EQ(fence3dtest::StoredViewState(db), stored);
}

TEST(FenceDiagram3DPreferences, ThePageStoresOnTheDialogsOkAndNothingOnCancel) {
  Program p;
  {
    // The section is erased so that the page starts from its defaults and so that, after Cancel,
    // its absence proves nothing was written. The settings object ends with its block, before the
    // dialog opens.
    plat::TRegIniFile settings;
    settings.EraseSection(QStringLiteral("Cordwane3D"));
  }
  // Cancel: the page's edits are not stored.
  bool pageFound = false;
  // One routine plays both rounds. It makes the same two edits each time, and the ok flag decides
  // whether the dialog is left through its OK button or cancelled.
  auto work = [&pageFound](QDialog& dialog, bool ok) {
    // The page is the package's: found by its name, not by the suite's class.
    auto* widget = dialog.findChild<QWidget*>(QStringLiteral("Cordwane3DPreferencesForm"));
    // If the page is missing or is of another class, the dialog is cancelled and pageFound stays
    // false, which stops the test at the assertion after the first round. The cast below relies on
    // this comparison of names.
    if (!widget || qstrcmp(widget->metaObject()->className(), "TCordwane3DPreferencesForm") != 0)
      return int(plat::mrCancel);
    pageFound = true;
    auto* page = static_cast<TCordwane3DPreferencesForm*>(widget);
    // The click toggles a box that is checked by default, so the value to be stored is false. The
    // pen width is changed in the page's preferences directly, from its default of 3 to 5.
    page->OutlineBoreholes->click();
    page->Prefs.StrataOutlinePen.Width = 5;
    if (!ok) return int(plat::mrCancel);
    // The real button is clicked, so that the dialog's own OK handling runs and has the page store
    // its values; returning mrOk alone would not press it.
    dialog.findChild<QPushButton*>(QStringLiteral("OkBtn"))->click();
    return int(plat::mrOk);
  };
  p.env.forms.insert(QStringLiteral("TPreferencesForm"), [&work](QDialog& d) { return work(d, false); });
  p.Main().Action("Preferences1")->trigger();
  ASSERT_TRUE(pageFound);
  {
    const plat::TRegIniFile settings;
    EXPECT_FALSE(settings.SectionExists(QStringLiteral("Cordwane3D")));
  }
  p.env.forms.insert(QStringLiteral("TPreferencesForm"), [&work](QDialog& d) { return work(d, true); });
  p.Main().Action("Preferences1")->trigger();
  PREF3D stored;
  // Read afresh from the settings into a new object, so the values checked are the stored ones and
  // not those held by the page.
  stored.Read();
  EXPECT_FALSE(stored.ShowBoreholeOutline);
  EXPECT_EQ(stored.StrataOutlinePen.Width, 5);
  // The other values are written too, unchanged.
  const plat::TRegIniFile settings;
  for (const char* name : {"EnableLighting", "CylinderColour", "BackgroundColour", "StrataOutlineColour",
                           "BoreholeOutlineColour", "BoreholeOutlineWidth"})
    EXPECT_TRUE(settings.ValueExists(QStringLiteral("Cordwane3D"), QString::fromLatin1(name))) << name;
}

TEST(FenceDiagram3DPreferences, AFreshProfileGivesTheDefaultsAndAPenWithoutWidthIsPreviewedWhite) {
  {
    plat::TRegIniFile settings;
    settings.EraseSection(QStringLiteral("Cordwane3D"));
  }
  TCordwane3DPreferencesForm page;
  // Called by hand because the page is never shown in this test; this is the step that puts the
  // preferences into the controls.
  page.FormShow();
  EXPECT_TRUE(page.OutlineBoreholes->isChecked());
  EXPECT_EQ(page.BoreholeColorBox->BrushColor(), TColor(0x0000FF));
  EXPECT_EQ(page.BkColorBox->BrushColor(), TColor(0xFFFFFF));
  EXPECT_EQ(page.StrataOutlinePreview->Pen().Width, 3);
  EXPECT_EQ(page.BoreholeOutlinePreview->Pen().Width, 2);
  EXPECT_EQ(page.StrataOutlinePreview->Pen().Color, clBlack);
  // The pen is given a colour but a width of 0. The preview, black until now, has to turn white
  // and ignore that colour.
  TCordwane3DPreferencesForm::ShowPenInPreview(*page.StrataOutlinePreview, TVornPen{0x00FF00, psSolid, 0});
  EXPECT_EQ(page.StrataOutlinePreview->Pen().Color, clWhite);
}

TEST(FenceDiagram3DPreferences, TheViewTakesTheStoredPreferencesIntoItsDisplayOptions) {
  struct Case {
    int boreholeWidth;
    bool outlines;
  };
  // The outline follows the stored width and not the stored flag, which is written as the opposite
  // on purpose. Width 0 with the flag true must give no outline, and width 4 with the flag false
  // must give one.
  for (const Case c : {Case{0, false}, Case{4, true}}) {
    plat::TRegIniFile settings;
    settings.WriteInteger(QStringLiteral("Cordwane3D"), QStringLiteral("BoreholeOutlineWidth"), c.boreholeWidth);
    settings.WriteBool(QStringLiteral("Cordwane3D"), QStringLiteral("ShowBoreholeOutline"), !c.outlines);
    settings.WriteInteger(QStringLiteral("Cordwane3D"), QStringLiteral("CylinderColour"), 0x123456);
    TFenceDiagram3DForm view;
    // The view is new in each round and is told of changed preferences by message, the same way a
    // running view would take them in.
    plat::SendMessage(view.Handle(), WM_3D_PREFERENCESCHANGED);
    EXPECT_EQ(view.DisplayOptions.ShowBoreholeOutline, c.outlines) << c.boreholeWidth;
    EXPECT_EQ(view.DisplayOptions.BoreholeOutline.Width, c.boreholeWidth);
    EXPECT_EQ(view.DisplayOptions.BoreholeColor, TColor(0x123456));
  }
}

// The project's stored view state damaged: numbers beyond any scene (1e308,
// which is no single-precision number), negative sizes, colours, widths and
// zooms, a label position that is none, more lights than a scene has. The view
// opens, keeps its own value for each of them, and says once which it left
// alone.
TEST(FenceDiagram3DOpen, StoredStateOutOfRangeIsIgnoredValueByValueWithOneMessage) {
  REQUIRE_3D_GL();
  Program p;
  plat::Database& db = *p.Main().DataDB;
  fence3dtest::StoreViewState(db, p.env.installed.projectId, QStringLiteral("Default"));
  // Each entry becomes one UPDATE without a WHERE clause, so it damages that column in every row
  // of its table.
  const struct {
    const char* table;
    const char* column;
    double value;
  } damage[] = {
      {"CameraState", "PositionX", 1e308},     {"CameraState", "Tilt", 1e308},
      {"LightState", "DiffuseR", -1},          {"LightState", "PositionY", -1e308},
      {"SceneState", "MapZoom", -1},           {"SceneState", "CylinderScale", 1e308},
      {"SceneState", "GridExpansion", -1},     {"SceneState", "GridOriginY", 1e308},
      {"SceneState", "XSecLabelPos", -1},      {"SceneState", "BackgroundColor", -1},
      {"SceneState", "BoreholeOutlineWidth", -1}, {"SceneState", "AxesFontHeight", 1e308},
      {"SceneState", "BoreholeFontWeight", -1}, {"SceneState", "BoreholeSymbolSize", 1e308},
      {"LegendState", "Color1", -1},           {"LegendState", "BPWidth", 1e308},
      {"LegendState", "StretchFactor", 1e308},
  };
  // Table and column names are put into the text because SQL parameters can stand only for values;
  // the damaged number itself is bound.
  for (const auto& d : damage)
    db.Execute(QStringLiteral("UPDATE %1 SET %2 = :V").arg(QLatin1String(d.table), QLatin1String(d.column)),
               {{QStringLiteral("V"), d.value}});
  // A row whose number is not a number reads as missing and keeps the value too.
  db.Execute(QStringLiteral("UPDATE CameraState SET ViewY = 'NaN'"));
  // Twenty more rows are enough to pass the limit of eight lights, however many were stored
  // before.
  for (int i = 0; i < 20; ++i)
    schema::InsertRow(db, QStringLiteral("LightState"), {{"ProjectID", p.env.installed.projectId}, {"PositionY", i}});
  // Drops the start-up messages, so that what is counted below comes from opening the view.
  p.env.messages.clear();
  TFenceDiagram3DForm* view = p.OpenView();
  ASSERT_NE(view, nullptr);
  QStringList told;
  for (const QString& m : p.env.messages)
    if (m.startsWith(QLatin1String("Warning - 3D View State|"))) told << m;
  // All the damage has to be gathered in one message; the loop below then looks for each entry in
  // it as table, dot, column.
  ASSERT_EQ(told.size(), 1) << p.env.messages.join("\n").toStdString();
  for (const auto& d : damage)
    EXPECT_TRUE(told[0].contains(QLatin1String(d.table) + QLatin1Char('.') + QLatin1String(d.column)))
        << d.table << "." << d.column << ": " << told[0].toStdString();
  // A value that reads as missing is not out of range, so ViewY keeps the view's own value without
  // being named.
  EXPECT_FALSE(told[0].contains(QLatin1String("ViewY")));
  EXPECT_TRUE(told[0].contains(QLatin1String("LightState rows beyond 8"))) << told[0].toStdString();
  // The scene keeps the values it was built with; the values in range were taken.
  EXPECT_EQ(MapZoom(view->Scene), view->InitialMapZoom);
  float scale = 0.0f, expansion = 0.0f;
  GetGLCylinderScale(view->Scene, &scale);
  GetGLGridExpansion(view->Scene, view->Grid, &expansion);
  EXPECT_EQ(scale, view->InitialCylinderScale);
  EXPECT_EQ(expansion, view->InitialGridExpansion);
  tagGLCAMERAINFO camera{};
  ASSERT_TRUE(GetGLCameraInfo(view->Scene, GetGLActiveCamera(view->Scene), &camera));
  // X was damaged and stays as built, while the third component is taken from the store as 40: one
  // bad number does not discard the rest of its row.
  EXPECT_EQ(camera.position[0], view->InitialCamera.position[0]);
  EXPECT_EQ(camera.position[2], 40.0f);
  EXPECT_TRUE(std::isfinite(camera.tilt));
  EXPECT_GE(view->DisplayOptions.XSecLabelPos, 0);
  EXPECT_GE(view->DisplayOptions.BoreholeOutline.Width, 0);
  EXPECT_GE(int(view->DisplayOptions.BackgroundColor), 0);
  // The legend row survives with its stored name although three of its numbers were damaged; the
  // stretch factor falls back to that of a newly made StrataStruct.
  ASSERT_EQ(view->Doc.LegendStrata.size(), 1u);
  EXPECT_EQ(view->Doc.LegendStrata[0].StrataName, QStringLiteral("Stored stratum"));
  EXPECT_EQ(view->Doc.LegendStrata[0].StretchFactor, StrataStruct{}.StretchFactor);
}
