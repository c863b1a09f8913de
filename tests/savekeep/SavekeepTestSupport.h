#pragma once
// Databases, files and a person at the dialogs for the backup library's tests.
#include "Database.h"
#include "Dialogs.h"
#include "Query.h"
#include "ScopedAnswerers.h"
#include "TestSupport.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QStringList>
#include <functional>
#include <memory>

namespace sktest {

// A database with one table Notes holding the given texts.
inline void MakeNotes(const QString& path, const QStringList& notes) {
  QFile::remove(path);
  plat::Database db;
  db.Open(path, plat::Database::OpenMode::CreateIfMissing);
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

// Message boxes are recorded ("caption|text") and answered from a list (IDNO
// when it is used up); modal forms are worked by a handler per class name
// and cancelled without one.
struct Person {
  QStringList messages;
  QList<int> answers;
  QHash<QString, std::function<int(QDialog&)>> forms;
  QStringList modals;
  plat::ScopedAnswerers answerers{[this](const plat::MessageRequest& r) {
                                    messages << r.caption + QLatin1Char('|') + r.text;
                                    return answers.isEmpty() ? int(plat::IDNO) : answers.takeFirst();
                                  },
                                  [this](QDialog& form) {
                                    const QString cls = QString::fromLatin1(form.metaObject()->className());
                                    modals << cls;
                                    const auto it = forms.find(cls);
                                    return it == forms.end() ? int(plat::mrCancel) : it.value()(form);
                                  }};
};

} // namespace sktest
