/*
 * Gives the password tests their databases and a scripted user for the dialogs. Two makers build a
 * project and a program database in temporary folders, and two helpers seed and read the Password
 * table. Answering supplies callbacks that take message boxes and forms, play the answers scripted
 * in a Person and record in it what was shown. A test fills in the script before a form comes up
 * and reads the records afterwards.
 */
#include "PasswordTestSupport.h"

#include "TestSupport.h"
#include "shell/ChgProjPassForm.h"
#include "shell/PasswordForm.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace pwtest {

// Has no Password table; PutPlainPass adds one when it is needed.
std::unique_ptr<plat::Database> MakeProjectDb() {
  auto db = std::make_unique<plat::Database>(QDir(cwtest::TempDir("proj")).filePath("P1cordwane.mdb"));
  db->Open(plat::Database::OpenMode::CreateIfMissing);
  db->Execute("CREATE TABLE XFence (NameID TEXT (50), ProjectID TEXT (50), CONSTRAINT PrimaryKey PRIMARY KEY (NameID) )");
  db->Execute("CREATE TABLE Strata (StrataName TEXT (50), CONSTRAINT PrimaryKey PRIMARY KEY (StrataName) )");
  return db;
}

std::unique_ptr<plat::Database> MakeProgramDb() {
  auto db = std::make_unique<plat::Database>(QDir(cwtest::TempDir("prog")).filePath("cordwane2.mdb"));
  db->Open(plat::Database::OpenMode::CreateIfMissing);
  db->Execute("CREATE TABLE TemplateFence ([Name] TEXT (50), FXScale DOUBLE, FYScale DOUBLE, "
              "CONSTRAINT PrimaryKey PRIMARY KEY ([Name]) )");
  for (const char* name : {"Default", "Borehole Page"})
    db->Execute("INSERT INTO TemplateFence ([Name], FXScale, FYScale) VALUES (:N, 100, 100)", {{"N", name}});
  return db;
}

// The Password table must exist already. The query sets no order, so several rows may come in any.
QStringList PassRows(plat::Database& db) {
  QStringList rows;
  plat::Query q(&db, "SELECT Pass FROM Password");
  q.Open();
  for (q.First(); !q.Eof(); q.Next()) rows << q.AsString("Pass");
  return rows;
}

void PutPlainPass(plat::Database& db, const QString& value) {
  if (!db.TableNames().contains("Password", Qt::CaseInsensitive))
    db.Execute("CREATE TABLE Password (Pass TEXT (200), CONSTRAINT PrimaryKey PRIMARY KEY (Pass) )");
  // Emptying the table first leaves exactly one row and lets the same value, a primary key, be put
  // again.
  db.Execute("DELETE FROM Password");
  db.Execute("INSERT INTO Password (Pass) VALUES (:P)", {{"P", value}});
}

namespace {

// Types the scripted answers in turn until one closes the form; answers left over are not used.
// The entry "<cancel>" presses Cancel and ends the script.
int answerPasswordForm(Person& p, TPasswordForm& form) {
  p.prompts << form.CLabel->text();
  for (const QString& t : p.typed) {
    if (!form.isVisible()) break;
    if (t == "<cancel>") {
      form.Cancel->click();
      break;
    }
    form.PasswordEdit->setText(t);
    form.Login->click();
    // The edit is emptied after every answer.
    if (!form.PasswordEdit->text().isEmpty()) p.messages << "<edit not emptied>";
  }
  return plat::mrNone;  // the form's own result
}

int answerChangeForm(Person& p, TChgProjPassForm& form) {
  for (const Person::ChangeRound& r : p.changes) {
    if (!form.isVisible()) break;
    form.CurPass->setText(r.current);
    form.nPass1Box->setText(r.new1);
    form.nPass2Box->setText(r.new2);
    form.OKBtn->click();
  }
  if (form.isVisible() && p.cancelChange) form.CancelBtn->click();
  // A form still open after the last round is ended with mrCancel; one that closed itself keeps
  // its own result.
  return form.isVisible() ? plat::mrCancel : plat::mrNone;
}

} // namespace

// Both callbacks hold the Person by reference, so it must outlive them.
Answering::Answering(Person& person)
    : answerers_(
          [&person](const plat::MessageRequest& r) {
            person.messages << r.text;
            person.captions << r.caption;
            person.flags.push_back(r.flags);
            return plat::IDOK;
          },
          [&person](QDialog& form) {
            ++person.forms;
            person.formCaptions << form.windowTitle();
            if (auto* pf = qobject_cast<TPasswordForm*>(&form)) return answerPasswordForm(person, *pf);
            if (auto* cf = qobject_cast<TChgProjPassForm*>(&form)) return answerChangeForm(person, *cf);
            // Other forms are cancelled. The cast gives this return the same int type as the two
            // above, as the lambda's deduced type requires.
            return int(plat::mrCancel);
          }) {}

} // namespace pwtest
