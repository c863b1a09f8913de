#pragma once
// Fixtures of the 3D view's dialog tests: a program database with the
// shipped template and master strata, a project database with the sample
// project's strata, and a person who works the modal forms.
#include "Database.h"
#include "DialogPerson.h"

#include <QString>
#include <memory>

namespace fence3dtest {

struct Databases {
  Databases();
  QString folder;
  std::unique_ptr<plat::Database> program;
  std::unique_ptr<plat::Database> project;
};

} // namespace fence3dtest
