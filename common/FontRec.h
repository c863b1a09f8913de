#pragma once
// Conversions between the font record (TVornFont), the canvas layer's font
// (plat::TFont), the logical-font block (LOGFONTA) and single values.
//
// Style codes: bold (B), italic (I), underline (U) and strike-out (S)
// combine into one stored number:
//   0 none   1 B     2 B I     3 B U     4 B I U   5 I     6 I U   7 U
//   8 S      9 B S  10 B I S  11 B U S  12 I S    13 I U S 14 U S
// The combination of all four has no code and encodes as 0, so such a font
// comes back plain. A code outside 0..14 reads as 0 (plain).
//
// The logical-font block stands for the platform's LOGFONT: of its members
// these routines use the face name, lfHeight (pixels; negative is the
// character height), lfWeight (700 and above is bold), lfItalic, lfUnderline
// and lfStrikeOut (non-zero sets the style). It carries no colour.

#include "Color.h"
#include "LogFont.h"
#include "VornFont.h"

#include <QString>

namespace plat {
struct TFont;
}

// The style code of a font's style set (0 when all four styles are set).
int FontStyleCode(const plat::TFont& font);
// The canvas font styles (fsBold | fsItalic | ...) of a style code; a code
// outside 0..14 gives none.
int FontStyleFromCode(int styleCode);

// Fills the record from the font: Size, Name, Color, Height and the style code.
void FontRecFromFont(TVornFont& rec, const plat::TFont& font);
// Copies the five values unchanged (a style code outside 0..14 included).
void FontRecFromValues(TVornFont& rec, TColor color, int height, const QString& name, int size, int styleCode);
// The record of a font made from the logical-font block. Its colour is the
// new font's default colour, the window-text system colour (0x80000008).
void FontRecFromLogFont(TVornFont& rec, const LOGFONTA& logFont);
// Gives the font the record's style (an unknown code counts as plain), size,
// name and colour. The record's Height is not applied: the font's height
// follows from the size at the font's own resolution (PixelsPerInch).
void FontFromFontRec(const TVornFont& rec, plat::TFont& font);

// Gives a font the face, height and styles of a logical-font block; its
// colour and resolution stay (a logical font has neither).
void AssignLogFont(plat::TFont& font, const LOGFONTA& logFont);
