#pragma once
// The indexes the program reads its databases by. They change no stored
// value: a database with them and one without read the same rows. The
// creators of new databases add them, and so does opening a database made
// before they existed; where one cannot be added (a read-only or locked
// file, a damaged or missing table or column) the program goes on without
// it, silently.
#include <vector>

namespace plat {
class Database;
}

// One index: its name and its table, and the columns as written in SQL.
struct DatabaseIndex {
  const char* name;
  const char* table;
  const char* columns;
};

// The project database: strata lines, section rows, the borehole list.
const std::vector<DatabaseIndex>& ProjectDatabaseIndexes();
// The log database: every log table by borehole number.
const std::vector<DatabaseIndex>& LogDatabaseIndexes();

// Adds the indexes the database lacks, all in one transaction. Never throws
// and shows nothing; returns false when any could not be added.
bool AddMissingIndexes(plat::Database& db, const std::vector<DatabaseIndex>& indexes);
