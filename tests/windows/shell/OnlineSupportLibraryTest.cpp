// The main window with an online-support library built before its object
// had the later operations: the version check runs through the operations
// that library has, and the program goes on as it should.
#include "ShellTestSupport.h"

#include <QAction>
#include <gtest/gtest.h>

using namespace shelltest;

TEST(MainFormOnlineSupport, AnOlderLibraryIsCheckedThroughTheOperationsItHas) {
  struct Case {
    const char* name;
    bool atStart;  // the check at start-up, else Help > Upgrade Cordwane
    QStringList messages;  // after the command
  };
  const Case cases[] = {
      {"at start-up", true, {}},
      {"by the upgrade command", false, {"Cordwane|There are no updates available."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Env env;
    PutModule("FakeSuplinkOld", env.programFolder, "Suplink.so");
    Prefs().AutoUpdatesOn = c.atStart;
    TMainForm form(env.Options({"a", "b"}));
    ASSERT_NE(form.SuplinkLibrary, nullptr);
    if (!c.atStart) {
      ClearFakeEvents();
      env.messages.clear();
      form.Action("UpgradeCordwane")->trigger();
    }
    // Checked once, and the object destroyed once, through the export.
    EXPECT_EQ(FakeEvents(), (QStringList{"old support CheckForUpdate", "old support destroyed"}));
    if (c.atStart) {
      // The start tells only of the packages that are not there.
      for (const QString& m : env.messages) EXPECT_FALSE(m.contains("update", Qt::CaseInsensitive)) << m.toStdString();
    } else {
      EXPECT_EQ(env.messages, c.messages);
    }
    EXPECT_FALSE(form.UpgradePending);
    EXPECT_FALSE(form.TerminateRequested());
    form.FormClose();
  }
}
