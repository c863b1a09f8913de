#pragma once
// Projects: the master project list, opening, closing, importing and
// deleting a project.
//
// A project is a folder holding the project database (<id>cordwane.mdb) and
// the log database of the sibling log program (<id>lodrin.mdb); every
// project has one row in table Projects of the master list
// "derazavadev.izo" in the database folder.
//
// The routines work on the main window's state, lent to them as a
// ProjectState: the current-project record, the four databases, the
// settings, and a few hooks into the window (its caption, closing its child
// windows, menu enabling, the backup object).
//
// Rules kept throughout:
// - A project id is used as one file-name component; an id with a path
//   separator or ".." is refused with a message, and every path is built
//   with path functions.
// - Opening is all or nothing: until the new project's folder, files and
//   password have passed, the current project, its databases and TCurrentDb
//   stay as they were; switching then closes every window of the old
//   project first.
#include "CurrentDb.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QWidget;
struct StrataStruct;
struct TMainFormSettings;
struct TPrefer;

namespace plat {
class Database;
}

namespace shell {

// File names in the database folder.
inline constexpr const char* kMasterListBackupFile = "vozudeziviv.bak";
inline constexpr const char* kSieveDatabaseSuffix = "granulo.mdb";

// The main window's state the project routines work on. Pointers must stay
// valid while a routine runs; hooks may be empty.
struct ProjectState {
  TCurrentDb* CurrentDb = nullptr;
  plat::Database* ProjectsDB = nullptr; // master project list
  plat::Database* DataDB = nullptr;     // project database of the open project
  plat::Database* LodrinDB = nullptr;   // log database of the open project
  TPrefer* Prefs = nullptr;             // DatabaseDirectory; written with SaveSettings
  TMainFormSettings* Settings = nullptr; // the last-project values
  QWidget* Window = nullptr;            // owner of the dialogs; its caption names the project
  // Closes every child window of the main window, asking to save changed
  // documents; false when a window stayed open.
  std::function<bool()> CloseProjectWindows;
  // The titles of the child windows that hold changes not yet saved.
  std::function<QStringList()> UnsavedWindows;
  // Brings menus and toolbars up to date.
  std::function<void()> UpdateMenus;
  // Tells the backup object the open project (id, folder).
  std::function<void(const QString&, const QString&)> TellBackup;
  // Never stored: the map's values of the last project.
  QString LastReferenceGrid;
  QString LastLocation;
};

// One row of table Projects.
struct ProjectRow {
  QString Number;
  QString Name;
  QString Directory;
  friend bool operator==(const ProjectRow&, const ProjectRow&) = default;
};

// ---- paths -------------------------------------------------------------------
QString MasterListPath(const QString& databaseFolder);
QString MasterListBackupPath(const QString& databaseFolder);
QString BlankDatabasePath(const QString& databaseFolder);
// <folder>/<id>granulo.mdb; empty for an unsafe id.
QString SieveDatabasePath(const QString& folder, const QString& projectId);

// True for an id that can name the project's files (one file-name
// component: not empty, no separator, no "..").
bool IsValidProjectId(const QString& id);
// The message shown when an id is refused.
QString InvalidProjectIdMessage(const QString& id);
// Shows that message (caption "Project ID Error").
void ShowInvalidProjectId(const QString& id, QWidget* owner);

// The shipped sample projects ("Cordwane Tutorial", "Samples", "Cordwane1",
// "Cordwane2", "Cordwane3", compared exactly) open from the folder of their
// id in the database folder when their stored folder does not exist.
QString ProjectFolderFor(const QString& id, const QString& storedFolder, const QString& databaseFolder);

// ---- master list -------------------------------------------------------------
// The rows of Projects in stored order. Throws plat::EDatabaseError.
std::vector<ProjectRow> ReadProjectRows(plat::Database& projectsDb);
// True when a row with that id exists. Throws plat::EDatabaseError.
bool ProjectIdUsed(plat::Database& projectsDb, const QString& id);
// Sets the folder of a project's row. Throws plat::EDatabaseError.
void SetProjectDirectory(plat::Database& projectsDb, const QString& id, const QString& folder);
// Adds a row (id, name = id, folder). Throws plat::EDatabaseError.
void InsertImportedProject(plat::Database& projectsDb, const QString& id, const QString& folder);
// Copies the master list to "vozudeziviv.bak" beside it, replacing an older
// copy. The master list database is let go first (it reopens on demand).
// False when the copy could not be made.
bool BackUpMasterList(plat::Database& projectsDb, const QString& databaseFolder);

// True when the project's DescMode is non-zero; false when the column or
// the row is missing or reading fails.
bool GetDescMode(plat::Database& projectsDb, const QString& projectNumber);

// ---- passwords ---------------------------------------------------------------
// Asks for the password of the project whose database is the given file,
// through its own connection (the open project is not touched). True when
// the file is missing, has no password, or the user gave it.
bool CheckProjectFilePassword(const QString& projectDbPath, const QString& projectNumber, QWidget* owner);

// ---- opening and closing -----------------------------------------------------
enum class OpenResult {
  Opened,      // the project is open
  NoDatabases, // the folder holds neither database (the open dialog ends with Cancel)
  Failed,      // stopped with a message; nothing changed
  Refused,     // the password was not given; nothing changed
  Kept,        // a window of the old project stayed open; nothing changed
};

// Opens a project of the master list (the open dialog's OK): the sample
// folder rule, a copy of the blank project database into a folder that has
// only a log database (never over an existing file), the password, then
// the switch: the old project's windows are closed, the databases pointed
// at the new files and the opening finished (FinishOpening). A file under
// a database's name that is not a database (a folder, a pipe, a device) is
// refused with a message. `reportMissing` off: a folder holding neither
// database gives NoDatabases without a message (the start-up's last
// project).
OpenResult OpenProject(ProjectState& state, const ProjectRow& row, bool reportMissing = true);

// Finishes an opening whose TCurrentDb and databases already point at the
// project (the start-up paths): when its folder is missing or its password
// is refused, no project is open afterwards (both project databases let go,
// TCurrentDb's id, folder and name empty) and false is returned.
bool ProjectOpened(ProjectState& state);

// The part of an opening after the password: caption, last-project values,
// description mode, strata sync, settings, schema upgrade, backup object.
void FinishOpening(ProjectState& state);

// Close Project: closes every child window (false, with the project still
// open, when one stayed open), lets go of both project databases, resets the
// caption and empties TCurrentDb (its DescMode stays).
bool CloseProject(ProjectState& state);

// ---- deletion ----------------------------------------------------------------
struct DeleteOutcome {
  bool RowRemoved = false;
  QString RowError;        // why the row could not be removed
  QStringList Removed;     // files deleted
  QStringList NotRemoved;  // files that exist and could not be deleted
};
// Removes the project's row of Projects, then its project, log and sieve
// databases from its folder (files that are not there are passed over).
// When the row cannot be removed no file is touched. An id that is not a
// file name removes the row only.
DeleteOutcome DeleteProjectData(plat::Database& projectsDb, const ProjectRow& row);

// The text shown after a deletion.
QString DeleteOutcomeMessage(const DeleteOutcome& outcome);

} // namespace shell
