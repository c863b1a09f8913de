/*
 * Keeps a chosen font and colour in a push button and draws the button's caption with them.
 * Changes go through SetButtonFont, which stores the font and refreshes the look, whether they
 * come from the font dialog or from a LOGFONTA block. StoreToLogFont writes the held font back to
 * such a block.
 */
#include "FontButton.h"

#include "FontDialog.h"

#include <algorithm>
#include <cstdlib>

TFontButton::TFontButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
  setAutoDefault(false);
  font_.Name = QStringLiteral("Arial");
  font_.SetSize(10);
  font_.Color = clBlack;
  showFont();
}

void TFontButton::SetButtonFont(const plat::TFont& font) {
  font_ = font;
  showFont();
}

void TFontButton::showFont() {
  QFont f(font_.Name);
  // Qt does not accept point sizes below 1, so -12 is shown as 12 and 0 as 1; font_ itself keeps
  // its value.
  f.setPointSize(std::max(1, std::abs(font_.Size())));
  f.setBold(font_.Bold());
  f.setItalic(font_.Italic());
  f.setUnderline(font_.Underline());
  f.setStrikeOut(font_.StrikeOut());
  setFont(f);
  QPalette p = palette();
  p.setColor(QPalette::ButtonText, plat::ToQColor(font_.Color));
  setPalette(p);
}

bool TFontButton::ChooseFont() {
  plat::TFontDialog dialog(window());
  dialog.setObjectName(QStringLiteral("FontDialog"));
  dialog.SetFont(font_);
  if (!dialog.Execute()) return false;
  SetButtonFont(dialog.Font(font_));
  return true;
}

void TFontButton::SetFromLogFont(const LOGFONTA& logFont, TColor color) {
  plat::TFont f = font_;
  f.Name = LogFontFaceName(logFont);
  f.SetSize(std::abs(logFont.lfHeight));
  int style = 0;
  if (logFont.lfWeight > 400) style |= plat::fsBold;
  if (logFont.lfItalic) style |= plat::fsItalic;
  if (logFont.lfUnderline) style |= plat::fsUnderline;
  // Replaces the whole style set, so a strikeout held before is dropped.
  f.Style = style;
  f.Color = color;
  SetButtonFont(f);
}

void TFontButton::StoreToLogFont(LOGFONTA& logFont, TColor& color) const {
  SetLogFontFaceName(logFont, font_.Name);
  logFont.lfHeight = -std::abs(font_.Size());
  logFont.lfWeight = font_.Bold() ? 700 : 400;
  logFont.lfItalic = font_.Italic() ? 1 : 0;
  logFont.lfUnderline = font_.Underline() ? 1 : 0;
  color = font_.Color;
}
