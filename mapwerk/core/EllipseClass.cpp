/*
 * Maps the world bounds of each record in Items to screen and then output coordinates to draw
 * filled ellipses, and passes an editable copy of the list through the installed ellipse table
 * dialog.
 */
#include "EllipseClass.h"

#include "BoxTableDialogs.h"
#include "MapClass.h"

#include <cmath>

namespace mapwerk {

TEllipseClass::TEllipseClass() : TRectangleClass(QStringLiteral("Ellipse")) {}

void TEllipseClass::DrawOutline(plat::Canvas& canvas, const plat::TRect& r) { canvas.Ellipse(r); }

bool TEllipseClass::RunDialog(std::vector<SDRectangle> list, int index) {
  // With no dialog installed, or when it returns false, Items stays as it was and no undo is
  // notified.
  if (!BoxTableDialogs().Ellipses || !BoxTableDialogs().Ellipses(list, index, Prefs)) return false;
  if (MapClass) MapClass->NotifyUndo();
  Items = std::move(list);
  return true;
}

void TEllipseClass::DrawAll(plat::Canvas& canvas, SOutputScale s, float zoom) {
  if (!MapClass) return;
  int f = int(std::trunc(double(zoom) * s.PenScale));
  // Small scales truncate to zero: zoom 1.5 with PenScale 0.5 gives 0.75, then 0, and is raised to
  // 1 so the pen keeps its width.
  if (f == 0) f = 1;
  for (const SDRectangle& rec : Items) {
    const int L = int(std::trunc(MapClass->WorldToScreen(rec.Rect.Left, true) * s.ScaleX + s.OffsetX));
    const int R = int(std::trunc(MapClass->WorldToScreen(rec.Rect.Right, true) * s.ScaleX + s.OffsetX));
    const int T = int(std::trunc(MapClass->WorldToScreen(rec.Rect.Top, false) * s.ScaleY + s.OffsetY));
    const int B = int(std::trunc(MapClass->WorldToScreen(rec.Rect.Bottom, false) * s.ScaleY + s.OffsetY));
    MapClass->SaveCanvasState(canvas);
    // Every ellipse has a solid outline, whatever its style code says.
    canvas.Pen().SetStyle(plat::psSolidPen);
    canvas.Pen().SetMode(plat::pmCopy);
    canvas.Pen().SetWidth(rec.Pen.Width * f);
    canvas.Pen().SetColor(rec.Pen.Color);
    canvas.Brush().Color = rec.FillColor;
    canvas.Brush().Style = plat::bsSolid;
    canvas.Ellipse(L, T, R, B);
    MapClass->RestoreCanvasState(canvas);
  }
  // Set after the last restore, so the caller gets a white brush even when Items is empty.
  canvas.Brush().Color = clWhite;
}

} // namespace mapwerk
