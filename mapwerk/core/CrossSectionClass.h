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

// A point in map units held in single precision, as the corridor selection
// measures distances.
struct FloatPoint {
  float x = 0.0f;
  float y = 0.0f;
};

// Distance from P to the segment A-B; differences and products in single
// precision, the square root in double.
double PointToSegmentDistance(FloatPoint p, FloatPoint a, FloatPoint b);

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

  // ---- adding the new path point by point (window pixels) ----
  void StartNew(plat::Canvas& canvas, int x, int y) override;
  using TMapCollection::DragNew;
  void DragNew(plat::Canvas& canvas, int x, int y, SOutputScale scale);
  void FinishNew(plat::Canvas& canvas, int x, int y) override;

  // 0 when a saved path lies under the point (its index in HitIndex), kNoHit
  // otherwise.
  using TMapCollection::HitTest;
  int HitTest(QPoint point, SOutputScale scale);

  // The boreholes within width map units of the new path that can stand on
  // it, each once, in the order of the given list. A borehole stands on the
  // path where its foot on a segment lies within the segment, or at a bend
  // (its nearest point of the path is the bend); one whose nearest point of
  // the path is the first point with the borehole before it, or the last
  // point with the borehole beyond it, is left out.
  SBoreholeList SelectCorridorBoreholes(double width, std::vector<SLog> boreholes, const QString& projectId,
                                        const QString& spare) const;

  // ---- drawing ----
  // Every saved path with its labels, then the new path; unitsPerPixel is not
  // used, zoom scales pens, the band and the label size.
  void DrawAll(plat::Canvas& canvas, SOutputScale scale, double unitsPerPixel, double zoom);
  // The band (when ShowNewPath) and the new path in red dashes.
  void DrawNewPath(plat::Canvas& canvas, SOutputScale scale);
  // The corridor band in not-xor on window pixels: BandPixels (times
  // BandFactor) on each side of the path, square across its ends and round
  // about its bends, as far as the corridor selection reaches. Drawing it
  // twice removes it.
  void DrawCorridor(plat::Canvas& canvas, SOutputScale scale);

private:
  QPoint OutputPixel(const Point_2D& p, const SOutputScale& scale) const;
};

} // namespace mapwerk
