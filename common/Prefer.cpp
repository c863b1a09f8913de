/*
 * Carries the settings block and the main window's values between memory and the per-user store,
 * and translates the small texts kept there, such as custom colours, dictionary names and update
 * intervals. LoadSettings and SaveSettings mirror each other key by key, so a key or section
 * changed in one must change in the other. Custom colours travel apart from the rest: a full block
 * needs both LoadSettings and LoadCustomColors. Each load or save function opens its own store
 * object, and the pen, font and number helpers keep the two directions in one format.
 */
#include "Prefer.h"

#include "FloatText.h"
#include "RegIniFile.h"

#include <QDir>
#include <QStandardPaths>
#include <cmath>
#include <limits>

namespace {

using Store = plat::TRegIniFile;

// Section names are part of the stored format. Renaming one leaves the values already saved under
// the old name unread, and the defaults come back in their place.
const QString kDirectories = QStringLiteral("Directories");
const QString kOther = QStringLiteral("Other");
const QString kPageSetup = QStringLiteral("Page Setup");
const QString kLocationMap = QStringLiteral("LocationMap");
const QString kInternet = QStringLiteral("Internet");
const QString kAutoBackUps = QStringLiteral("AutoBackUps");
const QString kAutoUpdates = QStringLiteral("AutoUpdates");
const QString kAutoCrossSection = QStringLiteral("AutoCrossSection");

const char* const kDefaultMailHost = "localhost";
const char* const kDefaultSupportEmail = "support@vorn.com";

// Appends the parts one after another, so {"Cordwane V2", "Temp"} adds two folder levels.
// cleanPath then removes doubled separators and "." steps. Only the text is built; no folder is
// created on disk.
QString joinPath(const QString& base, std::initializer_list<const char*> parts) {
  QString p = base;
  for (const char* part : parts) p = QDir(p).filePath(QString::fromUtf8(part));
  return QDir::cleanPath(p);
}

// A decimal number stored as text; "." and "," both accepted. Text that is
// no number gives the default.
double textToNumber(const QString& text, double def) {
  // Surrounding blanks are dropped before parsing, so " 2,5 " reads as 2.5.
  bool ok = false;
  const double v = plat::TextToFloat(text.trimmed(), &ok);
  // The finiteness test keeps an infinity or NaN that parsed successfully out of the scales; such
  // a text gives def just as "abc" does.
  return ok && std::isfinite(v) ? v : def;
}
// Counterpart of textToNumber; the X and Y scales are written through this and read through that.
QString numberToText(double v) { return plat::FloatToText(v); }

// Grid spacings are stored as whole numbers, cut toward zero.
int truncToInt(double v) {
  // NaN and infinities have no whole-number value, and converting them to int is undefined, so
  // they are stored as 0.
  if (!std::isfinite(v)) return 0;
  const double t = std::trunc(v);
  // The limits are compared as doubles before the cast, because casting a double outside the int
  // range is undefined. Thus 499.9 gives 499, -2.7 gives -2 and 1e12 gives the largest int.
  if (t >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (t <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return int(t);
}

// Builds three keys from the prefix, such as "Grid Line Color", "Grid Line Width" and "Grid Line
// Style". The last three arguments are the defaults for missing keys, each taken separately, so a
// partly stored pen mixes stored and default values.
void readPen(Store& s, const QString& sec, const QString& prefix, TVornPen& pen, TColor color, int width,
             int style) {
  pen.Color = s.ReadInteger(sec, prefix + QStringLiteral(" Color"), color);
  // The default width passes through PenWidthFromData as well, not just a stored one.
  pen.Width = PenWidthFromData(s.ReadInteger(sec, prefix + QStringLiteral(" Width"), width));
  pen.Style = std::uint8_t(s.ReadInteger(sec, prefix + QStringLiteral(" Style"), style));
}
// The suffixes must stay equal to those in readPen, or a saved pen would load as its defaults.
void writePen(Store& s, const QString& sec, const QString& prefix, const TVornPen& pen) {
  s.WriteInteger(sec, prefix + QStringLiteral(" Color"), pen.Color);
  s.WriteInteger(sec, prefix + QStringLiteral(" Width"), pen.Width);
  s.WriteInteger(sec, prefix + QStringLiteral(" Style"), int(pen.Style));
}
// Always works in the LocationMap section. Height has no key and keeps what the caller's block
// holds, while a missing size becomes 8, not the 10 that PreferDefaultFont sets.
void readFont(Store& s, const QString& prefix, TVornFont& font) {
  font.StyleCode = s.ReadInteger(kLocationMap, prefix + QStringLiteral(" Font Style"), 0);
  font.Name = s.ReadString(kLocationMap, prefix + QStringLiteral(" Font Name"), QStringLiteral("Arial"));
  font.Size = s.ReadInteger(kLocationMap, prefix + QStringLiteral(" Font Size"), 8);
  font.Color = s.ReadInteger(kLocationMap, prefix + QStringLiteral(" Font Color"), 0);
}
void writeFont(Store& s, const QString& prefix, const TVornFont& font) {
  s.WriteInteger(kLocationMap, prefix + QStringLiteral(" Font Style"), font.StyleCode);
  s.WriteString(kLocationMap, prefix + QStringLiteral(" Font Name"), font.Name);
  s.WriteInteger(kLocationMap, prefix + QStringLiteral(" Font Size"), font.Size);
  s.WriteInteger(kLocationMap, prefix + QStringLiteral(" Font Color"), font.Color);
}

// The key counts slots in decimal from 0 while the stored text names them by letter: slot 10 is
// the key "Custom Color 10" holding a text that begins "ColorK=".
QString customColorName(int slot) { return QStringLiteral("Custom Color %1").arg(slot); }

} // namespace

namespace prefer {

QString VornDataFolder() {
  return joinPath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation), {"Vorn"});
}
QString DefaultBitmapDirectory() { return joinPath(VornDataFolder(), {"Cordwane V2", "Bitmaps"}); }
QString DefaultDatabaseDirectory() { return joinPath(VornDataFolder(), {"Database"}); }
QString DefaultDefaultDirectory() { return joinPath(VornDataFolder(), {"Cordwane V2", "Default"}); }
QString DefaultTemporaryDirectory() { return joinPath(VornDataFolder(), {"Cordwane V2", "Temp"}); }
QString DefaultLodrinProgram() { return joinPath(VornDataFolder(), {"Lodrin4", "Lodrin4"}); }

// The letter is 'A' plus the slot, so slot 10 gives "ColorK=FFFFFFFF". The eight-digit value lies
// above the 24-bit colour range, which is how CustomColorValue recognises an unset slot.
QString DefaultCustomColor(int slot) {
  return QStringLiteral("Color%1=FFFFFFFF").arg(QChar(char16_t(u'A' + slot)));
}

// Only the part after the first "=" counts; the slot letter before it is not checked against
// anything.
TColor CustomColorValue(const QString& text) {
  const qsizetype eq = text.indexOf(QLatin1Char('='));
  if (eq < 0) return -1;
  bool ok = false;
  const qulonglong v = text.mid(eq + 1).trimmed().toULongLong(&ok, 16);
  // A colour has at most 24 bits. "ColorK=12AB34" passes and means blue 12, green AB, red 34,
  // while FFFFFFFF exceeds FFFFFF and gives -1. The result -1 cannot be confused with black, which
  // is 0.
  if (!ok || v > 0xFFFFFFu) return -1;
  return TColor(v);
}

// Keeps the low 24 bits and pads to six digits, so pure red (255) in slot 0 becomes
// "ColorA=0000FF". A colour of -1 would come out as FFFFFF and read back as white; the text for an
// unset slot comes from DefaultCustomColor instead.
QString CustomColorText(int slot, TColor color) {
  const QString hex = QStringLiteral("%1").arg(quint32(color) & 0xFFFFFFu, 6, 16, QLatin1Char('0')).toUpper();
  return QStringLiteral("Color%1=").arg(QChar(char16_t(u'A' + slot))) + hex;
}

// The test ignores case, so "ENGLISH.DCT" is returned unchanged while "English" becomes
// "English.dct".
QString DictionaryFileName(const QString& dictionary) {
  if (dictionary.endsWith(QStringLiteral(".dct"), Qt::CaseInsensitive)) return dictionary;
  return dictionary + QStringLiteral(".dct");
}

// The four characters chopped are the length of ".dct". One suffix at most is removed, and the
// letter case of the name is kept.
QString DictionaryName(const QString& dictionary) {
  return dictionary.endsWith(QStringLiteral(".dct"), Qt::CaseInsensitive) ? dictionary.chopped(4) : dictionary;
}

QString HunspellDictionary(const QString& dictionary) {
  // Blanks go first, since a trailing one would hide the suffix from DictionaryName: "British.dct
  // " becomes "British" and then en_GB.
  const QString name = DictionaryName(dictionary.trimmed());
  // "American" and "English" share en_US, so a tag cannot be turned back into one setting name.
  static const struct {
    const char* name;
    const char* tag;
  } kMap[] = {
      {"American", "en_US"}, {"British", "en_GB"}, {"Dutch", "nl_NL"},   {"English", "en_US"},
      {"French", "fr_FR"},   {"German", "de_DE"},  {"Italian", "it_IT"}, {"Spanish", "es_ES"},
  };
  for (const auto& m : kMap)
    if (name.compare(QLatin1String(m.name), Qt::CaseInsensitive) == 0) return QString::fromLatin1(m.tag);
  return QString();
}

// The bound 4 must follow the length of kDays, and so must the loop in UpdateIntervalItem. An item
// of -1, as for no selection, gives -1.
int UpdateIntervalDays(int item) {
  static const int kDays[] = {3, 7, 14, 30};
  return item >= 0 && item < 4 ? kDays[item] : -1;
}
// Searches through UpdateIntervalDays so that the day counts stand in one table: 14 days gives
// item 2, and 10 days gives -1.
int UpdateIntervalItem(int days) {
  for (int i = 0; i < 4; ++i)
    if (UpdateIntervalDays(i) == days) return i;
  return -1;
}

} // namespace prefer

// Leaves p.CustomColors untouched. Each value falls back to its own default, so an empty or partly
// filled store still yields a complete set of the values read here.
void LoadSettings(TPrefer& p, TMainFormSettings* main) {
  Store s;
  // Without a main window the values meant for it are still read, but into this local object,
  // which is dropped on return. This keeps one reading path for both kinds of caller.
  TMainFormSettings scratch;
  TMainFormSettings& m = main ? *main : scratch;

  p.BitmapDirectory = s.ReadString(kDirectories, QStringLiteral("Bitmap"), prefer::DefaultBitmapDirectory());
  p.DatabaseDirectory = s.ReadString(kDirectories, QStringLiteral("Database"), prefer::DefaultDatabaseDirectory());
  p.DefaultDirectory = s.ReadString(kDirectories, QStringLiteral("Default"), prefer::DefaultDefaultDirectory());
  p.TemporaryDirectory =
      s.ReadString(kDirectories, QStringLiteral("Temporary"), prefer::DefaultTemporaryDirectory());
  p.LodrinProgram = s.ReadString(kDirectories, QStringLiteral("Lodrin Program"), prefer::DefaultLodrinProgram());

  // The last project is split over both structures: its ID belongs to the block, while its other
  // three values belong to the main window.
  m.LastProject = s.ReadString(kOther, QStringLiteral("Last Project"), QStringLiteral("Tutorial"));
  p.LastProjectID = s.ReadString(kOther, QStringLiteral("Last Project ID"), QStringLiteral("Tutorial"));
  m.LastProjectName = s.ReadString(kOther, QStringLiteral("Last Project Name"), QString());
  m.LastProjectDirectory = s.ReadString(kOther, QStringLiteral("Last Project Directory"), QString());
  p.SkipIntroduction = s.ReadBool(kOther, QStringLiteral("Skip Introduction"), false);
  p.PickWidth = s.ReadInteger(kOther, QStringLiteral("Pick Width"), 8);
  p.Dictionary = s.ReadString(kOther, QStringLiteral("Dictionary"), QStringLiteral("English.dct"));
  p.CurveFitDegree = s.ReadInteger(kOther, QStringLiteral("CurveFitDegree"), 2);
  readPen(s, kOther, QStringLiteral("Selected Line"), p.SelectedLine, clRed, 3, psSolid);
  p.BackgroundColor = s.ReadInteger(kOther, QStringLiteral("Background Color"), clTeal);

  m.PageOrientation = s.ReadInteger(kPageSetup, QStringLiteral("Orientation"), 0);
  m.PageResolution = s.ReadInteger(kPageSetup, QStringLiteral("Resolution"), 30);
  m.LeftMargin = s.ReadInteger(kPageSetup, QStringLiteral("Left Margin"), 3);
  m.RightMargin = s.ReadInteger(kPageSetup, QStringLiteral("Right Margin"), 3);
  m.TopMargin = s.ReadInteger(kPageSetup, QStringLiteral("Top Margin"), 3);
  m.BottomMargin = s.ReadInteger(kPageSetup, QStringLiteral("Bottom Margin"), 3);
  // The scales are stored as text because they may have decimals. Each default appears twice, as
  // text for a missing key and as a number for unreadable text, and the two must agree.
  p.XScale = textToNumber(s.ReadString(kPageSetup, QStringLiteral("X Scale"), QStringLiteral("10")), 10.0);
  p.YScale = textToNumber(s.ReadString(kPageSetup, QStringLiteral("Y Scale"), QStringLiteral("1")), 1.0);
  p.ScaleUnits = std::int8_t(s.ReadInteger(kPageSetup, QStringLiteral("Scale Units"), 0));

  p.ShowLocationMap = s.ReadBool(kLocationMap, QStringLiteral("Show Location Map"), true);
  p.ShowGrid = s.ReadBool(kLocationMap, QStringLiteral("Show Grid"), true);
  // The fields are doubles but the store holds whole numbers, so a spacing set to 12.75 comes back
  // as 12 after a save and load.
  p.HorzGridSpacing = s.ReadInteger(kLocationMap, QStringLiteral("Horizontal Grid Spacing"), 500);
  p.VertGridSpacing = s.ReadInteger(kLocationMap, QStringLiteral("Vertical Grid Spacing"), 500);
  readPen(s, kLocationMap, QStringLiteral("Grid Line"), p.GridLine, clBlue, 1, psDot);
  readPen(s, kLocationMap, QStringLiteral("Axis Line"), p.AxisLine, clBlack, 2, psSolid);
  readPen(s, kLocationMap, QStringLiteral("Fence Line"), p.FenceLine, clRed, 2, psDash);
  readPen(s, kLocationMap, QStringLiteral("Selected Fence Line"), p.SelectedFenceLine, clRed, 2, psDash);
  readFont(s, QStringLiteral("Fence"), p.FenceFont);
  readFont(s, QStringLiteral("Axis"), p.AxisFont);

  m.InternetHost = s.ReadString(kInternet, QStringLiteral("Host"), QString::fromLatin1(kDefaultMailHost));
  m.InternetUserID = s.ReadString(kInternet, QStringLiteral("User ID"), QString());
  // The port stays text throughout; no check that it is a number happens here.
  m.InternetPort = s.ReadString(kInternet, QStringLiteral("Port"), QStringLiteral("25"));
  m.InternetName = s.ReadString(kInternet, QStringLiteral("Name"), QString());
  m.InternetCompany = s.ReadString(kInternet, QStringLiteral("Company"), QString());
  m.InternetEmail = s.ReadString(kInternet, QStringLiteral("Email"), QString());
  m.SupportEmail = s.ReadString(kInternet, QStringLiteral("Vorn Email"), QString::fromLatin1(kDefaultSupportEmail));

  p.BackUpProjDB = s.ReadBool(kAutoBackUps, QStringLiteral("BackUpProjDB"), true);
  p.ProjBackUpInterval = s.ReadInteger(kAutoBackUps, QStringLiteral("ProjBackUpInterval"), 1);
  p.BackUpProjListDB = s.ReadBool(kAutoBackUps, QStringLiteral("BackUpProjListDB"), true);
  p.ProjListBackUpInterval = s.ReadInteger(kAutoBackUps, QStringLiteral("ProjListBackUpInterval"), 1);
  p.BackUpMainDB = s.ReadBool(kAutoBackUps, QStringLiteral("BackUpMainDB"), true);
  p.MainBackUpInterval = s.ReadInteger(kAutoBackUps, QStringLiteral("MainBackUpInterval"), 1);

  // This flag and the cross-section flags below are stored as integers rather than through
  // ReadBool. Any nonzero number counts as on, and a missing key also means on.
  p.AutoUpdatesOn = s.ReadInteger(kAutoUpdates, QStringLiteral("AutoUpdatesOn"), 1) != 0;
  // The default of 7 days is item 1 of the update list. A stored number is not checked against
  // that list; for one outside it, UpdateIntervalItem gives -1.
  p.UpdateInterval = s.ReadInteger(kAutoUpdates, QStringLiteral("UpdateInterval"), 7);

  p.CreateInterSections = s.ReadInteger(kAutoCrossSection, QStringLiteral("CreateInterSections"), 1) != 0;
  p.AutoStrata = s.ReadInteger(kAutoCrossSection, QStringLiteral("AutoStrata"), 1) != 0;
  p.UseInterX = s.ReadInteger(kAutoCrossSection, QStringLiteral("UseInterX"), 1) != 0;
  p.AutoStrataMessage = s.ReadInteger(kAutoCrossSection, QStringLiteral("AutoStrataMessage"), 1) != 0;
}

// Both structures should have been loaded first, since every value here replaces the stored one:
// after LoadSettings without a main window, passing a fresh TMainFormSettings would overwrite the
// last project with empty text. Values equal to their defaults are written too, so a default
// changed later in LoadSettings does not reach a user who has saved.
void SaveSettings(const TPrefer& p, const TMainFormSettings& m) {
  Store s;
  s.WriteString(kDirectories, QStringLiteral("Bitmap"), p.BitmapDirectory);
  s.WriteString(kDirectories, QStringLiteral("Database"), p.DatabaseDirectory);
  s.WriteString(kDirectories, QStringLiteral("Default"), p.DefaultDirectory);
  s.WriteString(kDirectories, QStringLiteral("Temporary"), p.TemporaryDirectory);
  s.WriteString(kDirectories, QStringLiteral("Lodrin Program"), p.LodrinProgram);

  s.WriteString(kOther, QStringLiteral("Last Project"), m.LastProject);
  s.WriteString(kOther, QStringLiteral("Last Project ID"), p.LastProjectID);
  s.WriteString(kOther, QStringLiteral("Last Project Name"), m.LastProjectName);
  s.WriteString(kOther, QStringLiteral("Last Project Directory"), m.LastProjectDirectory);
  s.WriteBool(kOther, QStringLiteral("Skip Introduction"), p.SkipIntroduction);
  s.WriteInteger(kOther, QStringLiteral("Pick Width"), p.PickWidth);
  s.WriteString(kOther, QStringLiteral("Dictionary"), p.Dictionary);
  s.WriteInteger(kOther, QStringLiteral("CurveFitDegree"), p.CurveFitDegree);
  writePen(s, kOther, QStringLiteral("Selected Line"), p.SelectedLine);
  s.WriteInteger(kOther, QStringLiteral("Background Color"), p.BackgroundColor);

  s.WriteInteger(kPageSetup, QStringLiteral("Orientation"), m.PageOrientation);
  s.WriteInteger(kPageSetup, QStringLiteral("Resolution"), m.PageResolution);
  s.WriteInteger(kPageSetup, QStringLiteral("Left Margin"), m.LeftMargin);
  s.WriteInteger(kPageSetup, QStringLiteral("Right Margin"), m.RightMargin);
  s.WriteInteger(kPageSetup, QStringLiteral("Top Margin"), m.TopMargin);
  s.WriteInteger(kPageSetup, QStringLiteral("Bottom Margin"), m.BottomMargin);
  s.WriteString(kPageSetup, QStringLiteral("X Scale"), numberToText(p.XScale));
  s.WriteString(kPageSetup, QStringLiteral("Y Scale"), numberToText(p.YScale));
  s.WriteInteger(kPageSetup, QStringLiteral("Scale Units"), int(p.ScaleUnits));

  s.WriteBool(kLocationMap, QStringLiteral("Show Location Map"), p.ShowLocationMap);
  s.WriteBool(kLocationMap, QStringLiteral("Show Grid"), p.ShowGrid);
  // LoadSettings reads these keys as integers, so the fraction is cut before writing: 499.9 is
  // stored as 499 and 0.5 as 0.
  s.WriteInteger(kLocationMap, QStringLiteral("Horizontal Grid Spacing"), truncToInt(p.HorzGridSpacing));
  s.WriteInteger(kLocationMap, QStringLiteral("Vertical Grid Spacing"), truncToInt(p.VertGridSpacing));
  writePen(s, kLocationMap, QStringLiteral("Grid Line"), p.GridLine);
  writePen(s, kLocationMap, QStringLiteral("Axis Line"), p.AxisLine);
  writePen(s, kLocationMap, QStringLiteral("Fence Line"), p.FenceLine);
  writePen(s, kLocationMap, QStringLiteral("Selected Fence Line"), p.SelectedFenceLine);
  writeFont(s, QStringLiteral("Fence"), p.FenceFont);
  writeFont(s, QStringLiteral("Axis"), p.AxisFont);

  s.WriteString(kInternet, QStringLiteral("Host"), m.InternetHost);
  s.WriteString(kInternet, QStringLiteral("User ID"), m.InternetUserID);
  s.WriteString(kInternet, QStringLiteral("Port"), m.InternetPort);
  s.WriteString(kInternet, QStringLiteral("Name"), m.InternetName);
  s.WriteString(kInternet, QStringLiteral("Company"), m.InternetCompany);
  s.WriteString(kInternet, QStringLiteral("Email"), m.InternetEmail);
  s.WriteString(kInternet, QStringLiteral("Vorn Email"), m.SupportEmail);

  s.WriteBool(kAutoBackUps, QStringLiteral("BackUpProjDB"), p.BackUpProjDB);
  s.WriteInteger(kAutoBackUps, QStringLiteral("ProjBackUpInterval"), p.ProjBackUpInterval);
  s.WriteBool(kAutoBackUps, QStringLiteral("BackUpProjListDB"), p.BackUpProjListDB);
  s.WriteInteger(kAutoBackUps, QStringLiteral("ProjListBackUpInterval"), p.ProjListBackUpInterval);
  s.WriteBool(kAutoBackUps, QStringLiteral("BackUpMainDB"), p.BackUpMainDB);
  s.WriteInteger(kAutoBackUps, QStringLiteral("MainBackUpInterval"), p.MainBackUpInterval);

  // Written as 1 or 0 to match the integer reading in LoadSettings.
  s.WriteInteger(kAutoUpdates, QStringLiteral("AutoUpdatesOn"), p.AutoUpdatesOn ? 1 : 0);
  s.WriteInteger(kAutoUpdates, QStringLiteral("UpdateInterval"), p.UpdateInterval);

  s.WriteInteger(kAutoCrossSection, QStringLiteral("CreateInterSections"), p.CreateInterSections ? 1 : 0);
  s.WriteInteger(kAutoCrossSection, QStringLiteral("AutoStrata"), p.AutoStrata ? 1 : 0);
  s.WriteInteger(kAutoCrossSection, QStringLiteral("UseInterX"), p.UseInterX ? 1 : 0);
  s.WriteInteger(kAutoCrossSection, QStringLiteral("AutoStrataMessage"), p.AutoStrataMessage ? 1 : 0);
}

// The texts are kept as stored, without a check; CustomColorValue decides later whether one holds
// a colour. A missing slot gets its own unset text with the right letter.
void LoadCustomColors(TPrefer& p) {
  Store s;
  for (int slot = 0; slot < 16; ++slot)
    p.CustomColors[std::size_t(slot)] = s.ReadString(kOther, customColorName(slot), prefer::DefaultCustomColor(slot));
}

// Writes all sixteen slots as they stand, so LoadCustomColors has to run first; otherwise the
// block's initial empty texts would replace the stored colours.
void SaveCustomColors(const TPrefer& p) {
  Store s;
  for (int slot = 0; slot < 16; ++slot) s.WriteString(kOther, customColorName(slot), p.CustomColors[std::size_t(slot)]);
}
