/*
 * Collects a problem report, packs the chosen files and starts an external mail program with the
 * message as its arguments. The caller fills the public fields and calls FormPaths before the form
 * is shown, because the first show loads the sender's details from SenderFile. OKBtnClick runs the
 * whole send: it confirms the file list, builds the archive, starts the program and waits in a
 * nested event loop. A failure on the way leaves the form open with its text, and closing by
 * either route passes through done, which saves the sender's details.
 */
#include "TechnicalSupportForm.h"

#include "DialogButtons.h"
#include "Dialogs.h"
#include "IniFile.h"
#include "RegIniFile.h"
#include "SupportArchive.h"

#include <QCheckBox>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSysInfo>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The first section lies in the sender file, the second in the program's own settings.
const QString kSenderSection = QStringLiteral("CompanyInfo");
const QString kSupportSection = QStringLiteral("TechnicalSupport");
// Waits this long for the mail program to take the message.
constexpr int kMailWaitMs = 120000;

QLabel* Header(const QString& text, const char* name, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QLatin1String(name));
  label->setStyleSheet(QStringLiteral("font-weight: bold; color: navy;"));
  return label;
}

QLineEdit* Edit(const char* name, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QLatin1String(name));
  return edit;
}

void Error(const QString& text, QWidget* owner) {
  plat::MessageBox(text, QStringLiteral("Error"), plat::MB_OK | plat::MB_ICONERROR, owner);
}

// What the mail program's exit code means.
QString MailFailure(int code) {
  // The numbers follow xdg-email, the default mail program; its other codes, such as 4 for a
  // failed action, are shown as a number.
  switch (code) {
  case 2: return QStringLiteral("The archive to attach was not found.");
  case 3: return QStringLiteral("The mail program needs a tool that is not installed.");
  case 5: return QStringLiteral("The mail program may not read the archive.");
  default: return QStringLiteral("The mail program reported failure (code %1).").arg(code);
  }
}

} // namespace

TTechnicalSupportForm::TTechnicalSupportForm(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("TechnicalSupportForm"));
  setWindowTitle(QStringLiteral("Email Technical Support"));
  resize(388, 453);
  // Set before FormPaths runs, which builds SenderFile from it.
  UserFolder = QDir(plat::TRegIniFile::ConfigFolder()).filePath(QStringLiteral("Vorn"));
  Name = Edit("Name", this);
  Phone = Edit("Phone", this);
  Company = Edit("Company", this);
  Fax = Edit("Fax", this);
  Email = Edit("Email", this);
  Version = Edit("Version", this);
  VersionLabel = new QLabel(this);
  VersionLabel->setObjectName(QStringLiteral("VersionLabel"));
  CheckBox = new QCheckBox(QStringLiteral("Include Database Files"), this);
  CheckBox->setObjectName(QStringLiteral("CheckBox"));
  Opersys = Edit("Opersys", this);
  Subject = Edit("Subject", this);
  re = new QTextEdit(this);
  re->setObjectName(QStringLiteral("re"));
  // MailBody sends plain text, so formatting pasted here would be lost anyway.
  re->setAcceptRichText(false);
  const TDialogButtons buttons = MakeDialogButtons(this, QStringLiteral("Send"));
  OKBtn = buttons.Ok;
  CancelBtn = buttons.Cancel;
  HelpBtn = buttons.Help;
  auto* sender = new QFormLayout;
  sender->addRow(QStringLiteral("Name:"), Name);
  sender->addRow(QStringLiteral("Phone:"), Phone);
  sender->addRow(QStringLiteral("Company:"), Company);
  sender->addRow(QStringLiteral("Fax:"), Fax);
  sender->addRow(QStringLiteral("Email:"), Email);
  auto* versionRow = new QHBoxLayout;
  versionRow->addWidget(Version);
  versionRow->addWidget(CheckBox);
  auto* error = new QFormLayout;
  error->addRow(VersionLabel, versionRow);
  error->addRow(QStringLiteral("Operating System:"), Opersys);
  error->addRow(QStringLiteral("Error Description:"), Subject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Header(QStringLiteral("Sender's Information"), "Panel2", this));
  layout->addLayout(sender);
  layout->addWidget(Header(QStringLiteral("Error Description"), "Panel1", this));
  layout->addLayout(error);
  layout->addWidget(Header(QStringLiteral("Detailed Description of the Error (ie.. Steps to reproduce it)"),
                           "errorlabel", this));
  layout->addWidget(re);
  layout->addLayout(DialogButtonRow(buttons));
  // Send does not accept the dialog directly: OKBtnClick does so at its end, and only after the
  // hand-over.
  connect(OKBtn, &QPushButton::clicked, this, &TTechnicalSupportForm::OKBtnClick);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

// Needs the folders and file names set beforehand. An empty file name yields the folder itself,
// which FilesToSend then leaves out because it is not a file.
void TTechnicalSupportForm::FormPaths() {
  MainDBPath = QDir(MainDBDir).filePath(MainDBFileName);
  ProjectDBPath = QDir(ProjDir).filePath(ProjectDBFileName);
  SenderFile = QDir(UserFolder).filePath(QStringLiteral("CompanyInfo.ini"));
}

void TTechnicalSupportForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The saved details are loaded on the first show only, or a later show would overwrite what the
  // user has typed. FormActivate follows each time, so the running version and system replace the
  // saved ones.
  if (!shown_) FormShow();
  shown_ = true;
  FormActivate();
}

void TTechnicalSupportForm::FormShow() {
  const TIniFile ini(SenderFile);
  Version->setText(ini.ReadString(kSenderSection, QStringLiteral("VERSION"), QStringLiteral("0")));
  Opersys->setText(ini.ReadString(kSenderSection, QStringLiteral("SYSTEM"), QString()));
  Name->setText(ini.ReadString(kSenderSection, QStringLiteral("NAME"), QString()));
  Company->setText(ini.ReadString(kSenderSection, QStringLiteral("COMPANY"), QString()));
  Phone->setText(ini.ReadString(kSenderSection, QStringLiteral("PHONE"), QString()));
  Fax->setText(ini.ReadString(kSenderSection, QStringLiteral("FAX"), QString()));
  Email->setText(ini.ReadString(kSenderSection, QStringLiteral("EMAIL"), QString()));
}

void TTechnicalSupportForm::FormActivate() {
  // ProgVersion counts hundredths: 412 is shown as "4.12", and 400 as "4.00".
  Version->setText(QString::number(double(ProgVersion) * 0.01, 'f', 2));
  VersionLabel->setText(ProgName + QStringLiteral(" Version:"));
  Opersys->setText(QSysInfo::prettyProductName());
}

void TTechnicalSupportForm::FormClose() {
  // An empty path means FormPaths has not run, so there is no place to save to.
  if (SenderFile.isEmpty()) return;
  // The folder may not exist yet when the form is first used.
  QDir().mkpath(UserFolder);
  TIniFile ini(SenderFile);
  ini.WriteString(kSenderSection, QStringLiteral("VERSION"), Version->text());
  ini.WriteString(kSenderSection, QStringLiteral("SYSTEM"), Opersys->text());
  ini.WriteString(kSenderSection, QStringLiteral("NAME"), Name->text());
  ini.WriteString(kSenderSection, QStringLiteral("COMPANY"), Company->text());
  ini.WriteString(kSenderSection, QStringLiteral("PHONE"), Phone->text());
  ini.WriteString(kSenderSection, QStringLiteral("FAX"), Fax->text());
  ini.WriteString(kSenderSection, QStringLiteral("EMAIL"), Email->text());
  ini.Save(SenderFile); // the details are a convenience; a failure is not worth a message
}

// QDialog's accept and reject both end here, so the sender's details are saved after Cancel as
// well as after a send.
void TTechnicalSupportForm::done(int result) {
  FormClose();
  QDialog::done(result);
}

void TTechnicalSupportForm::reject() {
  // Disabling the form stops mouse and keys but not a close request from the window system, so the
  // flag is needed too.
  if (sending_) return;
  QDialog::reject();
}

// Runs a nested event loop until the program ends, reports an error or the time is up. The answer
// comes from the process state, not from the signal that ended the loop. Timer and loop are
// locals, so their connections vanish on return and a late finish cannot reach them.
bool TTechnicalSupportForm::WaitForMailProgram(QProcess& mail, int limitMs) {
  if (mail.state() == QProcess::NotRunning) return true;
  QEventLoop loop;
  QTimer limit;
  limit.setSingleShot(true);
  connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
  connect(&mail, &QProcess::finished, &loop, &QEventLoop::quit);
  connect(&mail, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
  // Set before the loop starts, since Escape or the close box could otherwise close the form while
  // OKBtnClick is still using it.
  sending_ = true;
  setEnabled(false);
  setCursor(Qt::BusyCursor);
  limit.start(limitMs);
  // The state is asked once more: the program may have ended before the
  // connections were made.
  if (mail.state() != QProcess::NotRunning) loop.exec();
  unsetCursor();
  setEnabled(true);
  sending_ = false;
  return mail.state() == QProcess::NotRunning;
}

QStringList TTechnicalSupportForm::FilesToSend() const {
  QStringList files;
  // The order here is the order in the question and in the archive call. A path named twice, as
  // when LogFile and TemplateFile are equal, is taken once; the comparison is by text.
  QStringList wanted{LogFile, TemplateFile};
  if (CheckBox->isChecked()) wanted << ProjectDBPath << MainDBPath;
  for (const QString& f : wanted)
    if (!f.isEmpty() && QFileInfo(f).isFile() && !files.contains(f)) files << f;
  return files;
}

QString TTechnicalSupportForm::MailSubject() const {
  return ProgName.toUpper() + QStringLiteral(" SUPPORT: ") + Subject->text();
}

QString TTechnicalSupportForm::MailBody() const {
  const QString version = QString::number(double(ProgVersion) * 0.01, 'f', 2);
  QString body;
  // Each line gets its break in front, so the body opens with an empty line: "a" and "b" become a
  // break, "a", a break, "b".
  for (const QString& line : re->toPlainText().split(QLatin1Char('\n'))) body += QLatin1Char('\n') + line;
  body += QStringLiteral("\n\n");
  body += QStringLiteral("Operating System : ") + Opersys->text() + QLatin1Char('\n');
  body += ProgName + QStringLiteral(" Version   : ") + version + QLatin1Char('\n');
  for (const QString& line : DirLines) body += line + QLatin1Char('\n');
  body += QStringLiteral("Name:    ") + Name->text() + QLatin1Char('\n') + QStringLiteral("Company: ") + Company->text() +
          QLatin1Char('\n') + QStringLiteral("Email:   ") + Email->text() + QLatin1Char('\n') +
          QStringLiteral("Phone:   ") + Phone->text() + QLatin1Char('\n') + QStringLiteral("Fax:     ") + Fax->text();
  return body;
}

// Runs the send from start to end. The early returns leave the form open, and those after the
// archive folder is made remove it first.
void TTechnicalSupportForm::OKBtnClick() {
  const plat::TRegIniFile settings;
  const QString address = settings.ReadString(kSupportSection, QStringLiteral("Address"), QStringLiteral("support@vorn.com"));
  const QString program = settings.ReadString(kSupportSection, QStringLiteral("MailProgram"), QStringLiteral("xdg-email"));
  const QStringList files = FilesToSend();
  QStringList names;
  for (const QString& f : files) names << QDir::toNativeSeparators(f);
  const QString question =
      files.isEmpty() ? QStringLiteral("No files are attached. Send the message to technical support?")
                      : QStringLiteral("These files will be packed and attached to the message to technical "
                                       "support:\n\n%1\n\nSend them?")
                            .arg(names.join(QLatin1Char('\n')));
  if (plat::MessageBox(question, QStringLiteral("Confirm"), plat::MB_YESNO | plat::MB_ICONQUESTION, this) != plat::IDYES)
    return;

  // A fresh archive in a folder of its own, kept for the mail program, which
  // reads it after it has returned; archives a day old go first.
  suplink::RemoveOldMailArchives();
  // The arguments go to the program as a list without a shell, so quotes and line breaks in the
  // subject or body need no escaping.
  QStringList args{QStringLiteral("--utf8"), QStringLiteral("--subject"), MailSubject(), QStringLiteral("--body"),
                   MailBody()};
  QString folder;
  // Captures the variable by reference because the folder is made later. The test for empty
  // matters: QDir of an empty path is the current directory, which would be deleted with all it
  // holds.
  const auto dropArchive = [&folder] {
    if (!folder.isEmpty()) QDir(folder).removeRecursively();
  };
  if (!files.isEmpty()) {
    folder = suplink::NewMailArchiveFolder();
    if (folder.isEmpty()) {
      Error(QStringLiteral("No folder can be made for the archive in %1.")
                .arg(QDir::toNativeSeparators(suplink::MailArchivesFolder())),
            this);
      return;
    }
    const QString zip = QDir(folder).filePath(QStringLiteral("SupportFile.zip"));
    const suplink::ArchiveResult packed = suplink::MakeArchive(files, zip);
    if (!packed.ok) {
      dropArchive();
      Error(packed.Message, this);
      return;
    }
    args << QStringLiteral("--attach") << zip;
  }
  // The address comes after the options, as xdg-email expects it.
  args << address;
  // Made on the heap without a parent, because a program still running after the wait outlives
  // this call and perhaps the form.
  auto* mail = new QProcess;
  mail->setProgram(program);
  mail->setArguments(args);
  mail->start();
  // Fails when the program does not exist or may not be run; nothing has read the archive then, so
  // it can go.
  if (!mail->waitForStarted()) {
    delete mail;
    dropArchive();
    Error(QStringLiteral("No mail program could be started (%1). The message was not sent; the form stays open so "
                         "that nothing typed is lost.")
              .arg(program),
          this);
    return;
  }
  // A program still running after the 120 seconds counts as having taken the message: the form
  // closes and the archive stays.
  if (!WaitForMailProgram(*mail, kMailWaitMs)) {
    // Still busy with the message: it is let go when done.
    QObject::connect(mail, &QProcess::finished, mail, &QObject::deleteLater);
  } else {
    // A crash has no meaningful exit code, so the exit status is asked as well. Both are read
    // before the process object is deleted.
    const bool sent = mail->exitStatus() == QProcess::NormalExit && mail->exitCode() == 0;
    const int code = mail->exitCode();
    delete mail;
    if (!sent) {
      // No composer took the message, so none reads the archive.
      dropArchive();
      Error(QStringLiteral("The message was not sent. ") + MailFailure(code), this);
      return;
    }
  }
  plat::MessageBox(QStringLiteral("The message has been handed to the mail program."), QStringLiteral("Information"),
                   plat::MB_OK | plat::MB_ICONINFORMATION, this);
  // The archive is left in place here, for the composer to read later.
  accept();
}
