/*
 * Checks a settings store that keeps named values in sections of an ini file. The fixture points
 * the store class at a temporary folder through a static call, so that call has to come before a
 * test makes its first store object. Many tests write through one object, let it go out of scope
 * so that the file gets written, and read back through another. Others put raw text into the file
 * first, to see how values from outside the store are read.
 */
#include "RegIniFile.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QDateTime>
#include <QFileInfo>
#include <gtest/gtest.h>

using plat::TRegIniFile;

namespace {

// Every test gets its own configuration folder.
class Settings : public ::testing::Test {
protected:
  // The folder is set on the class, not on an object, so it has to be in place before a test body
  // makes any TRegIniFile.
  void SetUp() override {
    folder = cwtest::TempDir("settings");
    TRegIniFile::SetConfigFolder(folder);
  }
  // An empty string takes the override away, so the folder of a finished test does not stay in
  // force for whatever runs next in the same process.
  void TearDown() override { TRegIniFile::SetConfigFolder(QString()); }

  // Replaces the whole file with raw bytes, past the store. A store object that is already alive
  // keeps its old answers until another one is made. A failed ASSERT here leaves only this helper:
  // the failure is recorded, but the calling test goes on.
  void writeFile(const QByteArray& text) {
    const QString file = TRegIniFile::FileNameForKey(TRegIniFile::ProgramKey);
    // The file sits in a sub-folder of the configuration folder, and QFile::open makes no folders.
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  }

  // Kept for the tests that build the expected file path themselves or switch back to this folder
  // after a redirect.
  QString folder;
};

} // namespace

TEST_F(Settings, MissingFileGivesDefaultsAndIsNotCreatedByReading) {
  {
    // The object lives in its own block because values are written at release: the check that no
    // file exists means something only after the destructor has run.
    TRegIniFile reg;
    EXPECT_EQ(reg.FileName(), QDir(folder).filePath("Vorn/CordwaneV2.ini"));
    EXPECT_EQ(reg.ReadString("Directories", "Database", "c:\\Program Files\\Vorn\\Database"),
              "c:\\Program Files\\Vorn\\Database");
    EXPECT_EQ(reg.ReadInteger("Other", "Pick Width", 8), 8);
    EXPECT_TRUE(reg.ReadBool("LocationMap", "Show Grid", true));
    EXPECT_FALSE(reg.ReadBool("Other", "Skip Introduction", false));
    EXPECT_DOUBLE_EQ(reg.ReadFloat("Page Setup", "X Scale", 10.0), 10.0);
    EXPECT_FALSE(reg.SectionExists("Other"));
    EXPECT_FALSE(reg.ValueExists("Other", "Pick Width"));
    EXPECT_TRUE(reg.ReadSection("Other").isEmpty());
    EXPECT_TRUE(reg.ReadSectionValues("Other").isEmpty());
  }
  EXPECT_FALSE(QFileInfo::exists(QDir(folder).filePath("Vorn/CordwaneV2.ini")));
}

TEST_F(Settings, EveryTypeRoundTripsThroughTheFile) {
  const QString path = "c:\\Program Files\\Vorn\\Cordwane V2\\Bitmaps";
  // Characters an ini reader could take for syntax: an equals sign, a semicolon, a comma, quotes
  // and backslashes, and at the end a blank that trimming would drop.
  const QString awkward = "@a = b; c, \"d\" \\ /e/ ";
  {
    TRegIniFile reg;
    reg.WriteString("Directories", "Bitmap", path);
    reg.WriteString("Other", "Awkward", awkward);
    reg.WriteString("Other", "Empty", "");
    reg.WriteInteger("Other", "Background Color", 0x808000);
    // 0x80000005 is larger than the largest int, so the cast gives -2147483643; the sign has to
    // survive the trip through text.
    reg.WriteInteger("Other", "System Color", int(0x80000005u));
    reg.WriteInteger("Other", "Negative", -17);
    reg.WriteBool("Other", "Skip Introduction", true);
    reg.WriteBool("LocationMap", "Show Grid", false);
    reg.WriteFloat("Page Setup", "X Scale", 123.9);
    reg.WriteFloat("Page Setup", "Y Scale", 0.1);
    reg.WriteFloat("Page Setup", "Tiny", -1.5e-300);
  }
  const QString file = QDir(folder).filePath("Vorn/CordwaneV2.ini");
  ASSERT_TRUE(QFileInfo::exists(file)) << "written when the store is released";

  TRegIniFile reg;
  // Each default below differs from the value stored, so a value that got lost cannot pass for one
  // that was read.
  EXPECT_EQ(reg.ReadString("Directories", "Bitmap", ""), path);
  EXPECT_EQ(reg.ReadString("Other", "Awkward", ""), awkward);
  EXPECT_EQ(reg.ReadString("Other", "Empty", "default"), "") << "a stored empty text is a value";
  EXPECT_EQ(reg.ReadInteger("Other", "Background Color", 0), 0x808000);
  EXPECT_EQ(reg.ReadInteger("Other", "System Color", 0), int(0x80000005u));
  EXPECT_EQ(reg.ReadInteger("Other", "Negative", 0), -17);
  EXPECT_TRUE(reg.ReadBool("Other", "Skip Introduction", false));
  EXPECT_FALSE(reg.ReadBool("LocationMap", "Show Grid", true));
  // Compared with EXPECT_EQ, not EXPECT_DOUBLE_EQ: the stored text must carry enough digits to
  // give back the very same double, also for 0.1, which has no exact binary form.
  EXPECT_EQ(reg.ReadFloat("Page Setup", "X Scale", 0), 123.9);
  EXPECT_EQ(reg.ReadFloat("Page Setup", "Y Scale", 0), 0.1);
  EXPECT_EQ(reg.ReadFloat("Page Setup", "Tiny", 0), -1.5e-300);

  // Stored forms: booleans as 0/1, reals with a point.
  EXPECT_EQ(reg.ReadString("Other", "Skip Introduction", ""), "1");
  EXPECT_EQ(reg.ReadString("LocationMap", "Show Grid", ""), "0");
  EXPECT_EQ(reg.ReadString("Page Setup", "X Scale", ""), "123.9");
}

TEST_F(Settings, NamesWithSlashesAndBackslashesRoundTrip) {
  {
    TRegIniFile reg;
    reg.WriteString("Recent", "c:\\data/project\\a.sec", "d:/x\\y");
    reg.WriteString("Recent", "plain", "1");
    reg.WriteString("Toolbar\\SecToolbar", "DockPos", "3");
    reg.WriteString("A/B", "C/D", "slashes");
    // The name looks like an escaped slash. If it were stored as it stands and unescaped on
    // reading, it would come back as "100/".
    reg.WriteString("Percent", "100%2F", "literal escape-like text");
  }
  TRegIniFile reg;
  EXPECT_EQ(reg.ReadString("Recent", "c:\\data/project\\a.sec", ""), "d:/x\\y");
  QStringList names = reg.ReadSection("Recent");
  names.sort();
  EXPECT_EQ(names, QStringList({"c:\\data/project\\a.sec", "plain"}));

  EXPECT_EQ(reg.ReadString("A/B", "C/D", ""), "slashes");
  EXPECT_FALSE(reg.SectionExists("A")) << "a slash does not split a section";
  EXPECT_EQ(reg.ReadSection("A/B"), QStringList({"C/D"}));
  EXPECT_EQ(reg.ReadString("Percent", "100%2F", ""), "literal escape-like text");
  EXPECT_EQ(reg.ReadSection("Percent"), QStringList({"100%2F"}));

  // A backslash in a section is a sub-key, reachable from the key below too.
  EXPECT_EQ(reg.ReadSections("Toolbar"), QStringList({"SecToolbar"}));
  // A longer key selects a place inside the same file, not another file: "SecToolbar" seen from
  // here is "Toolbar\SecToolbar" seen from the program key.
  TRegIniFile toolbar(QStringLiteral("Software\\Vorn\\CordwaneV2\\Toolbar"));
  EXPECT_EQ(toolbar.FileName(), reg.FileName());
  EXPECT_EQ(toolbar.ReadString("SecToolbar", "DockPos", ""), "3");
}

TEST_F(Settings, NamesCompareWithoutRegardToCase) {
  TRegIniFile reg;
  reg.WriteString("Other", "Last Project", "Tutorial");
  EXPECT_EQ(reg.ReadString("OTHER", "last project", ""), "Tutorial");
  // This write has to find the entry made above despite the other spelling; a second entry would
  // leave it open which of the two a read returns.
  reg.WriteString("other", "LAST PROJECT", "Samples");
  EXPECT_EQ(reg.ReadSection("Other"), QStringList({"Last Project"})) << "one value, first spelling kept";
  EXPECT_EQ(reg.ReadString("Other", "Last Project", ""), "Samples");
  EXPECT_TRUE(reg.ValueExists("oTHER", "Last project"));
}

TEST_F(Settings, SectionListingAndErasing) {
  TRegIniFile reg;
  reg.WriteInteger("AutoCrossSection", "AutoStrata", 1);
  reg.WriteInteger("AutoCrossSection", "UseInterX", 0);
  reg.WriteString("Toolbar", "Count", "2");
  reg.WriteString("Toolbar\\PrjToolbar", "Visible", "1");
  reg.WriteString("Other", "Dictionary", "English.dct");

  QStringList values = reg.ReadSectionValues("AutoCrossSection");
  values.sort();
  EXPECT_EQ(values, QStringList({"AutoStrata=1", "UseInterX=0"}));
  EXPECT_EQ(reg.ReadSection("Toolbar"), QStringList({"Count"})) << "sub-sections are not values";

  reg.EraseSection("Toolbar");
  EXPECT_FALSE(reg.SectionExists("Toolbar"));
  EXPECT_FALSE(reg.SectionExists("Toolbar\\PrjToolbar")) << "sub-sections go with their section";
  EXPECT_EQ(reg.ReadString("Toolbar\\PrjToolbar", "Visible", "gone"), "gone");
  EXPECT_TRUE(reg.SectionExists("AutoCrossSection"));
  // An empty name could be taken for the root of the store, and erasing that would take every
  // section along.
  reg.EraseSection("");
  EXPECT_TRUE(reg.SectionExists("Other")) << "an empty section name erases nothing";
  reg.EraseSection("No Such Section");

  // A value and a sub-section now share one path, so a delete that worked on everything below the
  // path would take "Row" as well.
  reg.WriteString("Toolbar", "SecToolbar", "value");
  reg.WriteString("Toolbar\\SecToolbar", "Row", "1");
  reg.DeleteKey("Toolbar", "SecToolbar");
  EXPECT_FALSE(reg.ValueExists("Toolbar", "SecToolbar"));
  EXPECT_EQ(reg.ReadString("Toolbar\\SecToolbar", "Row", ""), "1") << "a sub-section of the same name stays";

  TRegIniFile fresh;
  EXPECT_FALSE(fresh.SectionExists("Toolbar\\PrjToolbar"));
  EXPECT_EQ(fresh.ReadInteger("AutoCrossSection", "AutoStrata", 0), 1);
}

// Store objects look names up without regard to case, which lists a
// section's names; what one object lists must never hide what another
// object, or another program, wrote since.
TEST_F(Settings, EveryObjectSeesTheChangesOfTheOthersAndOfTheFile) {
  // This object stays alive through the whole test and looks for "Other" before it exists, so a
  // listing remembered from that miss would show up as a wrong answer further down.
  TRegIniFile reader;
  EXPECT_EQ(reader.ReadInteger("Other", "Pick Width", 8), 8);
  EXPECT_FALSE(reader.SectionExists("Other"));
  {
    TRegIniFile writer;
    writer.WriteInteger("OTHER", "pick width", 5);
    EXPECT_EQ(reader.ReadInteger("Other", "Pick Width", 8), 5) << "seen before the writer is flushed";
    writer.WriteInteger("Other", "Grid", 3);
  }
  EXPECT_EQ(reader.ReadInteger("other", "GRID", 0), 3);
  EXPECT_EQ(reader.ReadSection("Other"), QStringList({"Grid", "pick width"}));
  {
    TRegIniFile eraser;
    eraser.DeleteKey("other", "grid");
    EXPECT_EQ(reader.ReadInteger("Other", "Grid", 0), 0);
    eraser.EraseSection("Other");
  }
  EXPECT_EQ(reader.ReadInteger("Other", "Pick Width", 8), 8);
  EXPECT_FALSE(reader.SectionExists("Other"));

  // Another program writes the file: the next store object made reads it
  // again, and every object sees what it holds.
  writeFile("[Other]\nSkip Introduction=1\n[LocationMap]\nShow Grid=0\n");
  EXPECT_FALSE(reader.ReadBool("Other", "Skip Introduction", false)) << "not read again yet";
  const TRegIniFile next;
  EXPECT_TRUE(next.ReadBool("OTHER", "skip introduction", false));
  EXPECT_TRUE(reader.ReadBool("other", "Skip Introduction", false));
  EXPECT_FALSE(reader.ReadBool("LOCATIONMAP", "Show Grid", true));
}

TEST_F(Settings, HandWrittenNumbersAreReadLeniently) {
  writeFile("[Page Setup]\n"
            "X Scale=1,5\n"
            "Y Scale=\"2,25\"\n"
            "Z Scale= 3.5 \n"
            "Bad Scale=ten\n"
            "[Other]\n"
            "Hex=0x808000\n"
            "Dollar=$FF\n"
            "Word=4294967295\n"
            "Junk=12abc\n"
            "B1=1\nB0=0\nBm1=-1\nBtrue=true\nBFalse=FALSE\nBjunk=yes please\n");
  TRegIniFile reg;
  EXPECT_DOUBLE_EQ(reg.ReadFloat("Page Setup", "X Scale", 0), 1.5) << "an unquoted comma decimal";
  EXPECT_DOUBLE_EQ(reg.ReadFloat("Page Setup", "Y Scale", 0), 2.25);
  EXPECT_DOUBLE_EQ(reg.ReadFloat("Page Setup", "Z Scale", 0), 3.5);
  EXPECT_DOUBLE_EQ(reg.ReadFloat("Page Setup", "Bad Scale", 10), 10);
  EXPECT_EQ(reg.ReadString("Page Setup", "X Scale", ""), "1,5");
  EXPECT_EQ(reg.ReadInteger("Other", "Hex", 0), 0x808000);
  // A leading dollar sign marks hexadecimal: FF is 15 * 16 + 15 = 255.
  EXPECT_EQ(reg.ReadInteger("Other", "Dollar", 0), 255);
  // 4294967295 is 2^32 - 1, too large for an int; its 32 bits are kept and read as -1, not
  // replaced by the default.
  EXPECT_EQ(reg.ReadInteger("Other", "Word", 0), -1);
  // Text with anything after the digits is refused as a whole: the default 7 comes back, not 12.
  EXPECT_EQ(reg.ReadInteger("Other", "Junk", 7), 7);

  // "Bjunk" is listed with both defaults to show that unreadable text gives the caller's default
  // and not a fixed answer. The readable entries have the opposite default, so only a real read
  // passes.
  const struct {
    const char* name;
    bool def;
    bool expected;
  } bools[] = {{"B1", false, true},      {"B0", true, false},    {"Bm1", false, true},  {"Btrue", false, true},
               {"BFalse", true, false}, {"Bjunk", true, true}, {"Bjunk", false, false}, {"Missing", true, true}};
  for (const auto& c : bools) EXPECT_EQ(reg.ReadBool("Other", c.name, c.def), c.expected) << c.name;

  TRegIniFile writer;
  writer.WriteString("Page Setup", "X Scale", "0,25");
  EXPECT_DOUBLE_EQ(writer.ReadFloat("Page Setup", "X Scale", 0), 0.25);
}

TEST_F(Settings, FilePlaceCanBeRedirected) {
  const QString other = cwtest::TempDir("settings-other");
  {
    TRegIniFile reg;
    reg.WriteString("Other", "Where", "first");
  }
  // Switched only after the block above has released its object, so "first" went to the old
  // folder.
  TRegIniFile::SetConfigFolder(other);
  {
    TRegIniFile reg;
    EXPECT_EQ(reg.FileName(), QDir(other).filePath("Vorn/CordwaneV2.ini"));
    EXPECT_EQ(reg.ReadString("Other", "Where", "none"), "none");
    reg.WriteString("Other", "Where", "second");
    EXPECT_TRUE(reg.Flush());
  }
  TRegIniFile::SetConfigFolder(folder);
  EXPECT_EQ(TRegIniFile().ReadString("Other", "Where", ""), "first");

  // Without a folder set here the environment decides, and without that
  // the user's configuration folder.
  TRegIniFile::SetConfigFolder(QString());
  // The override was cleared just before; while one is set, this variable would not be asked.
  qputenv("CORDWANE_CONFIG_DIR", other.toLocal8Bit());
  EXPECT_EQ(TRegIniFile().ReadString("Other", "Where", ""), "second");
  qunsetenv("CORDWANE_CONFIG_DIR");
  // The expected path is built from XDG_CONFIG_HOME, so the test run needs that variable set.
  EXPECT_EQ(TRegIniFile().FileName(),
            QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath("Vorn/CordwaneV2.ini"));
}

TEST_F(Settings, UnwritableFolderIsReportedByFlush) {
  // A plain file in the way stops the folder from being made even for a user to whom permission
  // bits do not apply, such as root.
  const QString blocked = QDir(folder).filePath("blocked");
  {
    QFile f(blocked); // a file where the folder would have to be
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  TRegIniFile::SetConfigFolder(blocked);
  TRegIniFile reg;
  reg.WriteString("Other", "Value", "x");
  EXPECT_FALSE(reg.Flush());
  EXPECT_EQ(reg.ReadString("Other", "Value", ""), "x") << "the value stays readable in this run";
}

// Writing the values a file already holds leaves the file as it is (it is
// not written again and waited for on the disk); a changed value, a new one
// and one that read as a list are written as before.
TEST_F(Settings, WritingWhatTheFileHoldsLeavesItUntouched) {
  // "Widths" and "Ratio" hold the same text, once quoted and once not; both have to read as "1,5"
  // at the end.
  writeFile("[Window]\nLeft=10\nTitle=Main\nWidths=\"1,5\"\nRatio=1,5\n");
  const QString file = TRegIniFile::FileNameForKey(TRegIniFile::ProgramKey);
  // Time and size together: a rewrite of equal length shows in the time.
  const auto stamp = [&file] {
    const QFileInfo info(file);
    return std::make_pair(info.lastModified(), info.size());
  };
  const auto before = stamp();
  const QByteArray text = [&file] {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }();
  // Backdate the file, so that a rewrite shows in its time.
  {
    QFile f(file);
    // ReadWrite keeps the content; WriteOnly alone would empty the file.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2020, 1, 1), QTime(0, 0)), QFileDevice::FileModificationTime));
  }
  const auto backdated = stamp();
  // Makes sure the file system took the new time, since the checks below rest on it.
  ASSERT_NE(backdated, before);
  {
    TRegIniFile reg;
    // The number 10 has to count as equal to the stored text "10", and "title" below as the stored
    // "Title"; otherwise the file would be written again.
    reg.WriteInteger("Window", "Left", 10);
    reg.WriteString("window", "title", "Main");
    EXPECT_TRUE(reg.Flush());
  }
  EXPECT_EQ(stamp(), backdated);
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), text);
  }
  {
    TRegIniFile reg;
    reg.WriteString("Window", "Ratio", "1,5"); // stored unquoted: it read as a list
    reg.WriteInteger("Window", "Left", 12);
    reg.WriteString("Window", "Top", "3");
  }
  EXPECT_NE(stamp(), backdated);
  TRegIniFile reg;
  EXPECT_EQ(reg.ReadInteger("Window", "Left", 0), 12);
  EXPECT_EQ(reg.ReadString("Window", "Top", ""), "3");
  EXPECT_EQ(reg.ReadString("Window", "Ratio", ""), "1,5");
  EXPECT_EQ(reg.ReadString("Window", "Widths", ""), "1,5");
  EXPECT_EQ(reg.ReadString("Window", "Title", ""), "Main");
}
