/*
 * Builds the controls of a change-password dialog and makes the checks its OK button needs. A
 * dialog calls BuildChangePasswordDialog once while it is constructed, keeps the returned
 * pointers, and later passes the typed texts to CheckPasswordChange. Neither function keeps any
 * state or stores a password.
 */
#include "shell/ChangePasswordParts.h"

#include "Dialogs.h"
#include "shell/Passwords.h"
#include "shell/PasswordsDetail.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell::detail {

// The widgets are children of the dialog, which deletes them; the returned struct only points to
// them. Only Cancel is connected here, so the caller must connect OK and Help itself.
ChangePasswordControls BuildChangePasswordDialog(QDialog& dialog, const QString& currentHint, const QString& newHint,
                                                 const QString& confirmHint, const char* okName) {
  auto makeEdit = [&dialog](const char* name, const QString& hint) {
    auto* edit = new QLineEdit(&dialog);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setToolTip(hint);
    edit->setMinimumWidth(200);
    MakePasswordEdit(*edit);
    return edit;
  };
  ChangePasswordControls c{};
  // Qt's default tab order follows creation order, so the edits are made in the order of the rows,
  // before the buttons.
  c.CurPass = makeEdit("CurPass", currentHint);
  c.nPass1Box = makeEdit("nPass1Box", newHint);
  c.nPass2Box = makeEdit("nPass2Box", confirmHint);

  auto* grid = new QGridLayout;
  const struct {
    const char* caption;
    QLineEdit* edit;
  } rows[] = {{"Current Password", c.CurPass}, {"New Password", c.nPass1Box}, {"Confirm New Password", c.nPass2Box}};
  int row = 0;
  for (const auto& r : rows) {
    auto* label = new QLabel(QString::fromLatin1(r.caption), &dialog);
    label->setBuddy(r.edit);
    grid->addWidget(label, row, 0);
    grid->addWidget(r.edit, row, 1);
    ++row;
  }

  c.OK = new QPushButton(QStringLiteral("&OK"), &dialog);
  c.OK->setObjectName(QString::fromLatin1(okName));
  c.OK->setDefault(true);
  c.Cancel = new QPushButton(QStringLiteral("Cancel"), &dialog);
  c.Cancel->setObjectName(QStringLiteral("CancelBtn"));
  // An auto-default button takes over Enter when it has the focus. With this off for Cancel and
  // Help, Enter stays with OK.
  c.Cancel->setAutoDefault(false);
  c.Help = new QPushButton(QStringLiteral("Help"), &dialog);
  c.Help->setObjectName(QStringLiteral("HelpBtn"));
  c.Help->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(c.OK);
  buttons->addWidget(c.Cancel);
  buttons->addWidget(c.Help);

  auto* all = new QVBoxLayout(&dialog);
  all->addLayout(grid);
  all->addLayout(buttons);
  all->setSizeConstraint(QLayout::SetFixedSize);

  QObject::connect(c.Cancel, &QPushButton::clicked, &dialog,
                   [&dialog] { plat::SetModalResult(dialog, plat::mrCancel); });
  return c;
}

// Only compares and reports; the caller stores the new password after true. When both checks would
// fail, only the confirmation message appears.
bool CheckPasswordChange(QWidget* owner, const QString& newEntry, const QString& confirmEntry,
                         const QString& currentEntry, const QString& stored, const QString& wrongCurrentMessage) {
  // The comparison is exact, so "abc" and "abc " differ. Two empty entries agree and go on to the
  // next check.
  if (newEntry != confirmEntry) {
    plat::MessageBox(QStringLiteral("ERROR: Incorrect Confirmation of New Password!!"), QStringLiteral("Error"),
                     plat::MB_OK | plat::MB_ICONERROR, owner);
    return false;
  }
  if (!PasswordMatches(currentEntry, stored)) {
    plat::MessageBox(wrongCurrentMessage, QStringLiteral("Error"), plat::MB_OK | plat::MB_ICONERROR, owner);
    return false;
  }
  return true;
}

} // namespace shell::detail
