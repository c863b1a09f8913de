/*
 * Runs the project password check from a stored value to the dialog and back to the table. A
 * typical test prepares a database, gives a Person the answers to type, keeps an Answering alive
 * around CheckProjectPassword and then looks at the result, the dialogs seen and the Password
 * rows. Together the tests fix the rules: no usable stored value means no question, three wrong
 * answers refuse, and a plain value is replaced by its hash once the right password was given.
 */
#include "PasswordTestSupport.h"
#include "shell/Passwords.h"

#include "TestSupport.h"
#include "model/DatabaseSchema.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace pwtest;
using shell::CheckProjectPassword;
using shell::GetProjectPassword;
using shell::StoreProjectPassword;

namespace {

const char* const kRefused = "You do not have access to this project";

// The three-tries flow, for a password stored hashed and one stored in the
// clear by an older version.
struct TriesCase {
  const char* name;
  // May hold more entries than get used; the rest shows that the form stopped asking.
  QStringList typed;
  bool accepted;
  QStringList messages;
};

// The third wrong answer brings the refusal text instead of another "Incorrect Password", so three
// failures give three messages. Spaces inside the text count: "Quarry12" is wrong for "Quarry 12",
// while outer spaces are trimmed.
const TriesCase kTries[] = {
    {"right first time", {"Quarry 12"}, true, {}},
    {"spaces around", {"  Quarry 12  "}, true, {}},
    {"wrong, wrong, right", {"quarry 12", "Quarry12", "Quarry 12"}, true, {"Incorrect Password", "Incorrect Password"}},
    {"three wrong", {"a", "b", "QUARRY 12", "Quarry 12"}, false, {"Incorrect Password", "Incorrect Password", kRefused}},
    {"one wrong then cancel", {"a", "<cancel>"}, false, {"Incorrect Password"}},
    {"cancel at once", {"<cancel>"}, false, {}},
};

// The parameter is true for a hashed stored value and false for a plain one.
class ProjectTries : public ::testing::TestWithParam<bool> {};

TEST_P(ProjectTries, ThreeAttempts) {
  const bool hashed = GetParam();
  for (const TriesCase& c : kTries) {
    SCOPED_TRACE(c.name);
    auto db = MakeProjectDb();
    // Argon2 is slow by design, so the hash is made once and shared by the cases.
    static const QString hash = shell::StoredPasswordForm("Quarry 12");
    PutPlainPass(*db, hashed ? hash : QString("Quarry 12"));

    Person person;
    person.typed = c.typed;
    bool accepted;
    {
      Answering answering(person);
      accepted = CheckProjectPassword(*db, "P-0042");
    }
    EXPECT_EQ(accepted, c.accepted);
    // One form serves all tries of a check; a wrong answer does not open another.
    EXPECT_EQ(person.forms, 1);
    EXPECT_EQ(person.formCaptions, QStringList{"Enter Project Password"});
    EXPECT_EQ(person.prompts, QStringList{"for the project: 'P-0042'"});
    EXPECT_EQ(person.messages, c.messages);
    for (const QString& caption : person.captions) EXPECT_EQ(caption, "Cordwane");  // no caption of their own
    for (unsigned f : person.flags) EXPECT_EQ(f & plat::MB_BUTTONMASK, plat::MB_OK);

    // Whatever happened, the stored value is never the typed text any more
    // once the password was given; a refusal changes nothing.
    const QStringList rows = PassRows(*db);
    ASSERT_EQ(rows.size(), 1);
    // A plain value survives only a refusal or a cancel: "right first time" turns it into a hash,
    // "three wrong" leaves "Quarry 12" as it was.
    if (c.accepted || hashed) {
      EXPECT_TRUE(shell::IsHashedPassword(rows[0]));
      EXPECT_TRUE(shell::PasswordMatches("Quarry 12", rows[0]));
    } else {
      EXPECT_EQ(rows[0], "Quarry 12");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(StoredForm, ProjectTries, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Hashed" : "OlderPlain"; });

TEST(ProjectPassword, EachOpeningAllowsThreeNewAttempts) {
  auto db = MakeProjectDb();
  StoreProjectPassword(*db, "Till");
  Person person;
  // Played from the start for each form: two wrong answers per opening, four in all. A counter
  // carried over to the second opening would reach three and refuse.
  person.typed = {"x", "y", "Till"};
  Answering answering(person);
  EXPECT_TRUE(CheckProjectPassword(*db, "P1"));
  EXPECT_TRUE(CheckProjectPassword(*db, "P1"));
  EXPECT_EQ(person.forms, 2);
  EXPECT_FALSE(person.messages.contains(kRefused));
}

TEST(ProjectPassword, OlderPlainValueIsHashedAtFirstSuccessfulCheck) {
  auto db = MakeProjectDb();
  PutPlainPass(*db, "Sandstone");
  Person person;
  person.typed = {" Sandstone "};
  Answering answering(person);
  ASSERT_TRUE(CheckProjectPassword(*db, "P1"));
  const QStringList rows = PassRows(*db);
  ASSERT_EQ(rows.size(), 1);
  EXPECT_NE(rows[0], "Sandstone");
  EXPECT_TRUE(shell::IsHashedPassword(rows[0]));
  // The next opening accepts the same password against the hash, and the
  // case still matters.
  person.typed = {"sandstone", "Sandstone"};
  person.messages.clear();
  EXPECT_TRUE(CheckProjectPassword(*db, "P1"));
  EXPECT_EQ(person.messages, QStringList{"Incorrect Password"});
}

TEST(ProjectPassword, NoPasswordMeansOpenWithoutQuestion) {
  struct Case {
    const char* name;
    void (*prepare)(plat::Database&);
  };
  // The last case has a Password table without a Pass column, so reading Pass fails and the
  // failure counts as no password.
  const Case cases[] = {
      {"missing table", [](plat::Database&) {}},
      {"table without rows",
       [](plat::Database& db) {
         db.Execute("CREATE TABLE Password (Pass TEXT (200), CONSTRAINT PrimaryKey PRIMARY KEY (Pass) )");
       }},
      {"empty value", [](plat::Database& db) { PutPlainPass(db, ""); }},
      {"read fails", [](plat::Database& db) { db.Execute("CREATE TABLE Password (Other TEXT (20))"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto db = MakeProjectDb();
    c.prepare(*db);
    Person person;
    Answering answering(person);
    EXPECT_EQ(GetProjectPassword(*db), "");
    EXPECT_TRUE(CheckProjectPassword(*db, "P1"));
    EXPECT_EQ(person.forms, 0);
    EXPECT_TRUE(person.messages.isEmpty());
    EXPECT_TRUE(db->TableNames().contains("Password", Qt::CaseInsensitive));
  }
}

TEST(ProjectPassword, MissingTableIsCreatedWithItsDefinition) {
  auto db = MakeProjectDb();
  EXPECT_EQ(GetProjectPassword(*db), "");
  EXPECT_EQ(db->ColumnNames("Password"), QStringList{"Pass"});
  // Pass is the key: a second equal value is refused.
  db->Execute("INSERT INTO Password (Pass) VALUES ('a')");
  EXPECT_THROW(db->Execute("INSERT INTO Password (Pass) VALUES ('a')"), plat::EDatabaseError);
}

TEST(ProjectPassword, ReadingLetsGoOfTheConnection) {
  auto db = MakeProjectDb();
  StoreProjectPassword(*db, "Marl");
  EXPECT_FALSE(GetProjectPassword(*db).isEmpty());
  EXPECT_FALSE(db->Connected());
  // It reopens on demand.
  EXPECT_EQ(PassRows(*db).size(), 1);
}

TEST(ProjectPassword, ReadingInsideATransactionKeepsTheTransaction) {
  auto db = MakeProjectDb();
  plat::Transaction t(*db);
  db->Execute("INSERT INTO Strata (StrataName) VALUES ('Peat')");
  // The Password table is missing here, so this call meets that case while the transaction is
  // open. Closing the connection, as a read outside a transaction does, would lose the uncommitted
  // row.
  EXPECT_EQ(GetProjectPassword(*db), "");
  t.Commit();
  plat::Query q(db.get(), "SELECT StrataName FROM Strata");
  q.Open();
  EXPECT_EQ(q.RecordCount(), 1);
}

TEST(ProjectPassword, UnreadableDatabaseMeansNoPassword) {
  const QString path = QDir(cwtest::TempDir("bad")).filePath("P9cordwane.mdb");
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // 4096 letters z make a file that exists but is no database, so the failure comes from its
  // content and not from a missing file.
  f.write(QByteArray(4096, 'z'));
  f.close();
  plat::Database db(path);
  Person person;
  Answering answering(person);
  EXPECT_EQ(GetProjectPassword(db), "");
  EXPECT_TRUE(CheckProjectPassword(db, "P9"));
  EXPECT_EQ(person.forms, 0);
}

} // namespace

namespace {

TEST(ProjectPassword, NewProjectDatabaseFromTheSchemaHasNoPassword) {
  const QString path = QDir(cwtest::TempDir("new")).filePath("P2cordwane.mdb");
  schema::CreateBlankProjectDatabase(path);
  plat::Database db(path);
  pwtest::Person person;
  pwtest::Answering answering(person);
  EXPECT_TRUE(CheckProjectPassword(db, "P2"));
  EXPECT_EQ(person.forms, 0);
  // Storing goes through the same Database object that was just checked, so the second check must
  // read the new value.
  StoreProjectPassword(db, "Drumlin");
  person.typed = {"Drumlin"};
  EXPECT_TRUE(CheckProjectPassword(db, "P2"));
  EXPECT_EQ(person.forms, 1);
}

} // namespace
