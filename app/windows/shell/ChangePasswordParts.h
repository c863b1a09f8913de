#pragma once
// What the change-password dialogs (project and template) share: the three
// password edits with their captions, the OK / Cancel / Help row, and the
// checks OK makes. Each dialog keeps its own hints, messages and what it
// does with the new password.
#include <QString>

class QDialog;
class QLineEdit;
class QPushButton;
class QWidget;

namespace shell::detail {

struct ChangePasswordControls {
  QLineEdit* CurPass;
  QLineEdit* nPass1Box;
  QLineEdit* nPass2Box;
  QPushButton* OK;
  QPushButton* Cancel;
  QPushButton* Help;
};

// Lays the dialog out: "Current Password", "New Password" and "Confirm New
// Password" with their edits (hints as given), then "&OK" (object name
// okName, the default), "Cancel" (ends the dialog as cancelled) and "Help".
ChangePasswordControls BuildChangePasswordDialog(QDialog& dialog, const QString& currentHint, const QString& newHint,
                                                 const QString& confirmHint, const char* okName);

// The checks of OK: the two new entries must agree, then the current entry
// must match the stored password. Shows the message of the first check that
// fails ("ERROR: Incorrect Confirmation of New Password!!" or
// wrongCurrentMessage) and returns false.
bool CheckPasswordChange(QWidget* owner, const QString& newEntry, const QString& confirmEntry,
                         const QString& currentEntry, const QString& stored, const QString& wrongCurrentMessage);

} // namespace shell::detail
