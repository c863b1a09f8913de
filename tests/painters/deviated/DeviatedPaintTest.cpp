#include "DeviatedFixture.h"
#include "TestSupport.h"
#include "drawing/DeviatedBorehole.h"
#include "drawing/DeviatedColumns.h"
#include "drawing/DeviatedRotateRect.h"
#include "drawing/DeviatedWell.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <QDir>

using namespace cwtest;

namespace {

constexpr TColor kGreen = 0x00FF00;  // lithology pattern foreground
constexpr TColor kBlue = 0xFF0000;   // bar colour
constexpr TColor kRed = 0x0000FF;

// A borehole drifting right along the section, with one lithology layer
// filled from a pattern of solid foreground.
struct DeviatedPage {
  std::unique_ptr<TFenceView> view = MakeDeviatedView();
  QImage image = WhitePage();

  DeviatedPage() {
    const QString folder = TempDir("patterns");
    QImage pattern(8, 8, QImage::Format_RGB32);
    pattern.fill(Qt::black);
    pattern.save(QDir(folder).filePath("USCS12.bmp"), "BMP");
    view->BitmapFolder = folder;

    SFence& f = view->Doc.Template.Fence;
    f.FBoreholeWidth1 = f.FBoreholeWidth2 = f.FBoreholeWidth3 = 12;
    f.BoreholeLinePen1 = TVornPen{kBlue, 0, 1};
    f.BoreholeLinePen2 = TVornPen{clBlack, 0, 1};
    f.BoreholeLinePen3 = TVornPen{clBlack, 0, 1};
    f.FBoreholeType1 = "Bar";
    f.FBoreholeType2 = " Lithology ";
    f.FBoreholeType3 = "None";

    hole h = DeviatedHole(20.0);
    h.BoreholeNumber = "BH-12";
    h.DevSurvey.Readings = {Reading(0, 20, 5, 0), Reading(10, 25, 5, 8), Reading(20, 32, 5, 16)};
    SLogLayer layer;
    layer.TopDepth = 0.0;
    layer.BottomDepth = 20.0;
    layer.StratumCode = 12;
    layer.StratumLibrary = "USCS";
    layer.StratumFGColor = kGreen;
    layer.StratumBGColor = clWhite;
    layer.FillSize = 1.0;
    layer.StratumLinePen.Style = 5;  // no contact lines
    h.LogLayers.push_back(layer);
    view->Doc.Boreholes.push_back(h);
  }

  void Paint() {
    plat::Canvas canvas(&image);
    PlotDeviatedBoreholeBars(*view, canvas, 0, false);
  }
  TDevTrace Trace() const { return BuildDeviatedTrace(*view, view->Doc.Boreholes[0], 1.0); }
  int Count(QRgb colour) const {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if ((image.pixel(x, y) & 0xFFFFFFu) == (colour & 0xFFFFFFu))
          ++n;
    return n;
  }
};

TEST(DeviatedPaint, StripsAreFilledAlongTheTraceAndNothingLandsOutsideThem) {
  DeviatedPage page;
  page.Paint();
  const TDevTrace trace = page.Trace();
  ASSERT_EQ(trace.size(), 5u);
  ASSERT_GT(trace.back().Centre.x(), trace.front().Centre.x());

  // Inside the borehole strip the pattern's foreground, inside the left strip
  // the bar colour, at rows along the whole drifting trace.
  for (int y = trace.front().Centre.y() + 3; y < trace.back().Centre.y() - 3; y += 7) {
    const int centre = StripLineXAtY(y, trace, 1);
    EXPECT_EQ(page.image.pixel(centre, y) & 0xFFFFFF, Rgb(kGreen) & 0xFFFFFF) << y;
    const int left = StripLineXAtY(y, trace, 0);
    EXPECT_EQ(page.image.pixel(left, y) & 0xFFFFFF, Rgb(kBlue) & 0xFFFFFF) << y;
    const int right = StripLineXAtY(y, trace, 2);
    EXPECT_TRUE(IsWhite(page.image, right, y)) << "slot kind None paints nothing, y " << y;
  }

  // Every painted pixel lies in (or on the border of) one of the strips.
  QRegion strips;
  for (int slot = 0; slot < 3; ++slot) strips += plat::CreatePolygonRgn(GetPolygonPts(slot, trace), plat::WINDING);
  QRegion allowed;
  for (int dx = -2; dx <= 2; ++dx)
    for (int dy = -2; dy <= 2; ++dy) allowed += strips.translated(dx, dy);
  int outside = 0;
  for (int y = 0; y < page.image.height(); ++y)
    for (int x = 0; x < page.image.width(); ++x)
      if (!IsWhite(page.image, x, y) && !allowed.contains(QPoint(x, y)))
        ++outside;
  EXPECT_EQ(outside, 0);
}

TEST(DeviatedPaint, KindTextsAreTrimmedButCaseCountsAndNoneIsNotFramed) {
  struct Case {
    const char* kind;
    bool filled;
    bool framed;
  } cases[] = {{" Lithology ", true, true}, {"lithology", false, true}, {"None", false, false}, {"", false, false},
               {"EMPTY", false, true}};
  for (const Case& c : cases) {
    DeviatedPage page;
    page.view->Doc.Template.Fence.FBoreholeType2 = c.kind;
    page.view->Doc.Template.Fence.FBoreholeType1 = "None";
    page.Paint();
    const TDevTrace trace = page.Trace();
    const int y = (trace.front().Centre.y() + trace.back().Centre.y()) / 2;
    EXPECT_EQ(page.Count(Rgb(kGreen)) > 0, c.filled) << c.kind;
    // The strip's left border at a station row.
    const QPoint edge = trace[2].HoleLeft;
    EXPECT_EQ(!IsWhite(page.image, edge.x(), edge.y()), c.framed) << c.kind << " " << y;
    // The bottom edge closes the strip; the top stays open.
    const DevBHPoint& bottom = trace.back();
    const int mid = (bottom.HoleLeft.x() + bottom.HoleRight.x()) / 2;
    EXPECT_EQ(!IsWhite(page.image, mid, bottom.Centre.y()), c.framed) << c.kind;
    const DevBHPoint& top = trace.front();
    const int topMid = (top.HoleLeft.x() + top.HoleRight.x()) / 2;
    if (!c.filled) {
      EXPECT_TRUE(IsWhite(page.image, topMid, top.Centre.y())) << c.kind;
    }
  }
}

TEST(DeviatedPaint, StripClipHoldsAfterEarlierClipsOnTheCanvas) {
  // A page has selected and cleared clip regions many times before a strip
  // is painted; the strip's own clip must still hold.
  DeviatedPage page;
  const TDevTrace trace = page.Trace();
  const QRegion left = plat::CreatePolygonRgn(GetPolygonPts(0, trace), plat::WINDING);
  const QRegion strip = plat::CreatePolygonRgn(GetPolygonPts(1, trace), plat::WINDING);
  {
    plat::Canvas canvas(&page.image);
    canvas.SelectClipRgn(left);
    canvas.ClearClipRgn();
    PaintDeviatedLithology(*page.view, canvas, page.view->Doc.Boreholes[0], trace, 1, strip);
    EXPECT_FALSE(canvas.HasClipRgn());
  }
  int outside = 0, inside = 0;
  for (int y = 0; y < page.image.height(); ++y)
    for (int x = 0; x < page.image.width(); ++x)
      if (!IsWhite(page.image, x, y))
        ++(strip.contains(QPoint(x, y)) ? inside : outside);
  EXPECT_GT(inside, 500);
  EXPECT_EQ(outside, 0);
}

TEST(DeviatedPaint, BoreholeWithoutASurveyIsNotDrawn) {
  DeviatedPage page;
  page.view->Doc.Boreholes[0].DevSurvey = DevSurvey{};
  page.view->Doc.Template.Fence.FElevLabelPosition = 2;
  page.Paint();
  EXPECT_EQ(page.Count(qRgb(255, 255, 255)), page.image.width() * page.image.height());
}

TEST(DeviatedPaint, TopLabelsStackUpwardFromTheCollarAndBottomLabelsShareTheBottomLine) {
  DeviatedPage page;
  SFence& f = page.view->Doc.Template.Fence;
  f.FBoreholeType1 = f.FBoreholeType2 = "None";
  f.FElevLabelPosition = 2;
  f.FHoleLabelPosition = 2;
  SetLogFontFaceName(f.ElevationFont, "Arial");
  f.ElevationFont.lfHeight = -12;
  f.BoreholeFont = f.ElevationFont;
  f.FElevationFontColor = kRed;
  f.FBoreHoleFontColor = kBlue;
  page.Paint();
  const TDevTrace trace = page.Trace();
  const int collar = trace.front().Centre.y();
  int redBottom = -1, blueBottom = -1, redTop = 10000;
  for (int y = 0; y < page.image.height(); ++y)
    for (int x = 0; x < page.image.width(); ++x) {
      const QRgb p = page.image.pixel(x, y) & 0xFFFFFF;
      if (p == (Rgb(kRed) & 0xFFFFFF)) {
        redBottom = std::max(redBottom, y);
        redTop = std::min(redTop, y);
      }
      if (p == (Rgb(kBlue) & 0xFFFFFF))
        blueBottom = std::max(blueBottom, y);
    }
  ASSERT_GE(redBottom, 0);
  ASSERT_GE(blueBottom, 0);
  EXPECT_LT(redBottom, collar);     // the elevation right above the collar
  EXPECT_LT(blueBottom, redTop);    // the number above the elevation

  // Both at the bottom: their tops on the bottom line.
  DeviatedPage bottomPage;
  SFence& g = bottomPage.view->Doc.Template.Fence;
  g = f;
  g.FElevLabelPosition = 3;
  g.FHoleLabelPosition = 3;
  bottomPage.Paint();
  const int bottomLine = bottomPage.Trace().back().Centre.y();
  int firstRed = 10000;
  for (int y = 0; y < bottomPage.image.height(); ++y)
    for (int x = 0; x < bottomPage.image.width(); ++x)
      if ((bottomPage.image.pixel(x, y) & 0xFFFFFF) == (Rgb(kRed) & 0xFFFFFF))
        firstRed = std::min(firstRed, y);
  EXPECT_GE(firstRed, bottomLine);
  EXPECT_LT(firstRed, bottomLine + 20);
}

// Printed (or exported) at four times the screen's size, the strips' border
// lines are four times as wide as on the screen, as the upright columns'
// are, and the texts of a value column are laid out in boxes as wide as
// their strip, so a sample's number shows whole as on the screen.
TEST(DeviatedPaint, PrintedBordersAndTextBoxesFollowThePrintScale) {
  constexpr TColor kText = 0x008080;
  const auto run = [](const QImage& image, int y, int from, QRgb colour) {
    int x = from;
    while (x > 0 && (image.pixel(x - 1, y) & 0xFFFFFF) == colour) --x;
    int end = from;
    while (end < image.width() && (image.pixel(end, y) & 0xFFFFFF) == colour) ++end;
    return end - x;
  };
  for (const double scale : {1.0, 4.0}) {
    SCOPED_TRACE(scale);
    DeviatedPage page;
    TFenceView& v = *page.view;
    SFence& f = v.Doc.Template.Fence;
    f.FBoreholeType3 = "N-Value";
    f.ColumnFont3.Color = kText;
    f.HAlign3 = 1;
    f.VAlign3 = 4;
    SLogSample sample;
    sample.Depth = 2.0;
    sample.Length = 14.0;
    sample.NValue = "8";
    sample.LinePen.Style = 5;  // no separator lines
    v.Doc.Boreholes[0].LogSamples.push_back(sample);
    // Straight down: the boxes are as wide as the strip.
    v.Doc.Boreholes[0].DevSurvey.Readings = {Reading(0, 20, 5, 0), Reading(10, 20, 5, 8), Reading(20, 20, 5, 16)};
    const bool printing = scale != 1.0;
    if (printing) {
      v.Printing = true;
      v.Geo.OutputScaleX = v.Geo.OutputScaleY = scale;
      v.Geo.PenScale = v.LineScale = v.DeviceScaleX = v.DeviceScaleY = scale;
    }
    {
      plat::Canvas canvas(&page.image);
      canvas.Font().PixelsPerInch = int(96 * scale);
      PlotDeviatedBoreholeBars(v, canvas, 0, printing);
    }
    const TDevTrace trace = BuildDeviatedTrace(v, v.Doc.Boreholes[0], scale);
    // The right strip's outer border, half way down.
    const int y = (trace.front().Centre.y() + trace.back().Centre.y()) / 2;
    const int outer = StripLineXAtY(y, trace, 2) + 6 * int(scale);
    int thickest = 0;
    for (int x = outer - 3; x <= outer + 3; ++x) thickest = std::max(thickest, run(page.image, y, x, 0));
    EXPECT_GE(thickest, int(scale));
    EXPECT_LE(thickest, int(scale) + 2);
    // The number's ink: as wide as its glyph at that scale (some 6 pixels
    // at 10 points on the screen), not cut to a box of the screen's width.
    int left = page.image.width(), right = -1;
    for (int yy = 0; yy < page.image.height(); ++yy)
      for (int x = 0; x < page.image.width(); ++x)
        if ((page.image.pixel(x, yy) & 0xFFFFFF) == (Rgb(kText) & 0xFFFFFF)) {
          left = std::min(left, x);
          right = std::max(right, x);
        }
    ASSERT_GE(right, left);
    EXPECT_GE(right - left + 1, int(4 * scale));
  }
}

// The elevation label beside a deviated borehole reads the same under every
// locale: "." as the decimal separator also where the user's regional
// settings write a comma.
TEST(DeviatedPaint, ElevationLabelReadsTheSameUnderEveryLocale) {
  const QLocale before;
  auto painted = [](const QLocale& locale, int labelPosition = 2) {
    QLocale::setDefault(locale);
    DeviatedPage page;
    page.view->Doc.Boreholes[0].Elevation = 90.25;
    SFence& f = page.view->Doc.Template.Fence;
    f.FBoreholeType1 = f.FBoreholeType2 = "None";
    f.FElevLabelPosition = labelPosition;
    SetLogFontFaceName(f.ElevationFont, "Arial");
    f.ElevationFont.lfHeight = -12;
    page.Paint();
    return page.image;
  };
  const QImage point = painted(QLocale::c());
  const QImage comma = painted(QLocale(QLocale::German, QLocale::Germany));
  const QImage unlabelled = painted(QLocale::c(), 0);
  QLocale::setDefault(before);
  EXPECT_NE(point, unlabelled) << "the label is drawn";
  EXPECT_EQ(comma, point);
}

// ---- well column on a vertical trace -------------------------------------------

struct WellColumn {
  std::unique_ptr<TFenceView> view = MakeDeviatedView();
  QImage image = WhitePage();
  hole h;
  TDevTrace trace = TraceThrough({{120, 200}, {120, 600}});
  TRect column{100, 200, 140, 600};

  WellColumn() {
    h.Depth = 40.0;
    SLogWell3 w;
    w.WellNumber = "MW-1";
    w.WellDiameter = 8.0;
    w.SealBorderPen = TVornPen{kBlue, 0, 1};
    h.LogWells.push_back(w);
  }
  SWell3Components& Add(const char* kind, double start, double end, double outer, double inner, int symbol) {
    SWell3Components c;
    c.Component = kind;
    c.StartDepth = start;
    c.EndDepth = end;
    c.OuterDiameter = outer;
    c.InnerDiameter = inner;
    c.Symbol = symbol;
    c.FGColor = kRed;
    c.BGColor = clWhite;
    c.FillSize = 1;
    h.LogWells[0].Components.push_back(c);
    return h.LogWells[0].Components.back();
  }
  void Paint(bool waterLevelsOnly = false) {
    plat::Canvas canvas(&image);
    PaintDeviatedWell(*view, canvas, h, trace, 1, column, QRegion(), waterLevelsOnly);
  }
  QRgb At(int x, int y) const { return image.pixel(x, y) & 0xFFFFFF; }
};

TEST(DeviatedWellColumn, CasingWallsLieAtTheDiameterShares) {
  WellColumn w;
  w.Add("Casing/Screen", 10, 30, 4, 3, 1);
  w.Paint();
  // r = (110, 300, 130, 500): black walls 3 pixels wide, the line colour on both edges.
  EXPECT_EQ(w.At(110, 400), Rgb(kRed) & 0xFFFFFF);
  EXPECT_EQ(w.At(111, 400), 0u);
  EXPECT_EQ(w.At(128, 400), 0u);
  EXPECT_EQ(w.At(130, 400), Rgb(kRed) & 0xFFFFFF);
  EXPECT_TRUE(IsWhite(w.image, 120, 400));
  EXPECT_TRUE(IsWhite(w.image, 110, 295));
  EXPECT_TRUE(IsWhite(w.image, 110, 505));

  WellColumn shifted;
  shifted.Add("Casing/Screen", 10, 30, 4, 3, 1).Offset = 1.0;
  shifted.Paint();
  EXPECT_EQ(shifted.At(115, 400), Rgb(kRed) & 0xFFFFFF);
  EXPECT_TRUE(IsWhite(shifted.image, 110, 400));
}

TEST(DeviatedWellColumn, CoverIsPlacedByVerticalDepthAndSealsByMeasuredDepth) {
  WellColumn w;
  w.h.DevSurvey.Readings = {Reading(0, 0, 0, 0), Reading(20, 0, 0, 20), Reading(40, 0, 0, 30)};
  SWell3Components& seal = w.Add("Bottom Seal", 10, 20, 8, 0, 0);
  seal.HorzLines = 7;  // top and bottom lines in the seal border colour
  w.Add("Cover", 10, 20, 8, 0, 2);  // style 2: filled with the line colour
  w.Paint();
  // Cover rows 333..466 (vertical depths 10 and 20 of 30 over 400 rows).
  EXPECT_EQ(w.At(120, 340), Rgb(kRed) & 0xFFFFFF);
  EXPECT_EQ(w.At(120, 460), Rgb(kRed) & 0xFFFFFF);
  EXPECT_TRUE(IsWhite(w.image, 120, 330));
  EXPECT_TRUE(IsWhite(w.image, 120, 470));
  // The seal's top line on row 300 (measured depth 10 of 40).
  EXPECT_EQ(w.At(120, 300), Rgb(kBlue) & 0xFFFFFF);
  EXPECT_TRUE(IsWhite(w.image, 120, 310));
}

TEST(DeviatedWellColumn, SolidCapFillsItsRectangleOnly) {
  WellColumn w;
  w.column = TRect{100, 200, 148, 584};
  w.Add("Cap", 0, 5, 6, 0, 3);  // r = (106, 200, 142, 248)
  w.Paint();
  EXPECT_EQ(w.At(120, 220), Rgb(kRed) & 0xFFFFFF);
  EXPECT_EQ(w.At(107, 201), Rgb(kRed) & 0xFFFFFF);
  EXPECT_TRUE(IsWhite(w.image, 104, 220));
  EXPECT_TRUE(IsWhite(w.image, 144, 220));
  EXPECT_TRUE(IsWhite(w.image, 120, 252));

  // The "Water Levels" kind draws no components.
  WellColumn levelsOnly;
  levelsOnly.column = w.column;
  levelsOnly.Add("Cap", 0, 5, 6, 0, 3);
  levelsOnly.Paint(true);
  EXPECT_TRUE(IsWhite(levelsOnly.image, 120, 220));
}

TEST(DeviatedWellColumn, WaterLevelSymbolSitsOnItsDepthAndIsPickedByWellNumber) {
  WellColumn w;
  SLogWell3 other = w.h.LogWells[0];
  other.WellNumber = "mw-1";  // same number, other case: the later one wins
  SWell3WaterLevels level;
  level.Depth = 20.0;
  level.Symbol = 1;
  level.FGColor = kGreen;
  level.Size = 2;
  other.WaterLevels.push_back(level);
  w.h.LogWells.push_back(other);
  w.view->Doc.Template.Fence.FBoreholeName2 = " MW-1 ";
  w.Paint(true);
  // Apex at (120, 400), base 16 pixels above; lines under the apex.
  EXPECT_EQ(w.At(120, 392), Rgb(kGreen) & 0xFFFFFF);
  EXPECT_EQ(w.At(112, 386), Rgb(kGreen) & 0xFFFFFF);
  EXPECT_EQ(w.At(120, 403), Rgb(kGreen) & 0xFFFFFF);
  EXPECT_TRUE(IsWhite(w.image, 120, 375));

  WellColumn missing;
  missing.h.LogWells[0].WaterLevels.push_back(level);
  missing.view->Doc.Template.Fence.FBoreholeName2 = "MW-9";
  missing.Paint(true);
  EXPECT_TRUE(IsWhite(missing.image, 120, 392));
}

// A seal whose diameter is given in other units than the well's (metres
// against millimetres) is a thousand or ten thousand times wider than the
// column. Its part in the column (and the gaps of a fifth of its width beside
// it) is drawn as a seal of that width, turned with the trace, with no edge
// line where its own edge lies beyond; the work stays that of the pixels it
// covers: pieces of a bounded size, no picture of the whole turned seal.
TEST(DeviatedWellColumn, SealsFarWiderThanTheWellFillTheColumnWithBoundedWork) {
  const QString folder = TempDir("seals");
  QImage pattern(8, 8, QImage::Format_RGB32);
  pattern.fill(Qt::black);
  ASSERT_TRUE(pattern.save(QDir(folder).filePath("SEAL7.bmp"), "BMP"));
  struct Case {
    const char* name;
    const char* kind;
    double outer, inner;  // against the well's 8
    TDevTrace trace;
    bool edges;    // its left and right edge lines lie in the column
    int coverage;  // per cent of the column's middle it fills
  };
  const TDevTrace upright = TraceThrough({{120, 200}, {120, 600}});
  const TDevTrace right = TraceThrough({{120, 200}, {170, 600}});
  const TDevTrace left = TraceThrough({{120, 200}, {60, 600}});
  const Case cases[] = {
      {"as wide as the well, upright", "Bottom Seal", 8.0, 0.0, upright, true, 95},
      {"as wide as the well, leaning", "Bottom Seal", 8.0, 0.0, right, true, 95},
      {"1000 times, upright", "Bottom Seal", 8000.0, 0.0, upright, false, 95},
      {"1000 times, leaning", "Bottom Seal", 8000.0, 0.0, right, false, 95},
      {"10000 times, leaning", "Bottom Seal", 80000.0, 0.0, right, false, 95},
      {"10000 times, leaning the other way", "Seal/Packing", 80000.0, 0.0, left, false, 95},
      // Two halves with the well's eighth (5 pixels) open between them, their inner edges drawn.
      {"an annulus 10000 times, leaning", "Seal/Packing", 80000.0, 1.0, right, true, 75},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WellColumn w;
    w.view->BitmapFolder = folder;
    w.trace = c.trace;
    SWell3Components& seal = w.Add(c.kind, 10, 20, c.outer, c.inner, 7);
    seal.Library = "SEAL";
    seal.VertLines = 7;
    TurnedPatternWork() = TTurnedPatternWork{};
    w.Paint();
    const TTurnedPatternWork work = TurnedPatternWork();
    EXPECT_GT(work.Pieces, 0);
    EXPECT_LE(work.LargestPiece, qint64(kTurnedPiece) * kTurnedPiece);
    EXPECT_LE(work.LargestWork, 4 * qint64(kTurnedPiece) * kTurnedPiece);
    EXPECT_LE(work.PixelsWalked, qint64(w.image.width()) * w.image.height());

    // The column (100 to 140 at the collar, gaps of 8) carried along the trace.
    const int x0 = w.trace.front().Centre.x();
    constexpr int kGap = 8;
    int outside = 0, inside = 0, columnPixels = 0, edgePixels = 0;
    for (int y = 0; y < w.image.height(); ++y) {
      const int shift = StripLineXAtY(y, w.trace, 1) - x0;
      for (int x = 0; x < w.image.width(); ++x) {
        const bool sealed = w.At(x, y) == (Rgb(kRed) & 0xFFFFFF);
        const bool within = x >= w.column.Left - kGap - 2 + shift && x < w.column.Right + kGap + 2 + shift;
        // Rows 300 to 400 of the seal, clear of its turned corners.
        const bool middle = y >= 310 && y < 390 && x >= w.column.Left + shift + 2 && x < w.column.Right + shift - 2;
        if (sealed && !within) ++outside;
        if (middle) {
          ++columnPixels;
          if (sealed) ++inside;
        }
        if (y >= 310 && y < 390 && w.At(x, y) == (Rgb(kBlue) & 0xFFFFFF)) ++edgePixels;
      }
    }
    EXPECT_EQ(outside, 0);
    EXPECT_GT(inside, columnPixels * c.coverage / 100);
    EXPECT_EQ(edgePixels > 0, c.edges) << edgePixels;
  }
}

} // namespace
