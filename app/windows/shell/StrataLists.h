#pragma once
// The open project's strata list, its synchronisation with the log
// database, the program-wide symbol-library list, and the font conversion
// the painters of rotated text use.
#include "LibraryRecords.h"
#include "LogFont.h"

#include <QString>
#include <vector>

struct StrataStruct;
struct TVornFont;

namespace plat {
class Database;
struct TFont;
} // namespace plat

// Every lithologic library of the master list (ID and name only).
extern std::vector<TLibrary> LibraryList;

namespace shell {

// Brings table Strata of the project database in line with the log
// database: every lithology name of the log database (Lithology.Name2)
// becomes a stratum of the project, with description, colours, pattern and
// library from the lithology macro of the same name in the master list.
// A name matches a project stratum when both agree after trimming blanks,
// without regard to case; a matched stratum keeps its stored name, pens,
// stretch factor and switches. Nothing is deleted. Failures are shown as
// the error's class name followed by its message.
void SyncStrataWithLodrin(plat::Database& dataDb, plat::Database& lodrinDb, plat::Database& projectsDb,
                          const QString& projectNumber);

// Reads every row of the project's Strata table into the list (replacing
// it). A failure is shown; the records read so far stay.
void LoadStrataList(plat::Database& dataDb, std::vector<StrataStruct>& strataList);

// Fills the list from LithologicLibraries, in stored order; records that
// exist already are reused (their descriptions stay), the list ends with
// the last row. A failure ends the reading silently.
void LoadLibraryList(plat::Database& projectsDb, std::vector<TLibrary>& libraryList);

// The logical-font record of a font: height as the font holds it (negative:
// character height in pixels), weight 400 or 700, italic, underline and
// strike-out 0/1, character set 1, face name (at most 31 characters).
LOGFONT FontToLogFont(const plat::TFont& font);
LOGFONT FontToLogFont(const TVornFont& font);

} // namespace shell
