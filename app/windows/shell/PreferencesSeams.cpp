/*
 * Converts between the stored font record and QFont in both directions, using one table that turns
 * a style code into four flags.
 */
#include "PreferencesSeams.h"

namespace prefsui {

namespace {
// Bold, italic, underline, strike-out per style code 0..14.
constexpr bool kStyles[15][4] = {
    {0, 0, 0, 0}, {1, 0, 0, 0}, {1, 1, 0, 0}, {1, 0, 1, 0}, {1, 1, 1, 0}, {0, 1, 0, 0}, {0, 1, 1, 0}, {0, 0, 1, 0},
    {0, 0, 0, 1}, {1, 0, 0, 1}, {1, 1, 0, 1}, {1, 0, 1, 1}, {0, 1, 0, 1}, {0, 1, 1, 1}, {0, 0, 1, 1},
};
} // namespace

void FontFromFontRec(const TVornFont& rec, QFont& font) {
  const int code = rec.StyleCode >= 0 && rec.StyleCode <= 14 ? rec.StyleCode : 0;
  QFont f(rec.Name);
  f.setPointSize(rec.Size > 0 ? rec.Size : 8);
  f.setBold(kStyles[code][0]);
  f.setItalic(kStyles[code][1]);
  f.setUnderline(kStyles[code][2]);
  f.setStrikeOut(kStyles[code][3]);
  font = f;
}

void FontRecFromFont(TVornFont& rec, const QFont& font, TColor color) {
  const bool want[4] = {font.bold(), font.italic(), font.underline(), font.strikeOut()};
  // Bold, italic, underline and strike-out together have no entry, so that combination keeps code
  // 0, plain.
  int code = 0;
  for (int i = 0; i < 15; ++i)
    if (kStyles[i][0] == want[0] && kStyles[i][1] == want[1] && kStyles[i][2] == want[2] && kStyles[i][3] == want[3]) {
      code = i;
      break;
    }
  rec.Name = font.family();
  rec.Size = font.pointSize();
  rec.Color = color;
  // Points to pixels at 96 dpi, rounded and made negative: 10 points give 996 / 72 = 13, stored as
  // -13.
  rec.Height = -((rec.Size * 96 + 36) / 72);
  rec.StyleCode = code;
}

} // namespace prefsui
