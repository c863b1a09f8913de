// The library ID rule, the library files and their import, and saving a
// library in one transaction, on real master-list files.
#include "Database.h"
#include "TestSupport.h"
#include "libraries/LibraryFile.h"
#include "libraries/LibraryStore.h"
#include "model/DatabaseSchema.h"
#include "model/PatternBitmaps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace libraries;

namespace {

// A newly created master list already holds the library USCS with 18 description rows, so the
// expected library counts below start at 1. folder must stay declared before path, whose
// initializer uses it.
struct MasterList {
  QString folder = cwtest::TempDir("master");
  QString path = QDir(folder).filePath(QStringLiteral("derazavadev.izo"));
  plat::Database db;
  MasterList() {
    schema::CreateMasterList(path);
    db.Open(path);
  }
  // Returns the number of rows the query yields, not a value it computes: pass "SELECT * ...",
  // since a "SELECT COUNT(*)" would give 1 whatever the table holds.
  int Count(const QString& sql, const QVariantMap& params = {}) {
    plat::Query q(&db, sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it) q.SetParam(it.key(), it.value());
    q.Open();
    return q.RecordCount();
  }
  // Sorting by rowid gives the libraries in the order they were inserted, which the tests compare
  // as well as the ids themselves.
  QStringList Ids() {
    plat::Query q(&db, QStringLiteral("SELECT Pref FROM LithologicLibraries ORDER BY rowid"));
    q.Open();
    QStringList ids;
    for (q.First(); !q.Eof(); q.Next()) ids << q.AsString(0);
    return ids;
  }
};

// The bytes are written without text translation, so the line ends stay as the test gives them.
// The file is closed when f goes out of scope, so it is complete before the caller opens it.
// EXPECT is used because ASSERT cannot stand in a function that returns a value.
QString WriteFile(const QString& folder, const QString& name, const QByteArray& bytes) {
  const QString path = QDir(folder).filePath(name);
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
  return path;
}

// Two libraries: NEWLIB (new, two symbols) and USCS (present in every master list).
const QByteArray kTwoLibraries =
    "[Libraries]\r\nNumber=2\r\nLibrary Pref 1=NEWLIB\r\nLibrary Name 1=New Library\r\n"
    "Library Pref 2=USCS\r\nLibrary Name 2=Other Name\r\n\r\n"
    "[Soil Descriptions]\r\nLibraries=2\r\nNumber 1=2\r\nDescription 1 1=First\r\nFGColor 1 1=255\r\n"
    "BGColor 1 1=65280\r\nDescription 1 2=Second\r\nNumber 2=1\r\nDescription 2 1=Changed\r\n";

} // namespace

TEST(LibraryId, Rule) {
  // The two long ids have 32 and 33 characters and mark the limit on both sides. The bytes with
  // \xc3\xa9 are UTF-8 for accented letters, hence fromUtf8 below: letters outside ASCII are
  // refused, not just separators, dots and blanks.
  const struct {
    const char* id;
    bool valid;
  } cases[] = {{"USCS", true},      {"rock_2", true},  {"A-b", true},    {"", false},
               {"a/b", false},      {"..", false},     {"a..b", false},  {"a b", false},
               {"x\\y", false},     {"\xc3\xa9t\xc3\xa9", false},        {"ABCDEFGHIJABCDEFGHIJABCDEFGHIJAB", true},
               {"ABCDEFGHIJABCDEFGHIJABCDEFGHIJABC", false}};
  for (const auto& c : cases) EXPECT_EQ(IsValidLibraryId(QString::fromUtf8(c.id)), c.valid) << c.id;
}

TEST(LibraryId, SharedFileNames) {
  // A bitmap is named by the id followed by the symbol number, 1 to 18. "A" with symbol 11 and
  // "A1" with symbol 1 both give A11.bmp, so these ids share files. "A2" starts at A21.bmp, beyond
  // A18.bmp, and "A0" gives A01.bmp, which is not A1.bmp, so neither clashes with "A". Ids that
  // differ just in case share files as well.
  const struct {
    const char* a;
    const char* b;
    bool share;
  } cases[] = {{"A", "A1", true},   {"A1", "A", true},    {"A", "a", true},     {"USCS", "uscs", true},
               {"A", "AB", false},  {"A", "A0", false},   {"A", "A2", false},   {"USCS", "USCS2", false},
               {"A", "A11", false}, {"ROCK", "ROCK1", true}, {"X", "Y", false}};
  for (const auto& c : cases)
    EXPECT_EQ(LibraryIdsShareFiles(QString::fromLatin1(c.a), QString::fromLatin1(c.b)), c.share) << c.a << " " << c.b;
  // An empty answer means the id may be used. "uscs" equals a present id apart from case and gets
  // the message about a used id, not the one about shared files, so the check for equal ids has to
  // win.
  const std::vector<TLibrary> present = {{"USCS", "USCS", {}}, {"A", "A", {}}};
  EXPECT_EQ(NewLibraryIdProblem("ROCK", present), QString());
  EXPECT_EQ(NewLibraryIdProblem("uscs", present), QStringLiteral("Library ID has been used. Enter a unique ID."));
  EXPECT_TRUE(NewLibraryIdProblem("A1", present).contains("share bitmap files"));
  EXPECT_TRUE(NewLibraryIdProblem("../x", present).contains("only letters"));
}

TEST(LibraryId, FilesStayInTheBitmapFolder) {
  const QString folder = cwtest::TempDir("bitmaps");
  // The id rule is applied again where the path is built, and an empty path stands for a refusal.
  // A caller therefore has to test the result before it opens a file.
  EXPECT_EQ(SymbolFileForWriting(folder, "ROCK", 7), QDir(folder).filePath("ROCK7.bmp"));
  EXPECT_TRUE(SymbolFileForWriting(folder, "../ROCK", 7).isEmpty());
  EXPECT_TRUE(SymbolFileForWriting(folder, "a/b", 7).isEmpty());
  EXPECT_TRUE(SymbolFileForWriting(folder, "", 7).isEmpty());
}

TEST(LibraryFileImport, NewLibraryAddedExistingOneLeftAlone) {
  MasterList m;
  const QString file = WriteFile(m.folder, "LogSymbol3.lib3", kTwoLibraries);
  QStringList notes;
  ASSERT_TRUE(ImportLibraryFile(m.db, file, notes));
  EXPECT_TRUE(notes.isEmpty()) << notes.join("\n").toStdString();
  EXPECT_EQ(m.Ids(), QStringList({"USCS", "NEWLIB"}));
  const std::vector<SDescription> d = LoadDescriptions(m.db, "NEWLIB");
  // The file gives two symbols, but LoadDescriptions fills the list up to 18 entries, the rest
  // reading "Unused". The table itself holds just the two rows, as the last count of this test
  // shows.
  ASSERT_EQ(d.size(), 18u);
  EXPECT_EQ(d[0].Description, "First");
  EXPECT_EQ(d[0].FGColor, 255);
  EXPECT_EQ(d[0].BGColor, 65280);
  EXPECT_EQ(d[1].Description, "Second");
  EXPECT_EQ(d[1].BGColor, 0xFFFFFF);  // missing colour keys take the defaults
  EXPECT_EQ(d[2].Description, "Unused");
  // The existing library keeps its name and its 18 descriptions.
  EXPECT_EQ(m.Count("SELECT * FROM LithologicLibraries WHERE [Name] = 'Other Name'"), 0);
  EXPECT_EQ(m.Count("SELECT * FROM LibraryDescriptions WHERE [Name] = 'USCS'"), 18);
  EXPECT_EQ(m.Count("SELECT * FROM LibraryDescriptions WHERE Description = 'Changed'"), 0);
  // Importing again adds nothing.
  ASSERT_TRUE(ImportLibraryFile(m.db, file, notes));
  EXPECT_EQ(m.Count("SELECT * FROM LibraryDescriptions WHERE [Name] = 'NEWLIB'"), 2);
}

TEST(LibraryFileImport, BadFilesAreRefusedWithAMessage) {
  // Two outcomes must be kept apart. A damaged or foreign file is refused as a whole and the
  // import returns false; a library with an unusable id is left out with a note while the import
  // still returns true. A library that is already present causes no note at all. The garbage bytes
  // are given with a length because their leading zero byte would otherwise end the text.
  const struct {
    const char* what;
    QByteArray bytes;
    const char* note;   // part of the note; empty: no note
    int libraries;      // rows of LithologicLibraries afterwards
    bool refused;       // the whole file is refused
  } cases[] = {
      {"huge count", "[Libraries]\nNumber=99999999999\nLibrary Pref 1=X\n", "is damaged", 1, true},
      {"negative count", "[Libraries]\nNumber=-3\n", "is damaged", 1, true},
      {"negative symbols", "[Libraries]\nNumber=1\nLibrary Pref 1=NEG\n[Soil Descriptions]\nLibraries=1\nNumber 1=-1\n",
       "is damaged", 1, true},
      {"binary garbage", QByteArray("\x00\x01\xff\xfe[Libraries]\nNumber=1", 22), "not a library file", 1, true},
      {"missing sections", "just some text\n", "not a library file", 1, true},
      {"zero bytes", "", "not a library file", 1, true},
      {"unsafe id", "[Libraries]\nNumber=1\nLibrary Pref 1=../../etc\nLibrary Name 1=Bad\n", "only letters", 1, false},
      {"colliding id", "[Libraries]\nNumber=1\nLibrary Pref 1=USCS1\nLibrary Name 1=Near\n", "share bitmap files", 1,
       false},
      {"lower case existing", "[LIBRARIES]\nnumber=1\nlibrary pref 1=uscs\n", "", 1, false},
      {"zero symbols", "[Libraries]\nNumber=1\nLibrary Pref 1=EMPTY\nLibrary Name 1=Empty\n[Soil Descriptions]\n"
                       "Libraries=1\nNumber 1=0\n", "", 2, false},
      {"bare line ends", "[Libraries]\nNumber=1\nLibrary Pref 1=LF\nLibrary Name 1=Lf\n", "", 2, false},
  };
  for (const auto& c : cases) {
    MasterList m;
    const QString file = WriteFile(m.folder, "x.lib3", c.bytes);
    QStringList notes;
    EXPECT_EQ(ImportLibraryFile(m.db, file, notes), !c.refused) << c.what;
    // The note shows the path with the platform's separators, so the expected path is converted
    // before the comparison.
    if (c.refused) EXPECT_TRUE(notes.join("\n").contains(QDir::toNativeSeparators(file))) << c.what;
    // Every string contains the empty string, so a case that expects no note needs this check of
    // its own; the contains test would pass with whatever notes there were.
    if (QString::fromLatin1(c.note).isEmpty())
      EXPECT_TRUE(notes.isEmpty()) << c.what << ": " << notes.join("\n").toStdString();
    else
      EXPECT_TRUE(notes.join("\n").contains(QString::fromLatin1(c.note))) << c.what << ": " << notes.join("\n").toStdString();
    EXPECT_EQ(m.Count("SELECT * FROM LithologicLibraries"), c.libraries) << c.what;
    EXPECT_EQ(m.Count("SELECT * FROM LibraryDescriptions WHERE [Name] = 'USCS'"), 18) << c.what;
  }
}

// A shipped file cut short while it was written: wherever the cut falls
// (inside a line, a description, a colour's key or at a line end), the file
// is refused as damaged, naming it, and nothing of it is imported. The whole
// file imports every symbol, also without the line end after its last line
// and with stray bytes after its content. (A cut inside the digits of the
// last colour leaves a whole file of another colour: no reader can tell.)
TEST(LibraryFileImport, FileCutShortIsRefusedWherever) {
  // The shipped file is produced here by the program's own writer, so the cuts below follow its
  // real layout. ShippedLibraries counts from zero, so entry 2 is the library held by
  // LogSymbol3.lib3.
  const QString bitmaps = cwtest::TempDir("bitmaps");
  patterns::WritePatternBitmaps(bitmaps);
  QFile shipped(QDir(bitmaps).filePath("LogSymbol3.lib3"));
  ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
  const QByteArray whole = shipped.readAll();
  const QString id = QString::fromLatin1(patterns::ShippedLibraries()[2].id);
  // Where a line begins (the text after the marker up to it is kept).
  const auto lineStart = [&](const char* key) {
    // Searching for the key together with the line end before it finds it at the start of a line
    // and not inside some text. The 2 skips that line end, so whole.left(lineStart(key)) ends with
    // a complete line.
    const qsizetype at = whole.indexOf(QByteArray("\r\n") + key);
    EXPECT_GE(at, 0) << key;
    return at + 2;
  };
  // The offsets used below are counted from these starts. "Description 1 7=" has 16 characters, so
  // + 9 cuts inside the key and + 40 leaves 24 bytes of the text. "BGColor 1 18=" has 13, so + 9
  // cuts inside the key and + 13 falls just behind the equals sign, before the value.
  const qsizetype description7 = lineStart("Description 1 7=");
  const qsizetype lastBg = lineStart("BGColor 1 18=");
  const QByteArray lineEnd = "\r\n";
  std::vector<SDescription> wholeDescriptions;
  {
    // The uncut file is imported first to get the reference for the comparison in the loop. The
    // descriptions are copied out because this master list ends with the block.
    MasterList m;
    QStringList notes;
    ASSERT_TRUE(ImportLibraryFile(m.db, WriteFile(m.folder, "LogSymbol3.lib3", whole), notes));
    wholeDescriptions = LoadDescriptions(m.db, id);
  }
  // A cut inside a line shows by the line that breaks off; a cut at a line end has to show by what
  // the counts promise and the file lacks. Cutting after description 7 is reported for symbol 18,
  // the last of the group, and not for symbol 8, because a gap inside a group is allowed. Where a
  // line end is added after the cut, the description itself must be recognised as unfinished.
  const struct {
    const char* what;
    QByteArray bytes;
    const char* note;  // part of the note; nullptr: imported
  } cases[] = {
      {"whole", whole, nullptr},
      {"inside a description", whole.left(description7 + 40), "its last line breaks off"},
      {"a description cut, its line ended", whole.left(description7 + 40) + lineEnd,
       "the description of symbol 7 of library 1 breaks off"},
      {"at the end of a description line", whole.left(whole.indexOf(lineEnd, description7) + 2),
       "the description of symbol 18 of library 1 is missing"},
      {"inside a description's key", whole.left(description7 + 9), "its last line breaks off"},
      {"after the descriptions' heading", whole.left(lineStart("Libraries=")),
       "the number of described libraries is missing"},
      {"before a group's count", whole.left(lineStart("Number 1=")),
       "the number of symbols of library 1 is missing"},
      {"before the last colour line", whole.left(lastBg), "the colours of symbol 18 of library 1 are missing"},
      {"inside the last colour's key", whole.left(lastBg + 9), "its last line breaks off"},
      {"before the last colour's value", whole.left(lastBg + 13), "its last line breaks off"},
      {"inside a section heading", whole.left(lineStart("[Soil Descriptions]") + 8), "its last line breaks off"},
      {"without the last line end", whole.left(whole.size() - 2), nullptr},
      {"stray bytes after the content", whole + "\x7f\xff\xfe#~", nullptr},
      {"a stray line after the content", whole + "0000\r\n\xe9", nullptr},
  };
  for (const auto& c : cases) {
    // Every case starts from a new master list; otherwise the library imported by "whole" would
    // still be there and spoil the row counts of the refused files.
    MasterList m;
    const QString file = WriteFile(m.folder, "LogSymbol3.lib3", c.bytes);
    QStringList notes;
    EXPECT_EQ(ImportLibraryFile(m.db, file, notes), c.note == nullptr) << c.what;
    const int rows = m.Count("SELECT * FROM LibraryDescriptions WHERE [Name] = :Id", {{"Id", id}});
    if (c.note == nullptr) {
      EXPECT_TRUE(notes.isEmpty()) << c.what << ": " << notes.join("\n").toStdString();
      EXPECT_EQ(rows, 18) << c.what;
      EXPECT_EQ(m.Ids(), QStringList({"USCS", id})) << c.what;
      // A wrong count has already been recorded as a failure. Going on with the next case keeps
      // the size assertion below from ending the whole test.
      if (rows != 18) continue;
      // Every symbol as the whole file gives it, the last colour too.
      const std::vector<SDescription> d = LoadDescriptions(m.db, id);
      ASSERT_EQ(d.size(), wholeDescriptions.size()) << c.what;
      for (std::size_t i = 0; i < d.size(); ++i) {
        EXPECT_EQ(d[i].Description, wholeDescriptions[i].Description) << c.what << " " << i;
        EXPECT_EQ(d[i].FGColor, wholeDescriptions[i].FGColor) << c.what << " " << i;
        EXPECT_EQ(d[i].BGColor, wholeDescriptions[i].BGColor) << c.what << " " << i;
      }
      continue;
    }
    // From here on the file counts as refused: one note that names the file and the reason, and no
    // rows. The size is asserted because notes[0] is read next, and a failure here ends the test
    // for the remaining cases too.
    ASSERT_EQ(notes.size(), 1) << c.what;
    EXPECT_TRUE(notes[0].contains(QDir::toNativeSeparators(file))) << c.what;
    EXPECT_TRUE(notes[0].contains("is damaged")) << c.what << ": " << notes[0].toStdString();
    EXPECT_TRUE(notes[0].contains(QString::fromLatin1(c.note))) << c.what << ": " << notes[0].toStdString();
    EXPECT_EQ(rows, 0) << c.what;
    // The libraries are checked besides the descriptions, since a library row without its
    // descriptions would also be a partial import.
    EXPECT_EQ(m.Ids(), QStringList({"USCS"})) << c.what;
  }
}

// What a whole file may leave out takes its default: an entry missing inside
// a group, colours nowhere given, a description in plain text, spaces or an
// end-of-file mark after the last line end.
TEST(LibraryFileImport, WholeFilesWithoutSomeEntriesStillImport) {
  // In the gap case symbol 2 is absent but symbol 3, the last one, is there, so the file does not
  // count as cut short. The rich text has three opening braces and two closing ones; it balances
  // once the escaped \{ is left out of the count. The last case has no descriptions section at all
  // and ends in two blanks and the byte 1A.
  const struct {
    const char* what;
    QByteArray bytes;
  } cases[] = {
      {"no colours", "[Libraries]\nNumber=1\nLibrary Pref 1=NOCOL\nLibrary Name 1=No colours\n[Soil Descriptions]\n"
                     "Libraries=1\nNumber 1=2\nDescription 1 1=One\nDescription 1 2=Two\n"},
      {"a description left out", "[Libraries]\nNumber=1\nLibrary Pref 1=GAP\n[Soil Descriptions]\nLibraries=1\n"
                                 "Number 1=3\nDescription 1 1=One\nDescription 1 3=Three\n"},
      {"rich text with escaped braces", "[Libraries]\nNumber=1\nLibrary Pref 1=RTF\n[Soil Descriptions]\n"
                                        "Libraries=1\nNumber 1=1\nDescription 1 1={\\rtf1 a \\{ b {\\b c}}\n"},
      {"end-of-file mark", "[Libraries]\r\nNumber=1\r\nLibrary Pref 1=EOFM\r\n  \x1a"},
  };
  for (const auto& c : cases) {
    MasterList m;
    const QString file = WriteFile(m.folder, "x.lib3", c.bytes);
    QStringList notes;
    EXPECT_TRUE(ImportLibraryFile(m.db, file, notes)) << c.what;
    EXPECT_TRUE(notes.isEmpty()) << c.what << ": " << notes.join("\n").toStdString();
    // Two libraries are USCS, present from the start, and the one from the file.
    EXPECT_EQ(m.Count("SELECT * FROM LithologicLibraries"), 2) << c.what;
  }
}

// A library file made on a Windows installation holds its texts in the
// Windows-1252 code page; one in UTF-8 (as the program writes them) reads
// as before. Both give the same name and descriptions.
TEST(LibraryFileImport, FilesOfWindowsInstallationsReadInTheirCodePage) {
  QFile windows(cwtest::DataDir() + "/windows-1252/library.lib3");
  ASSERT_TRUE(windows.open(QIODevice::ReadOnly));
  const QByteArray cp1252 = windows.readAll();
  // The same library in UTF-8. The dash takes the three bytes E2 80 93 here but the single byte 96
  // in Windows-1252, so reading either file in the other's encoding would change the name and the
  // descriptions.
  const QByteArray utf8 =
      "[Libraries]\r\nNumber=1\r\nLibrary Pref 1=WIN\r\nLibrary Name 1=Gesteine \xE2\x80\x93 \xE2\x80\x9CNord\xE2\x80\x9D\r\n"
      "\r\n[Soil Descriptions]\r\nLibraries=1\r\nNumber 1=2\r\nDescription 1 1=Sand \xE2\x80\x93 Kies\r\n"
      "Description 1 2=Preis 5 \xE2\x82\xAC, gr\xC3\xBCn\r\n";
  for (const QByteArray& bytes : {cp1252, utf8}) {
    MasterList m;
    QStringList notes;
    ASSERT_TRUE(ImportLibraryFile(m.db, WriteFile(m.folder, "x.lib3", bytes), notes)) << notes.join("\n").toStdString();
    plat::Query q(&m.db, "SELECT [Name] FROM LithologicLibraries WHERE Pref = 'WIN'");
    q.Open();
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(q.AsString(0), QString::fromUtf8("Gesteine \u2013 \u201CNord\u201D"));
    const std::vector<SDescription> d = LoadDescriptions(m.db, "WIN");
    // At least two entries are enough: the list may be longer than the file's two symbols because
    // it is filled up when loaded.
    ASSERT_GE(d.size(), 2u);
    EXPECT_EQ(d[0].Description, QString::fromUtf8("Sand \u2013 Kies"));
    EXPECT_EQ(d[1].Description, QString::fromUtf8("Preis 5 \u20AC, gr\u00FCn"));
  }
}

TEST(LibraryFileImport, ShippedFilesOnceThenNeverAgain) {
  MasterList m;
  const QString bitmaps = cwtest::TempDir("bitmaps");
  patterns::WritePatternBitmaps(bitmaps);
  // These two checks make sure that the source folder really holds library files and bitmaps, so
  // that an import finding nothing cannot be mistaken for a fault of the import.
  ASSERT_TRUE(QFileInfo::exists(QDir(bitmaps).filePath("LogSymbol1.lib3")));
  ASSERT_TRUE(QFileInfo::exists(QDir(bitmaps).filePath("ROCK18.bmp")));
  const QString user = cwtest::TempDir("user");
  QStringList notes;
  EXPECT_TRUE(ImportNewLibraries(m.db, user, bitmaps, notes));
  EXPECT_TRUE(notes.isEmpty()) << notes.join("\n").toStdString();
  // Every shipped library, in the order of the files; USCS was in the list.
  QStringList shipped;
  for (const patterns::ShippedLibrary& l : patterns::ShippedLibraries()) shipped << QString::fromLatin1(l.id);
  ASSERT_EQ(shipped.size(), 20);
  // USCS is the first shipped library and was already in the list, so skipping it and appending
  // the others gives the same order as the shipped list.
  EXPECT_EQ(m.Ids(), shipped);
  for (const QString& id : shipped)
    EXPECT_EQ(m.Count("SELECT * FROM LibraryDescriptions WHERE [Name] = :Id", {{"Id", id}}), 18) << id.toStdString();
  EXPECT_TRUE(QFileInfo::exists(QDir(user).filePath("NewLithsAdded.ini")));
  // The second start imports nothing, even a new file.
  WriteFile(bitmaps, "MAT1.lib3", "[Libraries]\nNumber=1\nLibrary Pref 1=MATX\n");
  // The answer is now false and the list unchanged although a new file lies in the folder: what
  // counts is that this user folder has had its import, not which files were seen then.
  EXPECT_FALSE(ImportNewLibraries(m.db, user, bitmaps, notes));
  EXPECT_EQ(m.Ids(), shipped);
}

TEST(LibraryFileImport, FailedImportLeavesNoMarker) {
  MasterList m;
  const QString bitmaps = cwtest::TempDir("bitmaps");
  patterns::WritePatternBitmaps(bitmaps);
  // LithologicLibraries stays in place, so a library row could be written before the missing
  // description table makes the import fail. The last check of the test shows that no such row
  // remains.
  m.db.Execute("DROP TABLE LibraryDescriptions");
  const QString user = cwtest::TempDir("user");
  QStringList notes;
  // True means that the import was tried, not that it worked; the failure shows in the notes. No
  // marker may be left, since it would count this import as done.
  EXPECT_TRUE(ImportNewLibraries(m.db, user, bitmaps, notes));
  EXPECT_FALSE(notes.isEmpty());
  EXPECT_FALSE(QFileInfo::exists(QDir(user).filePath("NewLithsAdded.ini")));
  // Nothing of the failed file stayed behind.
  EXPECT_EQ(m.Ids(), QStringList({"USCS"}));
}

TEST(LibrarySave, OneTransactionAndAFailedSaveKeepsTheStoredLibrary) {
  MasterList m;
  const QString bitmaps = cwtest::TempDir("bitmaps");
  TLibrary lib{"NEW", "New", {}};
  std::vector<SDescription> d(18, SDescription{"Text", 1, 2});
  // The pictures are passed by symbol number, and just those given are written: symbol 3 becomes
  // NEW3.bmp although the library has 18 descriptions.
  QImage picture(40, 40, QImage::Format_RGB32);
  picture.fill(Qt::black);
  QString error;
  ASSERT_TRUE(SaveLibrary(m.db, lib, d, bitmaps, {{3, picture}}, error)) << error.toStdString();
  EXPECT_EQ(m.Count("SELECT * FROM LibraryDescriptions WHERE [Name] = 'NEW'"), 18);
  EXPECT_TRUE(QFileInfo::exists(QDir(bitmaps).filePath("NEW3.bmp")));
  // The save also leaves a .bak file, in the master list's folder and not among the bitmaps.
  EXPECT_TRUE(QFileInfo::exists(QDir(m.folder).filePath("vozudeziviv.bak")));

  // A save that fails half way (the description rows are refused: the
  // table now wants a column the save does not fill) keeps the stored rows
  // and writes no bitmap.
  m.db.Execute("CREATE TABLE Refusing ([Name] TEXT(50), [Number] LONG, Description MEMO, FGColor LONG, "
               "BGColor LONG, Extra LONG NOT NULL)");
  // The constant 0 fills Extra for the rows already stored, so this copy succeeds, while an insert
  // that does not name Extra breaks its NOT NULL rule. The new table then takes the old one's
  // name, so the save runs into it unawares.
  m.db.Execute("INSERT INTO Refusing SELECT [Name], [Number], Description, FGColor, BGColor, 0 FROM LibraryDescriptions");
  m.db.Execute("DROP TABLE LibraryDescriptions");
  m.db.Execute("ALTER TABLE Refusing RENAME TO LibraryDescriptions");
  std::vector<SDescription> changed(18, SDescription{"Changed", 1, 2});
  // Symbol 4 is used this time so that a bitmap written by the failing save could be told from
  // NEW3.bmp of the first save.
  EXPECT_FALSE(SaveLibrary(m.db, lib, changed, bitmaps, {{4, picture}}, error));
  EXPECT_FALSE(error.isEmpty());
  // All 18 rows must still have the old text: whatever the save had removed or changed before the
  // refusal has to be undone with it.
  EXPECT_EQ(m.Count("SELECT * FROM LibraryDescriptions WHERE [Name] = 'NEW' AND Description = 'Text'"), 18);
  EXPECT_EQ(m.Count("SELECT * FROM LithologicLibraries WHERE Pref = 'NEW'"), 1);
  EXPECT_FALSE(QFileInfo::exists(QDir(bitmaps).filePath("NEW4.bmp")));
  // Listing the whole folder also catches leftovers under other names, such as a temporary picture
  // file.
  EXPECT_EQ(QDir(bitmaps).entryList(QDir::Files), QStringList({"NEW3.bmp"}));
}
