// The user's choice of shown crossings, stored per section in
// InterSectingXSections and read back by the next run.
#include "IntersectionsTestSupport.h"

#include <gtest/gtest.h>

using namespace xtest;

namespace {

const XY kOpen = {{0, 0}, {200, 0}};

// "Open" crossed by "Single" once and by "Twice" twice.
struct Crossed {
  Project project;
  Crossed() {
    // "Open" lies on y = 0. "Single" meets it at x = 50; "Twice" rises through it at x = 105 and
    // falls back through it at x = 115. The tests index the crossings in that order: 0 is
    // "Single", 1 and 2 are "Twice".
    project.Path("Open", kOpen);
    project.Path("Single", {{50, -50}, {50, 50}});
    project.Path("Twice", {{100, -20}, {110, 20}, {120, -20}});
  }
  // Builds a new run on every call, so the flags come from the database and not from a run object
  // that a test has changed.
  std::vector<bool> Flags() {
    std::vector<bool> flags;
    const auto run = project.Run("Open", kOpen);
    for (const SInterSectingXSection& r : run->Crossings) flags.push_back(r.ShowXSection);
    return flags;
  }
  // Stores a choice without going through the saver, so a test can pick the flag's text freely.
  // ProjectID is left empty, as it is in the rows the saver writes.
  void Row(const QString& section, const QString& crossing, const QString& flag) {
    project.data.Execute("INSERT INTO InterSectingXSections (ProjectID, NameID, IntXSection, ShowXSection) VALUES "
                         "('', :N, :I, :S)",
                         {{"N", section}, {"I", crossing}, {"S", flag}});
  }
  // Counts the rows of all sections together and needs the table to exist.
  int Rows() {
    plat::Query q(&project.data, "SELECT COUNT(*) FROM InterSectingXSections");
    q.Open();
    return q.AsInteger(0);
  }
};

} // namespace

TEST(ShownCrossings, NeverSavedEveryCrossingIsShown) {
  Messages messages;
  Crossed c;
  EXPECT_EQ(c.Flags(), (std::vector<bool>{true, true, true}));
}

TEST(ShownCrossings, OnlyTheStoredTextFalseHidesAColumn) {
  // Blanks around the text are ignored but case is not: " FALSE " hides the crossing while "false"
  // shows it, as do the empty text and the other words tried here.
  const std::vector<std::pair<QString, bool>> values = {
      {"FALSE", false}, {" FALSE ", false}, {"false", true}, {"No", true}, {"1", true}, {"", true}, {"TRUE", true}};
  for (const auto& [text, shown] : values) {
    SCOPED_TRACE(text.toStdString());
    Messages messages;
    Crossed c;
    c.Row("Open", "Single", text);
    EXPECT_EQ(c.Flags()[0], shown);
  }
}

TEST(ShownCrossings, EachCrossingKeepsItsOwnChoiceThroughASaveAndAReopen) {
  Messages messages;
  Crossed c;
  auto run = c.project.Run("Open", kOpen);
  ASSERT_EQ(run->Crossings.size(), 3u);
  // The second crossing by "Twice" hidden, its first one and "Single" shown.
  run->Crossings[0].ShowXSection = true;
  // Crossings 1 and 2 have the same crossing name, so giving them opposite flags shows that a
  // choice is not matched by name alone.
  run->Crossings[1].ShowXSection = true;
  run->Crossings[2].ShowXSection = false;
  ASSERT_TRUE(run->SaveIntersectingXSections(c.project.data));
  EXPECT_EQ(c.Rows(), 3);
  EXPECT_EQ(c.Flags(), (std::vector<bool>{true, true, false}));
  // Saving again replaces the section's rows.
  run->Crossings[0].ShowXSection = false;
  ASSERT_TRUE(run->SaveIntersectingXSections(c.project.data));
  EXPECT_EQ(c.Rows(), 3);
  EXPECT_EQ(c.Flags(), (std::vector<bool>{false, true, false}));
  EXPECT_TRUE(messages.texts.isEmpty());
}

TEST(ShownCrossings, NamesWithBlanksAndApostrophesAreStoredTrimmedAndFoundAgain) {
  Messages messages;
  Project project;
  project.Path("O'Hara ", kOpen);
  project.Path("  Dunn's Cut", {{50, -50}, {50, 50}});
  // The run gets the name with its trailing blank while the stored row holds it trimmed, so the
  // read-back has to trim as well. The apostrophes would end a quoted SQL text if the names were
  // pasted into the statement.
  auto run = project.Run("O'Hara ", kOpen);
  ASSERT_EQ(run->Crossings.size(), 1u);
  run->Crossings[0].ShowXSection = false;
  ASSERT_TRUE(run->SaveIntersectingXSections(project.data));
  plat::Query row(&project.data, "SELECT NameID, IntXSection, ShowXSection, ProjectID FROM InterSectingXSections");
  row.Open();
  EXPECT_EQ(row.AsString("NameID"), "O'Hara");
  EXPECT_EQ(row.AsString("IntXSection"), "Dunn's Cut");
  EXPECT_EQ(row.AsString("ShowXSection"), "FALSE");
  EXPECT_EQ(row.AsString("ProjectID"), "");
  row.Close();
  EXPECT_FALSE(project.Run("O'Hara ", kOpen)->Crossings[0].ShowXSection);
  EXPECT_TRUE(messages.texts.isEmpty());
}

TEST(ShownCrossings, SavingCreatesAMissingTableAndASectionWithoutCrossingsLeavesNoRows) {
  Messages messages;
  Crossed c;
  c.project.data.Execute("DROP TABLE InterSectingXSections");
  TIntersectingCrossSectionClass none;
  // This object has a name but no databases, path or crossings; that is enough here because the
  // save takes its database as an argument.
  none.SetNameID("Open");
  ASSERT_TRUE(none.SaveIntersectingXSections(c.project.data));
  EXPECT_EQ(c.Rows(), 0);
  // Reading without the table: every crossing shown, the table made.
  c.project.data.Execute("DROP TABLE InterSectingXSections");
  EXPECT_EQ(c.Flags(), (std::vector<bool>{true, true, true}));
  EXPECT_EQ(c.Rows(), 0);
}

// The table of an older project lacks columns: they are added, and the
// choice is stored and read back.
TEST(ShownCrossings, AnOlderTableGetsTheColumnsItLacks) {
  for (const char* columns : {"NameID TEXT, IntXSection TEXT, ShowXSection TEXT(8)", "Other TEXT"}) {
    SCOPED_TRACE(columns);
    Messages messages;
    Crossed c;
    // The run comes before the table is replaced because a run reads the choices too and makes a
    // table it does not find. This way the save is the first to meet the older columns.
    auto run = c.project.Run("Open", kOpen);
    c.project.data.Execute("DROP TABLE InterSectingXSections");
    c.project.data.Execute(QStringLiteral("CREATE TABLE InterSectingXSections (%1)").arg(QLatin1String(columns)));
    run->Crossings[1].ShowXSection = false;
    ASSERT_TRUE(run->SaveIntersectingXSections(c.project.data));
    EXPECT_EQ(c.Rows(), 3);
    EXPECT_EQ(c.Flags(), (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join('\n').toStdString();
  }
}

TEST(ShownCrossings, AFailedSaveIsReportedAndSaysSo) {
  Messages messages;
  Crossed c;
  auto run = c.project.Run("Open", kOpen);
  // Rows cannot be written into a view of that name.
  c.project.data.Execute("DROP TABLE InterSectingXSections");
  c.project.data.Execute("CREATE VIEW InterSectingXSections AS SELECT '' AS ProjectID, '' AS NameID, "
                         "'' AS IntXSection, '' AS ShowXSection");
  EXPECT_FALSE(run->SaveIntersectingXSections(c.project.data));
  // Exactly one box is expected, and the size is asserted first because texts[0] is read next.
  ASSERT_EQ(messages.texts.size(), 1);
  EXPECT_TRUE(messages.texts[0].startsWith("Error saving XSectionTable. EDatabaseError"));
}
