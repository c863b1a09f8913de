#pragma once
// The password question: one password, three attempts.
#include "HelpContexts.h"
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

class TPasswordForm : public QDialog {
  Q_OBJECT
public:
  explicit TPasswordForm(QWidget* owner = nullptr);

  // Set by the caller before the form is shown.
  QString ExpectedPassword;  // the stored password to be matched
  QString PromptText;        // shown in CLabel
  QString CaptionText;       // window caption
  QString SubjectText;       // appended to the refusal message
  int TryCount = 0;          // wrong answers so far; 0 on every showing

  QLabel* CLabel;
  QLineEdit* PasswordEdit;
  QPushButton* Login;
  QPushButton* Cancel;
  QPushButton* HelpBtn;

  static constexpr plat::HelpContext HelpTopic = plat::HelpContext::Password;
  static constexpr int MaxTries = 3;

  void LoginClick();
  void CancelClick();
  void HelpBtnClick();

protected:
  void showEvent(QShowEvent* event) override;
};
