// The program asked to end while a dialog of one of its windows stands,
// running its own event loop: the dialog is closed as its close box closes
// it, the program asks its questions (the section's, the map's) and ends
// cleanly, whichever way the end came and whichever window the dialog
// belongs to. A dialog is a variable of the window's code, the window its
// parent: a program that destroyed the window beneath the dialog's loop
// would abort, so each case runs in a child run of this test program.
#include "Application.h"
#include "LibraryWindowSupport.h"
#include "LocationMapGridForm.h"
#include "ProgramQuit.h"
#include "TestSupport.h"
#include "libraries/LegendTitlesForm.h"
#include "libraries/LibraryForm.h"
#include "shell/AboutBox.h"
#include "strataform/StrataForm.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <csignal>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

using quit_test::QuitEnv;

const char* const kChildSwitch = "CW_EXIT_WITH_DIALOG_CHILD";
const char* const kWayVariable = "CW_EXIT_WITH_DIALOG_WAY";
const char* const kDialogVariable = "CW_EXIT_WITH_DIALOG_DIALOG";

const QString kMapQuestion =
    QStringLiteral("Warning|Changes to the location map have not been saved. Do you wish to save them now?");

// The ways the end comes while the dialog's loop runs. The keys and the
// title bar cannot reach a main window that a dialog blocks; the Exit
// command and the main window's close are run as they would be.
const quit_test::Way kWays[] = {
    {"SessionEnd", [](QuitEnv&) { quit_test::SessionEnds(); }},
    {"TerminateSignal", [](QuitEnv&) { std::raise(SIGTERM); }},
    {"ApplicationQuit", [](QuitEnv&) { QCoreApplication::quit(); }},
    {"FileExit", [](QuitEnv& e) { e.window->Action(QStringLiteral("FileExitItem"))->trigger(); }},
    {"MainWindowClosed", [](QuitEnv& e) { e.window->close(); }},
};

// A dialog of a window: how it is opened (the call runs it and returns
// when it has gone), and whether the uppermost dialog shown is the one
// meant, once it stands. `prepare` opens what the dialog belongs to, while
// the test's person still works the forms.
struct Dialog {
  const char* name;
  std::function<void(QuitEnv&)> open;
  std::function<bool(QWidget&)> stands;
  std::function<void(QuitEnv&)> prepare = {};
};

template <class T> bool Is(QWidget& w) { return dynamic_cast<T*>(&w) != nullptr; }
bool Named(QWidget& w, const char* name) { return w.objectName() == QLatin1String(name); }

TLibraryForm* LibraryWindow(QuitEnv& env) {
  for (QWidget* w : env.window->Children())
    if (TLibraryForm* sheet = TMainForm::LibraryWindowOf(w)) return sheet;
  return nullptr;
}

const Dialog kDialogs[] = {
    {"MapOptions", [](QuitEnv& e) { e.Map()->LocGridClick(); },
     [](QWidget& w) { return Is<mapwerk::TLocationMapGridForm>(w); }},
    {"MapLabelFont", [](QuitEnv& e) { e.Map()->IDFontBtnClick(); },
     [](QWidget& w) { return Named(w, "LabelFontDialog"); }},
    // The options' font dialog over the options: two loops, one in the other.
    {"MapOptionsFont",
     [](QuitEnv& e) {
       // Runs once the options' loop runs.
       QTimer::singleShot(0, qApp, [] {
         QWidget* options = QApplication::activeModalWidget();
         if (auto* b = options ? options->findChild<QPushButton*>(QStringLiteral("FenceFontBtn")) : nullptr)
           b->click();
       });
       e.Map()->LocGridClick();
     },
     [](QWidget& w) { return Named(w, "FontDialog"); }},
    {"SectionStratum", [](QuitEnv& e) { e.Editor()->AddBtnClick(nullptr); },
     [](QWidget& w) { return Is<TStrataForm>(w); }},
    {"SymbolSheetTitles",
     [](QuitEnv& e) {
       if (TLibraryForm* sheet = LibraryWindow(e)) sheet->EditSheetTitles(1);
     },
     [](QWidget& w) { return Is<TLegendTitlesForm>(w); },
     [](QuitEnv& e) { libtest::OpenLibrary(e, QStringLiteral("USCS")); }},
    {"MainWindowAbout", [](QuitEnv& e) { e.window->Action(QStringLiteral("HelpAboutItem"))->trigger(); },
     [](QWidget& w) { return Is<TAboutBox>(w); }},
};

template <class T, std::size_t N> const T* ByName(const T (&table)[N], const QByteArray& name) {
  for (const T& entry : table)
    if (name == entry.name) return &entry;
  return nullptr;
}

// The child: the sample project with its map in front holding a paragraph
// not yet saved and a section not yet saved behind it; the dialog is opened
// for real and the end comes while it stands. The section's question is
// answered No, the map's Yes.
TEST(ExitWithDialogChild, EndsAfterItsQuestions) {
  if (qEnvironmentVariableIsEmpty(kChildSwitch)) GTEST_SKIP() << "runs as a child of ExitWithDialog";
  const quit_test::Way* way = ByName(kWays, qgetenv(kWayVariable));
  const Dialog* dialog = ByName(kDialogs, qgetenv(kDialogVariable));
  ASSERT_NE(way, nullptr);
  ASSERT_NE(dialog, nullptr);
  plat::TApplication::CatchTerminateSignal(true);
  QuitEnv env;
  ASSERT_NE(env.Map(), nullptr);
  ASSERT_NE(env.Editor(), nullptr);
  if (dialog->prepare) dialog->prepare(env);
  env.DrawParagraph(QStringLiteral("Quarry"));
  env.MapInFront();
  env.messages.clear();
  env.answers = {plat::IDNO, plat::IDYES};
  // The forms run their own loops from here on, as for a person.
  const cwtest::DialogRun run = cwtest::ActWhileDialogStands([&env, dialog] { dialog->open(env); }, dialog->stands,
                                                             [&env, way] { way->act(env); });
  EXPECT_TRUE(run.stood) << "the dialog was not shown";
  EXPECT_TRUE(run.ended) << "the program went on; messages: " << env.messages.join(" / ").toStdString();
  EXPECT_EQ(env.messages, (QStringList{quit_test::kSaveQuestion, kMapQuestion}));
  EXPECT_TRUE(env.window->Children().isEmpty());
  bool stored = false;
  for (const QString& text : env.StoredParagraphs()) stored = stored || text.contains(QLatin1String("Quarry"));
  EXPECT_TRUE(stored);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  std::printf("exit-with-dialog-child done\n");
  std::fflush(stdout);
}

struct Case {
  const quit_test::Way* way;
  const Dialog* dialog;
  friend void PrintTo(const Case& c, std::ostream* out) { *out << c.way->name << " with " << c.dialog->name; }
};

std::vector<Case> AllCases() {
  std::vector<Case> cases;
  for (const quit_test::Way& way : kWays)
    for (const Dialog& dialog : kDialogs) cases.push_back({&way, &dialog});
  return cases;
}

class ExitWithDialog : public ::testing::TestWithParam<Case> {};

TEST_P(ExitWithDialog, EndsCleanlyAfterItsQuestions) {
  if (!qEnvironmentVariableIsEmpty(kChildSwitch)) GTEST_SKIP();
  qputenv(kWayVariable, GetParam().way->name);
  qputenv(kDialogVariable, GetParam().dialog->name);
  const cwtest::ChildRun child =
      cwtest::RunThisProgram(QStringLiteral("ExitWithDialogChild.*"), {}, {QString::fromLatin1(kChildSwitch)});
  qunsetenv(kWayVariable);
  qunsetenv(kDialogVariable);
  cwtest::ExpectRanThrough(child, "exit-with-dialog-child done");
}

INSTANTIATE_TEST_SUITE_P(WaysAndDialogs, ExitWithDialog, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.way->name) + "_" + info.param.dialog->name;
                         });

} // namespace
