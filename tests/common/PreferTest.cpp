// The settings block: defaults on a first start, what a save writes, round
// trips, and the dictionary helpers.
#include "Prefer.h"
#include "PrefsTestSupport.h"

#include <QDir>
#include <QStandardPaths>

namespace {

// One expected entry of the settings store. The value may be a number or a text;
// FirstSaveWritesEveryValue compares its toString() form, so a number must be written here the way
// its decimal text would read in the store.
struct KeyDefault {
  const char* section;
  const char* name;
  QVariant value; // as the settings file holds it after the first save
};

// The base is asked for at run time, so the expected paths follow whatever data location is in
// force when the test runs. cleanPath gives the plain form without doubled separators, and the
// result has to match the stored text character for character.
QString dataPath(const char* tail) {
  return QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                         QStringLiteral("/Vorn/") + QString::fromUtf8(tail));
}

// Every value the settings own, with the value a first save writes.
std::vector<KeyDefault> allKeys() {
  // Colours hold red in the low byte: 0x0000FF is the clRed and 0xFF0000 the clBlue that
  // FirstStartGivesTheDefaults expects. Line styles follow the pen style numbers, 0 for psSolid, 1
  // for psDash and 2 for psDot. Scales and the port are texts, switches are 0 or 1. A default
  // changed here has to change in that test too.
  return {
      {"Directories", "Bitmap", dataPath("Cordwane V2/Bitmaps")},
      {"Directories", "Database", dataPath("Database")},
      {"Directories", "Default", dataPath("Cordwane V2/Default")},
      {"Directories", "Temporary", dataPath("Cordwane V2/Temp")},
      {"Directories", "Lodrin Program", dataPath("Lodrin4/Lodrin4")},
      {"Other", "Last Project", "Tutorial"},
      {"Other", "Last Project ID", "Tutorial"},
      {"Other", "Last Project Name", ""},
      {"Other", "Last Project Directory", ""},
      {"Other", "Skip Introduction", 0},
      {"Other", "Pick Width", 8},
      {"Other", "Dictionary", "English.dct"},
      {"Other", "CurveFitDegree", 2},
      {"Other", "Selected Line Color", 0x0000FF},
      {"Other", "Selected Line Width", 3},
      {"Other", "Selected Line Style", 0},
      {"Other", "Background Color", 0x808000},
      {"Page Setup", "Orientation", 0},
      {"Page Setup", "Resolution", 30},
      {"Page Setup", "Left Margin", 3},
      {"Page Setup", "Right Margin", 3},
      {"Page Setup", "Top Margin", 3},
      {"Page Setup", "Bottom Margin", 3},
      {"Page Setup", "X Scale", "10"},
      {"Page Setup", "Y Scale", "1"},
      {"Page Setup", "Scale Units", 0},
      {"LocationMap", "Show Location Map", 1},
      {"LocationMap", "Show Grid", 1},
      {"LocationMap", "Horizontal Grid Spacing", 500},
      {"LocationMap", "Vertical Grid Spacing", 500},
      {"LocationMap", "Grid Line Color", 0xFF0000},
      {"LocationMap", "Grid Line Width", 1},
      {"LocationMap", "Grid Line Style", 2},
      {"LocationMap", "Axis Line Color", 0},
      {"LocationMap", "Axis Line Width", 2},
      {"LocationMap", "Axis Line Style", 0},
      {"LocationMap", "Fence Line Color", 0x0000FF},
      {"LocationMap", "Fence Line Width", 2},
      {"LocationMap", "Fence Line Style", 1},
      {"LocationMap", "Selected Fence Line Color", 0x0000FF},
      {"LocationMap", "Selected Fence Line Width", 2},
      {"LocationMap", "Selected Fence Line Style", 1},
      {"LocationMap", "Fence Font Style", 0},
      {"LocationMap", "Fence Font Name", "Arial"},
      {"LocationMap", "Fence Font Size", 8},
      {"LocationMap", "Fence Font Color", 0},
      {"LocationMap", "Axis Font Style", 0},
      {"LocationMap", "Axis Font Name", "Arial"},
      {"LocationMap", "Axis Font Size", 8},
      {"LocationMap", "Axis Font Color", 0},
      {"Internet", "Host", "localhost"},
      {"Internet", "User ID", ""},
      {"Internet", "Port", "25"},
      {"Internet", "Name", ""},
      {"Internet", "Company", ""},
      {"Internet", "Email", ""},
      {"Internet", "Vorn Email", "support@vorn.com"},
      {"AutoBackUps", "BackUpProjDB", 1},
      {"AutoBackUps", "ProjBackUpInterval", 1},
      {"AutoBackUps", "BackUpProjListDB", 1},
      {"AutoBackUps", "ProjListBackUpInterval", 1},
      {"AutoBackUps", "BackUpMainDB", 1},
      {"AutoBackUps", "MainBackUpInterval", 1},
      {"AutoUpdates", "AutoUpdatesOn", 1},
      {"AutoUpdates", "UpdateInterval", 7},
      {"AutoCrossSection", "CreateInterSections", 1},
      {"AutoCrossSection", "AutoStrata", 1},
      {"AutoCrossSection", "UseInterX", 1},
      {"AutoCrossSection", "AutoStrataMessage", 1},
  };
}

// Names the entry in a failure message, for example "Page Setup/X Scale".
QString keyOf(const KeyDefault& k) {
  return QString::fromUtf8(k.section) + QLatin1Char('/') + QString::fromUtf8(k.name);
}

// A block with every field away from its default.
TPrefer changedBlock() {
  // Neighbouring fields of one kind mostly get different values, so that two keys mixed up between
  // save and load show as a mismatch. CustomColors and the Height of both fonts stay as
  // constructed, since expectSameBlock does not compare them.
  TPrefer p;
  p.BitmapDirectory = QStringLiteral("/srv/vorn/bmp");
  p.DatabaseDirectory = QStringLiteral("/srv/vorn/db");
  p.DefaultDirectory = QStringLiteral("/home/geo/out");
  p.TemporaryDirectory = QStringLiteral("/tmp/cw");
  p.LodrinProgram = QStringLiteral("/opt/lodrin/lodrin");
  p.SkipIntroduction = true;
  // 2.5 and 0.25 are exact in binary, so a difference after the round trip comes from the text
  // form and not from the chosen number.
  p.XScale = 2.5;
  p.YScale = 0.25;
  p.ScaleUnits = 3;
  p.PickWidth = 5;
  // Without the extension on purpose: the round trip expects "German" back, so neither saving nor
  // loading may append ".dct" to the field.
  p.Dictionary = QStringLiteral("German");
  p.CurveFitDegree = 4;
  // Pens are given as colour, style, width. The colour has three different bytes, so a swap of red
  // and blue on the way would be noticed.
  p.SelectedLine = {0x123456, psDashDot, 4};
  p.BackgroundColor = 0x00C0FF;
  p.LastProjectID = QStringLiteral("P-17");
  p.ShowLocationMap = false;
  p.ShowGrid = false;
  p.FenceLine = {0x010203, psDot, 5};
  p.SelectedFenceLine = {0x0A0B0C, psDashDotDot, 6};
  p.FenceFont.Color = 0x00FF00;
  p.FenceFont.Name = QStringLiteral("Courier New");
  p.FenceFont.Size = 12;
  p.FenceFont.StyleCode = 9;
  p.GridLine = {0x777777, psClear, 2};
  // Differs from the horizontal spacing below; the first-start default is 500 for both and could
  // not tell the two keys apart.
  p.VertGridSpacing = 250;
  p.HorzGridSpacing = 125;
  p.AxisLine = {0x00AA00, psDash, 7};
  p.AxisFont.Color = 0x0000AA;
  p.AxisFont.Name = QStringLiteral("Times New Roman");
  p.AxisFont.Size = 14;
  p.AxisFont.StyleCode = 14;
  p.BackUpProjDB = false;
  p.ProjBackUpInterval = 5;
  p.BackUpProjListDB = false;
  // Zero is a value in its own right: it has to come back as 0 and not be taken for a missing
  // entry, which would give the default 1.
  p.ProjListBackUpInterval = 0;
  p.BackUpMainDB = false;
  p.MainBackUpInterval = 3;
  p.AutoUpdatesOn = false;
  p.UpdateInterval = 30;
  p.CreateInterSections = false;
  p.AutoStrata = false;
  p.UseInterX = false;
  p.AutoStrataMessage = false;
  return p;
}

// The main window's half of the settings, again away from the defaults. The four margins are 4, 5,
// 6 and 7, so that a side stored under another side's key is caught.
TMainFormSettings changedMain() {
  TMainFormSettings m;
  m.LastProject = QStringLiteral("P-17");
  m.LastProjectName = QStringLiteral("Harbour wall");
  m.LastProjectDirectory = QStringLiteral("/data/p17");
  m.PageOrientation = 1;
  m.PageResolution = 60;
  m.LeftMargin = 4;
  m.TopMargin = 5;
  m.RightMargin = 6;
  m.BottomMargin = 7;
  m.InternetHost = QStringLiteral("mail.example.org");
  m.InternetUserID = QStringLiteral("geo");
  // The port is kept as text, so it is compared as a string and not as a number.
  m.InternetPort = QStringLiteral("587");
  m.InternetName = QStringLiteral("A. Geologist");
  m.InternetEmail = QStringLiteral("a@example.org");
  m.InternetCompany = QStringLiteral("Rock Ltd");
  m.SupportEmail = QStringLiteral("help@example.org");
  return m;
}

// Uses EXPECT throughout, so one run lists each differing field instead of stopping at the first.
// A new field of TPrefer needs a line here and a changed value in changedBlock, or its loss in a
// round trip goes unnoticed.
void expectSameBlock(const TPrefer& a, const TPrefer& b) {
  EXPECT_EQ(a.BitmapDirectory, b.BitmapDirectory);
  EXPECT_EQ(a.DatabaseDirectory, b.DatabaseDirectory);
  EXPECT_EQ(a.DefaultDirectory, b.DefaultDirectory);
  EXPECT_EQ(a.TemporaryDirectory, b.TemporaryDirectory);
  EXPECT_EQ(a.LodrinProgram, b.LodrinProgram);
  EXPECT_EQ(a.SkipIntroduction, b.SkipIntroduction);
  EXPECT_DOUBLE_EQ(a.XScale, b.XScale);
  EXPECT_DOUBLE_EQ(a.YScale, b.YScale);
  EXPECT_EQ(a.ScaleUnits, b.ScaleUnits);
  EXPECT_EQ(a.PickWidth, b.PickWidth);
  EXPECT_EQ(a.Dictionary, b.Dictionary);
  EXPECT_EQ(a.CurveFitDegree, b.CurveFitDegree);
  EXPECT_EQ(a.SelectedLine, b.SelectedLine);
  EXPECT_EQ(a.BackgroundColor, b.BackgroundColor);
  EXPECT_EQ(a.LastProjectID, b.LastProjectID);
  EXPECT_EQ(a.ShowLocationMap, b.ShowLocationMap);
  EXPECT_EQ(a.ShowGrid, b.ShowGrid);
  EXPECT_EQ(a.FenceLine, b.FenceLine);
  EXPECT_EQ(a.SelectedFenceLine, b.SelectedFenceLine);
  EXPECT_EQ(a.FenceFont.Color, b.FenceFont.Color);
  EXPECT_EQ(a.FenceFont.Name, b.FenceFont.Name);
  EXPECT_EQ(a.FenceFont.Size, b.FenceFont.Size);
  EXPECT_EQ(a.FenceFont.StyleCode, b.FenceFont.StyleCode);
  EXPECT_EQ(a.GridLine, b.GridLine);
  EXPECT_DOUBLE_EQ(a.VertGridSpacing, b.VertGridSpacing);
  EXPECT_DOUBLE_EQ(a.HorzGridSpacing, b.HorzGridSpacing);
  EXPECT_EQ(a.AxisLine, b.AxisLine);
  EXPECT_EQ(a.AxisFont.Color, b.AxisFont.Color);
  EXPECT_EQ(a.AxisFont.Name, b.AxisFont.Name);
  EXPECT_EQ(a.AxisFont.Size, b.AxisFont.Size);
  EXPECT_EQ(a.AxisFont.StyleCode, b.AxisFont.StyleCode);
  EXPECT_EQ(a.BackUpProjDB, b.BackUpProjDB);
  EXPECT_EQ(a.ProjBackUpInterval, b.ProjBackUpInterval);
  EXPECT_EQ(a.BackUpProjListDB, b.BackUpProjListDB);
  EXPECT_EQ(a.ProjListBackUpInterval, b.ProjListBackUpInterval);
  EXPECT_EQ(a.BackUpMainDB, b.BackUpMainDB);
  EXPECT_EQ(a.MainBackUpInterval, b.MainBackUpInterval);
  EXPECT_EQ(a.AutoUpdatesOn, b.AutoUpdatesOn);
  EXPECT_EQ(a.UpdateInterval, b.UpdateInterval);
  EXPECT_EQ(a.CreateInterSections, b.CreateInterSections);
  EXPECT_EQ(a.AutoStrata, b.AutoStrata);
  EXPECT_EQ(a.UseInterX, b.UseInterX);
  EXPECT_EQ(a.AutoStrataMessage, b.AutoStrataMessage);
}

} // namespace

TEST(PreferBlock, StartsEmptyWithPlainPensAndArialFonts) {
  // Later tests build on this constructed state: FirstStartGivesTheDefaults sets just the fields
  // that differ from it.
  const TPrefer p;
  EXPECT_TRUE(p.BitmapDirectory.isEmpty());
  EXPECT_TRUE(p.Dictionary.isEmpty());
  for (const QString& c : p.CustomColors) EXPECT_TRUE(c.isEmpty());
  // Walks the pens by address, so the members of p themselves are checked. The expected pen reads
  // colour 0, solid, one pixel wide.
  for (const TVornPen* pen : {&p.SelectedLine, &p.FenceLine, &p.SelectedFenceLine, &p.GridLine, &p.AxisLine})
    EXPECT_EQ(*pen, (TVornPen{0, psSolid, 1}));
  for (const TVornFont* f : {&p.FenceFont, &p.AxisFont}) {
    EXPECT_EQ(f->Color, 0);
    // Height and Size both start at 10 but part later: loading the defaults makes the size 8 and
    // leaves the height alone.
    EXPECT_EQ(f->Height, 10);
    EXPECT_EQ(f->Name, QStringLiteral("Arial"));
    EXPECT_EQ(f->Size, 10);
    EXPECT_EQ(f->StyleCode, 0);
  }
}

TEST_F(SettingsTest, FirstStartGivesTheDefaults) {
  TPrefer p;
  TMainFormSettings m;
  m.PageResolution = 99; // the constructor's values are overwritten by the defaults
  // The main window's record goes in by pointer because it is optional; EveryFieldRoundTrips also
  // loads without it.
  LoadSettings(p, &m);

  // Starts from a constructed block, so the fields not set below, such as the font names, colours
  // and style codes, are expected to equal the constructor's values after loading.
  TPrefer expected;
  expected.BitmapDirectory = dataPath("Cordwane V2/Bitmaps");
  expected.DatabaseDirectory = dataPath("Database");
  expected.DefaultDirectory = dataPath("Cordwane V2/Default");
  expected.TemporaryDirectory = dataPath("Cordwane V2/Temp");
  expected.LodrinProgram = dataPath("Lodrin4/Lodrin4");
  expected.SkipIntroduction = false;
  // The store holds the scales as the texts "10" and "1"; here they are already numbers.
  expected.XScale = 10;
  expected.YScale = 1;
  expected.ScaleUnits = 0;
  expected.PickWidth = 8;
  expected.Dictionary = QStringLiteral("English.dct");
  expected.CurveFitDegree = 2;
  expected.SelectedLine = {clRed, psSolid, 3};
  expected.BackgroundColor = clTeal;
  expected.LastProjectID = QStringLiteral("Tutorial");
  expected.ShowLocationMap = true;
  expected.ShowGrid = true;
  expected.FenceLine = {clRed, psDash, 2};
  expected.SelectedFenceLine = {clRed, psDash, 2};
  // Just the size differs from the constructed font, 8 instead of 10.
  expected.FenceFont.Size = 8;
  expected.GridLine = {clBlue, psDot, 1};
  expected.VertGridSpacing = 500;
  expected.HorzGridSpacing = 500;
  expected.AxisLine = {clBlack, psSolid, 2};
  expected.AxisFont.Size = 8;
  expected.BackUpProjDB = expected.BackUpProjListDB = expected.BackUpMainDB = true;
  expected.ProjBackUpInterval = expected.ProjListBackUpInterval = expected.MainBackUpInterval = 1;
  expected.AutoUpdatesOn = true;
  expected.UpdateInterval = 7;
  expected.CreateInterSections = expected.AutoStrata = expected.UseInterX = expected.AutoStrataMessage = true;
  expectSameBlock(p, expected);
  // Checked apart because expectSameBlock leaves Height out. There is no key for it in allKeys
  // either, so the constructor's 10 stays although the size became 8.
  EXPECT_EQ(p.FenceFont.Height, 10);

  EXPECT_EQ(m.LastProject, QStringLiteral("Tutorial"));
  EXPECT_TRUE(m.LastProjectName.isEmpty());
  EXPECT_TRUE(m.LastProjectDirectory.isEmpty());
  EXPECT_EQ(m.PageOrientation, 0);
  EXPECT_EQ(m.PageResolution, 30);
  EXPECT_EQ(m.LeftMargin, 3);
  EXPECT_EQ(m.RightMargin, 3);
  EXPECT_EQ(m.TopMargin, 3);
  EXPECT_EQ(m.BottomMargin, 3);
  EXPECT_EQ(m.InternetPort, QStringLiteral("25"));
  // Asks merely for some text here; the exact host and support address are pinned by the table
  // that FirstSaveWritesEveryValue goes through.
  EXPECT_FALSE(m.InternetHost.isEmpty());
  EXPECT_FALSE(m.SupportEmail.isEmpty());

  // Reading creates nothing; the block is untouched by custom colours.
  for (const QString& c : p.CustomColors) EXPECT_TRUE(c.isEmpty());
}

TEST_F(SettingsTest, FirstSaveWritesEveryValue) {
  TPrefer p;
  TMainFormSettings m;
  // Loading has to come before saving: a constructed block has empty directories and an empty
  // dictionary, and the save would be handed those instead of the defaults.
  LoadSettings(p, &m);
  SaveSettings(p, m);

  for (const KeyDefault& k : allKeys()) {
    // The checks below fail on the same source line for each entry, so the trace tells which key
    // was meant.
    SCOPED_TRACE(keyOf(k).toStdString());
    const QString section = QString::fromUtf8(k.section), name = QString::fromUtf8(k.name);
    // A missing key ends the whole test here, as comparing the text of a value that was never
    // written would say nothing useful.
    ASSERT_TRUE(Stored(section, name));
    // Both sides are compared as text: the background colour 0x808000 has to be stored as
    // "8421376", and a switch that is on as "1" rather than "true".
    EXPECT_EQ(StoredText(section, name), k.value.toString());
  }
  // The custom colours are the desktop's business, not this save's.
  EXPECT_FALSE(Stored(QStringLiteral("Other"), QStringLiteral("Custom Color 0")));
}

TEST_F(SettingsTest, EveryFieldRoundTrips) {
  // The save comes first and the load goes into fresh records, so a changed value found in q or n
  // can have come from nowhere but the store.
  const TPrefer p = changedBlock();
  const TMainFormSettings m = changedMain();
  SaveSettings(p, m);

  TPrefer q;
  TMainFormSettings n;
  LoadSettings(q, &n);
  expectSameBlock(q, p);
  EXPECT_EQ(n.LastProject, m.LastProject);
  EXPECT_EQ(n.LastProjectName, m.LastProjectName);
  EXPECT_EQ(n.LastProjectDirectory, m.LastProjectDirectory);
  EXPECT_EQ(n.PageOrientation, m.PageOrientation);
  EXPECT_EQ(n.PageResolution, m.PageResolution);
  EXPECT_EQ(n.LeftMargin, m.LeftMargin);
  EXPECT_EQ(n.TopMargin, m.TopMargin);
  EXPECT_EQ(n.RightMargin, m.RightMargin);
  EXPECT_EQ(n.BottomMargin, m.BottomMargin);
  EXPECT_EQ(n.InternetHost, m.InternetHost);
  EXPECT_EQ(n.InternetUserID, m.InternetUserID);
  EXPECT_EQ(n.InternetPort, m.InternetPort);
  EXPECT_EQ(n.InternetName, m.InternetName);
  EXPECT_EQ(n.InternetEmail, m.InternetEmail);
  EXPECT_EQ(n.InternetCompany, m.InternetCompany);
  EXPECT_EQ(n.SupportEmail, m.SupportEmail);

  // A package reads the block without the main window's values.
  TPrefer r;
  LoadSettings(r);
  expectSameBlock(r, p);
}

// The fraction is cut off towards zero, not rounded: 123.9 becomes 123 where rounding would give
// 124, and -7.6 becomes -7 where rounding down would give -8.
TEST_F(SettingsTest, GridSpacingsAreStoredAsWholeNumbers) {
  TPrefer p = changedBlock();
  p.HorzGridSpacing = 123.9;
  p.VertGridSpacing = -7.6;
  SaveSettings(p, TMainFormSettings{});
  // Looks at the stored text itself, which shows that the fraction is dropped on writing and not
  // just on reading.
  EXPECT_EQ(StoredText(QStringLiteral("LocationMap"), QStringLiteral("Horizontal Grid Spacing")), QStringLiteral("123"));
  TPrefer q;
  LoadSettings(q);
  EXPECT_DOUBLE_EQ(q.HorzGridSpacing, 123.0);
  EXPECT_DOUBLE_EQ(q.VertGridSpacing, -7.0);
}

TEST_F(SettingsTest, ScaleTextsThatAreNoNumberGiveTheDefaults) {
  // A comma counts as the decimal point and blanks around the number are ignored, so "2,5" gives
  // 2.5 and " 40 " gives 40. "abc" is no number and "1e999" is too large for a double; both fall
  // back to the default X scale of 10.
  struct Case {
    const char* stored;
    double x;
  } cases[] = {{"2.5", 2.5}, {"2,5", 2.5}, {" 40 ", 40}, {"abc", 10}, {"", 10}, {"1e999", 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // Written past SaveSettings, since a double field could never produce a text like "abc". The
    // temporary store object is gone at the end of the statement, before LoadSettings reads the
    // key, and each pass overwrites the last one's text.
    plat::TRegIniFile().WriteString(QStringLiteral("Page Setup"), QStringLiteral("X Scale"), QString::fromUtf8(c.stored));
    // A fresh block for each case, so that a scale read in an earlier pass cannot stand in for a
    // failed load.
    TPrefer p;
    LoadSettings(p);
    EXPECT_DOUBLE_EQ(p.XScale, c.x);
  }
}

TEST_F(SettingsTest, CustomColorsRoundTripAndDefaultPerSlot) {
  TPrefer p;
  LoadCustomColors(p);
  // The letter follows the slot: slot 0 gives ColorA, slot 10 ColorK and slot 15 ColorP.
  for (int i = 0; i < 16; ++i)
    EXPECT_EQ(p.CustomColors[std::size_t(i)], QStringLiteral("Color%1=FFFFFFFF").arg(QChar(u'A' + i)));
  EXPECT_EQ(p.CustomColors[15], QStringLiteral("ColorP=FFFFFFFF"));

  // Two slots change and the others keep their defaults, so the comparison of the whole array at
  // the end also catches a save that disturbs a neighbour.
  p.CustomColors[0] = QStringLiteral("ColorA=0000FF");
  p.CustomColors[10] = QStringLiteral("ColorK=12AB34");
  SaveCustomColors(p);
  // The key carries the slot as a decimal number, "Custom Color 10", while the text inside names
  // the same slot by its letter K.
  EXPECT_EQ(StoredText(QStringLiteral("Other"), QStringLiteral("Custom Color 10")), QStringLiteral("ColorK=12AB34"));
  TPrefer q;
  LoadCustomColors(q);
  EXPECT_EQ(q.CustomColors, p.CustomColors);
}

// The extension is recognised in either case and kept as typed: "French.DCT" stays as it is, while
// "German" becomes "German.dct".
TEST(PreferDictionary, DctIsAppendedOnlyWhenMissing) {
  struct Case {
    const char* setting;
    const char* file;
    const char* hunspell;
  } cases[] = {
      {"English.dct", "English.dct", "en_US"}, {"English", "English.dct", "en_US"},
      {"American", "American.dct", "en_US"},   {"British", "British.dct", "en_GB"},
      {"Dutch", "Dutch.dct", "nl_NL"},         {"French.DCT", "French.DCT", "fr_FR"},
      {"German", "German.dct", "de_DE"},       {"Italian", "Italian.dct", "it_IT"},
      {"Spanish", "Spanish.dct", "es_ES"},     {"Klingon", "Klingon.dct", ""},
      {"", ".dct", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    EXPECT_EQ(prefer::DictionaryFileName(QString::fromUtf8(c.setting)), QString::fromUtf8(c.file));
    // Applying the function to its own result must change nothing; otherwise "English" would grow
    // to "English.dct.dct" when a name passes through twice.
    EXPECT_EQ(prefer::DictionaryFileName(prefer::DictionaryFileName(QString::fromUtf8(c.setting))),
              QString::fromUtf8(c.file));
    // Takes the setting with or without its extension: "English.dct" and "English" both give
    // en_US, which "American" shares.
    EXPECT_EQ(prefer::HunspellDictionary(QString::fromUtf8(c.setting)), QString::fromUtf8(c.hunspell));
  }
}

// Items 0 to 3 stand for 3, 7, 14 and 30 days, and the two functions are inverses over that range.
// The first-start interval of 7 days is therefore item 1.
TEST(PreferUpdates, IntervalItemsAndDays) {
  const int days[] = {3, 7, 14, 30};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(prefer::UpdateIntervalDays(i), days[i]);
    EXPECT_EQ(prefer::UpdateIntervalItem(days[i]), i);
  }
  // An interval that is not among the choices gives -1 rather than the nearest item, and an item
  // outside 0 to 3 gives -1 days, so callers have to test for -1 before using either result.
  EXPECT_EQ(prefer::UpdateIntervalItem(5), -1);
  EXPECT_EQ(prefer::UpdateIntervalDays(-1), -1);
  EXPECT_EQ(prefer::UpdateIntervalDays(4), -1);
}
