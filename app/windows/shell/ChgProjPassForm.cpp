/*
 * Lets the user replace a project password. The caller sets CurrentPassword before showing the
 * dialog; OK checks the three entries against it and, on success, leaves the result in NewPassword
 * and ends with mrOk. Saving that result is left to the caller.
 */
#include "ChgProjPassForm.h"

#include "Dialogs.h"
#include "Help.h"
#include "ChangePasswordParts.h"
#include "Passwords.h"
#include "PasswordsDetail.h"

#include <QLineEdit>
#include <QPushButton>

TChgProjPassForm::TChgProjPassForm(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("ChgProjPassForm"));
  setWindowTitle(QStringLiteral("Change Project Password"));
  setModal(true);

  const auto controls = shell::detail::BuildChangePasswordDialog(
      *this, QStringLiteral("Enter the password for the currently active project."),
      QStringLiteral("Enter the new password you want to use for this project."),
      QStringLiteral("Type the same password as in the New Password box."), "OKBtn");
  // These are plain copies of pointers to child widgets; the dialog deletes the widgets, so
  // nothing here may outlive it.
  CurPass = controls.CurPass;
  nPass1Box = controls.nPass1Box;
  nPass2Box = controls.nPass2Box;
  OKBtn = controls.OK;
  CancelBtn = controls.Cancel;
  HelpBtn = controls.Help;

  connect(OKBtn, &QPushButton::clicked, this, &TChgProjPassForm::OKBtnClick);
  connect(HelpBtn, &QPushButton::clicked, this, &TChgProjPassForm::HelpBtnClick);
}

void TChgProjPassForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  shell::detail::CenterOnScreen(*this);
  CurPass->setFocus();
}

void TChgProjPassForm::OKBtnClick() {
  // Cleared first, so a failed attempt leaves no password from an earlier success behind.
  NewPassword.clear();
  // The two entries must agree as typed, blanks included.
  if (!shell::detail::CheckPasswordChange(
          this, nPass1Box->text(), nPass2Box->text(), CurPass->text(), CurrentPassword,
          QStringLiteral("ERROR: You entered an invalid password in the 'Current Password' field!!")))
    return;
  // Trimming comes after the check, which compared the raw texts. Both boxes are equal by now, so
  // either could be read.
  NewPassword = shell::TrimPassword(nPass2Box->text());
  // Reached only after both checks pass; a failed one returns above and leaves the dialog open for
  // another try.
  plat::SetModalResult(*this, plat::mrOk);
}

void TChgProjPassForm::HelpBtnClick() { plat::ShowHelpContext(HelpTopic); }
