/*
 * Lets the user edit a tagDisplayOptions record held in the form's Options member, which the
 * caller fills before the dialog is shown. Showing the form copies the record into the controls.
 * Colours and outlines go back into Options as soon as they are chosen, while check boxes, label
 * position, symbol size and fonts wait for the Ok button. The two font conversions translate
 * between the record's LOGFONT fields and the font type the font dialog works with.
 */
#include "DisplayOptionsForm.h"

#include "CustomColors.h"
#include "DialogButtons.h"
#include "Dialogs.h"
#include "FontDialog.h"
#include "Help.h"
#include "LineStyleForm.h"
#include "PenPreview.h"
#include "Shape.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

namespace fence3d {

namespace {

// The owner becomes the Qt parent and deletes the box. The object name lets it be found by name
// from outside.
QCheckBox* Check(QWidget* owner, const char* name, const QString& text) {
  auto* c = new QCheckBox(text, owner);
  c->setObjectName(QLatin1String(name));
  return c;
}

// The fixed size keeps the layout from stretching the colour square.
TShape* Swatch(QWidget* owner, const char* name) {
  auto* s = new TShape(owner);
  s->setObjectName(QLatin1String(name));
  s->setFixedSize(25, 25);
  return s;
}

TPenPreview* Preview(QWidget* owner, const char* name) {
  auto* p = new TPenPreview(owner);
  p->setObjectName(QLatin1String(name));
  p->setMinimumWidth(80);
  return p;
}

} // namespace

// Width 0 stands for no outline, so the preview line turns white while the pen keeps its colour
// for a later width.
void ShowOutline(TPenPreview& preview, const TVornPen& pen) {
  preview.SetPenWidth(pen.Width);
  preview.SetPenColor(pen.Width != 0 ? pen.Color : clWhite);
}

// The sign of the height is dropped: -12 and 12 both give size 12. A weight above 400 counts as
// bold, so 500 is shown as bold and 400 is not.
plat::TFont ButtonFontFromLogFont(const LOGFONTA& font, TColor colour) {
  plat::TFont f;
  f.Name = LogFontFaceName(font);
  f.SetSize(std::abs(font.lfHeight));
  f.Style = (font.lfWeight > 400 ? plat::fsBold : 0) | (font.lfItalic ? plat::fsItalic : 0) |
            (font.lfUnderline ? plat::fsUnderline : 0);
  f.Color = colour;
  return f;
}

// Writes the height as negative and the weight as 400 or 700, so a weight of 500 comes back as 700
// after a round trip. Fields of `font` not named here keep their values.
void LogFontFromButtonFont(const plat::TFont& button, LOGFONTA& font, TColor& colour) {
  SetLogFontFaceName(font, button.Name);
  font.lfHeight = -std::abs(button.Size());
  font.lfWeight = button.Bold() ? 700 : 400;
  font.lfItalic = button.Italic() ? 1 : 0;
  font.lfUnderline = button.Underline() ? 1 : 0;
  colour = button.Color;
}

// Builds the controls, their layout and the connections; the values come later, in FormActivate.
// The window flags ask for a title bar without the usual system buttons, which leaves the dialog's
// own buttons to close it.
TDisplayOptionsForm::TDisplayOptionsForm(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("DisplayOptionsForm"));
  setWindowTitle(QStringLiteral("Display Options"));
  setModal(true);

  GroupBox1 = new QGroupBox(QStringLiteral("Grids and Axes"), this);
  ShowGrid = Check(GroupBox1, "ShowGrid", QStringLiteral("Show Grid"));
  LowerXLabel = Check(GroupBox1, "LowerXLabel", QStringLiteral("Label Lower X Axis"));
  UpperXLabel = Check(GroupBox1, "UpperXLabel", QStringLiteral("Label Upper X Axis"));
  LowerZLabel = Check(GroupBox1, "LowerZLabel", QStringLiteral("Label Lower Z Axis"));
  UpperZLabel = Check(GroupBox1, "UpperZLabel", QStringLiteral("Label Upper Z Axis"));
  ElevAxis = Check(GroupBox1, "ElevAxis", QStringLiteral("Show Elevation Axis"));
  ElevLabel = Check(GroupBox1, "ElevLabel", QStringLiteral("Label Elevation Axis"));
  AxesFontBtn = MakeDialogButton(QStringLiteral("Axes Font"), "AxesFontBtn", GroupBox1);
  BackgroundBtn = MakeDialogButton(QStringLiteral("Background Color"), "BackgroundBtn", GroupBox1);
  BkColorBox = Swatch(GroupBox1, "BkColorBox");
  StrataLineBtn = MakeDialogButton(QStringLiteral("Strata Outline"), "StrataLineBtn", GroupBox1);
  StrataOutlinePreview = Preview(GroupBox1, "StrataOutlinePreview");
  auto* g1 = new QGridLayout(GroupBox1);
  g1->addWidget(ShowGrid, 0, 0);
  g1->addWidget(LowerXLabel, 1, 0);
  g1->addWidget(UpperXLabel, 2, 0);
  g1->addWidget(LowerZLabel, 3, 0);
  g1->addWidget(UpperZLabel, 4, 0);
  g1->addWidget(ElevAxis, 5, 0);
  g1->addWidget(ElevLabel, 6, 0);
  g1->addWidget(AxesFontBtn, 0, 1, 1, 2);
  g1->addWidget(BackgroundBtn, 1, 1);
  g1->addWidget(BkColorBox, 1, 2);
  g1->addWidget(StrataLineBtn, 2, 1);
  g1->addWidget(StrataOutlinePreview, 3, 1, 1, 2);

  GroupBox2 = new QGroupBox(QStringLiteral("Boreholes"), this);
  BoreholeFontBtn = MakeDialogButton(QStringLiteral("Borehole ID Font"), "BoreholeFontBtn", GroupBox2);
  BoreholeColourBtn = MakeDialogButton(QStringLiteral("Borehole Color"), "BoreholeColourBtn", GroupBox2);
  BoreholeColorBox = Swatch(GroupBox2, "BoreholeColorBox");
  BoreholeLineBtn = MakeDialogButton(QStringLiteral("Borehole Outline"), "BoreholeLineBtn", GroupBox2);
  BoreholeOutlinePreview = Preview(GroupBox2, "BoreholeOutlinePreview");
  SymbolColorBtn = MakeDialogButton(QStringLiteral("Symbol Color"), "SymbolColorBtn", GroupBox2);
  SymbolBox = Swatch(GroupBox2, "SymbolBox");
  Label1 = new QLabel(QStringLiteral("Symbol Size:"), GroupBox2);
  SymbolSizeSpin = new QSpinBox(GroupBox2);
  SymbolSizeSpin->setObjectName(QStringLiteral("SymbolSizeSpin"));
  // The lower limit of 1 keeps the symbol's font height from becoming 0 when Ok writes it back.
  SymbolSizeSpin->setRange(1, 1000);
  // Stands until FormActivate puts in the record's size.
  SymbolSizeSpin->setValue(20);
  Label1->setBuddy(SymbolSizeSpin);
  auto* g2 = new QGridLayout(GroupBox2);
  g2->addWidget(BoreholeFontBtn, 0, 0, 1, 2);
  g2->addWidget(BoreholeColourBtn, 1, 0);
  g2->addWidget(BoreholeColorBox, 1, 1);
  g2->addWidget(BoreholeLineBtn, 2, 0);
  g2->addWidget(BoreholeOutlinePreview, 2, 1);
  g2->addWidget(SymbolColorBtn, 0, 2);
  g2->addWidget(SymbolBox, 0, 3);
  g2->addWidget(Label1, 1, 2);
  g2->addWidget(SymbolSizeSpin, 1, 3);

  GroupBox3 = new QGroupBox(QStringLiteral("Cross-Section Labels"), this);
  XSecTop = new QRadioButton(QStringLiteral("Top"), GroupBox3);
  XSecTop->setObjectName(QStringLiteral("XSecTop"));
  XSecBottom = new QRadioButton(QStringLiteral("Bottom"), GroupBox3);
  XSecBottom->setObjectName(QStringLiteral("XSecBottom"));
  XSecNone = new QRadioButton(QStringLiteral("None"), GroupBox3);
  XSecNone->setObjectName(QStringLiteral("XSecNone"));
  XSecLabelFontBtn = MakeDialogButton(QStringLiteral("Label Font"), "XSecLabelFontBtn", GroupBox3);
  auto* g3 = new QHBoxLayout(GroupBox3);
  g3->addWidget(XSecTop);
  g3->addWidget(XSecBottom);
  g3->addWidget(XSecNone);
  g3->addWidget(XSecLabelFontBtn);

  const TDialogButtons buttons = MakeDialogButtons(this, QStringLiteral("Ok"));
  OkBtn = buttons.Ok;
  CancelBtn = buttons.Cancel;
  BitBtn1 = buttons.Help;
  auto* all = new QVBoxLayout(this);
  all->addWidget(GroupBox1);
  all->addWidget(GroupBox2);
  all->addWidget(GroupBox3);
  all->addLayout(DialogButtonRow(buttons));

  // The toggled signal also comes when code changes the box, so FormActivate's setChecked calls
  // reach these handlers too.
  connect(ShowGrid, &QCheckBox::toggled, this, [this] { ShowGridClick(); });
  connect(ElevAxis, &QCheckBox::toggled, this, [this] { ElevAxisClick(); });
  // Moving the choice from one button to another toggles both, so the handler runs twice. It works
  // out the state anew each time, and the second run ends with the right one.
  for (QRadioButton* r : {XSecTop, XSecBottom, XSecNone})
    connect(r, &QRadioButton::toggled, this, [this] { XSecNoneClick(); });
  connect(BackgroundBtn, &QPushButton::clicked, this, [this] { BackgroundBtnClick(); });
  connect(BoreholeColourBtn, &QPushButton::clicked, this, [this] { BoreholeColourBtnClick(); });
  connect(SymbolColorBtn, &QPushButton::clicked, this, [this] { SymbolColorBtnClick(); });
  connect(BoreholeLineBtn, &QPushButton::clicked, this, [this] { BoreholeLineBtnClick(); });
  connect(StrataLineBtn, &QPushButton::clicked, this, [this] { StrataLineBtnClick(); });
  connect(AxesFontBtn, &QPushButton::clicked, this, [this] { AxesFontBtnClick(); });
  connect(BoreholeFontBtn, &QPushButton::clicked, this, [this] { BoreholeFontBtnClick(); });
  connect(XSecLabelFontBtn, &QPushButton::clicked, this, [this] { XSecLabelFontBtnClick(); });
  connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
  // Cancelling puts nothing back: colours and outlines chosen before it are already in Options. A
  // caller that wants them dropped has to look at the result before using the record.
  connect(CancelBtn, &QPushButton::clicked, this, [this] { plat::SetModalResult(*this, plat::mrCancel); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
}

void TDisplayOptionsForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A spontaneous show event comes from the window system, for instance when a minimised window
  // returns. Filling the controls then would wipe out what the user has changed so far.
  if (!event->spontaneous()) FormActivate();
}

namespace {

// The button shows the font's face and styles at a size that fits it.
void ShowFontOnButton(QPushButton& button, const plat::TFont& font) {
  // Starts from the button's present font, so its size stays and only face and styles change.
  QFont shown = button.font();
  shown.setFamily(font.Name);
  shown.setBold(font.Bold());
  shown.setItalic(font.Italic());
  shown.setUnderline(font.Underline());
  button.setFont(shown);
}

} // namespace

// Expects Options to be complete. The order matters little except that the enabling handlers have
// to follow the boxes they read.
void TDisplayOptionsForm::FormActivate() {
  const tagDisplayOptions& o = Options;
  ShowGrid->setChecked(o.ShowGrid);
  LowerXLabel->setChecked(o.LowerXLabels);
  UpperXLabel->setChecked(o.UpperXLabels);
  LowerZLabel->setChecked(o.LowerZLabels);
  UpperZLabel->setChecked(o.UpperZLabels);
  ElevAxis->setChecked(o.ElevAxis);
  ElevLabel->setChecked(o.ElevLabels);
  // Called directly as well, because setChecked sends no signal when the box already has that
  // state, and the label boxes would then keep an outdated enabled state.
  ShowGridClick();
  ElevAxisClick();
  BoreholeColorBox->SetBrushColor(o.BoreholeColor);
  BkColorBox->SetBrushColor(o.BackgroundColor);
  SymbolBox->SetBrushColor(o.BoreholeSymbolColor);
  ShowOutline(*StrataOutlinePreview, o.StrataOutline);
  ShowOutline(*BoreholeOutlinePreview, o.BoreholeOutline);
  // The fonts are edited in these copies, which reach Options only through Ok. Cancelling
  // therefore leaves the record's fonts as they were.
  AxesBtnFont = ButtonFontFromLogFont(o.AxesFont, o.AxesFontColor);
  BoreholeBtnFont = ButtonFontFromLogFont(o.BoreholeFont, o.BoreholeFontColor);
  XSecLabelBtnFont = ButtonFontFromLogFont(o.XSecLabelFont, o.XSecLabelFontColor);
  ShowFontOnButton(*AxesFontBtn, AxesBtnFont);
  ShowFontOnButton(*BoreholeFontBtn, BoreholeBtnFont);
  ShowFontOnButton(*XSecLabelFontBtn, XSecLabelBtnFont);
  // The record holds a negative height: -20 is shown as 20, and OkBtnClick turns the sign back.
  SymbolSizeSpin->setValue(-o.BoreholeSymbolFont.lfHeight);
  (o.XSecLabelPos == 1 ? XSecTop : o.XSecLabelPos == 2 ? XSecBottom : XSecNone)->setChecked(true);
  // Needed for the same reason as the two handlers above: the chosen radio button may have been
  // checked before.
  XSecNoneClick();
}

// The boxes are greyed but keep their ticks, so the label choices are still there when the grid is
// shown again, and Ok stores them even while the grid is off.
void TDisplayOptionsForm::ShowGridClick() {
  for (QCheckBox* c : {LowerXLabel, UpperXLabel, LowerZLabel, UpperZLabel}) c->setEnabled(ShowGrid->isChecked());
}

void TDisplayOptionsForm::ElevAxisClick() { ElevLabel->setEnabled(ElevAxis->isChecked()); }

// Serves the three radio buttons together, whichever of them changed. Without labels there is
// nothing for the font to apply to.
void TDisplayOptionsForm::XSecNoneClick() {
  XSecLabelFontBtn->setEnabled(XSecTop->isChecked() || XSecBottom->isChecked());
}

bool TDisplayOptionsForm::ChooseSwatchColour(TShape& swatch) {
  // The dialog offers the record's custom colours; those the user changed
  // there come back into the record.
  PutCustomColors(Options.CustomColors);
  const std::optional<TColor> chosen = plat::ChooseColor(swatch.BrushColor(), this);
  // After a cancelled colour dialog the swatch, the record's colour and its custom colours are
  // unchanged.
  if (!chosen) return false;
  TakeCustomColors(Options.CustomColors);
  swatch.SetBrushColor(*chosen);
  return true;
}

// The swatch takes the new colour first and the record copies it from there, so the two cannot
// differ. The next two handlers work the same way.
void TDisplayOptionsForm::BackgroundBtnClick() {
  if (ChooseSwatchColour(*BkColorBox)) Options.BackgroundColor = BkColorBox->BrushColor();
}

void TDisplayOptionsForm::BoreholeColourBtnClick() {
  if (ChooseSwatchColour(*BoreholeColorBox)) Options.BoreholeColor = BoreholeColorBox->BrushColor();
}

void TDisplayOptionsForm::SymbolColorBtnClick() {
  if (ChooseSwatchColour(*SymbolBox)) Options.BoreholeSymbolColor = SymbolBox->BrushColor();
}

// Changes `pen` in place, which for both callers is a pen inside Options. Returns true when the
// line style form was closed with Ok, even if the pen is the same as before.
bool TDisplayOptionsForm::EditOutline(TVornPen& pen, TPenPreview& preview) {
  TLineStyleForm form(this);
  form.SetLineStyle(pen.Color, pen.Width);
  if (plat::ShowModal(form) != plat::mrOk) return false;
  form.GetLineStyle(pen.Color, pen.Width);
  ShowOutline(preview, pen);
  return true;
}

// The flag follows the width the user has just accepted: width 0 switches the outline off, width 2
// switches it on.
void TDisplayOptionsForm::BoreholeLineBtnClick() {
  if (EditOutline(Options.BoreholeOutline, *BoreholeOutlinePreview))
    Options.ShowBoreholeOutline = Options.BoreholeOutline.Width != 0;
}

// The strata outline has no flag beside its width, so the result is of no use here.
void TDisplayOptionsForm::StrataLineBtnClick() { EditOutline(Options.StrataOutline, *StrataOutlinePreview); }

// Works on one of the form's font copies. Leaving the dialog without a choice keeps both the copy
// and the button's look.
void TDisplayOptionsForm::ChooseFont(plat::TFont& font, QPushButton& button) {
  plat::TFontDialog dialog(this);
  dialog.SetFont(font);
  if (!dialog.Execute()) return;
  font = dialog.Font(font);
  ShowFontOnButton(button, font);
}

void TDisplayOptionsForm::AxesFontBtnClick() { ChooseFont(AxesBtnFont, *AxesFontBtn); }
void TDisplayOptionsForm::BoreholeFontBtnClick() { ChooseFont(BoreholeBtnFont, *BoreholeFontBtn); }
void TDisplayOptionsForm::XSecLabelFontBtnClick() { ChooseFont(XSecLabelBtnFont, *XSecLabelFontBtn); }

// Collects what the controls still hold; colours and outlines are already in the record. Options
// without a control here, such as InitialState, pass through unchanged.
void TDisplayOptionsForm::OkBtnClick() {
  tagDisplayOptions& o = Options;
  o.ShowGrid = ShowGrid->isChecked();
  o.LowerXLabels = LowerXLabel->isChecked();
  o.UpperXLabels = UpperXLabel->isChecked();
  o.LowerZLabels = LowerZLabel->isChecked();
  o.UpperZLabels = UpperZLabel->isChecked();
  o.ElevAxis = ElevAxis->isChecked();
  o.ElevLabels = ElevLabel->isChecked();
  // Each call also sets the matching font colour, since the font copy carries its colour with it.
  LogFontFromButtonFont(AxesBtnFont, o.AxesFont, o.AxesFontColor);
  LogFontFromButtonFont(BoreholeBtnFont, o.BoreholeFont, o.BoreholeFontColor);
  LogFontFromButtonFont(XSecLabelBtnFont, o.XSecLabelFont, o.XSecLabelFontColor);
  // Size 20 is stored as -20, the form FormActivate reads.
  o.BoreholeSymbolFont.lfHeight = -SymbolSizeSpin->value();
  // The reverse of the choice made in FormActivate: 1 for the top, 2 for the bottom, 0 for none.
  o.XSecLabelPos = XSecTop->isChecked() ? 1 : XSecBottom->isChecked() ? 2 : 0;
  // Comes last, so that the record is complete when the caller learns of the Ok.
  plat::SetModalResult(*this, plat::mrOk);
}

void TDisplayOptionsForm::BitBtn1Click() { plat::ShowHelpContext(plat::HelpContext::Fence3DDisplayOptions); }

} // namespace fence3d
