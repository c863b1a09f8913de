#pragma once
// The settings record in the borehole-log program's layout, which that
// program hands the map when it hosts it. The members below carry their
// defaults as the record is constructed; reading the stored settings
// (ReadLodrinSettings) replaces each one it reads by the stored value or by
// the default of its key.
#include "VornFont.h"
#include "VornPen.h"

#include <QString>
#include <array>
#include <cstdint>

namespace mapwerk {

inline TVornFont SPrefDefaultFont() {
  TVornFont f;
  f.Color = 0;
  f.Height = 10;
  f.Name = QStringLiteral("Arial");
  f.Size = 10;
  f.StyleCode = 0;
  return f;
}

struct SPref {
  // section "Directories"
  QString MainDatabase;            // "Main Database"
  QString LogsDirectory;           // "Logs"
  QString TemplatesDirectory;      // "Templates"
  QString UndoDirectory;           // "Undo"
  QString BitmapsDirectory;        // "Bitmaps"
  QString PocketDirectory;         // "Pocket"
  QString Spare;                   // not read
  // section "Other"
  QString LastProjectID;           // "Last Project ID"
  QString LastProjectName;         // "Last Project Name"
  QString LastProjectDirectory;    // "Last Project Directory"
  QString LastProjectDXFFile;      // "Last Project DXF File"
  QString CordwaneProgram;         // "Cordwane" of "Directories"
  bool SkipIntroduction = false;   // "Skip Introduction"
  bool ShowStatusBar = true;       // "Show Status Bar" ("Other", then "Toolbar")
  bool Undo = false;               // "Undo"
  TColor BackgroundColor = 0;      // "Background Color" of "Page"
  bool Shadow = false;             // "Shadow" of "Page"
  int PickWidth = 8;               // "Pick Width"
  QString DefaultLibrary = QStringLiteral("Common");   // "Default Library"
  QString DefaultTemplate;         // "Default Template"
  double DefaultWellDiameter = 1.0; // "Default Well Diameter", stored in hundredths
  double DefaultPipeDiameter = 1.0; // "Default Pipe Diameter", stored in hundredths
  QString Dictionary = QStringLiteral("English");      // "Dictionary"
  bool AutoCorrect = false;        // "Auto Correct"
  // section "Page"
  QString PageLabel;               // "Page Label"
  QString PageSeparator = QStringLiteral("_");         // "Page Separator"
  std::array<QString, 16> CustomColors; // not read
  bool AutoLineScale = false;      // "Auto Line Scale"
  double LineScale = 1.0;          // "Line Scale" (a text)
  // section "LocationMap"
  bool ShowLocationMap = true;     // "Show Location Map"
  bool ShowGrid = true;            // "Show Grid"
  TVornPen FenceLine;              // "Fence Line Color", "Fence Line Style", "Fence Line Width"
  TVornFont FenceFont = SPrefDefaultFont(); // "Fence Font ..." (height not read)
  TVornPen GridLine;               // "Grid Line ..."
  double VertGridSpacing = 100.0;  // "Vertical Grid Spacing"
  double HorzGridSpacing = 100.0;  // "Horizontal Grid Spacing"
  TVornPen AxisLine;               // "Axis Line ..."
  TVornFont AxisFont = SPrefDefaultFont(); // "Axis Font ..." (height not read)
  // sections "AutoUpdates", "Deviation Calculation", "Other", "AutoBackUps"
  bool AutoUpdatesOn = true;       // "AutoUpdatesOn"
  int UpdateInterval = 5;          // "UpdateInterval"
  int Formula = 0;                 // "Formula"
  bool TemplateAccess = true;      // "Template Access"
  bool BackUpProjDB = true;        // "BackUpProjDB"
  int ProjBackUpInterval = 30000;  // "ProjBackUpInterval"
  bool BackUpProjListDB = false;   // "BackUpProjListDB"
  int ProjListBackUpInterval = 30000; // "ProjListBackUpInterval"
  bool BackUpMainDB = false;       // "BackUpMainDB"
  int MainBackUpInterval = 30000;  // "MainBackUpInterval"
};

} // namespace mapwerk
