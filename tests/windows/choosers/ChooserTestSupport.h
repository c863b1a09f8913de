#pragma once
// Databases and a person at the dialogs for the chooser tests.
#include "Database.h"
#include "Dialogs.h"
#include "ScopedAnswerers.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QDialog;
class QListWidget;

namespace choosertest {

// The texts of a list's items, in order.
QStringList Items(const QListWidget* list);
// Selects exactly the items whose text is one of `names`.
void SelectOnly(QListWidget* list, const QStringList& names);

// A new project database as the program makes it (all section tables).
std::unique_ptr<plat::Database> MakeProjectDb();
// The program database as the program makes it (template "Default").
std::unique_ptr<plat::Database> MakeProgramDb();

// Every table that holds rows of a section, with its name column.
struct KeyedTable {
  QString table;
  QString key;
};
std::vector<KeyedTable> SectionTables();
std::vector<KeyedTable> TemplateTables();

// Writes two rows under `name` into every table of the list (the name as
// given, so its letter case can differ from table to table).
void AddRows(plat::Database& db, const std::vector<KeyedTable>& tables, const QString& name);
// The names (as stored) of each table's rows, sorted: table -> names.
std::map<QString, QStringList> Contents(plat::Database& db, const std::vector<KeyedTable>& tables);

// Makes deleting the rows of `name` from `table` fail (rows of other names
// can still go): a guard table refers to them, and references are enforced.
void GuardRows(plat::Database& db, const KeyedTable& table, const QString& name);

// Everything the dialogs showed, and the person's script.
struct Person {
  // Works the chooser once it is shown; returns the answer (mrNone: the
  // form's own result).
  std::function<int(QDialog&)> atChooser;
  // What to type into each password question, one entry per attempt;
  // "<cancel>" presses Cancel.
  QStringList typed;

  QStringList messages;
  QStringList captions;
  std::vector<unsigned> flags;
  int passwordQuestions = 0;
  QStringList chooserCaptions;  // caption of the chooser as shown
};

class Answering {
 public:
  explicit Answering(Person& person);

 private:
  plat::ScopedAnswerers answerers_;
};

} // namespace choosertest
