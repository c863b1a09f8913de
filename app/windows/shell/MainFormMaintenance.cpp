// The main window's maintenance commands: compacting and restoring the
// databases through the backup library's two objects, and the version check
// and the support message through the online-support library.
#include "MainForm.h"

#include "BackupLibrary.h"
#include "Database.h"
#include "Dialogs.h"
#include "FenceDiagramCommands.h"
#include "HelpContexts.h"
#include "libraries/LibraryForm.h"
#include "MenuRules.h"
#include "Modules.h"
#include "Prefer.h"
#include "Projects.h"
#include "SupportLibrary.h"
#include "UnsavedWindows.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScopeGuard>
#include <cmath>
#include <utility>

namespace {
// Program name of the project database files, given to both compactions.
const QString kProgramName = QStringLiteral("CORDWANE");
} // namespace

void TMainForm::CompactProjectDatabaseClick() {
  if (!CompactObject) return;
  CompactObject->SetHelpID(int(plat::HelpContext::CompactProject));
  CompactObject->CompactProjectDatabase(kProgramName, DataDB.get(), Prefs().DatabaseDirectory);
}

void TMainForm::CompactMainDatabasesClick() {
  if (!CompactObject) return;
  CompactObject->CompactMainDatabases(kProgramName, LodrinDB.get(), ProjectsDB.get(), Prefs().DatabaseDirectory);
}

namespace {

// What a database file holds, to tell whether a restore put another copy in
// its place; empty when it cannot be read.
QByteArray ContentDigest(const QString& fileName) {
  QFile file(fileName);
  if (fileName.isEmpty() || !file.open(QIODevice::ReadOnly)) return {};
  QCryptographicHash digest(QCryptographicHash::Sha256);
  digest.addData(&file);
  return digest.result();
}

// Whether a database component works on the file.
bool Holds(const plat::Database& db, const QString& file) {
  if (db.FileName().isEmpty() || file.isEmpty()) return false;
  const QString a = QFileInfo(db.FileName()).canonicalFilePath();
  return !a.isEmpty() && a == QFileInfo(file).canonicalFilePath();
}

} // namespace

void TMainForm::RestoreProjectDatabaseClick() {
  if (!BackupObject) return;
  BackupObject->SetHelpID(int(plat::HelpContext::RestoreProject));
  RestoreDatabase(QStringLiteral("PROJ"), DataDB.get());
}

void TMainForm::RestoreProjectListDatabaseClick() {
  if (BackupObject) RestoreDatabase(QStringLiteral("PROJLIST"), ProjectsDB.get());
}

void TMainForm::RestoreMainDatabaseClick() {
  if (BackupObject) RestoreDatabase(QStringLiteral("MAIN"), CordwaneDB.get());
}

void TMainForm::RestoreDatabase(const QString& kind, plat::Database* database) {
  restoreWatch_ = {};
  BackupObject->RestoreBackupFile(kind, database);
  const RestoreWatch watch = std::exchange(restoreWatch_, RestoreWatch{});
  // The windows agreed before the file was replaced; they follow it only
  // when it was (a restore that failed put the file back as it was).
  if (watch.of != RestoreWatch::Of::Nothing && ContentDigest(watch.file) != watch.content)
    ReopenAfterRestore(watch.of);
}

bool TMainForm::ReadFrom(QWidget* child, RestoreWatch::Of of) {
  if (!child) return false;
  const QString cls = shell::ClassNameOf(child);
  if (cls == QLatin1String("TFenceDiagramForm")) {
    // A template window reads and saves the program database; a section
    // window reads and saves the project database (what it reads of the
    // program database, its template and the master strata, its save never
    // writes there).
    const auto* editor = dynamic_cast<const IFenceDiagramCommands*>(child);
    const bool templateWindow = editor && editor->DocumentKind() == 2;
    return of == (templateWindow ? RestoreWatch::Of::Program : RestoreWatch::Of::Project);
  }
  if (cls == QLatin1String("TLocationMapForm") || cls == QLatin1String("TFenceDiagram3DForm"))
    return of == RestoreWatch::Of::Project;
  // The symbol libraries live in the master project list.
  return LibraryWindowOf(child) && of == RestoreWatch::Of::ProjectList;
}

namespace {

// The question before a restore gives up the unsaved work of these windows.
QString RestoreQuestion(const QString& file, const QStringList& windows) {
  const bool one = windows.size() == 1;
  return QStringLiteral("Restoring the backup replaces %1, the database %2 read from. %3 unsaved changes will be "
                        "lost:\n\n%4\n\nRestore the backup?")
      .arg(QFileInfo(file).fileName(), one ? QStringLiteral("this window was") : QStringLiteral("these windows were"),
           one ? QStringLiteral("Its") : QStringLiteral("Their"), windows.join(QLatin1Char('\n')));
}

} // namespace

QStringList TMainForm::UnsavedWindowTitles() const {
  QStringList titles;
  for (QMdiSubWindow* sub : mdi_->subWindowList())
    if (QWidget* child = sub->widget(); child && shell::HoldsUnsavedWork(child)) titles << child->windowTitle();
  return titles;
}

bool TMainForm::AskBeforeRestoring(const QString& file) {
  restoreWatch_ = {};
  // Another project's database: no window was read from it.
  RestoreWatch::Of of = RestoreWatch::Of::Nothing;
  if (CurrentDb.IsProjectOpen() && Holds(*DataDB, file))
    of = RestoreWatch::Of::Project;
  else if (Holds(*CordwaneDB, file))
    of = RestoreWatch::Of::Program;
  else if (Holds(*ProjectsDB, file))
    of = RestoreWatch::Of::ProjectList;
  else
    return true;
  // One question for every window whose unsaved work the restore gives
  // up. It saves nothing: what it saved would be replaced a moment later.
  QStringList unsaved;
  for (QMdiSubWindow* sub : mdi_->subWindowList()) {
    QWidget* child = sub->widget();
    if (ReadFrom(child, of) && shell::HoldsUnsavedWork(child)) unsaved << child->windowTitle();
  }
  if (!unsaved.isEmpty() && plat::MessageBox(RestoreQuestion(file, unsaved), QStringLiteral("Warning"),
                                             plat::MB_OKCANCEL | plat::MB_ICONWARNING, this) != plat::IDOK)
    return false;
  restoreWatch_ = {of, file, ContentDigest(file)};
  return true;
}

void TMainForm::ReopenAfterRestore(RestoreWatch::Of of) {
  // What these windows show was read before the restore: saved now, it
  // would go back over what was restored. They were asked before the file
  // was replaced and close now without a further question. The windows of
  // the other databases stay as they are.
  for (QMdiSubWindow* sub : mdi_->subWindowList()) {
    QWidget* child = sub->widget();
    if (!child || !ReadFrom(child, of)) continue;
    if (TLibraryForm* library = LibraryWindowOf(child)) {
      library->Closing = true;
      sub->close();
      delete sub;
    } else if (shell::ClassNameOf(child) == QLatin1String("TFenceDiagramForm")) {
      delete sub;
    }
  }
  if (of == RestoreWatch::Of::Project) {
    // The map, the 3D views and the strata lists are read again: the project
    // is opened again from the restored database. Its own windows are gone
    // already, and the opening closes no other: the template and library
    // windows were not read from the project's database.
    const bool mapShown = !LocationMap.isNull();
    DeleteWindowsOfClass("TFenceDiagram3DForm");
    DeleteWindowsOfClass("TLocationMapForm");
    const shell::ProjectRow row{CurrentDb.ProjectNumber, CurrentDb.ProjectName, CurrentDb.Directory};
    shell::OpenResult opened = shell::OpenResult::Failed;
    {
      // The opening asks no window and closes none. However it ends, even by
      // an error, later switches ask about the windows and close them again,
      // and a project not opened again is no longer shown as open: its
      // windows are gone and its databases may not be the restored ones.
      auto closeWindows = std::exchange(projects_->CloseProjectWindows, [] { return true; });
      const auto putBack = qScopeGuard([&] {
        if (opened != shell::OpenResult::Opened) shell::CloseProject(*projects_);
        projects_->CloseProjectWindows = std::move(closeWindows);
      });
      opened = shell::OpenProject(*projects_, row);
    }
    if (opened == shell::OpenResult::Opened) {
      if (mapShown) OpenLocationMap();
    } else {
      plat::MessageBox(QStringLiteral("The project \"%1\" was not opened again after the restore. No project is "
                                      "open; use Open Project to open it.")
                           .arg(row.Name.isEmpty() ? row.Number : row.Name),
                       QStringLiteral("Warning"), plat::MB_OK | plat::MB_ICONWARNING, this);
    }
  } else if (of == RestoreWatch::Of::ProjectList) {
    // The library commands list what the restored file holds.
    LoadLibraryList();
  }
  UpdateMenusAndToolbars();
}

// ---------------------------------------------------------------------------
// Online support

namespace {
// The program's version as the libraries take it: 2.02 is 202.
int VersionNumber(float version) { return int(std::lround(double(version) * 100.0)); }

// How many slots the loaded library's TOnlineSupportClass has. A library
// older than the export that tells it has the first twelve.
int OnlineSupportSlots(plat::HMODULE library) {
  auto* count = plat::FindFunction<OnlineSupportClassSlotsFn>(library, kOnlineSupportClassSlotsExport);
  return count ? count() : kOnlineSupportClassSlotsOfOldLibraries;
}
} // namespace

bool TMainForm::CheckForUpgrade(bool askedByUser, bool* problemTold) {
  if (problemTold) *problemTold = false;
  if (!SuplinkLibrary) return false;
  auto* create = plat::FindFunction<CreateOnlineSupportClassFn>(SuplinkLibrary, kCreateOnlineSupportClassExport);
  TOnlineSupportClass* support = create ? create() : nullptr;
  if (!support) return false;
  // An older library is driven through the slots it has: its check tells
  // nothing of a server out of reach, so the caller's answer stands.
  const int slotCount = OnlineSupportSlots(SuplinkLibrary);
  support->SetProgram(QStringLiteral("Cordwane2"));
  support->SetUpdateInterval(Prefs().UpdateInterval);
  support->SetTemDir(Prefs().TemporaryDirectory);
  if (slotCount > 12) support->SetAskedByUser(askedByUser);
  UpgradePending = support->CheckForUpdate(VersionNumber(ProgramVersion));
  if (problemTold && slotCount > 13) *problemTold = support->ProblemTold();
  if (UpgradePending) {
    support->SetFormCaption(QStringLiteral("Cordwane 2 Upgrade Form"));
    support->SetProgressBarLabel(QStringLiteral("Downloading Cordwane 2 Update"));
    support->SetProgramExe(QStringLiteral("cordwane.exe"));
    support->SetDownLoadExe(QStringLiteral("CordwaneAutoUpgrade.exe"));
    support->AddDir(Prefs().DatabaseDirectory, QStringLiteral("Cordwane_Upgrade\\Database\\"));
    support->AddDir(Prefs().BitmapDirectory, QStringLiteral("Cordwane_Upgrade\\Cordwane\\Bitmaps"));
    support->AddDir(ProgramFolder(), QStringLiteral("Cordwane_Upgrade\\Cordwane\\"));
    support->Initialize();
  }
  if (auto* destroy = plat::FindFunction<DestroyOnlineSupportClassFn>(SuplinkLibrary, kDestroyOnlineSupportClassExport))
    destroy(support);
  return UpgradePending;
}

void TMainForm::UpgradeCordwaneClick() {
  bool problemTold = false;
  if (!CheckForUpgrade(true, &problemTold)) {
    // One answer: what failed, when the library told it, or else this.
    if (!problemTold) plat::ShowMessage(QStringLiteral("There are no updates available."));
    return;
  }
  UpgradePending = true;
  if (!FormClose()) {
    // A window kept its unsaved work and the program goes on: the upgrade
    // is withdrawn, or a later exit would start it without asking. The
    // command asks again when chosen again.
    UpgradePending = false;
    return;
  }
  FormDestroy();
  terminate_ = true;
  QCoreApplication::quit();
}

void TMainForm::EmailSectionToVornClick() {
  const auto refuse = [this](const QString& text) {
    plat::MessageBox(text, QStringLiteral("Error"), plat::MB_OK | plat::MB_ICONERROR, this);
  };
  const QString nothingOpen = QStringLiteral("Please Open the CrossSection or template that you want send to Vorn Support.");
  IFenceDiagramCommands* editor = ActiveChild() ? ActiveEditor() : nullptr;
  const int kind = editor ? editor->DocumentKind() : 0;
  if (kind != 1 && kind != 2) {
    refuse(nothingOpen);
    return;
  }
  const QDir temp(Prefs().TemporaryDirectory);
  // A fresh install has no temporary folder yet; one that cannot be made is
  // told by the export.
  if (!Prefs().TemporaryDirectory.isEmpty()) QDir().mkpath(temp.path());
  const QString sectionFile = temp.filePath(QStringLiteral("CrossSection.sec"));
  const QString templateFile = temp.filePath(QStringLiteral("CWTemplateFile.ftm"));
  bool exported = true;
  if (kind == 1) {
    // The whole section (content code 14) with every stratum (selector 0).
    exported = editor->ExportCrossSectionFile(sectionFile, 14, 0);
    if (exported && !editor->SectionTemplateName().isEmpty()) exported = editor->ExportTemplateFile(templateFile);
  } else {
    exported = editor->ExportTemplateFile(templateFile);
  }
  if (!exported) {
    refuse(QStringLiteral("Please CrossSection or template that you want send to Vorn Support."));
    return;
  }
  SendToTechnicalSupport(kind == 1 ? QStringLiteral("FENCE") : QStringLiteral("TEMPLATE"));
}

void TMainForm::SendToTechnicalSupport(const QString& kind) {
  if (!SuplinkLibrary) {
    plat::ShowMessage(QStringLiteral("Suplink.so was not loaded correctly."));
    return;
  }
  auto* create = plat::FindFunction<CreateTechnicalSupportFormFn>(SuplinkLibrary, kCreateTechnicalSupportFormExport);
  if (!create) {
    plat::ShowMessage(QStringLiteral("Cound not create OnlineTechicalSupport Interface"));
    return;
  }
  ITechnicalSupport* support = create();
  if (!support) return;
  const TPrefer& p = Prefs();
  const QDir temp(p.TemporaryDirectory);
  support->SetProgVersion(VersionNumber(ProgramVersion));
  support->SetProgID(QStringLiteral("Cordwane2"));
  support->SetProgName(QStringLiteral("Cordwane 2"));
  support->SetProjID(CurrentDb.ProjectNumber);
  support->SetProjDir(CurrentDb.Directory);
  support->SetMainDBDir(p.DatabaseDirectory);
  support->SetMainDBFileName(QStringLiteral("cordwane2.mdb"));
  const bool fence = kind == QLatin1String("FENCE");
  support->SetLogFile(fence ? temp.filePath(QStringLiteral("CrossSection.sec")) : QString());
  support->SetLogFileName(fence ? QStringLiteral("CrossSection.sec") : QString());
  support->SetTemplateFile(temp.filePath(QStringLiteral("CWTemplateFile.ftm")));
  support->SetTemplateFileName(QStringLiteral("CWTemplateFile.ftm"));
  support->SetProjectDBFileName(CurrentDb.ProjectNumber + QStringLiteral("cordwane.mdb"));
  support->AddDir(QStringLiteral("Database Directory : ") + p.DatabaseDirectory);
  support->AddDir(QStringLiteral("Bitmap Directory : ") + p.BitmapDirectory);
  support->AddDir(QStringLiteral("Tempory Directory : ") + p.TemporaryDirectory);
  support->AddDir(QStringLiteral("Default Directory : ") + p.DefaultDirectory);
  support->AddDir(QStringLiteral("Lodrin Directory : ") + p.LodrinProgram);
  support->AddDir(QStringLiteral("Program Directory : ") + ProgramFolder());
  support->ShowModal();
  if (auto* destroy =
          plat::FindFunction<DestroyTechnicalSupportFormFn>(SuplinkLibrary, kDestroyTechnicalSupportFormExport))
    destroy(support);
}
