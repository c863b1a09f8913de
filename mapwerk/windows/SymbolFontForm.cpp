/*
 * Edits the colour and size of two symbol fonts on copies, which the caller gets back after OK.
 * EditSymbolFonts fills the form's fonts and preferences before showing it, and the show event
 * then puts them into the controls through FormActivate. Colour choices stay in the swatches until
 * OKBtnClick compares them and writes both fonts. The custom colours travel the same way in Prefs,
 * which chooseColor lends to the colour chooser.
 */
#include "SymbolFontForm.h"

#include "Dialogs.h"
#include "Help.h"
#include "Shape.h"

#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace mapwerk {

namespace {
// The Help button opens a different topic from the one set for the form itself.
constexpr plat::HelpContext kButtonHelpContext = plat::HelpContext::MapSymbolFont;
constexpr plat::HelpContext kFormHelpContext = plat::HelpContext::LineProperties;

// The list offers the even sizes from 6 to 20, but the box is editable and may hold other text.
// SizeFromText sorts that out on OK.
QComboBox* SizeBox(QWidget* parent, const char* name) {
  auto* c = new QComboBox(parent);
  c->setObjectName(QLatin1String(name));
  c->setEditable(true);
  for (int s = 6; s <= 20; s += 2) c->addItem(QString::number(s));
  return c;
}
} // namespace

TSymbolFontForm::TSymbolFontForm(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("SymbolFontForm"));
  setWindowTitle(QStringLiteral("Symbol Font Properties"));
  // CustomizeWindowHint switches off the default title bar buttons, and just the title is asked
  // for again.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  plat::SetFormHelpContext(this, kFormHelpContext);

  // The control pointers are passed by reference, so each call fills the form's own members. Both
  // calls must come before the connects below, which use the buttons.
  auto makeGroup = [this](const QString& title, QComboBox*& size, QPushButton*& btn, TShape*& rect,
                          const char* sizeName, const char* btnName, const char* rectName) {
    auto* g = new QGroupBox(title, this);
    size = SizeBox(g, sizeName);
    btn = new QPushButton(QStringLiteral("Color"), g);
    btn->setObjectName(QLatin1String(btnName));
    rect = new TShape(g);
    rect->setObjectName(QLatin1String(rectName));
    rect->setFixedSize(25, 25);
    auto* l = new QGridLayout(g);
    l->addWidget(new QLabel(QStringLiteral("Size:"), g), 0, 0);
    l->addWidget(size, 0, 1);
    l->addWidget(btn, 1, 0);
    l->addWidget(rect, 1, 1);
    return g;
  };
  QGroupBox* normal = makeGroup(QStringLiteral("Symbol Font"), FontSize, ColorBtn, ColorRect, "FontSize", "ColorBtn",
                                "ColorRect");
  QGroupBox* selected = makeGroup(QStringLiteral("Selected Symbol Font"), SelFontSize, SelColorBtn, SelColorRect,
                                  "SelFontSize", "SelColorBtn", "SelColorRect");

  OKBtn = new QPushButton(QStringLiteral("OK"), this);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setDefault(true);
  CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  HelpBtn = new QPushButton(QStringLiteral("Help"), this);
  HelpBtn->setObjectName(QStringLiteral("HelpBtn"));
  auto* groups = new QHBoxLayout;
  groups->addWidget(normal);
  groups->addWidget(selected);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  buttons->addWidget(HelpBtn);
  auto* v = new QVBoxLayout(this);
  v->addLayout(groups);
  v->addLayout(buttons);

  connect(ColorBtn, &QPushButton::clicked, this, [this] { ColorBtnClick(); });
  connect(SelColorBtn, &QPushButton::clicked, this, [this] { SelColorBtnClick(); });
  connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
  connect(CancelBtn, &QPushButton::clicked, this, [this] { reject(); });
  connect(HelpBtn, &QPushButton::clicked, this, [this] { HelpBtnClick(); });
}

// The controls are filled here, so the fonts must be set before the form is shown.
void TSymbolFontForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
}

// Sizes are set as text, so one that is not in the list, such as 9, is still shown.
void TSymbolFontForm::FormActivate() {
  ColorRect->SetBrushColor(SymbolFont.Color);
  FontSize->setEditText(QString::number(SymbolFont.Size));
  SelColorRect->SetBrushColor(SelSymbolFont.Color);
  SelFontSize->setEditText(QString::number(SelSymbolFont.Size));
}

// The custom colours are handed over before the chooser opens and taken back after a choice. When
// the chooser is cancelled, the swatch and Prefs stay as they were.
void TSymbolFontForm::chooseColor(TShape* rect) {
  PutCustomColors(Prefs.CustomColors);
  const std::optional<TColor> chosen = plat::ChooseColor(rect->BrushColor(), this);
  if (!chosen) return;
  TakeCustomColors(Prefs.CustomColors);
  rect->SetBrushColor(*chosen);
}

void TSymbolFontForm::ColorBtnClick() { chooseColor(ColorRect); }
void TSymbolFontForm::SelColorBtnClick() { chooseColor(SelColorRect); }

// Reading stops at the first character that is not a digit, so " 12pt" gives 12. "13" is odd, "-8"
// is below 6 and an empty text reads as 0, so these give the fallback.
int TSymbolFontForm::SizeFromText(const QString& text, int fallback) {
  int i = 0;
  while (i < text.size() && text[i].isSpace()) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
  long long v = 0;
  bool digits = false;
  // The limit on v ends a long run of digits before it can overflow. A value that large is out of
  // range anyway.
  while (i < text.size() && text[i] >= u'0' && text[i] <= u'9' && v < 1000000) {
    v = v * 10 + (text[i++].unicode() - u'0');
    digits = true;
  }
  const long long size = digits ? (negative ? -v : v) : 0;
  return (size >= 6 && size <= 20 && size % 2 == 0) ? int(size) : fallback;
}

// The colours are compared before anything is written, so a refused OK leaves both fonts unchanged
// and the dialog open. An unusable size brings no message: it becomes 10 for the normal font and
// 12 for the selected one.
void TSymbolFontForm::OKBtnClick() {
  if (SelColorRect->BrushColor() == ColorRect->BrushColor()) {
    plat::MessageBox(QStringLiteral("The two colors cannot be the same."), QStringLiteral("Warning"),
                     plat::MB_OK | plat::MB_ICONWARNING, this);
    return;
  }
  SymbolFont.Color = ColorRect->BrushColor();
  SymbolFont.Size = SizeFromText(FontSize->currentText(), 10);
  SelSymbolFont.Color = SelColorRect->BrushColor();
  SelSymbolFont.Size = SizeFromText(SelFontSize->currentText(), 12);
  accept();
}

void TSymbolFontForm::HelpBtnClick() { plat::ShowHelpContext(kButtonHelpContext); }

// The caller's variables are assigned after OK and not before. After Cancel, custom colours
// changed in the chooser are dropped along with the form.
bool EditSymbolFonts(TVornFont& symbolFont, TVornFont& selSymbolFont, TPrefer& settings, QWidget* owner) {
  TSymbolFontForm form(owner);
  form.SymbolFont = symbolFont;
  form.SelSymbolFont = selSymbolFont;
  form.Prefs = settings;
  if (plat::ShowModal(form) != plat::mrOk) return false;
  symbolFont = form.SymbolFont;
  selSymbolFont = form.SelSymbolFont;
  settings = form.Prefs;
  return true;
}

} // namespace mapwerk
