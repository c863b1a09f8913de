// A Query keeps its prepared statement across runs, reads its parameter
// names once per SQL text, and the database keeps statements of repeated
// texts: every run must still bind the values of that run, and a kept
// statement must follow schema changes and never outlive its connection.
#include "Database.h"

#include "TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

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
