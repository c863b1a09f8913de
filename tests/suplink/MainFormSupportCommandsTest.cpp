// The main window with the online-support library itself: the upgrade
// command and the support message with the program's own details.
#include "MainWindowEnv.h"
#include "HttpsTestServer.h"
#include "Prefer.h"
#include "SupportTestSupport.h"
#include "TechnicalSupportForm.h"
#include "UpdateSettings.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

// The base member env is built before the constructor body runs, so its program folder exists when
// the library is copied in. The copy comes before StartWindow because the tests expect a window
// that has already loaded the library from that folder.
struct SupportCommands : ::testing::Test {
  cwtest::MainWindowEnv env;
  SupportCommands() {
    QFile::copy(QStringLiteral(CW_SUPLINK_MODULE), QDir(env.programFolder).filePath(QStringLiteral("Suplink.so")));
    env.StartWindow();
  }
  TMainForm& form() { return *env.window; }
};

} // namespace

// The served FileVersion=202 is the program's own version, the one the support message prints as
// 2.02, so the check has to get through download and signature and still find nothing newer.
TEST_F(SupportCommands, UpgradeWithoutANewerVersionSaysSo) {
  ASSERT_NE(form().SuplinkLibrary, nullptr);
  const QByteArray same = "[Cordwane2 Version]\r\nFileVersion=202\r\n";
  suptest::HttpsTestServer server(cwtest::TempDir("server"));
  suptest::SigningKey key;
  server.Put("/pub/Version.ini", same);
  // The signature is made over the same bytes that are served; a change to one without the other
  // would no longer match.
  server.Put("/pub/Version.ini.sig", key.Sign(same));
  // The system picks the server's port, so the address is known only once the server has been
  // constructed.
  suptest::SetUpdateSettings(server.Address(), key.PublicText(), server.CertificateFile());
  QAction* upgrade = form().Action(QStringLiteral("UpgradeCordwane"));
  ASSERT_TRUE(upgrade->isEnabled());
  // Drops whatever the start of the window reported, as the whole list is compared below and one
  // extra message would fail it.
  env.messages.clear();
  upgrade->trigger();
  EXPECT_EQ(env.messages, QStringList{"Cordwane|There are no updates available."}) << env.messages.join("\n").toStdString();
  EXPECT_FALSE(form().UpgradePending);
  // The server counts a request once its header is complete, even one answered with 404, so this
  // shows that the command really reached the server.
  EXPECT_GT(server.Requests(), 0);
}

// With automatic updates on, a start with the update server out of reach
// (or none set) shows nothing; Help > Upgrade Cordwane says what failed, and
// that is its one answer.
TEST(SupportCommandsUpdateServer, WhatFailedIsToldOnlyWhenTheUserAsks) {
  // Nothing listens on a port held bound but not listening.
  const suptest::RefusingPort refusing;
  // The port stays 0 when the socket could not be made, bound or queried.
  ASSERT_NE(refusing.Port(), 0);
  const int freePort = refusing.Port();
  struct Case {
    const char* name;
    QString address;
    const char* told;
  };
  // The expected texts are beginnings only, in the form title, bar, message; what follows them may
  // vary.
  const Case cases[] = {
      {"out of reach", QStringLiteral("https://127.0.0.1:%1").arg(freePort), "Upgrade Check|Version.ini cannot be downloaded"},
      {"none set", QString(), "Upgrade Check|No update server is set in the settings"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before the window starts, because with automatic updates on the start itself must
    // already meet the unreachable or missing server.
    suptest::SetUpdateSettings(c.address, QString::fromLatin1(TUpdateSettings::ShippedPublicKey()), QString());
    cwtest::MainWindowEnv env([](TPrefer& p) { p.AutoUpdatesOn = true; });
    QFile::copy(QStringLiteral(CW_SUPLINK_MODULE), QDir(env.programFolder).filePath(QStringLiteral("Suplink.so")));
    env.StartWindow();
    ASSERT_NE(env.window->SuplinkLibrary, nullptr);
    EXPECT_FALSE(env.window->TerminateRequested());
    // Other messages at the start are allowed; only those titled Upgrade Check would break the
    // silence.
    for (const QString& m : env.messages) EXPECT_FALSE(m.contains(QStringLiteral("Upgrade Check"))) << m.toStdString();
    env.messages.clear();
    env.window->Action(QStringLiteral("UpgradeCordwane"))->trigger();
    ASSERT_EQ(env.messages.size(), 1) << env.messages.join("\n").toStdString();
    EXPECT_TRUE(env.messages[0].startsWith(QLatin1String(c.told))) << env.messages[0].toStdString();
    EXPECT_FALSE(env.window->UpgradePending);
  }
}

TEST_F(SupportCommands, SupportMessageCarriesTheProgramsDetailsAndFiles) {
  const QString mailerFolder = cwtest::TempDir("mailer");
  const QString mailer = QDir(mailerFolder).filePath(QStringLiteral("mailer.sh"));
  {
    QFile f(mailer);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Each argument is written with a NUL after it, since the message body contains line breaks
    // and could not be told apart by lines. The first command empties the record.
    f.write(QStringLiteral("#!/bin/sh\n: > '%1/args'\nfor a in \"$@\"; do printf '%s\\0' \"$a\" >> '%1/args'; done\n")
                .arg(mailerFolder)
                .toUtf8());
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  plat::TRegIniFile().WriteString(QStringLiteral("TechnicalSupport"), QStringLiteral("MailProgram"), mailer);
  const QDir temp(Prefs().TemporaryDirectory);
  QDir().mkpath(temp.path());
  // With nothing to pack, the message would go without --attach and the argument positions checked
  // below would not hold.
  for (const char* name : {"CrossSection.sec", "CWTemplateFile.ftm"}) {
    QFile f(temp.filePath(QLatin1String(name)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
  }
  env.forms[QStringLiteral("TTechnicalSupportForm")] = [](QDialog& d) {
    auto& f = static_cast<TTechnicalSupportForm&>(d);
    f.Subject->setText(QStringLiteral("Help"));
    f.OKBtn->click();
    return int(plat::mrNone);
  };
  // Yes confirms the files to be packed, OK closes the notice that follows the sending.
  env.answers = {plat::IDYES, plat::IDOK};
  env.messages.clear();
  form().SendToTechnicalSupport(QStringLiteral("FENCE"));
  ASSERT_EQ(env.modals.last(), QStringLiteral("TTechnicalSupportForm"));
  QFile recorded(QDir(mailerFolder).filePath(QStringLiteral("args")));
  ASSERT_TRUE(recorded.open(QIODevice::ReadOnly)) << env.messages.join("\n").toStdString();
  // The NUL after the last argument yields one empty part at the end, so eight arguments give nine
  // parts. The order is --utf8, --subject, the subject, --body, the body, --attach, the archive
  // and the recipient.
  const QList<QByteArray> args = recorded.readAll().split('\0');
  ASSERT_GE(args.size(), 8);
  EXPECT_EQ(args[2], "CORDWANE 2 SUPPORT: Help");
  const QString body = QString::fromUtf8(args[4]);
  const QString lines = QStringLiteral("Database Directory : ") + Prefs().DatabaseDirectory +
                        QStringLiteral("\nBitmap Directory : ") + Prefs().BitmapDirectory +
                        QStringLiteral("\nTempory Directory : ") + Prefs().TemporaryDirectory +
                        QStringLiteral("\nDefault Directory : ") + Prefs().DefaultDirectory +
                        QStringLiteral("\nLodrin Directory : ") + Prefs().LodrinProgram +
                        QStringLiteral("\nProgram Directory : ") + env.programFolder + QStringLiteral("\n");
  // The directory lines must follow the version line directly and in this order. The rest of the
  // body, such as the operating system, differs between machines and is not compared.
  EXPECT_TRUE(body.contains(QStringLiteral("Cordwane 2 Version   : 2.02\n") + lines)) << body.toStdString();
  EXPECT_EQ(args[5], "--attach");
  // Cut at the first colon, as the paths of the files come after it.
  EXPECT_EQ(env.messages.first().left(env.messages.first().indexOf(':')),
            QStringLiteral("Confirm|These files will be packed and attached to the message to technical support"));
}
