// The indexes the program reads by: made with new databases, added to older
// ones as they are opened, never a reason for opening to fail or to speak.
#include "SchemaTestSupport.h"

#include "DatabaseIndexes.h"
#include "Dialogs.h"
#include "ScopedAnswerers.h"
#include "TestSupport.h"
#include "model/DatabaseSchema.h"
#include "model/SchemaUpgrade.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

QStringList IndexNames(plat::Database& db) {
  plat::Query q(&db, "SELECT name FROM sqlite_master WHERE type = 'index' AND name LIKE 'cw%' ORDER BY name");
  q.Open();
  QStringList names;
  for (; !q.Eof(); q.Next()) names << q.AsString(0);
  return names;
}

QStringList Expected(const std::vector<DatabaseIndex>& indexes) {
  QStringList names;
  for (const DatabaseIndex& i : indexes) names << QString::fromLatin1(i.name);
  names.sort();
  return names;
}

// Counts message boxes; none may show.
struct Silence {
  int shown = 0;
  plat::ScopedAnswerers answer{[this](const plat::MessageRequest&) {
    ++shown;
    return int(plat::IDOK);
  }};
};

} // namespace

TEST(DatabaseIndexes, NewDatabasesHaveThemAndOlderOnesGetThemWithTheSameRows) {
  struct Case {
    const char* file;
    void (*create)(const QString&);
    void (*upgrade)(plat::Database&);
    const std::vector<DatabaseIndex>& indexes;
  };
  const Case cases[] = {
      {"P1cordwane.mdb", schema::CreateBlankProjectDatabase, schema::UpgradeProjectDatabase,
       ProjectDatabaseIndexes()},
      {"P1lodrin.mdb", schema::CreateLogDatabase, schema::UpgradeLogDatabase, LogDatabaseIndexes()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const QString path = cwtest::TempDir("ix") + "/" + c.file;
    c.create(path);
    plat::Database db(path);
    db.Open();
    EXPECT_EQ(IndexNames(db), Expected(c.indexes));

    // A database made before the indexes: the same tables without them.
    for (const QString& name : IndexNames(db)) db.Execute("DROP INDEX " + plat::QuoteIdent(name));
    db.Execute("INSERT INTO Borehole (BoreholeNumber, Depth) VALUES ('B-1', 12.5)");
    const schematest::Snapshot before = schematest::Take(db);
    ASSERT_TRUE(IndexNames(db).isEmpty());
    db.Close();

    Silence silence;
    plat::Database older(path);
    older.Open();
    c.upgrade(older);
    EXPECT_EQ(IndexNames(older), Expected(c.indexes));
    EXPECT_EQ(schematest::Take(older), before);
    // Again: nothing changes.
    c.upgrade(older);
    EXPECT_EQ(IndexNames(older), Expected(c.indexes));
    EXPECT_EQ(silence.shown, 0);
  }
}

TEST(DatabaseIndexes, AnIndexThatCannotBeMadeIsPassedOverSilently) {
  Silence silence;
  // A log database whose Lithology table lacks the borehole column and
  // which has no Samples table at all: the other indexes still come.
  const QString path = cwtest::TempDir("ix") + "/P2lodrin.mdb";
  schema::CreateLogDatabase(path);
  {
    plat::Database db(path);
    db.Open();
    for (const QString& name : IndexNames(db)) db.Execute("DROP INDEX " + plat::QuoteIdent(name));
    db.Execute("DROP TABLE Lithology");
    db.Execute("CREATE TABLE Lithology (ProjectNumber TEXT (100), Name TEXT (200))");
    db.Execute("DROP TABLE Samples");
  }
  plat::Database db(path);
  db.Open();
  EXPECT_FALSE(AddMissingIndexes(db, LogDatabaseIndexes()));
  QStringList expected = Expected(LogDatabaseIndexes());
  expected.removeAll("cwLithologyBorehole");
  expected.removeAll("cwSamplesBorehole");
  EXPECT_EQ(IndexNames(db), expected);
  // The database is still usable, and in no transaction left open.
  EXPECT_FALSE(db.InTransaction());
  db.Execute("INSERT INTO Lithology (Name) VALUES ('Clay')");

  // A file that is not a database: no throw, no message.
  const QString junk = cwtest::TempDir("ix") + "/P3lodrin.mdb";
  {
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
  }
  plat::Database bad(junk);
  EXPECT_NO_THROW(schema::UpgradeLogDatabase(bad));
  EXPECT_EQ(silence.shown, 0);
}
