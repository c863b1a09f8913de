/*
 * Builds a small modal question with two answers and returns the answer as a number. The button
 * handlers end the dialog with 1 or 2, and AskShadeDirection reduces whatever the modal loop
 * returns to one of those two values.
 */
#include "MessageLeftRightForm.h"

#include "Dialogs.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace shell {

TMessageLeftRightForm::TMessageLeftRightForm(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("MessageLeftRightForm"));
  setWindowTitle(QStringLiteral("Question?"));
  setModal(true);
  Panel1 = new QLabel(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
  Panel1->setAlignment(Qt::AlignCenter);
  MessageText = new QLabel(
      QStringLiteral("Cordwane is unsure in which direction to shade.  Would you like to shade to the Left or Right?"),
      this);
  MessageText->setObjectName(QStringLiteral("MessageText"));
  MessageText->setWordWrap(true);
  MessageText->setMinimumWidth(320);
  LeftBtn = new QPushButton(QStringLiteral("Left"), this);
  LeftBtn->setObjectName(QStringLiteral("LeftBtn"));
  // Enter answers Left. Right is not auto-default, so giving it the focus does not move the
  // default away from Left.
  LeftBtn->setDefault(true);
  RightBtn = new QPushButton(QStringLiteral("Right"), this);
  RightBtn->setObjectName(QStringLiteral("RightBtn"));
  RightBtn->setAutoDefault(false);

  auto* top = new QHBoxLayout;
  top->addWidget(Panel1);
  top->addWidget(MessageText, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(LeftBtn);
  buttons->addWidget(RightBtn);
  buttons->addStretch();
  auto* all = new QVBoxLayout(this);
  all->addLayout(top);
  all->addLayout(buttons);

  connect(LeftBtn, &QPushButton::clicked, this, [this] { plat::SetModalResult(*this, 1); });
  connect(RightBtn, &QPushButton::clicked, this, [this] { plat::SetModalResult(*this, 2); });
}

void TMessageLeftRightForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    // The size must be final before the move, which subtracts half of it. With an available area
    // of 1920 x 1040 at the origin and a form of 400 x 150, the centres are (959, 519) and (199,
    // 74), so the form goes to (760, 445).
    adjustSize();
    move(screen->availableGeometry().center() - rect().center());
  }
}

int AskShadeDirection(QWidget* owner) {
  TMessageLeftRightForm form(owner);
  // Folds every result but 1 into 2, so callers need no third case for a dismissed dialog.
  return plat::ShowModal(form) == 1 ? 1 : 2;
}

} // namespace shell
