/*
 * Runs a modal dialog on copies of one slot's settings, where integer codes for orientation and
 * alignment appear as pressed buttons. EditTextColumn loads the codes and the font into the form,
 * and showing the form makes FormActivate turn the codes into button states. OK translates the
 * buttons back into codes in the form's fields, and only then does EditTextColumn copy them to the
 * caller. The font takes a separate path: it lives in the font button and is compared with the
 * starting font after the dialog closes.
 */
#include "TextColumnForm.h"

#include "DialogButtons.h"
#include "Dialogs.h"
#include "FontButton.h"
#include "FontRec.h"
#include "Help.h"
#include "RadioGroup.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Checkable tool buttons in one exclusive QButtonGroup behave like radio buttons: pressing one
// releases the others.
QToolButton* speedButton(const QString& text, const char* name, QWidget* parent, QButtonGroup* group) {
  auto* b = new QToolButton(parent);
  b->setText(text);
  b->setObjectName(QLatin1String(name));
  b->setCheckable(true);
  b->setAutoRaise(false);
  group->addButton(b);
  return b;
}
// An exclusive group refuses to uncheck its pressed button, so exclusivity is lifted while all are
// cleared. Afterwards no button is down until one is checked again.
void releaseAll(QButtonGroup* group) {
  group->setExclusive(false);
  for (QAbstractButton* b : group->buttons()) b->setChecked(false);
  group->setExclusive(true);
}
} // namespace

TTextColumnForm::TTextColumnForm(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("TextColumnForm"));
  setWindowTitle(QStringLiteral("Customize Text Column"));
  auto* outer = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;

  OrientationGroup = new TRadioGroup(QStringLiteral("Orientation"),
                                     {QStringLiteral("Horizontal"), QStringLiteral("Vertical")}, this);
  OrientationGroup->setObjectName(QStringLiteral("OrientationGroup"));
  top->addWidget(OrientationGroup);

  JustificationGroup = new QGroupBox(QStringLiteral("Justification"), this);
  JustificationGroup->setObjectName(QStringLiteral("JustificationGroup"));
  hGroup_ = new QButtonGroup(this);
  auto* jl = new QHBoxLayout(JustificationGroup);
  LeftAlignBtn = speedButton(QStringLiteral("Left"), "LeftAlignBtn", JustificationGroup, hGroup_);
  CenterAlignBtn = speedButton(QStringLiteral("Center"), "CenterAlignBtn", JustificationGroup, hGroup_);
  RightAlignBtn = speedButton(QStringLiteral("Right"), "RightAlignBtn", JustificationGroup, hGroup_);
  jl->addWidget(LeftAlignBtn);
  jl->addWidget(CenterAlignBtn);
  jl->addWidget(RightAlignBtn);
  top->addWidget(JustificationGroup);

  VertAlignGroup = new QGroupBox(QStringLiteral("Vertical Alignment"), this);
  VertAlignGroup->setObjectName(QStringLiteral("VertAlignGroup"));
  vGroup_ = new QButtonGroup(this);
  auto* vl = new QHBoxLayout(VertAlignGroup);
  TopBtn = speedButton(QStringLiteral("Top"), "TopBtn", VertAlignGroup, vGroup_);
  MiddleBtn = speedButton(QStringLiteral("Middle"), "MiddleBtn", VertAlignGroup, vGroup_);
  BottomBtn = speedButton(QStringLiteral("Bottom"), "BottomBtn", VertAlignGroup, vGroup_);
  vl->addWidget(TopBtn);
  vl->addWidget(MiddleBtn);
  vl->addWidget(BottomBtn);
  top->addWidget(VertAlignGroup);
  outer->addLayout(top);

  FontBtn = new TFontButton(QStringLiteral("Font"), this);
  FontBtn->setObjectName(QStringLiteral("FontBtn"));
  outer->addWidget(FontBtn);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  OkBtn = new QPushButton(QStringLiteral("Ok"), this);
  OkBtn->setObjectName(QStringLiteral("OkBtn"));
  OkBtn->setDefault(true);
  CancelBtn = MakeDialogButton(QStringLiteral("Cancel"), "CancelBtn", this);
  HelpBtn = MakeDialogButton(QStringLiteral("Help"), "HelpBtn", this);
  buttons->addWidget(OkBtn);
  buttons->addWidget(CancelBtn);
  buttons->addWidget(HelpBtn);
  outer->addLayout(buttons);

  connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(HelpBtn, &QPushButton::clicked, this, [this] { HelpBtnClick(); });
  connect(FontBtn, &QPushButton::clicked, this, [this] { FontBtnClick(); });
}

void TTextColumnForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous show events come from the window system, for example on restoring a minimised
  // window. Reloading then would overwrite choices not yet confirmed with OK.
  if (!event->spontaneous()) FormActivate();
}

void TTextColumnForm::FormActivate() {
  // Codes other than 6 and 1 press Right, so one of the three is always down after loading.
  releaseAll(hGroup_);
  (HAlign == 6 ? LeftAlignBtn : HAlign == 1 ? CenterAlignBtn : RightAlignBtn)->setChecked(true);
  // Only code 8 selects Horizontal; any other value appears as Vertical.
  OrientationGroup->SetItemIndex(Orientation == 8 ? 0 : 1);
  // Cleared before Kind is tested, so that a "Text" column ends with no vertical button down even
  // if the form was shown before with another kind.
  releaseAll(vGroup_);
  const bool vertical = Kind != QLatin1String("Text");
  VertAlignGroup->setEnabled(vertical);
  for (QToolButton* b : {TopBtn, MiddleBtn, BottomBtn}) b->setEnabled(vertical);
  if (vertical) (VAlign == 3 ? TopBtn : VAlign == 4 ? MiddleBtn : BottomBtn)->setChecked(true);
}

void TTextColumnForm::OkBtnClick() {
  // The reverse of the mapping in FormActivate: Left gives 6, Center gives 1, otherwise 2. The two
  // must be changed together. The font is not stored here, because EditTextColumn reads it from
  // the button.
  HAlign = LeftAlignBtn->isChecked() ? 6 : CenterAlignBtn->isChecked() ? 1 : 2;
  // A text column shows no vertical alignment (none of its buttons is
  // down): the stored one stays.
  if (Kind != QLatin1String("Text")) VAlign = TopBtn->isChecked() ? 3 : MiddleBtn->isChecked() ? 4 : 5;
  Orientation = OrientationGroup->ItemIndex() == 1 ? 9 : 8;
  accept();
}

void TTextColumnForm::FontBtnClick() { FontBtn->ChooseFont(); }

void TTextColumnForm::HelpBtnClick() { plat::ShowHelpContext(plat::HelpContext::TextColumn); }

bool EditTextColumn(QWidget* parent, const QString& kind, int& orientation, int& hAlign, int& vAlign,
                    TVornFont& columnFont) {
  // The fields must be filled before ShowModal, since FormActivate reads them while the form is
  // being shown.
  TTextColumnForm form(parent);
  form.Orientation = orientation;
  form.HAlign = hAlign;
  form.VAlign = vAlign;
  form.Kind = kind;
  // Kept unchanged during the dialog as the reference for the comparison after OK.
  plat::TFont font;
  FontFromFontRec(columnFont, font);
  form.FontBtn->SetButtonFont(font);
  // Every result but mrOk leaves all the caller's references untouched.
  if (plat::ShowModal(form) != plat::mrOk) return false;
  orientation = form.Orientation;
  hAlign = form.HAlign;
  vAlign = form.VAlign;
  // The record is written from the button's font only when the user chose
  // another one: the font shown keeps the record as it was.
  if (!(form.FontBtn->ButtonFont() == font)) FontRecFromFont(columnFont, form.FontBtn->ButtonFont());
  return true;
}
