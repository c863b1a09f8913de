// Stand-in backup library: its objects log every call they get.
#include "BackupLibrary.h"
#include "FakeEvents.h"
#include "ModuleVersion.h"

CW_MODULE_VERSION()

namespace {
QString B(bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); }

// Each override writes its own name and the text it was given, so a test can compare the whole
// set-up as one ordered list.
class Backup : public TAutoBackUpClass {
public:
  void CreateBackupFile(QString kind) override { LogFakeEvent("CreateBackupFile " + kind); }
  void DeleteOldBackups() override { LogFakeEvent("DeleteOldBackups"); }
  // The three values are joined with spaces, the flag as a word: "PROJ", 3 and true give
  // "SetInterval PROJ 3 true".
  void SetInterval(QString kind, int index, bool on) override {
    LogFakeEvent(QStringLiteral("SetInterval %1 %2 %3").arg(kind).arg(index).arg(B(on)));
  }
  void RestoreBackupFile(QString kind, plat::Database*) override { LogFakeEvent("RestoreBackupFile " + kind); }
  void SetProgramNameID(QString t) override { LogFakeEvent("SetProgramNameID " + t); }
  void SetDefaultExtension(QString t) override { LogFakeEvent("SetDefaultExtension " + t); }
  void SetMainDBName(QString t) override { LogFakeEvent("SetMainDBName " + t); }
  void SetMainDBDir(QString t) override { LogFakeEvent("SetMainDBDir " + t); }
  void SetProjectID(QString t) override { LogFakeEvent("SetProjectID " + t); }
  void SetProjDBDir(QString t) override { LogFakeEvent("SetProjDBDir " + t); }
  void SetProjectListID(QString t) override { LogFakeEvent("SetProjectListID " + t); }
  void SetProjectListDBFile(QString t) override { LogFakeEvent("SetProjectListDBFile " + t); }
  void SetBackupDir(QString t) override { LogFakeEvent("SetBackupDir " + t); }
  void SetSelectCaption(QString t) override { LogFakeEvent("SetSelectCaption " + t); }
  void SetHelpID(int id) override { LogFakeEvent(QStringLiteral("SetHelpID %1").arg(id)); }
  void SetHelpFileName(QString t) override { LogFakeEvent("SetHelpFileName " + t); }
  // The handle differs from run to run, so only whether it is zero reaches the log.
  void SetWindowHandle(std::uintptr_t w) override { LogFakeEvent(w ? "SetWindowHandle" : "SetWindowHandle 0"); }
  virtual ~Backup() = default;
};

class Compact : public TCompact_RepairDBClass {
public:
  void CompactProjectDatabase(QString, plat::Database*, QString) override { LogFakeEvent("CompactProjectDatabase"); }
  void CompactMainDatabases(QString, plat::Database*, plat::Database*, QString) override {
    LogFakeEvent("CompactMainDatabases");
  }
  // The "compact " prefix keeps these setters apart from those of Backup, which has SetHelpID and
  // SetHelpFileName too.
  void SetProjListFileName(QString t) override { LogFakeEvent("compact SetProjListFileName " + t); }
  void SetHelpID(int id) override { LogFakeEvent(QStringLiteral("compact SetHelpID %1").arg(id)); }
  void SetHelpFileName(QString t) override { LogFakeEvent("compact SetHelpFileName " + t); }
  virtual ~Compact() = default;
};

// The one live backup object, owned here; null before the first create and after a destroy.
Backup* g_backup = nullptr;
} // namespace

// A second call deletes the object from the first, so a pointer kept from the earlier call
// dangles.
extern "C" __attribute__((visibility("default"))) TAutoBackUpClass* _CreateBackUpClass() {
  delete g_backup;
  g_backup = new Backup;
  return g_backup;
}
// The argument is ignored: whatever g_backup holds is deleted. Calling it again logs another event
// but deletes only null.
extern "C" __attribute__((visibility("default"))) void _DestroyBackUpClass(TAutoBackUpClass*) {
  LogFakeEvent("destroy backup");
  delete g_backup;
  g_backup = nullptr;
}
// Keeps no record of the object, unlike the backup factory; the caller must hand it to
// _DestroyCompactClass.
extern "C" __attribute__((visibility("default"))) TCompact_RepairDBClass* _CreateCompactClass() { return new Compact; }
extern "C" __attribute__((visibility("default"))) void _DestroyCompactClass(TCompact_RepairDBClass* object) {
  LogFakeEvent("destroy compact");
  delete static_cast<Compact*>(object);
}

// Runs when the shared object is unloaded, or at process exit if it still is loaded; in the latter
// case LogFakeEvent records nothing once the application object is gone.
__attribute__((destructor)) static void Unloaded() { LogFakeEvent("savekeep unloaded"); }
