#pragma once
// The project password change dialog.
#include "HelpContexts.h"
#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

class TChgProjPassForm : public QDialog {
  Q_OBJECT
public:
  explicit TChgProjPassForm(QWidget* owner = nullptr);

  // Set by the caller before showing: the stored project password ("" when none).
  QString CurrentPassword;
  // Set by the dialog on success: the accepted new password, trimmed.
  QString NewPassword;

  QLineEdit* CurPass;
  QLineEdit* nPass1Box;
  QLineEdit* nPass2Box;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
  QPushButton* HelpBtn;

  static constexpr plat::HelpContext HelpTopic = plat::HelpContext::ProjectPassword;

  void OKBtnClick();
  void HelpBtnClick();

protected:
  void showEvent(QShowEvent* event) override;
};
