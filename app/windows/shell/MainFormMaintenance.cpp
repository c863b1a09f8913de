// The main window's maintenance commands: compacting and restoring the
// databases through the backup library's two objects, and the version check
// and the support message through the online-support library.
#include "MainForm.h"

#include "BackupLibrary.h"
#include "Database.h"
#include "Dialogs.h"
#include "FenceDiagramCommands.h"
#include "HelpContexts.h"
#include "MenuRules.h"
#include "Modules.h"
#include "Prefer.h"
#include "Projects.h"
#include "SupportLibrary.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <cmath>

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
  CompactObject->CompactMainDatabases(kProgramName, CordwaneDB.get(), ProjectsDB.get(), Prefs().DatabaseDirectory);
}

namespace {

// What a database file holds, to tell whether a restore put another copy in
// its place; empty when it cannot be read.
QByteArray ContentDigest(const plat::Database& db) {
  QFile file(db.FileName());
  if (db.FileName().isEmpty() || !file.open(QIODevice::ReadOnly)) return {};
  QCryptographicHash digest(QCryptographicHash::Sha256);
  digest.addData(&file);
  return digest.result();
}

} // namespace

void TMainForm::RestoreProjectDatabaseClick() {
  if (!BackupObject) return;
  const QByteArray before = CurrentDb.IsProjectOpen() ? ContentDigest(*DataDB) : QByteArray();
  BackupObject->SetHelpID(int(plat::HelpContext::RestoreProject));
  BackupObject->RestoreBackupFile(QStringLiteral("PROJ"), DataDB.get());
  // Another project's database may have been chosen: only a restore of the
  // open one makes its windows stale.
  if (CurrentDb.IsProjectOpen() && ContentDigest(*DataDB) != before) ReopenAfterRestore(true);
}

void TMainForm::RestoreProjectListDatabaseClick() {
  if (BackupObject) BackupObject->RestoreBackupFile(QStringLiteral("PROJLIST"), ProjectsDB.get());
}

void TMainForm::RestoreMainDatabaseClick() {
  if (!BackupObject) return;
  const QByteArray before = ContentDigest(*CordwaneDB);
  BackupObject->RestoreBackupFile(QStringLiteral("MAIN"), CordwaneDB.get());
  // The editor windows hold templates read from the program database.
  if (ContentDigest(*CordwaneDB) != before) ReopenAfterRestore(false);
}

void TMainForm::ReopenAfterRestore(bool projectDatabase) {
  // What the section and template windows show was read before the restore:
  // saved now, it would go back over what was restored. They close without
  // their save question, and the user is told when that gave work up.
  QStringList givenUp;
  for (QMdiSubWindow* sub : mdi_->subWindowList()) {
    QWidget* child = sub->widget();
    if (!child || shell::ClassNameOf(child) != QLatin1String("TFenceDiagramForm")) continue;
    if (const auto* editor = dynamic_cast<const IFenceDiagramCommands*>(child); editor && !editor->IsSaved())
      givenUp << sub->windowTitle();
    delete sub;
  }
  if (projectDatabase) {
    // The map, the 3D views and the strata lists are read again: the project
    // is opened again from the restored database.
    const bool mapShown = !LocationMap.isNull();
    DeleteWindowsOfClass("TFenceDiagram3DForm");
    DeleteWindowsOfClass("TLocationMapForm");
    const shell::ProjectRow row{CurrentDb.ProjectNumber, CurrentDb.ProjectName, CurrentDb.Directory};
    if (shell::OpenProject(*projects_, row) == shell::OpenResult::Opened && mapShown) OpenLocationMap();
  }
  UpdateMenusAndToolbars();
  if (!givenUp.isEmpty())
    plat::MessageBox(QStringLiteral("The open windows showed what was stored before the restore, so they were closed. "
                                    "Their unsaved changes were not kept:\n") +
                         givenUp.join(QLatin1Char('\n')),
                     QStringLiteral("Restore Database"), plat::MB_OK | plat::MB_ICONINFORMATION, this);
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
