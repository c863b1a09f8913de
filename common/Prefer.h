#pragma once
// The program's settings block and its storage in the per-user settings.
//
// The block is lent by address to the location map, which declares it cut
// after AxisFont, and the 3D package reads its own copy (cut after
// UpdateInterval): the field order below is a contract, keep it.
#include "Color.h"
#include "VornFont.h"
#include "VornPen.h"

#include <QString>
#include <array>
#include <cstdint>

// Default font of the settings block before anything is read.
inline TVornFont PreferDefaultFont() {
  TVornFont f;
  f.Color = 0;
  f.Height = 10;
  f.Name = QStringLiteral("Arial");
  f.Size = 10;
  f.StyleCode = 0;
  return f;
}

struct TPrefer {
  QString BitmapDirectory;
  QString DatabaseDirectory;
  QString DefaultDirectory;
  QString TemporaryDirectory;
  QString LodrinProgram;
  bool SkipIntroduction = false;
  double XScale = 0.0;
  double YScale = 0.0;
  std::int8_t ScaleUnits = 0; // 0 m/cm, 1 m/in, 2 ft/in, 3 ft/cm
  int PickWidth = 0;
  QString Dictionary;
  int CurveFitDegree = 0;
  TVornPen SelectedLine;
  TColor BackgroundColor = 0;
  std::array<QString, 16> CustomColors; // "ColorA=FFFFFFFF" .. "ColorP=..."
  QString LastProjectID;
  bool ShowLocationMap = false;
  bool ShowGrid = false;
  TVornPen FenceLine;
  TVornPen SelectedFenceLine;
  TVornFont FenceFont = PreferDefaultFont();
  TVornPen GridLine;
  double VertGridSpacing = 0.0;
  double HorzGridSpacing = 0.0;
  TVornPen AxisLine;
  TVornFont AxisFont = PreferDefaultFont();
  // -- the map's copy ends here --
  bool BackUpProjDB = false;
  int ProjBackUpInterval = 0;
  bool BackUpProjListDB = false;
  int ProjListBackUpInterval = 0;
  bool BackUpMainDB = false;
  int MainBackUpInterval = 0;
  bool AutoUpdatesOn = false;
  int UpdateInterval = 0;
  // -- the 3D package's copy ends here --
  bool CreateInterSections = false;
  bool AutoStrata = false;
  bool UseInterX = false;
  bool AutoStrataMessage = false;
};

// Values the main window keeps beside the block and stores with it.
struct TMainFormSettings {
  QString LastProject;
  QString LastProjectName;
  QString LastProjectDirectory;
  int PageOrientation = 0;
  int PageResolution = 30;
  int LeftMargin = 3;
  int TopMargin = 3;
  int RightMargin = 3;
  int BottomMargin = 3;
  QString InternetHost;
  QString InternetUserID;
  QString InternetPort;
  QString InternetName;
  QString InternetEmail;
  QString InternetCompany;
  QString SupportEmail;
};

namespace prefer {

// The per-user data folder that stands for the original installation
// folder "Vorn": <user data>/Vorn.
QString VornDataFolder();
// Default folders and files, laid out as the installed program has them.
QString DefaultBitmapDirectory();    // Vorn/Cordwane V2/Bitmaps
QString DefaultDatabaseDirectory();  // Vorn/Database
QString DefaultDefaultDirectory();   // Vorn/Cordwane V2/Default
QString DefaultTemporaryDirectory(); // Vorn/Cordwane V2/Temp
QString DefaultLodrinProgram();      // Vorn/Lodrin4/Lodrin4

// Default of custom colour slot 0..15: "ColorA=FFFFFFFF" .. "ColorP=FFFFFFFF".
QString DefaultCustomColor(int slot);

// A custom colour text "ColorK=12AB34" (hexadecimal 0x00BBGGRR after the
// "="): its colour, or -1 for an unset slot ("FFFFFFFF") or unreadable text.
TColor CustomColorValue(const QString& text);
// The text of slot 0..15 holding a colour.
QString CustomColorText(int slot, TColor color);

// The spell-check dictionary's file name: ".dct" appended when it lacks it.
QString DictionaryFileName(const QString& dictionary);
// The dictionary's name without the ".dct" a stored setting may carry.
QString DictionaryName(const QString& dictionary);
// The hunspell dictionary (language tag such as "en_US") for a dictionary
// setting ("English", "British.dct" ...); empty when the language is unknown.
QString HunspellDictionary(const QString& dictionary);

// The update interval in days from the update list's item and back
// (3, 7, 14, 30; -1 for a value the list does not offer).
int UpdateIntervalDays(int item);
int UpdateIntervalItem(int days);

} // namespace prefer

// Reads the block (and, when given, the main window's values) from the
// settings; missing values take their defaults. Custom colours are not
// read here (LoadCustomColors).
void LoadSettings(TPrefer& prefs, TMainFormSettings* main = nullptr);
// Writes every value of the block and of the main window's values.
void SaveSettings(const TPrefer& prefs, const TMainFormSettings& main);

// The sixteen custom colours, section "Other", "Custom Color 0" .. "15".
void LoadCustomColors(TPrefer& prefs);
void SaveCustomColors(const TPrefer& prefs);
