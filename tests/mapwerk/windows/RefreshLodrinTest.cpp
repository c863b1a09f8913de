// Refresh Lodrin Information on a section of the sample project, its map
// open as in the program: the map reads the section's boreholes again from
// the project's log database, then the section is read again with its logs.
// A log database that does not open leaves everything as it was and is told
// once; a log database that lacks one table gives the section every other
// log, and that table is told once.
#include "MapMainWindowEnv.h"
#include "Query.h"
#include "editor/FenceDiagramForm.h"
#include "model/DatabaseSchema.h"
#include "model/SampleProject.h"
#include "shell/OpenXSecForm.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

using mapmain_test::HandOverEnv;
using mapmain_test::MoveSecondStratumUp;

namespace {

const QString kSection = QString::fromLatin1(schema::kSampleSection);
const QString kRefreshQuestion = QStringLiteral(
    "Warning|Changes to the Cross Section have not been saved. Refreshing the Lodrin information reads the Cross "
    "Section again and discards them. Do you wish to continue?");

// The section opened through Open Cross Section, as the user opens it.
TFenceDiagramForm* OpenSection(HandOverEnv& env) {
  env.forms[QStringLiteral("shell::TOpenXSecForm")] = [](QDialog& d) {
    auto& form = static_cast<shell::TOpenXSecForm&>(d);
    for (int i = 0; i < form.XSecList->count(); ++i)
      if (form.XSecList->item(i)->text() == kSection) {
        form.XSecList->setCurrentRow(i);
        form.XSecList->item(i)->setSelected(true);
      }
    form.OKBtnClick();
    return int(plat::mrNone);
  };
  env.window->Action(QStringLiteral("OpenXSec"))->trigger();
  return qobject_cast<TFenceDiagramForm*>(env.window->ActiveChild());
}

// The strata in drawing order; per borehole, the layers its lithology
// column shows, and the samples and wells of its other columns.
QStringList Strata(const TFenceDiagramForm* form) {
  QStringList names;
  for (const StrataStruct& s : form->Doc().Strata) names << s.StrataName;
  return names;
}
QList<std::size_t> Layers(const TFenceDiagramForm* form) {
  QList<std::size_t> layers;
  for (const hole& h : form->Doc().Boreholes) layers << h.LogLayers.size();
  return layers;
}
QStringList OtherLogs(const TFenceDiagramForm* form) {
  QStringList logs;
  for (const hole& h : form->Doc().Boreholes)
    logs << QStringLiteral("%1: %2 samples, %3 wells").arg(h.BoreholeNumber).arg(h.LogSamples.size()).arg(h.LogWells.size());
  return logs;
}

// Every row of every table of a database, each table's rows sorted.
QStringList StoredRows(const QString& path) {
  plat::Database db(path);
  QStringList all;
  for (const QString& table : db.TableNames()) {
    QStringList rows;
    plat::Query q(&db, QStringLiteral("SELECT * FROM ") + plat::QuoteIdent(table));
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
      QStringList values;
      for (int c = 0; c < q.FieldCount(); ++c) values << q.AsString(c);
      rows << table + QLatin1Char(':') + values.join(QLatin1Char('|'));
    }
    rows.sort();
    all << rows;
  }
  return all;
}

} // namespace

TEST(RefreshLodrin, ReadsWhatTheLogDatabaseGivesOrChangesNothing) {
  struct Case {
    const char* what;
    std::function<void(const QString& logPath)> damage;
    // The one message about the log database: its caption and how its text starts.
    const char* caption;
    const char* told;
    // The log database did not open: nothing is read.
    bool refused;
    // Read again without the lithology layers.
    bool layersLost = false;
  };
  const Case cases[] = {
      {"log database renamed away",
       [](const QString& log) { ASSERT_TRUE(QFile::rename(log, log + QStringLiteral(".away"))); },
       "Error - Refresh Lodrin Information", "The Lodrin database \"", true},
      {"log database overwritten with what is no database",
       [](const QString& log) {
         QFile file(log);
         ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
         file.write(QByteArray(4096, 'x'));
       },
       "Error - Refresh Lodrin Information", "The Lodrin database cannot be opened: ", true},
      {"log database without its Lithology table",
       [](const QString& log) {
         plat::Database db(log);
         db.Execute(QStringLiteral("DROP TABLE Lithology"));
       },
       "Cordwane", "Error reading Lithology. ", false, true},
      // The map reads the boreholes' places from it, the section their depth units.
      {"log database without its Borehole table",
       [](const QString& log) {
         plat::Database db(log);
         db.Execute(QStringLiteral("DROP TABLE Borehole"));
       },
       "Cordwane", "no such table: Borehole", false},
  };
  for (const Case& c : cases) {
    for (const bool unsaved : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (unsaved ? ", with unsaved work" : ", on the saved section"));
      HandOverEnv env;
      ASSERT_NE(env.Map(), nullptr);
      TFenceDiagramForm* form = OpenSection(env);
      ASSERT_NE(form, nullptr);
      const QStringList storedStrata = Strata(form);
      const QList<std::size_t> storedLayers = Layers(form);
      const QStringList storedLogs = OtherLogs(form);
      ASSERT_FALSE(form->Doc().Boreholes.empty());
      ASSERT_NE(storedLayers.front(), 0u);
      if (unsaved) {
        MoveSecondStratumUp(env, form);
        ASSERT_FALSE(form->Saved);
        ASSERT_NE(Strata(form), storedStrata);
      }
      const QStringList strata = Strata(form);
      const std::size_t steps = form->UndoList.size();
      const QString mark = env.window->StatusPanel(2)->text();
      const QString projectDb = schema::ProjectDatabasePath(env.installed.projectFolder, env.installed.projectId);
      const QString logDb = schema::LogDatabasePath(env.installed.projectFolder, env.installed.projectId);
      const QStringList rows = StoredRows(projectDb);
      c.damage(logDb);
      if (testing::Test::HasFatalFailure()) return;
      const bool logThere = QFileInfo::exists(logDb);

      env.messages.clear();
      env.answers = {plat::IDYES};  // unsaved work may go, when asked
      env.window->Action(QStringLiteral("RefreshLodrin"))->trigger();

      // One message about the log database, and before it the question
      // about unsaved work only where something is read.
      QStringList expected;
      if (unsaved && !c.refused) expected << kRefreshQuestion;
      EXPECT_EQ(env.messages.size(), expected.size() + 1) << env.messages.join(QLatin1Char('\n')).toStdString();
      const QString told = env.messages.value(expected.size());
      EXPECT_TRUE(told.startsWith(QLatin1String(c.caption) + QLatin1Char('|') + QLatin1String(c.told)))
          << told.toStdString();
      EXPECT_EQ(env.messages.mid(0, expected.size()), expected);
      EXPECT_EQ(StoredRows(projectDb), rows);
      EXPECT_EQ(QFileInfo::exists(logDb), logThere);  // not made anew

      if (c.refused) {
        // Nothing changed: the logs, the strata with the unsaved work, the
        // mark and the undo list.
        EXPECT_EQ(Layers(form), storedLayers);
        EXPECT_EQ(OtherLogs(form), storedLogs);
        EXPECT_EQ(Strata(form), strata);
        EXPECT_EQ(form->Saved, !unsaved);
        EXPECT_EQ(env.window->StatusPanel(2)->text(), mark);
        EXPECT_EQ(form->UndoList.size(), steps);
        continue;
      }
      // The section as stored, with every log that could be read.
      EXPECT_EQ(Strata(form), storedStrata);
      EXPECT_EQ(OtherLogs(form), storedLogs);
      EXPECT_EQ(Layers(form), c.layersLost ? QList<std::size_t>(storedLayers.size(), 0) : storedLayers);
      EXPECT_TRUE(form->Saved);
      EXPECT_EQ(env.window->StatusPanel(2)->text(), QString());
      // Reading again is one undo step where it changed the window's
      // section: Undo gives back the logs and the strata as they were.
      const bool changed = unsaved || c.layersLost;
      EXPECT_EQ(form->UndoList.size(), steps + (changed ? 1 : 0));
      if (changed) env.window->Action(QStringLiteral("SecUndoBtn"))->trigger();
      EXPECT_EQ(Layers(form), storedLayers);
      EXPECT_EQ(OtherLogs(form), storedLogs);
      EXPECT_EQ(Strata(form), strata);
    }
  }
}
