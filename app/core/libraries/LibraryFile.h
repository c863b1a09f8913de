#pragma once
// Library files (".lib3"): INI text that carries symbol libraries, and
// their import into the master project list. The program ships a fixed
// list of them in the bitmap folder and imports them once per user; a
// marker file in the user's data folder records that the import ran.
#include "LibraryRecords.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace plat {
class Database;
}

namespace libraries {

// The marker's name in the user's data folder.
inline constexpr const char* kImportMarkerFile = "NewLithsAdded.ini";
// Limits on what a library file may claim.
inline constexpr qint64 kMaxLibraryFileBytes = 16 * 1024 * 1024;
inline constexpr int kMaxFileLibraries = 1000;
inline constexpr int kMaxFileSymbols = 1000;

// One library of a file: its ID and name and, when the file has a group for
// it, that group's descriptions (any number of them).
struct TLibraryFileEntry {
  QString ID;
  QString Name;
  bool HasGroup = false;
  std::vector<SDescription> Descriptions;
};

// Reads a library file whole. Lines in UTF-8 and lines in Windows-1252 (as
// Windows installations write them) both read. False with a message for a
// file that cannot be read or is not a library file (binary content, no
// list of libraries, counts that are negative or too large, more than the
// size limit) and for one cut short while it was written (an entry its
// counts declare missing at the end of a group, a rich-text description
// broken off, its last line broken off before the content is complete). A
// whole file is read even when its last line has no line end, and bytes
// after its content that are no entry are left aside.
bool ReadLibraryFile(const QString& path, std::vector<TLibraryFileEntry>& libraries, QString& error);

// The text of a library file holding the given libraries (each with its
// group); used for the files the program ships.
QByteArray LibraryFileText(const std::vector<TLibraryFileEntry>& libraries);

// Imports one file: every library whose ID the master list does not hold
// yet gets its row and its group's descriptions, in one transaction.
// Libraries already present are left as they are; an ID that cannot name
// bitmap files or would share them with a present library is refused with
// a note. A missing file imports nothing and says nothing. False (with the
// message, naming the file, in `notes`) when the file was refused as no
// library file or the database refused the import.
bool ImportLibraryFile(plat::Database& db, const QString& path, QStringList& notes);

// The shipped files, in import order: LogSymbol1..8, MAT1..3, WELLCOMP1..9.
QStringList ShippedLibraryFileNames();

// The start-up import: unless the marker exists in `markerFolder`, imports
// every shipped file found in the bitmap folder and then writes the marker,
// only when every file found went through (so a damaged file or a failed
// import is told and tried again at the next start). Returns whether the
// import ran; notes collect what the user should be told.
bool ImportNewLibraries(plat::Database& db, const QString& markerFolder, const QString& bitmapFolder,
                        QStringList& notes);

} // namespace libraries
