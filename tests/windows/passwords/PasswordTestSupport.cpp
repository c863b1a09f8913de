/*
 * Builds databases in the state an older program left them and plays the user at the dialogs.
 * Answering installs two callbacks: one records each message box and answers OK, the other
 * recognises the form by its type and works its edits and buttons from the lists in Person. What
 * was shown goes back into the same Person, where the tests read it.
 */
#include "PasswordTestSupport.h"

#include "TestSupport.h"
#include "model/DatabaseSchema.h"
#include "shell/ChgProjPassForm.h"
#include "shell/PasswordForm.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace pwtest {

std::unique_ptr<plat::Database> MakeProjectDb() {
  const QString path = QDir(cwtest::TempDir("proj")).filePath("P1cordwane.mdb");
  schema::CreateBlankProjectDatabase(path);
  auto db = std::make_unique<plat::Database>(path);
  db->Open();
  // As a database of an older version: no Password table yet.
  db->Execute("DROP TABLE Password");
  return db;
}

std::unique_ptr<plat::Database> MakeProgramDb() {
  const QString path = QDir(cwtest::TempDir("prog")).filePath("cordwane2.mdb");
  schema::CreateProgramDatabase(path);
  auto db = std::make_unique<plat::Database>(path);
  db->Open();
  schema::InsertRow(*db, "TemplateFence", {{"Name", "Borehole Page"}});
  // As a database of an older version: TemplateFence without Password.
  db->Execute("ALTER TABLE TemplateFence DROP COLUMN Password");
  return db;
}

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
  // Clearing first leaves exactly one row, so the tests can rely on rows[0].
  db.Execute("DELETE FROM Password");
  db.Execute("INSERT INTO Password (Pass) VALUES (:P)", {{"P", value}});
}

namespace {

int answerPasswordForm(Person& p, TPasswordForm& form) {
  p.prompts << form.CLabel->text();
  for (const QString& t : p.typed) {
    // A form that has closed takes no more entries: with "a", "b", "QUARRY 12", "Quarry 12"
    // against "Quarry 12" the third wrong answer closes it and the fourth is not typed.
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
  // A form still open after the last round is reported as cancelled; a closed one keeps its own
  // result.
  return form.isVisible() ? plat::mrCancel : plat::mrNone;
}

} // namespace

// Both callbacks hold the Person by reference, so it must outlive this object.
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
            // The cast matches the int returned above, as a lambda's deduced return type must be
            // the same at each return.
            return int(plat::mrCancel);
          }) {}

} // namespace pwtest
