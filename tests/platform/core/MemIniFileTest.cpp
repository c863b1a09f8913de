// The in-memory INI text of the exchange files: how it reads what another
// installation wrote, what it writes, and what it refuses.
#include "FloatText.h"
#include "MemIniFile.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <gtest/gtest.h>
#include <clocale>
#include <sys/stat.h>

using plat::TMemIniFile;

namespace {

TMemIniFile Parse(const QByteArray& text) {
  TMemIniFile ini;
  ini.SetText(text);
  return ini;
}

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool WriteAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

TEST(MemIniFile, SectionsAndKeysAreFoundWithoutRegardToCaseInAnyOrder) {
  const TMemIniFile ini = Parse("[Scales]\r\nyscale=2\r\nXScale=3\r\n[name]\r\nCross Section Name=A\r\n");
  EXPECT_EQ(ini.ReadInteger("SCALES", "YScale", 0), 2);
  EXPECT_EQ(ini.ReadInteger("scales", "xscale", 0), 3);
  EXPECT_EQ(ini.ReadString("Name", "cross section name", "-"), "A");
  EXPECT_EQ(ini.ReadString("Name", "Missing", "-"), "-");
  EXPECT_EQ(ini.ReadString("Nowhere", "Cross Section Name", "-"), "-");
}

TEST(MemIniFile, LineEndsByteOrderMarkAndDuplicates) {
  const TMemIniFile ini = Parse("\xEF\xBB\xBF[A]\nk=1\rk=2\r\n[B]\r\nx=3\n[a]\nj=4\nk=5\n");
  // The mark is no part of the first section's name.
  EXPECT_TRUE(ini.SectionExists("A"));
  // A key that occurs twice keeps its first value; a section that occurs
  // twice is one section.
  EXPECT_EQ(ini.ReadInteger("A", "k", 0), 1);
  EXPECT_EQ(ini.ReadInteger("A", "j", 0), 4);
  EXPECT_EQ(ini.ReadInteger("B", "x", 0), 3);
}

TEST(MemIniFile, ValuesComeBackByteForByte) {
  const TMemIniFile ini =
      Parse("[S]\r\nText 1= two  blanks and \"quotes\" \r\nEq=a=b\r\n  Key With Blanks  =v\r\nLatin=\xE9t\xE9\r\n"
            "Utf8=\xC3\xA9t\xC3\xA9\r\n");
  EXPECT_EQ(ini.ReadString("S", "Text 1", {}), " two  blanks and \"quotes\" ");
  EXPECT_EQ(ini.ReadString("S", "Eq", {}), "a=b");
  EXPECT_EQ(ini.ReadString("S", "Key With Blanks", {}), "v");
  // A line that is not UTF-8 was written by an older installation in its
  // 8-bit code page.
  EXPECT_EQ(ini.ReadString("S", "Latin", {}), QString::fromUtf8("\xC3\xA9t\xC3\xA9"));
  EXPECT_EQ(ini.ReadString("S", "Utf8", {}), QString::fromUtf8("\xC3\xA9t\xC3\xA9"));
}

// Installations on Windows write their files in the Windows-1252 code page;
// its bytes 0x80..0x9F are dashes, quotes and signs, not control codes. A
// line in UTF-8 (as the program writes) reads as UTF-8 beside them.
TEST(MemIniFile, LinesNotInUtf8ReadInTheWindowsCodePage) {
  const struct {
    const char* what;
    QByteArray value;
    char16_t expected[8];
  } cases[] = {
      {"en dash", "A\x96" "B", {u'A', 0x2013, u'B'}},
      {"em dash and ellipsis", "\x97\x85", {0x2014, 0x2026}},
      {"euro sign", "5 \x80", {u'5', u' ', 0x20AC}},
      {"double quotes", "\x93" "x\x94", {0x201C, u'x', 0x201D}},
      {"single quotes and low quote", "\x91\x92\x84", {0x2018, 0x2019, 0x201E}},
      {"letters of the upper half", "gr\xFCn \xE9", {u'g', u'r', 0xFC, u'n', u' ', 0xE9}},
      {"a byte the code page leaves undefined", "\x81", {0x81}},
      {"UTF-8 en dash and euro sign", "A\xE2\x80\x93" "B \xE2\x82\xAC", {u'A', 0x2013, u'B', u' ', 0x20AC}},
  };
  for (const auto& c : cases) {
    const TMemIniFile ini = Parse("[S]\r\nText=" + c.value + "\r\n");
    EXPECT_EQ(ini.ReadString("S", "Text", {}), QString::fromUtf16(c.expected)) << c.what;
  }
  // A whole file as a Windows installation wrote it.
  TMemIniFile file;
  QString error;
  ASSERT_TRUE(file.LoadFromFile(cwtest::DataDir() + "/windows-1252/template.ftm", error)) << error.toStdString();
  EXPECT_EQ(file.ReadString("Name", "Template Name", {}), QString::fromUtf8("Profil A\u2013B"));
  EXPECT_EQ(file.ReadString("Legend", "Title", {}), QString::fromUtf8("\u201CLegende\u201D \u201EBohrungen\u201C"));
}

TEST(MemIniFile, LinesThatCarryNothing) {
  const TMemIniFile ini = Parse("before=1\n[S\n; comment=2\n=3\nno equals sign\n[S]\nk=4\n");
  EXPECT_EQ(ini.KeyCount(), 1);
  EXPECT_EQ(ini.ReadInteger("S", "k", 0), 4);
}

TEST(MemIniFile, ConversionsOfValues) {
  struct Case {
    const char* text;
    int integer;    // default -1
    bool boolean;   // default false
    double real;    // default -1
  };
  const Case cases[] = {
      {"12", 12, true, 12.0},          {"-7", -7, true, -7.0},        {"0", 0, false, 0.0},
      {"7", 7, true, 7.0},             {"2.5", -1, false, 2.5},       {"2,5", -1, false, 2.5},
      {"1E-7", -1, false, 1e-7},       {"abc", -1, false, -1.0},      {"", -1, false, -1.0},
      {" 3 ", 3, true, 3.0},           {"99999999999", -1, true, 99999999999.0},
      {"nan", -1, false, -1.0},        {"inf", -1, false, -1.0},      {"1e999", -1, false, -1.0},
  };
  for (const Case& c : cases) {
    const TMemIniFile ini = Parse(QByteArray("[S]\nk=") + c.text + "\n");
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ini.ReadInteger("S", "k", -1), c.integer);
    EXPECT_EQ(ini.ReadBool("S", "k", false), c.boolean);
    EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "k", -1.0), c.real);
  }
}

TEST(MemIniFile, RealsAreWrittenInTheGeneralFormat) {
  const std::pair<double, const char*> cases[] = {
      {2.5, "2.5"},   {100.0, "100"}, {0.001, "0.001"},   {1e-7, "1E-7"},
      {1.5e20, "1.5E+20"}, {-0.25, "-0.25"}, {1.0 / 3.0, "0.333333333333333"}, {0.0, "0"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(plat::FloatToGeneralText(value), QString::fromLatin1(text));
}

TEST(MemIniFile, RealsTravelUnderACommaLocale) {
  // The C library's and Qt's default regional settings of a German desk.
  const QLocale before;
  const char* cBefore = std::setlocale(LC_NUMERIC, nullptr);
  const std::string savedC = cBefore ? cBefore : "C";
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  const bool haveGerman = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
  TMemIniFile out;
  out.WriteFloat("S", "x", 2.5);
  out.WriteFloat("S", "y", 1234.125);
  const QByteArray text = out.Text();
  QLocale::setDefault(before);
  std::setlocale(LC_NUMERIC, savedC.c_str());
  EXPECT_TRUE(text.contains("x=2.5\r\n")) << text.constData() << (haveGerman ? "" : " (no de_DE locale here)");
  const TMemIniFile in = Parse(text);
  EXPECT_DOUBLE_EQ(in.ReadFloat("S", "x", 0.0), 2.5);
  EXPECT_DOUBLE_EQ(in.ReadFloat("S", "y", 0.0), 1234.125);
}

TEST(MemIniFile, WritesSectionsAndKeysInFirstWrittenOrder) {
  TMemIniFile ini;
  ini.WriteString("Name", "Template Name", "T");
  ini.WriteInteger("Paragraphs", "Number", 0);
  ini.WriteBool("Name", "Flag", true);
  ini.WriteInteger("name", "template name", 5);  // the same key: replaced in place
  EXPECT_EQ(ini.Text(), QByteArray("[Name]\r\nTemplate Name=5\r\nFlag=1\r\n\r\n[Paragraphs]\r\nNumber=0\r\n\r\n"));
}

TEST(MemIniFile, AValueIsWrittenOnOneLine) {
  // A text with line breaks would otherwise add keys and sections of its own.
  TMemIniFile ini;
  ini.WriteString("Headers", "Text 1", "a\r\n[Wells]\nNumber=999999");
  const TMemIniFile back = Parse(ini.Text());
  EXPECT_FALSE(back.SectionExists("Wells"));
  EXPECT_EQ(back.ReadString("Headers", "Text 1", {}), "a  [Wells] Number=999999");
}

TEST(MemIniFile, CountsNeverAskForMoreThanTheTextCouldDescribe) {
  TMemIniFile ini = Parse("[S]\nNumber=-5\nHuge=2147483647\nSmall=3\nOther=1\n");
  EXPECT_EQ(ini.ReadCount("S", "Number"), 0);
  EXPECT_EQ(ini.ReadCount("S", "Small"), 3);
  const int huge = ini.ReadCount("S", "Huge");
  EXPECT_LE(huge, ini.KeyCount() + TMemIniFile::CountAllowance);
  // The allowance is spent: later counts get what is left of it.
  EXPECT_EQ(ini.ReadCount("S", "Huge"), 0);
  EXPECT_EQ(ini.ReadCount("S", "Missing"), 0);
}

// A count beyond the caller's limit, beyond what the text describes or
// beyond the items allowed in all reads as 0 and refuses the text, naming
// the first such count.
TEST(MemIniFile, CountsBeyondTheirLimitsRefuseTheText) {
  QByteArray text = "[S]\nSmall=3\nLarge=50\nHuge=99999999999\n";
  for (int i = 0; i < 100; ++i) text += "k" + QByteArray::number(i) + "=1\n";
  TMemIniFile ini = Parse(text);
  EXPECT_EQ(ini.ReadCount("S", "Small", 10), 3);
  EXPECT_TRUE(ini.Refusal().isEmpty());
  EXPECT_EQ(ini.ReadCount("S", "Large", 10), 0);
  EXPECT_TRUE(ini.Refusal().contains("\"Large\" of [S] is 50")) << ini.Refusal().toStdString();
  EXPECT_EQ(ini.ReadCount("S", "Huge"), 0);
  EXPECT_TRUE(ini.Refusal().contains("Large")) << "the first reason is kept";
  ini.SetText(text);
  EXPECT_TRUE(ini.Refusal().isEmpty()) << "a new text starts unrefused";
  // 103 keys allow 359 items; limited to none beyond the allowance of 256.
  ini.WriteInteger("S", "Big", 300);
  EXPECT_EQ(ini.ReadCount("S", "Big", 1000), 300);
  ini.SetText(ini.Text());
  ini.LimitCounts(0);
  EXPECT_EQ(ini.ReadCount("S", "Large", 1000), 50);
  EXPECT_TRUE(ini.Refusal().isEmpty());
  EXPECT_EQ(ini.ReadCount("S", "Big", 1000), 0);
  EXPECT_TRUE(ini.Refusal().contains("\"Big\" of [S] is 300")) << ini.Refusal().toStdString();
}

TEST(MemIniFile, UpdateFileReplacesTheWholeFileOrLeavesItWhole) {
  const QString dir = cwtest::TempDir("ini");
  const QString path = QDir(dir).filePath("t.ftm");
  ASSERT_TRUE(WriteAll(path, "[Old]\r\nOldKey=1\r\n"));
  TMemIniFile ini;
  ini.WriteString("New", "Key", "v");
  QString error;
  ASSERT_TRUE(ini.UpdateFile(path, error)) << error.toStdString();
  EXPECT_EQ(ReadAll(path), ini.Text());
  // A folder that cannot be written: the file there stays whole.
  ::chmod(QFile::encodeName(dir).constData(), 0500);
  TMemIniFile other;
  other.WriteString("Other", "Key", "w");
  const bool written = other.UpdateFile(path, error);
  ::chmod(QFile::encodeName(dir).constData(), 0700);
  if (!written) {
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(ReadAll(path), ini.Text());
  }
  EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST(MemIniFile, OnlyRegularFilesAreRead) {
  const QString dir = cwtest::TempDir("ini");
  const QString fifo = QDir(dir).filePath("pipe.sec");
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  TMemIniFile ini;
  QString error;
  // A named pipe would block its reader for ever.
  EXPECT_FALSE(ini.LoadFromFile(fifo, error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_FALSE(ini.LoadFromFile(dir, error));
  EXPECT_FALSE(ini.LoadFromFile(QDir(dir).filePath("missing.sec"), error));
  const QString good = QDir(dir).filePath("good.sec");
  ASSERT_TRUE(WriteAll(good, "[Name]\r\nFlag=14\r\n"));
  ASSERT_TRUE(ini.LoadFromFile(good, error));
  EXPECT_EQ(ini.ReadInteger("Name", "Flag", 0), 14);
}
