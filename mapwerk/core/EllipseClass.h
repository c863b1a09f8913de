#pragma once
// The map's ellipse objects: the ellipse inscribed in each box, always with
// a solid outline. Their records are those of the rectangles.
#include "RectangleClass.h"

namespace mapwerk {

class TEllipseClass : public TRectangleClass {
public:
  TEllipseClass();

  // Draws every ellipse; zoom is the transform's zoom factor.
  void DrawAll(plat::Canvas& canvas, SOutputScale scale, float zoom);
  void SetPreferences(const TPrefer& prefs) { Prefs = prefs; }

  TPrefer Prefs; // the document's settings, lent to the table dialog

protected:
  void DrawOutline(plat::Canvas& canvas, const plat::TRect& r) override;
  bool RunDialog(std::vector<SDRectangle> list, int index) override;
};

} // namespace mapwerk
