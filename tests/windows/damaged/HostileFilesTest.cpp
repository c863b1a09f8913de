// Hostile files and start-up: databases and settings files that are not
// files (a folder, a named pipe, a link to a device), settings files far too
// large, and command lines naming unusable project ids. Each is met through
// the real start-up and project-opening paths of the main window; a refusal
// is told once and leaves the window as it was: no project shown as open
// without its database, the user's files untouched.
#include "EditorTestSupport.h"

#include "Prefer.h"
#include "RegIniFile.h"
#include "model/SampleProject.h"
#include "shell/Projects.h"

#include <QAction>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <sys/stat.h>

using editortest::Env;

namespace {

enum class Kind { Folder, Pipe, DeviceLink };

const char* KindName(Kind k) {
  switch (k) {
  case Kind::Folder: return "folder";
  case Kind::Pipe: return "named pipe";
  case Kind::DeviceLink: return "link to /dev/zero";
  }
  return "";
}

// Puts something that is not a regular file under the path.
void MakeHostile(const QString& path, Kind kind) {
  QFile::remove(path);
  switch (kind) {
  case Kind::Folder: ASSERT_TRUE(QDir().mkpath(path)); break;
  case Kind::Pipe: ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); break;
  case Kind::DeviceLink: ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path)); break;
  }
}

// The message boxes a refusal shows: all but the packages a test program
// folder lacks, reported at every start.
QStringList Told(const QStringList& messages) {
  QStringList told;
  for (const QString& m : messages) {
    const QString text = m.section(QLatin1Char('|'), 1);
    if (!text.endsWith(QLatin1String("module was not loaded successfully")) &&
        !text.startsWith(QLatin1String("Could not Find")))
      told << m;
  }
  return told;
}

// What shows whether, and which, project is open.
struct WindowState {
  QString caption;
  QString id, name, folder;
  QString dataFile, logFile;
  bool dataOpen = false, logOpen = false;
  bool closeProjectEnabled = false, openSectionEnabled = false;
  QString lastProject;
  friend bool operator==(const WindowState&, const WindowState&) = default;
};

std::ostream& operator<<(std::ostream& os, const WindowState& s) {
  return os << "caption '" << s.caption.toStdString() << "' id '" << s.id.toStdString() << "' name '"
            << s.name.toStdString() << "' folder '" << s.folder.toStdString() << "' data '"
            << s.dataFile.toStdString() << "' " << s.dataOpen << " log '" << s.logFile.toStdString() << "' "
            << s.logOpen << " close-project " << s.closeProjectEnabled << " open-section "
            << s.openSectionEnabled << " last '" << s.lastProject.toStdString() << "'";
}

WindowState StateOf(TMainForm& w) {
  w.UpdateMenusAndToolbars();
  WindowState s;
  s.caption = w.windowTitle();
  s.id = w.CurrentDb.ProjectNumber;
  s.name = w.CurrentDb.ProjectName;
  s.folder = w.CurrentDb.Directory;
  s.dataFile = w.DataDB->FileName();
  s.logFile = w.LodrinDB->FileName();
  s.dataOpen = w.DataDB->Connected();
  s.logOpen = w.LodrinDB->Connected();
  s.closeProjectEnabled = w.Action(QStringLiteral("CloseProject"))->isEnabled();
  s.openSectionEnabled = w.Action(QStringLiteral("OpenXSecBtn"))->isEnabled();
  s.lastProject = w.Settings().LastProject;
  return s;
}

// A window with no project open.
WindowState NoProject(TMainForm& w) {
  WindowState s;
  s.caption = QStringLiteral("Cordwane");
  s.lastProject = w.Settings().LastProject;
  return s;
}

// Starts a new main window on the test's program folder with a command
// line; the deferred start-up (which opens the command line's project)
// runs. The messages of the start are kept.
void Restart(Env& env, const QStringList& params) {
  env.window.reset();
  env.messages.clear();
  TMainFormOptions o;
  o.Params = params;
  o.ProgramFolder = env.programFolder;
  o.SectionOpenDelayMs = 0;
  env.window = std::make_unique<TMainForm>(o);
  QCoreApplication::processEvents();
}

// A project folder for id "P1": the project database a copy of the
// sample's, the file `hostile` names made hostile.
struct DamagedProject {
  QString folder = cwtest::TempDir("hostile");
  QString projectDb = QDir(folder).filePath(QStringLiteral("P1cordwane.mdb"));
  QString logDb = QDir(folder).filePath(QStringLiteral("P1lodrin.mdb"));

  DamagedProject(const Env& env, bool projectHostile, Kind kind) {
    if (projectHostile) {
      MakeHostile(projectDb, kind);
    } else {
      EXPECT_TRUE(QFile::copy(env.ProjectDbPath(), projectDb));
      MakeHostile(logDb, kind);
    }
  }
  QString Hostile(bool projectHostile) const { return projectHostile ? projectDb : logDb; }
};

struct DatabaseCase {
  bool projectHostile; // else the log database
  Kind kind;
};

const DatabaseCase kDatabaseCases[] = {
    {true, Kind::Folder},  {true, Kind::Pipe},  {true, Kind::DeviceLink},
    {false, Kind::Folder}, {false, Kind::Pipe}, {false, Kind::DeviceLink},
};

std::string Describe(const DatabaseCase& c) {
  return std::string(c.projectHostile ? "project database" : "log database") + " is a " + KindName(c.kind);
}

// The settings file of the program, redirected to a folder of the test's
// own for as long as the object lives.
struct OwnConfigFolder {
  QString folder = cwtest::TempDir("config");
  OwnConfigFolder() { plat::TRegIniFile::SetConfigFolder(folder); }
  ~OwnConfigFolder() { plat::TRegIniFile::SetConfigFolder(QString()); }
  QString File() const {
    return plat::TRegIniFile::FileNameForKey(QString::fromLatin1(plat::TRegIniFile::ProgramKey));
  }
};

QByteArray Fingerprint(const QString& path) {
  const QFileInfo info(path);
  if (!info.isFile()) return QByteArray(info.isDir() ? "folder" : info.isSymLink() ? "link" : "other") +
                             QFile::encodeName(info.symLinkTarget());
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return "unreadable";
  return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Md5).toHex();
}

} // namespace

// A database that is a folder, a pipe or a device, named on the command
// line: one message naming the file, and the window starts with no project.
TEST(HostileFiles, CommandLineProjectWhoseDatabaseIsNotAFileLeavesNoProjectOpen) {
  for (const DatabaseCase& c : kDatabaseCases) {
    SCOPED_TRACE(Describe(c));
    Env env;
    const DamagedProject project(env, c.projectHostile, c.kind);
    Restart(env, {QStringLiteral("P1"), QStringLiteral("Damaged"), project.folder});
    const QStringList told = Told(env.messages);
    ASSERT_EQ(told.size(), 1) << told.join("\n").toStdString();
    EXPECT_TRUE(told[0].contains(project.Hostile(c.projectHostile))) << told[0].toStdString();
    EXPECT_TRUE(told[0].contains(QLatin1String("not a database file"))) << told[0].toStdString();
    EXPECT_EQ(StateOf(*env.window), NoProject(*env.window));
  }
}

// The same opening on a window that has a project open: the refusal keeps
// that project open, as it was.
TEST(HostileFiles, RefusedProjectKeepsTheOpenProject) {
  for (const DatabaseCase& c : kDatabaseCases) {
    SCOPED_TRACE(Describe(c));
    Env env;
    const WindowState before = StateOf(*env.window);
    ASSERT_TRUE(before.dataOpen);
    const DamagedProject project(env, c.projectHostile, c.kind);
    env.window->OpenProjectFromParams(QStringLiteral("P1"), QStringLiteral("Damaged"), project.folder);
    EXPECT_EQ(Told(env.messages).size(), 1) << env.messages.join('\n').toStdString();
    EXPECT_EQ(StateOf(*env.window), before);
  }
}

// The last project of the settings, opened at start-up, is such a project:
// one message, no project open, the settings keep naming it.
TEST(HostileFiles, LastProjectWhoseDatabaseIsNotAFileLeavesNoProjectOpen) {
  for (const DatabaseCase& c : kDatabaseCases) {
    SCOPED_TRACE(Describe(c));
    Env env;
    const DamagedProject project(env, c.projectHostile, c.kind);
    env.window.reset();
    const OwnConfigFolder config;
    env.main.LastProject = QStringLiteral("P1");
    env.main.LastProjectName = QStringLiteral("Damaged");
    env.main.LastProjectDirectory = project.folder;
    Prefs().SkipIntroduction = true;
    SaveSettings(Prefs(), env.main);
    Restart(env, {});
    const QStringList told = Told(env.messages);
    ASSERT_EQ(told.size(), 1) << told.join("\n").toStdString();
    EXPECT_TRUE(told[0].contains(project.Hostile(c.projectHostile))) << told[0].toStdString();
    EXPECT_EQ(StateOf(*env.window), NoProject(*env.window));
    EXPECT_EQ(env.window->Settings().LastProject, QStringLiteral("P1"));
  }
}

// Command lines naming an id that cannot name files, or none: one message,
// no project open. The folder holds a sound project under each id that the
// file system could take, so only the id check stands in the way.
TEST(HostileFiles, CommandLineWithAnUnusableProjectIdOpensNothing) {
  const QString ids[] = {
      QString(),
      QStringLiteral("   "),
      QStringLiteral(".."),
      QStringLiteral("../Samples"),
      QStringLiteral("a/b"),
      QStringLiteral("a\\b"),
      QStringLiteral("P1\n"),
      QStringLiteral("P\x01" "1"),
      QString(300, QLatin1Char('x')),
  };
  for (const QString& id : ids) {
    SCOPED_TRACE(id.left(40).toStdString());
    Env env;
    const QString folder = cwtest::TempDir("ids");
    // Where the file system allows it, a sound copy under that id.
    if (!id.contains(QLatin1Char('/')) && id.toUtf8().size() < 240)
      QFile::copy(env.ProjectDbPath(), QDir(folder).filePath(id + QStringLiteral("cordwane.mdb")));
    Restart(env, {id, QStringLiteral("Hostile"), folder});
    const QStringList told = Told(env.messages);
    ASSERT_EQ(told.size(), 1) << told.join("\n").toStdString();
    EXPECT_TRUE(told[0].startsWith(QLatin1String("Project ID Error|"))) << told[0].toStdString();
    EXPECT_LT(told[0].size(), 600);
    EXPECT_EQ(StateOf(*env.window), NoProject(*env.window));
    // On a window with a project open, that project stays.
    Restart(env, {QStringLiteral("a"), QStringLiteral("b")});
    env.window->OpenProjectFromParams(env.installed.projectId, env.installed.projectName,
                                      env.installed.projectFolder);
    const WindowState before = StateOf(*env.window);
    ASSERT_TRUE(before.dataOpen);
    env.messages.clear();
    EXPECT_FALSE(env.window->OpenProjectFromParams(id, QStringLiteral("Hostile"), folder));
    EXPECT_EQ(Told(env.messages).size(), 1);
    EXPECT_EQ(StateOf(*env.window), before);
  }
}

// A settings file that is a pipe, a folder, a link to a device or far too
// large: the program starts at once with its defaults, says so once, and
// leaves the file as it was when it ends (its settings are not written over
// it).
TEST(HostileFiles, SettingsFileThatCannotBeUsedGivesDefaultsAndIsKept) {
  enum class Settings { Pipe, Folder, DeviceLink, Huge };
  for (const Settings kind : {Settings::Huge, Settings::Folder, Settings::DeviceLink, Settings::Pipe}) {
    SCOPED_TRACE(int(kind));
    Env env;
    env.window.reset();
    // The defaults name the database folder under the user's data folder.
    schema::InstallShippedData(prefer::DefaultDatabaseDirectory(), prefer::DefaultBitmapDirectory());
    const OwnConfigFolder config;
    const QString file = config.File();
    QDir().mkpath(QFileInfo(file).absolutePath());
    switch (kind) {
    case Settings::Pipe: MakeHostile(file, Kind::Pipe); break;
    case Settings::Folder: MakeHostile(file, Kind::Folder); break;
    case Settings::DeviceLink: MakeHostile(file, Kind::DeviceLink); break;
    case Settings::Huge: {
      // A sound settings file, grown to ten megabytes.
      QFile f(file);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write("[Directories]\nDatabase=/nowhere/at/all\n");
      const QByteArray line = QByteArray("[Filler") + QByteArray(90, 'x');
      for (int i = 0; f.size() < 10 * 1024 * 1024; ++i) f.write(line + QByteArray::number(i) + "]\nKey=1\n");
      break;
    }
    }
    const QByteArray before = Fingerprint(file);
    Restart(env, {QStringLiteral("a"), QStringLiteral("b")});
    const QStringList told = Told(env.messages);
    ASSERT_EQ(told.size(), 1) << told.join("\n").toStdString();
    EXPECT_TRUE(told[0].startsWith(QLatin1String("Warning - Settings|"))) << told[0].toStdString();
    EXPECT_TRUE(told[0].contains(file)) << told[0].toStdString();
    EXPECT_EQ(Prefs().DatabaseDirectory, prefer::DefaultDatabaseDirectory());
    EXPECT_TRUE(env.window->ProjectsDB->Connected());
    // Settings written during the run and at its end go elsewhere.
    SaveSettings(Prefs(), env.window->Settings());
    env.window.reset();
    EXPECT_EQ(Fingerprint(file), before);
  }
}

// A project database that is a link to a database elsewhere: opening the
// project would put the engine's journal (and every save) beside the link's
// target. One message naming the link, no project open, nothing written
// where it points.
TEST(HostileFiles, ProjectDatabaseThatIsALinkIsNotOpened) {
  Env env;
  const QString elsewhere = cwtest::TempDir("elsewhere");
  const QString target = QDir(elsewhere).filePath(QStringLiteral("theirs.mdb"));
  ASSERT_TRUE(QFile::copy(env.ProjectDbPath(), target));
  const QString folder = cwtest::TempDir("linked");
  const QString link = QDir(folder).filePath(QStringLiteral("P1cordwane.mdb"));
  ASSERT_TRUE(QFile::link(target, link));
  ASSERT_TRUE(QFile::copy(schema::LogDatabasePath(env.installed.projectFolder, env.installed.projectId),
                          QDir(folder).filePath(QStringLiteral("P1lodrin.mdb"))));
  const QByteArray before = Fingerprint(target);
  Restart(env, {QStringLiteral("P1"), QStringLiteral("Linked"), folder});
  const QStringList told = Told(env.messages);
  ASSERT_EQ(told.size(), 1) << told.join("\n").toStdString();
  EXPECT_TRUE(told[0].contains(link + QStringLiteral(" is a symbolic link"))) << told[0].toStdString();
  EXPECT_EQ(StateOf(*env.window), NoProject(*env.window));
  env.window.reset();
  EXPECT_EQ(Fingerprint(target), before);
  EXPECT_EQ(QDir(elsewhere).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("theirs.mdb")});
}

// A settings file that is a link to another file: the run uses the
// defaults, says so once, and the file it points to is never replaced.
TEST(HostileFiles, SettingsFileThatIsALinkIsNotWrittenThrough) {
  Env env;
  env.window.reset();
  schema::InstallShippedData(prefer::DefaultDatabaseDirectory(), prefer::DefaultBitmapDirectory());
  const OwnConfigFolder config;
  const QString file = config.File();
  QDir().mkpath(QFileInfo(file).absolutePath());
  const QString elsewhere = cwtest::TempDir("elsewhere");
  const QString target = QDir(elsewhere).filePath(QStringLiteral("profile"));
  {
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("someone else's file\n");
  }
  ASSERT_TRUE(QFile::link(target, file));
  const QByteArray before = Fingerprint(target);
  Restart(env, {QStringLiteral("a"), QStringLiteral("b")});
  const QStringList told = Told(env.messages);
  ASSERT_EQ(told.size(), 1) << told.join("\n").toStdString();
  EXPECT_TRUE(told[0].startsWith(QLatin1String("Warning - Settings|"))) << told[0].toStdString();
  EXPECT_TRUE(told[0].contains(QLatin1String("symbolic link"))) << told[0].toStdString();
  SaveSettings(Prefs(), env.window->Settings());
  env.window.reset();
  EXPECT_EQ(Fingerprint(target), before);
  EXPECT_TRUE(QFileInfo(file).isSymLink());
  EXPECT_EQ(QDir(elsewhere).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("profile")});
}

// A settings folder that cannot be used: one whose name is not valid UTF-8
// (read as text it would turn into another folder's name), one that cannot
// be made (a file stands where a folder of its path would be), one that
// exists but takes no file (a folder of the kernel's file system, which
// refuses even the superuser). The program starts, says so once, and
// writes nowhere else in its place.
TEST(HostileFiles, SettingsFolderThatCannotBeUsedIsToldOnce) {
  enum class Place { NameNotText, CannotBeMade, TakesNoFile };
  for (const Place place : {Place::NameNotText, Place::CannotBeMade, Place::TakesNoFile}) {
    SCOPED_TRACE(int(place));
    Env env;
    env.window.reset();
    schema::InstallShippedData(prefer::DefaultDatabaseDirectory(), prefer::DefaultBitmapDirectory());
    const QString parent = cwtest::TempDir("config-parent");
    const QByteArray oldVariable = qgetenv("CORDWANE_CONFIG_DIR");
    QString expected;  // what the message names
    switch (place) {
    case Place::NameNotText: {
      // Named by the environment, as a desktop names it: its bytes as they are.
      plat::TRegIniFile::SetConfigFolder(QString());
      qputenv("CORDWANE_CONFIG_DIR", QFile::encodeName(parent) + "/settings-\xff\xfe");
      expected = QStringLiteral("not valid UTF-8");
      break;
    }
    case Place::CannotBeMade: {
      QFile blocker(QDir(parent).filePath("blocker"));
      ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
      plat::TRegIniFile::SetConfigFolder(QDir(parent).filePath("blocker/config"));
      expected = QStringLiteral("cannot be written (it cannot be made there)");
      break;
    }
    case Place::TakesNoFile: {
      const QString config = QDir(parent).filePath("config");
      ASSERT_TRUE(QDir().mkpath(config));
      ASSERT_TRUE(QFile::link(QStringLiteral("/sys/kernel"), QDir(config).filePath("Vorn")));
      plat::TRegIniFile::SetConfigFolder(config);
      expected = QStringLiteral("cannot be written. ");
      break;
    }
    }
    Restart(env, {QStringLiteral("a"), QStringLiteral("b")});
    const QStringList told = Told(env.messages);
    ASSERT_EQ(told.size(), 1) << told.join("\n").toStdString();
    EXPECT_TRUE(told[0].startsWith(QLatin1String("Warning - Settings|"))) << told[0].toStdString();
    EXPECT_TRUE(told[0].contains(expected)) << told[0].toStdString();
    EXPECT_TRUE(env.window->ProjectsDB->Connected());
    // Saving during the run and at its end tells nothing more, and nothing
    // lands in another folder.
    SaveSettings(Prefs(), env.window->Settings());
    env.window.reset();
    Restart(env, {QStringLiteral("a"), QStringLiteral("b")});
    EXPECT_TRUE(Told(env.messages).isEmpty()) << Told(env.messages).join("\n").toStdString();
    env.window.reset();
    const QStringList left = QDir(parent).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    switch (place) {
    case Place::NameNotText: EXPECT_TRUE(left.isEmpty()) << left.join(", ").toStdString(); break;
    case Place::CannotBeMade: EXPECT_EQ(left, QStringList{QStringLiteral("blocker")}); break;
    case Place::TakesNoFile: EXPECT_EQ(left, QStringList{QStringLiteral("config")}); break;
    }
    plat::TRegIniFile::SetConfigFolder(QString());
    if (oldVariable.isEmpty())
      qunsetenv("CORDWANE_CONFIG_DIR");
    else
      qputenv("CORDWANE_CONFIG_DIR", oldVariable);
  }
}
