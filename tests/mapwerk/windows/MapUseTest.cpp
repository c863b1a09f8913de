// The location map as a user meets it in the main window: the size it opens
// at and keeps while the window changes, its zoom commands, its setup kept
// with the project, axis labels that stay readable, closing it, and its
// printed page.
#include "Canvas.h"
#include "LocationMapForm.h"
#include "LocationMapGridForm.h"
#include "MapMainWindowEnv.h"
#include "MapUndo.h"
#include "MarginsSetupForm.h"
#include "MessageNumbers.h"
#include "Modules.h"
#include "ParagraphForm.h"
#include "RichTextToolBar.h"
#include "Shape.h"
#include "FloatEdit.h"
#include "RadioGroup.h"
#include "TestSupport.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QComboBox>
#include <QFontComboBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTextEdit>
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

using mapmain_test::Drag;
using mapmain_test::HandOverEnv;
using namespace mapwerk;

namespace {

QMdiSubWindow* FrameOf(QWidget* w) { return w ? qobject_cast<QMdiSubWindow*>(w->parentWidget()) : nullptr; }

void Settle() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

bool IsWhite(QRgb p) { return qRed(p) > 235 && qGreen(p) > 235 && qBlue(p) > 235; }

// The box around everything drawn (every pixel that is not white).
QRect Inked(const QImage& image) {
  int l = image.width(), t = image.height(), r = -1, b = -1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (!IsWhite(image.pixel(x, y))) {
        l = std::min(l, x);
        r = std::max(r, x);
        t = std::min(t, y);
        b = std::max(b, y);
      }
  return r < 0 ? QRect() : QRect(QPoint(l, t), QPoint(r, b));
}

// The drawing fills the picture in one direction (at least the share
// given) and is not cut off at its edges.
void ExpectFills(const QImage& picture, double share, const char* when) {
  const QRect inked = Inked(picture);
  ASSERT_FALSE(inked.isEmpty()) << when;
  EXPECT_TRUE(inked.width() >= share * picture.width() || inked.height() >= share * picture.height())
      << when << ": " << inked.width() << " x " << inked.height() << " drawn on " << picture.width() << " x "
      << picture.height();
}

// The map printed through the print dialog, the printer writing a PDF into
// the folder: the PDF's path.
QString PrintToPdf(HandOverEnv& env, TLocationMapForm* map, const QString& folder) {
  const QString pdf = folder + QStringLiteral("/map.pdf");
  env.forms["QPrintDialog"] = [pdf](QDialog& d) {
    QPrinter* printer = static_cast<QPrintDialog&>(d).printer();
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(pdf);
    return int(plat::mrOk);
  };
  map->PrintLocationMapBtn->trigger();
  return pdf;
}

// The PDF's page drawn by pdftoppm as a person sees it, at 150 pixels per
// inch, into page.png of the folder: whether pdftoppm finished.
bool RenderPage(QProcess& render, const QString& pdf, const QString& folder) {
  render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-png"),
                                            QStringLiteral("-singlefile"), pdf, folder + QStringLiteral("/page")});
  return render.waitForFinished(60000);
}

// Connected runs of pixels that pass the test: the bounding box of each.
std::vector<QRect> Blobs(const QImage& image, const std::function<bool(QRgb)>& test, QRect area = QRect()) {
  if (area.isNull()) area = image.rect();
  area = area.intersected(image.rect());
  std::vector<char> seen(std::size_t(image.width()) * image.height(), 0);
  std::vector<QRect> blobs;
  std::vector<QPoint> stack;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      if (seen[std::size_t(y) * image.width() + x] || !test(image.pixel(x, y))) continue;
      QRect box(x, y, 1, 1);
      stack = {QPoint(x, y)};
      seen[std::size_t(y) * image.width() + x] = 1;
      while (!stack.empty()) {
        const QPoint p = stack.back();
        stack.pop_back();
        box |= QRect(p, QSize(1, 1));
        for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
          const QPoint q = p + d;
          if (!area.contains(q)) continue;
          char& s = seen[std::size_t(q.y()) * image.width() + q.x()];
          if (s || !test(image.pixel(q))) continue;
          s = 1;
          stack.push_back(q);
        }
      }
      blobs.push_back(box);
    }
  return blobs;
}

bool Magentaish(QRgb p) { return qRed(p) > 150 && qBlue(p) > 150 && qGreen(p) < 110; }
bool Greenish(QRgb p) { return qGreen(p) > 110 && qRed(p) < 100 && qBlue(p) < 100; }

// The height of the upright letters among the blobs (taller than wide,
// which leaves out turned labels, dashes and specks): the middle one, which
// two letters run together do not move.
int GlyphHeight(const std::vector<QRect>& blobs) {
  std::vector<int> heights;
  for (const QRect& b : blobs)
    if (b.height() > b.width() && b.height() >= 4) heights.push_back(b.height());
  if (heights.empty()) return 0;
  std::nth_element(heights.begin(), heights.begin() + heights.size() / 2, heights.end());
  return heights[heights.size() / 2];
}

// Groups of blobs whose extents along one axis overlap or lie at most two
// pixels apart (the letters of one label): the labels as the eye reads them.
std::vector<std::pair<int, int>> Runs(const std::vector<QRect>& blobs, bool across) {
  std::vector<std::pair<int, int>> spans;
  for (const QRect& b : blobs) spans.push_back(across ? std::pair{b.left(), b.right()} : std::pair{b.top(), b.bottom()});
  std::sort(spans.begin(), spans.end());
  std::vector<std::pair<int, int>> runs;
  for (const auto& s : spans) {
    if (!runs.empty() && s.first <= runs.back().second + 3) runs.back().second = std::max(runs.back().second, s.second);
    else runs.push_back(s);
  }
  return runs;
}

// The width of the widest axis label of the map, as the grid writes it.
int WidestLabel(const TMapClass& map) {
  plat::TFont font;
  font.Name = map.AxisFont.Name;
  font.SetSize(map.AxisFont.Size);
  const QFontMetrics fm(font.ToQFont());
  int w = 0;
  for (float v : {map.MinHorValue, map.MaxHorValue, map.MinVertValue, map.MaxVertValue})
    w = std::max(w, fm.horizontalAdvance(QString::number(double(v), 'g', 15)));
  return w;
}

// The map's frame (its whole extent) as it lies on the picture now.
QRect FrameOnPicture(TLocationMapForm& map) { return map.Document->MapGrid.FrameRect(0).ToQRect(); }

} // namespace

// ---------------------------------------------------------------------------

TEST(MapInMainWindow, OpensMaximisedAndTheMapFollowsTheWindowsSize) {
  HandOverEnv env;
  TLocationMapForm* map = env.Map();
  ASSERT_NE(map, nullptr);
  QMdiSubWindow* frame = FrameOf(map);
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->isMaximized());
  const QSize work = env.window->mdiArea()->viewport()->size();
  EXPECT_EQ(frame->size(), work);
  EXPECT_GT(map->ClickPanel->width(), work.width() * 3 / 4);
  EXPECT_GT(map->ClickPanel->height(), work.height() / 2);
  EXPECT_EQ(map->ClickPanel->Picture().size(), map->ClickPanel->size());
  ExpectFills(map->ClickPanel->Picture(), 0.8, "opened");

  // The main window smaller and larger: the picture and the map follow.
  for (const QSize size : {QSize(900, 640), QSize(1500, 1000), QSize(1100, 1000)}) {
    env.window->resize(size);
    Settle();
    const QImage& picture = map->ClickPanel->Picture();
    EXPECT_EQ(picture.size(), map->ClickPanel->size()) << size.width();
    ExpectFills(picture, 0.8, "resized");
    EXPECT_TRUE(picture.rect().contains(FrameOnPicture(*map))) << size.width();
  }
}

TEST(MapInMainWindow, EveryZoomCommandShowsItsAreaInTheWholePicture) {
  HandOverEnv env;
  TLocationMapForm* map = env.Map();
  ASSERT_NE(map, nullptr);
  // The user makes the map window as large as the work area and the main window larger.
  FrameOf(map)->showMaximized();
  env.window->resize(1400, 1000);
  Settle();
  TMapClass& t = map->Document->Map;
  const QRect picture = map->ClickPanel->rect();
  const QRect full = FrameOnPicture(*map);
  ASSERT_TRUE(picture.contains(full));

  // Zoom In Rectangle: the map area under a dragged rectangle fills the picture.
  map->LocZoomIn->trigger();
  const QPoint a = full.topLeft() + QPoint(full.width() / 4, full.height() / 4);
  const QPoint b = a + QPoint(full.width() / 4, full.height() / 5);
  const double x1 = t.ScreenToWorld(a.x(), true), x2 = t.ScreenToWorld(b.x(), true);
  const double y1 = t.ScreenToWorld(a.y(), false), y2 = t.ScreenToWorld(b.y(), false);
  Drag(map->ClickPanel, a, b);
  const QRect wanted(QPoint(t.WorldToScreen(x1, true), t.WorldToScreen(y1, false)),
                     QPoint(t.WorldToScreen(x2, true), t.WorldToScreen(y2, false)));
  EXPECT_GT(t.ZoomFactor, 3.0);
  EXPECT_TRUE(picture.contains(wanted));
  EXPECT_TRUE(wanted.width() >= 0.8 * picture.width() || wanted.height() >= 0.8 * picture.height())
      << wanted.width() << " x " << wanted.height();
  EXPECT_EQ(map->Document->EditMode, MapEditMode::Idle);

  // Zoom Out: twice the area about the same centre.
  const double units = t.UnitsPerPixel, cx = (t.MinHor + t.MaxHor) / 2, cy = (t.MinVert + t.MaxVert) / 2;
  const QImage zoomed = map->ClickPanel->Picture();
  map->LocZoomOut->trigger();
  EXPECT_DOUBLE_EQ(t.UnitsPerPixel, 2 * units);
  EXPECT_NEAR((t.MinHor + t.MaxHor) / 2, cx, 1e-6);
  EXPECT_NEAR((t.MinVert + t.MaxVert) / 2, cy, 1e-6);
  EXPECT_NE(map->ClickPanel->Picture(), zoomed);

  // Zoom to full screen: the whole map, filling the picture again.
  map->LocZoomFull->trigger();
  EXPECT_DOUBLE_EQ(t.ZoomFactor, 1.0);
  EXPECT_EQ(FrameOnPicture(*map), full);
  ExpectFills(map->ClickPanel->Picture(), 0.8, "full view");

  // After the window changed its size, the full view fills the new picture.
  env.window->resize(1000, 760);
  Settle();
  map->LocZoomIn->trigger();
  Drag(map->ClickPanel, QPoint(100, 100), QPoint(160, 140));
  map->LocZoomFull->trigger();
  EXPECT_TRUE(map->ClickPanel->rect().contains(FrameOnPicture(*map)));
  ExpectFills(map->ClickPanel->Picture(), 0.8, "full view after a resize");
}

TEST(MapInMainWindow, UndoAfterTheWindowChangedItsSizeKeepsTheMapInThePicture) {
  HandOverEnv env;
  TLocationMapForm* map = env.Map();
  ASSERT_NE(map, nullptr);
  // The setup dialog confirmed unchanged leaves an undo snapshot.
  env.forms["mapwerk::TLocationMapGridForm"] = [](QDialog& d) {
    static_cast<TLocationMapGridForm&>(d).OkBtn->click();
    return int(plat::mrNone);
  };
  map->LocGrid->trigger();
  ASSERT_EQ(map->Document->UndoList.size(), 1u);
  env.window->resize(900, 640);
  Settle();
  map->LocationmapUndoButton->trigger();
  EXPECT_TRUE(map->Document->UndoList.empty());
  EXPECT_TRUE(map->ClickPanel->rect().contains(FrameOnPicture(*map)));
  ExpectFills(map->ClickPanel->Picture(), 0.8, "after the undo");
}

// The page margins are part of what the map's undo takes back: after a
// change of the map options, a page setup confirmed with other margins is
// undone alone (its margins and the map's place in the picture come back,
// the options stay), and a second undo takes back the options.
TEST(MapInMainWindow, APageSetupIsUndoneAloneAfterAnEarlierChange) {
  HandOverEnv env;
  TLocationMapForm* map = env.Map();
  ASSERT_NE(map, nullptr);
  const TMapClass& m = map->Document->Map;
  const std::uint8_t grid = m.Grid;
  env.forms["mapwerk::TLocationMapGridForm"] = [grid](QDialog& d) {
    auto& form = static_cast<TLocationMapGridForm&>(d);
    form.GridGroup->Click(grid ? 0 : 1);
    form.OkBtn->click();
    return int(plat::mrNone);
  };
  map->LocGrid->trigger();
  ASSERT_NE(m.Grid, grid);
  const auto margins = [&m] { return std::array<int, 4>{m.MarginLeft, m.MarginTop, m.MarginRight, m.MarginBottom}; };
  const std::array<int, 4> marginsBefore = margins();
  const plat::TRect plotBefore = m.DrawRect;
  const QImage pictureBefore = map->ClickPanel->Picture();

  env.forms["mapwerk::TMarginsSetupForm"] = [](QDialog& d) {
    auto& form = static_cast<TMarginsSetupForm&>(d);
    for (QSpinBox* spin : {form.LeftSpin, form.TopSpin}) spin->setValue(spin->value() < 20 ? spin->value() + 5 : 0);
    form.Ok->click();
    return int(plat::mrNone);
  };
  map->PageSetupBtn->trigger();
  ASSERT_NE(margins(), marginsBefore);
  ASSERT_FALSE(m.DrawRect == plotBefore);
  ASSERT_NE(map->ClickPanel->Picture(), pictureBefore);

  map->LocationmapUndoButton->trigger();
  EXPECT_EQ(margins(), marginsBefore);
  EXPECT_TRUE(m.DrawRect == plotBefore);
  EXPECT_EQ(map->ClickPanel->Picture(), pictureBefore);
  EXPECT_NE(m.Grid, grid);
  map->LocationmapUndoButton->trigger();
  EXPECT_EQ(m.Grid, grid);
  EXPECT_TRUE(map->Document->UndoList.empty());
}

TEST(MapInMainWindow, ASetupFitIsStoredWithTheProjectAndComesBack) {
  HandOverEnv env;
  TLocationMapForm* map = env.Map();
  ASSERT_NE(map, nullptr);
  // The user gives the map the whole work area, confirms the page margins,
  // fits the map in the setup dialog and saves the project.
  FrameOf(map)->showMaximized();
  Settle();
  env.forms["mapwerk::TMarginsSetupForm"] = [](QDialog& d) {
    static_cast<TMarginsSetupForm&>(d).Ok->click();
    return int(plat::mrNone);
  };
  map->PageSetupBtn->trigger();
  env.forms["mapwerk::TLocationMapGridForm"] = [](QDialog& d) {
    auto& form = static_cast<TLocationMapGridForm&>(d);
    form.AutoScale->click();
    form.OkBtn->click();
    return int(plat::mrNone);
  };
  map->LocGrid->trigger();
  ASSERT_EQ(env.modals, (QStringList{"mapwerk::TMarginsSetupForm", "mapwerk::TLocationMapGridForm"}));
  const TMapClass fitted = map->Document->Map;
  const QRect shown = FrameOnPicture(*map);
  ASSERT_TRUE(map->ClickPanel->rect().contains(shown));
  ASSERT_GT(fitted.MapScale, 0.0f);
  map->SaveProjectBtn->trigger();
  EXPECT_TRUE(env.messages.isEmpty()) << env.messages.join('\n').toStdString();

  // The program is started again on the project: the map shows the same view.
  env.Restart();
  map = env.Map();
  ASSERT_NE(map, nullptr);
  const TMapClass& back = map->Document->Map;
  EXPECT_FLOAT_EQ(back.MapScale, fitted.MapScale);
  EXPECT_FLOAT_EQ(back.MinHorValue, fitted.MinHorValue);
  EXPECT_FLOAT_EQ(back.MaxHorValue, fitted.MaxHorValue);
  EXPECT_FLOAT_EQ(back.MinVertValue, fitted.MinVertValue);
  EXPECT_FLOAT_EQ(back.MaxVertValue, fitted.MaxVertValue);
  EXPECT_EQ(back.DrawRect, fitted.DrawRect);
  EXPECT_NEAR(back.UnitsPerPixel, fitted.UnitsPerPixel, 1e-9 * fitted.UnitsPerPixel);
  EXPECT_DOUBLE_EQ(back.MinHor, fitted.MinHor);
  EXPECT_DOUBLE_EQ(back.MinVert, fitted.MinVert);
  EXPECT_FLOAT_EQ(back.HorAxisMajTic, fitted.HorAxisMajTic);
  EXPECT_EQ(FrameOnPicture(*map), shown);
}

// A scale of 0 or less typed in the setup dialog keeps the extent and the
// grid spacings typed with it: the map takes the scale that fits that
// extent into its picture, instead of fitting itself to its data again.
TEST(MapInMainWindow, ASetupScaleOfZeroOrLessKeepsTheExtentAndSpacingsTyped) {
  struct Case {
    double scale;
    double minHor, maxHor, minVert, maxVert;
  } cases[] = {{0.0, 512000.0, 513000.0, 5402500.0, 5403800.0},
               {-250.0, 512100.0, 512600.0, 5402900.0, 5403400.0},
               {0.0, 513000.0, 512000.0, 5403800.0, 5402500.0}};  // given the wrong way round
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    SCOPED_TRACE(c.minHor);
    HandOverEnv env;
    TLocationMapForm* map = env.Map();
    ASSERT_NE(map, nullptr);
    env.forms["mapwerk::TLocationMapGridForm"] = [&c](QDialog& d) {
      auto& form = static_cast<TLocationMapGridForm&>(d);
      form.MapScale->WriteValue(c.scale);
      form.MinHorValue->WriteValue(c.minHor);
      form.MaxHorValue->WriteValue(c.maxHor);
      form.MinVertValue->WriteValue(c.minVert);
      form.MaxVertValue->WriteValue(c.maxVert);
      form.GridGroup->Click(1);
      form.HorSpacing->WriteValue(125.0);
      form.VertSpacing->WriteValue(75.0);
      form.HorMajTic->WriteValue(250.0);
      form.VertMinTic->WriteValue(25.0);
      form.OkBtn->click();
      return int(plat::mrNone);
    };
    map->LocGrid->trigger();
    ASSERT_EQ(env.modals, QStringList{"mapwerk::TLocationMapGridForm"});
    const TMapClass& m = map->Document->Map;
    EXPECT_FLOAT_EQ(m.MinHorValue, float(std::min(c.minHor, c.maxHor)));
    EXPECT_FLOAT_EQ(m.MaxHorValue, float(std::max(c.minHor, c.maxHor)));
    EXPECT_FLOAT_EQ(m.MinVertValue, float(std::min(c.minVert, c.maxVert)));
    EXPECT_FLOAT_EQ(m.MaxVertValue, float(std::max(c.minVert, c.maxVert)));
    EXPECT_FLOAT_EQ(m.HorSpacing, 125.0f);
    EXPECT_FLOAT_EQ(m.VertSpacing, 75.0f);
    EXPECT_FLOAT_EQ(m.HorAxisMajTic, 250.0f);
    EXPECT_FLOAT_EQ(m.VertAxisMinTic, 25.0f);
    // The view shows the extent typed, at a scale that fits it.
    EXPECT_DOUBLE_EQ(m.MinHor, double(m.MinHorValue));
    EXPECT_DOUBLE_EQ(m.MaxVert, double(m.MaxVertValue));
    EXPECT_GT(m.MapScale, 0.0f);
    EXPECT_DOUBLE_EQ(m.UnitsPerPixel, m.UnitsPerPixelFromScale(double(m.MapScale)));
    const double w = m.DrawRect.Right - m.DrawRect.Left, h = m.DrawRect.Bottom - m.DrawRect.Top;
    EXPECT_NEAR(std::max((m.MaxHor - m.MinHor) / w, (m.MaxVert - m.MinVert) / h), m.UnitsPerPixel,
                1e-6 * m.UnitsPerPixel);
    EXPECT_TRUE(env.messages.isEmpty()) << env.messages.join('\n').toStdString();
  }
}

TEST(MapInMainWindow, CrowdedAxisLabelsAreThinnedSoNoneOverlap) {
  HandOverEnv env;
  TLocationMapForm* map = env.Map();
  ASSERT_NE(map, nullptr);
  TMapClass& t = map->Document->Map;
  t.AxisFont.Color = 0xFF00FF; // magenta labels, to find them
  t.AxisFont.Size = 10;
  // Major tics every 5 map units: far closer than a label is wide.
  env.forms["mapwerk::TLocationMapGridForm"] = [](QDialog& d) {
    auto& form = static_cast<TLocationMapGridForm&>(d);
    form.HorMajTic->WriteValue(5.0);
    form.VertMajTic->WriteValue(5.0);
    form.OkBtn->click();
    return int(plat::mrNone);
  };
  map->LocGrid->trigger();
  const QImage& picture = map->ClickPanel->Picture();
  const QRect frame = FrameOnPicture(*map);
  const int widest = WidestLabel(t);
  ASSERT_GT(widest, 20);
  // The labels under the top axis, and those beside the left axis (the
  // corner, where the two rows meet, left aside).
  const std::vector<QRect> top =
      Blobs(picture, Magentaish, QRect(frame.left() + 45, frame.top() + 1, frame.width() - 90, 40));
  const std::vector<QRect> left =
      Blobs(picture, Magentaish, QRect(frame.left() + 1, frame.top() + 45, 40, frame.height() - 90));
  for (const auto& [blobs, across] : {std::pair{top, true}, std::pair{left, false}}) {
    const auto runs = Runs(blobs, across);
    EXPECT_GE(runs.size(), 3u) << (across ? "top" : "left");
    for (const auto& r : runs)
      EXPECT_LE(r.second - r.first + 1, widest + 2) << (across ? "top" : "left") << ": labels run into each other";
  }
}

// A borehole with well symbol 0 has no symbol on the map, upright or
// deviated: the map draws the same as for a blank symbol (a space), and no
// character 0 reaches the picture.
TEST(MapInMainWindow, ABoreholeWithWellSymbolZeroShowsNoSymbol) {
  HandOverEnv env;
  TLocationMapForm* map = env.Map();
  ASSERT_NE(map, nullptr);
  TDataMod& doc = *map->Document;
  ASSERT_FALSE(doc.Boreholes().empty());
  const SLog collar = doc.Boreholes()[0];
  const auto picture = [&](int symbol, bool deviated) {
    SLog& b = doc.Boreholes()[0];
    b.WellSymbol = symbol;
    b.DevSurvey.Deviated = deviated;
    b.DevSurvey.Readings.clear();
    if (deviated) {
      // The trace heads north-west, away from the symbol and the label.
      SReadingPoint end;
      end.X = collar.X - 30.0 * doc.Map.UnitsPerPixel;
      end.Y = collar.Y + 30.0 * doc.Map.UnitsPerPixel;
      b.DevSurvey.Readings.push_back(end);
    }
    doc.DrawMap(*map->ClickPanel, map->OutputScale);
    return map->ClickPanel->Picture().copy();
  };
  const auto differing = [](const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return -1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x)
        if (a.pixel(x, y) != b.pixel(x, y)) ++n;
    return n;
  };
  for (const bool deviated : {false, true}) {
    SCOPED_TRACE(deviated ? "deviated" : "upright");
    const QImage blank = picture(' ', deviated);
    EXPECT_EQ(differing(picture(0, deviated), blank), 0);
    // The low byte is the symbol: 256 is 0 too.
    EXPECT_EQ(differing(picture(256, deviated), blank), 0);
    // A symbol that is there shows.
    EXPECT_GT(differing(picture(43, deviated), blank), 0);
  }
}

TEST(MapInMainWindow, ClosingTheMapMinimisesItAndTheMainWindowBringsItBack) {
  HandOverEnv env;
  QPointer<TLocationMapForm> map = env.Map();
  ASSERT_NE(map, nullptr);
  QMdiSubWindow* frame = FrameOf(map);
  ASSERT_NE(frame, nullptr);
  frame->close(); // the close box of the map window
  Settle();
  ASSERT_FALSE(map.isNull()) << "the map was destroyed";
  EXPECT_TRUE(FrameOf(map)->isMinimized());
  EXPECT_EQ(env.window->LocationMap.data(), map.data());

  // Sections still get the map's borehole records...
  const QString number = QStringLiteral("BH-01");
  const SLog record = env.window->GetBoreholeFromMap<SLog>(number);
  EXPECT_EQ(record.BoreholeNumber.trimmed(), number);
  EXPECT_NE(record.X, 0.0);
  // ... and key maps are drawn.
  QImage page(300, 200, QImage::Format_RGB32);
  page.fill(Qt::white);
  {
    plat::Canvas canvas(&page);
    tagMAPINFO info;
    info.Canvas = &canvas;
    info.UseMapExtent = true;
    info.Target = {10, 10, 290, 190};
    info.ShowAllBoreholes = true;
    info.ShowAxis = true;
    plat::SendMessage(plat::WindowHandle(map), WM_LOCMAP_DRAWKEYMAP, 0, reinterpret_cast<plat::LPARAM>(&info));
  }
  EXPECT_FALSE(Inked(page).isEmpty());

  // "New Cross Section" of the main window brings the map back with its toolbar.
  env.window->Action(QStringLiteral("NewXSec"))->trigger();
  Settle();
  EXPECT_FALSE(FrameOf(map)->isMinimized());
  EXPECT_TRUE(FrameOf(map)->isMaximized());
  EXPECT_FALSE(map->NewSectionBar->isHidden());
  ExpectFills(map->ClickPanel->Picture(), 0.8, "back from New Cross Section");
  map->CANCELBtnClick();

  // Closed again, it comes back from the main window's Window menu.
  FrameOf(map)->close();
  Settle();
  ASSERT_FALSE(map.isNull());
  ASSERT_TRUE(FrameOf(map)->isMinimized());
  QMenu* windows = nullptr;
  for (QMenu* m : env.window->findChildren<QMenu*>())
    if (m->objectName() == QLatin1String("WindowMenu")) windows = m;
  ASSERT_NE(windows, nullptr);
  emit windows->aboutToShow();
  QAction* item = nullptr;
  for (QAction* a : windows->actions())
    if (a->text().contains(QLatin1String("Location Map"))) item = a;
  ASSERT_NE(item, nullptr);
  item->trigger();
  Settle();
  EXPECT_FALSE(FrameOf(map)->isMinimized());
  EXPECT_TRUE(FrameOf(map)->isMaximized());
  EXPECT_EQ(env.window->mdiArea()->activeSubWindow(), FrameOf(map));
}

TEST(MapInMainWindow, ThePrintFillsThePageWithTextsAndPensScaledLikeTheMap) {
  HandOverEnv env;
  TLocationMapForm* map = env.Map();
  ASSERT_NE(map, nullptr);
  // A map window of the size a user may give it beside a section.
  QMdiSubWindow* frame = FrameOf(map);
  frame->showNormal();
  frame->resize(520, 420);
  Settle();
  map->LocZoomFull->trigger();
  TDataMod& doc = *map->Document;
  doc.Map.AxisFont.Color = 0xFF00FF;              // magenta axis labels
  doc.BoreholeObjects.LabelFont.Color = 0x00FF00; // green borehole labels
  doc.BoreholeObjects.LabelFont.Size = 10;
  map->LocZoomFull->trigger(); // redrawn
  const QImage screen = map->ClickPanel->Picture();
  const QRect onScreen = Inked(screen);
  ASSERT_FALSE(onScreen.isEmpty());

  const QString folder = cwtest::TempDir("print");
  const QString pdf = PrintToPdf(env, map, folder);
  ASSERT_TRUE(QFile::exists(pdf)) << env.messages.join('\n').toStdString();
  EXPECT_TRUE(env.messages.isEmpty()) << env.messages.join('\n').toStdString();

  // The page as a person sees it, at 150 pixels per inch.
  QProcess render;
  ASSERT_TRUE(RenderPage(render, pdf, folder)) << "pdftoppm (poppler-utils) is needed to look at the printed page";
  ASSERT_EQ(render.exitCode(), 0) << render.readAllStandardError().toStdString();
  const QImage page(folder + QStringLiteral("/page.png"));
  ASSERT_FALSE(page.isNull());
  EXPECT_GT(page.width(), page.height()); // landscape

  // The map fills the printable part of the page in one direction (the page
  // keeps a margin of at most half an inch on every side) and is centred.
  const QRect onPage = Inked(page);
  ASSERT_FALSE(onPage.isEmpty());
  const int margin = 75 + 2;
  EXPECT_TRUE(onPage.width() >= page.width() - 2 * margin - 20 || onPage.height() >= page.height() - 2 * margin - 20)
      << onPage.width() << " x " << onPage.height() << " on a page of " << page.width() << " x " << page.height();
  EXPECT_NEAR(onPage.center().x(), page.width() / 2, 25);
  EXPECT_NEAR(onPage.center().y(), page.height() / 2, 25);
  // The layout is the screen's: the same proportions.
  EXPECT_NEAR(double(onPage.width()) / onPage.height(), double(onScreen.width()) / onScreen.height(), 0.05);

  // Texts keep their size against the map: a label is as tall, measured in
  // map widths, on paper as on screen.
  const double enlarged = double(onPage.width()) / onScreen.width();
  for (const auto& [name, colour] :
       {std::pair{"axis labels", std::function<bool(QRgb)>(Magentaish)}, std::pair{"borehole labels", std::function<bool(QRgb)>(Greenish)}}) {
    const int screenHeight = GlyphHeight(Blobs(screen, colour));
    const int pageHeight = GlyphHeight(Blobs(page, colour));
    ASSERT_GT(screenHeight, 4) << name;
    EXPECT_NEAR(pageHeight / enlarged, screenHeight, 0.2 * screenHeight + 1) << name;
  }
  // The screen is drawn again at its own scale.
  EXPECT_EQ(doc.OutputScale.ScaleX, 1.0);
  EXPECT_EQ(map->ClickPanel->Picture(), screen);
}

namespace {

// The program ends and starts again with the project on its command line
// and its map shown, its main window at two thirds of the size given (as it
// starts before a window manager maximises it), and its deferred start-up
// (the project and its map) run.
void StartAgainWithTheProject(HandOverEnv& env, QSize full) {
  env.window.reset();
  Settle();
  Prefs().ShowLocationMap = true;
  SaveSettings(Prefs(), env.main);
  TMainFormOptions o;
  o.Params = {env.installed.projectId, env.installed.projectName, env.installed.projectFolder};
  o.ProgramFolder = env.programFolder;
  o.SectionOpenDelayMs = 0;
  env.window = std::make_unique<TMainForm>(o);
  env.window->LocationMapClass = plat::FindClass(QStringLiteral("TLocationMapForm"));
  env.window->resize(full.width() * 2 / 3, full.height() * 2 / 3);
  env.window->show();
  Settle();
}

} // namespace

// The map saved, the program started again with the project (the main window
// takes its full size only after the deferred start-up has opened the map,
// as a window manager maximises it): the map is drawn as Open Project draws
// it at that size, and Zoom to Full Screen shows every borehole.
TEST(MapInMainWindow, AfterASaveTheNextStartDrawsTheMapAsOpenProjectDoes) {
  HandOverEnv env;
  ASSERT_NE(env.Map(), nullptr);
  env.Map()->SaveProjectBtn->trigger();
  ASSERT_FALSE(env.Map()->Document->Modified());
  ASSERT_GT(env.Map()->Document->Map.MapScale, 0.0f);

  // Open Project on the project, in the main window of the fixture's size.
  env.ChooseOnOpenProject(env.installed.projectId);
  env.window->Action(QStringLiteral("FileOpenItem"))->trigger();
  Settle();
  const TLocationMapForm* opened = env.Map();
  ASSERT_NE(opened, nullptr);
  const QSize mainSize = env.window->size();
  const TMapClass byOpen = opened->Document->Map;
  const QImage pictureByOpen = opened->ClickPanel->Picture();
  ASSERT_FALSE(pictureByOpen.isNull());

  // The program ends and starts again with the project on its command line.
  StartAgainWithTheProject(env, mainSize);
  TLocationMapForm* started = env.Map();
  ASSERT_NE(started, nullptr);
  env.window->resize(mainSize);
  Settle();
  const TMapClass& byStart = started->Document->Map;
  EXPECT_EQ(byStart.MapScale, byOpen.MapScale);
  EXPECT_EQ(byStart.DrawRect, byOpen.DrawRect);
  EXPECT_DOUBLE_EQ(byStart.UnitsPerPixel, byOpen.UnitsPerPixel);
  EXPECT_DOUBLE_EQ(byStart.MinHor, byOpen.MinHor);
  EXPECT_DOUBLE_EQ(byStart.MinVert, byOpen.MinVert);
  EXPECT_EQ(started->ClickPanel->Picture(), pictureByOpen);

  started->LocZoomFull->trigger();
  const QRect picture = started->ClickPanel->rect();
  for (const SLog& b : started->Document->Boreholes())
    EXPECT_TRUE(picture.contains(byStart.WorldToScreen(b.X, true), byStart.WorldToScreen(b.Y, false)))
        << b.BoreholeNumber.toStdString();
  EXPECT_EQ(started->ClickPanel->Picture(), pictureByOpen);
}

// The map first drawn at a size its scale fitted itself, in a main window
// that takes its full size only after the map was set up (as the program
// starts before the window manager maximises it), then saved: the scale
// stored is the one of the map as it was drawn, and the next start, and
// Open Project, draw it as it was when it was saved.
TEST(MapInMainWindow, AMapSavedAfterItsWindowGrewComesBackAsItWasSaved) {
  HandOverEnv env;
  const QSize full = env.window->size();
  const auto startSmallThenGrow = [&env, full] {
    StartAgainWithTheProject(env, full);
    env.window->resize(full);
    Settle();
    return env.Map();
  };
  TLocationMapForm* first = startSmallThenGrow();
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(first->Document->Map.ScaleFitted);
  const QImage drawn = first->ClickPanel->Picture();
  const double unitsDrawn = first->Document->Map.UnitsPerPixel;
  ASSERT_FALSE(drawn.isNull());
  first->SaveProjectBtn->trigger();
  ASSERT_FALSE(first->Document->Modified());
  // The scale saved gives the units per pixel of the map as it was drawn.
  EXPECT_NEAR(first->Document->Map.UnitsPerPixelFromScale(double(first->Document->Map.MapScale)), unitsDrawn,
              unitsDrawn * 1e-6);

  TLocationMapForm* again = startSmallThenGrow();
  ASSERT_NE(again, nullptr);
  EXPECT_FALSE(again->Document->Map.ScaleFitted);
  EXPECT_NEAR(again->Document->Map.UnitsPerPixel, unitsDrawn, unitsDrawn * 1e-6);
  EXPECT_EQ(again->ClickPanel->Picture(), drawn);

  env.ChooseOnOpenProject(env.installed.projectId);
  env.window->Action(QStringLiteral("FileOpenItem"))->trigger();
  Settle();
  ASSERT_NE(env.Map(), nullptr);
  EXPECT_EQ(env.Map()->ClickPanel->Picture(), drawn);
}

namespace {

bool Yellowish(QRgb p) { return qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) < 80; }
bool Blackish(QRgb p) { return qRed(p) < 90 && qGreen(p) < 90 && qBlue(p) < 90; }

// The largest box of yellow (a label's background) and the pixels of text
// (black) inside it, as a share of its height from its top: where the text
// starts and ends. Empty when no text is inside.
struct LabelLook {
  QRect box;
  int textPixels = 0;
  double top = 0, bottom = 0;
};
LabelLook LookAtLabel(const QImage& image) {
  LabelLook look;
  for (const QRect& b : Blobs(image, Yellowish))
    if (b.width() * b.height() > look.box.width() * look.box.height()) look.box = b;
  // The frame's edges left out.
  const QRect inside = look.box.adjusted(2, 2, -2, -2);
  int t = INT_MAX, bt = -1;
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x)
      if (Blackish(image.pixel(x, y))) {
        ++look.textPixels;
        t = std::min(t, y);
        bt = std::max(bt, y);
      }
  if (look.textPixels > 0) {
    look.top = double(t - look.box.top()) / look.box.height();
    look.bottom = double(bt - look.box.top()) / look.box.height();
  }
  return look;
}

} // namespace

// A label typed into a box of about 80 x 25 pixels, lower than a line and its
// margins: its text is on the screen as on the printed page, and the
// Paragraph Text dialog shows the font the label is stored in.
TEST(MapInMainWindow, ALabelInALowBoxShowsItsTextOnTheScreenAsOnPaper) {
  HandOverEnv env;
  TLocationMapForm* map = env.Map();
  ASSERT_NE(map, nullptr);
  map->LocZoomFull->trigger();
  const TMapClass& t = map->Document->Map;
  // A free part of the map: no borehole, path or line crosses it.
  const QPoint from(t.WorldToScreen(512466.0, true), t.WorldToScreen(5403115.0, false));
  const QPoint to = from + QPoint(80, 25);

  QStringList fontsShown;
  env.forms[QStringLiteral("QDialog")] = [&fontsShown](QDialog& d) {
    auto* form = dynamic_cast<TParagraphForm*>(&d);
    if (!form) return int(plat::mrCancel);
    form->Text->setFocus();
    for (const QChar c : QStringLiteral("Tiny")) {
      QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
      QCoreApplication::sendEvent(form->Text, &key);
    }
    fontsShown << form->WPToolBar1->FontName->currentText() + QLatin1Char(' ') +
                      form->WPToolBar1->FontSize->currentText();
    form->BackgroundColorRect->SetBrushColor(0x00FFFF); // yellow, to find the box by
    form->OkBtn->click();
    return int(plat::mrNone);
  };
  map->ParagraphTextBtn->trigger();
  Drag(map->ClickPanel, from, to);
  Settle();
  ASSERT_EQ(map->Document->ParagraphObjects.Items.size(), 1u);
  const QString stored = map->Document->ParagraphObjects.Items[0].pText;
  ASSERT_TRUE(stored.contains(QLatin1String("Arial")) && stored.contains(QLatin1String("\\fs20 Tiny")))
      << stored.toStdString();

  // The dialog opened on the stored label shows its font, Arial 10.
  env.forms[QStringLiteral("QDialog")] = [&fontsShown](QDialog& d) {
    auto* form = dynamic_cast<TParagraphForm*>(&d);
    if (form)
      fontsShown << form->WPToolBar1->FontName->currentText() + QLatin1Char(' ') +
                        form->WPToolBar1->FontSize->currentText();
    return int(plat::mrCancel);
  };
  map->ParagraphItem->trigger();
  EXPECT_EQ(fontsShown, (QStringList{"Arial 10", "Arial 10"}));

  const LabelLook onScreen = LookAtLabel(map->ClickPanel->Picture());
  ASSERT_GT(onScreen.box.height(), 15);
  EXPECT_GT(onScreen.textPixels, 20);

  const QString folder = cwtest::TempDir("lowlabel");
  const QString pdf = PrintToPdf(env, map, folder);
  ASSERT_TRUE(QFile::exists(pdf)) << env.messages.join('\n').toStdString();
  QProcess render;
  ASSERT_TRUE(RenderPage(render, pdf, folder)) << "pdftoppm (poppler-utils) is needed to look at the printed page";
  const QImage page(folder + QStringLiteral("/page.png"));
  ASSERT_FALSE(page.isNull());
  const LabelLook onPaper = LookAtLabel(page);
  ASSERT_GT(onPaper.box.height(), onScreen.box.height());
  EXPECT_GT(onPaper.textPixels, 20);
  // The text stands in the box where the screen shows it.
  EXPECT_NEAR(onPaper.top, onScreen.top, 0.12);
  EXPECT_NEAR(onPaper.bottom, onScreen.bottom, 0.12);
}
