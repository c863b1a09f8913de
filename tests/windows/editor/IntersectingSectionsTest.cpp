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
#include <QFileInfo>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QPushButton>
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
  EXPECT_TRUE(form->Saved);  // the choice alone does not change the section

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

TEST(EditorIntersections, WithoutTheObjectTheDialogOpensEmptyAndChangesNothing) {
  Env env;
  Prefs().CreateInterSections = false;
  TFenceDiagramForm* form = env.OpenSection(kCrossed);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->Doc().Intersections, nullptr);
  form->XSecMenuChange();
  EXPECT_FALSE(form->MenuItem(QStringLiteral("IntersectXSectItem"))->isVisible());
  Prefs().CreateInterSections = true;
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

// A crossing section whose path has 29,999 points, zigzagging across the
// open section's line so that it crosses it thousands of times: the section
// opens with a column for every crossing, and its page is recorded for the
// clipboard, a metafile and a printer without keeping the window busy.
TEST(EditorIntersections, ACrossingPathOfManyPointsIsDrawnExportedAndPrinted) {
  Env env;
  {
    plat::Database db(env.ProjectDbPath());
    db.Open();
    std::vector<std::pair<double, double>> ends;
    plat::Query q(&db, QStringLiteral("SELECT [X-Coord], [Y-Coord] FROM XPath WHERE NameID = :N ORDER BY [Index]"));
    q.SetParam(QStringLiteral("N"), QStringLiteral("A-A'"));
    q.Open();
    for (; !q.Eof(); q.Next()) ends.push_back({q.AsFloat("X-Coord"), q.AsFloat("Y-Coord")});
    q.Close();
    ASSERT_GE(ends.size(), 2u);
    constexpr int kPoints = 29999;
    db.Execute("DELETE FROM XPath WHERE NameID = :N", {{"N", "A-A'"}});
    db.Execute("BEGIN");
    for (int i = 0; i < kPoints; ++i) {
      const double t = double(i) / (kPoints - 1);
      db.Execute("INSERT INTO XPath (ProjectID, NameID, [Index], [X-Coord], [Y-Coord]) VALUES (:P, :N, :I, :X, :Y)",
                 {{"P", env.installed.projectId},
                  {"N", "A-A'"},
                  {"I", i},
                  {"X", ends.front().first + t * (ends.back().first - ends.front().first) + (i % 2 ? 50.0 : -50.0)},
                  {"Y", ends.front().second + t * (ends.back().second - ends.front().second)}});
    }
    db.Execute("COMMIT");
  }
  TFenceDiagramForm* form = env.OpenSection(kCrossed);
  ASSERT_NE(form, nullptr);
  ASSERT_NE(form->Doc().Intersections, nullptr);
  EXPECT_GT(form->Doc().Intersections->Crossings.size(), 1000u);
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
