#pragma once
// Databases, files and a person at the dialogs for the backup library's tests.
#include "AutoBackUpClass.h"
#include "Database.h"
#include "Dialogs.h"
#include "Query.h"
#include "DialogPerson.h"
#include "TestSupport.h"
#include "model/DatabaseSchema.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace sktest {

// A database with one table Notes holding the given texts, beside the
// (empty) tables of a kind of database when they are given.
inline void MakeNotes(const QString& path, const QStringList& notes,
                      const std::vector<schema::TableDef>& kind = {}) {
  QFile::remove(path);
  plat::Database db;
  db.Open(path, plat::Database::OpenMode::CreateIfMissing);
  schema::CreateTables(db, kind);
  db.Execute(QStringLiteral("CREATE TABLE Notes (Note TEXT)"));
  for (const QString& n : notes) db.Execute(QStringLiteral("INSERT INTO Notes (Note) VALUES (:N)"), {{"N", n}});
  db.Close();
}

// The texts of Notes, in stored order.
inline QStringList ReadNotes(const QString& path) {
  plat::Database db(path);
  plat::Query q(&db, QStringLiteral("SELECT Note FROM Notes ORDER BY rowid"));
  q.Open();
  QStringList notes;
  for (q.First(); !q.Eof(); q.Next()) notes << q.AsString(0);
  q.Close();
  db.Close();
  return notes;
}

inline QByteArray Bytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
}

using Person = cwtest::DialogPerson;

// The names, extension and folders the main program gives the backup object:
// the program database and the master list in dbDir, backups in backupDir.
inline void ConfigureBackup(TAutoBackUpClass& backup, const QString& dbDir, const QString& backupDir) {
  backup.SetProgramNameID(QStringLiteral("cordwane"));
  backup.SetDefaultExtension(QStringLiteral(".mdb"));
  backup.SetMainDBName(QStringLiteral("cordwane2"));
  backup.SetProjectListID(QStringLiteral("vozudeziviv"));
  backup.SetMainDBDir(dbDir);
  backup.SetBackupDir(backupDir);
  backup.SetProjectListDBFile(QDir(dbDir).filePath(QStringLiteral("derazavadev.izo")));
}

} // namespace sktest
