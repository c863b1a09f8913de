#pragma once
// The key-map request: a window asks the location map to draw itself as a
// small plan into the caller's canvas, inside a rectangle of that canvas
// (message 0x0A1E). The record lives on the sender's stack for the call.
#include "VornFont.h"
#include "VornPen.h"

#include <QString>
#include <vector>

namespace plat {
class Canvas;
}

struct tagMAPINFO {
  plat::Canvas* Canvas = nullptr;
  // The extent to show, map units; 99999 on every side: not set.
  double MinHor = 0.0;
  double MaxHor = 0.0;
  double MinVert = 0.0;
  double MaxVert = 0.0;
  // The target rectangle in the canvas's device pixels {left, top, right, bottom}.
  int Target[4] = {0, 0, 0, 0};
  double CallerScale = 1.0;    // map units per pixel of the target
  bool ShowGrid = false;
  bool ShowAxis = false;
  bool ShowAllPaths = false;
  bool ShowCurrentPath = true;
  bool ShowAllBoreholes = false;
  bool ShowSelectedBoreholes = true;
  bool ShowRectangles = false;
  bool ShowLines = false;
  bool ShowPolylines = false;
  bool ShowPolygons = false;
  bool ShowEllipses = false;
  bool UseMapExtent = false;   // the extent is not set: the map keeps its own
  QString CurrentSection;      // the caller's section
  std::vector<QString> SelectedIds; // the caller's boreholes
  TVornFont LabelFont{0, 10, QStringLiteral("Arial"), 10, 0};
  TVornFont SelLabelFont{0, 10, QStringLiteral("Arial"), 10, 0};
  TVornFont SymbolFont{0, 10, QStringLiteral("Arial"), 10, 0};
  TVornFont SelSymbolFont{0, 10, QStringLiteral("Arial"), 10, 0};
  TVornFont PathLabelFont{0, 10, QStringLiteral("Arial"), 10, 0};    // the other sections' paths
  TVornFont CurPathLabelFont{0, 10, QStringLiteral("Arial"), 10, 0}; // the caller's own path
  TVornPen PathPen;    // the other sections' paths
  TVornPen CurPathPen; // the caller's own path
};
