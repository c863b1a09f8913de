#pragma once
// Shared pieces of the password tests: databases and a person at the dialogs.
#include "Database.h"
#include "Dialogs.h"
#include "ScopedAnswerers.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace pwtest {

// A new project database as the program makes it, less its Password table.
std::unique_ptr<plat::Database> MakeProjectDb();
// The program database as the program makes it, with a second template
// "Borehole Page" and without the column TemplateFence.Password.
std::unique_ptr<plat::Database> MakeProgramDb();

// The rows of the project's Password table.
QStringList PassRows(plat::Database& db);
// Writes a value into Password as an older version did (in the clear).
void PutPlainPass(plat::Database& db, const QString& value);

// Everything the dialogs showed and were told.
struct Person {
  // What to type into the password question, one entry per Login click;
  // "<cancel>" presses Cancel instead.
  QStringList typed;
  // Entries for the change dialog, one round per OK click: current, new, confirm.
  struct ChangeRound {
    QString current, new1, new2;
  };
  std::vector<ChangeRound> changes;
  bool cancelChange = false;

  // Seen:
  QStringList messages;
  QStringList captions;
  std::vector<unsigned> flags;
  QStringList formCaptions;  // caption of each form as shown
  QStringList prompts;       // CLabel of each password question
  int forms = 0;
};

// Answers message boxes and the two password forms as `person` says, for its
// lifetime.
class Answering {
 public:
  explicit Answering(Person& person);

 private:
  plat::ScopedAnswerers answerers_;
};

} // namespace pwtest
