/*
 * Asks for a width and height in pixels. The constructor puts the two integer boxes above a shared
 * button row, and each showing centres the dialog and prepares the first box for typing. OK and
 * Cancel only set the dialog's result; the numbers stay in xSize and ySize for the caller.
 */
#include "BitmapInfoForm.h"

#include "DialogButtons.h"
#include "Help.h"
#include "IntegerEdit.h"

#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

TBitmapInfoForm::TBitmapInfoForm(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("BitmapInfoForm"));
  setWindowTitle(QStringLiteral("Bitmap Information"));
  setModal(true);
  xSize = new TIntegerEdit(this);
  xSize->setObjectName(QStringLiteral("xSize"));
  xSize->setToolTip(QStringLiteral("Pixel size in x direction."));
  ySize = new TIntegerEdit(this);
  ySize->setObjectName(QStringLiteral("ySize"));
  ySize->setToolTip(QStringLiteral("Pixel size in y direction."));
  auto* boxes = new QFormLayout;
  boxes->addRow(QStringLiteral("Horizontal Number of Pixels:"), xSize);
  boxes->addRow(QStringLiteral("Vertical Number of Pixels:"), ySize);

  const TDialogButtons buttons = MakeDialogButtons(this, QStringLiteral("OK"), QStringLiteral("Press to save changes and exit"),
                                                   QStringLiteral("Press to exit without saving bitmap"));
  OkBtn = buttons.Ok;
  OkBtn->setObjectName(QStringLiteral("OkBtn"));
  CancelBtn = buttons.Cancel;
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  HelpBtn = buttons.Help;
  HelpBtn->setObjectName(QStringLiteral("HelpBtn"));
  auto* all = new QVBoxLayout(this);
  all->addLayout(boxes);
  all->addLayout(DialogButtonRow(buttons));
  // The layout holds the dialog at its preferred size, so the user cannot resize it.
  all->setSizeConstraint(QLayout::SetFixedSize);

  // The form is given the same help topic that the Help button opens below; change both together.
  plat::SetFormHelpContext(this, plat::HelpContext::BitmapInformation);
  connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(HelpBtn, &QPushButton::clicked, this, [] { plat::ShowHelpContext(plat::HelpContext::BitmapInformation); });
}

void TBitmapInfoForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Centring waits until the dialog is shown, when its size is known. On a free area of 1920 by
  // 1040 at (0, 0), a 300 by 120 dialog moves to (959 - 149, 519 - 59) = (810, 460). Without a
  // primary screen it stays where it is.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
  xSize->setFocus();
  // With the old number selected, the first digit typed replaces it.
  xSize->selectAll();
}
