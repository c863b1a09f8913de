// The version check against a server started by the test: only a version
// file signed with the maker's key counts, and every failure is told.
#include "HttpsTestServer.h"
#include "IniFile.h"
#include "OnlineSupport.h"
#include "SupportTestSupport.h"
#include "TestSupport.h"
#include "UnlFTP.h"
#include "UpdateSettings.h"

#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace suptest;

namespace {

const QByteArray kNewer = "[Cordwane2 Version]\r\nFileVersion=203\r\nInstallerSignature=abc\r\n";

struct VersionCheck : ::testing::Test {
  QString folder = cwtest::TempDir("upd");
  HttpsTestServer server{folder};
  SigningKey key;
  Person person;
  TOnlineSupport support;

  VersionCheck() {
    SetUpdateSettings(server.Address(), key.PublicText(), server.CertificateFile());
    support.ProgramFolder = QDir(folder).filePath(QStringLiteral("program"));
    support.UserFolder = QDir(folder).filePath(QStringLiteral("user"));
    QDir().mkpath(support.ProgramFolder);
    support.SetProgram(QStringLiteral("Cordwane2"));
    support.SetUpdateInterval(7);
    support.Today = [] { return QDate(2026, 3, 2); };
  }
  void Publish(const QByteArray& text, const QByteArray& signature) {
    server.Put("/pub/Version.ini", text);
    if (signature.isNull())
      server.Remove("/pub/Version.ini.sig");
    else
      server.Put("/pub/Version.ini.sig", signature);
  }
};

} // namespace

TEST_F(VersionCheck, ASignedNewerVersionIsOfferedAndTheNextCheckWaits) {
  Publish(kNewer, key.Sign(kNewer));
  person.answers = {plat::IDYES};
  EXPECT_TRUE(support.CheckForUpdate(202));
  EXPECT_EQ(person.messages,
            QStringList{"Confirm|A newer version of the program exists.\n Would you like to update now??"});
  EXPECT_FALSE(support.ProblemTold());
  const int today = TOnlineSupport::DayNumber(QDate(2026, 3, 2));
  const TIniFile last(QDir(support.UserFolder).filePath(QStringLiteral("Cordwane2LastTimeChecked.ini")));
  EXPECT_EQ(last.ReadInteger(QStringLiteral("DATE"), QStringLiteral("DateChecked"), 0), today + 7);
  // Until the waiting time is over the server is not asked.
  const int asked = server.Requests();
  support.Today = [] { return QDate(2026, 3, 9); };
  EXPECT_FALSE(support.CheckForUpdate(202));
  EXPECT_EQ(server.Requests(), asked);
  support.Today = [] { return QDate(2026, 3, 10); };
  person.answers = {plat::IDNO};
  EXPECT_FALSE(support.CheckForUpdate(202));
  EXPECT_GT(server.Requests(), asked);
  // The same version is no upgrade, and is asked for again at every call.
  support.Today = [] { return QDate(2026, 3, 30); };
  person.messages.clear();
  EXPECT_FALSE(support.CheckForUpdate(203));
  EXPECT_TRUE(person.messages.isEmpty());
}

// A version file that is refused counts as no newer version. The check at
// start-up says nothing of it; the check the user asks for says why.
TEST_F(VersionCheck, BadVersionFilesAreRefusedAndToldWhenTheUserAsked) {
  struct Case {
    const char* name;
    QByteArray text;
    QByteArray signature; // null: none published
    const char* message;
  };
  const QByteArray tampered = QByteArray(kNewer).replace("203", "999");
  const Case cases[] = {
      {"unsigned", kNewer, QByteArray(), "The version file is not signed and is refused."},
      {"tampered", tampered, key.Sign(kNewer), "The version file does not carry the maker's signature"},
      {"signed by another key", kNewer, SigningKey().Sign(kNewer), "The version file does not carry the maker's signature"},
      {"signature not base64", kNewer, "!!!", "The version file does not carry the maker's signature"},
      {"empty", QByteArray(""), key.Sign(""), "The version file names no version of Cordwane2."},
      {"malformed", "FileVersion=x\n[Cordwane2 Version]\nFileVersion=lots", key.Sign("FileVersion=x\n[Cordwane2 Version]\nFileVersion=lots"),
       "The version file names no version of Cordwane2."},
      {"huge", QByteArray(200000, 'x'), QByteArray("x"), "Version.ini is larger than"},
  };
  for (const bool asked : {false, true}) {
    support.SetAskedByUser(asked);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (asked ? ", asked by the user" : ", at start-up"));
      Publish(c.text, c.signature);
      person.messages.clear();
      person.answers = {plat::IDYES};
      EXPECT_FALSE(support.CheckForUpdate(202));
      EXPECT_EQ(support.ProblemTold(), !person.messages.isEmpty());
      if (!asked) {
        EXPECT_TRUE(person.messages.isEmpty()) << person.messages.join("\n").toStdString();
        continue;
      }
      ASSERT_EQ(person.messages.size(), 1);
      EXPECT_TRUE(person.messages[0].startsWith(QStringLiteral("Upgrade Check|") + QLatin1String(c.message)))
          << person.messages[0].toStdString();
    }
  }
}

// With automatic updates on, a server out of reach (or none set, or one
// that cannot be spoken to safely) shows nothing at start-up; a server
// without the version file is told in a plain message. The check the user
// asks for says what failed, a missing address included.
TEST_F(VersionCheck, ServersOutOfReachAreToldOnlyWhenTheUserAsked) {
  // Nothing listens on a port held bound but not listening.
  const suptest::RefusingPort refusing;
  ASSERT_NE(refusing.Port(), 0);
  const int freePort = refusing.Port();
  struct Case {
    const char* name;
    QString address;
    bool published;
    const char* atStart;  // null: nothing shown; "@": a plain message (the program's title)
    const char* asked;
  };
  const Case cases[] = {
      {"no server", QStringLiteral("https://127.0.0.1:%1").arg(freePort), true, nullptr,
       "Upgrade Check|Version.ini cannot be downloaded"},
      {"plain http", QStringLiteral("http://127.0.0.1:%1").arg(server.Port()), true, nullptr,
       "Upgrade Check|The address of the update server"},
      {"plain ftp", QStringLiteral("ftp://127.0.0.1:%1").arg(server.Port()), true, nullptr,
       "Upgrade Check|The address of the update server"},
      {"no address", QString(), true, nullptr, "Upgrade Check|No update server is set in the settings"},
      {"no version file", server.Address(), false, "@|Unable to find Version.ini File while checking for updates.",
       "Upgrade Check|Unable to find Version.ini File while checking for updates."},
  };
  for (const bool asked : {false, true}) {
    support.SetAskedByUser(asked);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (asked ? ", asked by the user" : ", at start-up"));
      if (c.published)
        Publish(kNewer, key.Sign(kNewer));
      else
        server.Remove("/pub/Version.ini");
      SetUpdateSettings(c.address, key.PublicText(), server.CertificateFile());
      person.messages.clear();
      EXPECT_FALSE(support.CheckForUpdate(202));
      EXPECT_EQ(support.ProblemTold(), !person.messages.isEmpty());
      const char* expected = asked ? c.asked : c.atStart;
      if (!expected) {
        EXPECT_TRUE(person.messages.isEmpty()) << person.messages.join("\n").toStdString();
        continue;
      }
      ASSERT_EQ(person.messages.size(), 1);
      EXPECT_TRUE(person.messages[0].startsWith(QString::fromLatin1(expected).replace("@", plat::ApplicationTitle())))
          << person.messages[0].toStdString();
    }
  }
  // The upgrade operation tells even a missing address.
  SetUpdateSettings(QString(), key.PublicText(), server.CertificateFile());
  support.SetAskedByUser(false);
  person.messages.clear();
  EXPECT_FALSE(support.UpgradeProgram(202));
  EXPECT_EQ(person.messages.size(), 1);
}

TEST_F(VersionCheck, ACertificateTheClientDoesNotTrustIsRefused) {
  Publish(kNewer, key.Sign(kNewer));
  SetUpdateSettings(server.Address(), key.PublicText(), QString());
  support.SetAskedByUser(true);
  person.answers = {plat::IDYES};
  EXPECT_FALSE(support.CheckForUpdate(202));
  ASSERT_EQ(person.messages.size(), 1);
  EXPECT_TRUE(person.messages[0].startsWith(QStringLiteral("Upgrade Check|Version.ini cannot be downloaded")));
}

// Connections whose other end goes away while this side writes: the write
// fails and is handled; neither the test server nor the program's client
// ends the process. Each case runs in a child process that starts with the
// system's default for SIGPIPE (ending the process), whatever the test
// program does about it, and must end normally.
namespace {

struct BrokenConnections : VersionCheck {
  BrokenConnections() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
  // The check the user asks for, `times` over: each fails with the one
  // message that the version file cannot be downloaded.
  bool ChecksFailWithTheirMessage(int times) {
    support.SetAskedByUser(true);
    for (int i = 0; i < times; ++i) {
      person.messages.clear();
      if (support.CheckForUpdate(202) || person.messages.size() != 1 ||
          !person.messages[0].startsWith(QStringLiteral("Upgrade Check|Version.ini cannot be downloaded")))
        return false;
    }
    return true;
  }
  // A trusting client still gets its file from the server.
  bool ServerStillAnswers() {
    server.Put("/pub/Small.txt", "still here");
    TUnlFTP client;
    client.Server = server.Address();
    client.TrustFile = server.CertificateFile();
    QByteArray bytes;
    return client.Connect(QStringLiteral("Davuderu")) && (client.ChangeDirectory(QStringLiteral("pub")), true) &&
           client.DownloadBytes(QStringLiteral("Small.txt"), bytes) && bytes == "still here";
  }
};

// Speaks to the server over TLS (without checking its certificate): asks
// for `path` and reads the first bytes of the answer when a path is given,
// then goes away at once, while the server still has to write.
bool SpeakAndHangUp(int port, const QByteArray& path) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(uint16_t(port));
  if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) return false;
  SSL_CTX* ctx = SSL_CTX_new(TLS_client_method());
  SSL* ssl = SSL_new(ctx);
  SSL_set_fd(ssl, fd);
  bool spoke = SSL_connect(ssl) == 1;
  if (spoke && !path.isEmpty()) {
    const QByteArray request = "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    char buffer[256];
    spoke = SSL_write(ssl, request.constData(), int(request.size())) > 0 && SSL_read(ssl, buffer, sizeof buffer) > 0;
  }
  close(fd);
  SSL_free(ssl);
  SSL_CTX_free(ctx);
  return spoke;
}

// A server that takes each connection, reads what comes first and hangs up
// with a reset, so that the client's next writes meet a closed connection.
struct HangingUpServer {
  int listener = socket(AF_INET, SOCK_STREAM, 0);
  int port = 0;
  std::thread thread;
  HangingUpServer() {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    listen(listener, 8);
    socklen_t len = sizeof addr;
    getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
    thread = std::thread([this] {
      for (;;) {
        const int client = accept(listener, nullptr, nullptr);
        if (client < 0) return;
        char buffer[512];
        (void)read(client, buffer, sizeof buffer);
        const linger reset{1, 0};
        setsockopt(client, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
        close(client);
      }
    });
  }
  ~HangingUpServer() {
    shutdown(listener, SHUT_RDWR);
    close(listener);
    thread.join();
  }
};

} // namespace

TEST_F(BrokenConnections, TheTestServerOutlivesClientsThatRefuseItsCertificate) {
  EXPECT_EXIT(
      {
        std::signal(SIGPIPE, SIG_DFL);
        Publish(kNewer, key.Sign(kNewer));
        SetUpdateSettings(server.Address(), key.PublicText(), QString());
        if (!ChecksFailWithTheirMessage(20)) std::_Exit(2);
        std::_Exit(ServerStillAnswers() ? 0 : 3);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(BrokenConnections, TheTestServerOutlivesClientsThatGoAwayWhileItWrites) {
  EXPECT_EXIT(
      {
        std::signal(SIGPIPE, SIG_DFL);
        // More than the connection takes in before the client reads.
        server.Put("/pub/Big.bin", QByteArray(16 << 20, 'b'));
        for (int i = 0; i < 3; ++i) {
          // One that goes before it asks, one that stops reading the answer.
          if (!SpeakAndHangUp(server.Port(), QByteArray())) std::_Exit(2);
          if (!SpeakAndHangUp(server.Port(), "/pub/Big.bin")) std::_Exit(2);
        }
        std::_Exit(ServerStillAnswers() && server.BrokenWrites() > 0 ? 0 : 3);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(BrokenConnections, AServerThatHangsUpFailsTheCheckWithAMessage) {
  EXPECT_EXIT(
      {
        std::signal(SIGPIPE, SIG_DFL);
        HangingUpServer hangingUp;
        SetUpdateSettings(QStringLiteral("https://127.0.0.1:%1").arg(hangingUp.port), key.PublicText(),
                          server.CertificateFile());
        if (!ChecksFailWithTheirMessage(5)) std::_Exit(2);
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(VersionCheck, DownloadReadsToTheEnd) {
  // Many blocks that the server writes in pieces of its own size.
  QByteArray big;
  for (int i = 0; i < 50000; ++i) big += char('a' + i % 23);
  server.Put("/pub/Big.bin", big);
  TUnlFTP client;
  client.Server = server.Address();
  client.TrustFile = server.CertificateFile();
  qint64 reported = 0;
  client.OnProgress = [&](quint32, qint64 total) { reported = total; };
  ASSERT_TRUE(client.Connect(QStringLiteral("Davuderu")));
  client.ChangeDirectory(QStringLiteral("pub"));
  const QString local = QDir(folder).filePath(QStringLiteral("Big.bin"));
  ASSERT_TRUE(client.Download(QStringLiteral("Big.bin"), local)) << client.LastError.toStdString();
  QFile f(local);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), big);
  EXPECT_EQ(reported, big.size());
  // A missing file leaves the local file as it was.
  EXPECT_FALSE(client.Download(QStringLiteral("Missing.bin"), local));
  EXPECT_TRUE(client.Missing());
  EXPECT_EQ(client.LastError, QStringLiteral("Unable to find Missing.bin File while checking for updates."));
  EXPECT_EQ(QFileInfo(local).size(), big.size());
}

TEST_F(VersionCheck, InitializeWritesTheUpgradeInstructions) {
  Publish(kNewer, key.Sign(kNewer));
  EXPECT_EQ(support.GetVersionOfUpgradeFile(), 203);
  support.SetFormCaption(QStringLiteral("Cordwane 2 Upgrade Form"));
  support.SetProgressBarLabel(QStringLiteral("Downloading Cordwane 2 Update"));
  support.SetProgramExe(QStringLiteral("cordwane.exe"));
  support.SetDownLoadExe(QStringLiteral("CordwaneAutoUpgrade.exe"));
  support.AddDir(QStringLiteral("/db"), QStringLiteral("Cordwane_Upgrade\\Database\\"));
  support.AddDir(QStringLiteral("/bmp"), QStringLiteral("Cordwane_Upgrade\\Cordwane\\Bitmaps"));
  support.AddDir(QStringLiteral("/prog"), QStringLiteral("Cordwane_Upgrade\\Cordwane\\"));
  const QString path = QDir(support.ProgramFolder).filePath(QStringLiteral("Update.ini"));
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Other]\r\nKeep=1\r\n");
  }
  support.Initialize();
  const TIniFile ini(path);
  EXPECT_EQ(ini.ReadString("Program Info:", "Upgrade Form Caption:", ""), "Cordwane 2 Upgrade Form");
  EXPECT_EQ(ini.ReadString("Program Info:", "Download Exe:", ""), "CordwaneAutoUpgrade.exe");
  EXPECT_EQ(ini.ReadString("Program Info:", "Download Signature:", ""), "abc");
  EXPECT_EQ(ini.ReadString("Program Info:", "Public Key:", ""), key.PublicText());
  EXPECT_EQ(ini.ReadInteger("Directories", "Number", -1), 3);
  EXPECT_EQ(ini.ReadString("Directories", "Path 3", ""), "/prog");
  EXPECT_EQ(ini.ReadString("Directories", "TmpPath 1", ""), "Cordwane_Upgrade\\Database\\");
  EXPECT_EQ(ini.ReadString("Other", "Keep", ""), "1");
  const QByteArray text = ini.Text();
  EXPECT_TRUE(text.contains("[Program Info:]\r\nUpgrade Form Caption:=Cordwane 2 Upgrade Form\r\n")) << text.constData();
}

TEST(UpdateSettings, TheShippedKeyIsTheDefault) {
  plat::TRegIniFile s;
  for (const char* key : {"UpdateServer", "VersionFileKey"}) s.DeleteKey(QStringLiteral("AutoUpdates"), QLatin1String(key));
  EXPECT_EQ(TUpdateSettings::Read().PublicKey, QString::fromLatin1(TUpdateSettings::ShippedPublicKey()));
  EXPECT_TRUE(TUpdateSettings::Read().Server.isEmpty());
}
