// The scene of the 3D view on the sample project as a user meets it: the
// names in it, the Tilt slider, a view that nobody moves, its fonts at the
// page's scale, a template that gives no grid, and the view's window.
#include "TFenceDiagram3DForm.h"

#include "FenceSceneTestSupport.h"
#include "ProgramTestSupport.h"
#include "Query.h"
#include "RenderText.h"
#include "TFenceDiagram3DMapRenderCanvas.h"
#include "TFenceDiagram3DRenderCanvas.h"
#include "DisplayOptionsForm.h"
#include "MessageNumbers.h"
#include "Messages.h"
#include "Units.h"
#include "editor/FenceDiagramForm.h"
#include "model/DatabaseSchema.h"
#include "model/SampleProject.h"
#include "render_internal.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QComboBox>
#include <QLabel>
#include <QPicture>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMainWindow>
#include <QMenuBar>
#include <QToolBar>
#include <QThread>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ctime>

using fence3dtest::Program;

namespace {

// Waits until the render thread has drawn everything asked of it.
void WaitUntilDrawn(GLScene* s) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < 20000) {
    QCoreApplication::processEvents();
    {
      std::lock_guard<std::mutex> lock(s->sync.m);
      if (!s->sync.changed && !s->sync.inPass && s->sync.holds == 0) return;
    }
    QThread::msleep(5);
  }
}

// Handles the window events as they come for the given time.
void HandleEventsFor(qint64 ms) {
  QElapsedTimer clock;
  clock.start();
  do {
    QCoreApplication::processEvents();
    QThread::msleep(5);
  } while (clock.elapsed() < ms);
}

render::SceneLook SceneValues(GLScene* s) {
  std::lock_guard<std::mutex> lock(s->valueLock);
  return s->look;
}

std::vector<GLObject*> Objects(GLScene* s, int kind) {
  std::vector<GLObject*> found;
  PauseGLScene(s, 1);
  for (GLObject* o = s->objects; o; o = o->next)
    if (o->kind == kind) found.push_back(o);
  PauseGLScene(s, 0);
  return found;
}

// Pixels of the picture that differ from the scene's background.
int SceneSpots(const QImage& picture, QRgb background) {
  int n = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const QRgb c = picture.pixel(x, y);
      if (std::abs(qRed(c) - qRed(background)) + std::abs(qGreen(c) - qGreen(background)) +
              std::abs(qBlue(c) - qBlue(background)) > 60)
        ++n;
    }
  return n;
}

double ProcessSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The magenta pixels of the view's scene, cut to their box, with the active
// camera at (x, height, z) looking level at (tx, height, tz); an empty mask
// when the scene could not be read.
rendertest::TextMask MagentaSeen(TFenceDiagram3DForm* view, float x, float z, float tx, float tz, float height) {
  GLScene* s = view->Scene;
  tagGLCAMERAINFO c{};
  c.position[0] = x;
  c.position[1] = height;
  c.position[2] = z;
  c.viewPoint[0] = tx;
  c.viewPoint[1] = height;
  c.viewPoint[2] = tz;
  c.up[1] = 1;
  EXPECT_EQ(SetGLCameraInfo(s, GetGLActiveCamera(s), &c), 1);
  const QSize size = view->RenderCanvas->size();
  const QImage picture = fence3dtest::Grab(s, size.width(), size.height());
  EXPECT_FALSE(picture.isNull());
  return rendertest::PictureMask(0, 0, picture.width() - 1, picture.height() - 1,
                                 [&](int px, int py) { return picture.pixel(px, py) == qRgb(255, 0, 255); });
}

} // namespace

// The sample project's scene is drawn five times higher than long; a
// borehole's name in it is the same pixels as the name drawn alone.
TEST(FenceDiagram3DScene, ABoreholeNameInTheSampleSceneReadsAsTheNameDrawnAlone) {
  REQUIRE_3D_GL();
  Program p;
  TFenceDiagram3DForm* view = p.OpenView();
  ASSERT_NE(view, nullptr);
  GLScene* s = view->Scene;
  WaitUntilDrawn(s);
  ASSERT_FLOAT_EQ(SceneValues(s).verticalScale, 5.0f);
  const std::vector<GLObject*> tubes = Objects(s, 4);
  ASSERT_FALSE(tubes.empty()) << "the scene has the map's boreholes";
  // The borehole whose name stands highest, alone in the scene.
  GLObject* named = nullptr;
  for (GLObject* o : tubes)
    if (o->hasLabel && (!named || o->head.position.y > named->head.position.y)) named = o;
  ASSERT_NE(named, nullptr);
  for (GLObject* o : Objects(s, 1)) ShowGLObject(s, o, 0);
  for (GLObject* o : tubes)
    if (o != named) ShowGLObject(s, o, 0);
  SetGLClearColour(s, 1, 1, 1);
  SetGLBoreholeFontColour(s, 1, 0, 1);
  // Looked at level from in front, from a tenth of the scene's width.
  tagGLBOUNDBOX box{};
  ASSERT_EQ(GetSceneBoundBox(s, &box), 1);
  const float lowest = box.corner[6][1], scale = SceneValues(s).verticalScale;
  const float nameHeight = 1.02f * (lowest + (named->head.position.y - lowest) * scale);
  const float eyeHeight = lowest + (nameHeight - lowest) / scale;
  const float distance = 0.1f * s->extentX;
  const render::Vec3 a = named->labelAnchor;
  const rendertest::TextMask drawn = MagentaSeen(view, a.x, a.z + distance, a.x, a.z, eyeHeight);
  const rendertest::TextMask alone = rendertest::GlyphMask(SceneValues(s).boreholeFont, named->label.c_str());
  ASSERT_GT(alone.width, 0);
  EXPECT_TRUE(drawn == alone) << named->label << " drawn:\n" << drawn.Art() << "alone:\n" << alone.Art();
}

// Sections named in characters beyond Latin-1 and beyond the Windows code
// page (saved under those names through the section document, as the
// editor saves them): the view shows each name at its panel as written,
// the same pixels as the name drawn alone from its font's glyphs.
TEST(FenceDiagram3DScene, SectionNamesShowAtTheirPanelsAsWritten) {
  REQUIRE_3D_GL();
  Program p;
  struct Name {
    const char* section; // the sample section saved under the name
    QString name;
    const char* asLatin1; // the name cut down to Latin-1
  };
  const Name names[] = {
      {schema::kSampleSection, QStringLiteral("Schnitt D\u2013D\u2019 \u20AC"), "Schnitt D?D? ?"},
      {schema::kSampleSectionB, QStringLiteral("\u0141\u00F3d\u017A"), "?\xF3" "d?"},
  };
  {
    CrossSectionProject project;
    project.DataDB = p.Main().DataDB.get();
    project.CordwaneDB = p.Main().CordwaneDB.get();
    project.ProjectNumber = p.env.installed.projectId;
    project.Directory = p.env.installed.projectFolder;
    for (const Name& n : names) {
      CrossSection doc(project);
      ASSERT_EQ(doc.OpenFenceDiagram(QString::fromLatin1(n.section)), CrossSection::LoadResult::Loaded);
      ASSERT_TRUE(doc.SaveCrossSection(n.name, true));
    }
  }
  TFenceDiagram3DForm* view = p.OpenView();
  ASSERT_NE(view, nullptr);
  GLScene* s = view->Scene;
  WaitUntilDrawn(s);
  // Only the panels' names, above their tops, in a colour of their own.
  for (int kind : {1, 4})
    for (GLObject* o : Objects(s, kind)) ShowGLObject(s, o, 0);
  SetGLClearColour(s, 1, 1, 1);
  SetGLXSecFontColour(s, 1, 0, 1);
  SetGLXSecLabelPos(s, 1);
  std::vector<std::pair<GLGroup*, GLFont*>> fonts;
  PauseGLScene(s, 1);
  for (GLGroup* g = s->groups; g; g = g->next) fonts.emplace_back(g, g->labelFont);
  PauseGLScene(s, 0);
  GLFont* font = SceneValues(s).xsecFont;
  ASSERT_NE(font, nullptr);
  const float lowest = [&] {
    tagGLBOUNDBOX box{};
    GetSceneBoundBox(s, &box);
    return box.corner[6][1];
  }();
  const float scale = SceneValues(s).verticalScale;
  for (const Name& n : names) {
    SCOPED_TRACE(n.asLatin1);
    const std::string written = n.name.toUtf8().toStdString();
    // This panel's name alone: the others' are switched off.
    GLGroup* panel = nullptr;
    PauseGLScene(s, 1);
    for (const auto& [g, labelFont] : fonts) {
      g->labelFont = g->name == written ? labelFont : nullptr;
      if (g->name == written) panel = g;
    }
    const render::Vec2 start = panel ? panel->startPoint : render::Vec2{}, end = panel ? panel->endPoint : start;
    const float top = panel ? panel->startTop : 0;
    PauseGLScene(s, 0);
    ASSERT_NE(panel, nullptr) << "no panel is named " << written;
    // Looked at level from the side of the panel's start, from a tenth of
    // the scene's width: its end, far to the side, is out of the view.
    const float nameHeight = 1.01f * (lowest + (top - lowest) * scale);
    const float eyeHeight = lowest + (nameHeight - lowest) / scale;
    const float dx = end.x - start.x, dz = end.y - start.y, length = std::hypot(dx, dz);
    ASSERT_GT(length, 0);
    const float distance = 0.1f * s->extentX;
    const rendertest::TextMask drawn = MagentaSeen(view, start.x - dz / length * distance,
                                                   start.y + dx / length * distance, start.x, start.y, eyeHeight);
    const rendertest::TextMask alone = rendertest::GlyphMask(font, written.c_str());
    ASSERT_GT(alone.width, 0);
    EXPECT_TRUE(drawn == alone) << "drawn:\n" << drawn.Art() << "alone:\n" << alone.Art();
    EXPECT_FALSE(drawn == rendertest::GlyphMask(font, n.asLatin1));
  }
}

// Dragging the Tilt slider on the scene map to any place of its track keeps
// the scene in the picture.
TEST(FenceDiagram3DScene, EveryTiltOfTheSliderShowsTheScene) {
  REQUIRE_3D_GL();
  Program p;
  TFenceDiagram3DForm* view = p.OpenView();
  ASSERT_NE(view, nullptr);
  GLScene* s = view->Scene;
  p.Press("ShowMapBtn");
  ASSERT_TRUE(view->SceneMap->isVisible());
  TFenceDiagram3DMapRenderCanvas* map = view->MapCanvas;
  GLSlider* tilt = map->TiltSlider;
  ASSERT_NE(tilt, nullptr);
  float* value = nullptr;
  {
    tagGLSLIDERINFO info{};
    ASSERT_EQ(GetGLSliderInfo(s, tilt, &info), 1);
    value = info.value;
  }
  ASSERT_NE(value, nullptr);
  const QSize size = view->RenderCanvas->size();
  const QRgb background = qRgb(255, 255, 255);
  const int atRest = SceneSpots(fence3dtest::Grab(s, size.width(), size.height()), background);
  ASSERT_GT(atRest, size.width() * size.height() / 50);
  // The knob's middle, then along the whole track in steps.
  const int w = map->width(), h = map->height();
  auto pixelX = [w](float nx) { return int((nx + 1) * float(w / 2)); };
  const int y = int((1 - (tilt->trackStart.y + 0.025f)) * float(h / 2));
  std::vector<float> tilts;
  for (int step = 0; step <= 8; ++step) {
    const tagGLPOINT corner = GetGLEntityPos2D(s, reinterpret_cast<GLEntity*>(tilt));
    map->Pick(corner.x + int(0.025f * float(w / 2)), y, false);
    ASSERT_EQ(map->DraggedSlider, reinterpret_cast<GLEntity*>(tilt)) << step;
    const float nx = tilt->trackStart.x + (tilt->trackEnd.x - tilt->trackStart.x) * float(step) / 8;
    map->Drag(pixelX(nx), y, true, false);
    map->EndDrag();
    const QImage picture = fence3dtest::Grab(s, size.width(), size.height());
    EXPECT_GT(SceneSpots(picture, background), atRest / 10) << "tilt " << *value;
    tilts.push_back(*value);
  }
  ASSERT_EQ(tilts.size(), 9u);
  EXPECT_NEAR(tilts.front(), -89.9f, 0.5f) << "the drags reach both ends of the track";
  EXPECT_NEAR(tilts.back(), 89.9f, 0.5f);
}

// Once drawn, a view that nobody moves draws nothing and keeps no processor
// busy; its window painted again (uncovered) or moving it draws it again.
TEST(FenceDiagram3DScene, AViewNobodyMovesDrawsNothing) {
  REQUIRE_3D_GL();
  Program p;
  TFenceDiagram3DForm* view = p.OpenView();
  ASSERT_NE(view, nullptr);
  GLScene* s = view->Scene;
  p.Press("ShowMapBtn");
  // What the windows still had to do (painting, laying out) is done and
  // drawn: a round of the window events and the drawing they ask for that
  // draws nothing more. A round lasts two of the render thread's idle
  // watches, with the window events handled all along: what a busy machine
  // delivers late within it (a repaint, a value the thread notices on its
  // watch) is drawn in that round, not in the idle second below.
  // (A view that never stops drawing fails below.)
  for (uint64_t before = ~uint64_t(0), round = 0; before != s->passCount.load() && round < 100; ++round) {
    before = s->passCount.load();
    HandleEventsFor(2 * render::kIdleWatchMs);
    WaitUntilDrawn(s);
  }
  const uint64_t passes = s->passCount.load();
  const double cpu = ProcessSeconds();
  HandleEventsFor(1000);
  EXPECT_EQ(s->passCount.load(), passes) << "frames drawn while idle";
  EXPECT_LT(ProcessSeconds() - cpu, 0.25) << "seconds of processor time in one idle second";
  for (QWidget* window : {static_cast<QWidget*>(view->RenderCanvas), static_cast<QWidget*>(view->MapCanvas)}) {
    const uint64_t before = s->passCount.load();
    window->repaint();
    QCoreApplication::processEvents();
    WaitUntilDrawn(s);
    EXPECT_GT(s->passCount.load(), before) << window->objectName().toStdString() << " painted";
  }
  const uint64_t moved = s->passCount.load();
  LookCamera(s, 1, 10);
  WaitUntilDrawn(s);
  EXPECT_GT(s->passCount.load(), moved);
}

// The scene's fonts take the stored heights at the page's pixels per point
// on the screen: the page's pixels per inch over 72.
TEST(FenceDiagram3DScene, SceneFontsFollowThePagesPixelsPerPoint) {
  REQUIRE_3D_GL();
  Program p;
  TFenceDiagram3DForm* view = p.OpenView();
  ASSERT_NE(view, nullptr);
  const SPage& page = view->Doc.Template.Page;
  const double pixelsPerPoint = page.PageRect.Height() / ConvertLength(page.Height, page.Units, 1) / 72.0;
  ASSERT_GT(pixelsPerPoint, 1.1);
  EXPECT_NEAR(view->FontFactor(), pixelsPerPoint * view->View.Geo.Zoom, 1e-9);
  const render::SceneLook look = SceneValues(view->Scene);
  ASSERT_NE(look.boreholeFont, nullptr);
  ASSERT_NE(look.xsecFont, nullptr);
  EXPECT_EQ(look.boreholeFont->logFont.height,
            RoundToInt(view->DisplayOptions.BoreholeFont.lfHeight * view->FontFactor()));
  EXPECT_EQ(look.xsecFont->logFont.height,
            RoundToInt(view->DisplayOptions.XSecLabelFont.lfHeight * view->FontFactor()));
  ASSERT_NE(view->Grid, nullptr);
  ASSERT_NE(view->Grid->font, nullptr);
  EXPECT_EQ(view->Grid->font->logFont.height, RoundToInt(view->DisplayOptions.AxesFont.lfHeight * view->FontFactor()));
}

// Fonts made after the page was refreshed (a stratum chosen, the template
// changed) take the page's pixels per point as those made when the view
// opened: the Display Options' OK and a change of the 3D preferences.
TEST(FenceDiagram3DScene, SceneFontsMadeAfterAPageRefreshKeepThePagesPixelsPerPoint) {
  REQUIRE_3D_GL();
  struct Refresh {
    const char* name;
    std::function<void(Program&, TFenceDiagram3DForm&)> run;
  };
  const Refresh refreshes[] = {
      {"a stratum chosen",
       [](Program&, TFenceDiagram3DForm& view) {
         ASSERT_GT(view.StrataNames->count(), 1);
         view.StrataNames->setCurrentIndex(0);
         view.StrataNames->setCurrentIndex(1);
       }},
      {"the template changed",
       [](Program& p, TFenceDiagram3DForm&) {
         p.env.forms.insert(QStringLiteral("fence3d::TSelectTemplateForm"), [](QDialog&) { return int(plat::mrOk); });
         p.Press("SelectTemplateBtn");
       }},
  };
  for (const Refresh& refresh : refreshes) {
    Program p;
    TFenceDiagram3DForm* view = p.OpenView();
    ASSERT_NE(view, nullptr) << refresh.name;
    // The page's pixels per inch over 72, as the page is laid out now.
    const auto scaled = [view](const LOGFONT& font) {
      const SPage& page = view->Doc.Template.Page;
      const double pixelsPerPoint = page.PageRect.Height() / ConvertLength(page.Height, page.Units, 1) / 72.0;
      EXPECT_GT(pixelsPerPoint, 1.1);
      return RoundToInt(font.lfHeight * pixelsPerPoint * view->View.Geo.Zoom);
    };
    view->Image->setPicture(QPicture());
    refresh.run(p, *view);
    ASSERT_FALSE(view->Image->picture().isNull()) << refresh.name << ": the page was refreshed";

    // The Display Options confirmed as they stand.
    p.env.forms.insert(QStringLiteral("fence3d::TDisplayOptionsForm"), [](QDialog& d) {
      static_cast<fence3d::TDisplayOptionsForm&>(d).OkBtnClick();
      return int(plat::mrNone);
    });
    view->DisplayOptionsItem->trigger();
    ASSERT_TRUE(p.env.modals.contains(QStringLiteral("fence3d::TDisplayOptionsForm")));
    render::SceneLook look = SceneValues(view->Scene);
    ASSERT_NE(look.boreholeFont, nullptr);
    ASSERT_NE(look.xsecFont, nullptr);
    EXPECT_EQ(look.boreholeFont->logFont.height, scaled(view->DisplayOptions.BoreholeFont)) << refresh.name;
    EXPECT_EQ(look.xsecFont->logFont.height, scaled(view->DisplayOptions.XSecLabelFont)) << refresh.name;
    ASSERT_NE(view->Grid, nullptr);
    EXPECT_EQ(view->Grid->font->logFont.height, scaled(view->DisplayOptions.AxesFont)) << refresh.name;

    // The 3D preferences changed.
    refresh.run(p, *view);
    plat::SendMessage(view->Handle(), WM_3D_PREFERENCESCHANGED);
    look = SceneValues(view->Scene);
    EXPECT_EQ(look.boreholeFont->logFont.height, scaled(view->DisplayOptions.BoreholeFont)) << refresh.name;
    EXPECT_EQ(look.xsecFont->logFont.height, scaled(view->DisplayOptions.XSecLabelFont)) << refresh.name;
  }
}

// The "Bore" and "Grid Extent" sliders dragged to their left ends (0): the
// view closes with that state and opens with it again, without a warning.
TEST(FenceDiagram3DScene, SlidersAtTheirEndsAreKeptFromOneOpeningToTheNext) {
  REQUIRE_3D_GL();
  Program p;
  TFenceDiagram3DForm* view = p.OpenView();
  ASSERT_NE(view, nullptr);
  p.Press("ShowMapBtn");
  ASSERT_TRUE(view->SceneMap->isVisible());
  GLScene* s = view->Scene;
  TFenceDiagram3DMapRenderCanvas* map = view->MapCanvas;
  const int h = map->height();
  for (GLSlider* slider : {view->BoreSlider, view->GridExtentSlider}) {
    ASSERT_NE(slider, nullptr);
    // The knob held (the sliders lie over the plan, where a borehole can
    // be the first thing under the pointer) and dragged beyond the map's
    // left edge.
    const int y = int((1 - (slider->trackStart.y + 0.025f)) * float(h / 2));
    map->DraggedSlider = reinterpret_cast<GLEntity*>(slider);
    map->Drag(-20, y, true, false);
    map->EndDrag();
  }
  float scale = -1.0f, expansion = -1.0f;
  GetGLCylinderScale(s, &scale);
  GetGLGridExpansion(s, view->Grid, &expansion);
  ASSERT_EQ(scale, 0.0f);
  ASSERT_EQ(expansion, 0.0f);

  p.Press("CloseBtn");
  QCoreApplication::processEvents();
  ASSERT_TRUE(p.Views().isEmpty());
  p.env.messages.clear();
  view = p.OpenView();
  ASSERT_NE(view, nullptr);
  for (const QString& m : p.env.messages) EXPECT_FALSE(m.startsWith(QLatin1String("Warning - 3D View State"))) << m.toStdString();
  scale = expansion = -1.0f;
  GetGLCylinderScale(view->Scene, &scale);
  GetGLGridExpansion(view->Scene, view->Grid, &expansion);
  EXPECT_EQ(scale, 0.0f);
  EXPECT_EQ(expansion, 0.0f);
  // The sliders stand at their ends.
  tagGLSLIDERINFO info{};
  ASSERT_EQ(GetGLSliderInfo(view->Scene, view->BoreSlider, &info), 1);
  EXPECT_EQ(*info.value, 0.0f);
  ASSERT_EQ(GetGLSliderInfo(view->Scene, view->GridExtentSlider, &info), 1);
  EXPECT_EQ(*info.value, 0.0f);
}

// A template whose horizontal major spacing is 0 gives the scene no grid;
// the rest of the scene stands, and its state is stored when it closes.
TEST(FenceDiagram3DScene, ATemplateWithoutAGridKeepsTheSceneAndItsStoredState) {
  REQUIRE_3D_GL();
  Program p;
  p.Main().CordwaneDB->Execute(QStringLiteral("UPDATE TemplateFence SET FHorzAxisMajor = 0"));
  TFenceDiagram3DForm* view = p.OpenView();
  ASSERT_NE(view, nullptr);
  GLScene* s = view->Scene;
  EXPECT_EQ(view->Grid, nullptr);
  EXPECT_FALSE(Objects(s, 1).empty());
  EXPECT_FALSE(Objects(s, 4).empty());
  for (GLSlider* slider : {view->MapCanvas->VertPosSlider, view->MapCanvas->TiltSlider, view->BoreSlider})
    EXPECT_NE(slider, nullptr);
  EXPECT_EQ(view->GridElevSlider, nullptr) << "no slider moves a grid that is not there";
  EXPECT_EQ(view->GridExtentSlider, nullptr);
  const QString templateName = view->Doc.DataOptions.Template;
  ASSERT_FALSE(templateName.isEmpty());
  SetGLCylinderScale(s, 2.0f);
  const QStringList messages = p.env.messages;
  p.Press("CloseBtn");
  QCoreApplication::processEvents();
  EXPECT_TRUE(p.Views().isEmpty());
  EXPECT_EQ(p.env.messages, messages);
  plat::Query q(p.Main().DataDB.get(), QStringLiteral("SELECT * FROM SceneState WHERE ProjectID = :id"));
  q.SetParam(QStringLiteral("id"), p.env.installed.projectId);
  q.Open();
  q.First();
  ASSERT_FALSE(q.Eof()) << "the scene's state is stored";
  EXPECT_EQ(q.AsString(QStringLiteral("Template")), templateName);
  EXPECT_DOUBLE_EQ(q.AsFloat(QStringLiteral("CylinderScale"), 0), 2.0);
  // Opened again, the view takes the stored template without asking.
  p.OpenIn3D();
  EXPECT_FALSE(p.env.modals.count(QStringLiteral("fence3d::TSelectTemplateForm")) > 1);
  ASSERT_NE(p.View(), nullptr);
  float scale = 0;
  GetGLCylinderScale(p.View()->Scene, &scale);
  EXPECT_FLOAT_EQ(scale, 2.0f);
}

// A state that cannot be stored is told; the stored state stays as it was.
TEST(FenceDiagram3DScene, AStateThatCannotBeStoredIsTold) {
  REQUIRE_3D_GL();
  Program p;
  plat::Database& db = *p.Main().DataDB;
  fence3dtest::StoreViewState(db, p.env.installed.projectId, QStringLiteral("Default"));
  // A scene table that takes no cylinder scale of 100 or more.
  db.Execute(QStringLiteral("DROP TABLE SceneState"));
  db.Execute(QStringLiteral("CREATE TABLE SceneState (ProjectID TEXT (100), Template TEXT (100), "
                            "CylinderScale DOUBLE CHECK (CylinderScale < 100), MapZoom DOUBLE)"));
  schema::InsertRow(db, QStringLiteral("SceneState"),
                    {{"ProjectID", p.env.installed.projectId}, {"Template", "Default"}, {"CylinderScale", 2.5}});
  const QStringList stored = fence3dtest::StoredViewState(db);
  TFenceDiagram3DForm* view = p.OpenView();
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(SetGLCylinderScale(view->Scene, 200), 1);
  p.Press("CloseBtn");
  QCoreApplication::processEvents();
  bool told = false;
  for (const QString& m : p.env.messages) told = told || m.contains(QLatin1String("Error saving the 3D view state"));
  EXPECT_TRUE(told) << p.env.messages.join("\n").toStdString();
  EXPECT_EQ(fence3dtest::StoredViewState(db), stored);
}


// A view opened while another one (and the location map) is open comes to
// the front, and the main window's 3D commands work on it.
TEST(FenceDiagram3DWindow, OpeningTheViewAgainBringsTheNewViewToTheFront) {
  REQUIRE_3D_GL();
  Program p;
  ASSERT_NE(p.Main().LocationMap, nullptr);
  TFenceDiagram3DForm* first = p.OpenView();
  ASSERT_NE(first, nullptr);
  QCoreApplication::processEvents();
  EXPECT_EQ(p.Main().ActiveChild(), first);
  // The user works in the map, then asks for the view again.
  QMdiArea* area = p.Main().findChild<QMdiArea*>();
  ASSERT_NE(area, nullptr);
  for (QMdiSubWindow* sub : area->subWindowList())
    if (sub->widget() == p.Main().LocationMap.data()) area->setActiveSubWindow(sub);
  p.Main().LocationMap->setFocus();
  QCoreApplication::processEvents();
  ASSERT_EQ(p.Main().ActiveChild(), p.Main().LocationMap.data());
  p.OpenIn3D();
  QCoreApplication::processEvents();
  ASSERT_EQ(p.Views().size(), 2);
  TFenceDiagram3DForm* second = p.View();
  ASSERT_NE(second, first);
  EXPECT_EQ(p.Main().ActiveChild(), second);
  p.Press("ShowMapBtn");
  EXPECT_TRUE(second->SceneMap->isVisible());
  EXPECT_FALSE(first->SceneMap->isVisible());
}

// A view opened from a section and closed again, in each way a user closes
// it: the section comes back as the active window with the strata quickbar
// (not the location map, the first window of the work area).
TEST(FenceDiagram3DWindow, ClosingTheViewBringsBackTheSectionWithItsQuickbar) {
  REQUIRE_3D_GL();
  struct Way {
    const char* name;
    std::function<void(Program&, TFenceDiagram3DForm&)> close;
  };
  const Way ways[] = {
      {"the 3D toolbar's Close", [](Program& p, TFenceDiagram3DForm&) { p.Press("CloseBtn"); }},
      {"the view's Close item", [](Program&, TFenceDiagram3DForm& view) { view.CloseItem->trigger(); }},
      {"the window's close box",
       [](Program&, TFenceDiagram3DForm& view) { qobject_cast<QMdiSubWindow*>(view.parentWidget())->close(); }},
  };
  for (const Way& way : ways) {
    Program p;
    ASSERT_NE(p.Main().LocationMap, nullptr);
    p.Main().OpenSectionWindow(QString::fromLatin1(schema::kSampleSection), true);
    QCoreApplication::processEvents();
    QWidget* section = p.Main().ActiveChild();
    ASSERT_NE(qobject_cast<TFenceDiagramForm*>(section), nullptr) << way.name;
    QToolBar* quickbar = p.Main().findChild<QToolBar*>(QStringLiteral("StrataQuickBar"));
    ASSERT_NE(quickbar, nullptr);
    ASSERT_TRUE(quickbar->isVisible()) << way.name;
    TFenceDiagram3DForm* view = p.OpenView();
    ASSERT_NE(view, nullptr) << way.name;
    EXPECT_FALSE(quickbar->isVisible()) << way.name;
    way.close(p, *view);
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    ASSERT_TRUE(p.Views().isEmpty()) << way.name;
    EXPECT_EQ(p.Main().ActiveChild(), section) << way.name;
    EXPECT_EQ(p.Main().mdiArea()->subWindowList(QMdiArea::StackingOrder).last()->widget(), section) << way.name;
    EXPECT_TRUE(quickbar->isVisible()) << way.name;
  }
}

// The view opens at a usable size, and its scene map stands inside the view,
// below the main window's menus and toolbars.
TEST(FenceDiagram3DWindow, TheViewOpensAtAUsableSizeAndItsSceneMapClearOfTheMenus) {
  REQUIRE_3D_GL();
  Program p;
  TFenceDiagram3DForm* view = p.OpenView();
  ASSERT_NE(view, nullptr);
  QCoreApplication::processEvents();
  auto* frame = qobject_cast<QMdiSubWindow*>(view->parentWidget());
  ASSERT_NE(frame, nullptr);
  const QSize area = frame->mdiArea()->viewport()->size();
  EXPECT_GE(view->RenderCanvas->width(), std::min(800, area.width() - 40)) << "frame " << frame->size().width();
  EXPECT_GE(view->RenderCanvas->height(), std::min(500, area.height() - 80)) << "frame " << frame->size().height();
  p.Press("ShowMapBtn");
  ASSERT_TRUE(view->SceneMap->isVisible());
  QCoreApplication::processEvents();
  const QRect map = view->SceneMap->frameGeometry();
  int below = p.Main().menuBar()->mapToGlobal(QPoint(0, p.Main().menuBar()->height())).y();
  for (QToolBar* bar : p.Main().findChildren<QToolBar*>())
    if (bar->isVisible() && p.Main().toolBarArea(bar) == Qt::TopToolBarArea)
      below = std::max(below, bar->mapToGlobal(QPoint(0, bar->height())).y());
  EXPECT_GE(map.top(), below) << "the scene map's top " << map.top() << ", the menus and toolbars end at " << below;
  const QRect scene(view->RenderCanvas->mapToGlobal(QPoint(0, 0)), view->RenderCanvas->size());
  EXPECT_TRUE(scene.contains(view->SceneMap->mapToGlobal(QPoint(0, 0)))) << "the scene map stands in the view";
  // Restored, it keeps a usable size of its own.
  frame->showNormal();
  QCoreApplication::processEvents();
  EXPECT_GE(frame->width(), std::min(904, area.width()) - 1);
  EXPECT_GE(frame->height(), std::min(600, area.height()) - 1);
  EXPECT_GE(view->RenderCanvas->height(), 300);
}
