// A Query keeps its prepared statement across runs, reads its parameter
// names once per SQL text, and the database keeps statements of repeated
// texts: every run must still bind the values of that run, and a kept
// statement must follow schema changes and never outlive its connection.
#include "Database.h"

#include "TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>
#include <limits>

using namespace plat;

static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

QString NewFile(const char* name = "reuse.mdb") { return cwtest::TempDir("reuse") + "/" + name; }

struct Fresh {
  Database db;
  Fresh() {
    db.Open(NewFile(), Database::OpenMode::CreateIfMissing);
    db.Execute("CREATE TABLE Samples (BoreholeNumber TEXT (100), Depth DOUBLE, Note TEXT (50))");
  }
};

QStringList Column(Database& db, const QString& sql, const QString& field) {
  Query q(&db, sql);
  q.Open();
  QStringList out;
  for (; !q.Eof(); q.Next()) out << (q.IsNull(field) ? QStringLiteral("<null>") : q.AsString(field));
  return out;
}

} // namespace

TEST(QueryReuse, EachRowBindsItsOwnValuesIncludingNull) {
  Fresh f;
  Query insert(&f.db, "INSERT INTO Samples (BoreholeNumber, Depth, Note) VALUES (:Hole, :Depth, :Note)");
  const QVariant notes[] = {QStringLiteral("first"), QVariant(), QStringLiteral("third")};
  for (int i = 0; i < 3; ++i) {
    insert.SetParam("Hole", QStringLiteral("B%1").arg(i));
    insert.SetParam("Depth", 1.5 * i);
    insert.SetParam("Note", notes[i]);
    EXPECT_EQ(insert.ExecSQL(), 1);
    EXPECT_EQ(insert.LastInsertRowId(), i + 1);
  }
  EXPECT_EQ(Column(f.db, "SELECT * FROM Samples ORDER BY rowid", "BoreholeNumber"),
            (QStringList{"B0", "B1", "B2"}));
  EXPECT_EQ(Column(f.db, "SELECT * FROM Samples ORDER BY rowid", "Note"), (QStringList{"first", "<null>", "third"}));
  EXPECT_EQ(Column(f.db, "SELECT * FROM Samples ORDER BY rowid", "Depth"), (QStringList{"0", "1.5", "3"}));

  // The same reading query, run again with another value, sees only that one.
  Query read(&f.db, "SELECT * FROM Samples WHERE BoreholeNumber = :Hole ORDER BY rowid");
  for (int i : {2, 0, 1}) {
    read.Close();
    read.SetParam("Hole", QStringLiteral("b%1").arg(i));
    read.Open();
    ASSERT_EQ(read.RecordCount(), 1);
    EXPECT_EQ(read.AsString("BoreholeNumber"), QStringLiteral("B%1").arg(i));
  }
  // A new SQL text on the same query drops the old values: a parameter
  // without a value is refused, never filled from the earlier text.
  read.SetSQL("SELECT * FROM Samples WHERE BoreholeNumber = :Hole ORDER BY rowid");
  EXPECT_THROW(read.Open(), EDatabaseError);
}

TEST(QueryReuse, ParameterNamesFollowTheTextTheWayTheyAlwaysDid) {
  Fresh f;
  struct Case {
    const char* sql;
    QStringList names;
  };
  const Case cases[] = {
      {"SELECT * FROM Samples WHERE BoreholeNumber = :Hole OR Note = :hole", {"Hole"}},
      {"SELECT * FROM Samples WHERE Note = ':NotAParam ?' AND BoreholeNumber = :Hole", {"Hole"}},
      {"SELECT * FROM Samples WHERE [Note] = 'a''b:c' AND Depth > :Depth -- :Gone", {"Depth"}},
      {"SELECT * FROM Samples WHERE \"Note\" = :Note /* :Hidden */ AND Depth = :Depth", {"Note", "Depth"}},
  };
  for (const Case& c : cases) {
    Query q(&f.db, c.sql);
    EXPECT_EQ(q.ParamNames(), c.names) << c.sql;
    // Asked again (as every SetParam does), the same answer.
    EXPECT_EQ(q.ParamNames(), c.names) << c.sql;
  }
  f.db.Execute("INSERT INTO Samples (BoreholeNumber, Depth, Note) VALUES ('B1', 2, 'a:b ?')");
  f.db.Execute("INSERT INTO Samples (BoreholeNumber, Depth, Note) VALUES ('B2', 3, 'x')");

  // One value serves every place the name appears, in any letter case.
  Query q(&f.db, "SELECT * FROM Samples WHERE BoreholeNumber = :Hole OR Note = :HOLE ORDER BY rowid");
  q.SetParam("hole", "a:b ?");
  q.Open();
  ASSERT_EQ(q.RecordCount(), 1);
  EXPECT_EQ(q.AsString("BoreholeNumber"), "B1");
  q.SetParam("Hole", "b2");
  q.Open();
  ASSERT_EQ(q.RecordCount(), 1);
  EXPECT_EQ(q.AsString("BoreholeNumber"), "B2");

  // Quoted text with ':' and '?' is text, not a parameter.
  Query quoted(&f.db, "SELECT * FROM Samples WHERE Note = 'a:b ?'");
  EXPECT_TRUE(quoted.ParamNames().isEmpty());
  EXPECT_THROW(quoted.SetParam("b", 1), EDatabaseError);
  quoted.Open();
  EXPECT_EQ(quoted.RecordCount(), 1);
  // A bare '?' is still refused, on every run.
  Query bare(&f.db, "SELECT * FROM Samples WHERE Note = ?");
  EXPECT_THROW(bare.Open(), EDatabaseError);
  EXPECT_THROW(bare.Open(), EDatabaseError);
  // Text added to a query reads its parameters anew.
  Query added(&f.db, "SELECT * FROM Samples WHERE Depth = :Depth");
  EXPECT_EQ(added.ParamNames(), QStringList{"Depth"});
  added.AddSQL("AND Note = :Note");
  EXPECT_EQ(added.ParamNames(), (QStringList{"Depth", "Note"}));
}

TEST(QueryReuse, KeptStatementsFollowSchemaChangesTransactionsAndClosing) {
  const QString path = NewFile("kept.mdb");
  Database db(path);
  db.Open(Database::OpenMode::CreateIfMissing);
  db.Execute("CREATE TABLE Remarks (BoreholeNumber TEXT (100), Remark TEXT (100))");
  db.Execute("INSERT INTO Remarks VALUES (:B, :R)", {{"B", "B1"}, {"R", "one"}});
  const QString all = "SELECT * FROM Remarks ORDER BY rowid";
  EXPECT_EQ(Query(&db, all).SQL(), all);
  {
    Query q(&db, all);
    q.Open();
    EXPECT_EQ(q.FieldNames(), (QStringList{"BoreholeNumber", "Remark"}));
  }
  // A column added after the statement was kept shows in the next read.
  db.Execute("ALTER TABLE Remarks ADD Depth DOUBLE");
  db.Execute("UPDATE Remarks SET Depth = :D", {{"D", 4.5}});
  {
    Query q(&db, all);
    q.Open();
    EXPECT_EQ(q.FieldNames(), (QStringList{"BoreholeNumber", "Remark", "Depth"}));
    EXPECT_DOUBLE_EQ(q.AsFloat("Depth"), 4.5);
  }
  // Kept statements hold no lock: the table can be dropped and made anew
  // with other columns, and a kept insert fails like a fresh one would.
  db.Execute("DROP TABLE Remarks");
  EXPECT_THROW(Column(db, all, "Remark"), EDatabaseError);
  EXPECT_THROW(db.Execute("INSERT INTO Remarks VALUES (:B, :R)", {{"B", "B2"}, {"R", "two"}}), EDatabaseError);
  db.Execute("CREATE TABLE Remarks (Remark TEXT (100), BoreholeNumber TEXT (100))");
  db.Execute("INSERT INTO Remarks VALUES (:B, :R)", {{"B", "three"}, {"R", "B3"}});
  EXPECT_EQ(Column(db, all, "Remark"), QStringList{"three"});

  // Rolled back work is gone for a kept statement too; committed work stays.
  {
    Transaction t(db);
    db.Execute("INSERT INTO Remarks VALUES (:B, :R)", {{"B", "four"}, {"R", "B4"}});
    EXPECT_EQ(Column(db, all, "Remark"), (QStringList{"three", "four"}));
  }
  EXPECT_EQ(Column(db, all, "Remark"), QStringList{"three"});
  {
    Transaction t(db);
    db.Execute("INSERT INTO Remarks VALUES (:B, :R)", {{"B", "five"}, {"R", "B5"}});
    t.Commit();
  }
  EXPECT_EQ(Column(db, all, "Remark"), (QStringList{"three", "five"}));

  // A query that outlives the close and a kept statement never reach the
  // file that takes the old one's place.
  Query held(&db, all);
  held.Open();
  db.Close();
  ASSERT_TRUE(QFile::remove(path));
  {
    Database other(path);
    other.Open(Database::OpenMode::CreateIfMissing);
    other.Execute("CREATE TABLE Remarks (Remark TEXT (100))");
    other.Execute("INSERT INTO Remarks VALUES ('new')");
  }
  EXPECT_FALSE(held.Active());
  held.Open();
  EXPECT_EQ(held.FieldNames(), QStringList{"Remark"});
  EXPECT_EQ(held.AsString("Remark"), "new");
  EXPECT_EQ(Column(db, all, "Remark"), QStringList{"new"});
  // The file can be let go and removed while queries and kept statements exist.
  db.Close();
  EXPECT_TRUE(QFile::remove(path));
}

// Another connection to the same file changes the schema under statements
// this one keeps: the next run reads the columns the table has now, and a
// kept insert fills the columns by name, whatever their new order.
TEST(QueryReuse, KeptStatementsFollowAnotherConnectionsSchemaChanges) {
  const QString path = NewFile("shared.mdb");
  Database mine(path);
  mine.Open(Database::OpenMode::CreateIfMissing);
  mine.Execute("CREATE TABLE Remarks (BoreholeNumber TEXT (100), Remark TEXT (100))");
  const QString insert = "INSERT INTO Remarks (BoreholeNumber, Remark) VALUES (:B, :R)";
  const QString all = "SELECT * FROM Remarks ORDER BY rowid";
  mine.Execute(insert, {{"B", "B1"}, {"R", "one"}});
  Query held(&mine, all);
  held.Open();
  EXPECT_EQ(held.FieldNames(), (QStringList{"BoreholeNumber", "Remark"}));
  EXPECT_EQ(Column(mine, all, "Remark"), QStringList{"one"});  // kept now

  Database other(path);
  other.Open();
  other.Execute("ALTER TABLE Remarks ADD Depth DOUBLE");
  other.Execute("UPDATE Remarks SET Depth = 2.5");
  held.Open();
  EXPECT_EQ(held.FieldNames(), (QStringList{"BoreholeNumber", "Remark", "Depth"}));
  EXPECT_DOUBLE_EQ(held.AsFloat("Depth"), 2.5);
  EXPECT_EQ(Column(mine, all, "Depth"), QStringList{"2.5"});

  // Made anew with the columns in another order and a number column.
  other.Execute("DROP TABLE Remarks");
  other.Execute("CREATE TABLE Remarks (Remark TEXT (100), Depth LONG, BoreholeNumber TEXT (100))");
  mine.Execute(insert, {{"B", "B2"}, {"R", "two"}});
  held.Open();
  EXPECT_EQ(held.FieldNames(), (QStringList{"Remark", "Depth", "BoreholeNumber"}));
  EXPECT_EQ(held.AsString("BoreholeNumber"), "B2");
  EXPECT_EQ(held.AsString("Remark"), "two");
  EXPECT_TRUE(held.IsNull("Depth"));
  other.Execute("UPDATE Remarks SET Depth = 7");
  held.Open();
  // The column's declared type now: a whole number, no longer a real.
  EXPECT_EQ(held.Value("Depth").typeId(), QMetaType::LongLong);

  // Gone: a kept reading or writing statement fails as a fresh one would.
  other.Execute("DROP TABLE Remarks");
  EXPECT_THROW(held.Open(), EDatabaseError);
  EXPECT_THROW(Column(mine, all, "Remark"), EDatabaseError);
  EXPECT_THROW(mine.Execute(insert, {{"B", "B3"}, {"R", "three"}}), EDatabaseError);
}

// Statements prepared inside a transaction that changed the schema, then
// rolled back, see the schema as it was before that transaction.
TEST(QueryReuse, KeptStatementsForgetASchemaRolledBack) {
  Fresh f;
  f.db.Execute("INSERT INTO Samples (BoreholeNumber, Depth, Note) VALUES ('B1', 1, 'kept')");
  const QString all = "SELECT * FROM Samples ORDER BY rowid";
  const QString made = "SELECT * FROM Made ORDER BY rowid";
  const QString fill = "INSERT INTO Made (Name) VALUES (:N)";
  EXPECT_EQ(Column(f.db, all, "Note"), QStringList{"kept"});
  Query held(&f.db, all);
  {
    Transaction t(f.db);
    f.db.Execute("ALTER TABLE Samples ADD Extra TEXT (10)");
    f.db.Execute("UPDATE Samples SET Extra = 'x'");
    f.db.Execute("CREATE TABLE Made (Name TEXT (10))");
    f.db.Execute(fill, {{"N", "gone"}});
    EXPECT_EQ(Column(f.db, all, "Extra"), QStringList{"x"});
    EXPECT_EQ(Column(f.db, made, "Name"), QStringList{"gone"});
    held.Open();
    EXPECT_EQ(held.FieldCount(), 4);
    t.Rollback();
  }
  EXPECT_FALSE(f.db.InTransaction());
  held.Open();
  EXPECT_EQ(held.FieldNames(), (QStringList{"BoreholeNumber", "Depth", "Note"}));
  Query again(&f.db, all);
  again.Open();
  EXPECT_EQ(again.FieldNames(), (QStringList{"BoreholeNumber", "Depth", "Note"}));
  EXPECT_THROW(Column(f.db, made, "Name"), EDatabaseError);
  EXPECT_THROW(f.db.Execute(fill, {{"N", "after"}}), EDatabaseError);
  // Made again outside the transaction, the same texts work on the new table.
  f.db.Execute("CREATE TABLE Made (Name TEXT (10), Size LONG)");
  f.db.Execute(fill, {{"N", "new"}});
  EXPECT_EQ(Column(f.db, made, "Name"), QStringList{"new"});
}

// Neither a query that stays open on its rows, nor the statements the
// database keeps, nor a statement that failed half way through its rows
// holds the file: another connection can write at once.
TEST(QueryReuse, NoStatementHoldsALock) {
  const QString path = NewFile("locks.mdb");
  Database mine(path);
  mine.Open(Database::OpenMode::CreateIfMissing);
  mine.Execute("CREATE TABLE Vals (N LONG)");
  for (const qint64 n : {qint64(1), qint64(-2), std::numeric_limits<qint64>::min(), qint64(4)})
    mine.Execute("INSERT INTO Vals (N) VALUES (:N)", {{"N", n}});
  const QString all = "SELECT * FROM Vals ORDER BY rowid";
  const QString absolute = "SELECT abs(N) AS A FROM Vals ORDER BY rowid";
  Query open(&mine, all);
  open.Open();
  ASSERT_EQ(open.RecordCount(), 4);
  EXPECT_EQ(Column(mine, all, "N").size(), 4);  // a statement kept by the database
  {
    // The third row cannot be made positive: the engine fails after two rows.
    Query failing(&mine, absolute);
    EXPECT_THROW(failing.Open(), EDatabaseError);
  }

  Database other(path);
  other.Open();
  {
    Transaction t(other);  // takes the write lock at once
    other.Execute("DELETE FROM Vals WHERE N < -100");
    EXPECT_NO_THROW(t.Commit());
  }
  other.Execute("DROP TABLE Vals");
  other.Execute("CREATE TABLE Vals (N LONG)");
  other.Execute("INSERT INTO Vals (N) VALUES (-9)");
  EXPECT_EQ(Column(mine, absolute, "A"), QStringList{"9"});
  open.Open();
  EXPECT_EQ(open.RecordCount(), 1);
}

// Readers ask for fields by the same names row after row; a query opened
// again after its table was made anew with the columns in another order
// finds each field where it now is.
TEST(QueryReuse, FieldsAskedByNameFollowEachOpensColumns) {
  Fresh f;
  f.db.Execute("INSERT INTO Samples VALUES (:B, :D, :N)", {{"B", "B1"}, {"D", 2.5}, {"N", "first"}});
  static const QString kNote = QStringLiteral("Note"), kBorehole = QStringLiteral("BoreholeNumber");
  Query q(&f.db, "SELECT * FROM Samples");
  q.Open();
  EXPECT_EQ(q.AsString(kNote), "first");
  EXPECT_EQ(q.AsString(kBorehole), "B1");
  EXPECT_EQ(q.AsString(QString("note ")), "first"); // trimmed and without regard to case, as always
  q.Close();
  f.db.Execute("DROP TABLE Samples");
  f.db.Execute("CREATE TABLE Samples (Note TEXT (50), Depth DOUBLE, BoreholeNumber TEXT (100))");
  f.db.Execute("INSERT INTO Samples VALUES (:N, :D, :B)", {{"N", "second"}, {"D", 3.5}, {"B", "B2"}});
  q.Open();
  EXPECT_EQ(q.AsString(kNote), "second");
  EXPECT_EQ(q.AsString(kBorehole), "B2");
  f.db.Execute("DROP TABLE Samples");
  f.db.Execute("CREATE TABLE Samples (BoreholeNumber TEXT (100))");
  f.db.Execute("INSERT INTO Samples VALUES (:B)", {{"B", "B3"}});
  q.Open();
  EXPECT_EQ(q.AsString(kBorehole), "B3");
  EXPECT_THROW(q.AsString(kNote), EDatabaseError);
}

// Fields named by plain C strings, as most readers name them, follow each
// open's columns the same way; a reader can step back to a row it passed.
TEST(QueryReuse, FieldsNamedByCStringsAndRowsRevisited) {
  Fresh f;
  for (int i = 0; i < 3; ++i)
    f.db.Execute("INSERT INTO Samples VALUES (:B, :D, :N)", {{"B", QStringLiteral("B%1").arg(i)}, {"D", i + 0.5},
                                                             {"N", QStringLiteral("n%1").arg(i)}});
  Query q(&f.db, "SELECT * FROM Samples ORDER BY rowid");
  q.Open();
  EXPECT_EQ(q.AsString("Note"), "n0");
  EXPECT_DOUBLE_EQ(q.AsFloat("depth"), 0.5);
  EXPECT_THROW(q.AsString("Missing"), EDatabaseError);
  // Places taken while walking, and moves back to them.
  q.Next();
  const int second = q.RecNo();
  q.Next();
  EXPECT_EQ(q.AsString("BoreholeNumber"), "B2");
  q.MoveTo(second);
  EXPECT_EQ(q.AsString("BoreholeNumber"), "B1");
  q.MoveTo(99);
  EXPECT_TRUE(q.Eof());
  EXPECT_TRUE(q.IsNull("Note"));
  q.MoveTo(-1);
  EXPECT_EQ(q.RecNo(), 0);
  q.Close();

  // The table made anew with its columns in another order, then without one.
  f.db.Execute("DROP TABLE Samples");
  f.db.Execute("CREATE TABLE Samples (Note TEXT (50), BoreholeNumber TEXT (100), Depth DOUBLE)");
  f.db.Execute("INSERT INTO Samples VALUES ('again', 'B9', 7.5)");
  q.Open();
  EXPECT_EQ(q.AsString("Note"), "again");
  EXPECT_DOUBLE_EQ(q.AsFloat("depth"), 7.5);
  f.db.Execute("DROP TABLE Samples");
  f.db.Execute("CREATE TABLE Samples (BoreholeNumber TEXT (100))");
  f.db.Execute("INSERT INTO Samples VALUES ('B10')");
  q.Open();
  EXPECT_EQ(q.AsString("BoreholeNumber"), "B10");
  EXPECT_THROW(q.AsString("Note"), EDatabaseError);
}

// Rows whose keys and names repeat share the strings of the row above; every
// value still reads as its own: texts that differ from the row above only in
// letter case, in a character beyond ASCII or in length, empty texts and
// NULLs between equal texts, and a "NaN" text in a number column.
TEST(QueryReuse, RepeatedTextsReadAsTheirOwnValues) {
  Fresh f;
  f.db.Execute("CREATE TABLE Names (Name TEXT (50), Amount DOUBLE)");
  const QVariant null;
  const std::vector<std::pair<QVariant, QVariant>> rows = {
      {"Unit 01", 1.0},          {"Unit 01", 1.0},   {"unit 01", "NaN"},  {"Unit 01", "NaN"},
      {"Unit 0", 2.0},           {"Unit 01 ", null}, {null, null},        {"Unit 01", null},
      {QString(""), null},       {QString(""), null}, {"Ünit 01", null},  {"Ünit 01", null},
      {"Unit 01", "2,5"},        {"Unit 01", "2,5"},
  };
  for (const auto& [name, amount] : rows) f.db.Execute("INSERT INTO Names VALUES (:N, :A)", {{"N", name}, {"A", amount}});
  Query q(&f.db, "SELECT Name, Amount, Name AS Again FROM Names ORDER BY rowid");
  q.Open();
  ASSERT_EQ(q.RecordCount(), int(rows.size()));
  for (const auto& [name, amount] : rows) {
    SCOPED_TRACE(name.toString().toStdString());
    EXPECT_EQ(q.IsNull("Name"), name.isNull());
    EXPECT_EQ(q.AsString("Name", "<null>"), name.isNull() ? QStringLiteral("<null>") : name.toString());
    EXPECT_EQ(q.Value(2), q.Value(0));
    EXPECT_EQ(q.Value("Name").typeId(), name.isNull() ? QMetaType::UnknownType : QMetaType::QString);
    // A number column: "NaN" kept as text reads as missing, other text as itself.
    if (amount.isNull() || amount == QVariant("NaN"))
      EXPECT_TRUE(q.IsNull("Amount"));
    else
      EXPECT_DOUBLE_EQ(q.AsFloat("Amount"), amount.toString() == "2,5" ? 2.5 : amount.toDouble());
    q.Next();
  }
}

// Readers that ask for the same fields in changing orders, by QString and
// by C string, find each where it is on every row.
TEST(QueryReuse, FieldsAskedInChangingOrders) {
  Fresh f;
  for (int i = 0; i < 4; ++i)
    f.db.Execute("INSERT INTO Samples VALUES (:B, :D, :N)",
                 {{"B", QStringLiteral("B%1").arg(i)}, {"D", i + 0.25}, {"N", QStringLiteral("n%1").arg(i)}});
  Query q(&f.db, "SELECT * FROM Samples ORDER BY rowid");
  q.Open();
  for (int i = 0; !q.Eof(); q.Next(), ++i) {
    const QString b = QStringLiteral("B%1").arg(i), n = QStringLiteral("n%1").arg(i);
    if (i % 2 == 0) {
      EXPECT_EQ(q.AsString("BoreholeNumber"), b);
      EXPECT_DOUBLE_EQ(q.AsFloat("Depth"), i + 0.25);
      EXPECT_EQ(q.AsString(QStringLiteral("Note")), n);
    } else {
      EXPECT_EQ(q.AsString("Note"), n);
      EXPECT_EQ(q.AsString(QStringLiteral("BoreholeNumber")), b);
      EXPECT_DOUBLE_EQ(q.AsFloat("DEPTH"), i + 0.25);
    }
    EXPECT_EQ(q.AsString("note"), n);
    EXPECT_THROW(q.AsString("Not"), EDatabaseError);
    EXPECT_THROW(q.AsString("Notes"), EDatabaseError);
  }
}

// A long result (more values than one block of the row store holds), read
// forwards, backwards and run again with other rows: every value reads as
// stored, texts repeated over many rows and at the same places of another
// run included, blobs (empty ones too) and numbers alike.
TEST(QueryReuse, LongResultsReadAsStoredRunAfterRun) {
  Fresh f;
  f.db.Execute("CREATE TABLE Long (Part INTEGER, Name TEXT (50), Data BLOB, Amount DOUBLE)");
  const auto name = [](int part, int i) {
    return i % 7 == 0 ? QStringLiteral("%1-own-%2").arg(part).arg(i) : QStringLiteral("%1-shared-%2").arg(part).arg(i / 100);
  };
  const auto data = [](int i) { return i % 5 == 0 ? QByteArray("") : QByteArray::number(i * 3); };
  {
    Transaction t(f.db);
    Query insert(&f.db, "INSERT INTO Long VALUES (:P, :N, :D, :A)");
    for (int part = 0; part < 2; ++part)
      for (int i = 0; i < 3000; ++i) {
        insert.SetParam("P", part);
        insert.SetParam("N", name(part, i));
        insert.SetParam("D", i % 11 == 0 ? QVariant() : QVariant(data(i)));
        insert.SetParam("A", i * 0.5);
        insert.ExecSQL();
      }
    t.Commit();
  }
  Query q(&f.db, "SELECT Name, Data, Amount, Part FROM Long WHERE Part = :P ORDER BY rowid");
  for (int part : {0, 1, 0}) {
    SCOPED_TRACE(part);
    q.Close();
    q.SetParam("P", part);
    q.Open();
    ASSERT_EQ(q.RecordCount(), 3000);
    const auto check = [&](int i) {
      ASSERT_EQ(q.RecNo(), i);
      EXPECT_EQ(q.AsString("Name"), name(part, i));
      EXPECT_EQ(q.Value(0), QVariant(name(part, i)));
      EXPECT_EQ(q.IsNull("Data"), i % 11 == 0);
      if (i % 11 != 0) {
        EXPECT_EQ(q.AsBlob("Data"), data(i));
        EXPECT_FALSE(q.AsBlob("Data").isNull());
        EXPECT_EQ(q.Value(1).typeId(), QMetaType::QByteArray);
      }
      EXPECT_DOUBLE_EQ(q.AsFloat("Amount"), i * 0.5);
      EXPECT_EQ(q.AsInteger("Part"), part);
      EXPECT_EQ(q.Value(3), QVariant(qint64(part)));
    };
    for (int i = 0; !q.Eof(); q.Next(), ++i) check(i);
    for (int i : {2999, 4095 / 4, 1024, 0, 1365, 1366, 2047, 2048, 7}) {
      q.MoveTo(i);
      check(i);
    }
  }
}

// Texts that come back in rows far apart, and in later runs, read as their
// own characters: an empty text stays an empty (not null) string after a
// null, texts differing only in letter case, a trailing space or an accent
// stay apart, long texts too; and a text made once changes with the row.
TEST(QueryReuse, TextsSeenBeforeReadAsThemselvesRowAfterRowAndRunAfterRun) {
  Fresh f;
  f.db.Execute("CREATE TABLE Texts (Part INTEGER, Name TEXT (200))");
  const QString longText = QString(70, QLatin1Char('x'));
  const std::vector<QVariant> names = {"Moist", "Gravel", QVariant(), "Moist", QString(""), "moist", "Moist ", QVariant(),
                                       QString(""), "Möist", "Gravel", longText, "Moist", longText, "Wet", "Gravel"};
  for (int part : {0, 1})
    for (size_t i = 0; i < names.size(); ++i) {
      // The second part holds the same texts in another order.
      const QVariant& name = part == 0 ? names[i] : names[names.size() - 1 - i];
      f.db.Execute("INSERT INTO Texts VALUES (:P, :N)", {{"P", part}, {"N", name}});
    }
  Query q(&f.db, "SELECT Name, Part, Name AS Again FROM Texts WHERE Part = :P ORDER BY rowid");
  for (int part : {0, 1, 0, 1}) {
    SCOPED_TRACE(part);
    q.Close();
    q.SetParam("P", part);
    q.Open();
    ASSERT_EQ(q.RecordCount(), int(names.size()));
    for (size_t i = 0; i < names.size(); ++i, q.Next()) {
      const QVariant& name = part == 0 ? names[i] : names[names.size() - 1 - i];
      SCOPED_TRACE(name.toString().toStdString());
      ASSERT_EQ(q.IsNull("Name"), name.isNull());
      const QString text = q.AsString("Name");
      EXPECT_EQ(text, name.toString());
      EXPECT_EQ(text.size(), name.toString().size());
      if (!name.isNull()) EXPECT_FALSE(text.isNull());
      EXPECT_EQ(q.AsString(2), text);
      EXPECT_EQ(q.Value("Name"), name.isNull() ? QVariant() : QVariant(name.toString()));
    }
  }
}
