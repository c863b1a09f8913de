// The exports of the backup library. The library keeps one backup object
// (the one made last); compaction objects belong to their caller.
#include "AutoBackUp.h"
#include "BackupLibrary.h"
#include "CompactRepairDB.h"
#include "ModuleVersion.h"

CW_MODULE_VERSION()

namespace {
TAutoBackUp* g_backup = nullptr;
}

extern "C" __attribute__((visibility("default"))) TAutoBackUpClass* _CreateBackUpClass() {
  delete g_backup;
  g_backup = new TAutoBackUp;
  return g_backup;
}

extern "C" __attribute__((visibility("default"))) void _DestroyBackUpClass(TAutoBackUpClass*) {
  delete g_backup;
  g_backup = nullptr;
}

extern "C" __attribute__((visibility("default"))) TCompact_RepairDBClass* _CreateCompactClass() {
  return new TCompactRepairDB;
}

extern "C" __attribute__((visibility("default"))) void _DestroyCompactClass(TCompact_RepairDBClass* object) {
  delete static_cast<TCompactRepairDB*>(object);
}
