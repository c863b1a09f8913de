/*
 * Loads the stored password of TemplateName, hands it with the typed entries to a shared check,
 * and leaves an accepted new password in NewPassword for the caller. The widgets come from a
 * shared builder, and the class keeps pointers to them. TemplateName must be set before OK is
 * pressed, since each press reads the stored value again. NewPassword counts only when the dialog
 * ends with mrOk.
 */
#include "templates/ChgPasswordFrm.h"

#include "Database.h"
#include "Dialogs.h"
#include "Help.h"
#include "model/ColumnList.h"
#include "model/SchemaUpgrade.h"
#include "shell/ChangePasswordParts.h"
#include "shell/Passwords.h"
#include "shell/PasswordsDetail.h"

#include <QLineEdit>
#include <QPushButton>

TChgPasswordFrm::TChgPasswordFrm(plat::Database& programDb, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), CordwaneDB(programDb) {
  setObjectName(QStringLiteral("ChgPasswordFrm"));
  setWindowTitle(QStringLiteral("Change Template Password"));
  setModal(true);
  const auto controls = shell::detail::BuildChangePasswordDialog(
      *this, QStringLiteral("Enter the password for the currently active template."),
      QStringLiteral("Enter the new password you want to use for this template."),
      QStringLiteral("Type exactly the same password as in the New Password box."), "OKBtn1");
  CurPass = controls.CurPass;
  nPass1Box = controls.nPass1Box;
  nPass2Box = controls.nPass2Box;
  OKBtn1 = controls.OK;
  CancelBtn = controls.Cancel;
  HelpBtn = controls.Help;
  connect(OKBtn1, &QPushButton::clicked, this, &TChgPasswordFrm::OKBtn1Click);
  connect(HelpBtn, &QPushButton::clicked, this, [] { plat::ShowHelpContext(plat::HelpContext::ProjectPassword); });
}

void TChgPasswordFrm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  shell::detail::CenterOnScreen(*this);
  // The count belongs to one showing, so a dialog object that is shown again starts from zero.
  Attempts = 0;
  CurPass->setFocus();
}

void TChgPasswordFrm::OKBtn1Click() {
  // Cleared first, so that each early return below leaves no password from an earlier press.
  NewPassword.clear();
  // Older program databases lack the column; a failure here shows in the read.
  try {
    if (!schema::ColumnList(CordwaneDB, QStringLiteral("TemplateFence")).ColumnExists(QStringLiteral("Password")))
      CordwaneDB.Execute(QString::fromLatin1(shell::kTemplatePasswordColumnSql));
  } catch (const std::exception&) {
  }
  QString stored;
  try {
    plat::Query q(&CordwaneDB, QStringLiteral("SELECT Password FROM TemplateFence WHERE [Name] = :Name"));
    // The name is bound as a parameter, so a quote inside it cannot break the SQL text.
    q.SetParam(QStringLiteral("Name"), TemplateName);
    q.Open();
    q.First();
    stored = q.Eof() ? QString() : q.AsString(QStringLiteral("Password"));
  } catch (const plat::EDatabaseError& e) {
    plat::MessageBox(QString::fromLatin1(plat::EDatabaseError::ClassName()) + e.Message(), QString(),
                     plat::MB_OK | plat::MB_ICONERROR, this);
    return;
  } catch (const std::exception& e) {
    plat::MessageBox(QStringLiteral("Exception") + QString::fromUtf8(e.what()), QString(),
                     plat::MB_OK | plat::MB_ICONERROR, this);
    return;
  }
  // Counted after the read has succeeded: a database error returns above and uses up no attempt.
  ++Attempts;
  const QString first = shell::TrimPassword(nPass1Box->text());
  const QString second = shell::TrimPassword(nPass2Box->text());
  if (!shell::detail::CheckPasswordChange(this, first, second, CurPass->text(), stored,
                                          QStringLiteral("ERROR: You have entered an incorrect current password!!"))) {
    // With Attempts at 3 a refusal leaves the dialog open for another try; at 4 it closes as
    // cancelled.
    if (Attempts >= 4) plat::SetModalResult(*this, plat::mrCancel);
    return;
  }
  NewPassword = second;
  plat::MessageBox(QStringLiteral("You have successfully changed the template password. "), QString(),
                   plat::MB_OK | plat::MB_ICONINFORMATION, this);
  plat::SetModalResult(*this, plat::mrOk);
}
