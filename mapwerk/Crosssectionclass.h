#pragma once
// The map's section paths: the saved paths of the project's sections and the
// new path the user is drawing, with the corridor band and the selection of
// the boreholes inside it.
#include "MapCollection.h"
#include "MapRecords.h"
#include "VornFont.h"
#include "VornPen.h"

#include <vector>

namespace mapwerk {

class TCrossSectionClass : public TMapCollection {
public:
  TCrossSectionClass();

  int BandFactor = 1;
  bool ButtonDown = false;
  int LastIndex = 0;
  int LastX = 0, LastY = 0;
  TVornPen FencePen;
  TVornPen SelFencePen;
  TVornFont FenceFont;
  TVornFont SelFenceFont;
  QString CurrentSection;
  bool ShowAllPaths = true;
  bool ShowCurrentPath = true;
  bool ShowNewPath = true;
  bool UseFenceStyles = false;
  bool MainProgramHost = true;
  std::vector<SCrossSection> Paths;
  std::vector<Point_2D> NewPath;
  void DrawAll(plat::Canvas& canvas, SOutputScale scale, double unitsPerPixel, double zoom);

  SBoreholeList SelectCorridorBoreholes(double width, std::vector<SLog> boreholes, const QString& projectId,
                                        const QString& spare) const;
};

} // namespace mapwerk
