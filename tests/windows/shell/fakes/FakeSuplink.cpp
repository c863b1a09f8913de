// Stand-in online-support library whose version check always finds a newer
// version the user accepts; its object logs the calls that matter.
#include "FakeEvents.h"
#include "OnlineSupportClass.h"

namespace {

class Support : public TOnlineSupportClass {
public:
  void Initialize() override { LogFakeEvent(QStringLiteral("support Initialize")); }
  // The setters leave no trace, so a test's expected list needs only the Initialize and
  // CheckForUpdate entries.
  void SetProgram(QString) override {}
  void SetUpdateInterval(int) override {}
  void SetTemDir(QString) override {}
  void AddDir(QString, QString) override {}
  void SetFormCaption(QString) override {}
  void SetProgressBarLabel(QString) override {}
  void SetProgramExe(QString) override {}
  void SetDownLoadExe(QString) override {}
  bool UpgradeProgram(int) override { return false; }
  bool CheckForUpdate(int) override {
    LogFakeEvent(QStringLiteral("support CheckForUpdate"));
    return true;
  }
  int GetVersionOfUpgradeFile() override { return 0; }
  void SetAskedByUser(bool) override {}
  bool ProblemTold() override { return false; }
  virtual ~Support() = default;
};

} // namespace

extern "C" __attribute__((visibility("default"))) int _OnlineSupportClassSlots() { return kOnlineSupportClassSlots; }
extern "C" __attribute__((visibility("default"))) TOnlineSupportClass* _CreateOnlineSupportClass() {
  return new Support;
}
// The cast back to the concrete class means only objects from _CreateOnlineSupportClass may be
// passed; a null pointer is simply deleted without effect.
extern "C" __attribute__((visibility("default"))) void _DestroyOnlineSupportClass(TOnlineSupportClass* object) {
  delete static_cast<Support*>(object);
}
