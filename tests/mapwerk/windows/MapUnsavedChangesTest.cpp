// What is drawn on the location map is stored only by the map's "Save
// Project". The map knows when it holds changes not yet saved, shows it in
// the main window's status bar, and asks before the program gives it up with
// the project (Close Project, Open Project, Exit), as the other windows ask
// about theirs. Closing the map window by the user only minimises it.
#include "FontDialog.h"
#include "editor/FenceDiagramForm.h"
#include "shell/DeleteProjectForm.h"
#include "shell/Projects.h"
#include "LocationMapForm.h"
#include "LocationMapGridForm.h"
#include "LocationMapRectangleForm.h"
#include "MapUndo.h"
#include "MapMainWindowEnv.h"
#include "MarginsSetupForm.h"
#include "ParagraphForm.h"
#include "Query.h"
#include "model/DatabaseSchema.h"
#include "model/SampleProject.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QStatusBar>
#include <QSpinBox>
#include <QTextEdit>
#include <functional>
#include <gtest/gtest.h>

using mapmain_test::Drag;
using mapmain_test::HandOverEnv;
using mapmain_test::Mouse;
using mapmain_test::MoveSecondStratumUp;
using namespace mapwerk;

namespace {

const QString kMapQuestion =
    QStringLiteral("Warning|Changes to the location map have not been saved. Do you wish to save them now?");

void Settle() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// The sample project with its map in front.
struct MapEnv : HandOverEnv {
  MapEnv() { MapInFront(); }

  QString StatusModified() const { return window->StatusPanel(2)->text(); }

  // Close Project, its question answered so.
  void CloseProjectAnswering(int answer) {
    messages.clear();
    answers = {answer};
    window->Action(QStringLiteral("CloseProject"))->trigger();
    Settle();
  }

  // Open Project on the sample project again.
  void OpenTheProjectAgain() {
    ChooseOnOpenProject(installed.projectId);
    window->Action(QStringLiteral("FileOpenItem"))->trigger();
    Settle();
  }
};

bool Mentions(const QStringList& texts, const QString& word) {
  for (const QString& t : texts)
    if (t.contains(word)) return true;
  return false;
}

// A way the program gives up the project's map.
struct Way {
  const char* name;
  std::function<void(MapEnv&)> act;
  bool mapAfter;  // the project (with a map read again) is open afterwards
};
const Way kWays[] = {
    {"CloseProject", [](MapEnv& e) { e.window->Action(QStringLiteral("CloseProject"))->trigger(); }, false},
    {"CloseProjectMenu", [](MapEnv& e) { e.window->Action(QStringLiteral("CloseProjectMenu"))->trigger(); }, false},
    {"OpenProject", [](MapEnv& e) { e.OpenTheProjectAgain(); }, true},
    {"FileExit", [](MapEnv& e) { e.window->Action(QStringLiteral("FileExitItem"))->trigger(); }, false},
    {"MainWindowClosed", [](MapEnv& e) { e.window->close(); }, false},
};

} // namespace

// The steps: a paragraph "Quarry" drawn with the paragraph tool,
// then the project given up. The question names the map and offers Yes and
// No: Yes stores the paragraph as Save Project does, No gives it up.
TEST(MapUnsavedChanges, AParagraphIsAskedAboutWhereverTheMapIsGivenUp) {
  for (const Way& way : kWays) {
    for (const int answer : {plat::IDYES, plat::IDNO}) {
      SCOPED_TRACE(std::string(way.name) + (answer == plat::IDYES ? " Yes" : " No"));
      MapEnv env;
      ASSERT_NE(env.Map(), nullptr);
      ASSERT_FALSE(Mentions(env.StoredParagraphs(), QStringLiteral("Quarry")));
      env.DrawParagraph(QStringLiteral("Quarry"));
      ASSERT_TRUE(Mentions(env.ShownParagraphs(), QStringLiteral("Quarry")));
      EXPECT_EQ(env.StatusModified(), QStringLiteral("Modified"));
      const QPointer<TLocationMapForm> map = env.Map();

      env.messages.clear();
      env.answers = {answer};
      way.act(env);
      Settle();
      EXPECT_EQ(env.messages, QStringList{kMapQuestion});
      EXPECT_EQ(env.buttons.value(kMapQuestion), unsigned(plat::MB_YESNO));
      EXPECT_TRUE(map.isNull());
      EXPECT_EQ(Mentions(env.StoredParagraphs(), QStringLiteral("Quarry")), answer == plat::IDYES);
      if (way.mapAfter) {
        ASSERT_NE(env.Map(), nullptr);
        EXPECT_EQ(Mentions(env.ShownParagraphs(), QStringLiteral("Quarry")), answer == plat::IDYES);
        EXPECT_EQ(env.StatusModified(), QString());
      } else {
        EXPECT_EQ(env.Map(), nullptr);
      }
    }
  }
}

// What counts as a change: every change the map's Undo takes back and the
// OK of its options, page setup and font dialogs. A change saved, a dialog
// cancelled, a zoom or the window closed by the user (it only minimises)
// asks nothing, and the map's own Save Project clears the mark.
TEST(MapUnsavedChanges, OnlyChangesNotYetSavedAreAskedAbout) {
  struct Case {
    const char* what;
    std::function<void(MapEnv&)> act;
    bool modified;
  };
  const auto margins = [](bool ok) {
    return [ok](MapEnv& e) {
      e.forms[QStringLiteral("mapwerk::TMarginsSetupForm")] = [ok](QDialog& d) {
        auto& form = static_cast<TMarginsSetupForm&>(d);
        form.LeftSpin->setValue(form.LeftSpin->value() < 20 ? form.LeftSpin->value() + 5 : 0);
        (ok ? form.Ok : form.Cancel)->click();
        return int(plat::mrNone);
      };
      e.Map()->PageSetupBtn->trigger();
    };
  };
  const auto options = [](bool ok) {
    return [ok](MapEnv& e) {
      e.forms[QStringLiteral("mapwerk::TLocationMapGridForm")] = [ok](QDialog& d) {
        auto& form = static_cast<TLocationMapGridForm&>(d);
        (ok ? form.OkBtn : form.Cancel)->click();
        return int(plat::mrNone);
      };
      e.Map()->LocGrid->trigger();
    };
  };
  const auto labelFont = [](bool ok) {
    return [ok](MapEnv& e) {
      e.forms[QStringLiteral("QDialog")] = [ok](QDialog& d) {
        auto* dialog = dynamic_cast<plat::TFontDialog*>(&d);
        if (!dialog) return int(plat::mrCancel);
        QFont f(QStringLiteral("Liberation Serif"));
        f.setPointSize(14);
        dialog->SetCurrentFont(f);
        return int(ok ? plat::mrOk : plat::mrCancel);
      };
      e.Map()->IDFontBtn->trigger();
    };
  };
  const Case cases[] = {
      {"nothing done", [](MapEnv&) {}, false},
      {"paragraph drawn", [](MapEnv& e) { e.DrawParagraph(QStringLiteral("Quarry")); }, true},
      {"paragraph dialog cancelled", [](MapEnv& e) { e.DrawParagraph(QStringLiteral("Quarry"), false); }, false},
      {"paragraph drawn and saved",
       [](MapEnv& e) {
         e.DrawParagraph(QStringLiteral("Quarry"));
         e.Map()->SaveProjectBtn->trigger();
       },
       false},
      {"paragraph drawn, saved and undone",
       [](MapEnv& e) {
         e.DrawParagraph(QStringLiteral("Quarry"));
         e.Map()->SaveProjectItem->trigger();
         e.Map()->LocationmapUndoButton->trigger();
       },
       true},
      {"page setup OK", margins(true), true},
      {"page setup cancelled", margins(false), false},
      {"map options OK", options(true), true},
      {"map options cancelled", options(false), false},
      {"label font OK", labelFont(true), true},
      {"label font cancelled", labelFont(false), false},
      {"zoomed", [](MapEnv& e) { e.Map()->LocZoomOut->trigger(); }, false},
      {"undo with nothing to undo", [](MapEnv& e) { e.Map()->LocationmapUndoButton->trigger(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MapEnv env;
    ASSERT_NE(env.Map(), nullptr);
    c.act(env);
    Settle();
    env.MapInFront();
    EXPECT_EQ(env.StatusModified(), c.modified ? QStringLiteral("Modified") : QString());

    // Closed by the user, the map is minimised and asks nothing.
    const QPointer<TLocationMapForm> map = env.Map();
    env.messages.clear();
    qobject_cast<QMdiSubWindow*>(map->parentWidget())->close();
    Settle();
    ASSERT_FALSE(map.isNull());
    EXPECT_TRUE(map->parentWidget()->isMinimized());
    EXPECT_TRUE(env.messages.isEmpty());

    env.answers = {plat::IDNO};
    env.window->Action(QStringLiteral("CloseProject"))->trigger();
    Settle();
    EXPECT_EQ(env.messages, c.modified ? QStringList{kMapQuestion} : QStringList{});
    EXPECT_TRUE(map.isNull());
    EXPECT_FALSE(env.window->CurrentDb.IsProjectOpen());
  }
}

// The project's log database made to refuse a paragraph whose text holds
// "Quarry", as its table's check refuses it.
void RefuseQuarryParagraphs(const MapEnv& env) {
  plat::Database log(schema::LogDatabasePath(env.installed.projectFolder, env.installed.projectId));
  if (log.TableNames().contains(QStringLiteral("MapParagraphs"), Qt::CaseInsensitive))
    log.Execute(QStringLiteral("DROP TABLE MapParagraphs"));
  log.Execute(QStringLiteral("CREATE TABLE MapParagraphs (ProjectNumber TEXT (100), ParaNumber LONG, Frame LONG, "
                             "pText MEMO, [Left] DOUBLE, [Right] DOUBLE, [Top] DOUBLE, [Bottom] DOUBLE, "
                             "bkgdColor LONG, frameColor LONG, frameWidth LONG, CHECK (pText NOT LIKE '%Quarry%'))"));
}

// Yes to the question and a save that fails (the log database refuses the
// paragraph): the failure is told, the map keeps its changes and the project
// stays open with it; Exit goes on running. Answered No afterwards, the
// project closes.
TEST(MapUnsavedChanges, AFailedSaveKeepsTheMapAndTheProject) {
  MapEnv env;
  ASSERT_NE(env.Map(), nullptr);
  env.DrawParagraph(QStringLiteral("Quarry"));
  RefuseQuarryParagraphs(env);
  const QPointer<TLocationMapForm> map = env.Map();
  for (const char* command : {"CloseProject", "FileExitItem"}) {
    SCOPED_TRACE(command);
    env.messages.clear();
    env.answers = {plat::IDYES};
    env.window->Action(QString::fromLatin1(command))->trigger();
    Settle();
    ASSERT_EQ(env.messages.size(), 2) << env.messages.join("\n").toStdString();
    EXPECT_EQ(env.messages.first(), kMapQuestion);
    EXPECT_TRUE(env.messages.at(1).startsWith(QStringLiteral("Warning - Location Map Not Saved|")));
    EXPECT_TRUE(env.messages.at(1).contains(QStringLiteral("\nError saving MapParagraphTable.")))
        << env.messages.join("\n").toStdString();
    ASSERT_FALSE(map.isNull());
    EXPECT_TRUE(env.window->CurrentDb.IsProjectOpen());
    EXPECT_TRUE(Mentions(env.ShownParagraphs(), QStringLiteral("Quarry")));
    EXPECT_TRUE(map->Document->Modified());
  }
  // Nothing of the failed save was kept: the tables hold what they held.
  EXPECT_FALSE(Mentions(env.StoredParagraphs(), QStringLiteral("Quarry")));

  env.messages.clear();
  env.answers = {plat::IDNO};
  env.window->Action(QStringLiteral("CloseProject"))->trigger();
  Settle();
  EXPECT_EQ(env.messages, QStringList{kMapQuestion});
  EXPECT_TRUE(map.isNull());
  EXPECT_FALSE(env.window->CurrentDb.IsProjectOpen());
}

namespace {

// The pointer brought over a point of the map, pressed and let go there.
void ClickWithoutMoving(QWidget* picture, QPoint at) {
  Mouse(picture, QEvent::MouseMove, at, Qt::NoButton);
  Mouse(picture, QEvent::MouseButtonPress, at, Qt::LeftButton);
  Mouse(picture, QEvent::MouseButtonRelease, at, Qt::NoButton);
}

} // namespace

// The case on a table that refuses the paragraph while a rectangle
// is drawn too: Yes stores the rectangle, tells what was not stored, and the
// project stays open with the map marked; the question comes again at the
// next Close Project, where No gives up only what could not be stored.
TEST(MapUnsavedChanges, ASaveThatFailsInOneTableStoresTheOthersAndAsksAgain) {
  MapEnv env;
  TLocationMapForm* map = env.Map();
  ASSERT_NE(map, nullptr);
  env.forms[QStringLiteral("QDialog")] = [](QDialog& d) {
    auto* form = dynamic_cast<TLocationMapRectangleForm*>(&d);
    if (!form) return int(plat::mrCancel);
    form->OkBtn->click();
    return int(plat::mrNone);
  };
  map->LocRect->trigger();
  Drag(map->ClickPanel, QPoint(100, 100), QPoint(160, 140));
  env.forms.remove(QStringLiteral("QDialog"));
  ASSERT_EQ(map->Document->RectangleObjects.Items.size(), 1u);
  env.DrawParagraph(QStringLiteral("Quarry"));
  RefuseQuarryParagraphs(env);
  const auto storedRectangles = [&env] {
    plat::Database log(schema::LogDatabasePath(env.installed.projectFolder, env.installed.projectId));
    plat::Query q(&log, QStringLiteral("SELECT Count(*) FROM MapRectangles"));
    q.Open();
    return q.AsInteger(0);
  };
  const QPointer<TLocationMapForm> kept = map;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    env.CloseProjectAnswering(plat::IDYES);
    ASSERT_EQ(env.messages.size(), 2) << env.messages.join("\n").toStdString();
    EXPECT_EQ(env.messages[0], kMapQuestion);
    EXPECT_TRUE(env.messages[1].contains(QStringLiteral("\nError saving MapParagraphTable.")));
    EXPECT_TRUE(env.messages[1].contains(QStringLiteral("Not stored: its paragraph texts."))) << env.messages[1].toStdString();
    ASSERT_FALSE(kept.isNull());
    EXPECT_TRUE(kept->Document->Modified());
    EXPECT_EQ(storedRectangles(), 1);
    EXPECT_FALSE(Mentions(env.StoredParagraphs(), QStringLiteral("Quarry")));
  }
  env.CloseProjectAnswering(plat::IDNO);
  EXPECT_EQ(env.messages, QStringList{kMapQuestion});
  EXPECT_TRUE(kept.isNull());
  EXPECT_EQ(storedRectangles(), 1);
}

// A press on an object and its release at the same point, without a move
// between, changes nothing: no undo step, no question, and the object keeps
// its place to the last digit; on its middle (a move) as on its edge (a
// sizing).
TEST(MapUnsavedChanges, AClickOnAnObjectWithoutMovingItChangesNothing) {
  struct Spot {
    const char* name;
    std::function<QPoint(const QRect&, int)> at; // the n-th point of its kind
    const char* status;                         // what the map says over it
  };
  const Spot spots[] = {
      {"middle", [](const QRect& r, int n) { return r.center() + QPoint(n % 5 - 2, 0); }, "Move Paragraph"},
      {"left edge", [](const QRect& r, int n) { return QPoint(r.left(), r.top() + 5 + n); }, "Edit Size of Paragraph"},
      {"bottom edge", [](const QRect& r, int n) { return QPoint(r.left() + 5 + n, r.bottom()); },
       "Edit Size of Paragraph"}};
  for (const Spot& spot : spots) {
    SCOPED_TRACE(spot.name);
    MapEnv env;
    TLocationMapForm* map = env.Map();
    ASSERT_NE(map, nullptr);
    env.DrawParagraph(QStringLiteral("Quarry"));
    map->SaveProjectBtn->trigger();
    ASSERT_FALSE(map->Document->Modified());
    const SParaTextDouble before = map->Document->ParagraphObjects.Items.at(0);
    const std::size_t undoSteps = map->Document->UndoList.size();
    const plat::TRect box = map->Document->Map.WorldRectToScreen(
        WorldRect{before.Rect.Top, before.Rect.Bottom, before.Rect.Left, before.Rect.Right});
    // A point of the spot where no other object lies over the paragraph.
    const QRect r(QPoint(box.Left, box.Top), QPoint(box.Right, box.Bottom));
    const QLabel* status = map->StatusBar->findChild<QLabel*>(QStringLiteral("Panel1"));
    ASSERT_NE(status, nullptr);
    QPoint at;
    for (int n = 0; n < 40 && status->text() != QLatin1String(spot.status); ++n) {
      at = spot.at(r, n);
      Mouse(map->ClickPanel, QEvent::MouseMove, at, Qt::NoButton);
    }
    ASSERT_EQ(status->text(), QLatin1String(spot.status));

    ClickWithoutMoving(map->ClickPanel, at);
    Settle();
    const SParaTextDouble& after = map->Document->ParagraphObjects.Items.at(0);
    EXPECT_EQ(after.Rect, before.Rect);
    EXPECT_EQ(map->Document->UndoList.size(), undoSteps);
    EXPECT_FALSE(map->Document->Modified());
    EXPECT_EQ(env.StatusModified(), QString());
    env.messages.clear();
    env.window->Action(QStringLiteral("CloseProject"))->trigger();
    Settle();
    EXPECT_TRUE(env.messages.isEmpty()) << env.messages.join("\n").toStdString();
  }
}

// The map's Undo is offered exactly while there is something to undo: not
// after opening, after an edit, and no more after the last undo.
TEST(MapUnsavedChanges, UndoIsOfferedOnlyWhileThereIsSomethingToUndo) {
  MapEnv env;
  TLocationMapForm* map = env.Map();
  ASSERT_NE(map, nullptr);
  const auto offered = [map] {
    EXPECT_EQ(map->LocationmapUndoButton->isEnabled(), map->UndoItem->isEnabled());
    return map->LocationmapUndoButton->isEnabled();
  };
  EXPECT_FALSE(offered());
  env.DrawParagraph(QStringLiteral("Quarry"));
  env.DrawParagraph(QStringLiteral("Gravel"));
  EXPECT_TRUE(offered());
  map->LocationmapUndoButton->trigger();
  EXPECT_TRUE(offered());
  map->LocationmapUndoButton->trigger();
  EXPECT_TRUE(map->Document->ParagraphObjects.Items.empty());
  EXPECT_FALSE(offered());
}

// Delete Project on the open project closes it before its files go. With
// changes not yet saved in its windows (a paragraph on the map, a section
// changed in its window), it is refused at once: no question about the
// deletion or about saving the map into files about to be deleted, the
// project open with every window and change as it was, every file and the
// project's row kept. Without such changes it is closed and deleted.
TEST(MapUnsavedChanges, DeleteProjectRefusesTheOpenProjectWithUnsavedChangesBeforeAnyQuestion) {
  struct Case {
    const char* what;
    std::function<void(MapEnv&)> change;
    const char* window;  // the window named in the refusal; none: deleted
  };
  const Case cases[] = {
      {"a paragraph drawn on the map", [](MapEnv& e) { e.DrawParagraph(QStringLiteral("Quarry")); }, "Location Map"},
      {"a section changed in its window",
       [](MapEnv& e) {
         e.window->OpenSectionWindow(QString::fromLatin1(schema::kSampleSection), true);
         auto* form = qobject_cast<TFenceDiagramForm*>(e.window->ActiveChild());
         ASSERT_NE(form, nullptr);
         MoveSecondStratumUp(e, form);
         ASSERT_FALSE(form->Saved);
       },
       "Sec: A-A'"},
      {"nothing changed", [](MapEnv&) {}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MapEnv env;
    ASSERT_NE(env.Map(), nullptr);
    c.change(env);
    if (testing::Test::HasFatalFailure()) return;
    const QString folder = env.installed.projectFolder, id = env.installed.projectId;
    const QString files[] = {schema::ProjectDatabasePath(folder, id), schema::LogDatabasePath(folder, id)};
    const QList<QWidget*> windows = env.window->Children();
    const bool mapModified = env.Map()->Document->Modified();

    env.forms[QStringLiteral("TDeleteProjectForm")] = [id](QDialog& d) {
      auto& form = static_cast<TDeleteProjectForm&>(d);
      for (int row = 0; row < int(form.Rows().size()); ++row)
        if (form.Rows()[std::size_t(row)].Number == id) form.SelectRow(row);
      form.OKBtnClick();
      return int(plat::mrNone);
    };
    env.messages.clear();
    env.answers = {plat::IDYES, plat::IDNO};  // Yes to deleting, No to saving
    env.window->Action(QStringLiteral("DeleteProject"))->trigger();
    Settle();

    const bool listed = [&] {
      for (const shell::ProjectRow& row : shell::ReadProjectRows(*env.window->ProjectsDB))
        if (row.Number == id) return true;
      return false;
    }();
    if (!c.window) {
      EXPECT_EQ(env.messages, (QStringList{QStringLiteral("Delete Project?|Are you sure you want to delete the "
                                                          "project 'Sample Project'"),
                                           QStringLiteral("Cordwane|Successfully deleted the project!")}));
      EXPECT_FALSE(env.window->CurrentDb.IsProjectOpen());
      EXPECT_TRUE(env.window->Children().isEmpty());
      for (const QString& f : files) EXPECT_FALSE(QFileInfo::exists(f)) << f.toStdString();
      EXPECT_FALSE(listed);
      continue;
    }
    EXPECT_EQ(env.messages.size(), 1) << env.messages.join("\n").toStdString();
    const QString told = env.messages.value(0);
    EXPECT_TRUE(told.startsWith(QStringLiteral("Delete Project|The project 'Sample Project' is open, and these "
                                               "windows hold changes that have not been saved:")))
        << told.toStdString();
    EXPECT_TRUE(told.contains(QLatin1Char('\n') + QLatin1String(c.window) + QLatin1Char('\n'))) << told.toStdString();
    EXPECT_EQ(env.window->CurrentDb.ProjectNumber, id);
    EXPECT_TRUE(env.window->DataDB->Connected());
    EXPECT_EQ(env.window->Children(), windows);
    EXPECT_TRUE(env.Map() && env.Map()->Document->Modified() == mapModified);
    EXPECT_EQ(Mentions(env.ShownParagraphs(), QStringLiteral("Quarry")), mapModified);
    for (const QString& f : files) EXPECT_TRUE(QFileInfo::exists(f)) << f.toStdString();
    EXPECT_TRUE(listed);
    // Nothing was saved on the way.
    if (QFileInfo::exists(files[1])) {
      EXPECT_FALSE(Mentions(env.StoredParagraphs(), QStringLiteral("Quarry")));
    }
  }
}
