// The exports of the online-support library. Each object serves one use and
// is destroyed through its paired export.
#include "ModuleVersion.h"
#include "OnlineSupport.h"
#include "SupportArchive.h"
#include "SupportLibrary.h"
#include "TechnicalSupportHandle.h"

CW_MODULE_VERSION()

namespace {
// The program loads this library when it starts: the archives of earlier
// support messages that are a day old go then.
[[maybe_unused]] const bool kOldArchivesRemoved = (suplink::RemoveOldMailArchives(), true);
} // namespace

// Tells the program which operations this library's TOnlineSupportClass has.
extern "C" __attribute__((visibility("default"))) int _OnlineSupportClassSlots() { return kOnlineSupportClassSlots; }

extern "C" __attribute__((visibility("default"))) TOnlineSupportClass* _CreateOnlineSupportClass() {
  return new TOnlineSupport;
}

extern "C" __attribute__((visibility("default"))) void _DestroyOnlineSupportClass(TOnlineSupportClass* object) {
  delete static_cast<TOnlineSupport*>(object);
}

extern "C" __attribute__((visibility("default"))) ITechnicalSupport* _CreateTechnicalSupportForm() {
  return new TTechnicalSupportHandle;
}

extern "C" __attribute__((visibility("default"))) void _DestroyTechnicalSupportForm(ITechnicalSupport* handle) {
  delete static_cast<TTechnicalSupportHandle*>(handle);
}
