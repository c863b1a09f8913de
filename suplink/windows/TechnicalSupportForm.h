#pragma once
// The technical-support form: the sender's details and a description of the
// problem, the program's details, and the section or template file (with
// the databases on request) packed into an archive that the desktop's mail
// program attaches to a new message to technical support.
#include <QDialog>
#include <QString>
#include <QStringList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProcess;
class QPushButton;
class QTextEdit;

class TTechnicalSupportForm : public QDialog {
  Q_OBJECT
public:
  explicit TTechnicalSupportForm(QWidget* owner = nullptr);

  QString ProgName;
  QString ProgID;
  float ProgVersion = 0;
  QString ProjID;
  QString ProjDir;
  QString MainDBDir;
  QStringList DirLines;
  QString MainDBFileName;
  QString LogFile;
  QString LogFileName;
  QString TemplateFile;
  QString TemplateFileName;
  QString ProjectDBFileName;
  // Formed when the form is shown.
  QString MainDBPath;
  QString ProjectDBPath;
  QString SenderFile;
  // The user's settings folder, which keeps the sender file.
  QString UserFolder;

  QLineEdit* Name;
  QLineEdit* Phone;
  QLineEdit* Company;
  QLineEdit* Fax;
  QLineEdit* Email;
  QLineEdit* Version;
  QLabel* VersionLabel;
  QCheckBox* CheckBox;
  QLineEdit* Opersys;
  QLineEdit* Subject;
  QTextEdit* re;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
  QPushButton* HelpBtn;

  // Forms the three paths (ShowModal of the handle does this first).
  void FormPaths();
  // The files a send packs, in order, those that exist.
  QStringList FilesToSend() const;
  // The message's subject and text.
  QString MailSubject() const;
  QString MailBody() const;

  void FormShow();
  void FormActivate();
  void FormClose();
  // Send: shows the files, packs them, hands the message to the mail
  // program; the form closes only when that worked.
  void OKBtnClick();
  // True while the mail program is taking the message: the form takes no
  // input and cannot be closed, the program's windows go on painting.
  bool Sending() const { return sending_; }

  // Closing the form (its close box, Escape) does nothing while the mail
  // program takes the message.
  void reject() override;

protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

private:
  // Waits for the mail program with the program's windows working, at most
  // `limitMs`; false when it still runs.
  bool WaitForMailProgram(QProcess& mail, int limitMs);
  bool shown_ = false;
  bool sending_ = false;
};
