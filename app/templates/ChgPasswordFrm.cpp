/*
 * Runs the modal dialog that asks for a template's current password and, twice, for a new one. The
 * caller sets TemplateName before showing it and reads NewPassword after mrOk; the code here hands
 * the new password over in that member and does not write it to the database. Each showing resets
 * the attempt count. Each OK click reads the stored password afresh, compares the entries and
 * either closes the dialog or leaves it open for another try.
 */
#include "templates/ChgPasswordFrm.h"

#include "Database.h"
#include "Dialogs.h"
#include "shell/Passwords.h"
#include "shell/PasswordsDetail.h"
#include "shell/SchemaUpgrade.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// CustomizeWindowHint with only the title hint gives a title bar without a close button or system
// menu. The edits are created before the buttons, so Tab runs through the three passwords first
// and then OK, Cancel and Help.
TChgPasswordFrm::TChgPasswordFrm(plat::Database& programDb, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), CordwaneDB(programDb) {
  setObjectName(QStringLiteral("ChgPasswordFrm"));
  setWindowTitle(QStringLiteral("Change Template Password"));
  setModal(true);
  auto makeEdit = [this](const char* name, const QString& hint) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setToolTip(hint);
    edit->setMinimumWidth(200);
    shell::detail::MakePasswordEdit(*edit);
    return edit;
  };
  CurPass = makeEdit("CurPass", QStringLiteral("Enter the password for the currently active template."));
  nPass1Box = makeEdit("nPass1Box", QStringLiteral("Enter the new password you want to use for this template."));
  nPass2Box = makeEdit("nPass2Box", QStringLiteral("Type exactly the same password as in the New Password box."));
  auto* grid = new QGridLayout;
  const struct {
    const char* caption;
    QLineEdit* edit;
  } rows[] = {{"Current Password", CurPass}, {"New Password", nPass1Box}, {"Confirm New Password", nPass2Box}};
  int row = 0;
  for (const auto& r : rows) {
    auto* label = new QLabel(QString::fromLatin1(r.caption), this);
    label->setBuddy(r.edit);
    grid->addWidget(label, row, 0);
    grid->addWidget(r.edit, row, 1);
    ++row;
  }
  OKBtn1 = new QPushButton(QStringLiteral("&OK"), this);
  OKBtn1->setObjectName(QStringLiteral("OKBtn1"));
  OKBtn1->setDefault(true);
  CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  // Without autoDefault, Enter pressed while this button has the focus still goes to OK, the
  // default button.
  CancelBtn->setAutoDefault(false);
  HelpBtn = new QPushButton(QStringLiteral("Help"), this);
  HelpBtn->setObjectName(QStringLiteral("HelpBtn"));
  HelpBtn->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKBtn1);
  buttons->addWidget(CancelBtn);
  buttons->addWidget(HelpBtn);
  auto* all = new QVBoxLayout(this);
  all->addLayout(grid);
  all->addLayout(buttons);
  // Ties the dialog to the size its layout asks for, so the user cannot resize it.
  all->setSizeConstraint(QLayout::SetFixedSize);
  connect(OKBtn1, &QPushButton::clicked, this, &TChgPasswordFrm::OKBtn1Click);
  connect(CancelBtn, &QPushButton::clicked, this, [this] { plat::SetModalResult(*this, plat::mrCancel); });
}

void TChgPasswordFrm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  shell::detail::CenterOnScreen(*this);
  // The count covers one showing of the dialog, so reusing the object starts again from zero.
  Attempts = 0;
  CurPass->setFocus();
}

void TChgPasswordFrm::OKBtn1Click() {
  // Cleared first so that a click that fails at any later step leaves no password from an earlier
  // one.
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
    q.SetParam(QStringLiteral("Name"), TemplateName);
    q.Open();
    q.First();
    // A template without a row gives a null string, which then goes through the same comparison as
    // a stored password.
    stored = q.Eof() ? QString() : q.AsString(QStringLiteral("Password"));
  } catch (const plat::EDatabaseError& e) {
    plat::MessageBox(QString::fromLatin1(plat::EDatabaseError::ClassName()) + e.Message(), QString(),
                     plat::MB_OK | plat::MB_ICONERROR, this);
    // A failed read returns before the count goes up, so database trouble uses up no attempt and
    // the dialog stays open.
    return;
  } catch (const std::exception& e) {
    plat::MessageBox(QStringLiteral("Exception") + QString::fromUtf8(e.what()), QString(),
                     plat::MB_OK | plat::MB_ICONERROR, this);
    return;
  }
  ++Attempts;
  // Both new entries are trimmed the same way before they are compared, while the current password
  // is passed to PasswordMatches as typed.
  const QString first = shell::TrimPassword(nPass1Box->text());
  const QString second = shell::TrimPassword(nPass2Box->text());
  bool failed = false;
  // The confirmation is checked before the current password, so when both are wrong only the
  // confirmation message appears. Either mistake counts as one failed attempt.
  if (first != second) {
    plat::MessageBox(QStringLiteral("ERROR: Incorrect Confirmation of New Password!!"), QStringLiteral("Error"),
                     plat::MB_OK | plat::MB_ICONERROR, this);
    failed = true;
  } else if (!shell::PasswordMatches(CurPass->text(), stored)) {
    plat::MessageBox(QStringLiteral("ERROR: You have entered an incorrect current password!!"),
                     QStringLiteral("Error"), plat::MB_OK | plat::MB_ICONERROR, this);
    failed = true;
  }
  if (failed) {
    // Three failures leave the dialog open; the fourth brings Attempts to 4 and closes it as
    // cancelled.
    if (Attempts >= 4) plat::SetModalResult(*this, plat::mrCancel);
    return;
  }
  NewPassword = second;
  plat::MessageBox(QStringLiteral("You have successfully changed the template password. "), QString(),
                   plat::MB_OK | plat::MB_ICONINFORMATION, this);
  plat::SetModalResult(*this, plat::mrOk);
}
