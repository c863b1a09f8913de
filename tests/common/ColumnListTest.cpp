/*
 * Checks how fields of XFence are read when the table may lack some columns. A TColumnListClass
 * takes the column names from a query, and ReadDatabaseValue and ReadDatabaseString use that list
 * to choose between reading the field and adding the column first. Most database tests build an
 * OldProject, pick a row with Select, and only then make the list. Refused columns are provoked
 * through a view, with Messages recording the boxes shown.
 */
#include "ColumnListClass.h"

#include "Database.h"
#include "Dialogs.h"
#include "PrintQString.h"
#include "ScopedAnswerers.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>

using plat::Database;
using plat::Query;

namespace {

// An older project database: XFence without the newer columns.
struct OldProject {
  // Declared before fence, which holds its address: members are built in this order and destroyed
  // in reverse, so the query never outlives its database.
  Database db;
  Query fence{&db};
  OldProject() {
    db.Open(cwtest::TempDir("cols") + "/old.mdb", Database::OpenMode::CreateIfMissing);
    db.Execute("CREATE TABLE XFence (NameID TEXT (100), Nmin NUMBER, Emin NUMBER, RemarkType1 TEXT (50))");
    // Row A stores the values that count as not set: a plain 0 and the text "0".
    db.Execute("INSERT INTO XFence (NameID, Nmin, Emin, RemarkType1) VALUES ('A', 0, 12.5, '0')");
    // Row B covers NULL and text with outer spaces.
    db.Execute("INSERT INTO XFence (NameID, Nmin, Emin, RemarkType1) VALUES ('B', 3, NULL, '  Sand 2 ')");
    fence.SetSQL("SELECT * FROM XFence WHERE NameID = :NameParam");
  }
  void Select(const QString& name) {
    // Closing first makes Open run the query again with the new name. The tests also call this
    // after an UPDATE to see the changed row.
    fence.Close();
    fence.SetParam("NameParam", name);
    fence.Open();
  }
  // filter matches parts of names, so "RemarkType1" would also count a column RemarkType10. Pass
  // names that no other column contains.
  int Occurrences(const QString& column) { return db.ColumnNames("XFence").filter(column, Qt::CaseInsensitive).size(); }
};

// Collects every message box; answers OK.
struct Messages {
  QList<plat::MessageRequest> seen;
  // The lambda keeps this, so a Messages object must stay where it was built. seen comes first so
  // that it exists as long as the answerer can append to it.
  plat::ScopedAnswerers answerers{[this](const plat::MessageRequest& r) {
    seen << r;
    return plat::IDOK;
  }};
};

} // namespace

TEST(ColumnList, SnapshotOfTheColumnsLeavesTheDatasetAsItWas) {
  OldProject p;
  p.fence.SetParam("NameParam", "A");
  ASSERT_FALSE(p.fence.Active());
  TColumnListClass closedList(p.fence);
  EXPECT_FALSE(p.fence.Active());
  EXPECT_EQ(closedList.Columns(), (QStringList{"NameID", "Nmin", "Emin", "RemarkType1"}));

  p.Select("A");
  TColumnListClass openList(p.fence);
  EXPECT_TRUE(p.fence.Active());
  EXPECT_EQ(openList.Columns(), closedList.Columns());
}

TEST(ColumnList, NamesCompareTrimmedAndWithoutRegardToCase) {
  OldProject p;
  // The alias has a space at each end, so a match needs the stored name trimmed as well as the
  // name asked for.
  Query q(&p.db, "SELECT NameID AS \" Nmax \", Nmin FROM XFence");
  TColumnListClass list(q);
  const std::pair<const char*, bool> cases[] = {
      {"Nmax", true}, {" Nmax  ", true}, {"NMAX", true}, {"nmin", true}, {"Nmin ", true},
      {"Emax", false}, {"", false},      {"Nm", false},
  };
  for (const auto& [name, expected] : cases) EXPECT_EQ(list.ColumnExists(name), expected) << name;
}

TEST(ColumnList, StringOrDefaultOnlyReplacesZero) {
  // The comparison is on exact text: " 0" and "00" are not "0", and an empty string is returned as
  // it is.
  const std::pair<const char*, const char*> cases[] = {
      {"0", "EMPTY"}, {"", ""}, {" 0", " 0"}, {"00", "00"}, {"Clay", "Clay"},
  };
  for (const auto& [text, expected] : cases)
    EXPECT_EQ(TColumnListClass::StringOrDefault(text, "EMPTY"), QString(expected)) << text;
  EXPECT_EQ(TColumnListClass::FieldOrDefault("0", "Arial"), "Arial");
  // A zero float is kept here, whereas ReadDatabaseValue turns a stored 0 into the default.
  EXPECT_EQ(TColumnListClass::FloatOrDefault(0.0f, 99999.0f), 0.0f);
  EXPECT_EQ(TColumnListClass::IntToFloat(7.0f, 1.0f), 7.0f);
}

TEST(ColumnList, ExistingColumnsReadTheirValueOrTheDefault) {
  OldProject p;
  p.Select("A");
  {
    TColumnListClass list(p.fence);
    EXPECT_EQ(ReadDatabaseValue("Nmin", 99999.0f, list, p.fence, "XFence"), 99999.0f);  // stored 0
    EXPECT_EQ(ReadDatabaseValue("Emin", 1.0f, list, p.fence, "XFence"), 12.5f);
    // NameID holds "A", which gives the default instead of an exception.
    EXPECT_EQ(ReadDatabaseValue("NAMEID", 4.0f, list, p.fence, "XFence"), 4.0f);        // not a number
    EXPECT_EQ(ReadDatabaseString("RemarkType1", "EMPTY", list, p.fence, "XFence"), "EMPTY");  // stored "0"
    EXPECT_EQ(ReadDatabaseString("nameid", "EMPTY", list, p.fence, "XFence"), "A");
  }
  p.Select("B");
  {
    TColumnListClass list(p.fence);
    EXPECT_EQ(ReadDatabaseValue("Nmin", 99999.0f, list, p.fence, "XFence"), 3.0f);
    EXPECT_EQ(ReadDatabaseValue("Emin", 2.0f, list, p.fence, "XFence"), 2.0f);  // NULL
    // Text with visible characters keeps its outer spaces; only text made of nothing but spaces,
    // tested below, becomes the default.
    EXPECT_EQ(ReadDatabaseString("RemarkType1", "EMPTY", list, p.fence, "XFence"), "  Sand 2 ");
  }
  p.db.Execute("UPDATE XFence SET RemarkType1 = '   ' WHERE NameID = 'B'");
  p.Select("B");
  // This list also serves the "nobody" selection below, because it depends on the columns and not
  // on the row.
  TColumnListClass list(p.fence);
  EXPECT_EQ(ReadDatabaseString("RemarkType1", "EMPTY", list, p.fence, "XFence"), "EMPTY");
  p.Select("nobody");  // past the rows every field reads as NULL
  EXPECT_EQ(ReadDatabaseString("RemarkType1", "EMPTY", list, p.fence, "XFence"), "EMPTY");
  EXPECT_EQ(ReadDatabaseValue("Emin", 5.0f, list, p.fence, "XFence"), 5.0f);
}

TEST(ColumnList, AMissingColumnIsAddedOnceAndYieldsTheDefault) {
  OldProject p;
  p.Select("B");
  {
    // The list is taken while Emax and RemarkType22 do not exist, so both reads go through adding
    // a column.
    TColumnListClass list(p.fence);
    EXPECT_EQ(ReadDatabaseValue("Emax", 99999.0f, list, p.fence, "XFence"), 99999.0f);
    EXPECT_TRUE(p.fence.Active());
    // The query must be open again after the table change and still stand on row B, or the
    // caller's next field reads would fail or hit another row.
    EXPECT_FALSE(p.fence.Eof());
    EXPECT_EQ(p.fence.AsString("NameID"), "B");
    EXPECT_EQ(ReadDatabaseString("RemarkType22", "EMPTY", list, p.fence, "XFence"), "EMPTY");
    EXPECT_TRUE(p.fence.Active());
  }
  EXPECT_EQ(p.Occurrences("Emax"), 1);
  EXPECT_EQ(p.Occurrences("RemarkType22"), 1);

  // The next reader finds the columns (in any letter case) and adds nothing.
  p.Select("B");
  TColumnListClass list(p.fence);
  // The column exists by now but has no value in row B, so the default still comes back.
  EXPECT_EQ(ReadDatabaseValue("EMAX", 99999.0f, list, p.fence, "XFence"), 99999.0f);
  EXPECT_EQ(ReadDatabaseString("remarktype22", "EMPTY", list, p.fence, "XFence"), "EMPTY");
  EXPECT_EQ(p.Occurrences("Emax"), 1);
  EXPECT_EQ(p.Occurrences("RemarkType22"), 1);

  // The added columns are real ones: written values read back.
  p.db.Execute("UPDATE XFence SET Emax = 250.5, RemarkType22 = 'Silt'");
  // The UPDATE has no WHERE and so reaches row B too. Selecting again is needed to see it, while
  // the list stays valid because no column changed.
  p.Select("B");
  EXPECT_EQ(ReadDatabaseValue("Emax", 99999.0f, list, p.fence, "XFence"), 250.5f);
  EXPECT_EQ(ReadDatabaseString("RemarkType22", "EMPTY", list, p.fence, "XFence"), "Silt");
}

TEST(ColumnList, ARefusedTextColumnShowsOneMessageAndYieldsTheDefault) {
  OldProject p;
  p.db.Execute("CREATE VIEW FenceView AS SELECT * FROM XFence");
  // A view cannot be given a new column, which makes the add fail on purpose.
  Query view(&p.db, "SELECT * FROM FenceView");
  view.Open();
  TColumnListClass list(view);
  Messages messages;
  EXPECT_EQ(ReadDatabaseString("RemarkType3", "EMPTY", list, view, "FenceView"), "EMPTY");
  // ASSERT stops the test here if no box was shown, since the next checks index seen[0].
  ASSERT_EQ(messages.seen.size(), 1);
  EXPECT_TRUE(messages.seen[0].text.startsWith(
      "Error adding column: RemarkType3 to table: FenceView MESSAGE: EDatabaseError"))
      << messages.seen[0].text.toStdString();
  // The mask keeps just the icon bits, so button flags do not affect the comparison.
  EXPECT_EQ(messages.seen[0].flags & plat::MB_ICONMASK, unsigned(plat::MB_ICONERROR));
  EXPECT_TRUE(view.Active());  // it was open before

  // Repeats the failure from a closed query: the text reader restores whichever state it found,
  // and reports each failure again.
  view.Close();
  EXPECT_EQ(ReadDatabaseString("RemarkType3", "EMPTY", list, view, "FenceView"), "EMPTY");
  EXPECT_FALSE(view.Active());  // and closed this time
  EXPECT_EQ(messages.seen.size(), 2);
}

TEST(ColumnList, ARefusedNumberColumnReachesTheCaller) {
  OldProject p;
  p.db.Execute("CREATE VIEW FenceView AS SELECT * FROM XFence");
  Query view(&p.db, "SELECT * FROM FenceView");
  view.Open();
  TColumnListClass list(view);
  Messages messages;
  // Unlike the text reader, the number reader shows no message and lets EDatabaseError out. The
  // query is then closed although it was open before, so a caller that catches the error must
  // reopen it before reading on.
  EXPECT_THROW(ReadDatabaseValue("Nmax", 1.0f, list, view, "FenceView"), plat::EDatabaseError);
  EXPECT_FALSE(view.Active());
  EXPECT_TRUE(messages.seen.isEmpty());
}

TEST(ColumnList, AddColumn) {
  OldProject p;
  p.Select("A");
  AddColumn("Nmax", "XFence", "NUMBER", p.fence);
  EXPECT_TRUE(p.fence.Active());
  EXPECT_EQ(p.Occurrences("Nmax"), 1);
  // Adding it again is a database error, swallowed; the dataset goes on.
  AddColumn("Nmax", "XFence", "NUMBER", p.fence);
  EXPECT_TRUE(p.fence.Active());
  EXPECT_EQ(p.Occurrences("Nmax"), 1);
  // A type word may carry a length in brackets.
  AddColumn("Label", "XFence", "TEXT (50)", p.fence);
  EXPECT_EQ(p.Occurrences("Label"), 1);

  // Names with a hyphen or a keyword are quoted, not spliced.
  AddColumn("X-Coord", "XFence", "DOUBLE", p.fence);
  AddColumn("Index", "XFence", "LONG", p.fence);
  EXPECT_EQ(p.Occurrences("X-Coord"), 1);
  EXPECT_EQ(p.Occurrences("Index"), 1);

  // Anything but a type word is refused before it reaches the engine.
  EXPECT_THROW(AddColumn("Evil", "XFence", "NUMBER; DROP TABLE XFence", p.fence), std::invalid_argument);
  // The table is still there and no column was added, so neither half of the type string was run.
  EXPECT_TRUE(p.db.TableNames().contains("XFence"));
  EXPECT_EQ(p.Occurrences("Evil"), 0);
}
