// The column of a crossing section: its bands filled with the strata's
// patterns, a fault as a thick line, the frame in the template's crossing
// pen, the name label and marker above it; and the columns on the painted
// page of a sample section that other sections cross.
#include "PaintingFixture.h"
#include "RecordingDevice.h"

#include "Canvas.h"
#include "LogFont.h"
#include "drawing/IntersectionPainter.h"
#include "drawing/PagePainter.h"
#include "intersections/IntersectingCrossSectionClass.h"
#include "model/SampleProject.h"

#include <QImage>
#include <QPainter>
#include <QPicture>
#include <array>
#include <cmath>
#include <gtest/gtest.h>

using namespace painttest;

namespace {

StrataStruct Band(const char* name, float top, float bottom, int pattern, TColor colour,
                  StrataKind kind = StrataStruct::Layer) {
  StrataStruct s;
  s.StrataName = QString::fromLatin1(name);
  s.StrataType = kind;
  s.Pattern = pattern;
  s.Color1 = colour;
  s.Color2 = clWhite;
  s.TopPoint1 = {0, top, 0, true};
  s.BottomPoint1 = {0, bottom, 0, true};
  return s;
}

constexpr TColor kRed = 0x0000FF;    // 0x00BBGGRR
constexpr TColor kBlue = 0xFF0000;
constexpr TColor kGreen = 0x00A000;
constexpr TColor kYellow = 0x00FFFF;

// The crossings' looks on a page whose section area `area` shows `world`
// (X from, X to, elevation from, to) one unit to the pixel, patterns from
// `folder`: the crossing pen red and one solid pixel, the name above the
// column, the marker blue, names in Arial.
void SetCrossingPage(TIntersectingCrossSectionClass& x, const TRect& area, const std::array<double, 4>& world,
                     const QString& folder) {
  SFence& f = x.Fence;
  f.FenceRect = area;
  f.XSectionLinePen.Color = kRed;
  f.XSectionLinePen.Style = 0;
  f.XSectionLinePen.Width = 1;
  f.XSectionLabelPosition = 2;
  f.XSectionSymbolColor = kBlue;
  SetLogFontFaceName(f.XSectionFont, "Arial");
  x.WorldExtents = world;
  x.SX = x.SY = 1.0f;
  x.BitmapDirectory = folder;
}

// Section area 100..500 x 50..350 pixels showing X 0..400 and elevations
// 300 down to 0, one unit per pixel; a column 20 pixels wide.
struct OneColumn {
  QString folder = cwtest::TempDir("column");
  TIntersectingCrossSectionClass x;
  OneColumn() {
    WriteSolidPattern(folder, "USCS1.bmp", 0x202020);
    WriteSolidPattern(folder, "USCS2.bmp", 0x202020);
    SetCrossingPage(x, {100, 50, 500, 350}, {0, 400, 0, 300}, folder);
    SFence& f = x.Fence;
    f.FBoreholeWidth2 = 20;
    f.XSectionSymbolPosition = 2;
    f.XSectionSymbolSize = 10;
    f.XSectionFont.lfHeight = -14;
    f.XSectionFontColor = 0;
    SInterSectingXSection shown;
    shown.IntXSection = "B-B'";
    shown.XCoord = 200;          // x 300
    shown.TopElevation = 250;    // y 100
    shown.BottomElevation = 50;  // y 300
    shown.Strata = {Band("Ground Surface", 260, 240, 1, kBlue), Band("Upper", 250, 200, 1, kGreen),
                    Band("Lower", 200, 50, 2, kYellow), Band("Fault", 120, 120, 1, 0, StrataStruct::Fault)};
    SInterSectingXSection hidden = shown;
    hidden.ShowXSection = false;
    hidden.XCoord = 100;  // x 200
    x.Crossings = {shown, hidden};
  }
  QImage Paint() {
    QImage image(600, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    plat::Canvas canvas(&image);
    PlotIntersectingCrossSections(x, canvas);
    canvas.End();
    return image;
  }
};

} // namespace

TEST(IntersectionPaint, OneColumnWithItsBandsFaultFrameLabelAndMarker) {
  OneColumn c;
  const QImage image = c.Paint();
  // The bands: "Upper" from y 100 to 150, "Lower" from 150 to 300; the
  // ground surface is not drawn.
  EXPECT_EQ(Rgb(image, 300, 125), Rgb(kGreen));
  EXPECT_EQ(Rgb(image, 300, 200), Rgb(kYellow));
  EXPECT_EQ(Rgb(image, 300, 290), Rgb(kYellow));
  // The fault: a line three pixels wide at y 230 across the column.
  EXPECT_EQ(Rgb(image, 300, 230), Rgb(kRed));
  EXPECT_EQ(Rgb(image, 295, 230), Rgb(kRed));
  // The frame 290..310 x 100..300, nothing beside it.
  EXPECT_EQ(Rgb(image, 290, 200), Rgb(kRed));
  EXPECT_EQ(Rgb(image, 310, 200), Rgb(kRed));
  EXPECT_EQ(Rgb(image, 300, 100), Rgb(kRed));
  EXPECT_EQ(Rgb(image, 286, 200), 0xFFFFFFu);
  EXPECT_EQ(Rgb(image, 314, 200), 0xFFFFFFu);
  EXPECT_EQ(Rgb(image, 300, 305), 0xFFFFFFu);
  // The marker above the column (y 82..92), the label above the marker.
  EXPECT_EQ(Rgb(image, 300, 87), Rgb(kBlue));
  int dark = 0;
  for (int y = 40; y < 82; ++y)
    for (int px = 260; px < 340; ++px)
      if (qGray(image.pixel(px, y)) < 100) ++dark;
  EXPECT_GT(dark, 20);
  int darkBelow = 0;
  for (int y = 305; y < 360; ++y)
    for (int px = 260; px < 340; ++px)
      if (qGray(image.pixel(px, y)) < 100) ++darkBelow;
  EXPECT_EQ(darkBelow, 0);
  // The hidden crossing draws nothing, not even its frame.
  for (int y = 90; y < 310; ++y) EXPECT_EQ(Rgb(image, 200, y), 0xFFFFFFu) << y;
}

TEST(IntersectionPaint, TheLabelBelowPutsTheMarkerUnderItAndAMissingPatternLeavesTheBandEmpty) {
  OneColumn c;
  c.x.Fence.XSectionLabelPosition = 3;
  c.x.Fence.XSectionSymbolPosition = 3;
  c.x.Crossings[0].Strata[1].Pattern = 9;  // no such bitmap
  const QImage image = c.Paint();
  EXPECT_EQ(Rgb(image, 300, 125), 0xFFFFFFu);
  EXPECT_EQ(Rgb(image, 300, 200), Rgb(kYellow));
  int darkAbove = 0;
  for (int y = 40; y < 98; ++y)
    for (int px = 260; px < 340; ++px)
      if (Rgb(image, px, y) != 0xFFFFFFu) ++darkAbove;
  EXPECT_EQ(darkAbove, 0);
  int dark = 0;
  for (int y = 302; y < 330; ++y)
    for (int px = 260; px < 340; ++px)
      if (qGray(image.pixel(px, y)) < 100) ++dark;
  EXPECT_GT(dark, 20);
  // Label position "none": neither label nor marker.
  c.x.Fence.XSectionLabelPosition = 4;
  const QImage bare = c.Paint();
  for (int y = 40; y < 98; ++y) EXPECT_EQ(Rgb(bare, 300, y), 0xFFFFFFu) << y;
  for (int y = 302; y < 380; ++y) EXPECT_EQ(Rgb(bare, 300, y), 0xFFFFFFu) << y;
}

namespace {

// The pixels of two images of one size whose colours differ.
int DifferingPixels(const QImage& a, const QImage& b) {
  int differ = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int px = 0; px < a.width(); ++px)
      if (Rgb(a, px, y) != Rgb(b, px, y)) ++differ;
  return differ;
}

// A pattern of 8 x 8 pixels: a black diagonal and a black dot on white, so
// that the place every tile starts at shows.
void WriteDiagonalPattern(const QString& folder, const QString& file) {
  QImage image(8, 8, QImage::Format_RGB32);
  image.fill(Qt::white);
  for (int i = 0; i < 8; ++i) image.setPixel(i, i, 0);
  image.setPixel(6, 1, 0);
  ASSERT_TRUE(image.save(folder + "/" + file, "BMP"));
}

// A section crossed hundreds of times: columns of four strata (one an
// alteration zone, one a fault, one without a bitmap) standing one on top
// of the other, a little apart and of changing heights, some hidden.
struct CrowdedColumns {
  QString folder = cwtest::TempDir("crowded");
  TIntersectingCrossSectionClass x;
  explicit CrowdedColumns(int count) {
    WriteDiagonalPattern(folder, "USCS1.bmp");
    WriteDiagonalPattern(folder, "USCS2.bmp");
    SetCrossingPage(x, {20, 60, 580, 380}, {0, 560, 0, 320}, folder);
    SFence& f = x.Fence;
    f.FBoreholeWidth2 = 13;
    f.XSectionSymbolPosition = 3;
    f.XSectionSymbolSize = 6;
    f.XSectionFont.lfHeight = -9;
    for (int i = 0; i < count; ++i) {
      SInterSectingXSection r;
      r.IntXSection = QStringLiteral("W");
      // Mostly left to right, now and then back; two or three to a pixel.
      r.XCoord = 30.0f + 0.4f * i - (i % 37 == 0 ? 25.0f : 0.0f);
      r.TopElevation = 290.0f - float((i * 7) % 23);
      r.BottomElevation = 40.0f + float((i * 5) % 19);
      r.ShowXSection = i % 11 != 5;
      const float mid = 200.0f - float(i % 13);
      r.Strata = {Band("Top", r.TopElevation, mid, 1, kGreen), Band("Gone", mid, mid - 20, 7, kBlue),
                  Band("Low", mid - 20, r.BottomElevation, 2, kYellow),
                  Band("Fault", mid - 40, mid - 40, 1, 0, StrataStruct::Fault)};
      StrataStruct zone = Band("Zone", mid + 30, 0, 1, kBlue, StrataStruct::AlterationZone);
      zone.TopPoint2 = {0, mid - 60, 0, true};
      zone.BottomPoint1 = {};
      r.AlterationZones = {zone};
      x.Crossings.push_back(r);
    }
  }
  QImage OnImage(TColumnDrawing drawing) const {
    QImage image(600, 420, QImage::Format_RGB32);
    image.fill(Qt::white);
    plat::Canvas canvas(&image);
    PlotIntersectingCrossSections(x, canvas, drawing);
    canvas.End();
    return image;
  }
  QPicture Recorded() const {
    QPicture picture;
    plat::Canvas canvas(&picture);
    PlotIntersectingCrossSections(x, canvas);
    canvas.End();
    picture.setBoundingRect(QRect(0, 0, 600, 420));
    return picture;
  }
};

} // namespace

// Columns drawn on top of each other look exactly as if every one were
// drawn whole, on the screen and on the recorded page, whatever the
// crossing pen (thin and solid, dashed, thick); and the recorded page holds
// no more than the columns that can be seen.
TEST(IntersectionPaint, ColumnsOnTopOfEachOtherLookAsIfEachWereDrawnWhole) {
  struct Case {
    const char* pen;
    int style, width;
  } cases[] = {{"thin solid", 0, 1}, {"dashed", 1, 1}, {"thick", 0, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pen);
    CrowdedColumns crowded(400);
    crowded.x.Fence.XSectionLinePen.Style = c.style;
    crowded.x.Fence.XSectionLinePen.Width = c.width;
    const QImage whole = crowded.OnImage(TColumnDrawing::Whole);
    EXPECT_EQ(DifferingPixels(whole, crowded.OnImage(TColumnDrawing::InView)), 0);
    // The columns are there: frames, fills and the alteration zones.
    EXPECT_NE(whole, CrowdedColumns(0).OnImage(TColumnDrawing::Whole));

    const QPicture recorded = crowded.Recorded();
    const QImage replayed = Replay(recorded);
    ASSERT_EQ(replayed.size(), whole.size());
    EXPECT_EQ(DifferingPixels(whole, replayed), 0);
    // A column drawn whole records an image for every tile of every band.
    QPicture everyTile;
    {
      plat::Canvas canvas(&everyTile);
      PlotIntersectingCrossSections(crowded.x, canvas, TColumnDrawing::Whole);
    }
    EXPECT_LT(recorded.size(), everyTile.size() / 4);
  }
}

namespace {

// A section crossed 16,000 times by two sections whose paths shuttle along
// it, to and fro, four crossings to a pixel each time: the columns stand
// some sixteen to a pixel. Each holds five strata (one a fault, one without
// a bitmap) and an alteration zone, different at every crossing; its top
// and bottom (those of the crossed section's strata there) change smoothly
// along the section. The page is CrowdedColumns' at `scale` times its
// pixels, as a printer's sheet has it.
struct ShuttledColumns {
  static constexpr int kCrossings = 16000;
  QString folder = cwtest::TempDir("shuttled");
  TIntersectingCrossSectionClass x;
  explicit ShuttledColumns(int scale) {
    WriteDiagonalPattern(folder, "USCS1.bmp");
    WriteDiagonalPattern(folder, "USCS2.bmp");
    SetCrossingPage(x, {20 * scale, 60 * scale, 580 * scale, 380 * scale}, {0, 560, 0, 320}, folder);
    x.SX = x.SY = 1.0f / float(scale);
    x.OutputFactorX = x.OutputFactorY = x.LineFactor = scale;
    x.PrintScale = float(scale);
    SFence& f = x.Fence;
    f.FBoreholeWidth2 = 13;
    f.XSectionSymbolPosition = 2;
    f.XSectionSymbolSize = 6;
    f.XSectionFont.lfHeight = -9;
    for (int i = 0; i < kCrossings; ++i) {
      SInterSectingXSection r;
      r.IntXSection = i % 2 ? QStringLiteral("East") : QStringLiteral("West");
      const int step = (i / 2) % 4000;
      r.XCoord = 30.0f + 0.125f * float(step <= 2000 ? step : 4000 - step);
      r.TopElevation = 290.0f - 15.0f * std::sin(r.XCoord / 40.0f);
      r.BottomElevation = 40.0f + 10.0f * std::cos(r.XCoord / 55.0f);
      const float mid = 200.0f - float(i % 13), low = mid - 25.0f - float(i % 7);
      r.Strata = {Band("Top", r.TopElevation, mid, 1, kGreen), Band("Gone", mid, mid - 20, 7, kBlue),
                  Band("Middle", mid - 20, low, 2, kRed), Band("Low", low, r.BottomElevation, 1, kYellow),
                  Band("Fault", low - 10, low - 10, 1, 0, StrataStruct::Fault)};
      StrataStruct zone = Band("Zone", mid + 30, 0, 2, kBlue, StrataStruct::AlterationZone);
      zone.TopPoint2 = {0, mid - 60, 0, true};
      zone.BottomPoint1 = {};
      r.AlterationZones = {zone};
      x.Crossings.push_back(r);
    }
  }
  // The page's size in pixels.
  QSize Page() const { return QSize(600, 420) * int(x.OutputFactorX); }
};

// What the columns put on a target that records them (a picture, a
// metafile, a printer): the pieces a recorded picture holds, played back
// onto a device that counts them, or those drawn straight onto that device.
struct Drawn {
  int pictures = 0, texts = 0, lines = 0, polygons = 0;
  qint64 picturePixels = 0, largestPicture = 0;
};
Drawn Count(const RecordingEngine& e) {
  return {e.Pictures, e.Texts, int(e.Lines.size()), int(e.Polygons.size()), e.PicturePixels, e.LargestPicture};
}

} // namespace

// Columns many to a pixel: a picture, a metafile or a printer gets a few
// pictures no larger than the page, and a few pieces (lines, texts) for
// each pixel of the page's width, however many the crossings are, and the
// recorded page still looks as if every column were drawn whole.
TEST(IntersectionPaint, ColumnsManyToAPixelRecordWhatThePageShowsNotEveryCrossing) {
  struct Case {
    const char* target;
    int scale;
  } cases[] = {{"recorded page", 1}, {"printer at thrice the pixels", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    ShuttledColumns shuttled(c.scale);
    const QSize page = shuttled.Page();
    RecordingDevice device;
    QPicture picture;
    if (c.scale == 1) {
      {
        plat::Canvas canvas(&picture);
        PlotIntersectingCrossSections(shuttled.x, canvas);
      }
      picture.setBoundingRect(QRect(QPoint(0, 0), page));
      QPainter replay(&device);
      replay.drawPicture(0, 0, picture);
    } else {
      plat::Canvas canvas(&device);
      PlotIntersectingCrossSections(shuttled.x, canvas);
    }
    const Drawn drawn = Count(device.Engine());
    const qint64 pagePixels = qint64(page.width()) * page.height();
    EXPECT_GT(drawn.pictures, 0);
    EXPECT_LE(drawn.pictures, 8);
    EXPECT_LE(drawn.largestPicture, pagePixels);
    EXPECT_LE(drawn.picturePixels, 2 * pagePixels);
    // The labels (two names), their markers and what else is drawn as
    // lines: a few for each pixel of the page's width.
    EXPECT_LE(drawn.texts, 2 * page.width());
    EXPECT_LE(drawn.lines + drawn.polygons, 8 * page.width());
    EXPECT_LT(drawn.pictures + drawn.texts + drawn.lines + drawn.polygons, ShuttledColumns::kCrossings / 2);
    if (c.scale == 1) {
      // The same picture as every column drawn whole.
      QImage whole(page, QImage::Format_RGB32);
      whole.fill(Qt::white);
      {
        plat::Canvas canvas(&whole);
        PlotIntersectingCrossSections(shuttled.x, canvas, TColumnDrawing::Whole);
      }
      const QImage replayed = Replay(picture);
      ASSERT_EQ(replayed.size(), whole.size());
      EXPECT_EQ(DifferingPixels(whole, replayed), 0);
    }
  }
}

namespace {

// The page of a sample section that two sections cross, painted with and
// without the crossings' columns: each column's left edge stands in the
// crossing pen where the page without them has other colours. With
// `boreholes` false the section has lost its boreholes before the paint.
void ExpectTheCrossingColumnsOnThePage(bool boreholes) {
  Messages messages;
  SampleFiles files;
  CrossSectionProject p;
  p.DataDB = &files.data;
  p.CordwaneDB = &files.program;
  p.ProjectNumber = files.id;
  p.Directory = files.folder;
  p.CreateInterSections = true;
  TFenceView view(p);
  view.Doc.PageView = {1000, 700, 1.0, 96};
  ASSERT_EQ(view.Doc.OpenFenceDiagram(QString::fromLatin1(schema::kSampleSectionE)), CrossSection::LoadResult::Loaded);
  if (!boreholes) view.Doc.Boreholes.clear();
  view.SyncSites();
  view.Geo.ScrollBox.Width = 1000;
  view.Geo.ScrollBox.Height = 700;
  view.Geo.ScreenPixelsPerInch = 96;
  view.BitmapFolder = files.bitmaps;
  ASSERT_NE(view.Doc.Intersections, nullptr);
  ASSERT_EQ(view.Doc.Intersections->Crossings.size(), 2u);
  PaintPage(view, nullptr, false, 1.0f);
  const QImage page = view.Screen.toImage();
  // The same page without the crossings' columns.
  const std::vector<SInterSectingXSection> crossings = view.Doc.Intersections->Crossings;
  view.Doc.Intersections->Crossings.clear();
  PaintPage(view, nullptr, false, 1.0f);
  const QImage plain = view.Screen.toImage();
  const QRgb frame = Rgb(view.Doc.Template.Fence.XSectionLinePen.Color);
  for (const SInterSectingXSection& r : crossings) {
    SCOPED_TRACE(r.IntXSection.toStdString());
    const int x0 = view.Geo.FromRealToPixX(r.XCoord);
    const int left = x0 - int(view.Doc.Template.Fence.FBoreholeWidth2) / 2;
    const int top = std::max(view.Geo.FromRealToPixY(r.TopElevation), view.Geo.FenceRect().Top);
    int bottom = view.Geo.FromRealToPixY(r.BottomElevation);
    if (bottom > view.Geo.FenceRect().Bottom || bottom <= top) bottom = view.Geo.FenceRect().Bottom;
    ASSERT_GT(bottom - top, 10);
    int framed = 0, framedBefore = 0;
    for (int y = top + 2; y < bottom - 2; ++y) {
      if (Rgb(page, left, y) == frame) ++framed;
      if (Rgb(plain, left, y) == frame) ++framedBefore;
    }
    EXPECT_GT(framed - framedBefore, (bottom - top) / 2);
  }
  EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join('\n').toStdString();
}

} // namespace

TEST(IntersectionPaint, ASampleSectionsPageShowsTheColumnsOfTheSectionsCrossingIt) {
  ExpectTheCrossingColumnsOnThePage(true);
}

// A section without boreholes has no strata or columns of its own; the
// sections that cross it still stand in it.
TEST(IntersectionPaint, ASectionWithoutBoreholesStillShowsTheSectionsCrossingIt) {
  ExpectTheCrossingColumnsOnThePage(false);
}

