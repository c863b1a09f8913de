// The logs of the boreholes as the 3D view reads them on the sample
// project: the view shows no log columns, so a log table that cannot be read
// opens the view without a word; a remark table that cannot be read ends the
// view's start with its failure, and the view that failed keeps the
// project's stored state and a scene that still runs.
#include "TFenceDiagram3DForm.h"

#include "EDatabaseError.h"
#include "FenceSceneTestSupport.h"
#include "ProgramTestSupport.h"
#include "Query.h"
#include "render_internal.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <string>

using fence3dtest::Program;

namespace {

// Every template shows these three column kinds.
void ShowColumns(Program& p, const char* kind1, const char* kind2, const char* kind3) {
  p.Main().CordwaneDB->Execute(
      QStringLiteral("UPDATE TemplateFence SET FBoreholeType1 = :A, FBoreholeType2 = :B, FBoreholeType3 = :C"),
      {{QStringLiteral("A"), QString::fromLatin1(kind1)},
       {QStringLiteral("B"), QString::fromLatin1(kind2)},
       {QStringLiteral("C"), QString::fromLatin1(kind3)}});
}

// The messages of log readers among those shown, one a line.
std::string ReadErrors(const QStringList& messages) {
  QStringList found;
  for (const QString& m : messages)
    if (m.contains(QLatin1String("Error reading"))) found << m;
  return found.join(QLatin1Char('\n')).toStdString();
}

QStringList Column(plat::Database& db, const QString& sql, const QString& column) {
  QStringList values;
  plat::Query q(&db, sql);
  q.Open();
  for (q.First(); !q.Eof(); q.Next()) values << q.AsString(column);
  return values;
}

} // namespace

// Each kind of log the columns ask for, its table gone from the log
// database (or left without the columns the reader reads): the view opens
// with its scene and nothing is said.
TEST(FenceDiagram3DLogs, LogTablesThatCannotBeReadOpenTheViewWithoutAMessage) {
  REQUIRE_3D_GL();
  struct Case {
    const char* kinds[3];
    const char* damage[3];
  };
  const Case cases[] = {
      {{"Lithology", "Sample", "Well"},
       {"DROP TABLE Lithology", "DROP TABLE Sample_Text", "DROP TABLE WellType3"}},
      {{"Graph", "Geophysical Log", "Water Content"},
       {"DROP TABLE Graph_Data", "DROP TABLE Geophysics", "ALTER TABLE WaterContent RENAME TO Moisture"}},
  };
  for (const Case& c : cases) {
    Program p;
    ShowColumns(p, c.kinds[0], c.kinds[1], c.kinds[2]);
    for (const char* sql : c.damage) p.Main().LodrinDB->Execute(QString::fromLatin1(sql));
    p.env.messages.clear();
    TFenceDiagram3DForm* view = p.OpenView();
    ASSERT_NE(view, nullptr) << c.kinds[0];
    EXPECT_EQ(ReadErrors(p.env.messages), "") << c.kinds[0];
    EXPECT_EQ(view->PageKind, 1) << c.kinds[0];
  }
}

// A text column and no Remarks table: the remark reader's failure leaves the
// loader and the view's start. The view keeps what it had built (no scene:
// the first section failed) and leaves the project's stored state alone.
TEST(FenceDiagram3DLogs, ARemarkTableThatCannotBeReadEndsTheStartWithItsFailure) {
  REQUIRE_3D_GL();
  Program p;
  plat::Database& db = *p.Main().DataDB;
  fence3dtest::StoreViewState(db, p.env.installed.projectId, QStringLiteral("Default"));
  const QStringList stored = fence3dtest::StoredViewState(db);
  ShowColumns(p, "Text", "EMPTY", "EMPTY");
  p.Main().LodrinDB->Execute(QStringLiteral("DROP TABLE Remarks"));
  p.env.messages.clear();
  try {
    p.OpenIn3D();
    ADD_FAILURE() << "the start ended without the failure";
  } catch (const plat::EDatabaseError& e) {
    EXPECT_TRUE(e.Message().contains(QLatin1String("Remarks"))) << e.Message().toStdString();
  }
  EXPECT_EQ(ReadErrors(p.env.messages), "");
  TFenceDiagram3DForm* view = p.View();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->Scene, nullptr);
  view->close();
  QCoreApplication::processEvents();
  EXPECT_TRUE(p.Views().isEmpty());
  EXPECT_EQ(fence3dtest::StoredViewState(db), stored);
}

// The same failure in a later section, once the scene stands: the scene is
// not left paused, and closing the view keeps the stored state, which the
// start never read into the scene.
TEST(FenceDiagram3DLogs, ARemarkFailureInALaterSectionLeavesTheSceneRunningAndTheStoredState) {
  REQUIRE_3D_GL();
  Program p;
  plat::Database& db = *p.Main().DataDB;
  plat::Database& log = *p.Main().LodrinDB;
  fence3dtest::StoreViewState(db, p.env.installed.projectId, QStringLiteral("Default"));
  const QStringList stored = fence3dtest::StoredViewState(db);
  // Remarks only in a borehole of the last section that the first lacks;
  // their texts cannot be read.
  const QStringList sections = Column(db, QStringLiteral("SELECT NameID FROM XFence ORDER BY rowid"),
                                      QStringLiteral("NameID"));
  ASSERT_GE(sections.size(), 2);
  const auto holesOf = [&db](const QString& section) {
    QStringList holes;
    plat::Query q(&db, QStringLiteral("SELECT BoreholeNumber FROM XWell WHERE NameID = :N ORDER BY rowid"));
    q.SetParam(QStringLiteral("N"), section);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) holes << q.AsString(QStringLiteral("BoreholeNumber"));
    return holes;
  };
  const QStringList first = holesOf(sections.first());
  QString later;
  for (const QString& h : holesOf(sections.last()))
    if (!first.contains(h, Qt::CaseInsensitive)) later = h;
  ASSERT_FALSE(later.isEmpty());
  ShowColumns(p, "Text", "EMPTY", "EMPTY");
  log.Execute(QStringLiteral("DELETE FROM Remarks"));
  log.Execute(QStringLiteral("INSERT INTO Remarks (ProjectNumber, BoreholeNumber, RemarkType) VALUES (:P, :B, 'Notes')"),
              {{QStringLiteral("P"), p.env.installed.projectId}, {QStringLiteral("B"), later}});
  log.Execute(QStringLiteral("DROP TABLE Remarks_Text"));
  p.env.messages.clear();
  EXPECT_THROW(p.OpenIn3D(), plat::EDatabaseError);
  EXPECT_EQ(ReadErrors(p.env.messages), "");
  TFenceDiagram3DForm* view = p.View();
  ASSERT_NE(view, nullptr);
  GLScene* s = view->Scene;
  ASSERT_NE(s, nullptr) << "the first section built the scene";
  {
    std::lock_guard<std::mutex> lock(s->sync.m);
    EXPECT_TRUE(s->sync.pauseOwners.empty()) << "the scene was left paused";
  }
  view->close();
  QCoreApplication::processEvents();
  EXPECT_TRUE(p.Views().isEmpty());
  EXPECT_EQ(fence3dtest::StoredViewState(db), stored);
}
