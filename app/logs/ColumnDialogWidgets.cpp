/*
 * Buttons for the column dialogs: one that carries a font and shows its caption in it, and a maker
 * of plain named buttons. The font button keeps its state in font_, and a change made by the font
 * dialog or by a LOGFONTA passes through SetButtonFont, which stores it and repaints the caption.
 * StoreToLogFont is the way back out to the caller's structure.
 */
#include "ColumnDialogWidgets.h"

#include "Dialogs.h"

#include <QFontDialog>
#include <QRadioButton>
#include <QVBoxLayout>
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
  // Qt wants a point size above 0, while the stored size may be negative or 0: -12 gives 12, 0
  // gives 1.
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
  QFont start(font_.Name);
  start.setPointSize(std::max(1, std::abs(font_.Size())));
  start.setBold(font_.Bold());
  start.setItalic(font_.Italic());
  start.setUnderline(font_.Underline());
  start.setStrikeOut(font_.StrikeOut());
  QFontDialog dialog(start, window());
  dialog.setObjectName(QStringLiteral("FontDialog"));
  if (plat::ShowModal(dialog) != plat::mrOk) return false;
  const QFont chosen = dialog.selectedFont().family().isEmpty() ? dialog.currentFont() : dialog.selectedFont();
  // Starting from the present font keeps its colour, which the dialog's QFont does not carry.
  plat::TFont next = font_;
  next.Name = chosen.family();
  // A QFont sized in pixels reports -1 here; the old size then stays.
  if (chosen.pointSize() > 0) next.SetSize(chosen.pointSize());
  int style = 0;
  if (chosen.bold()) style |= plat::fsBold;
  if (chosen.italic()) style |= plat::fsItalic;
  if (chosen.underline()) style |= plat::fsUnderline;
  if (chosen.strikeOut()) style |= plat::fsStrikeOut;
  next.Style = style;
  SetButtonFont(next);
  return true;
}

void TFontButton::SetFromLogFont(const LOGFONTA& logFont, TColor color) {
  plat::TFont f = font_;
  f.Name = LogFontFaceName(logFont);
  f.SetSize(std::abs(logFont.lfHeight));
  int style = 0;
  // Weights above 400 count as bold. StoreToLogFont writes 700 or 400, so a weight of 500 goes
  // back as 700.
  if (logFont.lfWeight > 400) style |= plat::fsBold;
  if (logFont.lfItalic) style |= plat::fsItalic;
  if (logFont.lfUnderline) style |= plat::fsUnderline;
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




QPushButton* MakeDialogButton(const QString& caption, const char* name, QWidget* parent) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(QLatin1String(name));
  b->setAutoDefault(false);
  return b;
}
