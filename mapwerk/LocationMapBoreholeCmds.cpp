// The window's commands for the boreholes' label and symbol fonts.
#include "LocationMap.h"

#include "Dialogs.h"
#include "FontRec.h"
#include "SymbolFontForm.h"

#include <QFontDialog>

namespace mapwerk {

// The label font is converted from its record to a TFont and then to a QFont for the dialog, and
// back the same way. Cancelling returns before anything is written.
void TLocationMapForm::IDFontBtnClick() {
  if (!Document || !ClickPanel) return;
  TBoreholeClass& boreholes = Document->BoreholeObjects;
  plat::TFont font;
  FontFromFontRec(boreholes.LabelFont, font);
  QFont start(font.Name);
  // Qt takes only point sizes above zero, so a size of 0 or less starts the dialog at 1.
  start.setPointSize(std::max(1, font.Size()));
  start.setBold(font.Bold());
  start.setItalic(font.Italic());
  start.setUnderline(font.Underline());
  start.setStrikeOut(font.StrikeOut());
  QFontDialog dialog(start, this);
  dialog.setObjectName(QStringLiteral("LabelFontDialog"));
  if (plat::ShowModal(dialog) != plat::mrOk) return;
  const QFont chosen = dialog.currentFont();
  font.Name = chosen.family();
  // pointSize() is -1 for a font sized in pixels; the earlier size is then kept.
  if (chosen.pointSize() > 0) font.SetSize(chosen.pointSize());
  // The style is built afresh from zero, so an attribute switched off in the dialog is really
  // dropped.
  int style = 0;
  if (chosen.bold()) style |= plat::fsBold;
  if (chosen.italic()) style |= plat::fsItalic;
  if (chosen.underline()) style |= plat::fsUnderline;
  if (chosen.strikeOut()) style |= plat::fsStrikeOut;
  font.Style = style;
  FontRecFromFont(boreholes.LabelFont, font);
  Document->DrawMap(*ClickPanel, OutputScale);
}

void TLocationMapForm::SymbolFontBtnClick() {
  if (!Document || !ClickPanel) return;
  TBoreholeClass& boreholes = Document->BoreholeObjects;
  // The dialog edits copies of both fonts and of the settings. They are written back together
  // after it is accepted, so a cancel leaves the document untouched and the map is not redrawn.
  TVornFont symbolFont = boreholes.SymbolFont;
  TVornFont selSymbolFont = boreholes.SelSymbolFont;
  TPrefer settings = Document->Prefer;
  if (!EditSymbolFonts(symbolFont, selSymbolFont, settings, this)) return;
  boreholes.SymbolFont = symbolFont;
  boreholes.SelSymbolFont = selSymbolFont;
  Document->Prefer = settings;
  Document->DrawMap(*ClickPanel, OutputScale);
}

} // namespace mapwerk
