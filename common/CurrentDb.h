#pragma once
// The current-project record of the main window. One instance lives in the
// main window for its whole life; it is lent by address to the location
// map, which copies what it keeps. An empty ProjectNumber means that no
// project is open.
#include <QString>

struct TCurrentDb {
  int DescMode = 1;      // description mode of the open project, 0 or 1
  QString ProjectNumber; // id of the open project; empty: none open
  QString Directory;     // folder of the open project
  QString ProjectName;   // name of the open project
  QString Spare1;        // not filled by any part of the system
  QString ReferenceGrid; // kept by the map with its project settings
  QString Spare2;        // not filled by any part of the system
  QString Location;      // kept by the map with its project settings

  bool IsProjectOpen() const { return !ProjectNumber.isEmpty(); }
};
