#pragma once
// Project and template passwords.
//
// The project password lives in the project database, in the one-row table
// Password (column Pass); a template's password lives in the program
// database, in column Password of the template's TemplateFence row. A
// password only guards the program's user interface.
//
// Stored form: a salted Argon2id hash in libsodium's text form
// ("$argon2id$v=19$m=...,t=...,p=1$salt$hash", well inside the 200
// characters of Pass). A stored value without that prefix was written by an
// older version in the clear; it is still accepted, compared with the typed
// text directly, and replaced by the hashed form at the first successful
// check and whenever the password is changed. An empty stored value, a
// missing row and a failed read all mean "no password".
//
// Typed passwords are trimmed of leading and trailing blanks before they are
// stored or compared; otherwise comparison is exact (case-sensitive).
#include <QString>

class QWidget;

namespace plat {
class Database;
}

namespace shell {

// The CREATE statement of the project's Password table.
extern const char* const kPasswordTableSql;
// Adds the template password column to TemplateFence.
extern const char* const kTemplatePasswordColumnSql;

// Leading and trailing blanks and control characters removed.
QString TrimPassword(const QString& typed);
// True when the stored value is in the hashed form.
bool IsHashedPassword(const QString& stored);
// The hashed form of a password (not trimmed here). Throws
// std::runtime_error when the hash cannot be made (out of memory).
QString HashPassword(const QString& password);
// What is written for a new password: "" for "" (no password), otherwise
// the hashed form of the trimmed text.
QString StoredPasswordForm(const QString& password);
// The typed text, trimmed, against a stored value (hashed or older plain).
// An empty stored value is matched by an empty typed text only.
bool PasswordMatches(const QString& typed, const QString& stored);

// ---- project password (project database, table Password) ---------------

// The stored project password ("" when none). Creates the Password table
// when it is missing; any failure reads as "". The database connection is
// let go again afterwards (it reopens on demand), unless a transaction is
// running on it.
QString GetProjectPassword(plat::Database& dataDb);
// Makes newPassword (already trimmed) the project password: the table is
// created when missing, its rows are replaced in one transaction, and an
// empty password leaves it without rows. Throws on failure; the old
// password then stays.
void StoreProjectPassword(plat::Database& dataDb, const QString& newPassword);
// Asks for the project password when one is set. True when there is none or
// the user gave it; false after Cancel or three wrong answers. An older plain
// value is replaced by its hashed form once it has been given. The connection
// is let go afterwards as by GetProjectPassword, unless `keepOpen` (a caller
// that goes on with the database at once).
bool CheckProjectPassword(plat::Database& dataDb, const QString& projectNumber, QWidget* owner = nullptr,
                          bool keepOpen = false);
// The menu command File > Projects > Change Password.
void SetProjectPasswordClick(plat::Database& dataDb, QWidget* owner = nullptr);

// ---- template password (program database, TemplateFence.Password) ------

// Asks for the named template's password when one is set. True when there
// is none or the user gave it; false after Cancel, three wrong answers, when
// the column could not be added or the value could not be read (the latter
// with a message). An older plain value is replaced by its hashed form once
// it has been given.
bool CheckTemplatePassword(plat::Database& programDb, const QString& templateName, QWidget* owner = nullptr);

} // namespace shell
