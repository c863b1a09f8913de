// The page of the 3D view: a fixed 1000-pixel square view, the paper's
// shape, and the square of the panel texture.
#include "Fence3DTestSupport.h"

#include "Units.h"

#include <gtest/gtest.h>

using fence3dtest::Messages;
using fence3dtest::SampleFence;

TEST(FencePageLayout3D, ThePageFitsTheSquareViewByThePapersShape) {
  struct Case {
    int type;
    SPage::PaperDirection direction;
    TRect page;
  };
  const Case cases[] = {
      {0, SPage::Portrait, {0, 0, 1000, 1279}},   // 8.5 x 11 in: 1294 high, less the 15 of a scroll bar
      {0, SPage::Landscape, {0, 0, 1279, 1000}},
  };
  // The recorder has to exist before the section is opened, because a message box raised by the
  // load is then answered and kept instead of shown.
  SampleFence f;
  Messages messages;
  ASSERT_EQ(f.section->OpenFenceDiagram(schema::kSampleSection), CrossSection::LoadResult::Loaded);
  // Both papers are laid out on the one loaded section, so the second case also shows that the
  // page rectangle is worked out afresh from Type and Direction and not from the rectangle left by
  // the first.
  for (const Case& c : cases) {
    SPage& page = f.view->Doc.Template.Page;
    page.Type = std::uint8_t(c.type);
    page.Direction = c.direction;
    f.section->LayOutPage(false, false);
    EXPECT_EQ(page.PageRect, c.page) << c.type << " " << int(c.direction);
  }
}

TEST(FencePageLayout3D, ACustomLandscapePageKeepsItsStoredSize) {
  SampleFence f;
  Messages messages;
  ASSERT_EQ(f.section->OpenFenceDiagram(schema::kSampleSection), CrossSection::LoadResult::Loaded);
  SPage& page = f.view->Doc.Template.Page;
  page.Type = SPage::Custom;
  page.Direction = SPage::Landscape;
  page.Units = 1;
  // The stored width is the shorter side although the page is landscape. The layout has to turn
  // only the rectangle, 1279 wide by 1000 high, and leave these two numbers unswapped.
  page.Width = 8.5;
  page.Height = 11.0;
  f.section->LayOutPage(false, false);
  EXPECT_EQ(page.Width, 8.5);
  EXPECT_EQ(page.Height, 11.0);
  EXPECT_EQ(page.PageRect, (TRect{0, 0, 1279, 1000}));
}

TEST(FencePageLayout3D, TheTextureIsASquareOfAtMost1024Pixels) {
  SampleFence f;
  Messages messages;
  ASSERT_EQ(f.section->OpenFenceDiagram(schema::kSampleSection), CrossSection::LoadResult::Loaded);
  // A library limit of 2048 is capped at 1024, a limit of 512 wins because it is smaller, and a
  // limit of 0 is not taken as a size but gives the full 1024.
  for (const auto& [largest, side] : {std::pair{2048, 1024}, std::pair{512, 512}, std::pair{0, 1024}}) {
    f.section->MaxTextureSize = largest;
    EXPECT_EQ(f.section->TextureSize(), side);
    f.section->LayOutPage(false, true);
    const TRect& fence = f.view->Doc.Template.Fence.FenceRect;
    // The square, narrowed to the data where they are narrower at the
    // section's scales, and fitted where they are wider.
    EXPECT_EQ(fence.Left, 0);
    EXPECT_EQ(fence.Top, 0);
    EXPECT_LE(fence.Right, side);
    EXPECT_LE(fence.Bottom, side);
    EXPECT_GT(fence.Right, 0);
    EXPECT_GT(fence.Bottom, 0);
  }
}

TEST(FencePageLayout3D, ThePanelAreaKeepsNoRoomForDataColumns) {
  SampleFence f;
  Messages messages;
  ASSERT_EQ(f.section->OpenFenceDiagram(schema::kSampleSection), CrossSection::LoadResult::Loaded);
  CrossSection& doc = f.view->Doc;
  // The second column is set after the load and just before the layout, so any room reserved for
  // its width would show as a fence rectangle wider than the data.
  doc.Template.Fence.FBoreholeType2 = QStringLiteral("Lithology");
  doc.Template.Fence.FBoreholeWidth2 = 80.0;
  f.section->LayOutPage(false, true);
  const strata::TStrataGeometry& g = f.view->Geo;
  // The geometry is read after the layout, so the data range is turned into pixels at the scale
  // the layout left. The cast drops the fraction, hence the tolerance of one pixel below.
  const int dataWidth = int((doc.DataOptions.MMXmax - doc.DataOptions.MMXmin) / g.UnitsPerPixelX);
  const TRect& fence = doc.Template.Fence.FenceRect;
  EXPECT_LE(fence.Right - (fence.Left + dataWidth), 1);
}

TEST(FencePageLayout3D, PrintingFitsBothAxesAndScalesTheBar) {
  SampleFence f;
  Messages messages;
  ASSERT_EQ(f.section->OpenFenceDiagram(schema::kSampleSection), CrossSection::LoadResult::Loaded);
  CrossSection& doc = f.view->Doc;
  doc.Template.ScaleBar.Length = 50.0;
  // The scale is kept here because the layout overwrites it, and the expected bar length needs the
  // ratio of the new scale to the old one.
  const double before = doc.DataOptions.XScale;
  f.section->LayOutPage(true, false);
  const double after = doc.DataOptions.XScale;
  EXPECT_NE(after, before);
  EXPECT_DOUBLE_EQ(doc.DataOptions.ScaleBarLength, RoundToSignificantDigits(after / before * 50.0, 1, false));
  EXPECT_TRUE(messages.seen.isEmpty());
}
