// The template layer of a page: axes, scale bar, legend and the location-map
// block's request to the map.
#include "PaintingFixture.h"

#include "Canvas.h"
#include "CanvasHelpers.h"
#include "MapRecords.h"
#include "TemplateRecords.h"
#include "drawing/PagePainter.h"
#include "drawing/TemplatePainter.h"
#include "model/SampleProject.h"

#include <gtest/gtest.h>

using namespace painttest;

// A start at the largest multiple means 105 with interval 20 begins at floor(5.25) * 20 = 100. The
// low end cuts the same way: from 12.5 the ticks stop at 20, since 10 would lie below the range.
TEST(AxisTicks, RunDownwardFromTheLargestMultipleNotAboveTheTop) {
  struct Case {
    double lo, hi, interval;
    std::vector<double> expected;
  };
  const std::vector<Case> cases = {
      {0.0, 105.0, 20.0, {100, 80, 60, 40, 20, 0}},
      {-10.0, 10.0, 10.0, {10, 0, -10}},
      {12.5, 40.0, 10.0, {40, 30, 20}},
      {0.0, 105.0, 0.0, {}},    // no interval: no ticks
      {0.0, 105.0, -5.0, {}},   // a damaged value must not hang the drawing
      {0.0, 1e12, 1e-3, {}},    // far too many ticks: none
  };
  for (const Case& c : cases) EXPECT_EQ(AxisTickValues(c.lo, c.hi, c.interval), c.expected) << c.hi << " " << c.interval;
  // Both ends count: 105 / 5 = 21 steps from 0 give 22 ticks.
  EXPECT_EQ(AxisTickValues(0.0, 105.0, 5.0).size(), 22u);
}

namespace {

class TemplatePaint : public ::testing::Test {
protected:
  Messages messages;
  SampleFiles files;
  // Built from files, so it must stay declared after it: members are constructed in this order and
  // destroyed in reverse.
  std::unique_ptr<TFenceView> view = OpenSection(files, schema::kSampleSectionB);

  // The template layer alone on a white page.
  QImage PaintTemplateLayer() {
    // Must come first: the size of the image below is read from view->Picture, and the tests take
    // FenceRect as this call leaves it.
    PaintPage(*view, nullptr, false, 1.0f);
    QImage image(view->Picture.boundingRect().size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    plat::Canvas canvas(&image);
    DrawTemplate(*view, canvas);
    return image;
  }

  // Counts the pixels of the band that are not pure white, which is why the layer is painted on a
  // white fill. The band is clipped to the image first, so one that lies wholly outside gives 0.
  static int InkIn(const QImage& image, const QRect& band) {
    int n = 0;
    const QRect r = band.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x)
        if (Rgb(image, x, y) != 0xFFFFFFu) ++n;
    return n;
  }
};

} // namespace

TEST_F(TemplatePaint, HorizontalAxisLabelsHangBelowTheAreaOnlyWhenAsked) {
  SFence& f = view->Doc.Template.Fence;
  f.HorzAxis.Major = 20.0;
  f.HorzAxis.Minor = 0.0;
  f.HorzAxis.Title.clear();
  f.VertAxis.Position = 4;
  // The other blocks are switched off so that a change in the ink counts comes from the axis.
  view->Doc.Template.TitleBar.Visible = false;
  view->Doc.Template.Legend.Visible = false;
  view->Doc.Template.ScaleBar.Visible = false;
  view->Doc.Template.KeyMap.Visible = false;

  // Whatever else the template draws there stays; the axis adds to it.
  f.HorzAxis.Position = 4;
  QImage image = PaintTemplateLayer();
  const TRect a = f.FenceRect; // as the page layout set it
  // The bands keep clear of the frame, which is itself ink: this one covers rows Bottom + 2 to
  // Bottom + 31, the next one Top - 32 to Top - 3, and both are inset at the sides.
  const QRect below(a.Left + 1, a.Bottom + 2, a.Right - a.Left - 2, 30);
  const QRect above(a.Left + 1, a.Top - 32, a.Right - a.Left - 2, 30);
  // Counts with Position 4 serve as the baseline. Position 3 must then add ink below only, and
  // Position 2 above only.
  const int belowNone = InkIn(image, below), aboveNone = InkIn(image, above);
  // The area stays framed by both routines.
  EXPECT_NE(Rgb(image, (a.Left + a.Right) / 2, a.Bottom), 0xFFFFFFu);
  EXPECT_NE(Rgb(image, a.Left, (a.Top + a.Bottom) / 2), 0xFFFFFFu);

  f.HorzAxis.Position = 3;
  image = PaintTemplateLayer();
  EXPECT_GT(InkIn(image, below), belowNone);
  EXPECT_EQ(InkIn(image, above), aboveNone);

  f.HorzAxis.Position = 2;
  image = PaintTemplateLayer();
  EXPECT_GT(InkIn(image, above), aboveNone);
  EXPECT_EQ(InkIn(image, below), belowNone);
}

// X and Y are the centre of the bar and DrawnRect is in page units, so Y = 300 with Height 20
// gives 290 to 310.
TEST_F(TemplatePaint, ScaleBarTakesTwentyFiveForZeroLengthAndKeepsItsRectWithoutDivisions) {
  SScaleBar& bar = view->Doc.Template.ScaleBar;
  bar.Visible = true;
  bar.Length = 0.0;
  bar.Divisions = 4;
  bar.X = 500;
  bar.Y = 300;
  bar.Height = 20;
  // Both lengths are zero here, and the painting must write 25 back to both.
  view->Doc.DataOptions.ScaleBarLength = 0.0;
  PaintTemplateLayer();
  EXPECT_DOUBLE_EQ(bar.Length, 25.0);
  EXPECT_DOUBLE_EQ(view->Doc.DataOptions.ScaleBarLength, 25.0);
  const strata::TStrataGeometry& geo = view->Geo;
  // Half the bar: 25 units over UnitsPerPixelX are pixels, and PageUnitsPerPixelX turns those into
  // page units.
  const double half = 25.0 / (2.0 * geo.UnitsPerPixelX) * geo.PageUnitsPerPixelX;
  EXPECT_EQ(bar.DrawnRect.Left, int(500 - half));
  EXPECT_EQ(bar.DrawnRect.Right, int(500 + half));
  EXPECT_EQ(bar.DrawnRect.Top, 290);
  EXPECT_EQ(bar.DrawnRect.Bottom, 310);

  const TRect before = bar.DrawnRect;
  bar.Divisions = 0;
  // A rectangle worked out from 80 would be wider than the one from 25, so an unchanged DrawnRect
  // shows that nothing was recomputed.
  view->Doc.DataOptions.ScaleBarLength = 80.0;
  PaintTemplateLayer();
  EXPECT_EQ(bar.DrawnRect, before);
}

TEST_F(TemplatePaint, LegendPlacesItemsRowByRowInItsColumns) {
  // The file name is the items' Library followed by their Pattern number, USCS and 1.
  WriteSolidPattern(files.bitmaps, QStringLiteral("USCS1.bmp"), 0x000000);
  view->BitmapFolder = files.bitmaps;
  STemplate& t = view->Doc.Template;
  t.TitleBar.Visible = false;
  t.ScaleBar.Visible = false;
  t.KeyMap.Visible = false;
  SLegend& legend = t.Legend;
  legend.Visible = true;
  legend.Rect = {100, 100, 700, 400};
  legend.Title.clear();
  legend.NumberOfColumns = 3;
  legend.ColumnWidth = 150;
  legend.SymbolWidth = 20;
  legend.SymbolHeight = 10;
  legend.ShowName = false;
  legend.BKColor = clWhite;
  std::vector<StrataStruct> items(7);
  for (StrataStruct& s : items) {
    s.Library = QStringLiteral("USCS");
    s.Pattern = 1;
    // Both colours are red, so the sampled pixel is red whichever of the two the pattern picks.
    s.Color1 = clRed;
    s.Color2 = clRed;
    s.Description.clear();
  }
  view->Doc.LegendStrata = items;
  const QImage image = PaintTemplateLayer();

  // Recompute where item k must stand.
  const strata::TStrataGeometry& geo = view->Geo;
  QImage scratch(10, 10, QImage::Format_RGB32);
  plat::Canvas measure(&scratch);
  SetFontFromLogFont(measure, legend.NameFont);
  // The first row starts one line of the name font below the top, even with an empty title. The
  // font must therefore be set on the measuring canvas before TextHeight is asked.
  const int y0 = geo.FromPageToPixY(legend.Rect.Top) + measure.TextHeight(QStringLiteral("S"));
  // The width left over is shared by four gaps, one before each column and one after the last: 600
  // - 450 = 150, and 150 / 4 is 37 page units in whole numbers, then converted to pixels. Columns
  // wider than the legend would give 0, not a negative gap.
  const int gp = std::max(0, int((700 - 100 - 3 * 150) / 4 / geo.PageUnitsPerPixelX));
  const int x0 = geo.FromPageToPixX(100) + gp;
  const double cw = 150 / geo.PageUnitsPerPixelX;
  // Seven items in three columns need three rows, which share the height below y0.
  const int rh = int((geo.FromPageToPixY(400) - y0) / 3.0);
  for (int k = 0; k < 7; ++k) {
    // Item 5, for example, stands in column 2 of row 1, both counted from 0.
    const int x = int(x0 + (k % 3) * (cw + gp));
    const int y = y0 + (k / 3) * rh;
    EXPECT_EQ(Rgb(image, x + 10, y + 5), Rgb(clRed)) << "item " << k;
  }
  // Nothing in the eighth and ninth places.
  for (int k = 7; k < 9; ++k) {
    const int x = int(x0 + (k % 3) * (cw + gp));
    const int y = y0 + (k / 3) * rh;
    EXPECT_EQ(Rgb(image, x + 10, y + 5), 0xFFFFFFu) << "place " << k;
  }
}

TEST_F(TemplatePaint, KeyMapBlockAsksTheMapOnSectionPagesOnly) {
  STemplate& t = view->Doc.Template;
  SKeyMap& key = t.KeyMap;
  key.Visible = true;
  key.Rect = {600, 500, 900, 700};
  key.Margin = 10;
  key.ShowGrid = true;
  key.PathLine = {clRed, 0, 2};
  DataOptions& o = view->Doc.DataOptions;
  // With all four limits at this value the request must come out with UseMapExtent set.
  o.Emin = o.Emax = o.Nmin = o.Nmax = 99999.0;
  std::vector<tagMAPINFO> requests;
  // Keeps a copy of each request. The vector is local while the view belongs to the fixture, so
  // the callback must not run after the test body.
  view->RequestKeyMap = [&](tagMAPINFO& r) { requests.push_back(r); };
  PaintTemplateLayer();
  ASSERT_EQ(requests.size(), 1u);
  const tagMAPINFO& r = requests.front();
  // The block's rectangle less its Margin of 10 on each side, in pixels.
  const TRect inner = view->Geo.FromPageToPixRect({610, 510, 890, 690});
  EXPECT_EQ(r.Target, inner);
  EXPECT_TRUE(r.UseMapExtent);
  EXPECT_TRUE(r.ShowGrid);
  EXPECT_EQ(r.CurPathPen, key.PathLine);
  EXPECT_EQ(r.CurrentSection, o.NameID);
  ASSERT_EQ(r.SelectedIds.size(), view->Doc.Boreholes.size());
  EXPECT_EQ(r.SymbolFont.Name, "Vorn Symbols");
  EXPECT_GT(r.CallerScale, 0.0);

  requests.clear();
  // DrawKeyMap is called directly from here on, so no page layout runs between setting this mode
  // and drawing. The reference r is no longer valid after the clear.
  view->Geo.Mode = strata::TStrataGeometry::TemplatePage;
  plat::Canvas* none = nullptr;
  (void)none;
  QImage image(2000, 2000, QImage::Format_RGB32);
  image.fill(Qt::white);
  plat::Canvas canvas(&image);
  DrawKeyMap(*view, canvas);
  EXPECT_TRUE(requests.empty());
}
