// Test entry point: the program's application object on the offscreen
// platform (or, for the suites built with CW_TEST_UNDER_XVFB, on a private
// X server with a window manager), settings and user data redirected into a
// temporary folder, so tests never touch the developer's own configuration.
// The suites of the widget-free layers are built with CW_TEST_WITHOUT_WIDGETS:
// a plain QGuiApplication and no widget dialogs, so that such a suite links
// without Qt Widgets and shows that its layers work without them.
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
#include <QLocale>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>
#include <gtest/gtest.h>
#ifdef CW_TEST_UNDER_XVFB
#include "XServer.h"
#endif

namespace {
QTemporaryDir* g_root = nullptr;
int g_counter = 0;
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
