/*
 * Checks library IDs, turns them into bitmap paths, and reads and replaces a library's rows in the
 * master list. The ID rules compare a wanted ID with the list the caller passes in and do not
 * query the database. Saving is the one operation that spans files and tables: it prepares the new
 * bitmaps under temporary names, backs up the master file, commits the rows, and then renames the
 * bitmaps into place. That order lets an early failure be undone by deleting temporary files.
 */
#include "libraries/LibraryStore.h"

#include "CanvasHelpers.h"
#include "Database.h"
#include "libraries/LibrarySheet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <filesystem>

namespace libraries {

namespace {

// The ranges are spelled out because QChar::isLetterOrNumber would also accept accented and
// non-Latin characters.
bool IdChar(QChar c) {
  const char16_t u = c.unicode();
  return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_' || u == '-';
}

// Replaces `target` by `source` in one step.
bool ReplaceFile(const QString& source, const QString& target) {
  // With the error_code overload a failed rename comes back as false instead of an exception,
  // which matters to SaveLibrary: it calls this after the commit, outside its try block.
  std::error_code ec;
  std::filesystem::rename(QFile::encodeName(source).toStdString(), QFile::encodeName(target).toStdString(), ec);
  return !ec;
}

bool CopyReplacing(const QString& source, const QString& target) {
  // The copy is made beside the target and then renamed over it, so a copy that breaks off leaves
  // the previous target whole. QFile::copy refuses to overwrite, hence the removal of a leftover
  // ".part" file first.
  const QString temp = target + QStringLiteral(".part");
  QFile::remove(temp);
  if (!QFile::copy(source, temp)) return false;
  if (ReplaceFile(temp, target)) return true;
  QFile::remove(temp);
  return false;
}

} // namespace

bool IsValidLibraryId(const QString& id) {
  if (id.isEmpty() || id.size() > kMaxIdLength) return false;
  for (const QChar c : id)
    if (!IdChar(c)) return false;
  return true;
}

bool LibraryIdsShareFiles(const QString& a, const QString& b) {
  if (a.compare(b, Qt::CaseInsensitive) == 0) return true;
  // A file name is an ID followed by 1 to 18: the shorter ID must start the
  // longer one, and what is left over must be digits that, put before some
  // symbol number, give another symbol number.
  const QString& shorter = a.size() <= b.size() ? a : b;
  const QString& longer = a.size() <= b.size() ? b : a;
  if (!longer.startsWith(shorter, Qt::CaseInsensitive)) return false;
  // For "A1" and "A" the rest is "1", and m = 1 gives "11", a symbol number, so they collide. For
  // "A2" and "A" the tails run from "21" to "218", all above 18, so they do not.
  const QString rest = longer.mid(shorter.size());
  for (int m = 1; m <= kSymbolCount; ++m) {
    const QString tail = rest + QString::number(m);
    bool ok = false;
    const int n = tail.toInt(&ok);
    // Comparing the tail with its number written out again admits only the spelling SymbolFileName
    // produces. A rest of "0" gives "01", which is no symbol number as written, and "-" gives -1,
    // which is out of range.
    if (ok && tail.front() != QLatin1Char('0') && n >= 1 && n <= kSymbolCount && tail == QString::number(n))
      return true;
  }
  return false;
}

QString CollidingLibraryId(const QString& id, const std::vector<TLibrary>& libraries) {
  for (const TLibrary& l : libraries)
    if (LibraryIdsShareFiles(id, l.ID)) return l.ID;
  return QString();
}

QString NewLibraryIdProblem(const QString& id, const std::vector<TLibrary>& libraries) {
  // The form of the ID is checked first, so the collision test and its messages deal only with
  // well-formed IDs.
  if (!IsValidLibraryId(id))
    return QStringLiteral("A library ID may hold only letters, digits, \"_\" and \"-\", at most %1 of them.")
        .arg(kMaxIdLength);
  const QString other = CollidingLibraryId(id, libraries);
  if (other.isEmpty()) return QString();
  if (other.compare(id, Qt::CaseInsensitive) == 0) return QStringLiteral("Library ID has been used. Enter a unique ID.");
  return QStringLiteral("The symbols of library ID \"%1\" would share bitmap files with those of library \"%2\". "
                        "Enter another ID.")
      .arg(id, other);
}

QString SymbolFileName(const QString& id, int number) { return id + QString::number(number) + QStringLiteral(".bmp"); }

QString ExistingSymbolFile(const QString& bitmapFolder, const QString& id, int number) {
  return PatternBitmapFile(bitmapFolder, id, number);
}

QString SymbolFileForWriting(const QString& bitmapFolder, const QString& id, int number) {
  const QString name = SymbolFileName(id, number);
  // The ID may come from a stored row that did not pass IsValidLibraryId, so the finished name is
  // checked here again.
  if (id.isEmpty() || bitmapFolder.isEmpty() || !IsPlainFileName(name) || name.startsWith(QLatin1Char('.')))
    return QString();
  // An existing file is reused with its own spelling; otherwise a name differing only in letter
  // case would create a second bitmap for the same symbol.
  const QString existing = FindBitmapFile(bitmapFolder, name);
  const QString path = existing.isEmpty() ? QDir(bitmapFolder).filePath(name) : existing;
  // The file must lie directly in the folder.
  if (QFileInfo(path).absolutePath() != QFileInfo(QDir::cleanPath(bitmapFolder)).absoluteFilePath()) return QString();
  return path;
}

void EnsureColourColumns(plat::Database& db) {
  const QStringList columns = db.ColumnNames(QStringLiteral("LibraryDescriptions"));
  if (!columns.contains(QStringLiteral("BGColor"), Qt::CaseInsensitive))
    db.Execute(QStringLiteral("ALTER TABLE LibraryDescriptions ADD BGColor LONG"));
  if (!columns.contains(QStringLiteral("FGColor"), Qt::CaseInsensitive))
    db.Execute(QStringLiteral("ALTER TABLE LibraryDescriptions ADD FGColor LONG"));
}

std::vector<SDescription> LoadDescriptions(plat::Database& db, const QString& id) {
  // Reading can therefore change the table: the colour columns are added here before the query, so
  // that both fields exist when they are read below.
  EnsureColourColumns(db);
  std::vector<SDescription> result;
  // The rowid settles the order of rows that share a symbol number.
  plat::Query q(&db, QStringLiteral("SELECT * FROM LibraryDescriptions WHERE [Name] = :Id ORDER BY [Number], rowid"));
  q.SetParam(QStringLiteral("Id"), id);
  q.Open();
  for (q.First(); !q.Eof() && int(result.size()) < kSymbolCount; q.Next()) {
    SDescription d;
    d.Description = q.AsString(QStringLiteral("Description"));
    d.FGColor = q.AsInteger(QStringLiteral("FGColor"));
    d.BGColor = q.AsInteger(QStringLiteral("BGColor"));
    result.push_back(d);
  }
  while (int(result.size()) < kSymbolCount) result.push_back(UnusedDescription());
  return result;
}

QString LibraryIdOfName(const std::vector<TLibrary>& libraries, const QString& name) {
  QString id;
  for (const TLibrary& l : libraries)
    if (l.Name == name) id = l.ID;
  return id;
}

void ClearLibraryRows(plat::Database& db, const QString& id) {
  // The two deletes open no transaction of their own; SaveLibrary calls this inside its
  // transaction.
  db.Execute(QStringLiteral("DELETE FROM LithologicLibraries WHERE Pref = :Id"), {{QStringLiteral("Id"), id}});
  db.Execute(QStringLiteral("DELETE FROM LibraryDescriptions WHERE [Name] = :Id"), {{QStringLiteral("Id"), id}});
}

bool SaveLibrary(plat::Database& db, const TLibrary& library, const std::vector<SDescription>& descriptions,
                 const QString& bitmapFolder, const std::map<int, QImage>& bitmaps, QString& error) {
  error.clear();
  // The bitmaps first, each beside its place under a temporary name.
  struct Pending {
    QString temp, target;
  };
  std::vector<Pending> pending;
  // Covers only the files already listed in pending. The image being written is not listed yet, so
  // a failed save removes its own temporary file separately.
  auto dropTemps = [&pending] {
    for (const Pending& p : pending) QFile::remove(p.temp);
  };
  for (const auto& [number, image] : bitmaps) {
    const QString target = SymbolFileForWriting(bitmapFolder, library.ID, number);
    if (target.isEmpty()) {
      dropTemps();
      error = QStringLiteral("The bitmap of symbol %1 cannot be written: \"%2\" is not a file name in the bitmap "
                             "folder.")
                  .arg(number)
                  .arg(SymbolFileName(library.ID, number));
      return false;
    }
    const QString temp = target + QStringLiteral(".new");
    // The format is named because the ".new" ending does not tell QImage which one to write.
    if (!image.save(temp, "BMP")) {
      QFile::remove(temp);
      dropTemps();
      error = QStringLiteral("The bitmap file \"%1\" cannot be written.").arg(QDir::toNativeSeparators(target));
      return false;
    }
    pending.push_back({temp, target});
  }

  // The backup of the master list.
  const QString master = db.FileName();
  // A database without a file on disk has nothing to back up, and the save goes on.
  if (!master.isEmpty() && QFileInfo(master).isFile()) {
    const QString backup = QFileInfo(master).dir().filePath(QString::fromLatin1(kMasterListBackupFile));
    if (!CopyReplacing(master, backup)) {
      dropTemps();
      error = QStringLiteral("The backup copy \"%1\" of the project list cannot be written.")
                  .arg(QDir::toNativeSeparators(backup));
      return false;
    }
  }

  try {
    // Runs before the transaction starts, so the added columns are not part of it.
    EnsureColourColumns(db);
    // Replacing means deleting first, so the deletes and inserts must stand or fall together;
    // otherwise an error between them would lose the library.
    plat::Transaction t(db);
    ClearLibraryRows(db, library.ID);
    db.Execute(QStringLiteral("INSERT INTO LithologicLibraries (Pref, [Name]) VALUES (:Pref, :Name)"),
               {{QStringLiteral("Pref"), library.ID}, {QStringLiteral("Name"), library.Name}});
    for (std::size_t j = 0; j < descriptions.size(); ++j) {
      const SDescription& d = descriptions[j];
      // Number is the position plus 1: the first description is stored as symbol 1.
      db.Execute(QStringLiteral("INSERT INTO LibraryDescriptions ([Name], [Number], Description, FGColor, BGColor) "
                                "VALUES (:Name, :Number, :Description, :FG, :BG)"),
                 {{QStringLiteral("Name"), library.ID},
                  {QStringLiteral("Number"), int(j + 1)},
                  {QStringLiteral("Description"), d.Description},
                  {QStringLiteral("FG"), int(d.FGColor)},
                  {QStringLiteral("BG"), int(d.BGColor)}});
    }
    t.Commit();
  } catch (const std::exception& e) {
    dropTemps();
    error = QStringLiteral("The library could not be saved: %1").arg(QString::fromUtf8(e.what()));
    return false;
  }

  QStringList failed;
  // The rows are committed by now, so one failed rename does not stop the loop: the other bitmaps
  // are still put in place, and the message lists every one that was not.
  for (const Pending& p : pending)
    if (!ReplaceFile(p.temp, p.target)) {
      QFile::remove(p.temp);
      failed << QDir::toNativeSeparators(p.target);
    }
  if (!failed.isEmpty()) {
    error = QStringLiteral("The descriptions were saved, but these bitmap files could not be replaced: %1")
                .arg(failed.join(QStringLiteral(", ")));
    return false;
  }
  return true;
}

} // namespace libraries
