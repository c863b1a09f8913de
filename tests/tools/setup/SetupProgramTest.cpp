// cwsetup run as a process, as a person runs it from a shell: its options
// are answered or refused before anything is written, and folders given on
// the command line are filled.
#include "PrintQString.h"
#include "TestSupport.h"
#include "model/SampleProject.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace {

// What one run left behind. The exit code means something only when `ended` is true; otherwise it
// stays at -1.
struct SetupRun {
  bool ended = false;
  int exitCode = -1;
  QString out;
  QString err;
};

// cwsetup with `arguments`, started in `workingFolder` for a user whose home
// is `home`: the settings and the data folders the program falls back on all
// lie in that home.
SetupRun RunSetup(const QStringList& arguments, const QString& home, const QString& workingFolder) {
  // Starts from the real environment so the program still finds what it needs to run, then
  // overrides only what decides where it writes.
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("HOME"), home);
  // If set on the machine, the XDG variables take precedence over HOME. Left in place, they could
  // lead the program to write outside `home`, where the checks on that folder would not see it.
  for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "CORDWANE_CONFIG_DIR"})
    environment.remove(QString::fromLatin1(name));
  QProcess setup;
  setup.setProcessEnvironment(environment);
  setup.setWorkingDirectory(workingFolder);
  // Arguments are passed as a list with no shell between, so empty and blank ones reach the
  // program unchanged.
  setup.start(QStringLiteral(CW_SETUP_PROGRAM), arguments);
  SetupRun run;
  // False for a program that could not start, one still running after two minutes and one that
  // crashed.
  run.ended = setup.waitForFinished(120000) && setup.exitStatus() == QProcess::NormalExit;
  if (!run.ended) {
    // A program that overran is stopped and waited for, so that it is gone before its output is
    // read and `setup` is destroyed.
    setup.kill();
    setup.waitForFinished();
  }
  run.exitCode = run.ended ? setup.exitCode() : -1;
  run.out = QString::fromLocal8Bit(setup.readAllStandardOutput());
  run.err = QString::fromLocal8Bit(setup.readAllStandardError());
  return run;
}

// Every file and folder below `folder`, hidden ones included.
QStringList Contents(const QString& folder) {
  // Paths are relative to `folder` and in no fixed order. A folder that does not exist gives an
  // empty list, just as an empty one does.
  QStringList found;
  QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) found << QDir(folder).relativeFilePath(it.next());
  return found;
}

} // namespace

// The cases cover an option before and after folder names, a lone "-", and "--help=yes", which is
// refused although "--help" is accepted. The home and working folders must start empty, since any
// entry found after the run counts as written by the program.
TEST(SetupProgram, OptionsAreAnsweredOrRefusedWithoutWritingAnything) {
  const struct {
    QStringList arguments;
    bool usage;            // prints its usage and ends well, else refuses
    const char* refused;   // the option named in the refusal
  } cases[] = {
      {{"--help"}, true, nullptr},
      {{"-h"}, true, nullptr},
      {{"--frobnicate"}, false, "--frobnicate"},
      {{"-x"}, false, "-x"},
      {{"--help=yes"}, false, "--help=yes"},
      {{"Data", "--verbose"}, false, "--verbose"},
      {{"Data", "Bitmaps", "-"}, false, "-"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
    const QString home = cwtest::TempDir("home");
    const QString working = cwtest::TempDir("working");
    const SetupRun run = RunSetup(c.arguments, home, working);
    // Must come before the exit code is looked at: a run that did not end reports -1, which would
    // satisfy the "not 0" check for refusals.
    ASSERT_TRUE(run.ended) << run.err.toStdString();
    if (c.usage) {
      EXPECT_EQ(run.exitCode, 0);
      EXPECT_TRUE(run.out.startsWith(QLatin1String("Usage: cwsetup [database folder [bitmap folder]]\n")))
          << run.out.toStdString();
      EXPECT_TRUE(run.out.contains(QLatin1String("-h, --help"))) << run.out.toStdString();
      EXPECT_EQ(run.err, QString());
    } else {
      EXPECT_NE(run.exitCode, 0);
      EXPECT_EQ(run.out, QString());
      // The whole error text is compared, so any extra warning on that stream fails the case too.
      EXPECT_EQ(run.err, QStringLiteral("cwsetup: unknown option \"%1\"; nothing was written.\n"
                                        "Try \"cwsetup --help\" for the usage.\n")
                             .arg(QLatin1String(c.refused)));
    }
    // No folder named after the option or the arguments, no data set or
    // settings in the home folder.
    EXPECT_EQ(Contents(working), QStringList());
    EXPECT_EQ(Contents(home), QStringList());
  }
}

// The table also fixes which complaint wins. An argument of blanks counts as empty, an empty
// database folder is reported even when a bitmap folder follows, and with three arguments the
// count is reported although the last one is empty.
TEST(SetupProgram, FolderArgumentsThatNameNoFolderAreRefusedWithoutWritingAnything) {
  const struct {
    QStringList arguments;
    const char* why;
  } cases[] = {
      {{""}, "the database folder given is an empty name"},
      {{"  "}, "the database folder given is an empty name"},
      {{"", "Bitmaps"}, "the database folder given is an empty name"},
      {{"Data", ""}, "the bitmap folder given is an empty name"},
      {{"Data", "Bitmaps", "Extra"},
       "too many arguments (3 given, at most 2: the database folder and the bitmap folder)"},
      {{"Data", "Bitmaps", ""}, "too many arguments (3 given, at most 2: the database folder and the bitmap folder)"},
  };
  for (const auto& c : cases) {
    // Quotes go round each argument so that empty ones show in a failure: an empty name followed
    // by Bitmaps reads as "" "Bitmaps".
    SCOPED_TRACE(("\"" + c.arguments.join(QStringLiteral("\" \"")) + "\"").toStdString());
    const QString home = cwtest::TempDir("home");
    const QString working = cwtest::TempDir("working");
    const SetupRun run = RunSetup(c.arguments, home, working);
    ASSERT_TRUE(run.ended) << run.err.toStdString();
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, QString());
    EXPECT_EQ(run.err, QStringLiteral("cwsetup: %1; nothing was written.\n"
                                      "Try \"cwsetup --help\" for the usage.\n")
                           .arg(QLatin1String(c.why)));
    EXPECT_EQ(Contents(working), QStringList());
    EXPECT_EQ(Contents(home), QStringList());
  }
}

TEST(SetupProgram, FoldersGivenAreFilledAndTheSampleProjectIsNamed) {
  const QString home = cwtest::TempDir("home");
  const QString working = cwtest::TempDir("working");
  const SetupRun run = RunSetup({QStringLiteral("Data"), QStringLiteral("Bitmaps")}, home, working);
  ASSERT_TRUE(run.ended) << run.err.toStdString();
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  // Three lines, each ended by a newline, split into four parts with the last one empty: the
  // project's id, its name, its folder, and nothing after them. The size is asserted first because
  // the parts are then read by index.
  const QStringList lines = run.out.split(QLatin1Char('\n'));
  ASSERT_EQ(lines.size(), 4) << run.out.toStdString();
  EXPECT_EQ(lines[0], QLatin1String(schema::kSampleProjectId));
  EXPECT_EQ(lines[1], QLatin1String(schema::kSampleProjectName));
  EXPECT_EQ(lines[3], QString());
  // The folders named, relative to the working folder, and nothing else.
  const QString data = QDir(working).filePath(QStringLiteral("Data"));
  const QString bitmaps = QDir(working).filePath(QStringLiteral("Bitmaps"));
  // A relative path is resolved against the working folder the program ran in, and an absolute one
  // is left as it is, so either form passes.
  const QString project = QDir(working).absoluteFilePath(lines[2]);
  EXPECT_TRUE(QFileInfo(project).isDir()) << project.toStdString();
  // The added slash makes the project lie inside Data; without it a sibling such as "Data2" would
  // match as well.
  EXPECT_TRUE(project.startsWith(data + QLatin1Char('/'))) << project.toStdString();
  // Also fails if the folder was never created, since Contents is empty then.
  EXPECT_FALSE(Contents(data).isEmpty());
  EXPECT_FALSE(Contents(bitmaps).isEmpty());
  // Looks at the top level only, in QDir's default order by name, which puts Bitmaps before Data.
  // A stray hidden entry would fail the comparison.
  EXPECT_EQ(QDir(working).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList({QStringLiteral("Bitmaps"), QStringLiteral("Data")}));
}
