/*
 * Shows a page record in a group of controls and builds a record back from them. ShowPage fills
 * the controls, a choice in the size list refills the width, height and unit, and ShownPage reads
 * the result. The controls are the only state, so CheckPage tests exactly what ShownPage would
 * return at that moment.
 */
#include "templates/PaperSizeBox.h"

#include "Dialogs.h"
#include "FloatEdit.h"
#include "RadioGroup.h"
#include "templates/TemplateStore.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

namespace {

constexpr int kCustom = SPage::Custom;

QLabel* Label(const char* text, QWidget* buddy, QWidget* parent) {
  auto* l = new QLabel(QString::fromLatin1(text), parent);
  l->setBuddy(buddy);
  return l;
}

} // namespace

TPaperSizeBox::TPaperSizeBox(QWidget* parent) : QWidget(parent) {
  PageSizeCombo = new QComboBox(this);
  PageSizeCombo->setObjectName(QStringLiteral("PageSizeCombo"));
  // The order matters: a position in this list is both the stored Type and the index into
  // StandardPageSizes. "A4" is at position 3, so choosing it reads StandardPageSizes[3] and
  // ShownPage returns Type 3. "Custom" has to stay last, at position kCustom.
  PageSizeCombo->addItems({QStringLiteral("Letter"), QStringLiteral("Legal"), QStringLiteral("Executive"),
                           QStringLiteral("A4"), QStringLiteral("Ledger"), QStringLiteral("Custom")});
  PaperWidth = new TFloatEdit(this);
  PaperWidth->setObjectName(QStringLiteral("PaperWidth"));
  PaperHeight = new TFloatEdit(this);
  PaperHeight->setObjectName(QStringLiteral("PaperHeight"));
  PaperUnitsCombo = new QComboBox(this);
  PaperUnitsCombo->setObjectName(QStringLiteral("PaperUnitsCombo"));
  PaperUnitsCombo->addItems({QStringLiteral("mm"), QStringLiteral("in")});
  Orientation = new TRadioGroup(QStringLiteral("Orientation"), {QStringLiteral("Landscape"), QStringLiteral("Portrait")},
                                this);
  Orientation->setObjectName(QStringLiteral("Orientation"));
  Orientation->setToolTip(QStringLiteral("Paper orientation to plot chart"));

  auto* grid = new QGridLayout(this);
  grid->addWidget(Label("Page Size:", PageSizeCombo, this), 0, 0);
  grid->addWidget(PageSizeCombo, 0, 1);
  grid->addWidget(Label("Width:", PaperWidth, this), 1, 0);
  grid->addWidget(PaperWidth, 1, 1);
  grid->addWidget(Label("Height:", PaperHeight, this), 2, 0);
  grid->addWidget(PaperHeight, 2, 1);
  grid->addWidget(Label("Units:", PaperUnitsCombo, this), 3, 0);
  grid->addWidget(PaperUnitsCombo, 3, 1);
  grid->addWidget(Orientation, 0, 2, 4, 1);

  // The activated signal comes only from a choice by the user, not from setCurrentIndex. ShowPage
  // can therefore set the list without PageSizeComboChange replacing the page's own width and
  // height.
  connect(PageSizeCombo, qOverload<int>(&QComboBox::activated), this, [this](int) { PageSizeComboChange(); });
}

void TPaperSizeBox::SetSizeLocked(bool locked) {
  // Locked fields take the tooltip background as their base colour, so they look different as well
  // as being disabled; unlocking puts the application's normal base colour back.
  const QColor colour = QApplication::palette().color(locked ? QPalette::ToolTipBase : QPalette::Base);
  for (QWidget* w : {static_cast<QWidget*>(PaperWidth), static_cast<QWidget*>(PaperHeight),
                     static_cast<QWidget*>(PaperUnitsCombo)}) {
    w->setEnabled(!locked);
    QPalette p = w->palette();
    p.setColor(QPalette::Base, colour);
    w->setPalette(p);
  }
}

void TPaperSizeBox::ShowPage(const SPage& page) {
  PageSizeCombo->setCurrentIndex(page.Type < kCustom ? int(page.Type) : kCustom);
  PaperWidth->WriteValue(page.Width);
  PaperHeight->WriteValue(page.Height);
  PaperUnitsCombo->setCurrentIndex(page.Units == SPage::Millimetres ? 0 : 1);
  Orientation->SetItemIndex(page.Direction == SPage::Landscape ? 0 : 1);
  // Clears a lock that an earlier choice of a standard size may have left on the fields.
  SetSizeLocked(false);
}

void TPaperSizeBox::PageSizeComboChange() {
  const int index = PageSizeCombo->currentIndex();
  // A combo box without a selection reports -1, which must not reach the table lookup below.
  if (index < 0) return;
  if (index >= kCustom) {
    SetSizeLocked(false);
    // Zero is below the 1 cm minimum, so CheckPage refuses the page until a real size is entered.
    PaperWidth->WriteValue(0.0);
    PaperHeight->WriteValue(0.0);
    PaperUnitsCombo->setCurrentIndex(0);
    PaperWidth->setFocus();
    return;
  }
  const SPage& size = StandardPageSizes[std::size_t(index)];
  PaperWidth->WriteValue(size.Width);
  PaperHeight->WriteValue(size.Height);
  PaperUnitsCombo->setCurrentIndex(size.Units == SPage::Millimetres ? 0 : 1);
  SetSizeLocked(true);
}

SPage TPaperSizeBox::ShownPage() const {
  SPage page;
  const int index = PageSizeCombo->currentIndex();
  // No selection (-1) is stored as Custom too, so Type never holds a negative index cast to an
  // unsigned byte.
  page.Type = std::uint8_t(index >= 0 && index < kCustom ? index : kCustom);
  page.Width = PaperWidth->Value();
  page.Height = PaperHeight->Value();
  page.Units = PaperUnitsCombo->currentIndex() == 0 ? SPage::Millimetres : SPage::Inches;
  page.Direction = Orientation->ItemIndex() == 0 ? SPage::Landscape : SPage::Portrait;
  return page;
}

bool TPaperSizeBox::CheckPage(QWidget* owner) const {
  if (UsablePage(ShownPage())) return true;
  plat::MessageBox(QStringLiteral("The width and the height of the page must each be at least 1 cm (0.4 in) and at "
                                  "most 10 m."),
                   QStringLiteral("Error - Page Size"), plat::MB_OK | plat::MB_ICONERROR, owner);
  // After a standard size was chosen the field is disabled and could not take the focus.
  if (PaperWidth->isEnabled()) PaperWidth->setFocus();
  return false;
}
