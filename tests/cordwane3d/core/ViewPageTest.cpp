// The 3D view's page: the legend by columns, the key map keeping its
// extents, the page without its section drawing, the template read without
// changing the database, and the print with the scene's picture.
#include "ViewPage.h"

#include "Canvas.h"
#include "CanvasHelpers.h"
#include "Color.h"
#include "Database.h"
#include "MapRecords.h"
#include "TestSupport.h"
#include "drawing/FenceView.h"
#include "drawing/TemplatePainter.h"
#include "pageobjects/PageObjectPaint.h"
#include "templates/TemplateStore.h"
#include "model/DatabaseSchema.h"
#include "render.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>
#include <vector>

namespace {

// An RGB32 image reports an alpha of 0xFF for its pixels; the mask drops it, so results compare
// with plain values such as 0x00FF00.
QRgb Rgb(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFFu; }
// Brings a document colour, which has red in its low byte, into the byte order of image pixels, so
// that both overloads can be compared with each other.
QRgb Rgb(TColor colour) { return plat::ToQColor(colour).rgb() & 0xFFFFFFu; }

// A failed ASSERT_TRUE leaves this helper alone, and the calling constructor or test runs on.
void WriteSolidBitmap(const QString& path, QRgb colour) {
  QImage image(8, 8, QImage::Format_RGB32);
  image.fill(colour);
  ASSERT_TRUE(image.save(path, "BMP"));
}

// A page one page unit per pixel from (0, 0): page positions are pixels.
struct PageFixture : ::testing::Test {
  TFenceView view;
  QImage image{800, 600, QImage::Format_RGB32};
  QString bitmaps = cwtest::TempDir("bitmaps");

  // Gives the view a page as large as the image at zoom 1, and a white legend block with a thin
  // black frame. The tests change single fields of this setting and rely on the rest, above all on
  // white wherever no symbol is drawn.
  PageFixture() {
    fence3d::UseViewPage(view);
    view.Doc.Template.Page.PageRect = TRect{0, 0, 800, 600};
    view.Geo.PageUnitsPerPixelX = 1.0;
    view.Geo.PageUnitsPerPixelY = 1.0;
    view.Geo.Zoom = 1.0;
    view.Geo.RichTextScale = 1.0;
    view.BitmapFolder = bitmaps;
    image.fill(Qt::white);
    SLegend& legend = view.Doc.Template.Legend;
    legend.Visible = true;
    legend.Rect = {100, 100, 700, 400};
    legend.BKColor = clWhite;
    legend.Frame = TVornPen{clBlack, psSolid, 1};
    legend.ColumnWidth = 150;
    legend.SymbolWidth = 20;
    legend.SymbolHeight = 10;
    SetLogFontFaceName(legend.NameFont, QStringLiteral("Arial"));
    legend.NameFont.lfHeight = -12;
    // The file name is library plus pattern number, so this bitmap serves the strata LegendOf
    // makes with library USCS and pattern 1. Without it their symbols would stay empty.
    WriteSolidBitmap(QDir(bitmaps).filePath(QStringLiteral("USCS1.bmp")), 0x000000);
  }

  // Legend strata k = 0 .. n-1, each in its own colour, in the legend in order.
  void LegendOf(int n, int columns) {
    // Replaces the strata of an earlier call, so a test can lay out several legends one after
    // another.
    view.Doc.Template.Legend.NumberOfColumns = columns;
    view.Doc.LegendStrata.clear();
    for (int k = 0; k < n; ++k) {
      StrataStruct s;
      s.StrataName = QStringLiteral("S%1").arg(k);
      s.Library = QStringLiteral("USCS");
      s.Pattern = 1;
      // Red tells the items apart: item 0 has 10, item 6 has 130. Beyond item 12 the value would
      // pass 255. With both colours equal, a symbol has one known colour whatever its pattern
      // looks like.
      s.Color1 = s.Color2 = plat::RGB(10 + 20 * k, 200, 100);
      s.IndexForLegend = k;
      view.Doc.LegendStrata.push_back(s);
    }
  }

  void Paint() {
    plat::Canvas canvas(&image);
    DrawTemplateLegend(view, canvas);
  }

  // Where the item in `column`, `row` has its symbol (3 columns of 150 in 600).
  QPoint Place(int column, int row, int rows) const {
    // Repeats the layout arithmetic to find the middle of a symbol. The text is measured on a
    // scratch image, which leaves the tested one untouched. The row count must be positive, as it
    // is a divisor.
    QImage scratch(10, 10, QImage::Format_RGB32);
    plat::Canvas measure(&scratch);
    SetFontFromLogFont(measure, view.Doc.Template.Legend.NameFont);
    // The rows begin one line of text below the block's top edge at 100.
    const int y0 = 100 + measure.TextHeight(QStringLiteral("S"));
    // 600 - 450 leaves 150 for four gaps, cut to 37 each, so the columns start at 137, 324 and
    // 511.
    const int gap = (600 - 3 * 150) / 4;
    const int rowHeight = int((400 - y0) / double(rows));
    // Half the symbol's 20 by 10 pixels is added, which keeps the probe clear of its edges.
    return {100 + gap + column * (150 + gap) + 10, y0 + row * rowHeight + 5};
  }
};

} // namespace

TEST_F(PageFixture, LegendItemsRunDownTheColumnsTheFirstColumnsHoldingOneMore) {
  struct Case {
    int items;
    std::vector<std::vector<int>> columns;  // item numbers per column, top to bottom
  };
  const Case cases[] = {{7, {{0, 1, 2}, {3, 4}, {5, 6}}}, {2, {{0}, {1}, {}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.items);
    // Without this, symbols of the case before would still stand in places that have to be empty
    // now.
    image.fill(Qt::white);
    LegendOf(c.items, 3);
    Paint();
    // Rounds up: 7 items give (7 + 2) / 3 = 3 rows, 2 items give 1.
    const int rows = (c.items + 2) / 3;
    for (int column = 0; column < 3; ++column)
      for (int row = 0; row < rows; ++row) {
        const QPoint p = Place(column, row, rows);
        const auto& held = c.columns[std::size_t(column)];
        // A place below a column's last item has to show the white block: with 7 items, row 2
        // holds a symbol in the first column only.
        const QRgb expected = row < int(held.size())
                                  ? Rgb(view.Doc.LegendStrata[std::size_t(held[std::size_t(row)])].Color1)
                                  : 0xFFFFFFu;
        EXPECT_EQ(Rgb(image, p.x(), p.y()), expected) << "column " << column << " row " << row;
      }
  }
}

TEST_F(PageFixture, LegendShowsOnlyStrataWithAPlaceInTheOrderOfTheirPlaces) {
  LegendOf(3, 3);
  // The places reverse the stored order: the third stratum comes first, the first one second, and
  // -1 leaves the middle one out. Two items in three columns make one row with its last column
  // empty.
  view.Doc.LegendStrata[0].IndexForLegend = 1;
  view.Doc.LegendStrata[1].IndexForLegend = -1;
  view.Doc.LegendStrata[2].IndexForLegend = 0;
  Paint();
  EXPECT_EQ(Rgb(image, Place(0, 0, 1).x(), Place(0, 0, 1).y()), Rgb(view.Doc.LegendStrata[2].Color1));
  EXPECT_EQ(Rgb(image, Place(1, 0, 1).x(), Place(1, 0, 1).y()), Rgb(view.Doc.LegendStrata[0].Color1));
  EXPECT_EQ(Rgb(image, Place(2, 0, 1).x(), Place(2, 0, 1).y()), 0xFFFFFFu);
}

TEST_F(PageFixture, ALegendWithoutItemsOrColumnsDrawsItsBlockOnly) {
  // A blue block on the white image proves that the background is still painted when there is
  // nothing to list.
  view.Doc.Template.Legend.BKColor = plat::RGB(0, 0, 255);
  struct Case {
    int items, columns;
  } const cases[] = {{0, 3}, {4, 0}, {4, -2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.columns);
    image.fill(Qt::white);
    LegendOf(c.items, c.columns);
    Paint();
    EXPECT_EQ(Rgb(image, 400, 300), Rgb(plat::RGB(0, 0, 255)));  // the block's background
    EXPECT_EQ(Rgb(image, 100, 300), 0x000000u);             // its frame
  }
}

TEST_F(PageFixture, APatternNameFromAStrataRowStaysInTheBitmapFolder) {
  // A library name that climbs out of the folder names no bitmap: the symbol stays empty.
  const QString outside = QDir(bitmaps).filePath(QStringLiteral("../Evil7.bmp"));
  // The bitmap really exists where "../Evil" plus pattern 7 leads, so a missing symbol shows that
  // the name was refused and not that the file was absent.
  WriteSolidBitmap(outside, 0x000000);
  LegendOf(1, 1);
  StrataStruct& s = view.Doc.LegendStrata[0];
  s.Library = QStringLiteral("../Evil");
  s.Pattern = 7;
  s.Color1 = s.Color2 = plat::RGB(255, 0, 0);
  Paint();
  // Searches the whole block and not just the expected place, so red anywhere in the legend fails
  // the test.
  int red = 0;
  for (int y = 100; y < 400; ++y)
    for (int x = 100; x < 700; ++x) red += Rgb(image, x, y) == Rgb(plat::RGB(255, 0, 0)) ? 1 : 0;
  EXPECT_EQ(red, 0);
  QFile::remove(outside);
}

TEST_F(PageFixture, KeyMapKeepsTheBoreholesExtentsInTheHeaderAndDrawsClippedToItsBlock) {
  SKeyMap& key = view.Doc.Template.KeyMap;
  key.Visible = true;
  key.Rect = {100, 100, 500, 400};
  key.Margin = 10;
  DataOptions& o = view.Doc.DataOptions;
  // Four equal values leave no extent to draw, so the first drawing has to take its extent from
  // the boreholes and keep it here for the second.
  o.Emin = o.Emax = o.Nmin = o.Nmax = 99999.0;
  // The document holds B1 alone while the key map also lists B2: the extents must cover both
  // holes, the selection only B1.
  view.Doc.Boreholes.resize(1);
  view.Doc.Boreholes[0].BoreholeNumber = QStringLiteral("B1");
  view.Doc.KeyMapBoreholes = {holelocs{100.0, 2000.0, 0, QStringLiteral("B1")},
                              holelocs{400.0, 2600.0, 0, QStringLiteral("B2")}};
  std::vector<tagMAPINFO> requests;
  std::vector<QRegion> clips;
  // The clip is read during the call because DrawKeyMap has removed it by the time it returns. The
  // lambda refers to vectors of this test while the view belongs to the fixture, so it must not be
  // called after the test body ends.
  view.RequestKeyMap = [&](tagMAPINFO& r) {
    requests.push_back(r);
    clips.push_back(r.Canvas->HasClipRgn() ? r.Canvas->ClipRgn() : QRegion());
  };
  {
    plat::Canvas canvas(&image);
    DrawKeyMap(view, canvas);
    DrawKeyMap(view, canvas);
    EXPECT_FALSE(canvas.HasClipRgn());
  }
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_TRUE(requests[0].UseMapExtent);
  EXPECT_FALSE(requests[1].UseMapExtent);
  EXPECT_DOUBLE_EQ(o.Emin, 100.0);
  EXPECT_DOUBLE_EQ(o.Emax, 400.0);
  EXPECT_DOUBLE_EQ(o.Nmin, 2000.0);
  EXPECT_DOUBLE_EQ(o.Nmax, 2600.0);
  EXPECT_DOUBLE_EQ(requests[1].MinHor, 100.0);
  EXPECT_DOUBLE_EQ(requests[1].MaxVert, 2600.0);
  // The block of 400 by 300 at (100, 100) loses the margin of 10 on each side, which leaves 380 by
  // 280 at (110, 110).
  EXPECT_EQ(clips[0], QRegion(110, 110, 380, 280));
  EXPECT_EQ(requests[0].SelectedIds, std::vector<QString>{QStringLiteral("B1")});
}

TEST_F(PageFixture, TemplateRectanglesWithAWhiteFillAreOnlyFramedTheSectionsAreFilled) {
  image.fill(QColor(0, 255, 0));
  SRectangle r;
  r.Left = 10, r.Top = 10, r.Right = 100, r.Bottom = 100;
  r.FillColor = clWhite;
  r.FillRect = true;
  r.Pen = TVornPen{clBlack, psSolid, 1};
  view.Doc.Template.Rectangles = {r};
  SRectangle s = r;
  s.Left = 200, s.Right = 300;
  // The flags are set against the expected outcome: the template's rectangle has FillRect true and
  // stays open, the section's has it false and is filled. So the painter decides here, not the
  // flag.
  s.FillRect = false;
  view.Doc.Rectangles = {s};
  plat::Canvas canvas(&image);
  PaintTemRectangles(view, canvas);
  PaintFenceRectangles(view, canvas);
  EXPECT_EQ(Rgb(image, 50, 50), 0x00FF00u);
  EXPECT_EQ(Rgb(image, 250, 50), 0xFFFFFFu);
}

TEST(ViewTemplate, AnOlderTemplateReadsItsDefaultsAndTheDatabaseStaysAsItWas) {
  const QString path = QDir(cwtest::TempDir("program")).filePath(QStringLiteral("cordwane2.mdb"));
  schema::CreateProgramDatabase(path);
  plat::Database db(path);
  db.Open();
  const QString name = QString::fromLatin1(schema::kDefaultTemplate);
  // Dropping columns from a current table makes an older one. The names are read after this loop,
  // so an opening that added the columns again would change the list.
  for (const char* column : {"HAlign1", "VAlign2", "Orientation3", "XSectionFontHeight", "XSectionLabelPosition",
                             "ColumnFontName1"})
    db.Execute(QStringLiteral("ALTER TABLE TemplateFence DROP COLUMN %1").arg(QLatin1String(column)));
  const QStringList before = db.ColumnNames(QStringLiteral("TemplateFence"));
  TFenceView view;
  tagDisplayOptions options;
  fence3d::OpenViewTemplate(db, name, view, options);
  EXPECT_EQ(db.ColumnNames(QStringLiteral("TemplateFence")), before);
  const SFence& f = view.Doc.Template.Fence;
  // The expected values are the defaults for the dropped columns.
  EXPECT_EQ(f.HAlign1, 1);
  EXPECT_EQ(f.VAlign2, 4);
  EXPECT_EQ(f.Orientation3, 8);
  EXPECT_EQ(f.XSectionFont.lfHeight, 8);
  EXPECT_EQ(f.ColumnFont1.Name, QStringLiteral("Arial"));
  EXPECT_EQ(view.Doc.DataOptions.Template, name);
  EXPECT_EQ(view.Doc.Template.Name, name);
  // The default label position (2) puts the section labels at the top.
  EXPECT_EQ(options.XSecLabelPos, 1);
  EXPECT_EQ(LogFontFaceName(options.AxesFont), LogFontFaceName(f.AxisFont));
  EXPECT_EQ(options.BoreholeSymbolFont.lfHeight, f.FWellSymbolSize);
  EXPECT_EQ(options.XSecLabelFontColor, f.XSectionFontColor);
}

TEST(ViewTemplate, TheSectionLabelPositionOfTheTemplateGivesTheScenesOne) {
  struct Case {
    int stored, scene;
  } const cases[] = {{2, 1}, {3, 2}, {1, 0}, {4, 0}};
  // Stored 2 and 3 become 1 and 2; 1 and 4 both end at 0.
  for (const Case& c : cases) {
    SFence fence;
    fence.XSectionLabelPosition = std::uint8_t(c.stored);
    tagDisplayOptions options;
    fence3d::SeedDisplayOptions(fence, options);
    EXPECT_EQ(options.XSecLabelPos, c.scene) << c.stored;
  }
}

namespace {

// An offscreen scene cleared to one colour, or none where no OpenGL is.
struct ClearScene {
  // Leaves the scene null where it cannot be created, and the test skips itself on that. The scene
  // is owned here and deleted by the destructor.
  explicit ClearScene(float r, float g, float b) {
    window.kind = GLWINDOW_OFFSCREEN;
    window.width = 160;
    window.height = 120;
    tagGLSCENEINFO info{};
    // Points at this object's own member, which therefore lives as long as the scene does.
    info.renderWindow = &window;
    const QString logs = cwtest::TempDir("scenelog");
    // The bytes need a named variable: constData() points into them, and the library reads the
    // path during CreateSceneEx.
    const QByteArray folder = logs.toLocal8Bit();
    info.logFolder = folder.constData();
    scene = CreateSceneEx(&info);
    if (!scene) return;
    SetGLClearColour(scene, r, g, b);
    FinalizeScene(scene);
  }
  ~ClearScene() {
    if (scene) DeleteScene(scene);
  }
  tagGLWINDOW window{};
  GLScene* scene = nullptr;
};

} // namespace

TEST(ViewPrint, TheSectionAreaHoldsTheScenePictureMadeForThePrintedArea) {
  ClearScene green(0.0f, 1.0f, 0.0f);
  if (!green.scene) GTEST_SKIP() << "no offscreen OpenGL here";
  TFenceView view;
  fence3d::UseViewPage(view);
  // An 11 x 8.5 inch page shown 1100 pixels wide; its section area 1 to 9
  // inches across and 1 to 6 down.
  view.Doc.Template.Page = SPage(11.0, 8.5, SPage::Inches);
  view.Doc.Template.Page.Type = SPage::Custom;
  view.Doc.Template.Page.Direction = SPage::Portrait;
  // The page is 100 pixels an inch here, so these are the 1 to 9 inches across and 1 to 6 down.
  view.Doc.Template.Fence.FenceAreaRect = {100, 100, 900, 600};
  view.Doc.Template.Page.PageRect = TRect{0, 0, 1100, 850};
  const TRect screenPage = view.Doc.Template.Page.PageRect;
  QImage sheet(1100, 850, QImage::Format_RGB32);
  sheet.fill(Qt::white);
  {
    plat::Canvas canvas(&sheet);
    // The print is also 100 dots an inch on a sheet of 1100 by 850, so screen and sheet positions
    // have the same numbers.
    fence3d::PrintViewPage(view, canvas, 100, 100, TRect{0, 0, 1100, 850}, green.scene);
  }
  // The page's zoom and rectangle are as before.
  EXPECT_EQ(view.Doc.Template.Page.PageRect, screenPage);
  EXPECT_DOUBLE_EQ(view.Geo.Zoom, 1.0);
  // At 100 dots per inch the picture fills pixels 100 to 900 across and
  // 100 to 600 down, and nothing else.
  EXPECT_EQ(Rgb(sheet, 300, 300), 0x00FF00u);
  EXPECT_EQ(Rgb(sheet, 50, 50), 0xFFFFFFu);
  EXPECT_EQ(Rgb(sheet, 950, 300), 0xFFFFFFu);
  int covered = 0;
  for (int y = 0; y < sheet.height(); ++y)
    for (int x = 0; x < sheet.width(); ++x) covered += Rgb(sheet, x, y) == 0x00FF00u ? 1 : 0;
  // 400,000 pixels are expected. The tolerance of 1300 is one row of 800 and one column of 500,
  // for an edge that falls one pixel off.
  EXPECT_NEAR(covered, 800 * 500, 800 + 500);
}

TEST(ViewPrint, WithoutASceneTheSectionAreaStaysEmpty) {
  TFenceView view;
  fence3d::UseViewPage(view);
  view.Doc.Template.Page = SPage(11.0, 8.5, SPage::Inches);
  view.Doc.Template.Page.Type = SPage::Custom;
  view.Doc.Template.Fence.FenceAreaRect = {100, 100, 900, 600};
  view.Doc.Template.Page.PageRect = TRect{0, 0, 1100, 850};
  QImage sheet(1100, 850, QImage::Format_RGB32);
  sheet.fill(Qt::white);
  {
    plat::Canvas canvas(&sheet);
    fence3d::PrintViewPage(view, canvas, 100, 100, TRect{0, 0, 1100, 850}, nullptr);
  }
  // The same point is green in the test above; without a scene the sheet's white remains.
  EXPECT_EQ(Rgb(sheet, 300, 300), 0xFFFFFFu);
}
