#pragma once
// The init record of a 3D view (message 0x090A) with its preferences part.
// Built by the main window's "Display Fence Diagram" dialog on its stack and
// lent by address for the one synchronous call; the view copies what it
// keeps. The view reads only the file names of the three databases, the
// section names, the project name and the project id.
#include "Color.h"
#include "VornPen.h"

#include <QString>
#include <QStringList>
#include <array>

namespace plat {
class Database;
}
class QComboBox;

// Folders and colours copied from the settings block for the view; the view
// reads its own settings and does not use these.
struct TPrefer3D {
  QString BitmapDirectory;
  QString DatabaseDirectory;
  QString DefaultDirectory;
  QString TemporaryDirectory;
  QString LodrinProgram;
  TColor BackgroundColor = 0;
  std::array<QString, 16> CustomColors;
  QString Spare;
  TVornPen Pen1;
  TVornPen Pen2;
  TVornPen Pen3;
};

struct tagCORDWANE3DINIT {
  plat::Database* DataDB = nullptr;     // project database (its file is opened anew by the view)
  plat::Database* CordwaneDB = nullptr; // program database
  plat::Database* LodrinDB = nullptr;   // borehole-log database
  plat::Database* ProjectsDB = nullptr; // master project list
  QComboBox* StrataNames = nullptr;     // the main window's strata-name list
  TPrefer3D Prefer;
  QString LastListedSection;            // last section of the dialog's list, checked or not
  QStringList SectionNames;             // the checked sections, in list order
  QString ProjectName;
  QString ProjectID;
};
