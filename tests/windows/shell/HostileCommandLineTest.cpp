// The program's own start: the application object takes Qt's options off
// the command line, the main window is built from what is left. Each
// command line runs in a child run of this test program (the application
// object exists once per process), which reports what the window showed.
#include "ShellTestSupport.h"

#include <QCoreApplication>
#include <cstdio>
#include <gtest/gtest.h>

using namespace shelltest;

namespace {
const char* const kChildSwitch = "CW_HOSTILE_COMMAND_LINE";
} // namespace

// The child: started by the test below with a command line of its own.
TEST(HostileCommandLineChild, StartsFromTheApplicationsArguments) {
  if (qEnvironmentVariableIsEmpty(kChildSwitch)) GTEST_SKIP() << "runs as a child of the command-line test";
  Env env;
  TMainFormOptions o = TMainFormOptions::FromApplication();
  const QStringList params = o.Params;
  o = env.Options(params);
  TMainForm form(o);
  QCoreApplication::processEvents();
  int told = 0;
  for (const QString& m : env.messages) {
    // Not the packages the test's program folder lacks.
    const QString text = m.section(QLatin1Char('|'), 1);
    if (!text.endsWith(QLatin1String("module was not loaded successfully")) &&
        !text.startsWith(QLatin1String("Could not Find")))
      ++told;
  }
  std::printf("\nparams=%lld open=%d caption=%s told=%d\n", static_cast<long long>(params.size()),
              form.CurrentDb.IsProjectOpen() ? 1 : 0, qPrintable(form.windowTitle()), told);
}

TEST(HostileCommandLine, QtOptionsAreTakenAndUnusableIdsOpenNothing) {
  if (!qEnvironmentVariableIsEmpty(kChildSwitch)) GTEST_SKIP();
  const QString folder = cwtest::TempDir("project");
  schema::CreateBlankProjectDatabase(QDir(folder).filePath("P1cordwane.mdb"));
  const QString longText(4000, QLatin1Char('x'));
  struct Case {
    QStringList args;
    QString expected;  // the child's report
  };
  const Case cases[] = {
      // Qt's options go to the application; the project after them opens.
      {{"-reverse", "P1", "One", folder}, "params=3 open=1 caption=Cordwane - One told=0"},
      {{"-style", "Fusion", "P1", "One", folder}, "params=3 open=1 caption=Cordwane - One told=0"},
      {{"-qwindowgeometry", "10x10+0+0", "P1", "One", folder}, "params=3 open=1 caption=Cordwane - One told=0"},
      {{"-session", "abc", "P1", "One", folder}, "params=3 open=1 caption=Cordwane - One told=0"},
      {{"P1", "One", folder, "-reverse"}, "params=3 open=1 caption=Cordwane - One told=0"},
      // Nothing left for us, or too little: nothing opens, nothing is said.
      {{"-reverse", "-style", "Fusion"}, "params=0 open=0 caption=Cordwane told=0"},
      {{"", ""}, "params=2 open=0 caption=Cordwane told=0"},
      // Ids that cannot name files: one message, no project.
      {{"", "", ""}, "params=3 open=0 caption=Cordwane told=1"},
      {{"-reverse", "../P1", "One", folder}, "params=3 open=0 caption=Cordwane told=1"},
      {{"--", "One", folder}, "params=3 open=0 caption=Cordwane told=1"},
      {{longText, longText, longText, longText}, "params=4 open=0 caption=Cordwane told=1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.join(' ').left(80).toStdString());
    const cwtest::ChildRun child = cwtest::RunThisProgram(QStringLiteral("HostileCommandLineChild.*"), c.args,
                                                          {QString::fromLatin1(kChildSwitch)});
    ASSERT_TRUE(child.ended);
    const QString& out = child.out;
    EXPECT_TRUE(child.normalExit) << child.err.toStdString();
    EXPECT_EQ(child.exitCode, 0) << out.toStdString();
    EXPECT_TRUE(out.contains(c.expected)) << out.toStdString();
  }
}
