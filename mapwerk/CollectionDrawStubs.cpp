// Drawing entry points of the collections that do not draw themselves yet.
// Each collection's own source replaces its entry here when it brings its
// own drawing. Rectangles and lines draw at a first level already (fill,
// styled outline; styled line or arrow), enough for the whole-map drawing.
#include "Bitmapclass.h"
#include "Boreholeclass.h"
#include "Crosssectionclass.h"
#include "Ellipseclass.h"
#include "Lineclass.h"
#include "Northarrowclass.h"
#include "Paragraphclass.h"
#include "Polygonclass.h"
#include "Polylineclass.h"
#include "Mapclass.h"
#include "Rectangleclass.h"

#include <cmath>

namespace mapwerk {

namespace {
int OutX(const TMapClass& m, double v, const SOutputScale& s) {
  return int(std::trunc(m.WorldToScreen(v, true) * s.ScaleX + s.OffsetX));
}
int OutY(const TMapClass& m, double v, const SOutputScale& s) {
  return int(std::trunc(m.WorldToScreen(v, false) * s.ScaleY + s.OffsetY));
}
int WidthFactor(float zoom, const SOutputScale& s) {
  const int f = int(std::trunc(double(zoom) * s.PenScale));
  return f == 0 ? 1 : f;
}
} // namespace

void TLineClass::DrawAll(plat::Canvas& canvas, SOutputScale s, float zoom, plat::TRect) {
  if (!MapClass) return;
  const int f = WidthFactor(zoom, s);
  for (const SLocLine& l : Items) {
    const double x1 = OutX(*MapClass, l.X1, s), x2 = OutX(*MapClass, l.X2, s);
    const double y1 = OutY(*MapClass, l.Y1, s), y2 = OutY(*MapClass, l.Y2, s);
    if (l.Arrow)
      MapClass->DrawArrowLine(canvas, x1, x2, y1, y2, l.Pen.Width * f, l.Pen.Style, l.Pen.Color, l.ArrowPosition,
                              l.ArrowSize * f);
    else
      MapClass->DrawStyledLine(canvas, x1, x2, y1, y2, l.Pen.Width * f, l.Pen.Style, l.Pen.Color);
  }
}

void TRectangleClass::DrawAll(plat::Canvas& canvas, SOutputScale s, float zoom, plat::TRect) {
  if (!MapClass) return;
  const int f = WidthFactor(zoom, s);
  for (const SDRectangle& r : Items) {
    const int L = OutX(*MapClass, r.Rect.Left, s), R = OutX(*MapClass, r.Rect.Right, s);
    const int T = OutY(*MapClass, r.Rect.Top, s), B = OutY(*MapClass, r.Rect.Bottom, s);
    canvas.Brush().Color = r.FillColor;
    canvas.Brush().Style = plat::bsSolid;
    canvas.Pen().SetWidth(1);
    canvas.Pen().SetMode(plat::pmCopy);
    canvas.FillRect({L, T, R, B});
    const int lw = r.Pen.Width * f;
    auto outline = [&](int d, std::uint8_t code) {
      MapClass->DrawStyledLine(canvas, L - d, R + d, T - d, T - d, lw, code, r.Pen.Color);
      MapClass->StyledLineTo(canvas, R + d, B + d, code);
      MapClass->StyledLineTo(canvas, L - d, B + d, code);
      MapClass->StyledLineTo(canvas, L - d, T - d, code);
    };
    if (r.Pen.Style == 7 || r.Pen.Style == 8) {
      const int d = int(std::trunc((r.Pen.Style == 7 ? 1 : 2) * r.Pen.Width * s.PenScale));
      outline(-d, 0);
      if (r.Pen.Style == 8) outline(0, 0);
      outline(d, 0);
    } else {
      outline(0, r.Pen.Style);
    }
  }
  canvas.Brush().Color = clWhite;
}
void TEllipseClass::DrawAll(plat::Canvas&, SOutputScale, float) {}
void TParagraphClass::DrawAll(plat::Canvas&, SOutputScale, double) {}
void TPolyLineClass::DrawAll(plat::Canvas&, SOutputScale, float) {}
void TPolygonClass::DrawAll(plat::Canvas&, SOutputScale scale, float) { LastScale = scale; }
void TBitmapClass::DrawAll(plat::Canvas&, SOutputScale) {}
void TNorthArrowClass::DrawAll(plat::Canvas&, SOutputScale) {}
void TBoreholeClass::DrawAll(plat::Canvas&, SOutputScale, double) {}
void TCrossSectionClass::DrawAll(plat::Canvas&, SOutputScale, double, double) {}

} // namespace mapwerk
