/*
 * A modal dialog that lets the user replace the active project's password. It stores nothing
 * itself: OKBtnClick compares the two new entries, checks the current one against CurrentPassword,
 * and on success leaves the result in NewPassword and closes with mrOk. CurrentPassword therefore
 * has to be in place before OK is pressed, and NewPassword is meaningful only after mrOk. A failed
 * check shows a message and keeps the dialog open for another try.
 */
#include "ChgProjPassForm.h"

#include "Dialogs.h"
#include "Help.h"
#include "Passwords.h"
#include "PasswordsDetail.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TChgProjPassForm::TChgProjPassForm(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("ChgProjPassForm"));
  setWindowTitle(QStringLiteral("Change Project Password"));
  setModal(true);

  auto makeEdit = [this](const char* name, const QString& hint) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setToolTip(hint);
    edit->setMinimumWidth(200);
    shell::detail::MakePasswordEdit(*edit);
    return edit;
  };
  // Qt's default tab order follows creation, so the keyboard moves from the current password to
  // the new one and its confirmation, then to the buttons.
  CurPass = makeEdit("CurPass", QStringLiteral("Enter the password for the currently active project."));
  nPass1Box = makeEdit("nPass1Box", QStringLiteral("Enter the new password you want to use for this project."));
  nPass2Box = makeEdit("nPass2Box", QStringLiteral("Type the same password as in the New Password box."));

  auto* grid = new QGridLayout;
  const struct { const char* caption; QLineEdit* edit; } rows[] = {
      {"Current Password", CurPass}, {"New Password", nPass1Box}, {"Confirm New Password", nPass2Box}};
  int row = 0;
  for (const auto& r : rows) {
    auto* label = new QLabel(QString::fromLatin1(r.caption), this);
    label->setBuddy(r.edit);
    grid->addWidget(label, row, 0);
    grid->addWidget(r.edit, row, 1);
    ++row;
  }

  OKBtn = new QPushButton(QStringLiteral("&OK"), this);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setDefault(true);
  CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  // With auto-default off, Cancel and Help do not take over the Enter key when focused; Enter
  // still presses OK.
  CancelBtn->setAutoDefault(false);
  HelpBtn = new QPushButton(QStringLiteral("Help"), this);
  HelpBtn->setObjectName(QStringLiteral("HelpBtn"));
  HelpBtn->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  buttons->addWidget(HelpBtn);

  auto* all = new QVBoxLayout(this);
  all->addLayout(grid);
  all->addLayout(buttons);
  // Holds the dialog at its layout's size hint, so the user cannot resize it.
  all->setSizeConstraint(QLayout::SetFixedSize);

  connect(OKBtn, &QPushButton::clicked, this, &TChgProjPassForm::OKBtnClick);
  connect(CancelBtn, &QPushButton::clicked, this, [this] { plat::SetModalResult(*this, plat::mrCancel); });
  connect(HelpBtn, &QPushButton::clicked, this, &TChgProjPassForm::HelpBtnClick);
}

void TChgProjPassForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  shell::detail::CenterOnScreen(*this);
  CurPass->setFocus();
}

void TChgProjPassForm::OKBtnClick() {
  // An earlier result must not survive a failed check, so both early returns below leave
  // NewPassword empty.
  NewPassword.clear();
  // The two entries must agree as typed, blanks included.
  if (nPass1Box->text() != nPass2Box->text()) {
    plat::MessageBox(QStringLiteral("ERROR: Incorrect Confirmation of New Password!!"), QStringLiteral("Error"),
                     plat::MB_OK | plat::MB_ICONERROR, this);
    return;
  }
  // Checked second, so when both the confirmation and the current password are wrong, only the
  // confirmation error is shown.
  if (!shell::PasswordMatches(CurPass->text(), CurrentPassword)) {
    plat::MessageBox(QStringLiteral("ERROR: You entered an invalid password in the 'Current Password' field!!"),
                     QStringLiteral("Error"), plat::MB_OK | plat::MB_ICONERROR, this);
    return;
  }
  NewPassword = shell::TrimPassword(nPass2Box->text());
  plat::SetModalResult(*this, plat::mrOk);
}

void TChgProjPassForm::HelpBtnClick() { plat::ShowHelpContext(HelpTopic); }
