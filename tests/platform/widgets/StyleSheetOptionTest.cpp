// A style sheet named on the command line ("-stylesheet <file>", which Qt
// reads as the application object is made): one that cannot be read in
// bounded time (a device that streams without end, a named pipe that waits
// for a writer, a folder, a file far too large, none at all) is taken off
// the command line with a message, and the program starts; a sound one is
// used. Each command line runs in a child run of this test program, whose
// application object is made from it as the program's is.
#include "Application.h"
#include "TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <cstdio>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {
const char* const kChildSwitch = "CW_STYLE_SHEET_CHILD";
} // namespace

// The child: reports what became of the style sheets of its command line.
TEST(StyleSheetOptionChild, Reports) {
  if (qEnvironmentVariableIsEmpty(kChildSwitch)) GTEST_SKIP() << "runs as a child of the style-sheet test";
  // A widget made ready to show reads the application's style sheet.
  QPushButton button(QStringLiteral("OK"));
  button.ensurePolished();
  const QStringList skipped = plat::TApplication::TakeSkippedOptions();
  std::printf("\nskipped=%lld sheet=%s\n", static_cast<long long>(skipped.size()), qPrintable(qApp->styleSheet()));
  for (const QString& text : skipped) std::printf("told: %s\n", qPrintable(text));
}

TEST(StyleSheetOption, OneThatCannotBeReadInBoundedTimeIsSkippedWithAMessage) {
  if (!qEnvironmentVariableIsEmpty(kChildSwitch)) GTEST_SKIP();
  const QString folder = cwtest::TempDir("sheets");
  const QString good = QDir(folder).filePath("good.qss");
  {
    QFile f(good);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("QPushButton { color: red; }\n");
  }
  const QString huge = QDir(folder).filePath("huge.qss");
  {
    QFile f(huge);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const QByteArray line = "QLabel { color: blue; }\n";
    while (f.size() < 3 * 1024 * 1024) f.write(line);
  }
  const QString pipe = QDir(folder).filePath("pipe.qss");
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  const QString missing = QDir(folder).filePath("missing.qss");
  struct Case {
    QStringList args;
    QString report;  // the child's report line
    QString told;    // part of the message, when one is expected
  };
  const Case cases[] = {
      {{"-stylesheet", "/dev/zero"}, "skipped=1 sheet=", "is a device"},
      {{"--stylesheet", "/dev/zero"}, "skipped=1 sheet=", "is a device"},
      {{"-stylesheet=/dev/zero"}, "skipped=1 sheet=", "is a device"},
      {{"-stylesheet", pipe}, "skipped=1 sheet=", "is a named pipe"},
      {{"-stylesheet", folder}, "skipped=1 sheet=", "is a folder"},
      {{"-stylesheet", huge}, "skipped=1 sheet=", "is larger than"},
      {{"-stylesheet", missing}, "skipped=1 sheet=", "cannot be found"},
      // A sound one is Qt's to read, as it names it.
      {{"-stylesheet", good}, "skipped=0 sheet=file:///" + good, QString()},
      // A bad one after a sound one: the sound one stays.
      {{"-stylesheet", good, "-stylesheet", "/dev/zero"}, "skipped=1 sheet=file:///" + good, "is a device"},
      // The value of another option is no style sheet.
      {{"-qwindowtitle", "-stylesheet", "-stylesheet", good}, "skipped=0 sheet=file:///" + good, QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    const cwtest::ChildRun child =
        cwtest::RunThisProgram(QStringLiteral("StyleSheetOptionChild.*"), c.args, {QString::fromLatin1(kChildSwitch)});
    ASSERT_TRUE(child.ended) << "the start did not end";
    const QString& out = child.out;
    EXPECT_TRUE(child.normalExit) << child.err.toStdString();
    EXPECT_EQ(child.exitCode, 0) << out.toStdString();
    const QString report = out.mid(out.indexOf(QLatin1String("skipped="))).section(QLatin1Char('\n'), 0, 0);
    EXPECT_EQ(report, c.report) << out.toStdString();
    if (!c.told.isEmpty()) EXPECT_TRUE(out.contains(c.told)) << out.toStdString();
  }
}
