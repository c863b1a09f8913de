// The map under the borehole-log program: that program's settings record,
// read from its stored settings and converted into the map's settings.
#include "LocationMapForm.h"
#include "LogProgramHost.h"

#include "MessageNumbers.h"
#include "Dialogs.h"
#include "Messages.h"
#include "RegIniFile.h"
#include "ScopedAnswerers.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace mapwerk;

namespace {

// Gives each test its own settings store and program folder, so the results depend neither on the
// user's stored settings nor on what another test wrote.
class LogHostSettings : public testing::Test {
protected:
  void SetUp() override {
    plat::TRegIniFile::SetConfigFolder(cwtest::TempDir("loghostcfg"));
    programFolder = cwtest::TempDir("loghostprog");
  }
  // The config folder is static state of TRegIniFile and outlasts the fixture, so it has to be
  // reset here or later tests in the same process would go on using this test's folder.
  void TearDown() override { plat::TRegIniFile::SetConfigFolder(QString()); }

  // A failed ASSERT leaves only this helper, not the calling test. The file is closed when f goes
  // out of scope, so the text is complete before the settings are read.
  void WriteIni(const QByteArray& text) {
    QFile f(QDir(programFolder).filePath(QStringLiteral("Lodrin4.ini")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  }

  QString programFolder;
};

} // namespace

// These are the defaults of a bare SPref, not those of reading an empty store: spacing is 100 and
// font size 10 here, but 500 and 8 in NoStoredSettingsGiveTheDefaultsOfEachKey. A change to one
// set does not change the other.
TEST(LogHostConversion, DefaultRecordGivesTheDocumentedSettings) {
  const TPrefer t = ConvertPreferences(SPref{});
  EXPECT_TRUE(t.BitmapDirectory.isEmpty());
  EXPECT_TRUE(t.DatabaseDirectory.isEmpty());
  EXPECT_TRUE(t.TemporaryDirectory.isEmpty());
  EXPECT_TRUE(t.LodrinProgram.isEmpty());
  EXPECT_EQ(t.PickWidth, 8);
  EXPECT_EQ(t.Dictionary, QStringLiteral("English"));
  EXPECT_TRUE(t.ShowLocationMap);
  EXPECT_TRUE(t.ShowGrid);
  for (const TVornPen& p : {t.FenceLine, t.GridLine, t.AxisLine}) EXPECT_EQ(p, (TVornPen{0, 0, 1}));
  EXPECT_DOUBLE_EQ(t.VertGridSpacing, 100.0);
  EXPECT_DOUBLE_EQ(t.HorzGridSpacing, 100.0);
  for (const TVornFont& f : {t.FenceFont, t.AxisFont}) {
    EXPECT_EQ(f.Name, QStringLiteral("Arial"));
    EXPECT_EQ(f.Size, 10);
  }
  for (const QString& c : t.CustomColors) EXPECT_TRUE(c.isEmpty());
}

TEST(LogHostConversion, OnlyTheMappedFieldsReachTheMapSettings) {
  SPref p;
  p.BitmapsDirectory = QStringLiteral("bmp");
  p.MainDatabase = QStringLiteral("db");
  p.TemplatesDirectory = QStringLiteral("tpl");
  p.LogsDirectory = QStringLiteral("logs");
  p.LastProjectID = QStringLiteral("P7");
  p.PickWidth = 3;
  p.GridLine = TVornPen{5, 2, 1};
  p.HorzGridSpacing = 250.0;
  p.BackgroundColor = 0x123456;
  p.SkipIntroduction = true;
  const TPrefer t = ConvertPreferences(p);
  EXPECT_EQ(t.BitmapDirectory, QStringLiteral("bmp"));
  EXPECT_EQ(t.DatabaseDirectory, QStringLiteral("db"));
  // The two records name this folder differently: the templates folder arrives as the temporary
  // directory. The logs folder is not carried over, so DefaultDirectory stays empty.
  EXPECT_EQ(t.TemporaryDirectory, QStringLiteral("tpl"));
  EXPECT_TRUE(t.DefaultDirectory.isEmpty());
  EXPECT_EQ(t.LastProjectID, QStringLiteral("P7"));
  EXPECT_EQ(t.PickWidth, 3);
  EXPECT_EQ(t.GridLine, (TVornPen{5, 2, 1}));
  EXPECT_DOUBLE_EQ(t.HorzGridSpacing, 250.0);
  // Both fields were set in the source, yet the result keeps its own defaults, because the
  // conversion does not copy a field merely because both records have one of that name.
  EXPECT_EQ(t.BackgroundColor, 0);
  EXPECT_FALSE(t.SkipIntroduction);
}

TEST_F(LogHostSettings, NoStoredSettingsGiveTheDefaultsOfEachKey) {
  const SPref p = ReadLodrinSettings(programFolder);
  const TPrefer t = ConvertPreferences(p);
  EXPECT_EQ(t.BitmapDirectory, QStringLiteral("c:\\Program Files\\Vorn\\Lodrin4\\Bitmaps"));
  EXPECT_EQ(t.DatabaseDirectory, QStringLiteral("c:\\Program Files\\Vorn\\Database"));
  EXPECT_EQ(t.TemporaryDirectory, QStringLiteral("c:\\Program Files\\Vorn\\Lodrin4\\Template"));
  // The pen values are colour, style and width: 16711680 is 0xFF0000, blue in TColor order, and
  // 255 is red.
  EXPECT_EQ(t.GridLine, (TVornPen{16711680, 2, 1}));
  EXPECT_EQ(t.AxisLine, (TVornPen{0, 0, 2}));
  EXPECT_EQ(t.FenceLine, (TVornPen{255, 1, 2}));
  EXPECT_DOUBLE_EQ(t.VertGridSpacing, 500.0);
  EXPECT_DOUBLE_EQ(t.HorzGridSpacing, 500.0);
  for (const TVornFont& f : {t.FenceFont, t.AxisFont}) {
    EXPECT_EQ(f.Name, QStringLiteral("Arial"));
    EXPECT_EQ(f.Size, 8);
    EXPECT_EQ(f.Color, 0);
    EXPECT_EQ(f.Height, 10); // not read
  }
  EXPECT_TRUE(t.LodrinProgram.isEmpty());
  // The undo and pocket folders take the value of the logs folder when nothing is stored for them,
  // so changing the logs folder moves them too.
  EXPECT_EQ(p.UndoDirectory, p.LogsDirectory);
  EXPECT_EQ(p.PocketDirectory, p.LogsDirectory);
  EXPECT_DOUBLE_EQ(p.DefaultWellDiameter, 8.0);
  EXPECT_DOUBLE_EQ(p.DefaultPipeDiameter, 2.0);
  EXPECT_EQ(p.PageSeparator, QStringLiteral("of"));
  EXPECT_EQ(p.BackgroundColor, 8421376);
  EXPECT_EQ(p.UpdateInterval, 7);
  EXPECT_EQ(p.ProjBackUpInterval, 1);
}

TEST_F(LogHostSettings, StoredValuesAreReadAndTheToolbarSwitchWins) {
  {
    // The block destroys this object before ReadLodrinSettings looks at the store.
    plat::TRegIniFile reg(QString::fromLatin1(kLodrinSettingsKey));
    reg.WriteString("Directories", "Logs", "D:\\logs");
    // The diameter is stored as a whole number of hundredths, so 750 is read back as 7.5.
    reg.WriteInteger("Other", "Default Well Diameter", 750);
    reg.WriteBool("Other", "Show Status Bar", true);
    // The same name is stored under two sections with opposite values, and the one under Toolbar
    // decides.
    reg.WriteBool("Toolbar", "Show Status Bar", false);
    reg.WriteInteger("Other", "Pick Width", 5);
    // The line scale is stored as text and converted on reading, which is why a value that is not
    // a number can turn up there at all.
    reg.WriteString("Page", "Line Scale", "2.5");
    reg.WriteInteger("LocationMap", "Grid Line Width", 3);
    reg.WriteString("LocationMap", "Axis Font Name", "Courier New");
  }
  const SPref p = ReadLodrinSettings(programFolder);
  EXPECT_EQ(p.LogsDirectory, QStringLiteral("D:\\logs"));
  EXPECT_EQ(p.UndoDirectory, QStringLiteral("D:\\logs"));
  EXPECT_DOUBLE_EQ(p.DefaultWellDiameter, 7.5);
  EXPECT_FALSE(p.ShowStatusBar);
  EXPECT_EQ(p.PickWidth, 5);
  EXPECT_DOUBLE_EQ(p.LineScale, 2.5);
  EXPECT_EQ(p.GridLine.Width, 3);
  EXPECT_EQ(p.AxisFont.Name, QStringLiteral("Courier New"));
}

// An ini file replaces the stored settings for the folders as a whole, not key by key: a folder it
// lacks gets the built-in default even when the store has a value. For other settings it is the
// reverse, and the file's Pick Width of 99 is ignored in favour of the stored 5.
TEST_F(LogHostSettings, AnIniFileBesideTheProgramAloneSuppliesTheFolders) {
  {
    plat::TRegIniFile reg(QString::fromLatin1(kLodrinSettingsKey));
    reg.WriteString("Directories", "Main Database", "R:\\db");
    reg.WriteString("Directories", "Logs", "R:\\logs");
    reg.WriteInteger("Other", "Pick Width", 5);
  }
  // The lower-case key "bitmaps" is found as well.
  WriteIni("[Other]\r\nPick Width=99\r\n[Directories]\r\nMain Database=C:\\Data\\Vorn\r\nbitmaps=C:\\bmp\r\n");
  const SPref p = ReadLodrinSettings(programFolder);
  EXPECT_EQ(p.MainDatabase, QStringLiteral("C:\\Data\\Vorn"));
  EXPECT_EQ(p.BitmapsDirectory, QStringLiteral("C:\\bmp"));
  EXPECT_EQ(p.LogsDirectory, QStringLiteral("c:\\Program Files\\Vorn\\Lodrin4\\Logs")); // not the registry's
  EXPECT_EQ(p.PickWidth, 5);
}

TEST_F(LogHostSettings, ALineScaleThatIsNotANumberIsRefused) {
  {
    plat::TRegIniFile reg(QString::fromLatin1(kLodrinSettingsKey));
    reg.WriteString("Page", "Line Scale", "abc");
  }
  // A bad number is not replaced by a default. The exception leaves ReadLodrinSettings, so each
  // caller has to be ready to catch it.
  EXPECT_THROW(ReadLodrinSettings(programFolder), std::invalid_argument);
}

TEST(LogHostWindow, SettingsInTheLogProgramsLayoutReachTheDocument) {
  TLocationMapForm form;
  SPref p;
  p.PickWidth = 12;
  p.MainDatabase = QStringLiteral("/data/db");
  // LPARAM carries a bare address, so the sender must really pass an SPref, the log program's
  // layout, and not a TPrefer. A local variable will do, since SendMessage returns only after the
  // message has been handled.
  plat::SendMessage(form.Handle(), WM_LOCMAP_HOSTPREFERENCES, 0, reinterpret_cast<plat::LPARAM>(&p));
  EXPECT_EQ(form.Document->Prefer.PickWidth, 12);
  EXPECT_EQ(form.Document->Prefer.DatabaseDirectory, QStringLiteral("/data/db"));
  EXPECT_TRUE(form.Document->Prefer.LodrinProgram.isEmpty());
}

TEST_F(LogHostSettings, InitialisationUnderTheLogProgramOpensTheProjectsLogDatabases) {
  {
    plat::TRegIniFile reg(QString::fromLatin1(kLodrinSettingsKey));
    reg.WriteString("Directories", "Main Database", "/data/main");
    reg.WriteInteger("Other", "Pick Width", 6);
  }
  TLocationMapForm form;
  // Project number and folder must be in place before the message is sent, because the database
  // paths are built from them during initialisation.
  form.CurrentDb.ProjectNumber = QStringLiteral("P9");
  form.CurrentDb.Directory = QStringLiteral("/data/projects/P9");
  plat::SendMessage(form.Handle(), WM_LOCMAP_INITLOGHOST, 0, 0);
  EXPECT_FALSE(form.MainProgramHost);
  EXPECT_FALSE(form.Document->MainProgramHost);
  EXPECT_TRUE(form.MapLoaded);
  EXPECT_EQ(form.Prefer.PickWidth, 6);
  EXPECT_EQ(form.Document->Prefer.DatabaseDirectory, QStringLiteral("/data/main"));
  EXPECT_EQ(form.Document->CurrentDb.ProjectNumber, QStringLiteral("P9"));
  // The name is project folder, project number and a fixed ending: /data/projects/P9, P9 and
  // lodrin.mdb. Under this host DataDBFile and LodrinDataDBFile are the same file, while
  // CordwaneDBFile comes from the stored main database folder instead.
  EXPECT_EQ(form.Document->DataDBFile, QStringLiteral("/data/projects/P9/P9lodrin.mdb"));
  EXPECT_EQ(form.Document->LodrinDataDBFile, QStringLiteral("/data/projects/P9/P9lodrin.mdb"));
  EXPECT_EQ(form.Document->CordwaneDBFile, QStringLiteral("/data/main/lodrin.mdb"));
  EXPECT_EQ(form.Document->CordwaneDataDBFile, QStringLiteral("/data/projects/P9/P9cordwane.mdb"));
  EXPECT_TRUE(form.HelpFile.endsWith(QStringLiteral("/cordwane.chm")));
}

TEST_F(LogHostSettings, AnUnreadableLineScaleStopsTheInitialisation) {
  {
    plat::TRegIniFile reg(QString::fromLatin1(kLodrinSettingsKey));
    reg.WriteString("Page", "Line Scale", "x1");
  }
  // Declared before the answerer that captures it by reference, so it is still there for any
  // message that arrives while the answerer lives.
  std::vector<plat::MessageRequest> messages;
  plat::ScopedAnswerers answer([&](const plat::MessageRequest& r) {
    messages.push_back(r);
    return int(plat::IDOK);
  });
  TLocationMapForm form;
  form.CurrentDb.ProjectNumber = QStringLiteral("P9");
  form.CurrentDb.Directory = QStringLiteral("/data/projects/P9");
  // The exception from reading the settings does not reach the sender. It becomes one message that
  // quotes the bad text, and initialisation stops before the database paths are set.
  plat::SendMessage(form.Handle(), WM_LOCMAP_INITLOGHOST, 0, 0);
  // ASSERT rather than EXPECT, because messages[0] is read next and must exist.
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].text.contains(QStringLiteral("'x1'")));
  EXPECT_FALSE(form.MapLoaded);
  EXPECT_TRUE(form.Document->LodrinDataDBFile.isEmpty());
}
