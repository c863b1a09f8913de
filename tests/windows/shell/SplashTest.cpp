// The splash window shows the program's picture before the system's font
// set-up is read: reading it (the first font the process asks for) takes
// longer than the whole start up to the splash, so the splash draws no text
// of its own and the program loads its fonts while the splash stands.
// The check runs in a child run of this test program whose application
// object leaves the symbol font to the test, as the program's does; it
// watches the process's memory mappings, where the font set-up's caches and
// the font files appear once a font is read.
#include "shell/SplashForm.h"

#include "Application.h"
#include "SymbolFont.h"
#include "TestSupport.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <csignal>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>

namespace {

const char* const kChildSwitch = "CW_SPLASH_CHILD";

// The font files and font set-up caches the process has mapped.
QStringList FontMappings() {
  QStringList found;
  QFile maps(QStringLiteral("/proc/self/maps"));
  if (!maps.open(QIODevice::ReadOnly)) return found;
  for (const QByteArray& line : maps.readAll().split('\n')) {
    const int slash = line.indexOf('/');
    if (slash < 0) continue;
    const QString path = QString::fromLocal8Bit(line.mid(slash));
    const QString lower = path.toLower();
    const bool fontFile = lower.endsWith(QLatin1String(".ttf")) || lower.endsWith(QLatin1String(".otf")) ||
                          lower.endsWith(QLatin1String(".ttc")) || lower.endsWith(QLatin1String(".pfb")) ||
                          lower.endsWith(QLatin1String(".pcf")) || lower.endsWith(QLatin1String(".pcf.gz"));
    const bool setUpCache = lower.contains(QLatin1String("/fontconfig/")) && !lower.contains(QLatin1String(".so"));
    if ((fontFile || setUpCache) && !found.contains(path)) found << path;
  }
  return found;
}

} // namespace

// The child: started by the test below; reports what was mapped when.
TEST(SplashChild, ShowsAndWaits) {
  if (qEnvironmentVariableIsEmpty(kChildSwitch)) GTEST_SKIP() << "runs as a child of the splash test";
  const QStringList atStart = FontMappings();
  QStringList whileShown;
  bool pictureShown = false;
  auto* splash = new TSplashForm(50);
  splash->ShowAndWait([&] {
    whileShown = FontMappings();
    const auto* image = splash->findChild<QLabel*>(QStringLiteral("Image1"));
    pictureShown = image && !image->pixmap().isNull() && image->pixmap().size() == QSize(559, 276);
    plat::LoadSymbolFont();
  });
  // A text measured with the window's font reads a font file.
  (void)QFontMetrics(QApplication::font()).horizontalAdvance(QStringLiteral("Cordwane"));
  const QStringList afterText = FontMappings();
  std::printf("\nsplash-child start=%lld shown=%lld after=%lld picture=%d symbol=%d\n",
              static_cast<long long>(atStart.size()), static_cast<long long>(whileShown.size()),
              static_cast<long long>(afterText.size()), pictureShown ? 1 : 0, plat::LoadSymbolFont() ? 1 : 0);
  for (const QString& p : whileShown) std::printf("read before the splash: %s\n", qPrintable(p));
}

TEST(Splash, ShowsItsPictureBeforeAnyFontIsRead) {
  if (!qEnvironmentVariableIsEmpty(kChildSwitch)) GTEST_SKIP();
  const cwtest::ChildRun child =
      cwtest::RunThisProgram(QStringLiteral("SplashChild.*"), {},
                             {QString::fromLatin1(kChildSwitch), QStringLiteral("CW_TEST_SYMBOL_FONT_LATER")});
  ASSERT_TRUE(child.ended);
  const QString& out = child.out;
  ASSERT_EQ(child.exitCode, 0) << out.toStdString() << child.err.toStdString();
  const qsizetype at = out.indexOf(QLatin1String("splash-child "));
  ASSERT_GE(at, 0) << out.toStdString();
  const QString report = out.mid(at).section(QLatin1Char('\n'), 0, 0);
  const auto field = [&report](const char* name) {
    for (const QString& part : report.split(QLatin1Char(' ')))
      if (part.startsWith(QLatin1String(name) + QLatin1Char('='))) return part.section(QLatin1Char('='), 1).toInt();
    return -1;
  };
  if (field("after") <= 0) GTEST_SKIP() << "this system maps no font file or font cache, so the check cannot see a font read";
  EXPECT_EQ(field("start"), 0) << out.toStdString();
  EXPECT_EQ(field("shown"), 0) << out.toStdString();
  EXPECT_EQ(field("picture"), 1) << out.toStdString();
  EXPECT_EQ(field("symbol"), 1) << out.toStdString();
}

// The build lays the stored picture out as the pixels the splash shows.
TEST(Splash, StoredPictureIsThePicturePixelForPixel) {
  if (!qEnvironmentVariableIsEmpty(kChildSwitch)) GTEST_SKIP();
  const QImage source = QImage(QStringLiteral(CW_SPLASH_PICTURE)).convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(source.isNull());
  const QImage stored = TSplashForm::StoredPicture().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(stored.size(), QSize(559, 276));
  EXPECT_TRUE(stored == source);
  TSplashForm splash(50);
  const auto* image = splash.findChild<QLabel*>(QStringLiteral("Image1"));
  ASSERT_NE(image, nullptr);
  EXPECT_TRUE(image->pixmap().toImage().convertToFormat(QImage::Format_RGB32) == source);
}

namespace {
// The terminate signal caught for one test, and its default action back at
// its end (a request it made forgotten).
struct CaughtTerminateSignal {
  CaughtTerminateSignal() { plat::TApplication::CatchTerminateSignal(true); }
  ~CaughtTerminateSignal() { plat::TApplication::CatchTerminateSignal(false); }
};
} // namespace

// A request to end the program while the splash stands (the terminate
// signal, or the window closed from outside it, as the window manager does)
// ends the wait at once: the start is told not to go on, and the window
// goes once nothing waits in it.
TEST(Splash, ARequestToEndTheProgramWhileItStandsEndsTheStart) {
  if (!qEnvironmentVariableIsEmpty(kChildSwitch)) GTEST_SKIP();
  struct Way {
    const char* what;
    std::function<void(TSplashForm&)> ask;
  };
  const Way ways[] = {
      {"terminate signal", [](TSplashForm&) { std::raise(SIGTERM); }},
      {"closed from outside", [](TSplashForm& splash) { splash.close(); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.what);
    const CaughtTerminateSignal caught;
    ASSERT_FALSE(plat::TApplication::QuitRequested());
    // Far longer than a test waits: only the request can end this wait.
    auto* splash = new TSplashForm(10 * 60 * 1000);
    const QPointer<TSplashForm> alive = splash;
    bool asked = false;
    const bool goOn = splash->ShowAndWait([&] {
      asked = true;
      way.ask(*splash);
    });
    EXPECT_TRUE(asked);
    EXPECT_FALSE(goOn);
    EXPECT_TRUE(plat::TApplication::QuitRequested());
    EXPECT_FALSE(splash->SplashDone);  // not the timer: the request ended it
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
  }
  // Without a request the splash waits for its time and the start goes on.
  auto* splash = new TSplashForm(50);
  EXPECT_TRUE(splash->ShowAndWait());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The program itself: the terminate signal while its splash stands ends it
// normally, without a main window (which, on this display without anyone to
// answer its messages about the missing database folder, would never end).
TEST(Splash, TheProgramAskedToEndWhileItsSplashStandsEnds) {
  if (!qEnvironmentVariableIsEmpty(kChildSwitch)) GTEST_SKIP();
  const QString home = cwtest::TempDir("home");
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  environment.insert(QStringLiteral("HOME"), home);
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), QDir(home).filePath(QStringLiteral("config")));
  environment.insert(QStringLiteral("XDG_DATA_HOME"), QDir(home).filePath(QStringLiteral("data")));
  environment.remove(QStringLiteral("CORDWANE_CONFIG_DIR"));
  QProcess program;
  program.setProcessEnvironment(environment);
  program.start(QStringLiteral(CW_PROGRAM), {});
  ASSERT_TRUE(program.waitForStarted());
  // The signal is sent once the program catches it (its application object
  // is made, its splash comes next), or after a minute at the latest.
  const QString status = QStringLiteral("/proc/%1/status").arg(program.processId());
  const auto catches = [&status] {
    QFile file(status);
    if (!file.open(QIODevice::ReadOnly)) return false;
    for (const QByteArray& line : file.readAll().split('\n'))
      if (line.startsWith("SigCgt:")) return ((line.mid(7).trimmed().toULongLong(nullptr, 16) >> (SIGTERM - 1)) & 1) != 0;
    return false;
  };
  QElapsedTimer clock;
  clock.start();
  while (!catches() && program.state() == QProcess::Running && clock.elapsed() < 60000) QThread::msleep(5);
  program.terminate();
  const bool ended = program.waitForFinished(60000);
  if (!ended) program.kill();
  ASSERT_TRUE(ended) << "the program went on";
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0);
}
