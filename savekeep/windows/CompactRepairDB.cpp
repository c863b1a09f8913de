/*
 * Compacts databases at the user's request: a single project's database picked from a list, or the
 * log program's database and the project list of one folder. Both entry points ask for
 * confirmation first, work out the file and the stem for its companions, and pass them to
 * CompactOne, which runs the compaction and shows the outcome. A database component lent by the
 * caller is closed while its file is worked on and is then put back as it was found.
 */
#include "CompactRepairDB.h"

#include "Database.h"
#include "DatabaseCompaction.h"
#include "Dialogs.h"
#include "SelectProjectForm.h"
#include "model/DatabaseSchema.h"
#include "shell/Passwords.h"
#include "Application.h"
#include "Messages.h"

#include <QDir>
#include <QFileInfo>

namespace {
void Error(const QString& text, QWidget* owner) {
  plat::MessageBox(text, QStringLiteral("Error"), plat::MB_OK | plat::MB_ICONERROR, owner);
}
bool Confirmed(const QString& text, QWidget* owner) {
  return plat::MessageBox(text, QStringLiteral("Confirm"), plat::MB_YESNO | plat::MB_ICONQUESTION, owner) ==
         plat::IDYES;
}
} // namespace

QWidget* TCompactRepairDB::Owner() const {
  return qobject_cast<QWidget*>(plat::WindowFromHandle(plat::MainFormHandle()));
}

// The companions go into the file's own folder: /data/12abc.mdb with the stem 12abc gives
// 12abc.bak, 12abc.tmp and 12abc.tbk in /data. The stem need not match the file's name, so files
// that share a folder need different stems to keep their companions apart.
void TCompactRepairDB::CompactOne(const QString& file, const QString& companionStem, plat::Database* component,
                                  const QString& success, const QString& error) {
  const QString stem = QDir(QFileInfo(file).path()).filePath(companionStem);
  // Read before Close, which would otherwise hide that the component has to be opened again.
  const bool wasOpen = component && component->Connected();
  if (component) component->Close();
  const savekeep::CopyResult result = savekeep::CompactDatabaseFile(
      {file, stem + QStringLiteral(".bak"), stem + QStringLiteral(".tmp"), stem + QStringLiteral(".tbk")});
  // Runs after success and failure alike, and before the message box, so the component is back
  // while the box waits. One that came in closed stays closed.
  if (component && wasOpen) {
    try {
      component->Open();
    } catch (const std::exception&) {
      // It opens itself again when next used.
    }
  }
  if (result)
    plat::MessageBox(success, QStringLiteral("Information"), plat::MB_OK | plat::MB_ICONINFORMATION, Owner());
  else
    Error(error + QStringLiteral("\n") + result.Message, Owner());
}

void TCompactRepairDB::CompactProjectDatabase(QString programName, plat::Database* projectDb, QString folder) {
  if (!Confirmed(QStringLiteral("Are you sure you want to compact a project database?"), Owner())) return;
  const QString name = programName.toLower();
  // Set before the chooser is shown, so it keeps this path even when the user then cancels.
  ProjListPath = QDir(folder).filePath(ProjListFileName);
  TSelectProjectForm chooser(Owner());
  chooser.MasterDatabase = ProjListPath;
  // The open project, whose database the program lent, comes selected.
  if (projectDb)
    chooser.OpenProjectNumber =
        TSelectProjectForm::ProjectNumberOfFile(projectDb->FileName(), name + QStringLiteral(".mdb"));
  chooser.setWindowTitle(QStringLiteral("Compact Project"));
  chooser.HelpID = HelpID;
  chooser.HelpFileName = HelpFileName;
  if (plat::ShowModal(chooser) != plat::mrOk || chooser.ChosenRow() == 0) return;
  const SProjectEntry project = chooser.Chosen();
  // Project number 12 and program name ABC give 12abc.mdb.
  const QString fileName = project.ProjectNumber + name + QStringLiteral(".mdb");
  // The number and the whole name both have to be plain file-name components, so that neither can
  // lead out of the project's folder. An empty directory is refused because the path would become
  // relative to the current directory.
  if (!schema::IsSafeFileComponent(project.ProjectNumber) || !schema::IsSafeFileComponent(fileName) ||
      project.Directory.isEmpty()) {
    Error(QStringLiteral("The project number \"%1\" cannot name a database file.").arg(project.ProjectNumber), Owner());
    return;
  }
  const QString file = QDir(project.Directory).filePath(fileName);
  if (!QFileInfo(file).isFile()) {
    Error(QStringLiteral("Project database does not exist!"), Owner());
    return;
  }
  {
    // The password check uses a connection of its own, closed on either answer, so that it does
    // not hold the file when CompactOne starts.
    plat::Database db(file);
    const bool given = shell::CheckProjectPassword(db, project.ProjectNumber, Owner());
    db.Close();
    if (!given) return;
  }
  // The component the program lent holds the open project; it lets go of
  // its file whichever project is compacted.
  CompactOne(file, project.ProjectNumber + name, projectDb, QStringLiteral("Compacting was successful!!!"),
             QStringLiteral("Error occured while attempting to compacting the database! Restored the original!!"));
}

void TCompactRepairDB::CompactMainDatabases(QString programName, plat::Database* logDb,
                                            plat::Database* projectListDb, QString folder) {
  if (!Confirmed(QStringLiteral("Are you sure you want to compact your main databases?"), Owner())) return;
  const QString name = programName.toLower();
  // The log program's main database of the database folder, where that
  // program keeps one; an install without it is told so and the project
  // list is compacted all the same. The program database is left alone.
  const QString logFile = QDir(folder).filePath(QStringLiteral("lodrin.mdb"));
  // The two databases are handled independently: a missing or failed log database does not stop
  // the project list from being compacted.
  if (QFileInfo(logFile).isFile())
    CompactOne(logFile, name, logDb, QStringLiteral("Compacting main database was successful!!!"),
               QStringLiteral("Error occured while attempting to compact main database! Restored the original!!"));
  else
    Error(QStringLiteral("main database database does not exist!"), Owner());
  const QString listFile = QDir(folder).filePath(QLatin1String(schema::kMasterListFile));
  if (QFileInfo(listFile).isFile())
    CompactOne(listFile, QStringLiteral("vozudeziviv"), projectListDb,
               QStringLiteral("Compacting derazavadev.izo was successful!!!"),
               QStringLiteral("Error occured while attempting to compact vornproject database! Restored the original!!"));
  else
    Error(QStringLiteral("vozudeziviv database does not exist!"), Owner());
}
