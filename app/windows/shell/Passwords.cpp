#include "Passwords.h"

#include "ChgProjPassForm.h"
#include "Database.h"
#include "Dialogs.h"
#include "PasswordForm.h"
#include "PasswordsDetail.h"
#include "model/ColumnList.h"
#include "model/SchemaUpgrade.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QWidget>
#include <cstring>
#include <sodium.h>
#include <stdexcept>

namespace shell {

const char* const kPasswordTableSql =
    "CREATE TABLE Password (Pass TEXT (200), CONSTRAINT PrimaryKey PRIMARY KEY (Pass) )";
const char* const kTemplatePasswordColumnSql = "ALTER TABLE TemplateFence ADD Password TEXT";

namespace {

bool SodiumReady() {
  static const bool ready = sodium_init() >= 0;
  return ready;
}

// Lets go of the connection unless a transaction is running on it; the
// database opens itself again on its next use.
void LetGo(plat::Database& db) {
  if (!db.InTransaction()) db.Close();
}

// The first row's Pass, "" when there is none. Throws on failure.
QString ReadPass(plat::Database& dataDb) {
  plat::Query q(&dataDb, QStringLiteral("SELECT Pass FROM Password") + plat::TableOrderClause);
  q.Open();
  q.First();
  return q.AsString(QStringLiteral("Pass"));
}

} // namespace

QString TrimPassword(const QString& typed) {
  // Blanks and control characters at both ends, as the older versions trimmed.
  qsizetype begin = 0, end = typed.size();
  while (begin < end && typed.at(begin).unicode() <= 0x20) ++begin;
  while (end > begin && typed.at(end - 1).unicode() <= 0x20) --end;
  return typed.mid(begin, end - begin);
}

bool IsHashedPassword(const QString& stored) {
  return stored.startsWith(QLatin1String(crypto_pwhash_argon2id_STRPREFIX)) ||
         stored.startsWith(QLatin1String(crypto_pwhash_argon2i_STRPREFIX));
}

QString HashPassword(const QString& password) {
  static_assert(crypto_pwhash_STRBYTES <= 200 + 1, "the hashed form must fit the Pass column");
  if (!SodiumReady()) throw std::runtime_error("The password library could not be started.");
  const QByteArray utf8 = password.toUtf8();
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(out, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                        crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
    throw std::runtime_error("The password could not be encoded (not enough memory).");
  return QString::fromLatin1(out);
}

QString StoredPasswordForm(const QString& password) {
  const QString trimmed = TrimPassword(password);
  return trimmed.isEmpty() ? QString() : HashPassword(trimmed);
}

bool PasswordMatches(const QString& typed, const QString& stored) {
  const QString given = TrimPassword(typed);
  if (!IsHashedPassword(stored)) return given == stored;  // older plain value, or none
  if (!SodiumReady()) return false;
  const QByteArray hash = stored.toLatin1();
  if (hash.size() >= crypto_pwhash_STRBYTES) return false;
  char buf[crypto_pwhash_STRBYTES] = {};
  std::memcpy(buf, hash.constData(), static_cast<size_t>(hash.size()));
  const QByteArray utf8 = given.toUtf8();
  return crypto_pwhash_str_verify(buf, utf8.constData(), static_cast<unsigned long long>(utf8.size())) == 0;
}

// ---- project password ----------------------------------------------------

namespace {

// The stored project password ("" when none), the connection left open.
QString ReadProjectPassword(plat::Database& dataDb) {
  QString result;
  try {
    dataDb.Open();
    if (!schema::TableExists(QStringLiteral("Password"), dataDb)) dataDb.Execute(QString::fromLatin1(kPasswordTableSql));
    result = ReadPass(dataDb);
  } catch (const std::exception&) {
    result.clear();  // an unreadable password counts as none
  }
  return result;
}

} // namespace

QString GetProjectPassword(plat::Database& dataDb) {
  const QString result = ReadProjectPassword(dataDb);
  LetGo(dataDb);
  return result;
}

void StoreProjectPassword(plat::Database& dataDb, const QString& newPassword) {
  // Hash first, so that nothing is deleted when the hash cannot be made.
  const QString stored = StoredPasswordForm(newPassword);
  if (!schema::TableExists(QStringLiteral("Password"), dataDb)) dataDb.Execute(QString::fromLatin1(kPasswordTableSql));
  plat::Transaction t(dataDb);
  dataDb.Execute(QStringLiteral("DELETE FROM Password"));
  if (!stored.isEmpty())
    dataDb.Execute(QStringLiteral("INSERT INTO Password (Pass) VALUES (:Pass)"), {{QStringLiteral("Pass"), stored}});
  t.Commit();
}

bool CheckProjectPassword(plat::Database& dataDb, const QString& projectNumber, QWidget* owner, bool keepOpen) {
  const QString stored = keepOpen ? ReadProjectPassword(dataDb) : GetProjectPassword(dataDb);
  if (stored.isEmpty()) return true;
  TPasswordForm form(owner);
  form.ExpectedPassword = stored;
  form.PromptText = QStringLiteral("for the project: '") + projectNumber + QStringLiteral("'");
  form.CaptionText = QStringLiteral("Enter Project Password");
  form.SubjectText = QStringLiteral(" project");
  const bool accepted = plat::ShowModal(form) == plat::mrOk;
  if (accepted && !IsHashedPassword(stored)) {
    // An older plain value: keep it from now on in the hashed form. The
    // password was given, so a failure here does not refuse the project.
    try {
      StoreProjectPassword(dataDb, stored);
    } catch (const std::exception&) {
    }
    if (!keepOpen) LetGo(dataDb);
  }
  return accepted;
}

void SetProjectPasswordClick(plat::Database& dataDb, QWidget* owner) {
  QString current;
  try {
    dataDb.Open();
    if (schema::TableExists(QStringLiteral("Password"), dataDb)) current = ReadPass(dataDb);
  } catch (const std::exception&) {
    current.clear();
  }
  TChgProjPassForm form(owner);
  form.CurrentPassword = current;
  if (plat::ShowModal(form) != plat::mrOk) return;
  try {
    StoreProjectPassword(dataDb, form.NewPassword);
  } catch (const plat::EDatabaseError& e) {
    plat::MessageBox(QStringLiteral("Error in StoreProjectPassword() method. ") +
                         QString::fromLatin1(plat::EDatabaseError::ClassName()) + e.Message(),
                     QStringLiteral("Error"), plat::MB_OK | plat::MB_ICONERROR, owner);
  } catch (const std::exception& e) {
    plat::MessageBox(QStringLiteral("Error in StoreProjectPassword() method. ") + QString::fromUtf8(e.what()),
                     QStringLiteral("Error"), plat::MB_OK | plat::MB_ICONERROR, owner);
  }
}

// ---- template password ---------------------------------------------------

bool CheckTemplatePassword(plat::Database& programDb, const QString& templateName, QWidget* owner) {
  QString stored;
  try {
    // A missing TemplateFence fails here and is reported as a failed read.
    const bool hasColumn =
        schema::ColumnList(programDb, QStringLiteral("TemplateFence")).ColumnExists(QStringLiteral("Password"));
    if (!hasColumn) {
      try {
        programDb.Execute(QString::fromLatin1(kTemplatePasswordColumnSql));
      } catch (const std::exception&) {
        return false;
      }
    }
    plat::Query q(&programDb, QStringLiteral("SELECT Password FROM TemplateFence WHERE [Name] = :Name"));
    q.SetParam(QStringLiteral("Name"), templateName);
    q.Open();
    q.First();
    stored = q.AsString(QStringLiteral("Password"));
  } catch (const plat::EDatabaseError& e) {
    plat::ShowMessage(QString::fromLatin1(plat::EDatabaseError::ClassName()) + e.Message());
    return false;
  } catch (const std::exception& e) {
    plat::ShowMessage(QString::fromUtf8(e.what()));
    return false;
  }
  if (stored.isEmpty()) return true;

  TPasswordForm form(owner);
  form.ExpectedPassword = stored;
  form.PromptText = QStringLiteral("for the template: '") + templateName + QStringLiteral("'");
  form.CaptionText = QStringLiteral("Enter Template Password");
  form.SubjectText = QStringLiteral(" template");
  const bool accepted = plat::ShowModal(form) == plat::mrOk;
  if (accepted && !IsHashedPassword(stored)) {
    try {
      programDb.Execute(QStringLiteral("UPDATE TemplateFence SET Password = :Pass WHERE [Name] = :Name"),
                        {{QStringLiteral("Pass"), StoredPasswordForm(stored)}, {QStringLiteral("Name"), templateName}});
    } catch (const std::exception&) {
    }
  }
  return accepted;
}

// ---- dialog helpers ------------------------------------------------------

namespace detail {

void MakePasswordEdit(QLineEdit& edit) {
  edit.setEchoMode(QLineEdit::Password);
  edit.setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
}

void CenterOnScreen(QWidget& window) {
  QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  QRect frame = window.frameGeometry();
  frame.moveCenter(screen->availableGeometry().center());
  window.move(frame.topLeft());
}

} // namespace detail

} // namespace shell
