// The technical-support message: what is packed, what the mail program is
// given (a stand-in program records it), and what happens when it fails.
#include "SupportArchive.h"
#include "SupportTestSupport.h"
#include "TechnicalSupportForm.h"
#include "TechnicalSupportHandle.h"
#include "TestSupport.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <ctime>
#include <map>
#include <utime.h>
#include <zip.h>

using namespace suptest;

namespace suptest {

// Entries of a zip file with their contents.
inline std::map<QString, QByteArray> ZipEntries(const QString& path) {
  std::map<QString, QByteArray> entries;
  int error = 0;
  zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
  if (!z) return entries;
  for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
    zip_stat_t st;
    zip_stat_index(z, zip_uint64_t(i), 0, &st);
    QByteArray data(qsizetype(st.size), '\0');
    if (zip_file_t* f = zip_fopen_index(z, zip_uint64_t(i), 0)) {
      zip_fread(f, data.data(), st.size);
      zip_fclose(f);
    }
    entries[QString::fromUtf8(st.name)] = data;
  }
  zip_close(z);
  return entries;
}

// A stand-in mail program: records its arguments (NUL-separated) and a copy
// of the attached archive in a folder, and ends with the given code.
struct StandInMailer {
  QString folder = cwtest::TempDir("mailer");
  QString program = QDir(folder).filePath(QStringLiteral("mailer.sh"));
  // readLater: the program returns at once and copies the attachment
  // later, as a composer does that reads it when the message goes: once the
  // test lets it (LetRead), a minute at most after it was started.
  explicit StandInMailer(int exitCode = 0, bool readLater = false) {
    QFile f(program);
    f.open(QIODevice::WriteOnly);
    const QString copy = readLater ? QStringLiteral("(i=0; while [ ! -f \"$d/mayread\" ] && [ $i -lt 1200 ]; do "
                                                    "sleep 0.05; i=$((i+1)); done; cp \"$a\" \"$d/attached.zip\"; "
                                                    ": > \"$d/read\") </dev/null >/dev/null 2>&1 &")
                                   : QStringLiteral("cp \"$a\" \"$d/attached.zip\"; : > \"$d/read\"");
    f.write(QStringLiteral("#!/bin/sh\nd='%1'\n: > \"$d/args\"\nprev=''\nfor a in \"$@\"; do\n"
                           "  printf '%s\\0' \"$a\" >> \"$d/args\"\n"
                           "  if [ \"$prev\" = --attach ]; then\n    %3\n  fi\n  prev=\"$a\"\ndone\n"
                           "exit %2\n")
                .arg(folder)
                .arg(exitCode)
                .arg(copy)
                .toUtf8());
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    plat::TRegIniFile().WriteString(QStringLiteral("TechnicalSupport"), QStringLiteral("MailProgram"), program);
  }
  bool Ran() const { return QFile::exists(QDir(folder).filePath(QStringLiteral("args"))); }
  QStringList Args() const {
    QFile f(QDir(folder).filePath(QStringLiteral("args")));
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList args;
    for (const QByteArray& a : f.readAll().split('\0')) args << QString::fromUtf8(a);
    if (!args.isEmpty() && args.last().isEmpty()) args.removeLast();
    return args;
  }
  QString Attached() const { return QDir(folder).filePath(QStringLiteral("attached.zip")); }
  // Lets a program that reads the attachment later read it.
  void LetRead() const {
    QFile f(QDir(folder).filePath(QStringLiteral("mayread")));
    f.open(QIODevice::WriteOnly);
  }
  // Waits (a minute at most) until the program has read the attachment.
  bool WaitUntilRead() const {
    QElapsedTimer clock;
    clock.start();
    const QString read = QDir(folder).filePath(QStringLiteral("read"));
    while (!QFile::exists(read) && clock.elapsed() < 60000) QThread::msleep(20);
    return QFile::exists(read);
  }
};

inline void Write(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  if (f.open(QIODevice::WriteOnly)) f.write(bytes);
}

} // namespace suptest

namespace {

struct SupportMail : ::testing::Test {
  QString temp = cwtest::TempDir("temp");
  QString program = cwtest::TempDir("program");
  QString dbDir = cwtest::TempDir("db");
  QString projDir = cwtest::TempDir("proj");
  Person person;
  TTechnicalSupportHandle handle;
  bool includeDatabases = false;

  SupportMail() {
    Write(QDir(temp).filePath("CrossSection.sec"), "[Section]\nName=A\n");
    Write(QDir(temp).filePath("CWTemplateFile.ftm"), "[Template]\nName=T\n");
    Write(QDir(dbDir).filePath("cordwane2.mdb"), "main database");
    Write(QDir(projDir).filePath("12cordwane.mdb"), "project database");
    handle.SetProgVersion(202);
    handle.SetProgID("Cordwane2");
    handle.SetProgName("Cordwane 2");
    handle.SetProjID("12");
    handle.SetProjDir(projDir);
    handle.SetMainDBDir(dbDir);
    handle.SetMainDBFileName("cordwane2.mdb");
    handle.SetLogFile(QDir(temp).filePath("CrossSection.sec"));
    handle.SetLogFileName("CrossSection.sec");
    handle.SetTemplateFile(QDir(temp).filePath("CWTemplateFile.ftm"));
    handle.SetTemplateFileName("CWTemplateFile.ftm");
    handle.SetProjectDBFileName("12cordwane.mdb");
    handle.AddDir("Database Directory : " + dbDir);
    handle.AddDir("Program Directory : " + program);
    person.forms[QStringLiteral("TTechnicalSupportForm")] = [this](QDialog& d) {
      auto& f = static_cast<TTechnicalSupportForm&>(d);
      f.Name->setText("Ann Smith");
      f.Company->setText("Rock Ltd");
      f.Email->setText("ann@rock.example");
      f.Phone->setText("123");
      f.Fax->setText("456");
      f.Subject->setText("It crashes");
      f.re->setPlainText("line a\nline b");
      f.CheckBox->setChecked(includeDatabases);
      f.OKBtn->click();
      return int(plat::mrNone);
    };
  }
};

} // namespace

TEST_F(SupportMail, TheMailProgramGetsTheMessageAndAFreshArchiveKeptForIt) {
  StandInMailer mailer;
  // Older archives where the program once kept them are neither used nor changed.
  for (const QString& dir : {program, temp}) Write(QDir(dir).filePath("SupportFile.zip"), "old archive");
  person.answers = {plat::IDYES, plat::IDOK};
  EXPECT_EQ(handle.ShowModal(), int(plat::mrOk));
  const QString sec = QDir::toNativeSeparators(QDir(temp).filePath("CrossSection.sec"));
  const QString ftm = QDir::toNativeSeparators(QDir(temp).filePath("CWTemplateFile.ftm"));
  ASSERT_EQ(person.messages.size(), 2);
  EXPECT_EQ(person.messages[0], "Confirm|These files will be packed and attached to the message to technical "
                                "support:\n\n" + sec + "\n" + ftm + "\n\nSend them?");
  const QStringList args = mailer.Args();
  ASSERT_EQ(args.size(), 8) << args.join("|").toStdString();
  EXPECT_EQ(args[0], "--utf8");
  EXPECT_EQ(args[1], "--subject");
  EXPECT_EQ(args[2], "CORDWANE 2 SUPPORT: It crashes");
  EXPECT_EQ(args[3], "--body");
  EXPECT_TRUE(args[4].startsWith("\nline a\nline b\n\nOperating System : ")) << args[4].toStdString();
  EXPECT_TRUE(args[4].contains("\nCordwane 2 Version   : 2.02\nDatabase Directory : " + dbDir + "\nProgram Directory : " +
                               program + "\nName:    Ann Smith\nCompany: Rock Ltd\nEmail:   ann@rock.example\n"
                                         "Phone:   123\nFax:     456"));
  EXPECT_TRUE(args[4].endsWith("Fax:     456"));
  EXPECT_EQ(args[5], "--attach");
  EXPECT_TRUE(args[6].endsWith("/SupportFile.zip"));
  EXPECT_EQ(args[7], "support@vorn.com");
  // The archive was made for this message alone, in a folder of its own in
  // the user's cache folder, and stays there for the mail program.
  EXPECT_TRUE(QFile::exists(args[6]));
  EXPECT_TRUE(args[6].startsWith(suplink::MailArchivesFolder() + "/"));
  EXPECT_TRUE(args[6].startsWith(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)));
  EXPECT_FALSE(args[6].startsWith(program));
  EXPECT_FALSE(args[6].startsWith(temp));
  const auto entries = ZipEntries(mailer.Attached());
  EXPECT_EQ(entries, (std::map<QString, QByteArray>{{"CrossSection.sec", "[Section]\nName=A\n"},
                                                    {"CWTemplateFile.ftm", "[Template]\nName=T\n"}}));
  for (const QString& dir : {program, temp}) {
    QFile old(QDir(dir).filePath("SupportFile.zip"));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "old archive");
  }
}

TEST_F(SupportMail, DatabasesAreAddedOnRequestAndTheSenderIsRemembered) {
  StandInMailer mailer;
  includeDatabases = true;
  person.answers = {plat::IDYES, plat::IDOK};
  handle.ShowModal();
  const auto entries = ZipEntries(mailer.Attached());
  EXPECT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries.at("12cordwane.mdb"), "project database");
  EXPECT_EQ(entries.at("cordwane2.mdb"), "main database");
  // The sender's details live in the user's settings folder.
  EXPECT_TRUE(QFile::exists(handle.Form.SenderFile));
  EXPECT_FALSE(handle.Form.SenderFile.startsWith(program));
  TTechnicalSupportHandle next;
  next.Form.FormPaths();
  next.Form.FormShow();
  EXPECT_EQ(next.Form.Name->text(), "Ann Smith");
  EXPECT_EQ(next.Form.Email->text(), "ann@rock.example");
}

TEST_F(SupportMail, WithNothingToPackTheMessageGoesWithoutAttachment) {
  StandInMailer mailer;
  handle.SetLogFile(QString());
  QFile::remove(QDir(temp).filePath("CWTemplateFile.ftm"));
  person.answers = {plat::IDYES, plat::IDOK};
  handle.ShowModal();
  EXPECT_EQ(person.messages[0], "Confirm|No files are attached. Send the message to technical support?");
  EXPECT_FALSE(mailer.Args().contains("--attach"));
}

TEST_F(SupportMail, FailuresKeepTheFormOpenAndTellWhy) {
  struct Case {
    const char* name;
    int exitCode;   // -1: no mail program at all
    QList<int> answers;
    const char* message; // null: no second message
  };
  const Case cases[] = {
      {"files not confirmed", 0, {plat::IDNO}, nullptr},
      {"no mail program", -1, {plat::IDYES}, "Error|No mail program could be started"},
      {"mail program fails", 3, {plat::IDYES}, "Error|The message was not sent. The mail program needs a tool"},
  };
  for (const Case& c : cases) {
    StandInMailer mailer(c.exitCode < 0 ? 0 : c.exitCode);
    if (c.exitCode < 0)
      plat::TRegIniFile().WriteString("TechnicalSupport", "MailProgram", QDir(mailer.folder).filePath("no-such-mailer"));
    person.messages.clear();
    person.answers = c.answers;
    TTechnicalSupportHandle h;
    h.SetLogFile(QDir(temp).filePath("CrossSection.sec"));
    EXPECT_NE(h.ShowModal(), int(plat::mrOk)) << c.name;
    if (c.message) {
      ASSERT_EQ(person.messages.size(), 2) << c.name;
      EXPECT_TRUE(person.messages[1].startsWith(QLatin1String(c.message))) << c.name << person.messages[1].toStdString();
    } else {
      EXPECT_EQ(person.messages.size(), 1) << c.name;
      EXPECT_FALSE(mailer.Ran()) << c.name;
    }
    // What the user typed is still there.
    EXPECT_EQ(h.Form.re->toPlainText(), "line a\nline b") << c.name;
  }
}

// The desktop's mail program returns as soon as the composer has the
// message; the composer reads the attachment later.
TEST_F(SupportMail, AMailProgramThatReadsTheAttachmentLaterStillFindsIt) {
  StandInMailer mailer(0, true);
  person.answers = {plat::IDYES, plat::IDOK};
  EXPECT_EQ(handle.ShowModal(), int(plat::mrOk));
  ASSERT_EQ(person.messages.size(), 2);
  EXPECT_EQ(person.messages[1], "Information|The message has been handed to the mail program.");
  // Only now, with the form closed, does the composer read the attachment.
  mailer.LetRead();
  ASSERT_TRUE(mailer.WaitUntilRead());
  EXPECT_EQ(ZipEntries(mailer.Attached()),
            (std::map<QString, QByteArray>{{"CrossSection.sec", "[Section]\nName=A\n"},
                                           {"CWTemplateFile.ftm", "[Template]\nName=T\n"}}));
}

// A mail program that takes its time over the message: meanwhile the
// program's windows go on painting and working, while the form takes no
// input and cannot be closed; then the form closes as usual.
TEST_F(SupportMail, TheWindowsStayResponsiveWhileTheMailProgramWorks) {
  StandInMailer mailer;
  // Records its arguments, then waits (a minute at most) for the test to let
  // it go, and notes that it ends.
  const QString go = QDir(mailer.folder).filePath(QStringLiteral("go"));
  {
    QFile f(mailer.program);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("#!/bin/sh\n: > '%1/args'\nfor a in \"$@\"; do printf '%s\\0' \"$a\" >> '%1/args'; done\n"
                           "i=0\nwhile [ ! -f '%2' ] && [ $i -lt 1200 ]; do sleep 0.05; i=$((i+1)); done\n"
                           ": > '%1/done'\nexit 0\n")
                .arg(mailer.folder, go)
                .toUtf8());
  }
  // Another window of the program, which must keep painting.
  struct Painted : QWidget {
    int paints = 0;
    void paintEvent(QPaintEvent*) override { ++paints; }
  } other;
  other.resize(200, 100);
  other.show();
  QCoreApplication::processEvents();
  struct Seen {
    bool ran = false;
    bool mailerRunning = false;
    bool formEnabled = true;
    bool stillShownAfterClose = false;
    int paintsBefore = 0;
  } seen;
  // Events are handled only while the message is being sent when the
  // windows work meanwhile. Once the mail program has started, the form is
  // looked at and the other window asked to paint; once it has painted, the
  // mail program is let go. Nothing waits for a fixed time: each step waits
  // for the event before it, however busy the machine is.
  QTimer watch;
  watch.setInterval(10);
  bool released = false;
  const auto release = [&] {
    released = true;
    watch.stop();
    QFile f(go);
    f.open(QIODevice::WriteOnly);
  };
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (!seen.ran) {
      if (!mailer.Ran()) return;
      seen.ran = true;
      seen.mailerRunning = !QFile::exists(QDir(mailer.folder).filePath(QStringLiteral("done")));
      seen.formEnabled = handle.Form.isEnabled();
      handle.Form.close();
      seen.stillShownAfterClose = handle.Form.isVisible();
      seen.paintsBefore = other.paints;
      other.update();
      return;
    }
    if (other.paints > seen.paintsBefore) release();
  });
  watch.start();
  person.answers = {plat::IDYES, plat::IDOK};
  EXPECT_EQ(handle.ShowModal(), int(plat::mrOk));
  if (!released) release();
  EXPECT_TRUE(seen.ran) << "no event was handled while the mail program worked";
  EXPECT_TRUE(seen.mailerRunning);
  EXPECT_FALSE(seen.formEnabled);
  EXPECT_TRUE(seen.stillShownAfterClose);
  EXPECT_GT(other.paints, seen.paintsBefore) << "the other window did not paint";
  ASSERT_EQ(person.messages.size(), 2);
  EXPECT_EQ(person.messages[1], "Information|The message has been handed to the mail program.");
  EXPECT_TRUE(handle.Form.isEnabled());
  EXPECT_FALSE(handle.Form.Sending());
}

TEST_F(SupportMail, KeptArchivesGoOnceADayOldAndFailedMessagesLeaveNone) {
  QDir(suplink::MailArchivesFolder()).removeRecursively();
  // Two archives of earlier messages: one of two days ago, one of an hour ago.
  const QString old = suplink::NewMailArchiveFolder(), recent = suplink::NewMailArchiveFolder();
  ASSERT_FALSE(old.isEmpty());
  ASSERT_FALSE(recent.isEmpty());
  Write(QDir(old).filePath("SupportFile.zip"), "old");
  Write(QDir(recent).filePath("SupportFile.zip"), "recent");
  const auto age = [](const QString& path, qint64 seconds) {
    const std::time_t then = std::time(nullptr) - std::time_t(seconds);
    const utimbuf times{then, then};
    for (const QString& p : {QDir(path).filePath("SupportFile.zip"), path})
      ASSERT_EQ(utime(QFile::encodeName(p).constData(), &times), 0) << p.toStdString();
  };
  age(old, 2 * 24 * 3600);
  age(recent, 3600);
  const auto kept = [] {
    return QDir(suplink::MailArchivesFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
  };

  // A message the mail program refused, and one it took.
  {
    StandInMailer refusing(3);
    person.answers = {plat::IDYES, plat::IDOK};
    TTechnicalSupportHandle h;
    h.SetLogFile(QDir(temp).filePath("CrossSection.sec"));
    EXPECT_NE(h.ShowModal(), int(plat::mrOk));
    ASSERT_TRUE(refusing.Ran());
    EXPECT_FALSE(QFile::exists(refusing.Args()[6])) << "no composer reads it";
  }
  EXPECT_FALSE(QFile::exists(old)) << "a day old";
  EXPECT_TRUE(QFile::exists(recent));
  EXPECT_EQ(kept(), 1);
  StandInMailer mailer;
  person.answers = {plat::IDYES, plat::IDOK};
  EXPECT_EQ(handle.ShowModal(), int(plat::mrOk));
  EXPECT_TRUE(QFile::exists(recent));
  EXPECT_EQ(kept(), 2);
  EXPECT_TRUE(QFile::exists(mailer.Args()[6]));

  // At the next start (the library is loaded) nothing younger than a day goes.
  suplink::RemoveOldMailArchives();
  EXPECT_EQ(kept(), 2);
  suplink::RemoveOldMailArchives(24 * 3600, QDateTime::currentDateTime().addSecs(23 * 3600));
  EXPECT_EQ(kept(), 1) << "the hour-old one is a day old an hour before the other";
  suplink::RemoveOldMailArchives(24 * 3600, QDateTime::currentDateTime().addSecs(25 * 3600));
  EXPECT_EQ(kept(), 0);
}
