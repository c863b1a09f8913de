// Page painting of a loaded sample section: page layout and frame, the
// section-only steps, the ground surface of a section without strata, the
// strata fills, printing and the out-of-resources fallback.
#include "PaintingFixture.h"

#include "Canvas.h"
#include "Prefer.h"
#include "SectionStrataRows.h"
#include "TemplateRecords.h"
#include "drawing/PageObjectLayer.h"
#include "drawing/PagePainter.h"
#include "model/SampleProject.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace painttest;

namespace {

// A line-object layer that records what page painting tells it.
class RecordingLayer : public TPageObjectLayer {
public:
  RecordingLayer(QStringList& log, QString name) : log_(log), name_(std::move(name)) {}
  void Draw(plat::Canvas&, float zoom) override { log_ << name_ + ":Draw " + QString::number(zoom); }
  void SetPageRect(const TRect&) override { log_ << name_ + ":PageRect"; }
  void SetDataExtents(double xMin, double xMax, double, double) override {
    log_ << name_ + ":Extents " + QString::number(xMin) + ".." + QString::number(xMax);
  }
  void SetFenceRect(const TRect&) override { log_ << name_ + ":FenceRect"; }
  void SetUnitsPerPixel(double, double) override { log_ << name_ + ":UnitsPerPixel"; }
  void SetPageUnitsPerPixel(double, double) override { log_ << name_ + ":PageUnitsPerPixel"; }
  void SetOutputScale(float scale) override { log_ << name_ + ":OutputScale " + QString::number(scale); }

private:
  QStringList& log_;
  QString name_;
};

class PagePaint : public ::testing::Test {
protected:
  Messages messages;
  SampleFiles files;

  // Section A-A' serves as the section without strata: its generated
  // strata are deleted from this copy of the project.
  PagePaint() { cwtest::DeleteSectionStrata(files.data, QString::fromLatin1(schema::kSampleSection)); }

  std::unique_ptr<TFenceView> Open(const char* name) { return OpenSection(files, QString::fromLatin1(name)); }

  // The index of the stratum called name.
  static int Find(const TFenceView& view, const QString& name) {
    for (std::size_t i = 0; i < view.Doc.Strata.size(); ++i)
      if (view.Doc.Strata[i].StrataName == name) return int(i);
    return -1;
  }
};

TEST_F(PagePaint, PageIsInsetWithShadowAndTheScrollBarAllowanceOnlyAtZoomOne) {
  struct Case {
    double zoom;
    bool allowance;
  };
  for (const Case c : {Case{1.0, true}, Case{0.75, false}, Case{1.5, false}}) {
    SCOPED_TRACE(c.zoom);
    auto view = Open(schema::kSampleSectionB);
    view->Geo.Zoom = c.zoom;
    PaintPage(*view, nullptr, false, 1.0f);

    // The full page the layout gives, and the inset page after painting.
    strata::TStrataGeometry& geo = view->Geo;
    const QRect whole = view->Picture.boundingRect();
    const TRect page = geo.PageRect();
    const int left = int(whole.width() * 0.015);
    const int top = int(whole.height() * 0.015);
    int right = whole.width() - left - 3;
    int bottom = whole.height() - top - 3;
    if (c.allowance) {
      if (geo.ScrollBox.VertRange != 0) right -= 15;
      if (geo.ScrollBox.HorzRange != 0) bottom -= 15;
      EXPECT_NE(geo.ScrollBox.VertRange, 0);  // the sample's page needs the vertical bar
    } else {
      EXPECT_TRUE(geo.ScrollBox.VertRange != 0 || geo.ScrollBox.HorzRange != 0);
    }
    EXPECT_EQ(page, (TRect{left, top, right, bottom}));

    const QImage image = Replay(view->Picture);
    const QRgb background = Rgb(0x808000);
    EXPECT_EQ(Rgb(image, 1, 1), background);
    EXPECT_EQ(Rgb(image, whole.width() - 2, whole.height() - 2), background);
    // Shadow right of and below the page, offset by 3.
    EXPECT_EQ(Rgb(image, right + 1, top + 20), 0x000000u);
    EXPECT_EQ(Rgb(image, left + 20, bottom + 1), 0x000000u);
    EXPECT_EQ(Rgb(image, right + 1, top + 1), background);
    // One-pixel black frame around the white page.
    EXPECT_EQ(Rgb(image, left, top + 20), 0x000000u);
    EXPECT_EQ(Rgb(image, left + 20, top), 0x000000u);
    EXPECT_EQ(Rgb(image, left + 2, top + 2), 0xFFFFFFu);
    EXPECT_EQ(Rgb(image, left - 1, top + 20), background);
  }
}

TEST_F(PagePaint, SectionStepsRunOnSectionPagesOnly) {
  for (const int mode : {1, 2}) {
    SCOPED_TRACE(mode);
    auto view = Open(schema::kSampleSection);  // a section without strata
    view->Doc.EditMode = mode;
    view->SyncSites();
    QStringList log;
    view->WaterLevelObjects = std::make_unique<RecordingLayer>(log, "water");
    view->PolylineObjects = std::make_unique<RecordingLayer>(log, "lines");
    int templateCalls = 0;
    view->DrawTemplate = [&](plat::Canvas&, bool printing) {
      EXPECT_FALSE(printing);
      ++templateCalls;
    };
    int pictures = 0;
    view->PictureChanged = [&] { ++pictures; };
    view->Geo.Zoom = 1.0;
    PaintPage(*view, nullptr, false, 1.0f);

    EXPECT_EQ(templateCalls, 1);
    EXPECT_EQ(pictures, 1);
    if (mode == 2) {
      EXPECT_TRUE(view->Doc.Strata.empty());
      EXPECT_TRUE(log.isEmpty());
    } else {
      const QString extents = QStringLiteral(":Extents ") + QString::number(view->Doc.DataOptions.MMXmin) + ".." +
                              QString::number(view->Doc.DataOptions.MMXmax);
      QStringList expected;
      for (const char* layer : {"water", "lines"}) {
        const QString n = QString::fromLatin1(layer);
        expected << n + ":OutputScale 1" << n + ":PageRect" << n + ":FenceRect" << n + extents
                 << n + ":PageUnitsPerPixel" << n + ":UnitsPerPixel" << n + ":Draw 1";
      }
      EXPECT_EQ(log, expected);
    }
  }
}

TEST_F(PagePaint, SectionWithoutStrataGetsAGroundSurfaceAlongTheBoreholeTops) {
  auto view = Open(schema::kSampleSection);
  ASSERT_TRUE(view->Doc.Strata.empty());
  ASSERT_GE(view->Doc.Boreholes.size(), 2u);
  PaintPage(*view, nullptr, false, 1.0f);

  ASSERT_FALSE(view->Doc.Strata.empty());
  const StrataStruct& ground = view->Doc.Strata.front();
  EXPECT_EQ(ground.StrataName, "Ground Surface");
  EXPECT_FALSE(ground.Hidden);
  ASSERT_EQ(ground.Segments.size(), 1u);
  const std::vector<MyPoint>& line = ground.Segments[0].Bottom.Points;
  ASSERT_EQ(line.size(), view->Doc.Boreholes.size() + 2);
  for (std::size_t i = 0; i < view->Doc.Boreholes.size(); ++i) {
    const hole& h = view->Doc.Boreholes[i];
    EXPECT_DOUBLE_EQ(line[i + 1].X, h.HorzCoor) << h.BoreholeNumber.toStdString();
    EXPECT_DOUBLE_EQ(line[i + 1].Y, h.Elevation);
    if (i > 0) {
      EXPECT_LE(view->Doc.Boreholes[i - 1].HorzCoor, h.HorzCoor);
    }
  }
  // Anything the template's legend added is hidden.
  for (std::size_t i = 1; i < view->Doc.Strata.size(); ++i) EXPECT_TRUE(view->Doc.Strata[i].Hidden);
  EXPECT_TRUE(messages.seen.isEmpty()) << messages.Texts().join('\n').toStdString();

  // Painted again, the list is kept as it is.
  const std::size_t count = view->Doc.Strata.size();
  PaintPage(*view, nullptr, false, 1.0f);
  EXPECT_EQ(view->Doc.Strata.size(), count);
}

TEST_F(PagePaint, SectionWithStrataKeepsItsStrata) {
  auto view = Open(schema::kSampleSectionB);
  const std::size_t count = view->Doc.Strata.size();
  ASSERT_GT(count, 0u);
  PaintPage(*view, nullptr, false, 1.0f);
  EXPECT_EQ(view->Doc.Strata.size(), count);
  EXPECT_EQ(Find(*view, "Ground Surface"), -1);
}

TEST_F(PagePaint, StratumIsFilledWithItsRecolouredPattern) {
  // A white pattern pixel takes the background colour, any other pixel the
  // foreground colour, even one that is nearly white.
  WriteSolidPattern(files.bitmaps, "TST1.bmp", 0xFFFFFF);
  WriteSolidPattern(files.bitmaps, "TST2.bmp", 0xFFFFFE);  // (254, 255, 255) as B, G, R
  struct Case {
    int pattern;
    bool expectBackground;
  };
  for (const Case c : {Case{1, true}, Case{2, false}}) {
    SCOPED_TRACE(c.pattern);
    auto view = Open(schema::kSampleSectionB);
    ASSERT_FALSE(view->Doc.Strata.empty());
    // The stratum in the middle (the clay, whose top is borrowed).
    const int s = 1;
    StrataStruct& clay = view->Doc.Strata[s];
    clay.Library = "TST";
    clay.Pattern = c.pattern;
    clay.Color1 = 0x2040C0;  // foreground
    clay.Color2 = 0x30A050;  // background
    PaintPage(*view, nullptr, false, 1.0f);

    const StrataStruct& painted = view->Doc.Strata[s];
    ASSERT_TRUE(painted.Region.IsSet());
    const QRegion region = painted.Region.Get();
    ASSERT_FALSE(region.isEmpty());
    const QImage image = Replay(view->Picture);
    const QRgb want = Rgb(c.expectBackground ? painted.Color2 : painted.Color1);
    int inside = 0, filled = 0;
    for (const QRect& r : region)
      for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
          ++inside;
          if (Rgb(image, x, y) == want) ++filled;
        }
    // The boundary lines and the frame cover a little of it.
    EXPECT_GT(filled, inside * 8 / 10) << filled << " of " << inside;
    // Outside the section area nothing takes the fill colour.
    const TRect& fence = view->Geo.FenceRect();
    EXPECT_NE(Rgb(image, fence.Left - 5, (fence.Top + fence.Bottom) / 2), want);
  }
}

// A page is painted again and again with the same strata, and the regions of
// their polygons are kept between paints: a stratum whose boundary moved
// gets the region of its new polygon, the one a first paint gives it.
TEST_F(PagePaint, StratumRegionFollowsItsMovedBoundary) {
  const auto raise = [](TFenceView& view) {
    for (MyPoint& p : view.Doc.Strata[0].Segments[0].Top.Points) p.Y += 3.0;
  };
  auto view = Open(schema::kSampleSectionB);
  ASSERT_FALSE(view->Doc.Strata.empty());
  ASSERT_GE(view->Doc.Strata[0].Segments[0].Top.Points.size(), 2u);
  PaintPage(*view, nullptr, false, 1.0f);
  const QRegion before = view->Doc.Strata[0].Region.Get();
  ASSERT_FALSE(before.isEmpty());
  const std::vector<MyPoint> top = view->Doc.Strata[0].Segments[0].Top.Points;
  raise(*view);
  PaintPage(*view, nullptr, false, 1.0f);
  const QRegion moved = view->Doc.Strata[0].Region.Get();
  EXPECT_NE(moved, before);

  auto fresh = Open(schema::kSampleSectionB);
  raise(*fresh);
  PaintPage(*fresh, nullptr, false, 1.0f);
  EXPECT_EQ(moved, fresh->Doc.Strata[0].Region.Get());
  EXPECT_EQ(view->Screen.toImage(), fresh->Screen.toImage());

  // Moved back, it is the region it had.
  view->Doc.Strata[0].Segments[0].Top.Points = top;
  PaintPage(*view, nullptr, false, 1.0f);
  EXPECT_EQ(view->Doc.Strata[0].Region.Get(), before);
}

// Pixels of one colour inside the section area.
int CountColour(const QImage& image, const TRect& fence, QRgb colour) {
  int n = 0;
  for (int y = std::max(fence.Top, 0); y < std::min(fence.Bottom, image.height()); ++y)
    for (int x = std::max(fence.Left, 0); x < std::min(fence.Right, image.width()); ++x)
      if (Rgb(image, x, y) == colour) ++n;
  return n;
}

TEST_F(PagePaint, GroundSurfaceIsNeverFilledAndNoBoreholesMeansNoStrata) {
  WriteSolidPattern(files.bitmaps, "TST1.bmp", 0xFFFFFF);
  const TColor marker = 0x30A050;
  {
    auto view = Open(schema::kSampleSectionB);
    StrataStruct& top = view->Doc.Strata[0];
    top.StrataType = StrataStruct::GroundSurface;
    top.Library = "TST";
    top.Pattern = 1;
    top.Color2 = marker;
    PaintPage(*view, nullptr, false, 1.0f);
    EXPECT_EQ(CountColour(Replay(view->Picture), view->Geo.FenceRect(), Rgb(marker)), 0);
  }
  {
    auto view = Open(schema::kSampleSectionB);
    for (StrataStruct& s : view->Doc.Strata) {
      s.Library = "TST";
      s.Pattern = 1;
      s.Color2 = marker;
    }
    view->Doc.Boreholes.clear();
    view->SyncSites();
    PaintPage(*view, nullptr, false, 1.0f);
    EXPECT_EQ(CountColour(Replay(view->Picture), view->Geo.FenceRect(), Rgb(marker)), 0);
    for (const StrataStruct& s : view->Doc.Strata) EXPECT_FALSE(s.Region.IsSet());
  }
}

TEST_F(PagePaint, SelectedStratumIsOutlinedInTheSelectionPen) {
  TPrefer settings;
  settings.BackgroundColor = 0x808000;
  settings.SelectedLine = TVornPen{0x00FF00, psSolid, 3};  // lime
  auto count = [&](int selected) {
    auto view = Open(schema::kSampleSectionB);
    view->Settings = &settings;
    view->BitmapFolder = files.bitmaps;
    view->Geo.StrataNames.ItemIndex = selected;
    PaintPage(*view, nullptr, false, 1.0f);
    return CountColour(Replay(view->Picture), view->Geo.FenceRect(), 0x00FF00u);
  };
  EXPECT_EQ(count(0), 0);
  const int outlined = count(2);  // the second stratum of the list
  EXPECT_GT(outlined, 2 * 3 * 100);  // two lines, three pixels wide, across the section
}

TEST_F(PagePaint, PaintingRepairsPatternScaleAndDropsBottomLinesOfLenses) {
  struct Case {
    double stretch;
    double stored;
  };
  for (const Case c : {Case{0.0, 1.0}, Case{-2.0, 1.0}, Case{100.5, 1.0}, Case{100.0, 100.0}, Case{0.5, 0.5}}) {
    SCOPED_TRACE(c.stretch);
    auto view = Open(schema::kSampleSectionB);
    view->Doc.Strata[0].StretchFactor = c.stretch;
    PaintPage(*view, nullptr, false, 1.0f);
    EXPECT_DOUBLE_EQ(view->Doc.Strata[0].StretchFactor, c.stored);
  }

  auto view = Open(schema::kSampleSectionB);
  StrataStruct& lens = view->Doc.Strata.back();
  lens.StrataType = StrataStruct::Lense;
  ASSERT_FALSE(lens.Segments[0].Bottom.Points.empty());
  PaintPage(*view, nullptr, false, 1.0f);
  EXPECT_TRUE(view->Doc.Strata.back().Segments[0].Bottom.Points.empty());
  EXPECT_TRUE(view->Doc.Strata.back().Segments[0].Bottom.UseThis.isEmpty());
  // A layer keeps its own.
  EXPECT_FALSE(view->Doc.Strata[0].Segments[0].Bottom.Points.empty());
}

TEST_F(PagePaint, PrintingDrawsOnTheCanvasAndLeavesTheScreenPageAlone) {
  auto view = Open(schema::kSampleSectionB);
  PaintPage(*view, nullptr, false, 1.0f);
  const QByteArray screen(view->Picture.data(), int(view->Picture.size()));
  const QRect screenBounds = view->Picture.boundingRect();

  // What the print command sets up.
  QImage paper(1100, 850, QImage::Format_RGB32);
  paper.fill(Qt::white);
  TRect& page = view->Doc.Template.Page.PageRect;
  page = TRect{0, 0, paper.width(), paper.height()};
  view->Geo.FontScale = 2.5;
  view->Geo.OutputScaleX = view->Geo.OutputScaleY = 1.1;
  view->CharHeight = view->CharWidth = -1;
  int pictures = 0;
  view->PictureChanged = [&] { ++pictures; };
  bool printedTemplate = false;
  view->DrawTemplate = [&](plat::Canvas&, bool printing) { printedTemplate = printing; };
  {
    plat::Canvas canvas(&paper);
    PaintPage(*view, &canvas, true, 2.0f);
  }

  EXPECT_EQ(QByteArray(view->Picture.data(), int(view->Picture.size())), screen);
  EXPECT_EQ(view->Picture.boundingRect(), screenBounds);
  EXPECT_EQ(pictures, 0);
  EXPECT_TRUE(printedTemplate);
  EXPECT_EQ(page, (TRect{0, 0, 1100, 850}));
  EXPECT_DOUBLE_EQ(view->Geo.FontScale, 2.5);
  EXPECT_GT(view->CharHeight, 0);
  EXPECT_GT(view->CharWidth, 0);
  // No background, shadow or frame on paper; the strata are there.
  EXPECT_EQ(Rgb(paper, 1, 1), 0xFFFFFFu);
  EXPECT_EQ(Rgb(paper, paper.width() - 2, paper.height() - 2), 0xFFFFFFu);
  const QRegion fill = view->Doc.Strata[0].Region.Get();
  ASSERT_FALSE(fill.isEmpty());
  int coloured = 0;
  for (const QRect& r : fill)
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x)
        if (Rgb(paper, x, y) != 0xFFFFFFu) ++coloured;
  EXPECT_GT(coloured, 0);
}

TEST_F(PagePaint, EditedLineAndHandlesArePaintedOnTheScreenOnly) {
  auto view = Open(schema::kSampleSectionB);
  PaintPage(*view, nullptr, false, 1.0f);  // lays the page out
  const TRect& fence = view->Geo.FenceRect();
  const int cx = (fence.Left + fence.Right) / 2, cy = fence.Top + 6;
  view->Geo.EditHandles = {TRect{cx - 3, cy - 3, cx + 4, cy + 4}};

  PaintPage(*view, nullptr, false, 1.0f);
  EXPECT_EQ(Rgb(Replay(view->Picture), cx, cy), 0x0000FFu);  // blue

  QImage paper(view->Picture.boundingRect().size(), QImage::Format_RGB32);
  paper.fill(Qt::white);
  {
    plat::Canvas canvas(&paper);
    PaintPage(*view, &canvas, true, 1.0f);
  }
  EXPECT_NE(Rgb(paper, cx, cy), 0x0000FFu);
}

TEST_F(PagePaint, PageTooLargeIsReportedAndTheWindowZoomsOut) {
  auto view = Open(schema::kSampleSectionB);
  std::vector<double> zooms;
  view->ZoomOut = [&] {
    zooms.push_back(view->Geo.Zoom);
    // What the window does: a quarter step down and paint again.
    if (view->Geo.Zoom != 0.25) {
      view->Geo.Zoom = view->Geo.Zoom > 2.0 ? 1.0 : view->Geo.Zoom - 0.25;
      PaintPage(*view, nullptr, false, 1.0f);
    }
  };
  int pictures = 0;
  view->PictureChanged = [&] { ++pictures; };
  int failed = 0;
  view->PaintFailed = [&] { ++failed; };
  view->Geo.Zoom = 40.0;  // a page 40000 pixels wide
  PaintPage(*view, nullptr, false, 1.0f);
  // The paint itself shows nothing; its fault waits for the report.
  EXPECT_TRUE(messages.seen.empty());
  EXPECT_EQ(failed, 1);
  EXPECT_TRUE(zooms.empty());
  ReportPaintFault(*view);
  ReportPaintFault(*view);  // reported once

  ASSERT_EQ(messages.seen.size(), 1);
  EXPECT_EQ(messages.seen[0].text, "Not enough resources to resize Fence Diagram.");
  EXPECT_EQ(messages.seen[0].caption, "Warning");
  EXPECT_EQ(messages.seen[0].flags & plat::MB_ICONMASK, unsigned(plat::MB_ICONWARNING));
  EXPECT_EQ(zooms, std::vector<double>{40.0});
  EXPECT_EQ(pictures, 1);
  EXPECT_DOUBLE_EQ(view->Geo.Zoom, 1.0);
  EXPECT_EQ(view->Picture.boundingRect().width(), 1000);
}

TEST_F(PagePaint, ReadErrorsOfAPaintAreReportedAfterItOncePerText) {
  // A section without strata reads its ground surface's definition while it
  // is painted; the project's strata table is gone.
  auto view = Open(schema::kSampleSection);
  ASSERT_TRUE(view->Doc.Strata.empty());
  files.data.Execute(QStringLiteral("DROP TABLE Strata"));
  int failed = 0;
  view->PaintFailed = [&] { ++failed; };
  PaintPage(*view, nullptr, false, 1.0f);
  EXPECT_TRUE(messages.seen.empty()) << messages.Texts().join('\n').toStdString();
  EXPECT_EQ(failed, 1);

  ReportPaintFault(*view);
  ReportPaintFault(*view);
  ASSERT_EQ(messages.seen.size(), 1);
  EXPECT_TRUE(messages.seen[0].text.startsWith("Error reading the strata definition of ")) << messages.seen[0].text.toStdString();
  EXPECT_EQ(messages.seen[0].caption, "Error");

  // The same error on later paints is not reported again.
  for (int i = 0; i < 3; ++i) {
    view->Doc.Strata.clear();
    PaintPage(*view, nullptr, false, 1.0f);
    ReportPaintFault(*view);
  }
  EXPECT_EQ(messages.seen.size(), 1);
}

} // namespace
