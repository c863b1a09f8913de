// The strata dialog opened from the strata quickbar of an editor window and
// left with OK: what the user did not change stays as it was stored, to the
// last digit, and OK with nothing changed is no change at all.
#include "EditorTestSupport.h"
#include "PageMouse.h"

#include "strataform/StrataForm.h"

#include <QPushButton>
#include <QTableWidget>
#include <functional>
#include <gtest/gtest.h>

using editortest::Env;
using editortest::Execute;
using editortest::RowCells;
using editortest::Rows;
using namespace boundarytest;

namespace {

const QString kSectionA = QString::fromLatin1(schema::kSampleSection);
const QString kSectionB = QString::fromLatin1(schema::kSampleSectionB);

// Every stored row of the section's strata and of the project's stratum
// definitions, each led by its table: "used", "segment", "point", "look";
// reals to the last digit, so that a value rounded in its last digits shows.
QStringList Stored(const Env& env, const QString& section) {
  const QVariantMap n{{"N", section}};
  const RowCells exact{.exactReals = true};
  return Rows(env.ProjectDbPath(),
              "SELECT 'used', StrataName, IndexForDrawing, StrataLoc, IndexForLegend FROM StrataUsed WHERE NameID = :N "
              "ORDER BY StrataName",
              n, exact) +
         Rows(env.ProjectDbPath(),
              "SELECT 'segment', StrataName, LineIndex, DirOfFill, UseThisForTop, UseThisIndexTop, UseThisForBottom, "
              "UseThisIndexBottom FROM StrataUseThis WHERE NameID = :N ORDER BY StrataName, LineIndex",
              n, exact) +
         Rows(env.ProjectDbPath(),
              "SELECT 'point', StrataName, LineIndex, LineType, [Index], X, Y, Snapped, SnappedToName, SnappedToType, "
              "SnappedToIndex FROM StrataPoints WHERE NameID = :N ORDER BY StrataName, LineIndex, LineType, [Index]",
              n, exact) +
         Rows(env.ProjectDbPath(),
              "SELECT 'look', StrataName, StrataType, Description, Color1, Color2, Pattern, Library, StretchFactor, "
              "UseCurveFit, MultipleSegments, BPColor, BPWidth, BPStyle, BBPColor, BBPWidth, BBPStyle FROM Strata "
              "ORDER BY StrataName",
              {}, exact);
}

// The rows of `after` that are not in `before`, and those of `before` gone.
QStringList Changed(const QStringList& before, const QStringList& after) {
  QStringList out;
  for (const QString& r : before)
    if (!after.contains(r)) out << QStringLiteral("- ") + r;
  for (const QString& r : after)
    if (!before.contains(r)) out << QStringLiteral("+ ") + r;
  return out;
}

// B-B' as a point drag once left it: Clay's bottom point 1 moved off the
// hundredths, Peat's top points 1 and 2 on it, snapped to Clay's bottom, and
// Peat's pinch-out snapped to Silty Sand's top.
void SnappedOntoClay(const QString& projectDb) {
  const QVariantMap at{{"N", kSectionB}, {"X", 13.850598290598292}, {"Y", 102.54301886792453}};
  Execute(projectDb,
          "UPDATE StrataPoints SET X = :X, Y = :Y WHERE NameID = :N AND StrataName = 'Clay' AND LineIndex = 0 AND "
          "LineType = 1 AND [Index] = 1",
          at);
  Execute(projectDb,
          "UPDATE StrataPoints SET X = :X, Y = :Y WHERE NameID = :N AND StrataName = 'Peat' AND LineIndex = 0 AND "
          "LineType = 0 AND [Index] = 1",
          at);
  Execute(projectDb,
          "UPDATE StrataPoints SET Snapped = -1, SnappedToName = 'Clay', SnappedToType = 1, SnappedToIndex = 0 "
          "WHERE NameID = :N AND StrataName = 'Peat' AND LineType = 0 AND [Index] IN (1, 2)",
          {{"N", kSectionB}});
  Execute(projectDb,
          "UPDATE StrataPoints SET Snapped = -1, SnappedToName = 'Silty Sand', SnappedToType = 0, "
          "SnappedToIndex = 0 WHERE NameID = :N AND StrataName = 'Peat' AND LineType = 0 AND [Index] = 3",
          {{"N", kSectionB}});
}

// A-A' with strata the dialog cannot show as they are: Sand without a
// description, Clay read from the master strata, Silty Sand filled with a
// symbol beyond the dialog's eighteen, of a library that is not loaded.
void StrataTheDialogCannotShow(const QString& projectDb) {
  Execute(projectDb, "UPDATE Strata SET Description = '' WHERE StrataName = 'Sand'");
  Execute(projectDb, "UPDATE StrataUsed SET StrataLoc = 0 WHERE NameID = :N AND StrataName = 'Clay'",
          {{"N", kSectionA}});
  Execute(projectDb, "UPDATE Strata SET Pattern = 25, Library = 'GONE' WHERE StrataName = 'Silty Sand'");
}

// The stratum of that name picked in the quickbar's list.
void ChooseNamed(Env& env, TFenceDiagramForm* form, const QString& name) {
  const auto& strata = form->Doc().Strata;
  for (std::size_t i = 0; i < strata.size(); ++i)
    if (strata[i].StrataName == name) {
      Choose(env, form->ReverseStrataNamesIndex(int(i)));
      return;
    }
  ADD_FAILURE() << "no stratum " << name.toStdString();
}

const StrataStruct* Named(TFenceDiagramForm* form, const QString& name) {
  for (const StrataStruct& s : form->Doc().Strata)
    if (s.StrataName == name) return &s;
  return nullptr;
}

void PressSave(Env& env) { env.window->Action(QStringLiteral("SaveBtn"))->trigger(); }

// Opens the section, saves it once (so that what is compared is what the
// program writes), and returns its window.
TFenceDiagramForm* OpenSaved(Env& env, const QString& section) {
  TFenceDiagramForm* form = env.OpenSection(section);
  if (!form) return nullptr;
  PressSave(env);
  EXPECT_TRUE(form->Saved) << env.messages.join("\n").toStdString();
  form->UndoList.clear();
  env.messages.clear();
  return form;
}

} // namespace

// Strata Data › Edit › OK with nothing changed, stratum after stratum: no
// undo step, the window stays saved, and Save stores every row as it was:
// points at their full values, the lines other strata's points are snapped
// to, an empty description, a definition read from the master strata, a
// symbol and a library the dialog cannot show.
TEST(StrataFormInEditor, OkWithNothingChangedChangesNothing) {
  struct Case {
    const char* what;
    QString section;
    std::function<void(const QString& projectDb)> prepare;
    QStringList strata;
  };
  const Case cases[] = {
      {"A-A' as generated from the logs", kSectionA, nullptr, {"Clay", "Silty Sand", "Sand"}},
      {"A-A' with strata the dialog cannot show as they are", kSectionA, StrataTheDialogCannotShow,
       {"Sand", "Clay", "Silty Sand"}},
      {"B-B' with Peat's points snapped to Clay's bottom and Silty Sand's top", kSectionB, SnappedOntoClay,
       {"Clay", "Silty Sand", "Peat"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Env env(c.prepare);
    TFenceDiagramForm* form = OpenSaved(env, c.section);
    ASSERT_NE(form, nullptr);
    const QStringList before = Stored(env, c.section);
    const std::vector<StrataStruct> strata = form->Doc().Strata;
    QAction* undo = env.window->Action(QStringLiteral("SecUndoBtn"));

    env.forms["TStrataForm"] = [](QDialog& d) {
      static_cast<TStrataForm&>(d).OKBtn->click();
      return int(plat::mrNone);
    };
    for (const QString& name : c.strata) {
      SCOPED_TRACE(name.toStdString());
      ChooseNamed(env, form, name);
      Press(env, "EditStrataBtn");
      ASSERT_EQ(env.modals.value(env.modals.size() - 1), "TStrataForm");
      EXPECT_TRUE(form->UndoList.empty());
      EXPECT_FALSE(undo->isEnabled());
      EXPECT_TRUE(form->Saved);
    }
    EXPECT_TRUE(form->Doc().Strata == strata);
    PressSave(env);
    ASSERT_TRUE(form->Saved) << env.messages.join("\n").toStdString();
    EXPECT_EQ(Changed(before, Stored(env, c.section)).join(QLatin1Char('\n')).toStdString(), "");
  }
}

// A change in the dialog changes what the user changed and nothing else: a
// depth typed into one row stores that depth and keeps the other points at
// their full values; a deleted row leaves the other points with their full
// values and their snap keys; another symbol keeps the points and the
// description (empty, here) as they were.
TEST(StrataFormInEditor, AChangeKeepsWhatTheUserDidNotChange) {
  struct Case {
    const char* what;
    QString section;
    QString stratum;
    std::function<void(TStrataForm&)> change;
    // The stored rows expected to change, from the rows before.
    std::function<QStringList(const QStringList& before)> expected;
  };
  // The stored point rows of a line, as Stored lists them.
  const auto lineRows = [](const QStringList& rows, const QString& prefix) {
    QStringList out;
    for (const QString& r : rows)
      if (r.startsWith(prefix)) out << r;
    return out;
  };
  const Case cases[] = {
      {"a depth typed into the third row of Clay's bottom line", kSectionA, "Clay",
       [](TStrataForm& f) {
         f.PageControl->setCurrentWidget(f.BottomBoundarySheet);
         f.BottomBoundaryGrid->item(2, 1)->setText(QStringLiteral("101,5"));
       },
       [&](const QStringList& before) {
         const QStringList row = lineRows(before, QStringLiteral("point|Clay|0|1|2|"));
         EXPECT_EQ(row.size(), 1);
         QStringList now = row.value(0).split(QLatin1Char('|'));
         now[6] = QStringLiteral("101.5");
         return QStringList{QStringLiteral("- ") + row.value(0), QStringLiteral("+ ") + now.join(QLatin1Char('|'))};
       }},
      {"the second row of Peat's top line deleted", kSectionB, "Peat",
       [](TStrataForm& f) {
         f.BoundaryGrid->setCurrentCell(1, 0);
         f.DeleteBtn->click();
       },
       [&](const QStringList& before) {
         // Points 2 and 3 move up one place, with their values and snap keys.
         const QStringList line = lineRows(before, QStringLiteral("point|Peat|0|0|"));
         EXPECT_EQ(line.size(), 4);
         QStringList expected;
         for (int i : {1, 2, 3}) expected << QStringLiteral("- ") + line.value(i);
         for (int i : {2, 3}) {
           QStringList cells = line.value(i).split(QLatin1Char('|'));
           cells[4] = QString::number(i - 1);
           expected << QStringLiteral("+ ") + cells.join(QLatin1Char('|'));
         }
         return expected;
       }},
      {"another symbol for Sand, whose description is empty", kSectionA, "Sand",
       [](TStrataForm& f) {
         f.PageControl->setCurrentWidget(f.FillSheet);
         f.SymbolGrid->setCurrentCell(2, 5);
       },
       [&](const QStringList& before) {
         const QStringList row = lineRows(before, QStringLiteral("look|Sand|"));
         EXPECT_EQ(row.size(), 1);
         QStringList now = row.value(0).split(QLatin1Char('|'));
         EXPECT_EQ(now.value(3), QString());  // the description
         now[6] = QStringLiteral("18");
         return QStringList{QStringLiteral("- ") + row.value(0), QStringLiteral("+ ") + now.join(QLatin1Char('|'))};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Env env([&](const QString& projectDb) {
      if (c.section == kSectionB) SnappedOntoClay(projectDb);
      else StrataTheDialogCannotShow(projectDb);
    });
    TFenceDiagramForm* form = OpenSaved(env, c.section);
    ASSERT_NE(form, nullptr);
    const QStringList before = Stored(env, c.section);

    env.forms["TStrataForm"] = [&](QDialog& d) {
      auto& f = static_cast<TStrataForm&>(d);
      c.change(f);
      f.OKBtn->click();
      return int(plat::mrNone);
    };
    ChooseNamed(env, form, c.stratum);
    Press(env, "EditStrataBtn");
    EXPECT_EQ(form->UndoList.size(), 1u);
    EXPECT_FALSE(form->Saved);
    ASSERT_NE(Named(form, c.stratum), nullptr);
    PressSave(env);
    ASSERT_TRUE(form->Saved) << env.messages.join("\n").toStdString();
    QStringList expected = c.expected(before);
    QStringList changed = Changed(before, Stored(env, c.section));
    expected.sort();
    changed.sort();
    EXPECT_EQ(changed.join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());
  }
}
