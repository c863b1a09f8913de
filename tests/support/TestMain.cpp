// Test entry point: the program's application object on the offscreen
// platform (or, for the suites built with CW_TEST_UNDER_XVFB, on a private
// X server with a window manager), settings and user data redirected into a
// temporary folder, so tests never touch the developer's own configuration.
// The suites of the widget-free layers are built with CW_TEST_WITHOUT_WIDGETS:
// a plain QGuiApplication and no widget dialogs, so that such a suite links
// without Qt Widgets and shows that its layers work without them.
// Text is drawn with a fixed set of faces whatever else the machine has
// installed (see UseTheTestFonts).
#include "TestSupport.h"

#include "BrokenPipeGuard.h"
#include "Dialogs.h"

#ifdef CW_TEST_WITHOUT_WIDGETS
#include "SymbolFont.h"

#include <QGuiApplication>
#else
#include "Application.h"

#include <QApplication>
#include <QDialog>
#endif
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTimer>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <gtest/gtest.h>
#ifdef CW_TEST_UNDER_XVFB
#include "XServer.h"
#endif

namespace {
QTemporaryDir* g_root = nullptr;
int g_counter = 0;

// The faces the tests draw with: those of fonts-liberation, the one font
// package the build installs (tools/packages.txt), which gives "Arial",
// "Times New Roman" and "Courier New" their metric-compatible faces and here
// stands for every other face too. Any other font on the machine is hidden
// from the tests: a second version of the same faces (fonts-liberation2,
// which LibreOffice brings) or other default faces (DejaVu, URW) would
// change the widths and heights the tests measure from machine to machine.
constexpr const char* kTestFontFolder = "/usr/share/fonts/truetype/liberation";
constexpr const char* kTestFontCheck = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";

// Points fontconfig at a set-up of its own in `folder`: the system's rules
// (names such as "Arial" mapped to their metric-compatible faces, hinting),
// only the faces above, and those faces for the generic families (the
// desktop's default face, and the face of a name nothing else matches).
// Made before the application object reads any font; the programs the tests
// start (the program itself, a child run of the tests) inherit it.
void UseTheTestFonts(const QString& folder) {
  // The folders on the way down are accepted too: fontconfig looks into no
  // folder it rejects.
  QStringList accepted;
  for (QString at = QString::fromLatin1(kTestFontFolder); at.startsWith(QLatin1String("/usr/share/fonts"));
       at = QFileInfo(at).path())
    accepted.prepend(at);
  accepted << QString::fromLatin1(kTestFontFolder) + QStringLiteral("/*.ttf");
  QString conf = QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                                "<fontconfig>\n"
                                "  <include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n"
                                "  <selectfont>\n"
                                "    <rejectfont><glob>*</glob></rejectfont>\n"
                                "    <acceptfont>\n");
  for (const QString& glob : accepted) conf += QStringLiteral("      <glob>%1</glob>\n").arg(glob.toHtmlEscaped());
  conf += QStringLiteral("    </acceptfont>\n  </selectfont>\n");
  const std::pair<const char*, const char*> generics[] = {
      {"sans-serif", "Liberation Sans"}, {"serif", "Liberation Serif"}, {"monospace", "Liberation Mono"}};
  for (const auto& [generic, face] : generics)
    conf += QStringLiteral("  <alias binding=\"same\"><family>%1</family>"
                           "<prefer><family>%2</family></prefer></alias>\n")
                .arg(QLatin1String(generic), QLatin1String(face));
  conf += QStringLiteral("</fontconfig>\n");
  const QString file = QDir(folder).filePath(QStringLiteral("fonts.conf"));
  QFile out(file);
  if (!out.open(QIODevice::WriteOnly) || out.write(conf.toUtf8()) < 0 || !out.flush()) {
    std::fprintf(stderr, "The tests' font set-up could not be written to %s; the machine's fonts are used.\n",
                 qPrintable(file));
    return;
  }
  out.close();
  qputenv("FONTCONFIG_FILE", QFile::encodeName(file));
  if (!QFileInfo::exists(QString::fromLatin1(kTestFontCheck)))
    std::fprintf(stderr, "The test font %s is missing: install fonts-liberation (tools/packages.txt); texts are "
                         "measured in other faces.\n",
                 kTestFontCheck);
}
} // namespace

namespace cwtest {
QString TempDir(const char* prefix) {
  const QString path = g_root->filePath(QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(++g_counter));
  QDir().mkpath(path);
  return path;
}
// The test data beside the sources; CORDWANE_TEST_DATA points elsewhere.
QString DataDir() {
  const QString set = QString::fromLocal8Bit(qgetenv("CORDWANE_TEST_DATA"));
  return set.isEmpty() ? QStringLiteral(CW_TEST_DATA_DIR) : set;
}
bool CommaDecimalLocale() {
  const std::lconv* c = std::localeconv();
  return QLocale().decimalPoint() == QLatin1String(",") && c && c->decimal_point &&
         std::string(c->decimal_point) == ",";
}
ChildRun RunThisProgram(const QString& filter, const QStringList& arguments, const QStringList& switches) {
  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const QString& name : switches) environment.insert(name, QStringLiteral("1"));
  child.setProcessEnvironment(environment);
  child.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--gtest_filter=") + filter} + arguments);
  ChildRun run;
  run.ended = child.waitForFinished(120000);
  if (!run.ended) {
    child.kill();
    child.waitForFinished();
  }
  run.normalExit = run.ended && child.exitStatus() == QProcess::NormalExit;
  run.exitCode = run.ended ? child.exitCode() : -1;
  run.out = QString::fromLocal8Bit(child.readAllStandardOutput());
  run.err = QString::fromLocal8Bit(child.readAllStandardError());
  return run;
}
void ExpectRanThrough(const ChildRun& child, const char* doneLine) {
  ASSERT_TRUE(child.ended) << "the child run did not end";
  EXPECT_TRUE(child.normalExit) << "the child run was ended by a signal\n"
                                << child.out.right(3000).toStdString() << child.err.right(3000).toStdString();
  EXPECT_EQ(child.exitCode, 0) << child.out.right(3000).toStdString() << child.err.right(3000).toStdString();
  EXPECT_TRUE(child.out.contains(QLatin1String(doneLine))) << child.out.right(3000).toStdString();
}
bool WaitUntil(const std::function<bool()>& done, int limitMs) {
  if (done()) return true;
  // The program's event loop runs meanwhile; the condition is looked at
  // every few milliseconds.
  QEventLoop loop;
  QTimer look, limit;
  look.setInterval(5);
  limit.setSingleShot(true);
  QObject::connect(&look, &QTimer::timeout, &loop, [&] {
    if (done()) loop.quit();
  });
  QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
  look.start();
  limit.start(limitMs);
  loop.exec();
  return done();
}
} // namespace cwtest

int main(int argc, char** argv) {
  // As in the program: a write to a connection or pipe whose other end has
  // gone fails; it does not end the test program (test servers included).
  plat::TBrokenPipeGuard::IgnoreInProcess();
#ifdef CW_TEST_UNDER_XVFB
  // Made before the application object and ended after it: the program's
  // windows live on the private X server with its window manager (a listing
  // of the tests needs none).
  cwtest::XServer xserver;
  bool listing = false;
  for (int i = 1; i < argc; ++i) listing = listing || std::strcmp(argv[i], "--gtest_list_tests") == 0;
  if (!listing && xserver.Start()) qputenv("QT_QPA_PLATFORM", "xcb");
#endif
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // CW_TEST_USER_LOCALE=<locale> runs the tests as a user whose regional
  // settings are that locale: set in the environment before anything reads
  // it, so Qt's locale and the C library's (set by the application object)
  // are both that one. The build generates the locale into its own folder.
  const QByteArray userLocale = qgetenv("CW_TEST_USER_LOCALE");
  if (!userLocale.isEmpty()) {
    qputenv("LC_ALL", userLocale);
    qputenv("LANG", userLocale);
#ifdef CW_TEST_LOCALE_DIR
    if (qEnvironmentVariableIsEmpty("LOCPATH")) qputenv("LOCPATH", CW_TEST_LOCALE_DIR);
#endif
  }
  QTemporaryDir root;
  g_root = &root;
  qputenv("XDG_CONFIG_HOME", root.filePath(QStringLiteral("config")).toLocal8Bit());
  qputenv("XDG_DATA_HOME", root.filePath(QStringLiteral("data")).toLocal8Bit());
  qputenv("XDG_CACHE_HOME", root.filePath(QStringLiteral("cache")).toLocal8Bit());
  qputenv("HOME", root.filePath(QStringLiteral("home")).toLocal8Bit());
  QDir().mkpath(root.filePath(QStringLiteral("home")));
  UseTheTestFonts(root.path());
  // Otherwise the tests run in the C locale.
  if (userLocale.isEmpty()) QLocale::setDefault(QLocale::c());
#ifdef CW_TEST_WITHOUT_WIDGETS
  QGuiApplication app(argc, argv);
  // The program's symbol font, from beside the test programs, as the
  // program's application object loads it from beside the program.
  plat::LoadSymbolFont();
#else
  // CW_TEST_SYMBOL_FONT_LATER=1 makes the application object as the program
  // makes it: the symbol font (and the system's font set-up) waits for the
  // test to load it.
  plat::TApplication app(argc, argv,
                         qEnvironmentVariableIsEmpty("CW_TEST_SYMBOL_FONT_LATER") ? plat::SymbolFontLoading::Now
                                                                                 : plat::SymbolFontLoading::Later);
#endif
  if (!userLocale.isEmpty() && !cwtest::CommaDecimalLocale()) {
    // Such a run proves nothing when the locale is missing.
    std::fprintf(stderr, "CW_TEST_USER_LOCALE=%s: no decimal comma in Qt's or the C library's locale; is the locale "
                         "generated (LOCPATH)?\n",
                 userLocale.constData());
    return 1;
  }
  // A message box or form that a test does not answer must not wait for a
  // person: it is reported on the error stream and answered OK (messages) or
  // Cancel (forms). Tests that care install their own answerers.
  plat::SetMessageAnswerer([](const plat::MessageRequest& r) {
    std::fprintf(stderr, "unanswered message: %s | %s\n", qPrintable(r.caption), qPrintable(r.text));
    return int(plat::IDOK);
  });
#ifndef CW_TEST_WITHOUT_WIDGETS
  plat::SetModalAnswerer([](QDialog& form) {
    std::fprintf(stderr, "unanswered form: %s\n", qPrintable(form.windowTitle()));
    return int(plat::mrCancel);
  });
#endif
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
