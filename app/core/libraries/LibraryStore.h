#pragma once
// Symbol libraries in the master project list: the library ID rule, the
// symbol file names, and reading, deleting and saving a library's rows
// (tables LithologicLibraries and LibraryDescriptions).
//
// A symbol's bitmap is the file <ID><number>.bmp in the bitmap folder, so a
// library ID becomes part of a file name: a new ID holds only letters,
// digits, "_" and "-", and may not share a file name with another library
// ("A1" with symbol 2 and "A" with symbol 12 would both be A12.bmp).
#include "LibraryRecords.h"

#include <QImage>
#include <QString>
#include <map>
#include <vector>

namespace plat {
class Database;
}

namespace libraries {

inline constexpr int kMaxIdLength = 32;
// The master list's backup beside it, refreshed before every save.
inline constexpr const char* kMasterListBackupFile = "vozudeziviv.bak";

// A new library ID: 1 to 32 characters, each an ASCII letter, a digit, "_"
// or "-".
bool IsValidLibraryId(const QString& id);
// Whether two IDs name a common bitmap file for some symbols n and m (1 to
// 18), letter case ignored as on the file systems the bitmaps came from.
// Equal IDs do too.
bool LibraryIdsShareFiles(const QString& a, const QString& b);
// The first library of the list whose ID shares file names with `id`;
// empty when none does.
QString CollidingLibraryId(const QString& id, const std::vector<TLibrary>& libraries);
// The message for an ID that is refused, empty when the ID may be used for a
// new library beside the listed ones.
QString NewLibraryIdProblem(const QString& id, const std::vector<TLibrary>& libraries);

// "USCS7.bmp".
QString SymbolFileName(const QString& id, int number);
// The existing bitmap of a symbol (matched without regard to case); empty
// when there is none or the ID cannot be part of a file name.
QString ExistingSymbolFile(const QString& bitmapFolder, const QString& id, int number);
// Where a symbol's bitmap is written: the existing file, or the new name in
// the folder; empty when the name would not be one file inside the folder.
QString SymbolFileForWriting(const QString& bitmapFolder, const QString& id, int number);

// Adds the colour columns of LibraryDescriptions when they are missing.
void EnsureColourColumns(plat::Database& db);

// The 18 descriptions of a library (ordered by symbol number): rows after
// the 18th are left out, missing ones are "Unused" black on white.
std::vector<SDescription> LoadDescriptions(plat::Database& db, const QString& id);
// The ID of a library name: the last entry of the list with exactly that
// name; empty when none has it.
QString LibraryIdOfName(const std::vector<TLibrary>& libraries, const QString& name);

// Deletes the library's rows from both tables.
void ClearLibraryRows(plat::Database& db, const QString& id);

// Saves a library wholesale in one transaction: its row and one description
// row per symbol replace what the tables held for its ID. The master list
// file is first copied to its backup. Edited bitmaps (symbol number to
// picture) are written to the bitmap folder with the rows: each to a
// temporary file first, put in place only when the rows are committed.
// Returns false with a message when anything failed; the stored library is
// then as it was (a bitmap that could not be put in place after the commit
// is named in the message).
bool SaveLibrary(plat::Database& db, const TLibrary& library, const std::vector<SDescription>& descriptions,
                 const QString& bitmapFolder, const std::map<int, QImage>& bitmaps, QString& error);

} // namespace libraries
