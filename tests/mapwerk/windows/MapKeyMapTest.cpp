// The key map drawn into another window's canvas, and the map's printing.
#include "DataMod.h"
#include "MapDocFixture.h"
#include "Dialogs.h"
#include "LocationMapForm.h"
#include "MapPrintScale.h"
#include "MessageNumbers.h"
#include "ScopedAnswerers.h"
#include "TestSupport.h"

#include <QFile>
#include <QImage>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace mapwerk;
using mapedit_test::Is;

namespace {

// TColor keeps red in the lowest byte and blue in the highest, so these constants read the other
// way round from the usual RGB hex notation.
constexpr TColor kRed = 0x0000FF;
constexpr TColor kGreen = 0x00FF00;
constexpr TColor kBlue = 0xFF0000;

// Adds up the true results of Is over the whole image. The tests compare the sum with 0, which
// proves a colour absent everywhere rather than at a few sampled points.
int Count(const QImage& image, TColor c) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += Is(image, x, y, c);
  return n;
}

// The map window's document, zoomed in on its own picture; the saved extent
// is 0..1000 across and 0..400 up.
void SetUpMap(TDataMod& doc) {
  mapedit_test::AddBorehole(doc, QStringLiteral("B1"), 500, 200);
  TMapClass& m = doc.Map;
  // The transform is consistent in itself: the rectangle is 290 by 190 pixels and the extent 390 -
  // 100 = 290 by 240 - 50 = 190 units, which gives the 1.0 unit per pixel that the tests look for
  // after each drawing.
  mapedit_test::SetTransform(m, {{5, 6, 295, 196}, 100, 390, 50, 240, 1.0, 3.0, 3.0});
  mapedit_test::SetSavedExtent(m, 0, 1000, 0, 400);
  m.HorAxis = 0;
  m.VertAxis = 1;
  m.HorAxisMajTic = m.VertAxisMajTic = 500;
  m.HorAxisMinTic = m.VertAxisMinTic = 100;
  m.HorSpacing = m.VertSpacing = 100;
  // Each colour stands for one kind of output: green for grid lines and axis labels, blue for the
  // axes, red for the rectangle. A single count of a colour can then show that its kind was not
  // drawn.
  m.GridPen = {kGreen, 0, 1};
  m.AxisPen = {kBlue, 0, 3};
  m.AxisFont = {kGreen, 10, QStringLiteral("Arial"), 10, 0};
  SDRectangle r; // far beyond the saved extent on every side
  // The order is top, left, bottom, right: -500 to 900 upwards and -500 to 1500 across. All four
  // edges lie outside the extent, so any edge of red seen in the key map comes from clipping and
  // not from the rectangle itself.
  r.Rect = {900, -500, -500, 1500};
  r.Pen = {kRed, 0, 1};
  r.FillColor = kRed;
  doc.RectangleObjects.Items.push_back(r);
  doc.RectangleObjects.MapClass = &m;
  doc.LineObjects.MapClass = &m;
  // Label font and fence pen differ from the ones in Request, so the checks after the drawing can
  // tell a restored value from one the request left behind.
  doc.BoreholeObjects.LabelFont = {0, 10, QStringLiteral("Arial"), 8, 0};
  doc.CrossSectionObjects.FencePen = {0x123456, 1, 2};
}

tagMAPINFO Request(plat::Canvas& canvas) {
  tagMAPINFO info;
  // The record holds only the address of the canvas, so the canvas must outlive every use of the
  // returned record.
  info.Canvas = &canvas;
  info.MinHor = 0;
  info.MaxHor = 1000;
  info.MinVert = 0;
  info.MaxVert = 400;
  // The right and bottom edges are exclusive: the target is 200 by 100 pixels, and its last column
  // and row are 219 and 129.
  info.Target = {20, 30, 220, 130};
  info.ShowAxis = true;
  info.ShowRectangles = true;
  info.ShowAllBoreholes = false;
  info.ShowSelectedBoreholes = true;
  info.ShowAllPaths = true;
  info.ShowCurrentPath = false;
  info.CurrentSection = QStringLiteral("North");
  // The blanks are deliberate input: the borehole in SetUpMap is called "B1", so a plain
  // comparison of the two strings would not match.
  info.SelectedIds = {QStringLiteral(" B1 ")};
  info.LabelFont = {kRed, 10, QStringLiteral("Arial"), 12, 1};
  info.PathPen = {kRed, 7, 4};
  return info;
}

} // namespace

TEST(MapKeyMap, DrawsFittedIntoTheTargetThroughTheMapWindow) {
  TLocationMapForm form;
  TDataMod& doc = *form.Document;
  SetUpMap(doc);
  const TMapClass before = doc.Map;
  QImage page(300, 200, QImage::Format_RGB32);
  page.fill(Qt::white);
  {
    // The inner block ends the canvas before any pixel of the page is read.
    plat::Canvas canvas(&page);
    // The drawing does not put this region back. It leaves the canvas without a clip region, so a
    // caller that still needs its own must select it again.
    canvas.SelectClipRgn(plat::CreateRectRgn(0, 0, 300, 200)); // the caller's own region
    tagMAPINFO info = Request(canvas);
    EXPECT_EQ(plat::SendMessage(form.Handle(), WM_LOCMAP_DRAWKEYMAP, 0, reinterpret_cast<plat::LPARAM>(&info)), 0);
    EXPECT_FALSE(canvas.HasClipRgn());
  }
  // 1000 x 400 into 200 x 100: 10 units per pixel, the map takes 100 x 40
  // pixels at the bottom-left corner; objects are cut at that frame plus 2.
  EXPECT_TRUE(Is(page, 100, 100, kRed));
  // The scale is the longer side of the extent over the shorter side of the target, 1000 / 100 =
  // 10, not 1000 / 200 = 5. The map therefore covers x 20 to 120 and y 90 to 130. Widened by 2,
  // the clip runs from x = 18 up to but not including 122, and starts at y = 88.
  EXPECT_TRUE(Is(page, 18, 100, kRed));
  EXPECT_FALSE(Is(page, 17, 100, kRed));
  EXPECT_TRUE(Is(page, 121, 100, kRed));
  EXPECT_FALSE(Is(page, 122, 100, kRed));
  EXPECT_TRUE(Is(page, 100, 88, kRed));
  EXPECT_FALSE(Is(page, 100, 87, kRed));
  // Frame mode: the axes run along the whole target, one pixel wide, with short tics and no labels.
  EXPECT_TRUE(Is(page, 150, 129, kBlue));
  EXPECT_TRUE(Is(page, 150, 30, kBlue));
  // x = 155 lies midway between the minor tics at 150 and 160, so blue here could only come from
  // an axis thicker than one pixel. The axis pen in SetUpMap is 3 wide, which shows that frame
  // mode does not use that width.
  EXPECT_FALSE(Is(page, 155, 128, kBlue));
  EXPECT_TRUE(Is(page, 20, 60, kBlue));
  EXPECT_TRUE(Is(page, 219, 60, kBlue));
  // Tic positions follow from 10 units per pixel: 500 falls at 20 + 50 = 70, 600 at 80 and 1500 at
  // 170.
  EXPECT_TRUE(Is(page, 70, 126, kBlue)); // major tic at 500: 4 pixels
  EXPECT_FALSE(Is(page, 70, 124, kBlue));
  EXPECT_TRUE(Is(page, 170, 126, kBlue)); // at 1500, beyond the map, still inside the target
  EXPECT_TRUE(Is(page, 80, 128, kBlue)); // minor tic at 600: 2 pixels
  EXPECT_FALSE(Is(page, 80, 126, kBlue));
  EXPECT_EQ(Count(page, kGreen), 0); // no grid lines, no labels
  // x = 250 is to the right of the target's edge at 220, so the rest of the caller's page keeps
  // its colour.
  EXPECT_TRUE(Is(page, 250, 60, clWhite));

  // The map window's own state is back exactly.
  EXPECT_EQ(doc.Map.DrawRect, before.DrawRect);
  EXPECT_DOUBLE_EQ(doc.Map.UnitsPerPixel, 1.0);
  EXPECT_DOUBLE_EQ(doc.Map.ZoomFactor, 3.0);
  EXPECT_DOUBLE_EQ(doc.Map.MinHor, 100);
  EXPECT_DOUBLE_EQ(doc.Map.MaxHor, 390);
  EXPECT_DOUBLE_EQ(doc.Map.MinVert, 50);
  EXPECT_DOUBLE_EQ(doc.Map.MaxVert, 240);
  EXPECT_EQ(doc.Map.HorAxis, 0);
  EXPECT_EQ(doc.Map.VertAxis, 1);
  // Labels and grid lines were off and frame mode was on for the key map only. If these flags
  // stayed changed, the next drawing of the map window would lose its grid and labels.
  EXPECT_TRUE(doc.MapGrid.ShowAxisLabels);
  EXPECT_TRUE(doc.MapGrid.ShowAxes);
  EXPECT_TRUE(doc.MapGrid.ShowGridLines);
  EXPECT_FALSE(doc.MapGrid.FrameMode);
  EXPECT_EQ(doc.BoreholeObjects.LabelFont, (TVornFont{0, 10, QStringLiteral("Arial"), 8, 0}));
  EXPECT_TRUE(doc.BoreholeObjects.SelectedIds.empty());
  EXPECT_FALSE(doc.BoreholeObjects.UseSelection);
  EXPECT_EQ(doc.CrossSectionObjects.FencePen, (TVornPen{0x123456, 1, 2}));
  EXPECT_TRUE(doc.CrossSectionObjects.CurrentSection.isEmpty());
  EXPECT_FALSE(doc.CrossSectionObjects.UseFenceStyles);
  // The show switches stay as the request set them; the next map drawing turns them on.
  EXPECT_FALSE(doc.BoreholeObjects.ShowAllBoreholes);
  EXPECT_TRUE(doc.BoreholeObjects.ShowSelectedBoreholes);
  EXPECT_FALSE(doc.CrossSectionObjects.ShowCurrentPath);
  EXPECT_FALSE(doc.CrossSectionObjects.ShowNewPath);
}

TEST(MapKeyMap, SwitchesExtentAndDegenerateTargets) {
  // A first red coordinate of -1 means that no red may appear anywhere on the page, and the pixel
  // test is replaced by a count.
  struct Case {
    const char* name;
    bool useMapExtent, showRectangles, showAxis;
    TRect target;
    int redPixel[2];   // expected red, or -1
    int whitePixel[2]; // expected white
  };
  // In the first case the map takes 100 by about 65 pixels at the bottom left, so (25, 100) is
  // inside it, while (100, 5) is above the target's top at 30. In the last case left and right are
  // both 20, so there is no width to scale into and nothing may be drawn, although rectangles and
  // axes are asked for.
  const Case cases[] = {
      // The map window's extent 100..390 x 50..240 at 290 / 100 = 2.9 units per pixel.
      {"map extent", true, true, false, {20, 30, 220, 130}, {25, 100}, {100, 5}},
      {"no rectangles", false, false, false, {20, 30, 220, 130}, {-1, -1}, {100, 100}},
      {"no width", false, true, true, {20, 30, 20, 130}, {-1, -1}, {20, 100}},
  };
  for (const Case& c : cases) {
    // A new document for each case keeps the show switches, which stay as a request set them, from
    // reaching the next case.
    TDataMod doc;
    TMapImage panel;
    SetUpMap(doc);
    QImage page(300, 200, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
      plat::Canvas canvas(&page);
      tagMAPINFO info = Request(canvas);
      info.UseMapExtent = c.useMapExtent;
      info.ShowRectangles = c.showRectangles;
      info.ShowAxis = c.showAxis;
      info.Target = c.target;
      // The document is called directly, with the same record address that the window message
      // carries in its LPARAM.
      doc.DrawAsKeyMap(panel, reinterpret_cast<plat::LPARAM>(&info));
    }
    if (c.redPixel[0] >= 0) EXPECT_TRUE(Is(page, c.redPixel[0], c.redPixel[1], kRed)) << c.name;
    else EXPECT_EQ(Count(page, kRed), 0) << c.name;
    EXPECT_TRUE(Is(page, c.whitePixel[0], c.whitePixel[1], clWhite)) << c.name;
    // This holds for two reasons: the first two cases switch the axes off, and the third asks for
    // them but has no width to draw in.
    EXPECT_EQ(Count(page, kBlue), 0) << c.name;
    EXPECT_DOUBLE_EQ(doc.Map.UnitsPerPixel, 1.0) << c.name;
  }
}

// ---- printing -------------------------------------------------------------

namespace {

// Draws the map on the screen once and keeps that picture, so that each print test can check that
// printing, cancelling or failing leaves the screen as it was.
struct PrintRun {
  TDataMod doc;
  TMapImage panel;
  QImage screen;
  QStringList messages;
  PrintRun() {
    panel.resize(300, 200);
    SetUpMap(doc);
    // Replaces the inset rectangle of SetUpMap with one that fills the 300 by 200 panel. This has
    // to come before DrawMap, and the reference picture can be taken only after it.
    doc.Map.DrawRect = {0, 0, 300, 200};
    doc.DrawMap(panel, IdentityOutputScale());
    screen = panel.Picture();
  }
  // Prints with the dialog answered by result, the output going to file.
  void Print(const QString& file, int result, QPageLayout::Orientation chosen = QPageLayout::Portrait) {
    // The answerers capture the arguments by reference and are in force only while this object
    // lives, so PrintMap has to run inside the same scope.
    plat::ScopedAnswerers answer(
        [&](const plat::MessageRequest& r) {
          messages << r.text;
          return plat::IDOK;
        },
        [&](QDialog& d) {
          auto* dialog = qobject_cast<QPrintDialog*>(&d);
          EXPECT_NE(dialog, nullptr);
          if (dialog) {
            // Output to a PDF file keeps the test away from a real printer. It is set up even when
            // the answer is Cancel, so a print that went ahead regardless would leave the file
            // that CancelPrintsNothing looks for.
            dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
            dialog->printer()->setOutputFileName(file);
            dialog->printer()->setPageOrientation(chosen);
          }
          return result;
        });
    doc.PrintMap(nullptr, panel);
  }
  void ExpectScreenScaleBack() {
    // The scale the polygon objects last used is checked beside the document's own, because a
    // printer scale left in either would show that the screen was not redrawn after printing.
    for (const SOutputScale& s : {doc.OutputScale, doc.PolygonObjects.LastScale}) {
      EXPECT_DOUBLE_EQ(s.ScaleX, 1.0);
      EXPECT_DOUBLE_EQ(s.ScaleY, 1.0);
      EXPECT_DOUBLE_EQ(s.PenScale, 1.0);
      EXPECT_EQ(s.OffsetX, 0);
      EXPECT_DOUBLE_EQ(s.PercentScale, 100.0);
    }
    // QImage compares pixel by pixel, so even a small shift or a different pen width fails here.
    EXPECT_EQ(panel.Picture(), screen);
  }
};

} // namespace

TEST(MapPrint, PrintsOneLandscapePageAndRedrawsTheScreen) {
  PrintRun run;
  const QString file = cwtest::TempDir() + "/map.pdf";
  run.Print(file, plat::mrOk);
  EXPECT_TRUE(run.messages.isEmpty()) << run.messages.join('\n').toStdString();
  QFile pdf(file);
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  const QByteArray bytes = pdf.readAll();
  EXPECT_GT(bytes.size(), 500);
  // MediaBox gives the page as left, bottom, right, top. With the first two at 0, the captures are
  // width and height, and a greater width means landscape.
  const auto match = QRegularExpression(R"(/MediaBox \[0 0 ([\d.]+) ([\d.]+)\])").match(QString::fromLatin1(bytes));
  ASSERT_TRUE(match.hasMatch());
  EXPECT_GT(match.captured(1).toDouble(), match.captured(2).toDouble()); // landscape though portrait was chosen
  run.ExpectScreenScaleBack();
}

TEST(MapPrint, CancelPrintsNothing) {
  PrintRun run;
  const QString file = cwtest::TempDir() + "/cancelled.pdf";
  run.Print(file, plat::mrCancel);
  EXPECT_FALSE(QFile::exists(file));
  EXPECT_TRUE(run.messages.isEmpty());
  run.ExpectScreenScaleBack();
}

TEST(MapPrint, AFailedPrintIsReportedAndTheScreenRedrawn) {
  PrintRun run;
  // The folder does not exist, so the output file cannot be opened. The failure has to end in one
  // message, and the screen still has to be redrawn.
  run.Print(cwtest::TempDir() + "/no/such/folder/map.pdf", plat::mrOk);
  EXPECT_EQ(run.messages, QStringList{"An error Occurred in the 'PrintLocationMapBtnClick' method."});
  run.ExpectScreenScaleBack();
}

TEST(MapPrint, PrinterScaleFollowsTheResolutions) {
  struct Case {
    int px, py, sx, sy;
    double scaleX, scaleY;
  };
  for (const Case& c : {Case{600, 600, 96, 96, 6.25, 6.25}, Case{600, 300, 96, 96, 6.25, 3.125},
                        Case{96, 96, 96, 96, 1.0, 1.0}}) {
    // The scale is printer resolution over screen resolution: 600 / 96 = 6.25 and 300 / 96 =
    // 3.125. The case with unequal resolutions shows that pen and percent scale follow the
    // vertical one, 3.125 and 312.5, while the offsets 30 and 40 pass through unscaled.
    const SOutputScale s = PrinterOutputScale(c.px, c.py, 30, 40, c.sx, c.sy);
    EXPECT_DOUBLE_EQ(s.ScaleX, c.scaleX);
    EXPECT_DOUBLE_EQ(s.ScaleY, c.scaleY);
    EXPECT_DOUBLE_EQ(s.PenScale, c.scaleY);
    EXPECT_DOUBLE_EQ(s.ScaleX2, c.scaleX);
    EXPECT_DOUBLE_EQ(s.ScaleY2, c.scaleY);
    EXPECT_DOUBLE_EQ(s.PercentScale, 100.0 * c.scaleY);
    EXPECT_EQ(s.OffsetX, 30);
    EXPECT_EQ(s.OffsetY, 40);
    EXPECT_EQ(int(400 * s.ScaleX), c.px == 600 ? 2500 : 400); // a map 400 screen pixels wide
  }
}
