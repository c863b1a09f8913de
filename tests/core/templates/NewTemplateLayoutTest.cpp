// A new template's arrangement of title bar, legend and section area on the
// chosen paper, and what else it sets anew or moves along.
#include "TemplateRecords.h"
#include "templates/NewTemplateLayout.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

struct LayoutCase {
  const char* name;
  SPage page;
  int layout;
  TRect section, legend, title;
};

// GoogleTest finds this function by argument-dependent lookup, so it must stay in the namespace of
// LayoutCase. Without it a failing case is printed as raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

// The type is also the index into StandardPageSizes, so it must be a valid position there. The
// direction is only recorded: width and height keep the table's order even for landscape.
SPage Paper(int type, std::uint8_t direction) {
  SPage p = StandardPageSizes[std::size_t(type)];
  p.Type = std::uint8_t(type);
  p.Direction = direction;
  return p;
}

// The expected numbers follow from the margin. For Letter1 the usable bottom is 850 - 50 = 800 and
// the lower blocks are three margins high, so the section ends at 800 - 150 = 650. On A4 the same
// sum is 29700 - 1269 - 3 * 1269 = 24624. Fractions are cut off: a quarter margin is 12.5, so the
// legend of Letter1 starts at 550 + 12.5, stored as 562.
const SPage kLetterLandscape = Paper(SPage::Letter, SPage::Landscape);
const SPage kA4Portrait = Paper(SPage::A4, SPage::Portrait);

// Letter in landscape: 1100 x 850 hundredths of an inch, margin unit 50.
// A4 in portrait: 21000 x 29700 hundredths of a millimetre, margin unit 1269.
const LayoutCase kLayouts[] = {
    {"Letter1", kLetterLandscape, 1, {50, 50, 1050, 650}, {562, 650, 1050, 800}, {50, 650, 549, 800}},
    {"Letter2", kLetterLandscape, 2, {50, 199, 1050, 700}, {50, 700, 1050, 800}, {50, 50, 1050, 187}},
    {"Letter3", kLetterLandscape, 3, {50, 50, 900, 650}, {912, 50, 1050, 637}, {50, 650, 1050, 800}},
    {"Letter4", kLetterLandscape, 4, {212, 212, 1050, 800}, {50, 212, 200, 800}, {50, 50, 1050, 200}},
    {"A4_1", kA4Portrait, 1, {1269, 1269, 19731, 24624}, {10817, 24624, 19731, 28431}, {1269, 24624, 10499, 28431}},
    {"A4_2", kA4Portrait, 2, {1269, 5075, 19731, 25893}, {1269, 25893, 19731, 28431}, {1269, 1269, 19731, 4758}},
    {"A4_3", kA4Portrait, 3, {1269, 1269, 15924, 24624}, {16241, 1269, 19731, 24306}, {1269, 24624, 19731, 28431}},
    {"A4_4", kA4Portrait, 4, {5393, 5393, 19731, 28431}, {1269, 5393, 5076, 28431}, {1269, 1269, 19731, 5076}},
};

// A base template with an axis on no side, so that the section area is
// the arrangement's own.
STemplate Base() {
  // The name, password and visible flags are filled in so that a test can see them cleared. The
  // twelve different coordinates show which rectangle is which when an unknown arrangement leaves
  // them alone.
  STemplate t;
  t.Name = QStringLiteral("Default");
  t.Password = QStringLiteral("stored verifier");
  t.Fence.HorzAxis.Position = 4;
  t.Fence.VertAxis.Position = 4;
  t.TitleBar.Rect = {1, 2, 3, 4};
  t.Legend.Rect = {5, 6, 7, 8};
  t.Fence.FenceAreaRect = {9, 10, 11, 12};
  t.ScaleBar.Visible = true;
  t.KeyMap.Visible = true;
  return t;
}

class NewTemplateArrangement : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(NewTemplateArrangement, PlacesTheThreeBlocks) {
  const LayoutCase& c = GetParam();
  STemplate t = Base();
  LayOutNewTemplate(t, c.page, c.layout);
  EXPECT_EQ(t.Fence.FenceAreaRect, c.section);
  EXPECT_EQ(t.Legend.Rect, c.legend);
  EXPECT_EQ(t.TitleBar.Rect, c.title);
  // The legend's title sits a quarter margin inside its block.
  const int m = NewTemplateMargin(c.page.Units);
  // The sum is cut to a whole number: for Letter1 it is 562 + 12.5 = 574.5, so 574.
  EXPECT_EQ(t.Legend.TitleX, int(c.legend.Left + 0.25 * m));
  EXPECT_EQ(t.Legend.TitleY, int(c.legend.Top + 0.25 * m));
  // The page is the paper as chosen, not turned for the orientation.
  EXPECT_EQ(t.Page.Width, c.page.Width);
  EXPECT_EQ(t.Page.Height, c.page.Height);
  EXPECT_EQ(t.Page.Direction, c.page.Direction);
}

// The last argument makes the row's name the test's suffix. GoogleTest needs these names to be
// unique and made of letters, digits and underscores, which a new row must respect.
INSTANTIATE_TEST_SUITE_P(LetterAndA4, NewTemplateArrangement, ::testing::ValuesIn(kLayouts),
                         [](const ::testing::TestParamInfo<LayoutCase>& i) { return std::string(i.param.name); });

TEST(NewTemplateLayout, MarginUnitFollowsThePageUnit) {
  EXPECT_EQ(NewTemplateMargin(SPage::Inches), 50);
  EXPECT_EQ(NewTemplateMargin(3), 50);
  EXPECT_EQ(NewTemplateMargin(SPage::Millimetres), 1269);
  // Whatever the paper's size.
  SPage ledger = Paper(SPage::Ledger, SPage::Portrait);
  STemplate t = Base();
  LayOutNewTemplate(t, ledger, 2);
  EXPECT_EQ(t.TitleBar.Rect.Left, 50);
}

// An axis takes one margin off the section area on its own side. At the bottom that is 650 - 50 =
// 600. With both axes on both sides, (50, 50, 1050, 650) shrinks to (100, 100, 1000, 600).
TEST(NewTemplateLayout, AxesTakeRoomFromTheSectionArea) {
  STemplate t = Base();
  t.Fence.HorzAxis.Position = 3;  // bottom
  LayOutNewTemplate(t, kLetterLandscape, 1);
  EXPECT_EQ(t.Fence.FenceAreaRect, (TRect{50, 50, 1050, 600}));
  // The legend and title bar keep the unreduced bottom.
  EXPECT_EQ(t.Legend.Rect.Top, 650);

  t = Base();
  t.Fence.HorzAxis.Position = 5;  // both
  t.Fence.VertAxis.Position = 5;
  LayOutNewTemplate(t, kLetterLandscape, 1);
  EXPECT_EQ(t.Fence.FenceAreaRect, (TRect{100, 100, 1000, 600}));

  t = Base();
  t.Fence.HorzAxis.Position = 2;  // top
  t.Fence.VertAxis.Position = 1;  // right
  LayOutNewTemplate(t, kLetterLandscape, 1);
  EXPECT_EQ(t.Fence.FenceAreaRect, (TRect{50, 100, 1000, 650}));
}

TEST(NewTemplateLayout, AnUnknownArrangementKeepsTheBaseRectangles) {
  STemplate t = Base();
  LayOutNewTemplate(t, kLetterLandscape, 7);
  EXPECT_EQ(t.TitleBar.Rect, (TRect{1, 2, 3, 4}));
  EXPECT_EQ(t.Legend.Rect, (TRect{5, 6, 7, 8}));
  EXPECT_EQ(t.Fence.FenceAreaRect, (TRect{9, 10, 11, 12}));
  EXPECT_EQ(t.Legend.TitleX, 17);  // still set from the legend: 5 + 12.5
}

TEST(NewTemplateLayout, HeaderLinesAndFirstPageObjectsFollowTheTitleBar) {
  STemplate t = Base();
  t.Headers.resize(3);
  t.Lines.resize(3);
  // The 7 here and the 33 in the second bitmap are markers: these objects come after the ones that
  // move with the title bar and must keep their values.
  t.Lines[2].X1 = 7;
  t.Bitmaps.resize(2);
  t.Bitmaps[0].Top = 100;
  t.Bitmaps[0].Bottom = 180;
  t.Bitmaps[1].Left = 33;
  t.Paragraphs.resize(1);
  t.Rectangles.resize(2);
  LayOutNewTemplate(t, kLetterLandscape, 1);  // title bar (50, 650, 549, 800)
  for (int i = 0; i < 3; ++i) {
    // The headers stand 15 to the right of the divider at 225, start 10 below the title bar's top
    // of 650 and go down in steps of 25: 660, 685, 710.
    EXPECT_EQ(t.Headers[std::size_t(i)].X, 240) << i;
    EXPECT_EQ(t.Headers[std::size_t(i)].Y, 660 + 25 * i) << i;
  }
  EXPECT_TRUE(t.TitleBar.HeaderAlignLeft);
  // A vertical divider and a horizontal rule.
  EXPECT_EQ(t.Lines[0].X1, 225);
  EXPECT_EQ(t.Lines[0].X2, 225);
  EXPECT_EQ(t.Lines[0].Y1, 650);
  EXPECT_EQ(t.Lines[0].Y2, 800);
  EXPECT_EQ(t.Lines[1].X1, 225);
  EXPECT_EQ(t.Lines[1].X2, 549);
  EXPECT_EQ(t.Lines[1].Y1, 682);
  EXPECT_EQ(t.Lines[1].Y2, 682);
  EXPECT_EQ(t.Lines[2].X1, 7);
  // The picture keeps its height.
  EXPECT_EQ(t.Bitmaps[0].Left, 75);
  EXPECT_EQ(t.Bitmaps[0].Right, 200);
  EXPECT_EQ(t.Bitmaps[0].Top, 655);
  EXPECT_EQ(t.Bitmaps[0].Bottom, 735);
  EXPECT_EQ(t.Bitmaps[1].Left, 33);
  EXPECT_EQ(t.Paragraphs[0].Left, 55);
  EXPECT_EQ(t.Paragraphs[0].Top, 710);
  EXPECT_EQ(t.Paragraphs[0].Right, 220);
  EXPECT_EQ(t.Paragraphs[0].Bottom, 795);
  // The first rectangle frames the page.
  EXPECT_EQ(t.Rectangles[0].Left, 40);
  // The frame lies 10 outside the margins, which are at 50, 50, 1050 and 800.
  EXPECT_EQ(t.Rectangles[0].Top, 40);
  EXPECT_EQ(t.Rectangles[0].Right, 1060);
  EXPECT_EQ(t.Rectangles[0].Bottom, 810);
  EXPECT_EQ(t.Rectangles[1].Right, 0);

  // A single line stays where it was.
  STemplate one = Base();
  one.Lines.resize(1);
  one.Lines[0].X1 = 3;
  one.Lines[0].Y2 = 4;
  // The divider and the rule are placed as a pair, so a template with one line keeps it as it is.
  LayOutNewTemplate(one, kLetterLandscape, 1);
  EXPECT_EQ(one.Lines[0].X1, 3);
  EXPECT_EQ(one.Lines[0].Y2, 4);
}

TEST(NewTemplateLayout, StartsUnnamedWithFixedBlocksSlotsAndGraphs) {
  STemplate t = Base();
  // These old values must be gone afterwards, apart from the graph's title font, which a new
  // template takes over from its base.
  t.Fence.FBoreholeType1 = QStringLiteral("Graph");
  t.Fence.FBoreholeName12 = QStringLiteral("Series");
  t.Fence.Graphs[3].Title = QStringLiteral("Old");
  t.Fence.Graphs[3].TitleFont.lfHeight = -12;
  t.KeyMap.Title = QStringLiteral("Plan");
  LayOutNewTemplate(t, kA4Portrait, 2);
  EXPECT_TRUE(t.Name.isEmpty());
  EXPECT_TRUE(t.Password.isEmpty());
  EXPECT_TRUE(t.TitleBar.Visible);
  EXPECT_TRUE(t.Legend.Visible);
  EXPECT_FALSE(t.ScaleBar.Visible);
  EXPECT_FALSE(t.KeyMap.Visible);

  const SKeyMap& k = t.KeyMap;
  EXPECT_TRUE(k.Title.isEmpty());
  // These are fixed numbers: the margin unit of this A4 page is 1269, yet the key map gets 50 to
  // 250 with a margin of 25, and its title goes to 50 + 25 = 75.
  EXPECT_EQ(k.Rect, (TRect{50, 50, 250, 250}));
  EXPECT_EQ(k.Margin, 25);
  EXPECT_EQ(k.TitleX, 75);
  EXPECT_EQ(k.TitleY, 75);
  EXPECT_EQ(k.SelSymbolColor, 255);
  EXPECT_EQ(k.FillColor, 16777215);
  EXPECT_EQ(k.Border, (TVornPen{0, psSolid, 1}));
  EXPECT_TRUE(k.ShowAllBoreholes && k.ShowPath && k.ShowAllPaths);

  const SFence& f = t.Fence;
  EXPECT_EQ(f.FBoreholeType1, "None");
  EXPECT_EQ(f.FBoreholeType2, "Lithology");
  EXPECT_EQ(f.FBoreholeType3, "None");
  EXPECT_TRUE(f.FBoreholeName12.isEmpty());
  EXPECT_EQ(f.FBoreholeWidth2, 10.0);
  EXPECT_EQ(f.BoreholeLinePen3, (TVornPen{16711680, psSolid, 1}));
  EXPECT_EQ(f.FWellSymbolPosition, 2);
  EXPECT_EQ(f.FWellSymbolSize, 16);
  const STemGraph& g = f.Graphs[3];
  EXPECT_TRUE(g.Title.isEmpty());
  EXPECT_TRUE(g.Grid);
  EXPECT_EQ(g.GridPen, (TVornPen{8421504, psDot, 1}));
  EXPECT_EQ(g.GridHorzSpacing, 2.0);
  EXPECT_EQ(g.LinePen, (TVornPen{255, psSolid, 1}));
  EXPECT_EQ(g.PointSize, 1);
  EXPECT_EQ(g.BackgroundColor, 16777215);
  EXPECT_EQ(g.TitleFont.lfHeight, -12);  // the base template's title font stays
}

} // namespace
