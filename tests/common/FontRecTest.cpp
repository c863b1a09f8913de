/*
 * Checks the conversions between fonts, LOGFONTA structures and TVornFont records, which hold
 * colour, height, name, size and a single style code. Records are filled from a font, from a
 * LOGFONTA or from plain values, and FontFromFontRec turns them back into a font. One table of
 * style sets and codes drives both the coding test and the round trip.
 */
#include "FontRec.h"

#include "Canvas.h"
#include "PrintQString.h"

#include <gtest/gtest.h>

using plat::fsBold;
using plat::fsItalic;
using plat::fsStrikeOut;
using plat::fsUnderline;

namespace {
constexpr int B = fsBold, I = fsItalic, U = fsUnderline, S = fsStrikeOut;

// The stored code of every style set (all four together have none: 0).
struct StyleCase {
  int styles;
  int code;
};
// Sixteen sets share the codes 0 to 14. Code 0 stands for no style and also for all four, so it
// can only be read back as plain.
constexpr StyleCase kStyleCases[] = {
    {0, 0},         {B, 1},          {B | I, 2},          {B | U, 3},     {B | I | U, 4}, {I, 5},
    {I | U, 6},     {U, 7},          {S, 8},              {B | S, 9},     {B | I | S, 10}, {B | U | S, 11},
    {I | S, 12},    {I | U | S, 13}, {U | S, 14},         {B | I | U | S, 0},
};
} // namespace

TEST(FontRecord, StyleCodesOfEveryStyleSet) {
  for (const auto& c : kStyleCases) {
    plat::TFont font;
    font.Style = c.styles;
    EXPECT_EQ(FontStyleCode(font), c.code) << "styles " << c.styles;
  }
}

TEST(FontRecord, FourStylesAndUnknownCodesComeBackPlain) {
  plat::TFont all;
  all.Name = "Arial";
  all.SetSize(12);
  all.Style = B | I | U | S;
  TVornFont rec;
  FontRecFromFont(rec, all);
  EXPECT_EQ(rec.StyleCode, 0);

  // 15 is the first value above the highest code, 14. The font starts bold and italic, so a style
  // of 0 shows that it was cleared and not just left alone.
  for (const int code : {0, 15, -1, 1000}) {
    plat::TFont font;
    font.Style = B | I;
    TVornFont r;
    FontRecFromValues(r, clRed, -16, "Arial", 12, code);
    FontFromFontRec(r, font);
    EXPECT_EQ(font.Style, 0) << "code " << code;
    EXPECT_EQ(font.Color, clRed);
  }
}

TEST(FontRecord, ValuesAreCopiedUnchanged) {
  TVornFont rec;
  // Nothing is checked or adjusted: 99 is no known style code, and height -13 goes with size 10,
  // not 7, in the LOGFONTA cases below.
  FontRecFromValues(rec, clWindowText, -13, "Small Fonts", 7, 99);
  EXPECT_EQ(rec.Color, clWindowText);
  EXPECT_EQ(rec.Height, -13);
  EXPECT_EQ(rec.Name, "Small Fonts");
  EXPECT_EQ(rec.Size, 7);
  EXPECT_EQ(rec.StyleCode, 99);
}

TEST(FontRecord, FromLogFont) {
  // Sizes follow from the height at 96 pixels per inch: 16 * 72 / 96 = 12, 13 gives 9.75 and
  // rounds to 10, 11 gives 8.25 and rounds to 8. Bold begins at weight 700, so 699 with italic and
  // underline is code 6.
  struct Case {
    int height, weight;
    bool italic, underline, strike;
    int size, code;
  } const cases[] = {
      {-16, 400, false, false, false, 12, 0}, {-16, 700, false, false, false, 12, 1},
      {-13, 900, true, false, false, 10, 2},  {-16, 699, true, true, false, 12, 6},
      {-11, 400, false, true, true, 8, 14},   {-16, 700, true, true, true, 12, 0},
  };
  for (const auto& c : cases) {
    LOGFONTA lf;
    lf.lfHeight = c.height;
    lf.lfWeight = c.weight;
    lf.lfItalic = c.italic;
    lf.lfUnderline = c.underline;
    lf.lfStrikeOut = c.strike;
    SetLogFontFaceName(lf, "Times New Roman");
    TVornFont rec;
    // Set beforehand to show that the conversion replaces the record's colour with a fixed one.
    rec.Color = clRed;
    FontRecFromLogFont(rec, lf);
    SCOPED_TRACE(testing::Message() << "height " << c.height << " weight " << c.weight);
    EXPECT_EQ(rec.Color, TColor(0x80000008u));
    EXPECT_EQ(rec.Name, "Times New Roman");
    EXPECT_EQ(rec.Height, c.height);
    EXPECT_EQ(rec.Size, c.size);
    EXPECT_EQ(rec.StyleCode, c.code);
  }
}

TEST(FontRecord, RoundTripKeepsNameSizeColourAndStyle) {
  for (const auto& c : kStyleCases) {
    // All four styles are stored as 0 and would come back plain, so this set cannot survive the
    // trip.
    if (c.styles == (B | I | U | S)) continue;
    for (const int size : {6, 8, 10, 12, 24}) {
      plat::TFont font;
      font.Name = "Arial";
      font.SetSize(size);
      font.Color = plat::RGB(10, 20, 30);
      font.Style = c.styles;
      TVornFont rec;
      FontRecFromFont(rec, font);
      EXPECT_EQ(rec.StyleCode, c.code);
      EXPECT_EQ(rec.Height, font.Height);

      rec.Height = -100;  // a stored height that disagrees with the size has no effect
      plat::TFont back;
      // The target starts with another name and every style set, so leftovers would show.
      back.Name = "Courier New";
      back.Style = B | I | U | S;
      FontFromFontRec(rec, back);
      SCOPED_TRACE(testing::Message() << "styles " << c.styles << " size " << size);
      EXPECT_EQ(back.Name, "Arial");
      EXPECT_EQ(back.Size(), size);
      EXPECT_EQ(back.Height, font.Height);
      EXPECT_EQ(back.Color, font.Color);
      EXPECT_EQ(back.Style, c.styles);
    }
  }
}

TEST(FontRecord, TheTargetFontKeepsItsResolution) {
  plat::TFont printerFont;
  // Must be set before the conversion, which works out the height from it: 12 * 600 / 72 = 100,
  // hence -100 and not the record's -16.
  printerFont.PixelsPerInch = 600;
  TVornFont rec;
  FontRecFromValues(rec, clBlack, -16, "Arial", 12, 1);
  FontFromFontRec(rec, printerFont);
  EXPECT_EQ(printerFont.PixelsPerInch, 600);
  EXPECT_EQ(printerFont.Height, -100);
  EXPECT_EQ(printerFont.Size(), 12);
}

TEST(FontRecord, AssignLogFontKeepsTheColour) {
  plat::TFont font;
  font.Color = clBlue;
  LOGFONTA lf;
  lf.lfHeight = -20;
  lf.lfWeight = 700;
  SetLogFontFaceName(lf, "Arial");
  // Height is taken over directly and weight 700 becomes bold. The font's own colour stays, unlike
  // in FontRecFromLogFont, which overwrites the record's.
  AssignLogFont(font, lf);
  EXPECT_EQ(font.Color, clBlue);
  EXPECT_EQ(font.Height, -20);
  EXPECT_EQ(font.Style, B);
  EXPECT_EQ(font.Name, "Arial");
}
