/*
 * Checks the starting values of the page, template, fence and data option records and the handling
 * of font face names. The standard paper sizes are looked up by page type, and the template tests
 * rely on the same portrait sizes and the same one-pixel pens and Arial fonts. The face name test
 * writes to one LOGFONTA repeatedly, so its steps depend on their order.
 */
#include "LogFont.h"
#include "LogRecords.h"  // must compile on its own
#include "TemplateRecords.h"

#include <gtest/gtest.h>

namespace {

// The type serves as the index into StandardPageSizes, so the order of that table has to follow
// the page type codes.
struct PageSizeCase {
  int type;
  double width, height;
  std::uint8_t units;
};

TEST(StandardPageSizes, HoldsThePortraitSizeOfEachStandardPaper) {
  const PageSizeCase cases[] = {
      {SPage::Letter, 8.5, 11.0, SPage::Inches},   {SPage::Legal, 8.5, 14.0, SPage::Inches},
      {SPage::Executive, 7.25, 10.5, SPage::Inches}, {SPage::A4, 210.0, 297.0, SPage::Millimetres},
      {SPage::Ledger, 11.0, 17.0, SPage::Inches},
  };
  // Stops the test when the count is wrong, because the loop below indexes the table without a
  // range check.
  ASSERT_EQ(StandardPageSizes.size(), 5u) << "Custom has no entry";
  for (const auto& c : cases) {
    const SPage& p = StandardPageSizes[std::size_t(c.type)];
    EXPECT_DOUBLE_EQ(p.Width, c.width) << "type " << c.type;
    EXPECT_DOUBLE_EQ(p.Height, c.height) << "type " << c.type;
    EXPECT_EQ(p.Units, c.units) << "type " << c.type;
    EXPECT_EQ(p.Type, 0) << "entries keep type 0";
    EXPECT_EQ(p.Direction, 0);
  }
}

TEST(STemplate, FreshTemplateIsALetterLandscapePageWithUsableDefaults) {
  const STemplate t;
  EXPECT_EQ(t.Page.Type, SPage::Letter);
  // The size stays in portrait form, 8.5 by 11, although the direction is landscape; the direction
  // alone tells that the page is turned.
  EXPECT_DOUBLE_EQ(t.Page.Width, 8.5);
  EXPECT_DOUBLE_EQ(t.Page.Height, 11.0);
  EXPECT_EQ(t.Page.Units, SPage::Inches);
  EXPECT_EQ(t.Page.Direction, SPage::Landscape);

  const TVornPen onePixelBlack{clBlack, psSolid, 1};
  EXPECT_EQ(t.TitleBar.Frame, onePixelBlack);
  EXPECT_EQ(t.KeyMap.OtherPathLine, onePixelBlack);
  EXPECT_EQ(t.Fence.XSectionLinePen, onePixelBlack);

  EXPECT_TRUE(t.KeyMap.ShowPath && t.KeyMap.ShowAllPaths && t.KeyMap.ShowSelectedBoreholes && t.KeyMap.ShowAllBoreholes);
  EXPECT_FALSE(t.KeyMap.ShowGrid || t.KeyMap.ShowAxis || t.KeyMap.ShowRects || t.KeyMap.ShowLines ||
               t.KeyMap.ShowPolylines || t.KeyMap.ShowPolygons || t.KeyMap.ShowEllipses);
  // The fields run colour, height, name, size, style code, so the two tens are different things.
  const TVornFont arial10{clBlack, 10, "Arial", 10, 0};
  EXPECT_EQ(t.KeyMap.CurXSectLabelFont, arial10);
  EXPECT_EQ(t.KeyMap.AllXSectLabelFont, arial10);
  EXPECT_TRUE(t.Name.isEmpty());
  EXPECT_TRUE(t.Password.isEmpty());
}

TEST(SFence, SlotsStartEmptyWithArialTenAndOnePixelPens) {
  const SFence f;
  const TVornFont arial10{clBlack, 10, "Arial", 10, 0};
  EXPECT_EQ(f.ColumnFont1, arial10);
  EXPECT_EQ(f.ColumnFont2, arial10);
  EXPECT_EQ(f.ColumnFont3, arial10);
  EXPECT_TRUE(f.FBoreholeType1.isEmpty() && f.FBoreholeName12.isEmpty() && f.FBoreholeName32.isEmpty());
  for (const STemGraph& g : f.Graphs) {
    EXPECT_EQ(g.LinePen.Width, 1);
    EXPECT_EQ(g.GridPen.Width, 1);
    EXPECT_DOUBLE_EQ(g.Maximum, g.Minimum) << "range comes from the data until set";
  }
}

TEST(DataOptions, NewSectionHasNoSeriesChosen) {
  const DataOptions o;
  for (const QString* s : {&o.RemarkType1, &o.RemarkType2, &o.RemarkType3, &o.RemarkType11, &o.RemarkType22, &o.RemarkType33})
    EXPECT_EQ(*s, "EMPTY");
}

TEST(LogFont, FaceNameIsCutToThirtyOneCharacters) {
  LOGFONTA f;
  SetLogFontFaceName(f, "Arial");
  EXPECT_EQ(LogFontFaceName(f), "Arial");

  // The name field has 32 bytes and the last one is kept for the terminating zero, so 40
  // characters are cut to 31.
  const QString longName = QString(40, QChar('x'));
  SetLogFontFaceName(f, longName);
  EXPECT_EQ(LogFontFaceName(f), QString(31, QChar('x')));
  EXPECT_EQ(f.lfFaceName[31], '\0');

  // Reuses the structure still filled with 31 x's, which a new LOGFONTA would not test.
  SetLogFontFaceName(f, "MS Sans Serif");
  EXPECT_EQ(LogFontFaceName(f), "MS Sans Serif") << "a shorter name leaves nothing of the longer one behind";
}

} // namespace
