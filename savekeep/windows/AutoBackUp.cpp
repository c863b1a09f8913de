#include "AutoBackUp.h"

#include "BackupNames.h"
#include "Database.h"
#include "DatabaseCopy.h"
#include "Dialogs.h"
#include "MessageNumbers.h"
#include "Messages.h"
#include "RegularFile.h"
#include "SelectBackupDatabaseForm.h"
#include "SelectProjectForm.h"
#include "model/DatabaseSchema.h"
#include "shell/Passwords.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QTimer>
#include <QWidget>

namespace {

const QStringList kKinds = {QStringLiteral("MAIN"), QStringLiteral("PROJ"), QStringLiteral("PROJLIST")};

void Tell(const QString& text, unsigned icon, QWidget* owner) {
  plat::MessageBox(text, icon == plat::MB_ICONERROR ? QStringLiteral("Error") : QStringLiteral("Information"),
                   plat::MB_OK | icon, owner);
}

// A path inside `folder` made of one file-name component; empty when the
// name is no single component.
QString Inside(const QString& folder, const QString& name) {
  if (folder.isEmpty() || !schema::IsSafeFileComponent(name)) return {};
  const QString path = QDir(folder).filePath(name);
  if (QFileInfo(path).absolutePath() != QDir(folder).absolutePath()) return {};
  return path;
}

// The tables every database of a kind holds, whatever its version: a
// backup without them is no copy of that database.
QStringList TablesOfKind(const QString& kind) {
  const std::vector<schema::TableDef>* tables = nullptr;
  if (kind == QLatin1String("MAIN"))
    tables = &schema::ProgramDatabaseTables();
  else if (kind == QLatin1String("PROJ"))
    tables = &schema::ProjectDatabaseTables();
  else if (kind == QLatin1String("PROJLIST"))
    tables = &schema::MasterListTables();
  QStringList names;
  if (tables)
    for (const schema::TableDef& t : *tables)
      if (!names.contains(QLatin1String(t.name), Qt::CaseInsensitive)) names << QLatin1String(t.name);
  return names;
}

void Reopen(plat::Database* database, bool wasOpen) {
  if (!database || !wasOpen) return;
  try {
    database->Open();
  } catch (const std::exception&) {
    // It opens itself again when next used.
  }
}

} // namespace

TAutoBackUp::TAutoBackUp() = default;
TAutoBackUp::~TAutoBackUp() = default;

QWidget* TAutoBackUp::Owner() const { return qobject_cast<QWidget*>(plat::WindowFromHandle(window_)); }

int TAutoBackUp::IntervalMs(int index) {
  static const int ms[] = {300000, 600000, 1200000, 1800000, 3600000, 7200000, 86400000, 259200000, 604800000};
  return index >= 0 && index <= 8 ? ms[index] : 300000;
}

const QTimer* TAutoBackUp::Timer(const QString& kind) const {
  const qsizetype i = kKinds.indexOf(kind);
  return i < 0 ? nullptr : timers_[size_t(i)].get();
}

TAutoBackUp::Source TAutoBackUp::SourceOf(const QString& kind) const {
  if (DefaultExtension.isEmpty()) return {};
  if (kind == QLatin1String("MAIN")) {
    if (MainDBName.isEmpty()) return {};
    return {Inside(MainDBDir, MainDBName + DefaultExtension), MainDBName};
  }
  if (kind == QLatin1String("PROJ")) {
    if (ProjectID.isEmpty() || !schema::IsSafeFileComponent(ProjectID)) return {};
    return {Inside(ProjDBDir, ProjectID + ProgramNameID + DefaultExtension), ProjectID + ProgramNameID};
  }
  if (kind == QLatin1String("PROJLIST")) {
    if (ProjectListID.isEmpty()) return {};
    // The master list under its own file name when the program gave it.
    const QString file =
        !ProjectListDBFile.isEmpty() ? ProjectListDBFile : Inside(MainDBDir, ProjectListID + DefaultExtension);
    return {file, ProjectListID};
  }
  return {};
}

void TAutoBackUp::CreateBackupFile(QString kind) {
  const Source source = SourceOf(kind);
  if (source.File.isEmpty() || source.Key.isEmpty() || BackupDir.isEmpty()) return;
  if (!QFileInfo(source.File).isFile()) return;
  const QString target = Inside(BackupDir, savekeep::BackupFileName(Now(), source.Key));
  if (target.isEmpty()) return;
  savekeep::CopyResult result;
  // A folder that cannot take the copies fails every kind alike: it is told
  // once, not once per timer.
  QString problem = kind;
  if (plat::IsSymbolicLink(BackupDir)) {
    result.Message = plat::SymbolicLinkMessage(BackupDir, QStringLiteral("backup folder"));
    problem = QStringLiteral("folder");
  } else if (!QDir().mkpath(BackupDir)) {
    result.Message = QStringLiteral("The backup folder %1 cannot be made.").arg(QDir::toNativeSeparators(BackupDir));
    problem = QStringLiteral("folder");
  } else {
    result = savekeep::CopyDatabaseToFile(source.File, target);
  }
  if (result) {
    failed_.remove(kind);
    failed_.remove(QStringLiteral("folder"));
    return;
  }
  // Reported once until a backup of that kind works again, so that a timer
  // does not stack up messages.
  if (failed_.contains(problem)) return;
  failed_.insert(problem);
  Tell(QStringLiteral("The backup of %1 could not be made.\n%2")
           .arg(QDir::toNativeSeparators(source.File), result.Message),
       plat::MB_ICONERROR, Owner());
}

void TAutoBackUp::DeleteOldBackups() {
  // Nothing is deleted through a link, wherever it points.
  if (BackupDir.isEmpty() || plat::IsSymbolicLink(BackupDir)) return;
  for (const QString& name : savekeep::BackupsToDelete(savekeep::ListDirectory(BackupDir))) {
    const QString path = Inside(BackupDir, name);
    if (!path.isEmpty()) QFile::remove(path);
  }
}

void TAutoBackUp::SetInterval(QString kind, int intervalIndex, bool on) {
  const qsizetype i = kKinds.indexOf(kind);
  if (i < 0) return;
  auto& timer = timers_[size_t(i)];
  timer.reset();
  if (!on || !window_) return;
  timer = std::make_unique<QTimer>();
  timer->setInterval(IntervalMs(intervalIndex));
  QObject::connect(timer.get(), &QTimer::timeout, [this, kind] {
    CreateBackupFile(kind);
    DeleteOldBackups();
  });
  timer->start();
}

void TAutoBackUp::RestoreBackupFile(QString kind, plat::Database* database) {
  QString display;
  if (kind == QLatin1String("MAIN"))
    display = MainDBName + QStringLiteral(".mdb File");
  else if (kind == QLatin1String("PROJ"))
    display = ProjectID + ProgramNameID + QStringLiteral(".mdb File");
  else if (kind == QLatin1String("PROJLIST"))
    display = ProjectListID + QStringLiteral(".mdb File");
  else
    return;
  QWidget* owner = Owner();
  if (plat::MessageBox(QStringLiteral("Are you sure you want to restore a backup copy of the ") + display,
                       QStringLiteral("Confirm"), plat::MB_YESNO | plat::MB_ICONQUESTION, owner) != plat::IDYES)
    return;

  QString key;
  QString target;
  if (kind == QLatin1String("PROJ")) {
    TSelectProjectForm chooser(owner);
    chooser.MasterDatabase = ProjectListDBFile;
    // The open project, whose database the program lent, comes selected.
    if (database)
      chooser.OpenProjectNumber =
          TSelectProjectForm::ProjectNumberOfFile(database->FileName(), ProgramNameID + DefaultExtension);
    if (!SelectCaption.isEmpty()) chooser.setWindowTitle(SelectCaption);
    chooser.HelpID = HelpID;
    chooser.HelpFileName = HelpFileName;
    if (plat::ShowModal(chooser) != plat::mrOk || chooser.ChosenRow() == 0) return;
    const SProjectEntry project = chooser.Chosen();
    key = project.ProjectNumber + ProgramNameID;
    target = schema::IsSafeFileComponent(project.ProjectNumber)
                 ? Inside(project.Directory, project.ProjectNumber + ProgramNameID + DefaultExtension)
                 : QString();
    if (target.isEmpty()) {
      Tell(QStringLiteral("The project number \"%1\" cannot name a database file.").arg(project.ProjectNumber),
           plat::MB_ICONERROR, owner);
      return;
    }
    display = project.ProjectNumber + ProgramNameID + QStringLiteral(".mdb File");
    // Only who may open the project may put an older copy in its place.
    if (QFileInfo(target).isFile()) {
      plat::Database projectDb(target);
      const bool given = shell::CheckProjectPassword(projectDb, project.ProjectNumber, owner);
      projectDb.Close();
      if (!given) return;
    }
  } else {
    const Source source = SourceOf(kind);
    key = source.Key;
    target = source.File;
  }

  const std::vector<SBackupFile> backups =
      savekeep::ListBackUpFiles(key, savekeep::ListDirectory(BackupDir));
  TSelectBackupDatabaseForm chooser(owner);
  chooser.Backups = backups;
  chooser.HelpID = HelpID;
  chooser.HelpFileName = HelpFileName;
  if (plat::ShowModal(chooser) != plat::mrOk || !chooser.Chosen()) return;
  const QString backup = Inside(BackupDir, chooser.Chosen()->FileName);
  if (backup.isEmpty() || !QFileInfo(backup).isFile()) return;
  if (target.isEmpty() || !QFileInfo(target).isFile()) {
    Tell(QStringLiteral("The ") + display + QStringLiteral(" does not exist!"), plat::MB_ICONINFORMATION, owner);
    return;
  }
  // The safety copy is written into the backup folder.
  if (plat::IsSymbolicLink(BackupDir)) {
    Tell(QStringLiteral("An Error occurred while restoring the ") + display + QStringLiteral("\n") +
             plat::SymbolicLinkMessage(BackupDir, QStringLiteral("backup folder")) +
             QStringLiteral("\nNothing was changed."),
         plat::MB_ICONERROR, owner);
    return;
  }
  const QString safety = Inside(BackupDir, key + QStringLiteral(".tbk"));
  const QString failure = QStringLiteral("An Error occurred while restoring the ") + display;
  const auto refuse = [&](const QString& why) {
    Tell(failure + QStringLiteral("\n") + why + QStringLiteral("\nNothing was changed."), plat::MB_ICONERROR, owner);
  };
  // The chosen backup is read once, into a copy of its own in the backup
  // folder: that copy is checked and is what goes in, so a backup file
  // replaced after it was read changes nothing of what is restored.
  QTemporaryFile checkedCopy(QDir(BackupDir).filePath(key + QStringLiteral("-XXXXXX.restoring")));
  if (!checkedCopy.open()) {
    refuse(QStringLiteral("No working copy of the backup can be made in %1.").arg(QDir::toNativeSeparators(BackupDir)));
    return;
  }
  checkedCopy.close();
  const QString copy = checkedCopy.fileName();
  // What the checks say of the copy they say of the chosen backup.
  const auto ofBackup = [&](QString message) {
    return message.replace(QDir::toNativeSeparators(copy), QDir::toNativeSeparators(backup));
  };
  if (const savekeep::CopyResult read = savekeep::CopyPlainFile(backup, copy); !read) {
    refuse(ofBackup(read.Message));
    return;
  }
  // A damaged backup, or a sound database of another kind (an empty one,
  // another program's, the log database), is refused before anything is
  // touched.
  if (const savekeep::CopyResult sound = savekeep::CheckDatabase(copy); !sound) {
    refuse(ofBackup(sound.Message));
    return;
  }
  if (const savekeep::CopyResult same = savekeep::CheckHoldsTables(copy, TablesOfKind(kind)); !same) {
    refuse(QStringLiteral("The chosen backup is no copy of the ") + display + QStringLiteral(": ") +
           ofBackup(same.Message));
    return;
  }
  if (BackupChecked) BackupChecked(backup);
  // The program's windows that show what the file holds are told first; when
  // their unsaved work is kept (the restore cancelled), nothing is replaced.
  QString replaced = target;
  if (plat::SendMessage(window_, WM_MAINFORM_RESTORING, 0, reinterpret_cast<plat::LPARAM>(&replaced)) ==
      MAINFORM_RESTORE_CANCEL)
    return;

  const bool wasOpen = database && database->Connected();
  if (database) database->Close();
  savekeep::CopyResult result = safety.isEmpty() ? savekeep::CopyResult{false, QStringLiteral("No safety copy can be made.")}
                                                 : savekeep::CopyPlainFile(target, safety);
  if (result) result = savekeep::ReplaceDatabaseContent(copy, target);
  Reopen(database, wasOpen);
  if (!result) {
    Tell(failure + QStringLiteral("\n") + ofBackup(result.Message), plat::MB_ICONERROR, owner);
    return;
  }
  Tell(QStringLiteral("Successfully restored the ") + display, plat::MB_ICONINFORMATION, owner);
}
