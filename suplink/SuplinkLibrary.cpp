// The exports of the online-support library. Each object serves one use and
// is destroyed through its paired export.
#include "ModuleVersion.h"
#include "OnlineSupport.h"
#include "SupportLibrary.h"
#include "TechnicalSupportHandle.h"

CW_MODULE_VERSION()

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
