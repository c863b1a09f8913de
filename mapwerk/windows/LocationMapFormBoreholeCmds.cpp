// The window's commands for the boreholes' label and symbol fonts.
#include "LocationMapForm.h"

#include "FontDialog.h"
#include "FontRec.h"
#include "SymbolFontForm.h"


namespace mapwerk {

// Both commands edit copies of the document's font records in a modal dialog. A cancelled dialog
// returns before anything in the document changes; an accepted one stores the copies, marks the
// document modified and redraws the map at once. Without a document or picture neither command
// does anything.
void TLocationMapForm::IDFontBtnClick() {
  if (!Document || !ClickPanel) return;
  TBoreholeClass& boreholes = Document->BoreholeObjects;
  plat::TFont font;
  FontFromFontRec(boreholes.LabelFont, font);
  plat::TFontDialog dialog(this);
  dialog.setObjectName(QStringLiteral("LabelFontDialog"));
  dialog.SetFont(font);
  if (!dialog.Execute()) return;
  font = dialog.Font(font);
  FontRecFromFont(boreholes.LabelFont, font);
  // Stored with the map's settings by its save.
  Document->MarkModified();
  Document->DrawMap(*ClickPanel, OutputScale);
}

void TLocationMapForm::SymbolFontBtnClick() {
  if (!Document || !ClickPanel) return;
  TBoreholeClass& boreholes = Document->BoreholeObjects;
  TVornFont symbolFont = boreholes.SymbolFont;
  TVornFont selSymbolFont = boreholes.SelSymbolFont;
  // The settings travel with the two fonts through the dialog, so all three are written back
  // together or not at all.
  TPrefer settings = Document->Prefer;
  if (!EditSymbolFonts(symbolFont, selSymbolFont, settings, this)) return;
  boreholes.SymbolFont = symbolFont;
  boreholes.SelSymbolFont = selSymbolFont;
  Document->Prefer = settings;
  Document->MarkModified();
  Document->DrawMap(*ClickPanel, OutputScale);
}

} // namespace mapwerk
