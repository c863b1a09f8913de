// The program ends when asked to, with a project open and its map shown:
// the Exit commands, and the application asked to quit from outside. The
// ways where the window manager takes part (the title bar's close, Alt+F4,
// the keyboard) are in the desktop suite.
#include "Application.h"
#include "ProgramQuit.h"

#include <QApplication>
#include <QMenu>
#include <QSet>
#include <csignal>
#include <gtest/gtest.h>

namespace {

using quit_test::QuitEnv;

using quit_test::Way;

const Way kWays[] = {
    {"FileExit", [](QuitEnv& e) { e.window->Action(QStringLiteral("FileExitItem"))->trigger(); }},
    {"ExitButton", [](QuitEnv& e) { e.ClickToolButton("PrjToolbar", "ExitBtn"); }},
    {"PopupExit", [](QuitEnv& e) { e.window->Action(QStringLiteral("PopupExit"))->trigger(); }},
    {"MainWindowClosed", [](QuitEnv& e) { e.window->close(); }},
    {"ApplicationQuit", [](QuitEnv&) { QCoreApplication::quit(); }},
    {"SessionEnd", [](QuitEnv&) { quit_test::SessionEnds(); }},
};

class ProgramQuit : public ::testing::TestWithParam<Way> {};

TEST_P(ProgramQuit, EndsAfterTheSaveQuestionWithTheMapShown) {
  QuitEnv env;
  ASSERT_NE(env.Map(), nullptr);
  ASSERT_NE(env.Editor(), nullptr);
  quit_test::ExpectTheProgramEnds(env, GetParam());
}

// A paragraph drawn on the map and not saved: after the section's question
// the map asks about its own changes, and Yes stores them before the
// program ends.
TEST_P(ProgramQuit, AsksAboutTheMapsChangesAndStoresThemOnYes) {
  QuitEnv env;
  ASSERT_NE(env.Map(), nullptr);
  env.DrawParagraph(QStringLiteral("Quarry"));
  ASSERT_TRUE(env.Map()->Document->Modified());
  env.messages.clear();
  env.answers = {plat::IDNO, plat::IDYES};
  EXPECT_TRUE(quit_test::EventLoopEnds([&env] { GetParam().act(env); }))
      << "the program went on running; messages: " << env.messages.join(" / ").toStdString();
  EXPECT_EQ(env.messages,
            (QStringList{quit_test::kSaveQuestion, QStringLiteral("Warning|Changes to the location map have not been "
                                                                  "saved. Do you wish to save them now?")}));
  EXPECT_TRUE(env.window->Children().isEmpty());
  bool stored = false;
  for (const QString& text : env.StoredParagraphs()) stored = stored || text.contains(QLatin1String("Quarry"));
  EXPECT_TRUE(stored);
}

INSTANTIATE_TEST_SUITE_P(Ways, ProgramQuit, ::testing::ValuesIn(kWays), quit_test::WayName);

// A window that keeps its unsaved work keeps the program running, map and
// all; the next Exit, once the work is saved or given up, ends it.
TEST(ProgramQuitRefused, AKeptSectionKeepsTheProgramAndTheMapThenTheNextExitEnds) {
  QuitEnv env;
  // Yes to saving; the section came from a file under a name the project
  // already holds, so the save asks for another name, and that dialog is
  // cancelled: not saved.
  env.Editor()->Unstored = true;
  env.answers = {plat::IDYES};
  env.window->Action(QStringLiteral("FileExitItem"))->trigger();
  ASSERT_NE(env.Editor(), nullptr);
  EXPECT_NE(env.Map(), nullptr);
  EXPECT_FALSE(env.Map()->parentWidget()->isHidden());
  env.answers = {plat::IDNO};
  EXPECT_TRUE(quit_test::EventLoopEnds([&env] { env.window->Action(QStringLiteral("FileExitItem"))->trigger(); }));
  EXPECT_TRUE(env.window->Children().isEmpty());
}

// The terminate signal sent to the running program (as the system sends it
// at its end): the program ends as at the end of the desktop session, after
// the save question; put aside, the work and the program stay.
TEST(ProgramQuitRefused, TheTerminateSignalEndsTheProgramAfterTheSaveQuestion) {
  struct Caught {
    Caught() { plat::TApplication::CatchTerminateSignal(true); }
    ~Caught() { plat::TApplication::CatchTerminateSignal(false); }
  } caught;
  {
    QuitEnv env;
    env.answers = {plat::IDCANCEL};
    EXPECT_FALSE(quit_test::EventLoopEnds([] { std::raise(SIGTERM); }, 3000));
    ASSERT_NE(env.Editor(), nullptr);
    EXPECT_FALSE(env.Editor()->Saved);
    EXPECT_NE(env.Map(), nullptr);
  }
  QuitEnv env;
  quit_test::ExpectTheProgramEnds(env, Way{"TerminateSignal", [](QuitEnv&) { std::raise(SIGTERM); }});
}

} // namespace

namespace {

// What stood in front of the main window's work area when a question was
// asked: the active child window and whether its frame was minimised.
struct Asked {
  QString text;
  const void* active = nullptr;  // only compared: the window may be gone since
  QString kind;                  // "section", "map" or the class of the active child
  bool minimised = false;
};

} // namespace

// Two sections and the map hold unsaved work, the first section in front
// and the map minimised (as the user's close leaves it): at Exit and at
// Close Project each question, which names only the kind of window, is
// asked with the window it is about in front, the map restored first.
TEST(ProgramQuitQuestions, EachQuestionComesWithItsWindowInFront) {
  const struct {
    const char* name;
    std::function<void(QuitEnv&)> act;
  } ways[] = {
      {"FileExit", [](QuitEnv& e) {
         EXPECT_TRUE(quit_test::EventLoopEnds([&e] { e.window->Action(QStringLiteral("FileExitItem"))->trigger(); }));
       }},
      {"CloseProject", [](QuitEnv& e) { e.window->Action(QStringLiteral("CloseProject"))->trigger(); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    QuitEnv env;
    TFenceDiagramForm* first = env.Editor();
    ASSERT_NE(first, nullptr);
    env.window->OpenSectionWindow(QString::fromLatin1(schema::kSampleSectionB), true);
    ASSERT_EQ(env.Editors(), 2);
    for (QWidget* w : env.window->Children())
      if (auto* editor = qobject_cast<TFenceDiagramForm*>(w)) editor->MarkUnsaved();
    env.DrawParagraph(QStringLiteral("Quarry"));
    ASSERT_TRUE(env.Map()->Document->Modified());
    env.MapInFront();
    auto* mapFrame = qobject_cast<QMdiSubWindow*>(env.Map()->parentWidget());
    ASSERT_NE(mapFrame, nullptr);
    mapFrame->close();  // the map's close box
    QCoreApplication::processEvents();
    ASSERT_TRUE(mapFrame->isMinimized()) << int(mapFrame->windowState());
    for (QMdiSubWindow* sub : env.window->mdiArea()->subWindowList())
      if (sub->widget() == first) env.window->mdiArea()->setActiveSubWindow(sub);
    QCoreApplication::processEvents();
    ASSERT_TRUE(mapFrame->isMinimized()) << int(mapFrame->windowState());
    ASSERT_EQ(env.window->ActiveChild(), first);

    QList<Asked> asked;
    const plat::MessageAnswerer answer = plat::SetMessageAnswerer(nullptr);
    plat::SetMessageAnswerer([&](const plat::MessageRequest& r) {
      QWidget* active = env.window->ActiveChild();
      Asked a{r.text, active, active ? QString::fromLatin1(active->metaObject()->className()) : QString(), false};
      if (qobject_cast<TFenceDiagramForm*>(active)) a.kind = QStringLiteral("section");
      if (qobject_cast<mapwerk::TLocationMapForm*>(active)) a.kind = QStringLiteral("map");
      for (QMdiSubWindow* sub : env.window->mdiArea()->subWindowList())
        if (sub->widget() == active) a.minimised = sub->isMinimized();
      asked << a;
      return answer(r);
    });
    env.answers = {plat::IDNO, plat::IDNO, plat::IDNO};
    way.act(env);
    plat::SetMessageAnswerer(answer);

    ASSERT_EQ(asked.size(), 3) << env.messages.join(" / ").toStdString();
    QSet<const void*> sections;
    for (int i = 0; i < 2; ++i) {
      EXPECT_TRUE(asked[i].text.contains(QLatin1String("Cross Section"))) << asked[i].text.toStdString();
      EXPECT_EQ(asked[i].kind, QStringLiteral("section")) << i;
      EXPECT_FALSE(asked[i].minimised) << i;
      sections << asked[i].active;
    }
    EXPECT_EQ(sections.size(), 2) << "both section questions were asked with the same section in front";
    EXPECT_TRUE(asked[2].text.contains(QLatin1String("location map"))) << asked[2].text.toStdString();
    EXPECT_EQ(asked[2].kind, QStringLiteral("map"));
    EXPECT_FALSE(asked[2].minimised) << "the map was asked about while minimised";
    EXPECT_TRUE(env.window->Children().isEmpty());
  }
}
