#pragma once
// "Change Template Password": sets, changes or removes the password of one
// template. OK checks the typed current password against the template's
// stored value and the two entries of the new one against each other; after
// the fourth failed attempt the dialog ends as cancelled. Nothing reaches
// the database here: after OK the caller stores the new password (empty:
// none) with the template.
#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

namespace plat {
class Database;
}

class TChgPasswordFrm : public QDialog {
  Q_OBJECT
public:
  explicit TChgPasswordFrm(plat::Database& programDb, QWidget* owner = nullptr);

  // Set by the caller before showing.
  QString TemplateName;
  // After OK: the new password, trimmed ("" removes the password).
  QString NewPassword;
  int Attempts = 0;

  QLineEdit* CurPass;
  QLineEdit* nPass1Box;
  QLineEdit* nPass2Box;
  QPushButton* OKBtn1;
  QPushButton* CancelBtn;
  QPushButton* HelpBtn;

  void OKBtn1Click();

protected:
  void showEvent(QShowEvent* event) override;

private:
  plat::Database& CordwaneDB;
};
