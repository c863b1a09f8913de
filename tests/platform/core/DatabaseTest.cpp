/*
 * Runs the database layer against real files in a temporary directory and checks what callers rely
 * on: bound values, field reading, transactions, translation of desktop SQL, and opening and
 * closing. Most tests start from a Fresh, which holds an open database, create their tables with
 * Execute, and then write and read through a Query tied to that database. Errors arrive as
 * EDatabaseError exceptions, which ErrorOf turns into values so that a test can look at the
 * message. Names and text keys are expected to ignore case throughout, so many lookups
 * deliberately use another spelling than the stored one.
 */
#include "Database.h"

#include "PrintQString.h"
#include "TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace plat;

namespace {

// Builds a path only and creates nothing, so whoever opens it has to ask for CreateIfMissing.
QString NewFile(const char* name = "project.mdb") { return cwtest::TempDir("db") + "/" + name; }

// A fresh database file, created.
struct Fresh {
  Database db;
  // A plain Open refuses a file that is not there, hence CreateIfMissing. A failing open throws
  // out of the constructor, so no test body goes on with an unopened database.
  Fresh() { db.Open(NewFile(), Database::OpenMode::CreateIfMissing); }
};

// Runs f and returns the database error it raised (an empty message when none).
template <class F>
EDatabaseError ErrorOf(F&& f) {
  // Only EDatabaseError is caught. Any other exception passes through and fails the test instead
  // of being taken for a database error.
  try {
    f();
  } catch (const EDatabaseError& e) {
    return e;
  }
  // An empty message stands for "nothing was raised". Callers that search the message still fail
  // in that case, because indexOf returns -1 on the empty text.
  return EDatabaseError(QString());
}

} // namespace

TEST(Database, ValuesAreBoundNeverSpliced) {
  Fresh f;
  f.db.Execute("CREATE TABLE Templates (Name TEXT (100), Note MEMO)");
  // The apostrophe would end the literal if the value were pasted into the statement, and the rest
  // would then be read as SQL. Bound, the whole text has to come back unchanged.
  const QString nasty = "O'Brien\"; DROP TABLE Templates; --";
  f.db.Execute("INSERT INTO Templates (Name, Note) VALUES (:Name, :Note)", {{"Name", nasty}, {"Note", "x"}});

  Query q(&f.db, "SELECT * FROM Templates WHERE Name = :Name");
  q.SetParam("name", nasty);  // parameter names ignore case
  q.Open();
  ASSERT_FALSE(q.Eof());
  EXPECT_EQ(q.AsString("Name"), nasty);
  // The table is still listed, so the DROP inside the value was stored as text and did not run.
  EXPECT_TRUE(f.db.TableNames().contains("Templates"));

  // A second statement behind the first is refused, not run.
  const EDatabaseError e = ErrorOf([&] { f.db.Execute("DELETE FROM Templates; DROP TABLE Templates"); });
  EXPECT_FALSE(e.Message().isEmpty());
  EXPECT_EQ(f.db.TableNames(), QStringList{"Templates"});
  // The name bound earlier is still set, so the same query can be opened again. Finding its row
  // shows that the DELETE did not run either: the refusal comes before the first statement takes
  // effect.
  q.Open();
  EXPECT_EQ(q.RecordCount(), 1);
}

TEST(Database, ParametersMustBeGivenAndANewStatementStartsWithout) {
  Fresh f;
  f.db.Execute("CREATE TABLE XFence (NameID TEXT (100), Scale DOUBLE)");
  Query q(&f.db, "INSERT INTO XFence (NameID, Scale) VALUES (:NameParam, :ScaleParam)");
  q.SetParam("NameParam", "A");
  // One of the two parameters has a value. The error has to name the other one, rather than a NULL
  // being written for it.
  EXPECT_NE(ErrorOf([&] { q.ExecSQL(); }).Message().indexOf("ScaleParam"), -1) << "unset parameter";
  // A leading colon in the name is accepted, and the value set for NameParam before the failed run
  // is still there.
  q.SetParam(":ScaleParam", 2.5);
  EXPECT_EQ(q.ExecSQL(), 1);
  EXPECT_EQ(q.RowsAffected(), 1);
  // The refused run inserted nothing, so this row is the first in the table and gets id 1.
  EXPECT_EQ(q.LastInsertRowId(), 1);

  // A name the statement does not contain is an error, so a misspelt parameter cannot go
  // unnoticed.
  EXPECT_FALSE(ErrorOf([&] { q.SetParam("Missing", 1); }).Message().isEmpty());

  q.ClearSQL();
  // AddSQL has to keep its pieces apart: joined directly, the second and third would run together
  // as "XFenceWHERE".
  q.AddSQL("SELECT *");
  q.AddSQL("FROM XFence");
  q.AddSQL("WHERE NameID = :NameParam");
  EXPECT_EQ(q.ParamNames(), QStringList{"NameParam"});
  EXPECT_FALSE(q.Param("NameParam").isValid()) << "changing the text drops the values";
  // The stored value is "A"; the lower-case "a" finds it because TEXT columns compare without
  // regard to case.
  q.SetParam("NameParam", "a");
  q.Open();
  EXPECT_DOUBLE_EQ(q.AsFloat("scale"), 2.5);
}

TEST(Database, MissingTableOrColumnCarriesTheEngineMessage) {
  Fresh f;
  f.db.Execute("CREATE TABLE Rectangles (FenceName TEXT (100), Width LONG)");
  struct Case {
    const char* sql;
    const char* engineSays;
  } cases[] = {
      {"SELECT * FROM NoSuchTable", "no such table: NoSuchTable"},
      {"SELECT FillRect FROM Rectangles", "no such column: FillRect"},
      {"UPDATE Rectangles SET FillRect = 0", "no such column: FillRect"},
      {"DELETE FROM NoSuchTable", "no such table: NoSuchTable"},
      // A quoted name stays a name: it must not turn into a text value that
      // quietly matches nothing.
      {"DELETE FROM Rectangles WHERE \"Missing\" = 'x'", "no such column: Missing"},
      {"SELECT \"X-Coord\" FROM Rectangles", "no such column: X-Coord"},
  };
  for (const Case& c : cases) {
    Query q(&f.db, c.sql);
    // Open also runs the UPDATE and DELETE cases, so one call serves for statements with and
    // without a result.
    const EDatabaseError e = ErrorOf([&] { q.Open(); });
    // The message must be the engine's own wording with nothing added, and the same text must come
    // from what(). Sql() gives back the statement as the caller wrote it.
    EXPECT_EQ(e.Message(), QString(c.engineSays)) << c.sql;
    EXPECT_STREQ(e.what(), c.engineSays);
    EXPECT_EQ(e.Sql(), QString(c.sql));
    EXPECT_NE(e.Code(), 0);
  }
  // Asking for the columns of a table that does not exist raises an error instead of returning an
  // empty list.
  EXPECT_EQ(ErrorOf([&] { f.db.ColumnNames("Nope"); }).Message(), "no such table: Nope");

  // Reading a field the result does not have is a database error as well.
  Query q(&f.db, "SELECT * FROM Rectangles");
  q.Open();
  // The statement itself is valid here and opens; only the read by name fails. The table has no
  // rows, so the field name is checked even when there is nothing to read.
  EXPECT_FALSE(ErrorOf([&] { q.AsInteger("FillRect"); }).Message().isEmpty());
}

TEST(Database, AddColumnOnlyWhenTheColumnListLacksIt) {
  Fresh f;
  f.db.Execute("CREATE TABLE TemplateRectangles (Name TEXT (100), Left LONG, Right LONG)");
  f.db.Execute("INSERT INTO TemplateRectangles (Name, Left, Right) VALUES ('T', 1, 2)");

  // Adds the column only if the result of a SELECT * lacks it, and returns whether it did. The
  // order matters: look first, close the result, then alter the table it was reading.
  auto upgrade = [&] {
    Query q(&f.db, "SELECT * FROM TemplateRectangles;");
    q.Open();
    const bool missing = !q.HasField("FillRect");
    q.Close();
    if (missing) {
      q.SetSQL("ALTER TABLE TemplateRectangles ADD FillRect YESNO;");
      q.ExecSQL();
    }
    return missing;
  };
  EXPECT_TRUE(upgrade());
  EXPECT_FALSE(upgrade()) << "a second run finds the column and adds nothing";
  // After two runs the new column appears once, behind the existing ones.
  EXPECT_EQ(f.db.ColumnNames("TemplateRectangles"), (QStringList{"Name", "Left", "Right", "FillRect"}));

  // Running the statement again anyway is an engine error, not a crash.
  EXPECT_NE(ErrorOf([&] { f.db.Execute("ALTER TABLE TemplateRectangles ADD FillRect YESNO;"); })
                .Message()
                .indexOf("duplicate column"),
            -1);

  // The old row keeps its values and is empty in the new column.
  f.db.Execute("ALTER TABLE TemplateRectangles ADD COLUMN Caption TEXT");
  Query q(&f.db, "SELECT * FROM TemplateRectangles");
  q.Open();
  EXPECT_EQ(q.AsInteger("Right"), 2);
  EXPECT_TRUE(q.IsNull("FillRect"));
  // The default is true so that a NULL can be told from a stored 0, which would read as false.
  EXPECT_TRUE(q.AsBoolean("FillRect", true));
  EXPECT_EQ(q.AsString("Caption", "EMPTY"), "EMPTY");
}

TEST(Database, TextKeysIgnoreCase) {
  Fresh f;
  f.db.Execute("CREATE TABLE Borehole (ProjectID TEXT (100), BoreholeNumber TEXT (50), Depth DOUBLE, "
               "CONSTRAINT PrimaryKey PRIMARY KEY (ProjectID, BoreholeNumber))");
  f.db.Execute("INSERT INTO Borehole VALUES ('P1', 'BH-1a', 10)");
  f.db.Execute("INSERT INTO Borehole VALUES ('P1', 'bh-2', 20)");

  Query q(&f.db, "SELECT * FROM Borehole WHERE BoreholeNumber = :HoleParam");
  // Differs from the stored "BH-1a" in the case of every letter, so an exact comparison would find
  // no row.
  q.SetParam("HoleParam", "bh-1A");
  q.Open();
  ASSERT_EQ(q.RecordCount(), 1);
  EXPECT_EQ(q.AsString("BoreholeNumber"), "BH-1a") << "the stored spelling comes back";
  EXPECT_EQ(q.AsString("boreholenumber"), "BH-1a") << "field names ignore case";

  // The key is unique without regard to case.
  EXPECT_NE(ErrorOf([&] { f.db.Execute("INSERT INTO Borehole VALUES ('p1', 'BH-2', 5)"); })
                .Message()
                .indexOf("UNIQUE"),
            -1);

  q.SetSQL("SELECT BoreholeNumber FROM Borehole ORDER BY BoreholeNumber");
  q.Open();
  // Fields can also be read by position, counted from 0.
  EXPECT_EQ(q.AsString(0), "BH-1a");
  q.Next();
  EXPECT_EQ(q.AsString(0), "bh-2");
}

TEST(Database, YesNoIsMinusOneAndAnyNonZeroReadsTrue) {
  Fresh f;
  f.db.Execute("CREATE TABLE WaterLevel (FenceName TEXT (100), ShowSymbol YESNO, ShowWaterLevel BIT)");
  Query w(&f.db, "INSERT INTO WaterLevel VALUES (:N, :S, :W)");
  // Booleans and integers are mixed on purpose: 2 has to read as true just as 1 and true do.
  const struct {
    const char* name;
    QVariant show;
    bool expected;
  } rows[] = {{"a", true, true}, {"b", false, false}, {"c", 1, true}, {"d", 0, false}, {"e", 2, true}};
  for (const auto& r : rows) {
    // The one insert statement is run five times; each round overwrites all three values before
    // running it.
    w.SetParam("N", r.name);
    w.SetParam("S", r.show);
    w.SetParam("W", r.show);
    w.ExecSQL();
  }
  // The loop below compares row by row with the array, so the rows must come back as they were
  // inserted. Without an order clause SQL promises no order.
  Query q(&f.db, QString("SELECT * FROM WaterLevel") + TableOrderClause);
  q.Open();
  for (const auto& r : rows) {
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(q.AsBoolean("ShowSymbol"), r.expected) << r.name;
    EXPECT_EQ(q.AsBoolean("ShowWaterLevel"), r.expected) << r.name;
    q.Next();
  }
  // The loop has moved past the last row, where fields read as empty, so the query goes back to
  // row "a", which was written with true.
  q.First();
  EXPECT_EQ(q.AsInteger("ShowSymbol"), -1) << "true is written as -1";
}

TEST(Database, BlobsRoundTrip) {
  Fresh f;
  f.db.Execute("CREATE TABLE Pictures (Name TEXT, Data LONGBINARY, Other OLEOBJECT)");
  QByteArray bytes;
  // Three full runs of 0 to 255 and then 232 more bytes. This includes zero bytes and bytes above
  // 127, which would be cut off or changed if the data passed through text.
  for (int i = 0; i < 1000; ++i) bytes.append(char(i % 256));
  // In Qt a default-constructed QByteArray is null as well as empty; it still has to be stored as
  // a blob of length zero, not as NULL.
  f.db.Execute("INSERT INTO Pictures VALUES (:N, :D, :O)", {{"N", "p"}, {"D", bytes}, {"O", QByteArray()}});
  Query q(&f.db, "SELECT * FROM Pictures");
  q.Open();
  EXPECT_EQ(q.AsBlob("Data"), bytes);
  EXPECT_FALSE(q.IsNull("Other")) << "an empty blob is not NULL";
  EXPECT_TRUE(q.AsBlob("Other").isEmpty());
}

TEST(Database, FailedStatementInATransactionLeavesEarlierRows) {
  Fresh f;
  f.db.Execute("CREATE TABLE Polylines (FenceName TEXT (100), PolyNumber LONG, "
               "CONSTRAINT PrimaryKey PRIMARY KEY (FenceName, PolyNumber))");
  f.db.Execute("INSERT INTO Polylines VALUES ('S', 1)");
  f.db.Execute("INSERT INTO Polylines VALUES ('S', 2)");

  // Uses a new query each time, so it counts what the table holds now and not a result read
  // earlier.
  auto count = [&] {
    Query q(&f.db, "SELECT * FROM Polylines");
    q.Open();
    return q.RecordCount();
  };

  // A save that replaces the rows and fails half way changes nothing.
  bool failed = false;
  try {
    // The exception leaves this block before Commit, and the destructor then undoes the work. The
    // DELETE had removed both rows and the first INSERT added one, so keeping the partial work
    // would leave 1 row instead of 2.
    Transaction t(f.db);
    f.db.Execute("DELETE FROM Polylines WHERE FenceName = :N", {{"N", "S"}});
    f.db.Execute("INSERT INTO Polylines VALUES ('S', 7)");
    f.db.Execute("INSERT INTO Polylines VALUES ('s', 7)");  // same key, letter case aside
    t.Commit();
  } catch (const EDatabaseError&) {
    failed = true;
  }
  // Without this check the test could pass the later ones for the wrong reason, with the duplicate
  // key accepted.
  EXPECT_TRUE(failed);
  EXPECT_FALSE(f.db.InTransaction());
  EXPECT_EQ(count(), 2);

  // An inner level rolls back alone; the outer one commits the rest.
  {
    Transaction outer(f.db);
    f.db.Execute("INSERT INTO Polylines VALUES ('S', 3)");
    {
      // Nested levels count up, so the depth is 2 here. Leaving the block without Commit removes
      // row 4 only; row 3 belongs to the outer level and stays, which makes 2 + 1 = 3 rows.
      Transaction inner(f.db);
      EXPECT_EQ(f.db.TransactionDepth(), 2);
      f.db.Execute("INSERT INTO Polylines VALUES ('S', 4)");
    }  // not committed
    outer.Commit();
  }
  EXPECT_EQ(count(), 3);

  // The outer level has ended by now, so a further Commit has nothing to act on and must say so.
  EXPECT_FALSE(ErrorOf([&] { f.db.Commit(); }).Message().isEmpty()) << "no transaction to commit";

  // A transaction the engine dropped under us is never reported as saved.
  {
    Transaction t(f.db);
    f.db.Execute("INSERT INTO Polylines VALUES ('S', 5)");
    // Ends the transaction in the engine while t still counts it as open. Commit must then raise
    // an error, because row 5 is already gone, and the depth must return to zero.
    f.db.Execute("ROLLBACK");
    EXPECT_FALSE(ErrorOf([&] { t.Commit(); }).Message().isEmpty());
  }
  EXPECT_FALSE(f.db.InTransaction());
  EXPECT_EQ(count(), 3);

  // Closing the database drops what was not committed.
  f.db.BeginTransaction();
  f.db.Execute("INSERT INTO Polylines VALUES ('S', 6)");
  // This transaction was begun by hand, with no Transaction object to roll it back, so Close has
  // to drop it.
  f.db.Close();
  EXPECT_FALSE(f.db.InTransaction());
  // The count opens the closed database again by itself, and so sees only what reached the file:
  // row 6 is missing.
  EXPECT_EQ(count(), 3);
}

TEST(Database, DesktopDdlIsTranslated) {
  // Names are quoted and text columns compare without regard to case, while a type the translator
  // does not know, such as GEOMETRY(4), passes through. A COUNTER becomes the autoincrement
  // primary key. A constraint naming that same column is then dropped as already expressed (table
  // D), but if the key is another column the counter is a plain INTEGER (table E).
  const struct {
    const char* jet;
    const char* sqlite;
  } cases[] = {
      {"CREATE TABLE InterSectingXSections(ProjectID TEXT (100), NameID TEXT, IntXSection TEXT, "
       "ShowXSection TEXT(8))",
       "CREATE TABLE \"InterSectingXSections\" (\"ProjectID\" TEXT(100) COLLATE NOCASE, \"NameID\" TEXT "
       "COLLATE NOCASE, \"IntXSection\" TEXT COLLATE NOCASE, \"ShowXSection\" TEXT(8) COLLATE NOCASE)"},
      {"CREATE TABLE Password (Pass TEXT (200), CONSTRAINT PrimaryKey PRIMARY KEY (Pass) )",
       "CREATE TABLE \"Password\" (\"Pass\" TEXT(200) COLLATE NOCASE, CONSTRAINT \"PrimaryKey\" PRIMARY KEY "
       "(\"Pass\"))"},
      {"ALTER TABLE Rectangles ADD FillRect YESNO;", "ALTER TABLE \"Rectangles\" ADD COLUMN \"FillRect\" INTEGER"},
      {"ALTER TABLE XFence ADD COLUMN ScaleBarLength DOUBLE",
       "ALTER TABLE \"XFence\" ADD COLUMN \"ScaleBarLength\" REAL"},
      {"ALTER TABLE XFence ADD Emin NUMBER", "ALTER TABLE \"XFence\" ADD COLUMN \"Emin\" REAL"},
      {"CREATE TABLE T ([X-Coord] DOUBLE, Note MEMO, Pic LONGBINARY, Cost CURRENCY, Made DATETIME, "
       "Kind SHORT, Code BYTE, Odd GEOMETRY(4))",
       "CREATE TABLE \"T\" (\"X-Coord\" REAL, \"Note\" TEXT COLLATE NOCASE, \"Pic\" BLOB, \"Cost\" REAL, "
       "\"Made\" DATETIME, \"Kind\" INTEGER, \"Code\" INTEGER, \"Odd\" GEOMETRY(4))"},
      {"CREATE TABLE C (ID COUNTER, Name TEXT (50) NOT NULL)",
       "CREATE TABLE \"C\" (\"ID\" INTEGER PRIMARY KEY AUTOINCREMENT, \"Name\" TEXT(50) NOT NULL COLLATE "
       "NOCASE)"},
      {"CREATE TABLE D (ID AUTOINCREMENT, N TEXT(50) WITH COMPRESSION, CONSTRAINT PrimaryKey PRIMARY KEY (ID))",
       "CREATE TABLE \"D\" (\"ID\" INTEGER PRIMARY KEY AUTOINCREMENT, \"N\" TEXT(50) COLLATE NOCASE)"},
      {"CREATE TABLE E (ID COUNTER, K TEXT, CONSTRAINT PrimaryKey PRIMARY KEY (K))",
       "CREATE TABLE \"E\" (\"ID\" INTEGER, \"K\" TEXT COLLATE NOCASE, CONSTRAINT \"PrimaryKey\" PRIMARY KEY "
       "(\"K\"))"},
      {"delete * from Borehole;", "delete from Borehole;"},
      {"SELECT * FROM XPath WHERE NameID = :NameParam ORDER BY Index",
       "SELECT * FROM XPath WHERE NameID = :NameParam ORDER BY \"Index\""},
      {"SELECT [X-Coord], [Y-Coord] FROM XPath WHERE Note = 'a [b] ;'",
       "SELECT \"X-Coord\", \"Y-Coord\" FROM XPath WHERE Note = 'a [b] ;'"},
  };
  // Compares the exact text, spaces and letter case included. Text inside a literal must stay
  // untouched: 'a [b] ;' keeps its brackets and semicolon while the bracketed column names are
  // requoted.
  for (const auto& c : cases) EXPECT_EQ(TranslateSql(c.jet), QString(c.sqlite)) << c.jet;

  // And the engine takes every translation.
  Fresh f;
  // The ALTER, DELETE and SELECT cases need tables to work on. Rectangles and XFence start without
  // the columns their ALTER cases add, since adding an existing column is an error.
  f.db.Execute("CREATE TABLE Rectangles (FenceName TEXT)");
  f.db.Execute("CREATE TABLE XFence (NameID TEXT)");
  f.db.Execute("CREATE TABLE Borehole (BoreholeNumber TEXT)");
  f.db.Execute("CREATE TABLE XPath (NameID TEXT, Index LONG, [X-Coord] DOUBLE, [Y-Coord] DOUBLE, Note MEMO)");
  for (const auto& c : cases) {
    Query q(&f.db, c.jet);
    // Both an unset and an unknown parameter raise an error, so the value is set only for the
    // statement that names it.
    if (q.ParamNames().contains("NameParam")) q.SetParam("NameParam", "x");
    // The query is given the desktop wording, not the expected translation, so this also shows
    // that Query translates on its own.
    EXPECT_NO_THROW(q.Open()) << c.jet;
  }
}

TEST(Database, TablesFromDesktopDdlBehave) {
  Fresh f;
  // The statements as the stored schema writes them: keyword and hyphenated
  // names, double blanks, "Long" in mixed case.
  const char* ddl[] = {
      "CREATE TABLE WaterLevel (FenceName TEXT (100), WaterNumber LONG, Width LONG, Style LONG, Color "
      "LONG,ShowSymbol YESNO, ShowWaterLevel YESNO, Percent DOUBLE, SymSize DOUBLE, SymLineWidth DOUBLE, "
      "SymColor LONG, Type LONG, CONSTRAINT PrimaryKey PRIMARY KEY (FenceName, WaterNumber) )",
      "CREATE TABLE MapRectangles (ProjectNumber TEXT (100),  RectangleNumber LONG, Left DOUBLE, Right "
      "DOUBLE, Top DOUBLE, Bottom DOUBLE, Width LONG, Style LONG, Color LONG, FillColor LONG, CONSTRAINT "
      "PrimaryKey PRIMARY KEY (ProjectNumber, RectangleNumber ) )",
      "CREATE TABLE XPath (ProjectID TEXT (100), NameID TEXT (100), Index LONG, [X-Coord] DOUBLE, "
      "[Y-Coord] DOUBLE, Text MEMO, Value TEXT, Name TEXT, Number LONG, Size Long)",
      "CREATE TABLE  MapNorthArrows (ProjectNumber TEXT (100), NorthArrowNumber LONG, X DOUBLE, Y DOUBLE, "
      "Azimuth DOUBLE, Size LONG, Code LONG, CONSTRAINT PrimaryKey PRIMARY KEY (ProjectNumber, "
      "NorthArrowNumber) )",
  };
  for (const char* s : ddl) f.db.Execute(s);
  // The names are listed in the order the tables were created, not alphabetically.
  EXPECT_EQ(f.db.TableNames(), (QStringList{"WaterLevel", "MapRectangles", "XPath", "MapNorthArrows"}));
  // The table is found under another letter case, and the hyphenated names come back without their
  // brackets.
  EXPECT_EQ(f.db.ColumnNames("xpath"), (QStringList{"ProjectID", "NameID", "Index", "X-Coord", "Y-Coord",
                                                     "Text", "Value", "Name", "Number", "Size"}));

  // Keyword names work in reading and writing statements, quoted or not.
  f.db.Execute("INSERT INTO MapRectangles (ProjectNumber, RectangleNumber, Left, Right, Top, Bottom) "
               "VALUES ('P', 1, 1.5, 2.5, 3, 4)");
  Query r(&f.db, "SELECT Left, Right, Top, Bottom FROM MapRectangles ORDER BY Left");
  r.Open();
  EXPECT_DOUBLE_EQ(r.AsFloat("Right"), 2.5);

  // Uses the three ways of quoting a name side by side: QuoteIdent, square brackets and double
  // quotes. Size is left bare.
  Query w(&f.db, "INSERT INTO XPath (NameID, " + QuoteIdent("Index") + ", [X-Coord], \"Y-Coord\", Size) "
                 "VALUES (:N, :I, :X, :Y, :S)");
  // Values of the wrong kind land as the column's type: text "7" in a LONG,
  // 2.5 in a LONG (rounded half to even), 3 in a DOUBLE.
  w.SetParam("N", "S1");
  w.SetParam("I", 1);
  w.SetParam("X", 3);
  w.SetParam("Y", 0.25);
  w.SetParam("S", "7");
  w.ExecSQL();
  // Only the two values that differ are set again; the name and both coordinates carry over from
  // the first run.
  w.SetParam("I", 0);
  w.SetParam("S", 2.5);
  w.ExecSQL();
  Query q(&f.db, "SELECT * FROM XPath WHERE NameID = :N ORDER BY Index");
  q.SetParam("N", "s1");
  q.Open();
  ASSERT_EQ(q.RecordCount(), 2);
  // The type follows the declared column, not the bound value: the 3 bound to X-Coord was an
  // integer and comes back as a double.
  EXPECT_EQ(q.Value("Index").typeId(), QMetaType::LongLong);
  EXPECT_EQ(q.Value("X-Coord").typeId(), QMetaType::Double);
  EXPECT_EQ(q.Value("Size").typeId(), QMetaType::LongLong);
  // Sorted by Index, the row inserted second (Index 0) comes first. Its 2.5 was rounded to the
  // even neighbour 2, where rounding halves up would give 3.
  EXPECT_EQ(q.AsInteger("Size"), 2);
  q.Next();
  EXPECT_EQ(q.AsInteger("Index"), 1);
  EXPECT_EQ(q.AsInteger("Size"), 7);
  EXPECT_DOUBLE_EQ(q.AsFloat("X-Coord"), 3.0);
  // A whole number in a DOUBLE column reads as text without a decimal part.
  EXPECT_EQ(q.AsString("X-Coord"), "3");

  // A counter numbers the rows by itself.
  f.db.Execute("CREATE TABLE Notes (ID COUNTER, Body MEMO)");
  f.db.Execute("INSERT INTO Notes (Body) VALUES ('a')");
  f.db.Execute("INSERT INTO Notes (Body) VALUES ('b')");
  EXPECT_EQ(f.db.LastInsertRowId(), 2);
}

TEST(Database, TableOrderIsInsertionOrder) {
  Fresh f;
  f.db.Execute("CREATE TABLE Strata (StrataName TEXT (200), CONSTRAINT PrimaryKey PRIMARY KEY (StrataName))");
  for (const char* n : {"Sand", "Clay", "Gravel"})
    f.db.Execute("INSERT INTO Strata VALUES (:N)", {{"N", n}});
  // Rows replaced wholesale come back in their new order.
  f.db.Execute("DELETE FROM Strata WHERE StrataName = 'sand'");
  // The DELETE matched "Sand" although it was spelled in lower case; otherwise this insert would
  // break the primary key. The row was first and now comes last.
  f.db.Execute("INSERT INTO Strata VALUES ('Sand')");
  Query q(&f.db, QString("SELECT * FROM Strata") + TableOrderClause);
  q.Open();
  QStringList names;
  for (; !q.Eof(); q.Next()) names << q.AsString("StrataName");
  EXPECT_EQ(names, (QStringList{"Clay", "Gravel", "Sand"}));
}

TEST(Database, NullsAndEmptyResultsReadAsDefaults) {
  Fresh f;
  f.db.Execute("CREATE TABLE LithologyMacros (Name TEXT, Code LONG, Scale DOUBLE, Flag BIT, Pic LONGBINARY)");
  f.db.Execute("INSERT INTO LithologyMacros (Name) VALUES ('only a name')");
  Query q(&f.db, "SELECT * FROM LithologyMacros");
  q.Open();
  EXPECT_FALSE(q.IsNull("Name"));
  EXPECT_TRUE(q.IsNull("Code"));
  // A NULL yields the default the caller passes in, not 0.
  EXPECT_EQ(q.AsInteger("Code", 16777215), 16777215);
  EXPECT_DOUBLE_EQ(q.AsFloat("Scale", 1.5), 1.5);
  EXPECT_TRUE(q.AsBoolean("Flag", true));
  // A NULL blob reads as empty, just like a stored blob of length zero; only IsNull tells the two
  // apart.
  EXPECT_TRUE(q.AsBlob("Pic").isEmpty());
  // Position 1 is Code, a LONG column. Read as text, its NULL also gives the caller's default.
  EXPECT_EQ(q.AsString(1, "none"), "none");

  // No row at all: every field reads as empty.
  q.SetSQL("SELECT * FROM LithologyMacros WHERE Name = :NameID;");
  q.SetParam("NameID", "missing");
  q.Open();
  EXPECT_TRUE(q.Eof());
  // With no current row, a field the result does have reads as NULL and gives the default of its
  // type: an empty text or 0.
  EXPECT_TRUE(q.IsNull("Name"));
  EXPECT_EQ(q.AsString("Name"), "");
  EXPECT_EQ(q.AsInteger("Code"), 0);

  // Text that is not a number is an error when read as one.
  f.db.Execute("INSERT INTO LithologyMacros (Name) VALUES ('x')");
  q.SetSQL("SELECT Name FROM LithologyMacros");
  q.Open();
  // Neither stored name, "only a name" or "x", is a number, so the check does not depend on which
  // row comes first.
  EXPECT_FALSE(ErrorOf([&] { q.AsInteger("Name"); }).Message().isEmpty());
}

TEST(Database, OpeningReopeningAndBadFiles) {
  const QString dir = cwtest::TempDir("files");

  QFile garbage(dir + "/garbage.mdb");
  ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
  // The file exists and can be read, so the failure has to come from its contents, which lack the
  // header of a database.
  garbage.write(QByteArray(4096, 'x'));
  garbage.close();
  Database bad(dir + "/garbage.mdb");
  const EDatabaseError e = ErrorOf([&] { bad.Open(); });
  EXPECT_NE(e.Message().indexOf("not a database"), -1) << e.Message().toStdString();
  // A failed open must leave the object unconnected, not half open.
  EXPECT_FALSE(bad.Connected());

  Database missing(dir + "/none.izo");
  EXPECT_FALSE(ErrorOf([&] { missing.Open(); }).Message().isEmpty());
  EXPECT_FALSE(QFile::exists(dir + "/none.izo")) << "opening does not create";
  // Without a file name there is nothing to open, and that is an error too.
  EXPECT_FALSE(ErrorOf([] { Database().Open(); }).Message().isEmpty());

  Database db;
  db.Open(dir + "/derazavadev.izo", Database::OpenMode::CreateIfMissing);
  EXPECT_TRUE(db.Connected());
  EXPECT_EQ(db.FileName(), dir + "/derazavadev.izo");
  db.Execute("CREATE TABLE Projects (ProjectNumber TEXT (100))");
  db.Close();
  EXPECT_FALSE(db.Connected());
  // Finding the table after closing also shows that the CREATE reached the file, although no
  // transaction was begun or committed.
  EXPECT_EQ(db.TableNames(), QStringList{"Projects"}) << "a closed database opens itself on use";
  EXPECT_TRUE(db.Connected());

  // A query outliving its database is left without one.
  auto owned = std::make_unique<Database>(dir + "/derazavadev.izo");
  Query q(owned.get(), "SELECT * FROM Projects");
  // Opened first, so that the query holds a result at the moment its database goes away.
  q.Open();
  // Destroys the database before the query, the reverse of what leaving the scope would do. The
  // query must let go of its pointer, which would otherwise dangle, and a later Open must raise an
  // error.
  owned.reset();
  EXPECT_EQ(q.GetDatabase(), nullptr);
  EXPECT_FALSE(ErrorOf([&] { q.Open(); }).Message().isEmpty());
}
