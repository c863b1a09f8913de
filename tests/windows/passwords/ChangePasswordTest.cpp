/*
 * Runs the command that changes a project's password, and the check made on opening, against
 * project databases. A Person holds the scripted entries and records the forms and messages that
 * appear, and it takes effect while an Answering object for it is in scope. A change goes from the
 * dialog, which checks the entries, to the store, which replaces the row in the Password table.
 * The tests then read that row or try to open the project with a password.
 */
#include "PasswordTestSupport.h"
#include "shell/ChgProjPassForm.h"
#include "shell/Passwords.h"

#include <QLineEdit>
#include <gtest/gtest.h>

using namespace pwtest;
using shell::CheckProjectPassword;
using shell::SetProjectPasswordClick;
using shell::StoreProjectPassword;

namespace {

const char* const kBadConfirm = "ERROR: Incorrect Confirmation of New Password!!";
const char* const kBadCurrent = "ERROR: You entered an invalid password in the 'Current Password' field!!";

// The same text is given for three tries, so a repeated question cannot change the outcome. The
// optional counter tells whether a question was asked at all.
bool Opens(plat::Database& db, const QString& typed, int* forms = nullptr) {
  Person p;
  p.typed = {typed, typed, typed};
  Answering a(p);
  const bool ok = CheckProjectPassword(db, "P1");
  if (forms) *forms = p.forms;
  return ok;
}

TEST(ChangeProjectPassword, RoundTrip) {
  auto db = MakeProjectDb();
  Person p;
  // A round holds the current password, the new one and its confirmation, in that order.
  p.changes = {{"", "Moraine", "Moraine"}};
  {
    // The inner block ends the scripted answers before Opens() sets up its own Person.
    Answering a(p);
    SetProjectPasswordClick(*db);
  }
  EXPECT_EQ(p.formCaptions, QStringList{"Change Project Password"});
  EXPECT_TRUE(p.messages.isEmpty());
  const QStringList rows = PassRows(*db);
  ASSERT_EQ(rows.size(), 1);
  EXPECT_NE(rows[0], "Moraine");
  EXPECT_TRUE(shell::IsHashedPassword(rows[0]));
  EXPECT_TRUE(Opens(*db, "Moraine"));
  EXPECT_FALSE(Opens(*db, "moraine"));

  // Change it again: the current one must be given.
  Person q;
  // The space at the end of the current password does no harm. The new password and its
  // confirmation are compared with their spaces and trimmed only when stored.
  q.changes = {{"Moraine ", "Esker", "Esker"}};
  {
    Answering a(q);
    SetProjectPasswordClick(*db);
  }
  EXPECT_TRUE(q.messages.isEmpty());
  EXPECT_TRUE(Opens(*db, "Esker"));
  EXPECT_FALSE(Opens(*db, "Moraine"));
}

TEST(ChangeProjectPassword, DialogRules) {
  struct Case {
    const char* name;
    QString stored;  // plain text to store as the current password (hashed unless plainStored)
    bool plainStored;
    std::vector<Person::ChangeRound> rounds;
    QStringList messages;
    bool changed;
    QString newPassword;  // when changed
  };
  const Case cases[] = {
      {"no password, empty current accepted", "", false, {{"", "Loess", "Loess"}}, {}, true, "Loess"},
      {"no password, typed current refused", "", false, {{"x", "Loess", "Loess"}}, {kBadCurrent}, false, ""},
      {"trailing space differs", "Tuff", false, {{"Tuff", "Loess", "Loess "}}, {kBadConfirm}, false, ""},
      {"equal entries with spaces stored trimmed", "Tuff", false, {{"Tuff", " Loess ", " Loess "}}, {}, true, "Loess"},
      {"wrong current", "Tuff", false, {{"tuff", "Loess", "Loess"}}, {kBadCurrent}, false, ""},
      {"mismatch reported before current", "Tuff", false, {{"wrong", "a", "b"}}, {kBadConfirm}, false, ""},
      {"retry after errors", "Tuff", false,
       {{"Tuff", "a", "b"}, {"tuf", "a", "a"}, {" Tuff", "Loess", "Loess"}}, {kBadConfirm, kBadCurrent}, true, "Loess"},
      {"older plain current", "Tuff", true, {{"Tuff", "Loess", "Loess"}}, {}, true, "Loess"},
      {"to empty removes protection", "Tuff", false, {{"Tuff", "", ""}}, {}, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto db = MakeProjectDb();
    if (c.plainStored)
      PutPlainPass(*db, c.stored);
    else if (!c.stored.isEmpty())
      StoreProjectPassword(*db, c.stored);
    // The table does not exist until a password is first stored, so its rows are read only if it
    // is there.
    const QStringList before = db->TableNames().contains("Password", Qt::CaseInsensitive) ? PassRows(*db) : QStringList();

    Person p;
    p.changes = c.rounds;
    // When the rounds are used up the person cancels. Without this a refused entry would leave the
    // dialog waiting.
    p.cancelChange = true;
    {
      Answering a(p);
      SetProjectPasswordClick(*db);
    }
    EXPECT_EQ(p.messages, c.messages);
    for (int i = 0; i < p.captions.size(); ++i) {
      EXPECT_EQ(p.captions[i], "Error");
      EXPECT_EQ(p.flags[size_t(i)], plat::MB_OK | plat::MB_ICONERROR);
    }
    if (!c.changed) {
      const QStringList after = db->TableNames().contains("Password", Qt::CaseInsensitive) ? PassRows(*db) : QStringList();
      EXPECT_EQ(after, before) << "a refused change must leave the stored password alone";
      continue;
    }
    const QStringList rows = PassRows(*db);
    if (c.newPassword.isEmpty()) {
      EXPECT_TRUE(rows.isEmpty());
      // Starts at -1, so that a 0 afterwards proves that the counter was really written.
      int forms = -1;
      EXPECT_TRUE(Opens(*db, "", &forms));
      EXPECT_EQ(forms, 0) << "no question once the password is removed";
    } else {
      ASSERT_EQ(rows.size(), 1);
      EXPECT_TRUE(shell::IsHashedPassword(rows[0]));
      EXPECT_TRUE(shell::PasswordMatches(c.newPassword, rows[0]));
      EXPECT_TRUE(Opens(*db, c.newPassword));
    }
  }
}

TEST(ChangeProjectPassword, CancelChangesNothingAndDoesNotCreateTheTable) {
  auto db = MakeProjectDb();
  Person p;
  p.cancelChange = true;
  {
    Answering a(p);
    SetProjectPasswordClick(*db);
  }
  EXPECT_EQ(p.forms, 1);
  EXPECT_FALSE(db->TableNames().contains("Password", Qt::CaseInsensitive));
}

TEST(ChangeProjectPassword, FormEndsOnlyOnSuccessAndSetsNewPassword) {
  TChgProjPassForm form;
  // The form is given the stored form of the password, as the database would hold it, and not the
  // typed text.
  form.CurrentPassword = shell::StoredPasswordForm("Chalk");
  form.show();
  form.CurPass->setText("Chalk");
  form.nPass1Box->setText("Flint");
  form.nPass2Box->setText("Flint ");
  Person p;
  Answering a(p);
  // The confirmation differs by one space, so the form must stay open and NewPassword must stay
  // empty. The second call, with equal entries, ends it.
  form.OKBtnClick();
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(form.NewPassword, "");
  form.nPass2Box->setText("Flint");
  form.OKBtnClick();
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(form.NewPassword, "Flint");
  for (QLineEdit* e : {form.CurPass, form.nPass1Box, form.nPass2Box}) EXPECT_EQ(e->echoMode(), QLineEdit::Password);
}

TEST(StoreProjectPassword, ReplacesRowsAndCreatesTable) {
  auto db = MakeProjectDb();
  StoreProjectPassword(*db, "One");
  StoreProjectPassword(*db, "Two");
  ASSERT_EQ(PassRows(*db).size(), 1);
  EXPECT_TRUE(shell::PasswordMatches("Two", PassRows(*db)[0]));
  // An empty password is not stored as an empty row. The row is removed, which leaves the project
  // unprotected.
  StoreProjectPassword(*db, "");
  EXPECT_TRUE(PassRows(*db).isEmpty());
}

TEST(StoreProjectPassword, FailureKeepsTheOldPassword) {
  auto db = MakeProjectDb();
  // A table that refuses every hashed value, so that the store cannot
  // complete after it has deleted the old row.
  db->Execute("CREATE TABLE Password (Pass TEXT (200) CHECK (Pass NOT LIKE '$%'), "
              "CONSTRAINT PrimaryKey PRIMARY KEY (Pass) )");
  // A plain value does not begin with the "$" that the table refuses, so this row can be put in.
  PutPlainPass(*db, "Old");
  EXPECT_THROW(StoreProjectPassword(*db, "New"), plat::EDatabaseError);
  // The old row is back after the failed insert, so deleting and inserting must take effect
  // together or not at all.
  ASSERT_EQ(PassRows(*db).size(), 1);
  EXPECT_TRUE(shell::PasswordMatches("Old", PassRows(*db)[0]));

  // Through the menu command the failure is shown and the old one stays.
  Person p;
  p.changes = {{"Old", "New", "New"}};
  {
    Answering a(p);
    SetProjectPasswordClick(*db);
  }
  ASSERT_EQ(p.messages.size(), 1);
  // Only the beginning is compared, because the rest of the text comes from the database error.
  EXPECT_TRUE(p.messages[0].startsWith("Error in StoreProjectPassword() method. EDatabaseError"));
  EXPECT_TRUE(shell::PasswordMatches("Old", PassRows(*db)[0]));
}

} // namespace
