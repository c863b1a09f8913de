// Stand-in for an online-support library made before its object had more
// than twelve operations and before the library told how many it has: it
// exports the factory and destroy functions only, and its object has slots
// 0 to 11. As in the library itself, the object's class has a virtual
// destructor of its own, whose entries follow those twelve slots. Its
// version check finds no newer version; the object logs the calls that
// matter.
#include "FakeEvents.h"

#include <QString>

// The contract as such a library was built with it.
class OldOnlineSupportClass {
public:
  virtual void Initialize() = 0;                                  // 0
  virtual void SetProgram(QString text) = 0;                      // 1
  virtual void SetUpdateInterval(int days) = 0;                   // 2
  virtual void SetTemDir(QString text) = 0;                       // 3
  virtual void AddDir(QString localFolder, QString packageFolder) = 0; // 4
  virtual void SetFormCaption(QString text) = 0;                  // 5
  virtual void SetProgressBarLabel(QString text) = 0;             // 6
  virtual void SetProgramExe(QString text) = 0;                   // 7
  virtual void SetDownLoadExe(QString text) = 0;                  // 8
  virtual bool UpgradeProgram(int version) = 0;                   // 9
  virtual bool CheckForUpdate(int version) = 0;                   // 10
  virtual int GetVersionOfUpgradeFile() = 0;                      // 11

protected:
  ~OldOnlineSupportClass() = default;
};

namespace {

class Support final : public OldOnlineSupportClass {
public:
  virtual ~Support() { LogFakeEvent(QStringLiteral("old support destroyed")); }
  void Initialize() override { LogFakeEvent(QStringLiteral("old support Initialize")); }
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
    LogFakeEvent(QStringLiteral("old support CheckForUpdate"));
    return false;
  }
  int GetVersionOfUpgradeFile() override { return 0; }
};

} // namespace

extern "C" __attribute__((visibility("default"))) OldOnlineSupportClass* _CreateOnlineSupportClass() {
  return new Support;
}
extern "C" __attribute__((visibility("default"))) void _DestroyOnlineSupportClass(OldOnlineSupportClass* object) {
  delete static_cast<Support*>(object);
}
