// The splash window shows the program's picture before the system's font
// set-up is read: reading it (the first font the process asks for) takes
// longer than the whole start up to the splash, so the splash draws no text
// of its own and the program loads its fonts while the splash stands.
// The check runs in a child run of this test program whose application
// object leaves the symbol font to the test, as the program's does; it
// watches the process's memory mappings, where the font set-up's caches and
// the font files appear once a font is read.
#include "shell/SplashForm.h"

#include "SymbolFont.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QProcessEnvironment>
#include <cstdio>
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
  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QString::fromLatin1(kChildSwitch), QStringLiteral("1"));
  environment.insert(QStringLiteral("CW_TEST_SYMBOL_FONT_LATER"), QStringLiteral("1"));
  child.setProcessEnvironment(environment);
  child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=SplashChild.*")});
  ASSERT_TRUE(child.waitForFinished(120000));
  const QString out = QString::fromLocal8Bit(child.readAllStandardOutput());
  ASSERT_EQ(child.exitCode(), 0) << out.toStdString() << child.readAllStandardError().toStdString();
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
