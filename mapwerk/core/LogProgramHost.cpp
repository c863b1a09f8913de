// The map under the borehole-log program: its settings, read from that
// program's stored settings.
#include "LogProgramHost.h"

#include "FloatText.h"
#include "RegIniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <cmath>
#include <map>
#include <stdexcept>

namespace mapwerk {

namespace {

// The values of one section of an INI file (names without regard to case).
// Values are taken as written: no escapes, so folder names keep their
// backslashes.
std::map<QString, QString> IniSection(const QString& file, const QString& section) {
  std::map<QString, QString> values;
  QFile f(file);
  // A file that can't be opened gives an empty map, the same as one without the section.
  // ReadLodrinSettings then uses the built-in default for each folder.
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return values;
  QTextStream in(&f);
  bool inSection = false;
  while (!in.atEnd()) {
    const QString line = in.readLine().trimmed();
    // The line is trimmed first, so an indented semicolon also marks a comment. A semicolon
    // further along stays part of the value.
    if (line.isEmpty() || line.startsWith(QLatin1Char(';'))) continue;
    if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
      // The flag is worked out anew at each header, so a section that appears twice adds values
      // from both places. Blanks inside the brackets don't count: "[ directories ]" matches
      // "Directories".
      inSection = line.mid(1, line.size() - 2).trimmed().compare(section, Qt::CaseInsensitive) == 0;
      continue;
    }
    const int eq = line.indexOf(QLatin1Char('='));
    // Drops lines without an equals sign and lines with nothing before it. Only the first equals
    // sign splits the line, so "Logs=d:\a=b" gives the value "d:\a=b".
    if (!inSection || eq <= 0) continue;
    const QString name = line.left(eq).trimmed().toLower();
    // The first entry for a name wins and later duplicates are ignored. Names are stored in lower
    // case, so a lookup must use lower case too.
    if (values.find(name) == values.end()) values[name] = line.mid(eq + 1).trimmed();
  }
  return values;
}

// The prefix and a fixed ending form the value names, so "Grid" reads "Grid Line Color", "Grid
// Line Style" and "Grid Line Width". The last three arguments are the defaults for missing values.
// The stored width passes through PenWidthFromData, and so does its default; the style is narrowed
// to one byte.
void ReadPen(const plat::TRegIniFile& reg, const QString& prefix, TVornPen& pen, int color, int style, int width) {
  const QString s = QStringLiteral("LocationMap");
  pen.Color = reg.ReadInteger(s, prefix + QStringLiteral(" Line Color"), color);
  pen.Style = std::uint8_t(reg.ReadInteger(s, prefix + QStringLiteral(" Line Style"), style));
  pen.Width = PenWidthFromData(reg.ReadInteger(s, prefix + QStringLiteral(" Line Width"), width));
}

// Builds the value names as ReadPen does, but the defaults are fixed here: a font with nothing
// stored becomes Arial, size 8, with style code and colour 0.
void ReadFont(const plat::TRegIniFile& reg, const QString& prefix, TVornFont& font) {
  const QString s = QStringLiteral("LocationMap");
  font.StyleCode = reg.ReadInteger(s, prefix + QStringLiteral(" Font Style"), 0);
  font.Name = reg.ReadString(s, prefix + QStringLiteral(" Font Name"), QStringLiteral("Arial"));
  font.Size = reg.ReadInteger(s, prefix + QStringLiteral(" Font Size"), 8);
  font.Color = reg.ReadInteger(s, prefix + QStringLiteral(" Font Color"), 0);
}

} // namespace

SPref ReadLodrinSettings(const QString& programFolder) {
  SPref p;
  const plat::TRegIniFile reg(QString::fromLatin1(kLodrinSettingsKey));

  const QString page = QStringLiteral("Page");
  p.Shadow = reg.ReadBool(page, QStringLiteral("Shadow"), true);
  p.BackgroundColor = reg.ReadInteger(page, QStringLiteral("Background Color"), 8421376);
  p.PageLabel = reg.ReadString(page, QStringLiteral("Page Label"), QStringLiteral("Page"));
  p.PageSeparator = reg.ReadString(page, QStringLiteral("Page Separator"), QStringLiteral("of"));
  p.AutoLineScale = reg.ReadBool(page, QStringLiteral("Auto Line Scale"), true);
  // Read as text and parsed here, so that a malformed number can be told from a missing one: a
  // missing value parses as "1", while a malformed one raises the exception below.
  const QString lineScale = reg.ReadString(page, QStringLiteral("Line Scale"), QStringLiteral("1"));
  bool ok = false;
  p.LineScale = plat::TextToFloat(lineScale, &ok);
  if (!ok) throw std::invalid_argument(QStringLiteral("'%1' is not a valid floating point value").arg(lineScale).toStdString());

  // The folders: from the file beside the program when it exists.
  const QString ini = QDir(programFolder).filePath(QString::fromLatin1(kLodrinIniFile));
  // The empty check matters because a QDir made from an empty path means the current directory, so
  // an ini file that happens to lie there would otherwise be picked up.
  const bool fromFile = !programFolder.isEmpty() && QFileInfo::exists(ini);
  const std::map<QString, QString> fileDirs = fromFile ? IniSection(ini, QStringLiteral("Directories")) : std::map<QString, QString>();
  // The source is chosen once for all folders and the two are not mixed: when the file exists, a
  // name it lacks takes the default passed in, even if the registry holds a value. A name present
  // with nothing after the equals sign gives an empty folder, not the default.
  const auto dir = [&](const char* name, const QString& def) {
    if (!fromFile) return reg.ReadString(QStringLiteral("Directories"), QString::fromLatin1(name), def);
    const auto it = fileDirs.find(QString::fromLatin1(name).toLower());
    return it == fileDirs.end() ? def : it->second;
  };
  p.MainDatabase = dir("Main Database", QStringLiteral("c:\\Program Files\\Vorn\\Database"));
  p.LogsDirectory = dir("Logs", QStringLiteral("c:\\Program Files\\Vorn\\Lodrin4\\Logs"));
  p.TemplatesDirectory = dir("Templates", QStringLiteral("c:\\Program Files\\Vorn\\Lodrin4\\Template"));
  p.BitmapsDirectory = dir("Bitmaps", QStringLiteral("c:\\Program Files\\Vorn\\Lodrin4\\Bitmaps"));
  // Undo and Pocket fall back on the logs folder just read, so this must stay below the Logs line.
  // With only "Logs" set to d:\Logs, all three folders become d:\Logs.
  p.UndoDirectory = dir("Undo", p.LogsDirectory);
  p.PocketDirectory = dir("Pocket", p.LogsDirectory);
  p.CordwaneProgram = dir("Cordwane", QStringLiteral("c:\\Program Files\\Vorn\\Cordwane\\Cordwane.exe"));

  const QString other = QStringLiteral("Other");
  p.SkipIntroduction = reg.ReadBool(other, QStringLiteral("Skip Introduction"), false);
  p.ShowStatusBar = reg.ReadBool(other, QStringLiteral("Show Status Bar"), true);
  p.Undo = reg.ReadBool(other, QStringLiteral("Undo"), true);
  p.LastProjectID = reg.ReadString(other, QStringLiteral("Last Project ID"), QStringLiteral("Tutorial"));
  p.LastProjectName = reg.ReadString(other, QStringLiteral("Last Project Name"), QStringLiteral("Tutorial"));
  p.LastProjectDirectory =
      reg.ReadString(other, QStringLiteral("Last Project Directory"), QStringLiteral("c:\\Program Files\\Vorn\\Tutorial"));
  p.LastProjectDXFFile = reg.ReadString(other, QStringLiteral("Last Project DXF File"), QString());
  p.PickWidth = reg.ReadInteger(other, QStringLiteral("Pick Width"), 8);
  // Both diameters are stored as whole hundredths, defaults included: 800 becomes 8.0 and 200
  // becomes 2.0.
  p.DefaultWellDiameter = reg.ReadInteger(other, QStringLiteral("Default Well Diameter"), 800) * 0.01;
  p.DefaultPipeDiameter = reg.ReadInteger(other, QStringLiteral("Default Pipe Diameter"), 200) * 0.01;
  p.DefaultLibrary = reg.ReadString(other, QStringLiteral("Default Library"), QStringLiteral("Common"));
  p.DefaultTemplate = reg.ReadString(other, QStringLiteral("Default Template"), QString());
  p.Dictionary = reg.ReadString(other, QStringLiteral("Dictionary"), QStringLiteral("English"));
  p.AutoCorrect = reg.ReadBool(other, QStringLiteral("Auto Correct"), true);
  p.TemplateAccess = reg.ReadBool(other, QStringLiteral("Template Access"), true);
  p.ShowStatusBar = reg.ReadBool(QStringLiteral("Toolbar"), QStringLiteral("Show Status Bar"), true);

  const QString map = QStringLiteral("LocationMap");
  p.ShowLocationMap = reg.ReadBool(map, QStringLiteral("Show Location Map"), true);
  p.ShowGrid = reg.ReadBool(map, QStringLiteral("Show Grid"), true);
  p.HorzGridSpacing = reg.ReadInteger(map, QStringLiteral("Horizontal Grid Spacing"), 500);
  p.VertGridSpacing = reg.ReadInteger(map, QStringLiteral("Vertical Grid Spacing"), 500);
  // The trailing numbers are the default colour, style code and width. In the style codes of
  // StyledLineTo, the grid's 2 is a dot and gap pattern and the axis's 0 is a plain line in the
  // pen's own style.
  ReadPen(reg, QStringLiteral("Grid"), p.GridLine, 16711680, 2, 1);
  ReadPen(reg, QStringLiteral("Axis"), p.AxisLine, 0, 0, 2);
  ReadPen(reg, QStringLiteral("Fence"), p.FenceLine, 255, 1, 2);
  ReadFont(reg, QStringLiteral("Fence"), p.FenceFont);
  ReadFont(reg, QStringLiteral("Axis"), p.AxisFont);

  // Read as an integer and compared with zero, so a stored value other than 0 turns updates on.
  p.AutoUpdatesOn = reg.ReadInteger(QStringLiteral("AutoUpdates"), QStringLiteral("AutoUpdatesOn"), 1) != 0;
  p.UpdateInterval = reg.ReadInteger(QStringLiteral("AutoUpdates"), QStringLiteral("UpdateInterval"), 7);
  const QString backups = QStringLiteral("AutoBackUps");
  p.BackUpProjDB = reg.ReadBool(backups, QStringLiteral("BackUpProjDB"), true);
  p.ProjBackUpInterval = reg.ReadInteger(backups, QStringLiteral("ProjBackUpInterval"), 1);
  p.BackUpProjListDB = reg.ReadBool(backups, QStringLiteral("BackUpProjListDB"), true);
  p.ProjListBackUpInterval = reg.ReadInteger(backups, QStringLiteral("ProjListBackUpInterval"), 1);
  p.BackUpMainDB = reg.ReadBool(backups, QStringLiteral("BackUpMainDB"), true);
  p.MainBackUpInterval = reg.ReadInteger(backups, QStringLiteral("MainBackUpInterval"), 1);
  p.Formula = reg.ReadInteger(QStringLiteral("Deviation Calculation"), QStringLiteral("Formula"), 0);
  return p;
}

// The id becomes part of a file name, so one with a slash, a backslash or two dots in a row is
// refused, even in the middle, as in "A..B". The caller gets an empty string and no exception, and
// must test for it. Folder d:/P, id "T1" and suffix ".x" give d:/P/T1.x.
QString LogHostProjectFile(const QString& folder, const QString& id, const char* suffix) {
  if (folder.isEmpty() || id.contains(QLatin1Char('/')) || id.contains(QLatin1Char('\\')) || id.contains(QLatin1String("..")))
    return QString();
  return QDir(folder).filePath(id + QLatin1String(suffix));
}

// Copies field by field into a fresh record, so a setting added to both records reaches the map
// only when a line for it is added here.
TPrefer ConvertPreferences(const SPref& pref) {
  TPrefer t;
  t.BitmapDirectory = pref.BitmapsDirectory;
  t.DatabaseDirectory = pref.MainDatabase;
  t.TemporaryDirectory = pref.TemplatesDirectory;
  t.LodrinProgram.clear();
  t.PickWidth = pref.PickWidth;
  t.Dictionary = pref.Dictionary;
  // ReadLodrinSettings doesn't fill the custom colours, so they are whatever the caller put into
  // the record, or its initial value.
  t.CustomColors = pref.CustomColors;
  t.LastProjectID = pref.LastProjectID;
  t.ShowLocationMap = pref.ShowLocationMap;
  t.ShowGrid = pref.ShowGrid;
  t.FenceLine = pref.FenceLine;
  t.FenceFont = pref.FenceFont;
  t.GridLine = pref.GridLine;
  t.VertGridSpacing = pref.VertGridSpacing;
  t.HorzGridSpacing = pref.HorzGridSpacing;
  t.AxisLine = pref.AxisLine;
  t.AxisFont = pref.AxisFont;
  return t;
}

} // namespace mapwerk
