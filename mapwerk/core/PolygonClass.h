#pragma once
// The map's polygons: closed lists of vertices in map units with an outline
// pen and a fill colour. Edited like the polylines; drawn filled.
#include "PointListClass.h"
#include "MapTypes.h"
#include "HoleRecords.h"
#include "Prefer.h"
#include "VornPen.h"

#include <QPoint>
#include <QString>
#include <cstdint>

#include <vector>

namespace mapwerk {

struct SRealPolygon {
  std::vector<Point_2D> Points;
  TVornPen Pen;
  TColor FillColor = 0xFFFFFF;
};

// A polygon in picture pixels, while it is edited.
struct SScreenPolygon {
  std::vector<QPoint> Points;
  TVornPen Pen;
  TColor FillColor = 0xFFFFFF;
};

extern template class TPointListClass<SRealPolygon, SScreenPolygon>;

class TPolygonClass : public TPointListClass<SRealPolygon, SScreenPolygon> {
public:
  TPolygonClass();

  // The output scaling of the last DrawAll; the working outline is converted
  // through it (the identity outside printing).
  SOutputScale LastScale;
  TPrefer Prefs; // the collection's own copy of the settings (custom colours)

  void SetPreferences(const TPrefer& prefs) { Prefs = prefs; }

  // Every polygon filled with its colour and outlined with its pen; widths
  // grow with trunc(zoom x PenScale) (at least 1). Remembers the scale.
  void DrawAll(plat::Canvas& canvas, SOutputScale scale, float zoom);
  void DrawPolygon(plat::Canvas& canvas, const SRealPolygon& polygon, int widthFactor);

  // The polygon closes on the mouse position while it is added.
  void DragNew(plat::Canvas& canvas, int x, int y) override;
  void StartNew(plat::Canvas& canvas, int x, int y) override;
  // The working outline drawn closed.
  void DrawOutline(plat::Canvas& canvas) override;
  SScreenPolygon ToOutline(const SRealPolygon& p) const override;

  SScreenPolygon PolygonToOutline(const SRealPolygon& p) const { return ToOutline(p); }
  SRealPolygon OutlineToPolygon(const std::vector<QPoint>& points, const TVornPen& pen, TColor fill) const;
  SRealPolygon OutlineToNewPolygon(const SScreenPolygon& outline) const { return ToNewItem(outline); }

protected:
  // Lends Prefs to the dialog and takes it back after OK.
  bool RunDialog(std::vector<SRealPolygon>& items, int startIndex) override;
  // The polygon table dialog itself.
  virtual bool ShowTableDialog(std::vector<SRealPolygon>& items, int startIndex, TPrefer& prefs);
};

} // namespace mapwerk
