/*
 * Keeps the master list of projects and moves the program from one project to another: it builds
 * file paths, reads and changes rows of the Projects table, and opens, closes and deletes
 * projects. Opening goes through checks first, then the switch of the two database connections,
 * then FinishOpening, which records settings, syncs strata and upgrades the schema. All of this
 * works on one shared ProjectState, whose window, settings and callbacks may be absent and are
 * tested before use. A project id becomes part of file names, so IsValidProjectId has to pass
 * before paths are built from it and used.
 */
#include "Projects.h"

#include "Database.h"
#include "Dialogs.h"
#include "Passwords.h"
#include "Prefer.h"
#include "StrataLists.h"
#include "model/ColumnList.h"
#include "model/DatabaseSchema.h"
#include "model/SchemaUpgrade.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWidget>

namespace shell {

namespace {

const QString kCaption = QStringLiteral("Cordwane");

// Empty when there are no preferences.
QString DatabaseFolder(const ProjectState& state) { return state.Prefs ? state.Prefs->DatabaseDirectory : QString(); }

void SetCaption(ProjectState& state, const QString& text) {
  if (state.Window) state.Window->setWindowTitle(text);
}

// Closes the connection before its file name is cleared, so that no later Open can fall back on
// the old project's file. A null connection is ignored.
void LetGoOf(plat::Database* db) {
  if (!db) return;
  db->Close();
  db->SetFileName(QString());
}

// No project is open afterwards: both project databases let go, the id,
// folder and name emptied.
void EmptyCurrentProject(ProjectState& state) {
  state.CurrentDb->ProjectNumber.clear();
  state.CurrentDb->Directory.clear();
  state.CurrentDb->ProjectName.clear();
  LetGoOf(state.DataDB);
  LetGoOf(state.LodrinDB);
  SetCaption(state, kCaption);
}

// Something is there under the name (a dangling link too).
bool Present(const QString& path) {
  // exists() follows a link and is false when its target is gone, so isSymLink() is needed to
  // count a dangling link as present.
  const QFileInfo info(path);
  return info.exists() || info.isSymLink();
}

// Opens a database file on a connection of its own, to see that it is one.
bool CanOpen(plat::Database& probe, const QString& path, QString* error) {
  // On success the probe stays open: OpenProject goes on using it for the password check and, at
  // the start, as the project's own connection.
  try {
    probe.Open(path);
    // Reading the table list belongs to the test: an error here counts just like a failed open.
    probe.TableNames();
    return true;
  } catch (const plat::EDatabaseError& e) {
    *error = e.Message();
    return false;
  }
}

} // namespace

// ---- paths --------------------------------------------------------------------

QString MasterListPath(const QString& databaseFolder) {
  return QDir(databaseFolder).filePath(QString::fromLatin1(schema::kMasterListFile));
}

QString MasterListBackupPath(const QString& databaseFolder) {
  return QDir(databaseFolder).filePath(QString::fromLatin1(kMasterListBackupFile));
}

QString BlankDatabasePath(const QString& databaseFolder) {
  return QDir(databaseFolder).filePath(QString::fromLatin1(schema::kBlankProjectFile));
}

QString SieveDatabasePath(const QString& folder, const QString& projectId) {
  // An invalid id gives an empty path, so callers must not take the result for a real file without
  // a check.
  if (!IsValidProjectId(projectId)) return QString();
  return QDir(folder).filePath(projectId + QString::fromLatin1(kSieveDatabaseSuffix));
}

bool IsValidProjectId(const QString& id) { return schema::IsSafeFileComponent(id); }

QString InvalidProjectIdMessage(const QString& id) {
  // The id is shown as far as a message can show it: control characters
  // as "?", a very long one cut.
  QString shown;
  // Works on the first 80 UTF-16 units: "A", a tab and "B" are shown as "A?B", and an id of 100
  // units as its first 80 followed by "...". Exactly 80 are shown whole.
  for (const QChar c : id.left(80)) shown += c.category() == QChar::Other_Control ? QChar(u'?') : c;
  if (id.size() > 80) shown += QStringLiteral("...");
  // The arg() call binds to the last literal only, before the parts are joined, so a "%1" inside
  // the id itself is left as it is.
  return QStringLiteral("The project ID '") + shown +
         QStringLiteral("' cannot be used: a project ID is part of its database file names and must not be "
                        "blank, contain '/', '\\', '..' or control characters, or be longer than %1 bytes.")
             .arg(schema::kMaxFileComponentBytes);
}

void ShowInvalidProjectId(const QString& id, QWidget* owner) {
  plat::MessageBox(InvalidProjectIdMessage(id), QStringLiteral("Project ID Error"), plat::MB_OK | plat::MB_ICONERROR,
                   owner);
}

// The sample projects may be moved with the database folder: their stored folder is used only
// while it exists, otherwise a subfolder named after the id. For "Samples" with a stale folder and
// a database folder "/data" the result is "/data/Samples". Other ids get their stored folder back
// unchecked, even when it is empty.
QString ProjectFolderFor(const QString& id, const QString& storedFolder, const QString& databaseFolder) {
  static const char* const samples[] = {"Cordwane Tutorial", "Samples", "Cordwane1", "Cordwane2", "Cordwane3"};
  for (const char* s : samples) {
    if (id == QLatin1String(s)) {
      if (!storedFolder.isEmpty() && QFileInfo(storedFolder).isDir()) return storedFolder;
      return QDir(databaseFolder).filePath(id);
    }
  }
  return storedFolder;
}

// ---- master list ----------------------------------------------------------------

std::vector<ProjectRow> ReadProjectRows(plat::Database& projectsDb) {
  // The columns are read by name below, so their order in the table does not matter; the order
  // clause fixes the order of the rows.
  plat::Query q(&projectsDb, QStringLiteral("SELECT * FROM Projects") + QString::fromLatin1(plat::TableOrderClause));
  q.Open();
  std::vector<ProjectRow> rows;
  for (q.First(); !q.Eof(); q.Next())
    rows.push_back({q.AsString(QStringLiteral("ProjectNumber")), q.AsString(QStringLiteral("ProjectName")),
                    q.AsString(QStringLiteral("Directory"))});
  return rows;
}

bool ProjectIdUsed(plat::Database& projectsDb, const QString& id) {
  // The id is bound as a parameter, so quotes in it cannot break the statement.
  plat::Query q(&projectsDb, QStringLiteral("SELECT ProjectNumber FROM Projects WHERE ProjectNumber = :ProjectParam"));
  q.SetParam(QStringLiteral("ProjectParam"), id);
  q.Open();
  return q.RecordCount() > 0;
}

void SetProjectDirectory(plat::Database& projectsDb, const QString& id, const QString& folder) {
  // Changes the master list only; no files are moved. An id without a row changes nothing.
  projectsDb.Execute(QStringLiteral("UPDATE Projects SET Directory = :Dir WHERE ProjectNumber = :ProjectParam"),
                     {{QStringLiteral("Dir"), folder}, {QStringLiteral("ProjectParam"), id}});
}

void InsertImportedProject(plat::Database& projectsDb, const QString& id, const QString& folder) {
  // The id also serves as the project name. No duplicate is looked for here; ProjectIdUsed answers
  // that beforehand.
  projectsDb.Execute(QStringLiteral("INSERT INTO Projects (ProjectNumber, ProjectName, Directory) "
                                    "VALUES (:Id, :Name, :Dir)"),
                     {{QStringLiteral("Id"), id}, {QStringLiteral("Name"), id}, {QStringLiteral("Dir"), folder}});
}

bool BackUpMasterList(plat::Database& projectsDb, const QString& databaseFolder) {
  // The connection is closed before its file is copied, and it is left closed on every return.
  projectsDb.Close();
  const QString master = MasterListPath(databaseFolder);
  const QString copy = MasterListBackupPath(databaseFolder);
  // Tested before the old backup is removed, so a missing master list does not cost the existing
  // copy.
  if (!QFileInfo(master).isFile()) return false;
  // QFile::copy refuses to overwrite, so the old backup has to go first.
  if (QFileInfo::exists(copy) && !QFile::remove(copy)) return false;
  return QFile::copy(master, copy);
}

bool GetDescMode(plat::Database& projectsDb, const QString& projectNumber) {
  // A missing column, a missing row and a database error all count as the mode being off, so
  // callers need no error handling of their own.
  try {
    const schema::ColumnList columns(projectsDb, QStringLiteral("Projects"));
    if (!columns.ColumnExists(QStringLiteral("DescMode"))) return false;
    plat::Query q(&projectsDb, QStringLiteral("SELECT DescMode FROM Projects WHERE ProjectNumber = :Id"));
    q.SetParam(QStringLiteral("Id"), projectNumber);
    q.Open();
    if (q.IsEmpty()) return false;
    return q.AsInteger(0) != 0;
  } catch (const std::exception&) {
    return false;
  }
}

// ---- passwords ------------------------------------------------------------------

bool CheckProjectFilePassword(const QString& projectDbPath, const QString& projectNumber, QWidget* owner) {
  // Without a file there is no password to ask for, so the answer is true.
  if (projectDbPath.isEmpty() || !QFileInfo(projectDbPath).isFile()) return true;
  plat::Database db(projectDbPath);
  const bool given = CheckProjectPassword(db, projectNumber, owner);
  db.Close();
  return given;
}

// ---- opening and closing --------------------------------------------------------

OpenResult OpenProject(ProjectState& state, const ProjectRow& row, bool reportMissing) {
  // Nothing of the current project changes until the new files have opened, the password was given
  // and the open windows agreed to close. The result tells where it ended: NoDatabases when
  // neither file is there, Failed after an error message, Refused at the password, Kept when the
  // windows stayed open.
  QWidget* owner = state.Window;
  const QString id = row.Number;
  if (!IsValidProjectId(id)) {
    ShowInvalidProjectId(id, owner);
    return OpenResult::Failed;
  }
  const QString dbFolder = DatabaseFolder(state);
  const QString folder = ProjectFolderFor(id, row.Directory, dbFolder);
  const QString p = schema::ProjectDatabasePath(folder, id);
  const QString l = schema::LogDatabasePath(folder, id);
  const QString b = BlankDatabasePath(dbFolder);
  // Whatever is there under a database's name counts: a folder, a pipe or a
  // device is refused below with its own message, not taken for missing.
  const bool logExists = Present(l);

  if (!Present(p)) {
    if (!logExists) {
      if (reportMissing)
        plat::MessageBox(
            QStringLiteral("Project database directory does not exist. Select another project or create a new one."),
            QStringLiteral("Error - Directory Does Not Exist"), plat::MB_OKCANCEL | plat::MB_ICONERROR, owner);
      return OpenResult::NoDatabases;
    }
    // Only the log database is there: the project database is made anew from the blank one and the
    // log is kept.
    if (!QFileInfo(b).isFile()) {
      plat::MessageBox(QStringLiteral("Blank Database file can not be found. Contact Vorn."), QStringLiteral("Error"),
                       plat::MB_OK, owner);
      return OpenResult::Failed;
    }
    // QFile::copy never replaces an existing file.
    if (!QFile::copy(b, p) && !QFileInfo(p).isFile()) {
      plat::MessageBox(QStringLiteral("The blank project database could not be copied to ") + p + QStringLiteral("."),
                       QStringLiteral("Error"), plat::MB_OK | plat::MB_ICONERROR, owner);
      return OpenResult::Failed;
    }
  }

  // The new files must open before anything of the current project changes.
  // The project database's connection of this check then serves the
  // password check as well, so its tables are read once. With no project
  // open (the start) nothing can change: the project's own databases make
  // the check and are used on, so each file is opened and read once; should
  // the opening end before the switch, they are left closed as they were.
  const bool noneOpen =
      !state.CurrentDb->IsProjectOpen() && !state.DataDB->Connected() && !state.LodrinDB->Connected();
  QString error;
  plat::Database projectProbe, logProbe;
  plat::Database& projectCheck = noneOpen ? *state.DataDB : projectProbe;
  plat::Database& logCheck = noneOpen ? *state.LodrinDB : logProbe;
  // A closed connection can still carry a file name; both are remembered so that an abandoned
  // opening can put them back.
  const QString dataName = state.DataDB->FileName(), logName = state.LodrinDB->FileName();
  // Each exit between the first probe and the switch must go through here. With a project open it
  // only passes the result on, since the probes were separate connections.
  const auto endBeforeSwitch = [&](OpenResult result) {
    if (noneOpen) {
      state.DataDB->Close();
      state.DataDB->SetFileName(dataName);
      state.LodrinDB->Close();
      state.LodrinDB->SetFileName(logName);
    }
    return result;
  };
  // Returns true when the file could not be opened, after telling the user why.
  const auto refused = [&](plat::Database& probe, const QString& file) {
    if (CanOpen(probe, file, &error)) return false;
    plat::MessageBox(QStringLiteral("The database ") + file + QStringLiteral(" could not be opened. ") + error,
                     QStringLiteral("Error"), plat::MB_OK | plat::MB_ICONERROR, owner);
    return true;
  };
  // A missing log is not probed, because opening it could not succeed as a check of an existing
  // file; the project opens without it.
  if (refused(projectCheck, p) || (logExists && refused(logCheck, l))) return endBeforeSwitch(OpenResult::Failed);
  logProbe.Close();

  // The connection is kept open only when it is the project's own and goes on in use; a separate
  // probe is closed right after.
  const bool given = CheckProjectPassword(projectCheck, id, owner, /*keepOpen=*/noneOpen);
  projectProbe.Close();
  if (!given) return endBeforeSwitch(OpenResult::Refused);

  // The switch: the old project's windows go first.
  if (state.CloseProjectWindows && !state.CloseProjectWindows()) return endBeforeSwitch(OpenResult::Kept);

  // From here on the old windows are gone, so the opening either completes or ends with no project
  // open.
  if (noneOpen) {
    // Open on the new files already; a missing log database is only named.
    if (!logExists) state.LodrinDB->SetFileName(l);
  } else {
    try {
      // Each connection is closed before it gets its new name. A missing log database is named but
      // not opened.
      state.DataDB->Close();
      state.DataDB->SetFileName(p);
      state.DataDB->Open();
      state.LodrinDB->Close();
      state.LodrinDB->SetFileName(l);
      if (logExists) state.LodrinDB->Open();
    } catch (const plat::EDatabaseError& e) {
      // Checked a moment ago; should the files vanish in between, no project
      // is open rather than half of one.
      EmptyCurrentProject(state);
      plat::MessageBox(e.Message(), QStringLiteral("Error"), plat::MB_OK | plat::MB_ICONERROR, owner);
      if (state.UpdateMenus) state.UpdateMenus();
      return OpenResult::Failed;
    }
  }

  TCurrentDb& current = *state.CurrentDb;
  // Set only after both connections point to the new files, and before FinishOpening, which reads
  // the id, name and folder from here.
  current.ProjectNumber = id;
  current.ProjectName = row.Name;
  current.Directory = folder;
  // The map fills these again from its own settings of the new project.
  current.ReferenceGrid.clear();
  current.Location.clear();
  FinishOpening(state);
  return OpenResult::Opened;
}

// Finishes a project that CurrentDb and DataDB already describe, instead of switching to a new
// one. A bad id, a missing folder or a refused password leaves no project open and returns false.
bool ProjectOpened(ProjectState& state) {
  const TCurrentDb& current = *state.CurrentDb;
  if (!IsValidProjectId(current.ProjectNumber) || !QFileInfo(current.Directory).isDir()) {
    EmptyCurrentProject(state);
    return false;
  }
  if (!CheckProjectPassword(*state.DataDB, current.ProjectNumber, state.Window)) {
    EmptyCurrentProject(state);
    return false;
  }
  FinishOpening(state);
  return true;
}

// The common end of OpenProject and ProjectOpened. CurrentDb must be filled and DataDB set, since
// the settings, the strata sync and the schema upgrade all draw on them.
void FinishOpening(ProjectState& state) {
  TCurrentDb& current = *state.CurrentDb;
  SetCaption(state, QStringLiteral("Cordwane - ") + current.ProjectName);
  if (state.Settings) {
    state.Settings->LastProject = current.ProjectNumber;
    state.Settings->LastProjectName = current.ProjectName;
    state.Settings->LastProjectDirectory = current.Directory;
  }
  // After OpenProject both values are empty, as it clears them just before; after ProjectOpened
  // they are those CurrentDb already held.
  state.LastReferenceGrid = current.ReferenceGrid;
  state.LastLocation = current.Location;
  // The && binds before the ?:, so the result is 1 only when there is a master list and its flag
  // for this project is not zero.
  current.DescMode = state.ProjectsDB && GetDescMode(*state.ProjectsDB, current.ProjectNumber) ? 1 : 0;
  if (current.DescMode && state.ProjectsDB)
    SyncStrataWithLodrin(*state.DataDB, *state.LodrinDB, *state.ProjectsDB, current.ProjectNumber);
  // Saved before the upgrade, so the project is remembered as the last one even when the upgrade
  // reports an error.
  if (state.Prefs && state.Settings) SaveSettings(*state.Prefs, *state.Settings);
  try {
    // A failed upgrade is reported but does not close the project: the backup notice and the menus
    // still follow.
    schema::UpgradeProjectDatabase(*state.DataDB);
  } catch (const plat::EDatabaseError& e) {
    plat::MessageBox(QString::fromLatin1(plat::EDatabaseError::ClassName()) + e.Message(), QString(), plat::MB_OK,
                     state.Window);
  }
  if (state.TellBackup) state.TellBackup(current.ProjectNumber, current.Directory);
  if (state.UpdateMenus) state.UpdateMenus();
}

bool CloseProject(ProjectState& state) {
  // The windows are asked first; when they refuse, nothing has changed yet and the project stays
  // open.
  if (state.CloseProjectWindows && !state.CloseProjectWindows()) return false;
  LetGoOf(state.DataDB);
  LetGoOf(state.LodrinDB);
  SetCaption(state, kCaption);
  // The settings are not touched, so LastProject still names the project just closed.
  TCurrentDb& current = *state.CurrentDb;
  current.ProjectNumber.clear();
  current.Directory.clear();
  current.ProjectName.clear();
  current.ReferenceGrid.clear();
  current.Location.clear();
  if (state.UpdateMenus) state.UpdateMenus();
  return true;
}

// ---- deletion -------------------------------------------------------------------

DeleteOutcome DeleteProjectData(plat::Database& projectsDb, const ProjectRow& row) {
  // The row goes first and the files only after it succeeded, so a failed delete leaves a listed
  // project with its files intact.
  DeleteOutcome out;
  try {
    projectsDb.Execute(QStringLiteral("DELETE FROM Projects WHERE ProjectNumber = :ProjectParam"),
                       {{QStringLiteral("ProjectParam"), row.Number}});
    out.RowRemoved = true;
  } catch (const plat::EDatabaseError& e) {
    out.RowError = QString::fromLatin1(plat::EDatabaseError::ClassName()) + e.Message();
  }
  projectsDb.Close();
  // With an invalid id no file is touched, since the id would be part of the paths to remove.
  if (!out.RowRemoved || !IsValidProjectId(row.Number)) return out;
  for (const QString& file : {schema::ProjectDatabasePath(row.Directory, row.Number),
                              schema::LogDatabasePath(row.Directory, row.Number),
                              SieveDatabasePath(row.Directory, row.Number)}) {
    // A file that is not there appears in neither list, so a project without a log or sieve
    // database still counts as fully deleted.
    if (!QFileInfo::exists(file)) continue;
    if (QFile::remove(file))
      out.Removed << file;
    else
      out.NotRemoved << file;
  }
  return out;
}

QString DeleteOutcomeMessage(const DeleteOutcome& outcome) {
  // A row error comes before all else: no file was tried in that case, so both lists are empty.
  if (!outcome.RowRemoved) return outcome.RowError;
  if (outcome.NotRemoved.isEmpty()) return QStringLiteral("Successfully deleted the project!");
  return QStringLiteral("The project was removed from the project list, but these files could not be deleted:\n") +
         outcome.NotRemoved.join(QLatin1Char('\n'));
}

} // namespace shell
