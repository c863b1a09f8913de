/*
 * Asks the user how to go on when a section does not fit at the chosen scale. One dialog serves
 * both axes: VerticalScale decides which text and which second button are visible. Resetting the
 * scale accepts the dialog, and the other answer rejects it, which AskScaleError turns into 1 or
 * 2. InstallScaleErrorQuestion hooks that call into the geometry.
 */
#include "editor/ScaleErrorForm.h"

#include "Dialogs.h"
#include "strata/StrataGeometry.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

TScaleErrorForm::TScaleErrorForm(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
  setWindowTitle(QStringLiteral("Question?"));
  setModal(true);

  const auto text = [this](const char* s) {
    auto* label = new QLabel(QString::fromLatin1(s), this);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, QColor(0, 0, 0x80));  // navy
    label->setPalette(p);
    return label;
  };
  HorizontalText = text("The Horizontal Scale is too small.  Do you want to reset the scale\r\n"
                        "or crop the cross section?");
  VerticalText = text("The Vertical Scale is too small.  Do you want to reset the scale\r\n"
                      "or set the bottom elevation?");
  ResetBtn = new QPushButton(QStringLiteral("Reset Scale"), this);
  // Enter picks this button. The other two have auto-default switched off, so Enter does not press
  // them even when they have the focus.
  ResetBtn->setDefault(true);
  CropBtn = new QPushButton(QStringLiteral("Crop Cross Section"), this);
  CropBtn->setAutoDefault(false);
  BottomBtn = new QPushButton(QStringLiteral("Set Bottom Elevation"), this);
  BottomBtn->setAutoDefault(false);

  // The two texts share one place, and so do the two right-hand buttons.
  auto* texts = new QGridLayout;
  // Sharing a cell works because FormActivate hides one of the two; without it the texts would be
  // drawn over each other.
  texts->addWidget(HorizontalText, 0, 0);
  texts->addWidget(VerticalText, 0, 0);
  auto* buttons = new QGridLayout;
  buttons->addWidget(ResetBtn, 0, 0);
  buttons->setColumnStretch(1, 1);
  buttons->addWidget(CropBtn, 0, 2);
  buttons->addWidget(BottomBtn, 0, 2);
  auto* all = new QVBoxLayout(this);
  all->addLayout(texts);
  all->addLayout(buttons);

  connect(ResetBtn, &QPushButton::clicked, this, &QDialog::accept);
  // Crop and bottom elevation both end as a rejection. The result does not tell them apart; the
  // caller knows which was offered from the axis it asked about.
  connect(CropBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(BottomBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TScaleErrorForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The order matters: the unused text and button must be hidden before adjustSize measures the
  // layout, and the centring needs the final size.
  FormActivate();
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    adjustSize();
    move(screen->availableGeometry().center() - rect().center());
  }
}

void TScaleErrorForm::FormActivate() {
  VerticalText->setVisible(VerticalScale);
  BottomBtn->setVisible(VerticalScale);
  HorizontalText->setVisible(!VerticalScale);
  CropBtn->setVisible(!VerticalScale);
}

int AskScaleError(strata::ScaleAxis axis, QWidget* owner) {
  TScaleErrorForm form(owner);
  form.VerticalScale = axis == strata::ScaleAxis::Vertical;
  // Everything except OK counts as answer 2, so Escape gives the same result as the second button.
  return plat::ShowModal(form) == plat::mrOk ? 1 : 2;
}

void InstallScaleErrorQuestion(strata::TStrataGeometry& geometry, QWidget* owner) {
  // The owner may go before the geometry: the question then has no owner.
  QPointer<QWidget> guard(owner);
  // The pointer is captured by value because the callback outlives this function. A QPointer turns
  // null when its widget is deleted, so data() cannot hand out a dangling owner. Assigning
  // replaces any question set before.
  geometry.AskScaleQuestion = [guard](strata::ScaleAxis axis) { return AskScaleError(axis, guard.data()); };
}
