// The sections that cross an open section, through the real editor window
// on the shipped sample project: the crossings found on opening, the choice
// dialog of the Edit menu, its choice kept by a save and read by the next
// opening, and damaged or changed crossing sections.
#include "EditorTestSupport.h"

#include "editor/IntersectingXSectForm.h"
#include "intersections/IntersectingCrossSectionClass.h"
#include "model/CrossSection.h"
#include "Query.h"
#include "TestSupport.h"

#include <QAction>
#include <QLabel>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QPushButton>
#include <cmath>
#include <gtest/gtest.h>

using namespace editortest;

namespace {

const QString kCrossed = QString::fromLatin1(schema::kSampleSectionC);  // crossed by A-A' and B-B'

QStringList Crossing(const TFenceDiagramForm* form) {
  QStringList names;
  if (form && form->Doc().Intersections)
    for (const SInterSectingXSection& r : form->Doc().Intersections->Crossings)
      names << r.IntXSection + (r.ShowXSection ? QString() : QStringLiteral(" (hidden)"));
  return names;
}

void Close(TFenceDiagramForm* form) {
  Frame(form)->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

TEST(EditorIntersections, OpeningASampleSectionFindsTheSectionsCrossingIt) {
  Env env;
  TFenceDiagramForm* form = env.OpenSection(kCrossed);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(Crossing(form), (QStringList{"A-A'", "B-B'"}));
  for (const SInterSectingXSection& r : form->Doc().Intersections->Crossings) {
    SCOPED_TRACE(r.IntXSection.toStdString());
    EXPECT_FALSE(r.Strata.empty());
    EXPECT_GT(r.TopElevation, r.BottomElevation);
    // The column stands inside the section area.
    const int x = form->View.Geo.FromRealToPixX(r.XCoord);
    EXPECT_GT(x, form->View.Geo.FenceRect().Left);
    EXPECT_LT(x, form->View.Geo.FenceRect().Right);
  }
  form->XSecMenuChange();
  QAction* item = form->MenuItem(QStringLiteral("IntersectXSectItem"));
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->isVisible());
  EXPECT_TRUE(item->isEnabled());
  EXPECT_TRUE(env.messages.isEmpty()) << env.messages.join('\n').toStdString();
}

TEST(EditorIntersections, TheDialogsChoiceIsKeptByASaveAndReadByTheNextOpening) {
  Env env;
  TFenceDiagramForm* form = env.OpenSection(kCrossed);
  ASSERT_NE(form, nullptr);
  QStringList listed;
  env.forms["TIntersectingXSectForm"] = [&listed](QDialog& d) {
    auto& f = static_cast<TIntersectingXSectForm&>(d);
    for (int i = 0; i < f.XSectionBox->count(); ++i)
      listed << f.XSectionBox->item(i)->text() + (f.XSectionBox->item(i)->checkState() == Qt::Checked ? "+" : "-");
    f.XSectionBox->item(0)->setCheckState(Qt::Unchecked);
    f.OKBtn->click();
    return int(plat::mrNone);
  };
  form->MenuItem(QStringLiteral("IntersectXSectItem"))->trigger();
  EXPECT_EQ(listed, (QStringList{"A-A'+", "B-B'+"}));
  EXPECT_EQ(Crossing(form), (QStringList{"A-A' (hidden)", "B-B'"}));
  EXPECT_FALSE(form->Saved);  // a changed choice is unsaved work

  // Cancel changes nothing.
  env.forms["TIntersectingXSectForm"] = [](QDialog& d) {
    auto& f = static_cast<TIntersectingXSectForm&>(d);
    f.XSectionBox->item(0)->setCheckState(Qt::Checked);
    f.XSectionBox->item(1)->setCheckState(Qt::Unchecked);
    f.CancelBtn->click();
    return int(plat::mrNone);
  };
  form->InterXSectionClick();
  EXPECT_EQ(Crossing(form), (QStringList{"A-A' (hidden)", "B-B'"}));

  form->SaveXSecClick();
  EXPECT_EQ(Scalar(env.ProjectDbPath(),
                   "SELECT ShowXSection FROM InterSectingXSections WHERE NameID = :N AND IntXSection = :I",
                   {{"N", kCrossed}, {"I", "A-A'"}})
                .toString(),
            "FALSE");
  Close(form);
  form = env.OpenSection(kCrossed);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(Crossing(form), (QStringList{"A-A' (hidden)", "B-B'"}));
  EXPECT_EQ(env.modals.count("TIntersectingXSectForm"), 2);
  EXPECT_TRUE(env.messages.isEmpty()) << env.messages.join('\n').toStdString();
}

// Unticking a crossing section is unsaved work: the section shows
// "Modified", closing it asks, and Yes keeps the choice for the next
// opening. OK without a change leaves the section as saved.
TEST(EditorIntersections, AChangedChoiceIsAskedAboutOnCloseAndSavedByYes) {
  const QString question =
      QStringLiteral("Warning|Changes to the Cross Section have not been saved. Do you wish to save them now?");
  Env env;
  TFenceDiagramForm* form = env.OpenSection(kCrossed);
  ASSERT_NE(form, nullptr);
  env.forms["TIntersectingXSectForm"] = [](QDialog& d) {
    static_cast<TIntersectingXSectForm&>(d).OKBtn->click();
    return int(plat::mrNone);
  };
  form->MenuItem(QStringLiteral("IntersectXSectItem"))->trigger();
  EXPECT_TRUE(form->Saved);
  EXPECT_EQ(env.window->StatusPanel(2)->text(), QString());

  env.forms["TIntersectingXSectForm"] = [](QDialog& d) {
    auto& f = static_cast<TIntersectingXSectForm&>(d);
    f.XSectionBox->item(1)->setCheckState(Qt::Unchecked);
    f.OKBtn->click();
    return int(plat::mrNone);
  };
  form->MenuItem(QStringLiteral("IntersectXSectItem"))->trigger();
  EXPECT_EQ(Crossing(form), (QStringList{"A-A'", "B-B' (hidden)"}));
  EXPECT_FALSE(form->Saved);
  EXPECT_EQ(env.window->StatusPanel(2)->text(), "Modified");

  env.answers = {plat::IDYES};
  env.window->CloseClick();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(env.messages, QStringList{question});
  EXPECT_EQ(Scalar(env.ProjectDbPath(),
                   "SELECT ShowXSection FROM InterSectingXSections WHERE NameID = :N AND IntXSection = :I",
                   {{"N", kCrossed}, {"I", "B-B'"}})
                .toString(),
            "FALSE");
  env.messages.clear();
  form = env.OpenSection(kCrossed);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(Crossing(form), (QStringList{"A-A'", "B-B' (hidden)"}));
  EXPECT_TRUE(env.messages.isEmpty()) << env.messages.join('\n').toStdString();
}

TEST(EditorIntersections, WithoutTheObjectTheDialogOpensEmptyAndChangesNothing) {
  Env env;
  Prefs().CreateInterSections = false;
  TFenceDiagramForm* form = env.OpenSection(kCrossed);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->Doc().Intersections, nullptr);
  Prefs().CreateInterSections = true;
  form->XSecMenuChange();
  EXPECT_FALSE(form->MenuItem(QStringLiteral("IntersectXSectItem"))->isVisible());
  int count = -1;
  env.forms["TIntersectingXSectForm"] = [&count](QDialog& d) {
    auto& f = static_cast<TIntersectingXSectForm&>(d);
    count = f.XSectionBox->count();
    f.OKBtn->click();
    return int(plat::mrNone);
  };
  form->InterXSectionClick();
  EXPECT_EQ(count, 0);
  EXPECT_EQ(form->Doc().Intersections, nullptr);
}

TEST(EditorIntersections, ACrossingSectionThatCannotBeReadIsReportedAndTheSectionStillOpens) {
  Env env;
  {
    plat::Database db(env.ProjectDbPath());
    db.Open();
    db.Execute("UPDATE StrataPoints SET Y = 'damaged' WHERE NameID = :N", {{"N", "A-A'"}});
  }
  TFenceDiagramForm* form = env.OpenSection(kCrossed);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->Doc().DataOptions.NameID, kCrossed);
  EXPECT_EQ(Crossing(form), QStringList{"B-B'"});
  ASSERT_EQ(env.messages.size(), 1);
  EXPECT_TRUE(env.messages[0].contains("A-A'")) << env.messages[0].toStdString();
  EXPECT_EQ(form->Doc().Intersections->RunConnection(), nullptr);
}

TEST(EditorIntersections, ACrossingSectionDeletedWhileOpenIsGoneAtTheNextOpening) {
  Env env;
  TFenceDiagramForm* form = env.OpenSection(kCrossed);
  ASSERT_NE(form, nullptr);
  {
    plat::Database db(env.ProjectDbPath());
    db.Open();
    ASSERT_TRUE(DeleteCrossSectionRows(db, "A-A'"));
  }
  form->RepaintPage();
  form->SaveXSecClick();
  EXPECT_TRUE(form->Saved);
  Close(form);
  form = env.OpenSection(kCrossed);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(Crossing(form), QStringList{"B-B'"});
  EXPECT_TRUE(env.messages.isEmpty()) << env.messages.join('\n').toStdString();
}

// With the setting off the menus still offer the command, which tells that
// the crossing sections are turned off; with it on they offer it only when
// the section has its crossings.
TEST(EditorIntersections, TheMenusOfferTheCommandWhileTheSettingIsOffAndItSaysSo) {
  Env env;
  Prefs().CreateInterSections = false;
  TFenceDiagramForm* form = env.OpenSection(kCrossed);
  ASSERT_NE(form, nullptr);
  ASSERT_EQ(form->Doc().Intersections, nullptr);
  const QString told = "Intersections Turned off|The generation of Cross-Section intersections is currently turned "
                       "off. Check Preferences.";
  struct Menu {
    const char* menu;
    const char* item;
  };
  for (const Menu& m : {Menu{"XSecEditMenu", "IntersectXSectItem"}, Menu{"XSecPopupMenu", "InterXSection"}}) {
    SCOPED_TRACE(m.item);
    QMenu* menu = form->findChild<QMenu*>(QString::fromLatin1(m.menu));
    ASSERT_NE(menu, nullptr);
    emit menu->aboutToShow();
    QAction* item = form->MenuItem(QString::fromLatin1(m.item));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isVisible());
    EXPECT_TRUE(item->isEnabled());
    env.messages.clear();
    item->trigger();
    EXPECT_EQ(env.messages, QStringList{told});
    EXPECT_FALSE(env.modals.contains("TIntersectingXSectForm"));

    // Turned on again, the section opened without crossings has none to offer.
    Prefs().CreateInterSections = true;
    emit menu->aboutToShow();
    EXPECT_FALSE(item->isVisible());
    Prefs().CreateInterSections = false;
  }
}

// A project of an earlier version whose shown-crossings table lacks columns:
// opening the project adds them, and the section saves with its choice.
TEST(EditorIntersections, AnOlderProjectsShownCrossingsTableIsUpgradedAndTheSectionSaves) {
  for (const char* columns : {"NameID TEXT, IntXSection TEXT, ShowXSection TEXT(8)", "NameID TEXT, IntXSection TEXT"}) {
    SCOPED_TRACE(columns);
    Env env([columns](const QString& projectDb) {
      plat::Database db(projectDb);
      db.Open();
      db.Execute("DROP TABLE InterSectingXSections");
      db.Execute(QStringLiteral("CREATE TABLE InterSectingXSections (%1)").arg(QLatin1String(columns)));
    });
    TFenceDiagramForm* form = env.OpenSection(kCrossed);
    ASSERT_NE(form, nullptr);
    ASSERT_NE(form->Doc().Intersections, nullptr);
    ASSERT_EQ(Crossing(form), (QStringList{"A-A'", "B-B'"}));
    form->Doc().Intersections->Crossings[1].ShowXSection = false;
    form->SaveXSecClick();
    EXPECT_TRUE(form->Saved);
    EXPECT_TRUE(env.messages.isEmpty()) << env.messages.join('\n').toStdString();
    EXPECT_EQ(Scalar(env.ProjectDbPath(),
                     "SELECT ShowXSection FROM InterSectingXSections WHERE NameID = :N AND IntXSection = :I",
                     {{"N", kCrossed}, {"I", "B-B'"}})
                  .toString(),
              "FALSE");
    Close(form);
    form = env.OpenSection(kCrossed);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(Crossing(form), (QStringList{"A-A'", "B-B' (hidden)"}));
  }
}

// A crossing section whose path has 29,999 points, zigzagging across the
// open section's line so that it crosses it thousands of times, and whose
// strata run the whole length of that path (as those of a section built on
// it do): the section opens with a column for every crossing, each holding
// the crossing section's strata there; its page is recorded for the
// clipboard, a metafile and a printer. The work grows with the crossings,
// not with crossings times the crossing section's lines: those are read,
// completed and indexed once and not copied into the crossings, a crossing
// tests only the segments of a line that can meet it, and the recorded
// page holds only the columns' parts in view.
TEST(EditorIntersections, ACrossingPathOfManyPointsIsDrawnExportedAndPrinted) {
  constexpr int kPoints = 29999;
  std::size_t strataLines = 0;
  Env env([&](const QString& projectDb) {
    plat::Database db(projectDb);
    db.Open();
    std::vector<std::pair<double, double>> ends;
    QString project;
    plat::Query q(&db, QStringLiteral("SELECT ProjectID, [X-Coord], [Y-Coord] FROM XPath WHERE NameID = :N ORDER BY "
                                      "[Index]"));
    q.SetParam(QStringLiteral("N"), QStringLiteral("A-A'"));
    q.Open();
    for (; !q.Eof(); q.Next()) {
      project = q.AsString("ProjectID");
      ends.push_back({q.AsFloat("X-Coord"), q.AsFloat("Y-Coord")});
    }
    q.Close();
    ASSERT_GE(ends.size(), 2u);
    double before = 0.0;
    for (std::size_t i = 1; i < ends.size(); ++i)
      before += std::hypot(ends[i].first - ends[i - 1].first, ends[i].second - ends[i - 1].second);
    db.Execute("DELETE FROM XPath WHERE NameID = :N", {{"N", "A-A'"}});
    db.Execute("BEGIN");
    double after = 0.0, lastX = 0.0, lastY = 0.0;
    for (int i = 0; i < kPoints; ++i) {
      const double t = double(i) / (kPoints - 1);
      const double x = ends.front().first + t * (ends.back().first - ends.front().first) + (i % 2 ? 50.0 : -50.0);
      const double y = ends.front().second + t * (ends.back().second - ends.front().second);
      if (i > 0) after += std::hypot(x - lastX, y - lastY);
      lastX = x;
      lastY = y;
      db.Execute("INSERT INTO XPath (ProjectID, NameID, [Index], [X-Coord], [Y-Coord]) VALUES (:P, :N, :I, :X, :Y)",
                 {{"P", project}, {"N", "A-A'"}, {"I", i}, {"X", x}, {"Y", y}});
    }
    // The strata stretched along the new path.
    ASSERT_GT(before, 0.0);
    db.Execute("UPDATE StrataPoints SET X = X * :K WHERE NameID = :N", {{"K", after / before}, {"N", "A-A'"}});
    db.Execute("COMMIT");
    plat::Query lines(&db, QStringLiteral("SELECT COUNT(*) FROM (SELECT DISTINCT StrataName, LineType, LineIndex "
                                          "FROM StrataPoints WHERE NameID = :N)"));
    lines.SetParam(QStringLiteral("N"), QStringLiteral("A-A'"));
    lines.Open();
    strataLines = std::size_t(lines.AsInteger(0));
  });
  ASSERT_GT(strataLines, 0u);
  TFenceDiagramForm* form = env.OpenSection(kCrossed);
  ASSERT_NE(form, nullptr);
  const TIntersectingCrossSectionClass* run = form->Doc().Intersections.get();
  ASSERT_NE(run, nullptr);
  const std::size_t crossings = run->Crossings.size();
  EXPECT_GT(crossings, 1000u);
  std::size_t filled = 0, held = 0;
  for (const SInterSectingXSection& r : run->Crossings) {
    if (r.IntXSection == QLatin1String("A-A'") && !r.Strata.empty() && r.Strata.front().TopPoint1.Found) ++filled;
    for (const auto* list : {&r.Strata, &r.AlterationZones})
      for (const StrataStruct& s : *list)
        for (const TFullBoundary& g : s.Segments) held += g.Top.Points.size() + g.Bottom.Points.size();
  }
  EXPECT_GT(filled, crossings * 9 / 10);
  EXPECT_EQ(held, 0u);
  EXPECT_LE(run->Work().CompletedLines, 2 * strataLines);
  EXPECT_LT(run->Work().SegmentTests, 2 * std::size_t(kPoints) + 200 * crossings);

  // The recorded page with every column, and with none shown.
  const uint recorded = form->View.Picture.size();
  std::vector<SInterSectingXSection>& shown = form->Doc().Intersections->Crossings;
  for (SInterSectingXSection& r : shown) r.ShowXSection = false;
  form->RepaintPage();
  const uint plain = form->View.Picture.size();
  for (SInterSectingXSection& r : shown) r.ShowXSection = true;
  form->RepaintPage();
  // The columns' labels, markers and frames, but no more than a few of
  // their strata fills: a column in view holds at most a sliver of them.
  EXPECT_LT(recorded, plain + 1024 * crossings);

  env.messages.clear();
  const QSize size = form->DefaultPixelSize();
  form->ExportToClipboard(size.width(), size.height());
  const QString dir = cwtest::TempDir("crossings");
  form->ExportToMetafile(dir + QStringLiteral("/page.emf"));
  EXPECT_EQ(env.messages, (QStringList{"Success|Export to Clipboard Successful.",
                                       "Success|Export to Metafile Successful."}));
  EXPECT_GT(QFileInfo(dir + QStringLiteral("/page.emf")).size(), 0);
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(dir + QStringLiteral("/page.pdf"));
  form->PrintStrata(printer);
  EXPECT_GT(QFileInfo(dir + QStringLiteral("/page.pdf")).size(), 0);
}
