// The template designer in the editor window: what a press on the template
// page reaches and what it starts, the hover feedback, moving and resizing
// the template's blocks and page objects with the result written back,
// header lines dragged, page objects added with the template toolbar's
// tools, and the unsaved mark, the undo snapshots and the bad input of all
// of it.
#include "EditorTestSupport.h"

#include "Rtf.h"
#include "ScopedAnswerers.h"
#include "editor/AddLineForm.h"
#include "editor/LogBitmapsForm.h"
#include "editor/ParagraphTextForm.h"
#include "editor/RectangleForm.h"
#include "editor/ScaleBarForm.h"
#include "editor/TemplateDesigner.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QTextDocument>
#include <QTextEdit>
#include <gtest/gtest.h>

using editortest::Env;
using editortest::Frame;
using editortest::Scalar;

// How a failure shows a rectangle.
static void PrintTo(const TRect& r, std::ostream* os) {
  *os << "(" << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom << ")";
}

namespace {

const QString kTemplate = QStringLiteral("Default");
const QString kTemplateQuestion =
    QStringLiteral("Warning|Changes to the Template have not been saved. Do you wish to save them now?");

SParaText Para(int l, int t, int r, int b) {
  SParaText p;
  p.Left = l, p.Top = t, p.Right = r, p.Bottom = b;
  return p;
}

SBitmap Picture(int l, int t, int r, int b, bool stretch) {
  SBitmap p;
  p.Left = l, p.Top = t, p.Right = r, p.Bottom = b;
  p.X = l + (r - l) / 2, p.Y = t + (b - t) / 2;
  p.Stretch = stretch;
  return p;
}

SLine Line(int x1, int y1, int x2, int y2) {
  SLine l;
  l.X1 = x1, l.Y1 = y1, l.X2 = x2, l.Y2 = y2;
  return l;
}

SRectangle Box(int l, int t, int r, int b) {
  SRectangle x;
  x.Left = l, x.Top = t, x.Right = r, x.Bottom = b;
  return x;
}

// The "Default" template (letter, landscape, in hundredths of an inch: 1100
// x 850; pick tolerance 8) laid out for the tests:
//   paragraphs 0 (150,80,350,180) and 1 (250,150,450,250), overlapping;
//   bitmaps 0 (500,80,700,180) stretched and 1 (750,250,950,350) not;
//   lines 0 (750,100)-(950,100) and 1 (225,650)-(225,800), ends on the title bar;
//   rectangle 0 (40,40,1060,810) round the page;
//   title bar (50,650,549,800), hidden, with "Project" at (240,660),
//   "Section" at (240,700) and "Sec" at (244,704) left-aligned;
//   legend (562,650,1050,800); section area (100,50,1050,600);
//   location map (120,400,320,580), hidden; scale bar drawn at (600,615,800,635).
void Arrange(TFenceDiagramForm& form) {
  STemplate& t = form.Doc().Template;
  t.Paragraphs = {Para(150, 80, 350, 180), Para(250, 150, 450, 250)};
  t.Bitmaps = {Picture(500, 80, 700, 180, true), Picture(750, 250, 950, 350, false)};
  t.Lines = {Line(750, 100, 950, 100), Line(225, 650, 225, 800)};
  t.Rectangles = {Box(40, 40, 1060, 810)};
  t.TitleBar.Rect = {50, 650, 549, 800};
  t.TitleBar.Visible = false;
  t.TitleBar.HeaderAlignLeft = true;
  t.Headers = {{QStringLiteral("Project"), 240, 660}, {QStringLiteral("Section"), 240, 700},
               {QStringLiteral("Sec"), 244, 704}};
  t.Legend.Rect = {562, 650, 1050, 800};
  t.Fence.FenceAreaRect = {100, 50, 1050, 600};
  t.KeyMap.Rect = {120, 400, 320, 580};
  t.KeyMap.Visible = false;
  t.ScaleBar.Visible = true;
  t.ScaleBar.Divisions = 5;
  t.ScaleBar.X = 700;
  t.ScaleBar.Y = 625;
  t.ScaleBar.Height = 20;
  t.ScaleBar.Length = 50.0;
  form.RepaintPage();
  // Where the bar is taken to be drawn, whatever the section's scale.
  t.ScaleBar.DrawnRect = {600, 615, 800, 635};
}

QPoint PagePixel(TFenceDiagramForm& form, int x, int y) {
  return QPoint(form.View.Geo.FromPageToPixX(x), form.View.Geo.FromPageToPixY(y));
}

// A left drag on the page image, in pixels, with one move on the way.
void DragPixels(TFenceDiagramForm& form, QPoint from, QPoint to) {
  form.ImageMouseDown(Qt::LeftButton, Qt::NoModifier, from.x(), from.y());
  form.ImageMouseMove(Qt::NoModifier, to.x(), to.y(), Qt::LeftButton);
  form.ImageMouseUp(Qt::LeftButton, Qt::NoModifier, to.x(), to.y());
}

// A drag in page positions through the window's designer.
void DragPage(TFenceDiagramForm& form, QPoint from, QPoint to) {
  TTemplateDesigner& d = form.Designer();
  d.TemEditButtonDown(from.x(), from.y());
  if (d.IsSizing()) {
    d.TemTrackSizing(to.x(), to.y());
    d.TemEndSizing(to.x(), to.y());
  } else if (d.IsMoving()) {
    d.TemTrackMove(to.x(), to.y());
    d.TemEndMove(to.x(), to.y());
  }
}

QString Mark(Env& env) { return env.window->StatusPanel(2)->text(); }

QString PlainText(const QString& rtf) {
  QTextDocument doc;
  plat::ReadRtf(rtf.toLatin1(), doc);
  return doc.toPlainText();
}

// A page-object dialog closed with OK.
template <class Form>
int PressOk(QDialog& d) {
  static_cast<Form&>(d).OkBtnClick();
  return int(plat::mrNone);
}

TRect RectOf(const SParaText& p) { return {p.Left, p.Top, p.Right, p.Bottom}; }
TRect RectOf(const SBitmap& p) { return {p.Left, p.Top, p.Right, p.Bottom}; }
TRect RectOf(const SRectangle& p) { return {p.Left, p.Top, p.Right, p.Bottom}; }

// The template window on "Default".
TFenceDiagramForm* OpenDefault(Env& env) {
  TFenceDiagramForm* form = env.OpenTemplate(kTemplate);
  if (form) {
    EXPECT_EQ(form->EditMode, 2);
  }
  return form;
}

} // namespace

// ---------------------------------------------------------------------------
// What a press reaches

TEST(TemplateDesignerHits, APressTakesTheFirstElementInOrderAndActsByItsZone) {
  Env env;
  TFenceDiagramForm* form = OpenDefault(env);
  ASSERT_NE(form, nullptr);
  TTemplateDesigner& designer = form->Designer();
  ASSERT_EQ(designer.PickTolerance(), 8);
  Arrange(*form);
  // The header lines' boxes are large enough for the points below.
  ASSERT_GE(designer.HeaderBox(2).Width(), 10);
  ASSERT_GE(designer.HeaderBox(1).Height(), 10);
  EXPECT_EQ(designer.HeaderBox(0).Left, 240);

  // What a press did: a drag begun, a page-object dialog shown (at which
  // object) or a template command run.
  QStringList done;
  env.forms["TParagraphTextForm"] = [&](QDialog& d) {
    done << QStringLiteral("dialog paragraph #%1").arg(static_cast<TParagraphTextForm&>(d).ParagraphIndex);
    return int(plat::mrCancel);
  };
  env.forms["TLogBitmapsForm"] = [&](QDialog& d) {
    done << QStringLiteral("dialog bitmap #%1").arg(static_cast<TLogBitmapsForm&>(d).BitmapIndex);
    return int(plat::mrCancel);
  };
  env.forms["TAddLineForm"] = [&](QDialog& d) {
    done << QStringLiteral("dialog line #%1").arg(static_cast<TAddLineForm&>(d).LineIndex);
    return int(plat::mrCancel);
  };
  env.forms["TRectangleForm"] = [&](QDialog& d) {
    done << QStringLiteral("dialog rectangle #%1").arg(static_cast<TRectangleForm&>(d).CurrentRectangle);
    return int(plat::mrCancel);
  };
  // The blocks' dialogs are the template menu's commands; only that the
  // press runs the command is of interest here.
  for (const char* item : {"TitleBarTemItem", "LegendTemItem", "StyleItem", "ScaleBarTemItem", "LocationMapTemItem"}) {
    QAction* a = form->MenuItem(QString::fromLatin1(item));
    ASSERT_NE(a, nullptr) << item;
    a->setEnabled(true);
    QObject::connect(a, &QAction::triggered, form, [&done, item] { done << QStringLiteral("command ") + item; });
  }
  const auto observe = [&] {
    const auto kind = [](TPageObjectKind k) { return QString::number(int(k)); };
    if (designer.IsSizing())
      done << QStringLiteral("resize %1 #%2").arg(kind(designer.SizingKind)).arg(designer.SelectedIndex);
    else if (designer.IsMoving() && designer.MovingKind == TPageObjectKind::TitleBarHeader)
      done << QStringLiteral("header %1").arg(designer.SelectedIndex);
    else if (designer.IsMoving())
      done << QStringLiteral("move %1 #%2").arg(kind(designer.MovingKind)).arg(designer.SelectedIndex);
    return done.isEmpty() ? QStringLiteral("none") : done.join(QLatin1Char('+'));
  };

  struct Case {
    const char* what;
    int x, y;
    const char* expected;
  } cases[] = {
      // Paragraphs come first; the grown rectangle is half open.
      {"tol left of a paragraph's left edge", 142, 130, "resize 1 #0"},
      {"tol right of its right edge", 358, 100, "command StyleItem"},
      {"paragraph centre", 250, 130, "move 1 #0"},
      {"two paragraphs: the lower index", 300, 165, "dialog paragraph #0"},
      {"the second paragraph's centre", 350, 200, "move 1 #1"},
      // Bitmaps: a picture at its own size has no border band.
      {"stretched bitmap's edge", 503, 130, "resize 2 #0"},
      {"stretched bitmap's centre", 600, 130, "move 2 #0"},
      {"unstretched bitmap's edge", 753, 300, "dialog bitmap #1"},
      {"unstretched bitmap's centre", 850, 300, "move 2 #1"},
      // Lines are reached at their ends and only edited.
      {"line start", 755, 104, "dialog line #0"},
      {"middle of a line", 850, 100, "command StyleItem"},
      {"line end inside the title bar", 228, 652, "dialog line #1"},
      // The scale bar tests its centre square first.
      {"scale bar centre square over the border band", 700, 617, "move 11 #0"},
      {"scale bar border band", 750, 617, "resize 11 #0"},
      {"scale bar left edge", 603, 625, "resize 11 #0"},
      {"scale bar inside", 650, 625, "command ScaleBarTemItem"},
      // The location map, hidden, over the section area.
      {"hidden location map's centre", 220, 490, "move 12 #0"},
      {"hidden location map's edge", 125, 450, "resize 12 #0"},
      {"hidden location map's inside", 160, 450, "command LocationMapTemItem"},
      // The title bar, hidden, with its header lines.
      {"hidden title bar's edge", 53, 700, "resize 7 #0"},
      {"hidden title bar's centre", 299, 725, "move 7 #0"},
      {"first header line", 242, 662, "header 0"},
      {"second header line alone", 242, 702, "header 1"},
      {"two header lines: the later one", 250, 708, "header 2"},
      {"title bar without a header line", 400, 760, "command TitleBarTemItem"},
      // The legend and the section area.
      {"legend's edge", 565, 700, "resize 9 #0"},
      {"legend's centre", 806, 725, "move 9 #0"},
      {"legend's inside", 700, 760, "command LegendTemItem"},
      {"section area's edge", 1047, 300, "resize 10 #0"},
      {"section area's centre", 575, 325, "move 10 #0"},
      // Rectangles come last.
      {"rectangle's edge", 44, 300, "resize 4 #0"},
      {"rectangle's inside", 60, 620, "dialog rectangle #0"},
      {"outside everything", 20, 20, "none"},
      {"below everything", 1055, 825, "none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Arrange(*form);
    done.clear();
    designer.TemEditButtonDown(c.x, c.y);
    EXPECT_EQ(observe(), c.expected);
    // The drag ends where it began.
    if (designer.IsSizing()) designer.TemEndSizing(c.x, c.y);
    if (designer.IsMoving()) designer.TemEndMove(c.x, c.y);
    EXPECT_FALSE(designer.Dragging());
  }
}

TEST(TemplateDesignerHits, ThePickToleranceIsThePickWidthInThePageUnit) {
  Env env;
  TFenceDiagramForm* form = OpenDefault(env);
  ASSERT_NE(form, nullptr);
  ASSERT_EQ(Prefs().PickWidth, 8);
  TTemplateDesigner& designer = form->Designer();
  EXPECT_EQ(designer.PickTolerance(), 8);
  // On a millimetre page 8 hundredths of an inch are 203.2 hundredths of a
  // millimetre, and a press that far off a paragraph still grabs its edge.
  STemplate& t = form->Doc().Template;
  t.Page.Type = SPage::A4;
  t.Page.Units = SPage::Millimetres;
  form->RepaintPage();
  EXPECT_EQ(designer.PickTolerance(), 203);
  t.Paragraphs = {Para(10000, 10000, 14000, 12000)};
  designer.TemEditButtonDown(10000 - 150, 11000);
  EXPECT_TRUE(designer.IsSizing());
  designer.TemTrackSizing(9000, 11000);
  designer.TemEndSizing(9000, 11000);
  EXPECT_EQ(RectOf(t.Paragraphs[0]), (TRect{9000, 10000, 14000, 12000}));
}

TEST(TemplateDesignerHits, HoveringShowsWhatAPressThereWouldDo) {
  Env env;
  TFenceDiagramForm* form = OpenDefault(env);
  ASSERT_NE(form, nullptr);
  TTemplateDesigner& designer = form->Designer();
  QWidget* image = form->findChild<QWidget*>(QStringLiteral("Image"));
  ASSERT_NE(image, nullptr);
  struct Case {
    int x, y;
    const char* status;
    Qt::CursorShape cursor;
  } cases[] = {
      {142, 130, "Edit Size of Paragraph", Qt::SizeHorCursor},
      {145, 85, "Edit Size of Paragraph", Qt::SizeFDiagCursor},
      {250, 130, "Move Paragraph", Qt::DragMoveCursor},
      {300, 165, "Edit Paragraph Text", Qt::PointingHandCursor},
      {503, 130, "Edit Size of Bitmap", Qt::SizeHorCursor},
      {753, 300, "Edit Bitmap", Qt::PointingHandCursor},
      {850, 300, "Move Bitmap", Qt::DragMoveCursor},
      {755, 104, "Edit Line", Qt::PointingHandCursor},
      {700, 617, "Move Scale Bar", Qt::DragMoveCursor},
      {603, 625, "Edit Size of Scale Bar", Qt::SizeHorCursor},
      {650, 625, "Edit Scale Bar", Qt::PointingHandCursor},
      {220, 490, "Move Location Map", Qt::DragMoveCursor},
      {160, 450, "Edit Location Map", Qt::PointingHandCursor},
      {53, 700, "Edit Size of Title Bar", Qt::SizeHorCursor},
      {299, 725, "Move Title Bar Block", Qt::DragMoveCursor},
      {242, 662, "Move Title Bar Text", Qt::DragMoveCursor},
      {400, 760, "Edit Title Bar", Qt::PointingHandCursor},
      {700, 760, "Edit Legend", Qt::PointingHandCursor},
      {806, 725, "Move Legend", Qt::DragMoveCursor},
      {575, 597, "Edit Size of Cross Section Area", Qt::SizeVerCursor},
      {1055, 45, "Edit Size of Cross Section Area", Qt::SizeBDiagCursor},
      {575, 325, "Move Cross Section Area", Qt::DragMoveCursor},
      {358, 100, "Edit Cross Section Area", Qt::PointingHandCursor},
      {60, 620, "Edit Rectangle", Qt::PointingHandCursor},
      {44, 300, "Edit Size of Rectangle", Qt::SizeHorCursor},
      {20, 20, "", Qt::ArrowCursor},
  };
  Arrange(*form);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    env.window->StatusPanel(0)->setText(QStringLiteral("unset"));
    designer.TemEditMouseMove(c.x, c.y);
    EXPECT_EQ(env.window->StatusPanel(0)->text(), c.status);
    EXPECT_EQ(image->cursor().shape(), c.cursor);
  }
  // Through the window, the position under the pointer follows in the next
  // panel.
  const QPoint p = PagePixel(*form, 250, 130);
  form->ImageMouseMove(Qt::NoModifier, p.x(), p.y());
  EXPECT_EQ(env.window->StatusPanel(0)->text(), "Move Paragraph");
  EXPECT_TRUE(env.window->StatusPanel(1)->text().startsWith("Position: ("))
      << env.window->StatusPanel(1)->text().toStdString();
}

// ---------------------------------------------------------------------------
// Where a drag's result goes

TEST(TemplateDesignerDrags, TheResultIsWrittenBackIntoItsElement) {
  Env env;
  TFenceDiagramForm* form = OpenDefault(env);
  ASSERT_NE(form, nullptr);
  STemplate& t = form->Doc().Template;
  strata::TStrataGeometry& g = form->View.Geo;
  // The section's horizontal scale and the page scale, per screen pixel.
  const auto scales = [&g] {
    g.UnitsPerPixelX = 0.25;
    g.PageUnitsPerPixelX = 1.25;
  };
  struct Case {
    const char* what;
    std::function<void()> arrange;  // after the common layout
    QPoint from, to;
    std::function<TRect()> result;
    TRect expected;
  } cases[] = {
      {"paragraph's left edge", [] {}, {145, 130}, {100, 130}, [&] { return RectOf(t.Paragraphs[0]); },
       {100, 80, 350, 180}},
      {"paragraph's left edge past its right edge", [] {}, {145, 130}, {400, 130},
       [&] { return RectOf(t.Paragraphs[0]); }, {350, 80, 400, 180}},
      {"paragraph's edge released where pressed", [] {}, {147, 130}, {147, 130},
       [&] { return RectOf(t.Paragraphs[0]); }, {147, 80, 350, 180}},
      {"paragraph moved", [] {}, {250, 130}, {270, 100}, [&] { return RectOf(t.Paragraphs[0]); },
       {170, 50, 370, 150}},
      {"paragraph moved back where it was", [] {}, {250, 130}, {250, 130}, [&] { return RectOf(t.Paragraphs[0]); },
       {150, 80, 350, 180}},
      {"bitmap's corner",
       [&] {
         t.Paragraphs.clear();
         t.Bitmaps[0] = Picture(100, 40, 250, 100, true);
       },
       {248, 98}, {301, 141}, [&] { return RectOf(t.Bitmaps[0]); }, {100, 40, 301, 141}},
      {"bitmap's centre follows",
       [&] {
         t.Paragraphs.clear();
         t.Bitmaps[0] = Picture(100, 40, 250, 100, true);
       },
       {248, 98}, {301, 141}, [&] { return TRect{t.Bitmaps[0].X, t.Bitmaps[0].Y, 0, 0}; }, {200, 90, 0, 0}},
      // Below the title bar, where no block is.
      {"rectangle moved partly off the page", [&] { t.Rectangles = {Box(300, 812, 500, 848)}; }, {400, 830},
       {410, 835}, [&] { return RectOf(t.Rectangles[0]); }, {310, 817, 510, 853}},
      {"title bar's bottom edge", [] {}, {300, 797}, {300, 820}, [&] { return t.TitleBar.Rect; },
       {50, 650, 549, 820}},
      {"title bar moved partly off the page", [] {}, {299, 725}, {199, 625}, [&] { return t.TitleBar.Rect; },
       {-50, 550, 449, 700}},
      {"header line pressed inside its text", [] {}, {255, 663}, {355, 663},
       [&] { return TRect{t.Headers[0].X, t.Headers[0].Y, 0, 0}; }, {355, 663, 0, 0}},
      {"legend's right edge", [] {}, {1047, 700}, {1080, 700}, [&] { return t.Legend.Rect; },
       {562, 650, 1080, 800}},
      {"section area moved", [] {}, {575, 325}, {585, 335}, [&] { return t.Fence.FenceAreaRect; },
       {110, 60, 1060, 610}},
      {"location map's corner", [] {}, {122, 402}, {100, 380}, [&] { return t.KeyMap.Rect; },
       {100, 380, 320, 580}},
      // The scale bar keeps its centre, height and ground length: 500
      // hundredths at 0.25 ground units and 1.25 hundredths a pixel are 100.
      {"scale bar's right edge", scales, {797, 625}, {1100, 625},
       [&] { return TRect{t.ScaleBar.X, t.ScaleBar.Y, t.ScaleBar.Height, int(t.ScaleBar.Length * 1000)}; },
       {850, 625, 20, 100000}},
      {"scale bar moved", scales, {700, 620}, {720, 630},
       [&] { return TRect{t.ScaleBar.X, t.ScaleBar.Y, t.ScaleBar.Height, int(t.ScaleBar.Length * 1000)}; },
       {720, 635, 20, 40000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Arrange(*form);
    c.arrange();
    env.messages.clear();
    DragPage(*form, c.from, c.to);
    EXPECT_FALSE(form->Designer().Dragging());
    EXPECT_EQ(c.result(), c.expected);
    EXPECT_TRUE(env.messages.isEmpty()) << env.messages.join("\n").toStdString();
  }
}

// ---------------------------------------------------------------------------
// Faults of the designer's drags

// Every drag that changes the template marks the window unsaved, so that
// closing it asks.
TEST(TemplateDesignerDrags, ADragMarksTheTemplateUnsavedAndClosingAsks) {
  Env env;
  TFenceDiagramForm* form = OpenDefault(env);
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(form->Saved);
  STemplate& t = form->Doc().Template;
  const TRect legend = t.Legend.Rect;
  const QPoint centre = PagePixel(*form, (legend.Left + legend.Right) / 2, (legend.Top + legend.Bottom) / 2);
  DragPixels(*form, centre, centre + QPoint(-30, -20));
  EXPECT_NE(t.Legend.Rect, legend);
  EXPECT_EQ(t.Legend.Rect.Width(), legend.Width());
  EXPECT_FALSE(form->Saved);
  EXPECT_EQ(Mark(env), "Modified");

  // Saved, then resized: marked again.
  env.window->Action("SaveTemplate")->trigger();
  ASSERT_TRUE(form->Saved);
  EXPECT_EQ(Scalar(env.ProgramDbPath(), "SELECT LLeft FROM TemplateLegend WHERE Name = :N", {{"N", kTemplate}}).toInt(),
            t.Legend.Rect.Left);
  const TRect moved = t.Legend.Rect;
  const QPoint edge = PagePixel(*form, moved.Right - 2, (moved.Top + moved.Bottom) / 2);
  DragPixels(*form, edge, edge + QPoint(25, 0));
  EXPECT_GT(t.Legend.Rect.Right, moved.Right);
  EXPECT_FALSE(form->Saved);

  QPointer<QMdiSubWindow> frame = Frame(form);
  env.messages.clear();
  frame->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(env.messages, QStringList{kTemplateQuestion});
  EXPECT_TRUE(frame.isNull());
}

// One undo snapshot per change: a drag that changes something adds one, a
// drag that changes nothing adds none, and one undo takes the change back.
TEST(TemplateDesignerDrags, ADragTakesOneUndoSnapshotPerChange) {
  Env env;
  TFenceDiagramForm* form = OpenDefault(env);
  ASSERT_NE(form, nullptr);
  STemplate& t = form->Doc().Template;
  const TRect legend = t.Legend.Rect;
  const QPoint centre = PagePixel(*form, (legend.Left + legend.Right) / 2, (legend.Top + legend.Bottom) / 2);
  ASSERT_TRUE(form->UndoList.empty());

  DragPixels(*form, centre, centre);
  EXPECT_EQ(t.Legend.Rect, legend);
  EXPECT_TRUE(form->UndoList.empty());
  EXPECT_TRUE(form->Saved);

  DragPixels(*form, centre, centre + QPoint(40, -30));
  const TRect moved = t.Legend.Rect;
  EXPECT_NE(moved, legend);
  EXPECT_EQ(form->UndoList.size(), 1u);
  const QPoint edge = PagePixel(*form, moved.Left + 2, (moved.Top + moved.Bottom) / 2);
  DragPixels(*form, edge, edge + QPoint(-20, 0));
  EXPECT_LT(t.Legend.Rect.Left, moved.Left);
  EXPECT_EQ(form->UndoList.size(), 2u);

  env.window->Action("UndoTemplate")->trigger();
  EXPECT_EQ(t.Legend.Rect, moved);
  env.window->Action("UndoTemplate")->trigger();
  EXPECT_EQ(t.Legend.Rect, legend);
  EXPECT_TRUE(form->UndoList.empty());
}

// The scale bar of a template page is drawn with the template's length, so
// that resizing it (or setting its length in its dialog) shows.
TEST(TemplateDesignerDrags, ResizingTheScaleBarChangesTheBarDrawn) {
  Env env;
  TFenceDiagramForm* form = OpenDefault(env);
  ASSERT_NE(form, nullptr);
  STemplate& t = form->Doc().Template;
  const strata::TStrataGeometry& g = form->View.Geo;
  t.ScaleBar.Visible = true;
  form->RepaintPage();
  // The bar's drawn width in pixels is its length at the section's scale.
  const auto drawnPixels = [&] { return g.FromPageToPixRect(t.ScaleBar.DrawnRect).Width(); };
  const auto lengthPixels = [&] { return t.ScaleBar.Length / g.UnitsPerPixelX; };
  ASSERT_EQ(t.ScaleBar.Length, 50.0);
  EXPECT_NEAR(drawnPixels(), lengthPixels(), 2.0);

  const TRect bar = g.FromPageToPixRect(t.ScaleBar.DrawnRect);
  const QPoint edge(bar.Right - 1, bar.Top);
  DragPixels(*form, edge, edge + QPoint(60, 0));
  EXPECT_GT(t.ScaleBar.Length, 50.0);
  EXPECT_NEAR(drawnPixels(), lengthPixels(), 2.0);
  EXPECT_NEAR(drawnPixels(), bar.Width() + 60, 2.0);

  env.forms["TScaleBarForm"] = [](QDialog& d) {
    static_cast<TScaleBarForm&>(d).ScaleBar.Length = 20.0;
    return int(plat::mrOk);
  };
  form->ScaleBarTemBtnClick();
  EXPECT_EQ(t.ScaleBar.Length, 20.0);
  EXPECT_NEAR(drawnPixels(), lengthPixels(), 2.0);
}

// ---------------------------------------------------------------------------
// Bad input

TEST(TemplateDesignerDrags, APlaceOffThePageOrAZeroSizeIsRefusedAndTheRightButtonLeavesTheDrag) {
  Env env;
  TFenceDiagramForm* form = OpenDefault(env);
  ASSERT_NE(form, nullptr);
  STemplate& t = form->Doc().Template;
  const TRect legend = t.Legend.Rect;
  const auto centreOf = [&](const TRect& r) { return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2); };

  struct Case {
    const char* what;
    QPoint from, to;  // page positions
    QString message;
  } cases[] = {
      {"legend moved wholly off the page", centreOf(legend), centreOf(legend) + QPoint(0, 900),
       "Error - Legend|The Legend cannot be placed wholly off the page."},
      {"legend moved wholly off the left", centreOf(legend), centreOf(legend) - QPoint(1200, 0),
       "Error - Legend|The Legend cannot be placed wholly off the page."},
      {"legend's top edge onto its bottom", QPoint(centreOf(legend).x(), legend.Top + 2),
       QPoint(centreOf(legend).x(), legend.Bottom),
       "Error - Legend|The Legend cannot be made zero wide or zero high."},
      {"legend's left edge onto its right", QPoint(legend.Left + 2, centreOf(legend).y()),
       QPoint(legend.Right, centreOf(legend).y()),
       "Error - Legend|The Legend cannot be made zero wide or zero high."},
      {"header line dragged off the page", QPoint(t.Headers[0].X + 2, t.Headers[0].Y + 2), QPoint(-500, -500),
       "Error - Title Bar Text|The Title Bar Text cannot be placed wholly off the page."},
  };
  const std::vector<STitleHeaders> headers = t.Headers;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    env.messages.clear();
    DragPage(*form, c.from, c.to);
    EXPECT_EQ(env.messages, QStringList{c.message});
    EXPECT_EQ(t.Legend.Rect, legend);
    EXPECT_EQ(t.Headers[0].X, headers[0].X);
    EXPECT_EQ(t.Headers[0].Y, headers[0].Y);
    EXPECT_TRUE(form->UndoList.empty());
    EXPECT_TRUE(form->Saved);
    EXPECT_FALSE(form->Designer().Dragging());
  }

  // The right button during a drag: neither its press nor its release nor
  // its menu ends the drag; the left release does.
  QWidget* image = form->findChild<QWidget*>(QStringLiteral("Image"));
  ASSERT_NE(image, nullptr);
  const QPoint from = PagePixel(*form, centreOf(legend).x(), centreOf(legend).y());
  const QPoint to = from + QPoint(-50, -40);
  form->ImageMouseDown(Qt::LeftButton, Qt::NoModifier, from.x(), from.y());
  form->ImageMouseMove(Qt::NoModifier, to.x(), to.y(), Qt::LeftButton);
  form->ImageMouseDown(Qt::RightButton, Qt::NoModifier, to.x(), to.y());
  QContextMenuEvent menu(QContextMenuEvent::Mouse, to, image->mapToGlobal(to));
  QCoreApplication::sendEvent(image, &menu);
  EXPECT_FALSE(form->TemPopupMenu->isVisible());
  form->ImageMouseUp(Qt::RightButton, Qt::NoModifier, to.x(), to.y());
  EXPECT_TRUE(form->Designer().IsMoving());
  EXPECT_EQ(t.Legend.Rect, legend);
  form->ImageMouseUp(Qt::LeftButton, Qt::NoModifier, to.x(), to.y());
  EXPECT_FALSE(form->Designer().Dragging());
  EXPECT_EQ(t.Legend.Rect.Left - legend.Left,
            form->View.Geo.FromPixToPageX(to.x()) - form->View.Geo.FromPixToPageX(from.x()));
  EXPECT_EQ(form->UndoList.size(), 1u);
  // Without a drag the right button's menu opens.
  QContextMenuEvent again(QContextMenuEvent::Mouse, to, image->mapToGlobal(to));
  QCoreApplication::sendEvent(image, &again);
  EXPECT_TRUE(form->TemPopupMenu->isVisible());
  form->TemPopupMenu->hide();
}

// ---------------------------------------------------------------------------
// Adding page objects on the template page

TEST(TemplateDesignerAdding, EachToolOfTheTemplateToolbarAddsItsObjectToTheTemplate) {
  Env env;
  TFenceDiagramForm* form = OpenDefault(env);
  ASSERT_NE(form, nullptr);
  const QString picture = QDir(env.bitmapFolder).filePath("logo.bmp");
  {
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(picture, "BMP"));
  }
  plat::ScopedAnswerers chooser(nullptr, nullptr, [&](const plat::FileDialogRequest&) { return picture; });
  env.forms["TParagraphTextForm"] = [](QDialog& d) {
    auto& f = static_cast<TParagraphTextForm&>(d);
    f.Text->setPlainText(QStringLiteral("Drawn by"));
    f.OkBtnClick();
    return int(plat::mrNone);
  };
  env.forms["TLogBitmapsForm"] = PressOk<TLogBitmapsForm>;
  env.forms["TAddLineForm"] = PressOk<TAddLineForm>;
  env.forms["TRectangleForm"] = PressOk<TRectangleForm>;

  STemplate& t = form->Doc().Template;
  const strata::TStrataGeometry& g = form->View.Geo;
  const auto page = [&g](QPoint p) { return QPoint(g.FromPixToPageX(p.x()), g.FromPixToPageY(p.y())); };
  const auto rows = [&env](const char* table) {
    return Scalar(env.ProgramDbPath(), QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Name = :N").arg(table),
                  {{"N", kTemplate}})
        .toInt();
  };
  struct Case {
    const char* tool;
    const char* table;
    QPoint from, to;  // page pixels of the press and the release
    std::function<int()> count;
    std::function<TRect()> last;  // the new object's place
    bool drag;                    // the place is the dragged rectangle (else the press point)
  } cases[] = {
      {"TemParagraphBtn", "TemplateParagraphs", PagePixel(*form, 700, 100), PagePixel(*form, 900, 160),
       [&] { return int(t.Paragraphs.size()); }, [&] { return RectOf(t.Paragraphs.back()); }, true},
      {"TemBitmapBtn", "TemplateBitmaps", PagePixel(*form, 300, 300), PagePixel(*form, 300, 300),
       [&] { return int(t.Bitmaps.size()); }, [&] { return TRect{t.Bitmaps.back().X, t.Bitmaps.back().Y, 0, 0}; },
       false},
      {"TemLineBtn", "TemplateLines", PagePixel(*form, 600, 620), PagePixel(*form, 1000, 640),
       [&] { return int(t.Lines.size()); },
       [&] { return TRect{t.Lines.back().X1, t.Lines.back().Y1, t.Lines.back().X2, t.Lines.back().Y2}; }, true},
      {"TemRectBtn", "TemplateRectangles", PagePixel(*form, 900, 500), PagePixel(*form, 700, 300),
       [&] { return int(t.Rectangles.size()); }, [&] { return RectOf(t.Rectangles.back()); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tool);
    QAction* tool = env.window->Action(QString::fromLatin1(c.tool));
    ASSERT_TRUE(tool->isEnabled());
    const int before = c.count();
    const std::size_t undo = form->UndoList.size();
    tool->trigger();
    EXPECT_NE(form->PlacementMode, 0);
    DragPixels(*form, c.from, c.to);
    EXPECT_EQ(form->PlacementMode, 0);
    ASSERT_EQ(c.count(), before + 1);
    const QPoint a = page(c.from), b = page(c.to);
    if (QString::fromLatin1(c.tool) == "TemLineBtn")
      EXPECT_EQ(c.last(), (TRect{a.x(), a.y(), b.x(), b.y()}));
    else if (c.drag)
      EXPECT_EQ(c.last(), (TRect{std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::max(a.x(), b.x()),
                                 std::max(a.y(), b.y())}));
    else
      EXPECT_EQ(c.last(), (TRect{a.x(), a.y(), 0, 0}));
    EXPECT_EQ(form->UndoList.size(), undo + 1);
    EXPECT_FALSE(form->Saved);
    // The section's own lists of the window stay empty.
    EXPECT_TRUE(form->Doc().Paragraphs.empty() && form->Doc().Bitmaps.empty() && form->Doc().Lines.empty() &&
                form->Doc().Rectangles.empty());
    // Stored with the template.
    const int stored = rows(c.table);
    env.window->Action("SaveTemplate")->trigger();
    EXPECT_TRUE(form->Saved);
    EXPECT_EQ(rows(c.table), stored + 1);
  }
  EXPECT_EQ(PlainText(t.Paragraphs.back().Text).trimmed(), "Drawn by");

  // A cancelled dialog adds nothing, takes no snapshot, leaves the template
  // saved and switches the tool off.
  env.forms.remove("TRectangleForm");
  const std::size_t count = t.Rectangles.size();
  const std::size_t undo = form->UndoList.size();
  env.window->Action("TemRectBtn")->trigger();
  DragPixels(*form, PagePixel(*form, 900, 500), PagePixel(*form, 700, 300));
  EXPECT_EQ(t.Rectangles.size(), count);
  EXPECT_EQ(form->UndoList.size(), undo);
  EXPECT_TRUE(form->Saved);
  EXPECT_EQ(form->PlacementMode, 0);
}
