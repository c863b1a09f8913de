/*
 * Translates fonts between the stored record, the canvas font and the logical-font block, with one
 * table giving the style codes in both directions. A logical font reaches a record by way of a
 * temporary canvas font, so both routes share FontRecFromFont. The way back builds a new font and
 * assigns it over the target.
 */
#include "FontRec.h"

#include "Canvas.h"

namespace {

// The rows of the stored code table, in code order: the style set of each code.
constexpr int kCodeStyles[15] = {
    0,
    plat::fsBold,
    plat::fsBold | plat::fsItalic,
    plat::fsBold | plat::fsUnderline,
    plat::fsBold | plat::fsItalic | plat::fsUnderline,
    plat::fsItalic,
    plat::fsItalic | plat::fsUnderline,
    plat::fsUnderline,
    plat::fsStrikeOut,
    plat::fsBold | plat::fsStrikeOut,
    plat::fsBold | plat::fsItalic | plat::fsStrikeOut,
    plat::fsBold | plat::fsUnderline | plat::fsStrikeOut,
    plat::fsItalic | plat::fsStrikeOut,
    plat::fsItalic | plat::fsUnderline | plat::fsStrikeOut,
    plat::fsUnderline | plat::fsStrikeOut,
};

constexpr int kAllStyles = plat::fsBold | plat::fsItalic | plat::fsUnderline | plat::fsStrikeOut;
constexpr int kBoldWeight = 700;

} // namespace

int FontStyleCode(const plat::TFont& font) {
  // Other bits would defeat the exact comparison below, so they are masked off first. Bold with
  // strike-out, for example, then matches row 9 and gives code 9.
  const int styles = font.Style & kAllStyles;
  for (int code = 0; code < 15; ++code)
    if (kCodeStyles[code] == styles) return code;
  return 0;
}

// The row number is the code itself, so the range check has to come before the table is read.
int FontStyleFromCode(int styleCode) { return (styleCode < 0 || styleCode > 14) ? 0 : kCodeStyles[styleCode]; }

void FontRecFromFont(TVornFont& rec, const plat::TFont& font) {
  rec.Size = font.Size();
  rec.Name = font.Name;
  rec.Color = font.Color;
  rec.Height = font.Height;
  rec.StyleCode = FontStyleCode(font);
}

void FontRecFromValues(TVornFont& rec, TColor color, int height, const QString& name, int size, int styleCode) {
  rec.Color = color;
  rec.Height = height;
  rec.Name = name;
  rec.Size = size;
  // Stored unchecked: an unknown code stays in the record and turns plain only when
  // FontFromFontRec makes a font of it.
  rec.StyleCode = styleCode;
}

void AssignLogFont(plat::TFont& font, const LOGFONTA& logFont) {
  font.Name = LogFontFaceName(logFont);
  font.Height = logFont.lfHeight;
  // The angle reaches the font only; FontRecFromFont does not copy it into a record.
  font.Escapement = logFont.lfEscapement;
  int styles = 0;
  // The weight is reduced to bold or not: 600 becomes plain and 900 becomes bold.
  if (logFont.lfWeight >= kBoldWeight) styles |= plat::fsBold;
  if (logFont.lfItalic) styles |= plat::fsItalic;
  if (logFont.lfUnderline) styles |= plat::fsUnderline;
  if (logFont.lfStrikeOut) styles |= plat::fsStrikeOut;
  font.Style = styles;
}

void FontRecFromLogFont(TVornFont& rec, const LOGFONTA& logFont) {
  plat::TFont temp;  // a new font: window-text colour, screen resolution
  AssignLogFont(temp, logFont);
  FontRecFromFont(rec, temp);
}

void FontFromFontRec(const TVornFont& rec, plat::TFont& font) {
  plat::TFont temp;
  // Must come before SetSize, which works out the height from the resolution.
  temp.PixelsPerInch = font.PixelsPerInch;
  temp.Style = FontStyleFromCode(rec.StyleCode);
  temp.SetSize(rec.Size);
  temp.Name = rec.Name;
  temp.Color = rec.Color;
  // The whole font is replaced, so what is not set above, such as Escapement, takes a new font's
  // default instead of keeping the target's value.
  font = temp;
}
