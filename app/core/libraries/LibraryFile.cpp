#include "libraries/LibraryFile.h"

#include "CanvasHelpers.h"
#include "Database.h"
#include "WindowsText.h"
#include "libraries/LibraryStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>

#include <vector>

namespace libraries {

namespace {

// The keys of an INI text, "section\nkey" in lower case, to their values.
using IniValues = QHash<QString, QString>;

QString IniKey(const QString& section, const QString& key) {
  return section.trimmed().toLower() + QLatin1Char('\n') + key.trimmed().toLower();
}

// What the last line of a file without a line end after it holds.
enum class OpenLine {
  None,     // the file ends with a line end (blanks and an end-of-file mark aside)
  Entry,    // a whole entry: a key, "=" and a value
  Heading,  // the start of a section heading: a file cut inside it
  Other,    // anything else: a broken-off key or value, or stray bytes
};

struct ParsedIni {
  IniValues values;
  OpenLine open = OpenLine::None;
};

// Reads the lines of a library file. Each line is decoded on its own, as
// UTF-8 when it is valid UTF-8 and otherwise as Windows-1252 (files made on
// Windows installations), so that stray bytes cannot change how the rest
// reads. A last line without a line end is taken only when it is a whole
// entry with a value.
ParsedIni ParseIni(const QByteArray& bytes) {
  ParsedIni parsed;
  IniValues& values = parsed.values;
  qsizetype end = bytes.size();
  while (end > 0 && (bytes[end - 1] == ' ' || bytes[end - 1] == '\t' || bytes[end - 1] == '\x1a')) --end;
  QString section;
  qsizetype at = 0;
  while (at < end) {
    qsizetype stop = bytes.indexOf('\n', at);
    if (stop < 0 || stop > end) stop = end;
    QByteArrayView raw = QByteArrayView(bytes).sliced(at, stop - at);
    bool open = stop == end;
    at = stop + 1;
    if (raw.endsWith('\r')) {
      raw.chop(1);
      open = false;
    }
    const QString line = plat::FromUtf8OrCp1252(raw);
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';'))) continue;
    if (trimmed.startsWith(QLatin1Char('['))) {
      if (open) {
        parsed.open = OpenLine::Heading;
        break;
      }
      if (trimmed.endsWith(QLatin1Char(']'))) {
        section = trimmed.mid(1, trimmed.size() - 2);
        values.insert(IniKey(section, QString()), QString());  // the section is there
        continue;
      }
    }
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    const QString value = eq > 0 ? line.mid(eq + 1).trimmed() : QString();
    if (open) {
      parsed.open = eq > 0 && !value.isEmpty() ? OpenLine::Entry : OpenLine::Other;
      if (parsed.open != OpenLine::Entry) break;
    }
    if (eq <= 0) continue;
    const QString key = IniKey(section, line.left(eq));
    if (!values.contains(key)) values.insert(key, value);
  }
  return parsed;
}

QString Value(const IniValues& v, const char* section, const QString& key) {
  return v.value(IniKey(QString::fromLatin1(section), key));
}

// A count: 0 when missing; false when it is not a whole number in range.
bool Count(const IniValues& v, const char* section, const QString& key, int limit, int& count, QString& error) {
  const QString text = Value(v, section, key);
  count = 0;
  if (text.isEmpty()) return true;
  bool ok = false;
  const qlonglong n = text.toLongLong(&ok);
  if (!ok || n < 0 || n > limit) {
    error = QStringLiteral("the count \"%1\" of [%2] %3 is not a number from 0 to %4")
                .arg(text.left(40), QString::fromLatin1(section), key)
                .arg(limit);
    return false;
  }
  count = int(n);
  return true;
}

bool Has(const IniValues& v, const char* section, const QString& key) {
  return v.contains(IniKey(QString::fromLatin1(section), key));
}

// A rich-text description whose groups do not all close was cut off.
bool RtfCutOff(const QString& text) {
  if (!text.startsWith(QLatin1String("{\\rtf"))) return false;
  int depth = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == QLatin1Char('\\')) {
      ++i;  // an escaped character, braces and backslash included
    } else if (c == QLatin1Char('{')) {
      ++depth;
    } else if (c == QLatin1Char('}')) {
      if (--depth < 0) return false;
    }
  }
  return depth > 0;
}

// A file written whole holds every entry its counts declare; one cut short
// while it was written ends before them. Returns what is missing, empty when
// the content is complete. A single entry missing inside a group is no cut:
// it takes its default. `symbolCounts` holds the declared number of symbols
// of each group.
QString Incomplete(const IniValues& v, int count, const std::vector<int>& symbolCounts) {
  const int groups = int(symbolCounts.size());
  for (int n = 1; n <= count; ++n)
    if (!Has(v, "Libraries", QStringLiteral("Library Pref %1").arg(n)))
      return QStringLiteral("the ID of library %1 is missing").arg(n);
  if (Has(v, "Soil Descriptions", QString()) && !Has(v, "Soil Descriptions", QStringLiteral("Libraries")))
    return QStringLiteral("the number of described libraries is missing");
  for (int n = 1; n <= groups; ++n) {
    if (!Has(v, "Soil Descriptions", QStringLiteral("Number %1").arg(n)))
      return QStringLiteral("the number of symbols of library %1 is missing").arg(n);
    const int symbols = symbolCounts[std::size_t(n - 1)];
    if (symbols <= 0) continue;
    for (int i = 1; i <= symbols; ++i)
      if (RtfCutOff(Value(v, "Soil Descriptions", QStringLiteral("Description %1 %2").arg(n).arg(i))))
        return QStringLiteral("the description of symbol %1 of library %2 breaks off").arg(i).arg(n);
    if (!Has(v, "Soil Descriptions", QStringLiteral("Description %1 %2").arg(n).arg(symbols)))
      return QStringLiteral("the description of symbol %1 of library %2 is missing").arg(symbols).arg(n);
    // The file ends with its last group: when that group gives colours,
    // its last symbol has them too.
    if (n == groups)
      for (const char* colour : {"FGColor", "BGColor"})
        if (Has(v, "Soil Descriptions", QStringLiteral("%1 %2 1").arg(QLatin1String(colour)).arg(n)) &&
            !Has(v, "Soil Descriptions", QStringLiteral("%1 %2 %3").arg(QLatin1String(colour)).arg(n).arg(symbols)))
          return QStringLiteral("the colours of symbol %1 of library %2 are missing").arg(symbols).arg(n);
  }
  return QString();
}

// Why the file was cut short while it was written, empty when it is whole.
// Its content must be complete; a whole file may lack the line end after its
// last line, and bytes after its content that are no entry (stray bytes)
// are left aside. A last line that starts a section heading, or one that
// breaks off while the content is not complete yet, is a cut.
QString CutShort(const ParsedIni& parsed, int count, const std::vector<int>& symbolCounts) {
  if (parsed.open == OpenLine::Heading) return QStringLiteral("its last line breaks off");
  const QString missing = Incomplete(parsed.values, count, symbolCounts);
  if (missing.isEmpty()) return QString();
  return parsed.open == OpenLine::None ? missing : QStringLiteral("its last line breaks off");
}

TColor Colour(const IniValues& v, const QString& key, TColor fallback) {
  bool ok = false;
  const qlonglong n = Value(v, "Soil Descriptions", key).toLongLong(&ok);
  return ok && n >= 0 && n <= 0xFFFFFF ? TColor(n) : fallback;
}

} // namespace

bool ReadLibraryFile(const QString& path, std::vector<TLibraryFileEntry>& libraries, QString& error) {
  libraries.clear();
  const QString shown = QDir::toNativeSeparators(path);
  QFile file(path);
  if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
    error = QStringLiteral("The library file \"%1\" cannot be read.").arg(shown);
    return false;
  }
  if (file.size() > kMaxLibraryFileBytes) {
    error = QStringLiteral("The library file \"%1\" is too large to be a library file.").arg(shown);
    return false;
  }
  const QByteArray bytes = file.read(kMaxLibraryFileBytes + 1);
  if (bytes.contains('\0')) {
    error = QStringLiteral("The file \"%1\" is not a library file.").arg(shown);
    return false;
  }
  const ParsedIni parsed = ParseIni(bytes);
  const IniValues& v = parsed.values;

  // A file without its list of libraries (an empty file, a file of another
  // kind) carries nothing to import: it is refused, not taken as empty.
  if (Value(v, "Libraries", QStringLiteral("Number")).isEmpty()) {
    error = QStringLiteral("The file \"%1\" is not a library file: it lists no symbol libraries.").arg(shown);
    return false;
  }
  QString why;
  int count = 0, groups = 0;
  if (!Count(v, "Libraries", QStringLiteral("Number"), kMaxFileLibraries, count, why) ||
      !Count(v, "Soil Descriptions", QStringLiteral("Libraries"), kMaxFileLibraries, groups, why)) {
    error = QStringLiteral("The library file \"%1\" is damaged: %2.").arg(shown, why);
    return false;
  }
  // Checked before any entry is read: a cut file's counts may be fine while
  // a later one is cut off.
  std::vector<int> symbolCounts(std::size_t(groups), 0);
  for (int n = 1; n <= groups; ++n) {
    if (!Count(v, "Soil Descriptions", QStringLiteral("Number %1").arg(n), kMaxFileSymbols,
               symbolCounts[std::size_t(n - 1)], why)) {
      error = QStringLiteral("The library file \"%1\" is damaged: %2.").arg(shown, why);
      return false;
    }
  }
  if (const QString cut = CutShort(parsed, count, symbolCounts); !cut.isEmpty()) {
    error = QStringLiteral("The library file \"%1\" is damaged: it ends before its content is complete (%2).")
                .arg(shown, cut);
    return false;
  }
  for (int n = 1; n <= count; ++n) {
    TLibraryFileEntry e;
    e.ID = Value(v, "Libraries", QStringLiteral("Library Pref %1").arg(n));
    e.Name = Value(v, "Libraries", QStringLiteral("Library Name %1").arg(n));
    if (n <= groups) {
      e.HasGroup = true;
      for (int i = 1; i <= symbolCounts[std::size_t(n - 1)]; ++i) {
        SDescription d;
        d.Description = Value(v, "Soil Descriptions", QStringLiteral("Description %1 %2").arg(n).arg(i));
        d.FGColor = Colour(v, QStringLiteral("FGColor %1 %2").arg(n).arg(i), 0);
        d.BGColor = Colour(v, QStringLiteral("BGColor %1 %2").arg(n).arg(i), 0xFFFFFF);
        e.Descriptions.push_back(d);
      }
    }
    libraries.push_back(std::move(e));
  }
  return true;
}

QByteArray LibraryFileText(const std::vector<TLibraryFileEntry>& libraries) {
  QString t;
  t += QStringLiteral("[Libraries]\r\nNumber=%1\r\n").arg(libraries.size());
  for (std::size_t n = 0; n < libraries.size(); ++n)
    t += QStringLiteral("Library Pref %1=%2\r\nLibrary Name %1=%3\r\n").arg(n + 1).arg(libraries[n].ID, libraries[n].Name);
  t += QStringLiteral("\r\n[Soil Descriptions]\r\nLibraries=%1\r\n").arg(libraries.size());
  for (std::size_t n = 0; n < libraries.size(); ++n) {
    const auto& d = libraries[n].Descriptions;
    t += QStringLiteral("Number %1=%2\r\n").arg(n + 1).arg(d.size());
    for (std::size_t i = 0; i < d.size(); ++i) {
      t += QStringLiteral("Description %1 %2=%3\r\n").arg(n + 1).arg(i + 1).arg(d[i].Description);
      t += QStringLiteral("FGColor %1 %2=%3\r\n").arg(n + 1).arg(i + 1).arg(d[i].FGColor);
      t += QStringLiteral("BGColor %1 %2=%3\r\n").arg(n + 1).arg(i + 1).arg(d[i].BGColor);
    }
  }
  return t.toUtf8();
}

bool ImportLibraryFile(plat::Database& db, const QString& path, QStringList& notes) {
  if (!QFileInfo::exists(path)) return true;
  std::vector<TLibraryFileEntry> entries;
  QString error;
  if (!ReadLibraryFile(path, entries, error)) {
    notes << error + QStringLiteral(" Nothing of it was imported.");
    return false;
  }
  try {
    EnsureColourColumns(db);
    // The libraries present, read in the transaction so that two libraries
    // of one file are checked against each other too.
    plat::Transaction t(db);
    std::vector<TLibrary> present;
    {
      plat::Query q(&db, QStringLiteral("SELECT Pref, [Name] FROM LithologicLibraries"));
      q.Open();
      for (q.First(); !q.Eof(); q.Next()) present.push_back({q.AsString(0), q.AsString(1), {}});
    }
    for (const TLibraryFileEntry& e : entries) {
      bool exists = false;
      for (const TLibrary& l : present)
        if (l.ID.compare(e.ID, Qt::CaseInsensitive) == 0) exists = true;
      if (exists) continue;
      const QString problem = NewLibraryIdProblem(e.ID, present);
      if (!problem.isEmpty()) {
        notes << QStringLiteral("The library \"%1\" of \"%2\" was not imported. %3")
                     .arg(e.Name, QFileInfo(path).fileName(), problem);
        continue;
      }
      const QString name = e.Name.isEmpty() ? e.ID : e.Name;
      db.Execute(QStringLiteral("INSERT INTO LithologicLibraries (Pref, [Name]) VALUES (:Pref, :Name)"),
                 {{QStringLiteral("Pref"), e.ID}, {QStringLiteral("Name"), name}});
      for (std::size_t i = 0; i < e.Descriptions.size(); ++i) {
        const SDescription& d = e.Descriptions[i];
        db.Execute(QStringLiteral("INSERT INTO LibraryDescriptions ([Name], [Number], Description, FGColor, BGColor) "
                                  "VALUES (:Name, :Number, :Description, :FG, :BG)"),
                   {{QStringLiteral("Name"), e.ID},
                    {QStringLiteral("Number"), int(i + 1)},
                    {QStringLiteral("Description"), d.Description},
                    {QStringLiteral("FG"), int(d.FGColor)},
                    {QStringLiteral("BG"), int(d.BGColor)}});
      }
      present.push_back({e.ID, name, {}});
    }
    t.Commit();
  } catch (const std::exception& e) {
    notes << QStringLiteral("The library file \"%1\" could not be imported: %2")
                 .arg(QDir::toNativeSeparators(path), QString::fromUtf8(e.what()));
    return false;
  }
  return true;
}

QStringList ShippedLibraryFileNames() {
  QStringList names;
  for (int i = 1; i <= 8; ++i) names << QStringLiteral("LogSymbol%1.lib3").arg(i);
  for (int i = 1; i <= 3; ++i) names << QStringLiteral("MAT%1.lib3").arg(i);
  for (int i = 1; i <= 9; ++i) names << QStringLiteral("WELLCOMP%1.lib3").arg(i);
  return names;
}

bool ImportNewLibraries(plat::Database& db, const QString& markerFolder, const QString& bitmapFolder,
                        QStringList& notes) {
  if (markerFolder.isEmpty()) return false;
  const QString marker = QDir(markerFolder).filePath(QString::fromLatin1(kImportMarkerFile));
  if (QFileInfo::exists(marker)) return false;
  bool complete = db.Connected() || QFileInfo(db.FileName()).isFile();
  if (complete) {
    for (const QString& name : ShippedLibraryFileNames()) {
      const QString file = FindBitmapFile(bitmapFolder, name);
      if (file.isEmpty()) continue;
      if (!ImportLibraryFile(db, file, notes)) complete = false;
    }
  }
  if (!complete) return true;
  QDir().mkpath(markerFolder);
  QSaveFile out(marker);
  if (out.open(QIODevice::WriteOnly)) {
    out.write("[File]\r\nNumber=1\r\n");
    out.commit();
  }
  return true;
}

} // namespace libraries
