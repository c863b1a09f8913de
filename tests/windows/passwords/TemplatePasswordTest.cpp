/*
 * Covers the check for one template, whose password sits in its own row of TemplateFence. The
 * tests start from a database without the Password column, which the check adds when needed, and
 * follow the same path as for projects: no password opens, three wrong answers refuse, a right
 * answer turns a plain value into a hash. Unlike there, a table that cannot be read refuses here
 * instead of opening.
 */
#include "PasswordTestSupport.h"
#include "shell/Passwords.h"

#include <gtest/gtest.h>

using namespace pwtest;
using shell::CheckTemplatePassword;

namespace {

QString TemplatePass(plat::Database& db, const QString& name) {
  plat::Query q(&db, "SELECT Password FROM TemplateFence WHERE [Name] = :N");
  q.SetParam("N", name);
  q.Open();
  q.First();
  return q.AsString("Password");
}

void SetTemplatePass(plat::Database& db, const QString& name, const QString& value) {
  db.Execute("UPDATE TemplateFence SET Password = :P WHERE [Name] = :N", {{"P", value}, {"N", name}});
}

TEST(TemplatePassword, ColumnAddedOnDemandAndNoPasswordMeansOpen) {
  auto db = MakeProgramDb();
  ASSERT_FALSE(db->ColumnNames("TemplateFence").contains("Password", Qt::CaseInsensitive));
  Person p;
  Answering a(p);
  EXPECT_TRUE(CheckTemplatePassword(*db, "Default"));
  EXPECT_TRUE(db->ColumnNames("TemplateFence").contains("Password", Qt::CaseInsensitive));
  EXPECT_TRUE(CheckTemplatePassword(*db, "Default"));  // second time: column already there
  // An unknown name counts as having no password, so it opens without a question.
  EXPECT_TRUE(CheckTemplatePassword(*db, "No Such Template"));
  EXPECT_EQ(p.forms, 0);
  EXPECT_TRUE(p.messages.isEmpty());
}

TEST(TemplatePassword, QuestionForHashedAndOlderPlainValues) {
  struct Case {
    const char* name;
    bool hashed;
    QStringList typed;
    bool accepted;
    QStringList messages;
  };
  // An empty answer uses up a try like other wrong text, and " Pit Wall " is right after trimming:
  // "pit wall", "", " Pit Wall " gives two messages and then access.
  const Case cases[] = {
      {"hashed, right", true, {"Pit Wall"}, true, {}},
      {"hashed, wrong wrong right", true, {"pit wall", "", " Pit Wall "}, true, {"Incorrect Password", "Incorrect Password"}},
      {"hashed, three wrong", true, {"a", "b", "c"}, false,
       {"Incorrect Password", "Incorrect Password", "You do not have access to this template"}},
      {"plain, right", false, {"Pit Wall"}, true, {}},
      {"plain, three wrong", false, {"PIT WALL", "Pit", "Wall"}, false,
       {"Incorrect Password", "Incorrect Password", "You do not have access to this template"}},
      {"plain, cancel", false, {"<cancel>"}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto db = MakeProgramDb();
    // MakeProgramDb drops the column, so it has to be back before a value can be set.
    db->Execute("ALTER TABLE TemplateFence ADD Password TEXT");
    SetTemplatePass(*db, "Borehole Page", c.hashed ? shell::StoredPasswordForm("Pit Wall") : QString("Pit Wall"));
    Person p;
    p.typed = c.typed;
    bool accepted;
    {
      Answering a(p);
      // The name is matched without regard to case, as names are everywhere.
      accepted = CheckTemplatePassword(*db, "borehole page");
    }
    EXPECT_EQ(accepted, c.accepted);
    EXPECT_EQ(p.formCaptions, QStringList{"Enter Template Password"});
    // The prompt repeats the name as the caller gave it, not as the table spells it.
    EXPECT_EQ(p.prompts, QStringList{"for the template: 'borehole page'"});
    EXPECT_EQ(p.messages, c.messages);
    const QString stored = TemplatePass(*db, "Borehole Page");
    if (c.accepted || c.hashed) {
      EXPECT_TRUE(shell::IsHashedPassword(stored)) << "given plain value is replaced by its hash";
      EXPECT_TRUE(shell::PasswordMatches("Pit Wall", stored));
    } else {
      EXPECT_EQ(stored, "Pit Wall");
    }
    EXPECT_EQ(TemplatePass(*db, "Default"), "") << "other templates untouched";
  }
}

TEST(TemplatePassword, ReadFailureIsReportedAndRefuses) {
  auto db = MakeProgramDb();
  db->Execute("DROP TABLE TemplateFence");
  Person p;
  Answering a(p);
  EXPECT_FALSE(CheckTemplatePassword(*db, "Default"));
  ASSERT_EQ(p.messages.size(), 1);
  EXPECT_TRUE(p.messages[0].startsWith("EDatabaseError")) << p.messages[0].toStdString();
  // Longer than the class name alone, so the message must carry some detail after it.
  EXPECT_GT(p.messages[0].size(), QString("EDatabaseError").size());
  EXPECT_EQ(p.forms, 0);
}

TEST(TemplatePassword, ColumnThatCannotBeAddedRefuses) {
  auto db = MakeProgramDb();
  // A view stands in for a table whose columns cannot be altered.
  db->Execute("ALTER TABLE TemplateFence RENAME TO TemplateFenceData");
  // The view offers the columns without Password, and a column cannot be added to a view, so the
  // check ends in a refusal without asking a question.
  db->Execute("CREATE VIEW TemplateFence AS SELECT * FROM TemplateFenceData");
  Person p;
  Answering a(p);
  EXPECT_FALSE(CheckTemplatePassword(*db, "Default"));
  EXPECT_EQ(p.forms, 0);
}

} // namespace
