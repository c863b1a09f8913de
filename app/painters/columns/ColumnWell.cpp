// The well column and the well-component symbols.
#include "columns/ColumnWell.h"

#include "CanvasHelpers.h"
#include "drawing/FenceView.h"
#include "drawing/StyledLines.h"
#include "columns/ColumnPaintUtil.h"

#include <QPainter>
#include <QPolygon>
#include <cmath>

using columns::Trunc;

namespace {

// The widest line a well symbol is drawn with, in pixels.
constexpr int kMaxSymbolLineWidth = 10000;

// Drawing steps on one canvas with truncated coordinates.
struct Pencil {
  // Borrowed from the caller, not owned. Each symbol routine makes its Pencil as a local, so it
  // never outlives the canvas.
  plat::Canvas& c;
  void Line(double x1, double y1, double x2, double y2) {
    c.MoveTo(Trunc(x1), Trunc(y1));
    c.LineTo(Trunc(x2), Trunc(y2));
  }
  // Continues from the canvas's current pen position, so a Move, a Line or another To has to come
  // first in the same path.
  void To(double x, double y) { c.LineTo(Trunc(x), Trunc(y)); }
  void Move(double x, double y) { c.MoveTo(Trunc(x), Trunc(y)); }
  void Rect(double l, double t, double r, double b) { c.Rectangle(Trunc(l), Trunc(t), Trunc(r), Trunc(b)); }
  void Fill(double l, double t, double r, double b) { c.FillRect({Trunc(l), Trunc(t), Trunc(r), Trunc(b)}); }
  void Poly(std::initializer_list<QPointF> pts) {
    QPolygon p;
    for (const QPointF& q : pts) p << QPoint(Trunc(q.x()), Trunc(q.y()));
    c.Polygon(p);
  }
  void Brush(TColor color) {
    c.Brush().Color = color;
    c.Brush().Style = plat::bsSolid;
  }
  void PenColor(TColor color) { c.Pen().SetColor(color); }
};

// The symbol band inside the rectangle by half a line width.
struct Band {
  // Only the rows are inset, so lines at Y1 and Y2 keep their thickness within the rectangle; x1
  // and x2 stay on its edges. With Top 100, Bottom 200 and pw 4, Y1 is 102 and Y2 is 199. Both are
  // whole pixels already, because they are truncated here.
  double x1, x2, W, Y1, Y2;
  Band(const TRect& r, int pw)
      : x1(r.Left), x2(r.Right), W(r.Right - r.Left), Y1(Trunc(r.Top + pw / 2.0)),
        Y2(Trunc(r.Bottom - (pw / 2.0 - 1))) {}
};

// Common start of covers, caps and joints: filled shapes get the background colour and outlines
// the foreground until a case changes them. DrawCasing sets its own pen and brush instead, because
// it has to clear its walls first.
void StartSymbol(plat::Canvas& canvas, TColor fg, TColor bg, int pw) {
  canvas.Brush().Color = bg;
  canvas.Brush().Style = plat::bsSolid;
  columns::SolidPen(canvas, fg, pw);
}

// Clears a wall (or the whole casing) before its symbol is drawn.
void ClearWall(TFenceView& view, plat::Canvas& canvas, const QString& blank, const TRect& r) {
  // Without a bitmap nothing happens here. DrawCasing fills the same walls with the background
  // brush afterwards, so they are cleared either way.
  if (!blank.isEmpty())
    FillPatternArea(canvas, blank, columns::ToPlat(r), clBlack, clBlack, 1.0, 1.0, 1.0, false, false, true, 0.0, 0.0,
                    NOTSRCCOPY);
  (void)view;
}

// Checks both indexes and the diameter for the painters below, which then index the borehole and
// divide by the diameter without testing again. The diameter test is written so that NaN fails it
// too. The result points into the document's own vector and must not be kept once the wells
// change.
const SLogWell3* WellOf(TFenceView& view, int holeIndex, int well) {
  if (holeIndex < 0 || holeIndex >= int(view.Doc.Boreholes.size())) return nullptr;
  const hole& h = view.Doc.Boreholes[holeIndex];
  if (well < 0 || well >= int(h.LogWells.size())) return nullptr;
  const SLogWell3& w = h.LogWells[well];
  // No scale for a well without a diameter: it draws nothing.
  if (!(w.WellDiameter > 0.0)) return nullptr;
  return &w;
}

// The component's rows on the column: false when it lies outside the column
// or the section area.
bool ComponentRows(TFenceView& view, double totalDepth, const TRect& col, const SWell3Components& c, int& yTop,
                   int& yBot) {
  // Depth is mapped linearly onto the column: with rows 100 to 500 and a total depth of 20, a
  // component from 5 to 10 gets rows 200 to 300. totalDepth must not be zero; PlotBars replaces a
  // zero depth with 20 before it paints its slots.
  const double H = col.Bottom - col.Top;
  const TRect& fence = view.Geo.FenceRect();
  yTop = std::max(Trunc(c.StartDepth / totalDepth * H + col.Top), col.Top);
  yBot = std::min(Trunc(c.EndDepth / totalDepth * H + col.Top), col.Bottom);
  // The rows are cut to the section area here as well as by the clip region, since pattern fills
  // clear the clip and later components of the same well are then drawn without it.
  yBot = std::min(yBot, fence.Bottom);
  yTop = std::max(yTop, fence.Top);
  // The clamping makes this test work: a component wholly above the column has yTop moved to
  // col.Top while yBot stays at or above it, so it fails. One of zero height inside the column
  // still passes. The two rows are written even when the result is false.
  return yTop < col.Bottom && yBot > col.Top && yTop < fence.Bottom && yBot > fence.Top;
}

// Other stands for whatever has no painter: none of the PaintWell3 functions asks for it, so such
// components are skipped.
enum class Kind { BottomSeal, Seal, Casing, Cover, Cap, Joint, Other };

// Names are compared exactly, letter case included. A "Seal/Packing" without an inner diameter
// fills the hole from side to side and is handled as a bottom seal; with a positive one it becomes
// two walls. A negative or NaN inner diameter gives Other and is not drawn.
Kind KindOf(const SWell3Components& c) {
  if (c.Component == QLatin1String("Bottom Seal")) return Kind::BottomSeal;
  if (c.Component == QLatin1String("Seal/Packing")) {
    if (c.InnerDiameter == 0.0) return Kind::BottomSeal;
    if (c.InnerDiameter > 0.0) return Kind::Seal;
    return Kind::Other;
  }
  if (c.Component == QLatin1String("Casing/Screen")) return Kind::Casing;
  if (c.Component == QLatin1String("Cover")) return Kind::Cover;
  if (c.Component == QLatin1String("Cap")) return Kind::Cap;
  if (c.Component == QLatin1String("Joint/Misc")) return Kind::Joint;
  return Kind::Other;
}

void SealBlock(TFenceView& view, plat::Canvas& canvas, const SLogWell3& w, const SWell3Components& c, int x1,
               int yTop, int x2, int yBot) {
  const QString file = PatternBitmapFile(view.BitmapFolder, c.Library, c.Symbol);
  if (!file.isEmpty())
    FillPatternArea(canvas, file, {x1, yTop, x2, yBot}, c.FGColor, c.BGColor, c.FillSize, view.Geo.OutputScaleX,
                    view.Geo.OutputScaleY, true, true, true, 0.0, 0.0);
  // The border comes after the pattern so that the fill cannot cover it. When no pattern file is
  // found, the border is still drawn.
  columns::SolidPen(canvas, w.SealBorderPen.Color, columns::ScaledWidth(w.SealBorderPen.Width, view.Geo.PenScale));
  const int style = w.SealBorderPen.Style;
  auto edge = [&](int ax, int ay, int bx, int by) {
    canvas.MoveTo(ax, ay);
    StyledLineTo(canvas, bx, by, style);
  };
  // Codes for the edges to draw: in HorzLines 7 means both, 3 the top and 5 the bottom; in
  // VertLines 7 means both, 6 the left and 2 the right. Any other value draws no edge in that
  // direction. A two-walled seal applies the codes to each wall separately.
  if (c.HorzLines == 7 || c.HorzLines == 3) edge(x1, yTop, x2, yTop);
  if (c.HorzLines == 7 || c.HorzLines == 5) edge(x1, yBot, x2, yBot);
  if (c.VertLines == 7 || c.VertLines == 6) edge(x1, yTop, x1, yBot);
  if (c.VertLines == 7 || c.VertLines == 2) edge(x2, yTop, x2, yBot);
}

// Makes one pass over the well's components and draws those of one kind. Within a kind, later
// entries of the list lie on top; between kinds, the order of the calls decides.
void PaintKind(TFenceView& view, plat::Canvas& canvas, int holeIndex, TRect col, int well, Kind kind) {
  const SLogWell3* w = WellOf(view, holeIndex, well);
  if (!w) return;
  // Safe to index here, because WellOf has already checked holeIndex.
  const double totalDepth = view.Doc.Boreholes[holeIndex].Depth;
  const double xMid = (col.Left + col.Right) / 2.0;
  // Pixels per unit of diameter: a column 100 pixels wide and a well diameter of 10 give 10. The
  // diameters and offsets below are all multiplied by it.
  const double s = (col.Right - col.Left) / w->WellDiameter;
  for (const SWell3Components& c : w->Components) {
    if (KindOf(c) != kind) continue;
    int yTop = 0, yBot = 0;
    if (!ComponentRows(view, totalDepth, col, c, yTop, yBot)) continue;
    switch (kind) {
      case Kind::BottomSeal: {
        const int x1 = Trunc(xMid - (c.OuterDiameter / 2 + c.Offset) * s);
        const int x2 = Trunc(c.OuterDiameter * s + x1);
        SealBlock(view, canvas, *w, c, x1, yTop, x2, yBot);
        break;
      }
      case Kind::Seal: {
        // Pixel thickness of one wall. With outer diameter 10, inner 6, s 10, no offset and the
        // centre at 50, it is 20, and the walls cover 0 to 20 and 80 to 100. The space between
        // them is left untouched.
        const double a = (c.OuterDiameter - c.InnerDiameter) / 2 * s;
        const int lx1 = Trunc(xMid - (c.OuterDiameter / 2 + c.Offset) * s);
        SealBlock(view, canvas, *w, c, lx1, yTop, Trunc(lx1 + a), yBot);
        const int rx2 = Trunc(xMid + (c.OuterDiameter / 2 + c.Offset) * s);
        SealBlock(view, canvas, *w, c, Trunc(rx2 - a), yTop, rx2, yBot);
        break;
      }
      default: {
        const double width = c.OuterDiameter * s;
        // A positive Offset moves the component right: outer diameter 4, Offset 1, s 10 and the
        // centre at 50 give 40 to 80. The right edge is measured from the truncated left one, so
        // rounding the left edge does not alter the width.
        const int x1 = Trunc(xMid - width / 2 + c.Offset * s);
        const int x2 = Trunc(x1 + width);
        // A line width wider than any column fills it all the same; a stored
        // one near the integer limit would overflow the symbols' steps.
        const int pw = std::min(columns::ScaledWidth(c.FillSize, view.Geo.PenScale), kMaxSymbolLineWidth);
        const TRect r{x1, yTop, x2, yBot};
        // The bore is floored to whole pixels because DrawCasing compares it with exactly 0: a
        // bore of 0.5 pixel becomes 0 and the casing is drawn as one closed block. Joints take the
        // unrounded width.
        if (kind == Kind::Casing)
          DrawCasing(view, canvas, c.Symbol, r, std::floor(c.InnerDiameter * s), c.FGColor, c.BGColor, pw);
        else if (kind == Kind::Cover)
          DrawCover(view, canvas, c.Symbol, r, c.FGColor, c.BGColor, pw);
        else if (kind == Kind::Cap)
          DrawCap(view, canvas, c.Symbol, r, c.FGColor, c.BGColor, pw);
        else if (kind == Kind::Joint)
          DrawJointMisc(view, canvas, c.Symbol, r, c.InnerDiameter * s, c.FGColor, c.BGColor, pw);
        break;
      }
    }
  }
}

} // namespace

void PaintBoreholeWell(TFenceView& view, plat::Canvas& canvas, TRect column, int holeIndex, const QString& wellName,
                       bool waterLevelsOnly) {
  if (holeIndex < 0 || holeIndex >= int(view.Doc.Boreholes.size())) return;
  const hole& h = view.Doc.Boreholes[holeIndex];
  // Stays -1 when no number matches, and the range check below then leaves without drawing. That
  // check also covers an empty name in a borehole without wells.
  int well = -1;
  if (wellName.isEmpty()) {
    well = 0;
  } else {
    const QString wanted = wellName.trimmed().toUpper();
    // There is no break, so of several wells with the same number the last one is taken.
    for (int i = 0; i < int(h.LogWells.size()); ++i)
      if (h.LogWells[i].WellNumber.trimmed().toUpper() == wanted) well = i;
  }
  if (well < 0 || well >= int(h.LogWells.size())) return;
  if (!waterLevelsOnly) PaintWell3Components(view, canvas, holeIndex, column, well);
  // Drawn last, so the triangles lie on top of the components.
  PaintWell3WaterLevels(view, canvas, holeIndex, column, well, waterLevelsOnly);
}

// The order is also the stacking order. A casing clears its walls with the background colour, so
// seals painted after it would cover it, and covers, caps and joints have to follow the casing
// they sit on.
void PaintWell3Components(TFenceView& view, plat::Canvas& canvas, int holeIndex, TRect column, int well) {
  PaintWell3BottomSeal(view, canvas, holeIndex, column, well);
  PaintWell3Seal(view, canvas, holeIndex, column, well);
  PaintWell3Casing(view, canvas, holeIndex, column, well);
  PaintWell3Cover(view, canvas, holeIndex, column, well);
  PaintWell3Cap(view, canvas, holeIndex, column, well);
  PaintWell3Joint(view, canvas, holeIndex, column, well);
}

void PaintWell3BottomSeal(TFenceView& view, plat::Canvas& canvas, int holeIndex, TRect column, int well) {
  PaintKind(view, canvas, holeIndex, column, well, Kind::BottomSeal);
}
void PaintWell3Seal(TFenceView& view, plat::Canvas& canvas, int holeIndex, TRect column, int well) {
  PaintKind(view, canvas, holeIndex, column, well, Kind::Seal);
}
void PaintWell3Casing(TFenceView& view, plat::Canvas& canvas, int holeIndex, TRect column, int well) {
  PaintKind(view, canvas, holeIndex, column, well, Kind::Casing);
}
void PaintWell3Cover(TFenceView& view, plat::Canvas& canvas, int holeIndex, TRect column, int well) {
  PaintKind(view, canvas, holeIndex, column, well, Kind::Cover);
}
void PaintWell3Cap(TFenceView& view, plat::Canvas& canvas, int holeIndex, TRect column, int well) {
  PaintKind(view, canvas, holeIndex, column, well, Kind::Cap);
}
void PaintWell3Joint(TFenceView& view, plat::Canvas& canvas, int holeIndex, TRect column, int well) {
  PaintKind(view, canvas, holeIndex, column, well, Kind::Joint);
}

void PaintWell3WaterLevels(TFenceView& view, plat::Canvas& canvas, int holeIndex, TRect column, int well,
                           bool waterLevelsOnly) {
  const SLogWell3* w = WellOf(view, holeIndex, well);
  if (!w) return;
  const double totalDepth = view.Doc.Boreholes[holeIndex].Depth;
  const double L = column.Left, T = column.Top, R = column.Right, B = column.Bottom;
  const double xMid = (L + R) / 2.0;
  const double H = B - T;
  const TRect& fence = view.Geo.FenceRect();
  // The components leave the pen of their last symbol on the canvas, so style and width are set
  // again here.
  canvas.Pen().SetStyle(plat::psSolidPen);
  canvas.Pen().SetWidth(Trunc(view.Geo.PenScale));
  for (const SWell3WaterLevels& level : w->WaterLevels) {
    const double y = T + (level.Depth / totalDepth) * H;
    // h is both the height of the triangle and half its width. Size 2 in a well of diameter 10 on
    // a 100-pixel column gives 10, a triangle 20 wide and 10 high. With waterLevelsOnly Size is
    // ignored and h is 50 for that column.
    const double h = waterLevelsOnly ? (R - L) / 2 : level.Size * 0.5 / w->WellDiameter * (R - L);
    // A level needs h pixels of room in the column both above and below it, although the triangle
    // itself only rises from y. In a 100-pixel column with waterLevelsOnly, levels within 50
    // pixels of either end are left out.
    if (!(y + h < B && y - h > T && y < fence.Bottom && y > fence.Top)) continue;
    const double xc = xMid + level.Offset / w->WellDiameter * (R - L);
    const QPoint p0(Trunc(xc), Trunc(y));
    const QPoint p1(Trunc(p0.x() + h), Trunc(p0.y() - h));
    const QPoint p2(Trunc(p0.x() - h), Trunc(p0.y() - h));
    // Symbol 1 gives a filled triangle; every other code gives a white one with a coloured
    // outline.
    canvas.Brush().Color = level.Symbol == 1 ? level.FGColor : clWhite;
    canvas.Brush().Style = plat::bsSolid;
    canvas.Pen().SetColor(level.FGColor);
    canvas.Polygon(QPolygon({p0, p1, p2, p0}));
    // Three shrinking lines at and below the tip: for h 10 they are 16, 10 and 4 pixels wide.
    // Their spacing of 3 pixels is fixed and does not follow the triangle's size.
    const double ks[3] = {0.8, 0.5, 0.2};
    const int dys[3] = {0, 3, 6};
    for (int i = 0; i < 3; ++i) {
      const int ly = Trunc(y + dys[i]);
      canvas.MoveTo(Trunc(xc - ks[i] * h), ly);
      canvas.LineTo(Trunc(xc + ks[i] * h), ly);
    }
  }
}

// ---- symbols ------------------------------------------------------------

void DrawCasing(TFenceView& view, plat::Canvas& canvas, int symbol, TRect rect, double innerWidth, TColor fg,
                TColor bg, int pw) {
  Pencil p{canvas};
  const double x1 = rect.Left, y1 = rect.Top, x2 = rect.Right, y2 = rect.Bottom;
  const double W = x2 - x1;
  // Thickness of one wall: a casing 40 pixels wide with a bore of 30 has walls of 5.
  const double t = (W - innerWidth) / 2;
  const QString blank = FindBitmapFile(view.BitmapFolder, QStringLiteral("Blank.bmp"));

  // Clear the walls (the whole casing when it has no bore).
  p.Brush(bg);
  columns::SolidPen(canvas, bg, 1);
  if (innerWidth == 0.0) {
    ClearWall(view, canvas, blank, {rect.Left, rect.Top, rect.Right, Trunc(y2 + 2 * pw)});
    p.Brush(bg);
    p.Fill(x1, y1, x2, y2);
  } else {
    // Only the walls are cleared, so whatever was painted earlier in the bore, such as a bottom
    // seal, stays visible. The brush is set again after each ClearWall so that the fill does not
    // depend on what the pattern fill leaves behind.
    const TRect left{rect.Left, rect.Top, Trunc(x1 + t + 1), rect.Bottom};
    const TRect right{Trunc(x2 - t), rect.Top, rect.Right, rect.Bottom};
    for (const TRect& r : {left, right}) {
      ClearWall(view, canvas, blank, r);
      p.Brush(bg);
      p.Fill(r.Left, r.Top, r.Right, r.Bottom);
    }
  }

  columns::SolidPen(canvas, fg, pw);
  const Band b(rect, pw);
  const double Y1 = b.Y1, Y2 = b.Y2;
  auto walls = [&] {
    p.Line(x1, Y1, x1, Y2);
    p.Line(x2, Y1, x2, Y2);
  };
  // Slot lines from x1 + k to x2 - k, every `step` pixels, or every `longStep`
  // after a line whose y is a multiple of 3.
  auto slotLines = [&](double k, int step, int longStep) {
    walls();
    // A step of zero would never move y on, and the loop below would not end.
    if (step <= 0 || longStep <= 0) return;  // no line width: the walls only
    for (int y = Trunc(Y1); y < Y2;) {
      p.Line(x1 + k, y, x2 - k, y);
      // Unequal steps group the slots by their absolute page row. With pw 1, steps 4 and 7 and a
      // start at 100, the lines fall at 100, 104, 108, 115, 119, 123 and 130: three close
      // together, then a wider gap.
      y += (y % 3 == 0) ? longStep : step;
    }
  };
  // Symbols 7 to 18 combine these three insets with four spacings. Symbol 14 with pw 2, for
  // example, takes inset 8 and a slot every 14 pixels.
  const double k3[3] = {0.0, 4.0 * pw, 7.0 * pw};
  switch (symbol) {
    case 1: walls(); break;
    case 2:
      walls();
      p.Line(x1 + 4, Y1, x1 + 4, Y2);
      p.Line(x2 - 4, Y1, x2 - 4, Y2);
      break;
    case 3:
      p.Brush(fg);
      p.Fill(x1, Y1, Trunc(x1 + t + 1), Y2);
      p.Fill(Trunc(x2 - t), Y1, x2, Y2);
      break;
    case 4:
      p.Brush(fg);
      p.Fill(x1, Y1, x2, Y2);
      break;
    case 5:
    case 6: {
      const int style = symbol == 5 ? psDash : psDashDot;
      p.Move(x1, Y1);
      StyledLineTo(canvas, x1, Y2, style);
      p.Move(x2, Y1);
      StyledLineTo(canvas, x2, Y2, style);
      break;
    }
    case 7: case 8: case 9: slotLines(k3[symbol - 7], 4 * pw, 4 * pw); break;
    case 10: case 11: case 12: slotLines(k3[symbol - 10], 4 * pw, 7 * pw); break;
    case 13: case 14: case 15: slotLines(k3[symbol - 13], 7 * pw, 7 * pw); break;
    case 16: case 17: case 18: slotLines(k3[symbol - 16], 7 * pw, 10 * pw); break;
    case 19:
      walls();
      // The loops of symbols 19 to 23 advance by multiples of pw, so a zero width would repeat
      // them for ever; only the walls are drawn then.
      if (pw <= 0) break;
      // The limit keeps a figure from running past the bottom: with pw 2, Y1 0 and Y2 40 they
      // start at 0, 12 and 24, and the last ends at 34.
      for (double y = Y1; y < Y2 - 5 * pw; y += 6 * pw) {
        p.Line(x1 + 7 * pw, y + 2 * pw, x2 - 7 * pw, y + 2 * pw);
        p.Line(x1 + 7 * pw, y, x1 + 7 * pw, y + 5 * pw);
        p.Line(x2 - 7 * pw, y, x2 - 7 * pw, y + 5 * pw);
      }
      break;
    case 20:
    case 21: {
      walls();
      if (pw <= 0) break;
      const double k = symbol == 20 ? 4.0 * pw : 7.0 * pw;
      for (double y = Y1; y < Y2 - 2 * pw; y += 6 * pw) {
        p.Move(x1 + k, y);
        p.To(x2 - k, y);
        p.To(x2 - k, y + 2 * pw);
        p.To(x1 + k, y + 2 * pw);
        p.To(x1 + k, y);
      }
      break;
    }
    case 22:
      walls();
      if (pw <= 0) break;
      for (double y = Y1; y < Y2 - 6 * pw; y += 6 * pw) {
        p.Move(x1, y);
        p.To(x1 + 6 * pw, y + 3 * pw);
        p.To(x1, y + 6 * pw);
        p.Move(x2, y);
        p.To(x2 - 6 * pw, y + 3 * pw);
        p.To(x2, y + 6 * pw);
      }
      break;
    case 23:
      walls();
      if (pw <= 0) break;
      for (double y = Y1; y < Y2 - 8 * pw; y += 8 * pw) {
        p.Move(x1, y);
        p.To(x2, y + 4 * pw);
        p.To(x1, y + 8 * pw);
      }
      break;
    case 24: {
      walls();
      // The step depends on q rather than pw, so q is what must not be zero; a casing narrower
      // than 5 pixels shows its walls only. The right-hand ellipses sit 3 * pw lower than the left
      // ones.
      const int q = Trunc(0.2 * W);
      if (q <= 0) break;
      for (double y = Y1; y < Y2 - 10 * pw; y += 3 * q) {
        canvas.Ellipse(Trunc(x1 + q), Trunc(y + 2 * pw), Trunc(x1 + 2 * q), Trunc(y + 2 * pw + q));
        canvas.Ellipse(Trunc(x2 - 2 * q), Trunc(y + 5 * pw), Trunc(x2 - q), Trunc(y + 5 * pw + q));
      }
      break;
    }
    default: break;
  }
}

void DrawCover(TFenceView&, plat::Canvas& canvas, int symbol, TRect rect, TColor fg, TColor bg, int pw) {
  Pencil p{canvas};
  StartSymbol(canvas, fg, bg, pw);
  const Band b(rect, pw);
  const double x1 = b.x1, x2 = b.x2, Y1 = b.Y1, Y2 = b.Y2;
  // Side parts are sized from the width and reach beyond the rectangle: at 40 pixels wide, a
  // flange sticks out 12 on each side.
  const double d30 = 0.3 * b.W, d15 = 0.15 * b.W;
  const double v = Y1 + 0.3 * (Y2 - Y1);
  auto outline = [&] {
    p.Move(x1, Y1);
    p.To(x1, Y2);
    p.To(x2, Y2);
    p.To(x2, Y1);
    p.To(x1, Y1);
  };
  // Open at the bottom, where the cover meets what lies below it.
  auto threeSides = [&] {
    p.Move(x1, Y2);
    p.To(x1, Y1);
    p.To(x2, Y1);
    p.To(x2, Y2);
  };
  auto flange = [&] {
    outline();
    p.Move(x1 - d30, v);
    p.To(x2 + d30, v);
    p.To(x2 + d30, v + d30);
    p.Line(x1 - d15, v - d15, x1 - d15, v + d15);
  };
  auto legs = [&] {
    p.Line(x1, Y2, x1, Y2 - d30 - 1);
    p.Line(x2, Y2, x2, Y2 - d30 - 1);
  };
  switch (symbol) {
    case 1: outline(); break;
    case 2:
      p.Brush(fg);
      p.Fill(x1, Y1, x2, Y2);
      // What a case leaves in the brush does not reach the next symbol, because each routine sets
      // pen and brush again when it starts.
      p.Brush(bg);
      break;
    case 3: threeSides(); break;
    case 4: flange(); break;
    case 5:
      flange();
      p.Brush(fg);
      p.Rect(x1, Y1, x2, v);
      p.Brush(bg);
      break;
    case 6:
      outline();
      p.Line(x2, Y1, x2 + d15, Y1);
      p.Brush(fg);
      p.Rect(x2 + d15, Y1, x2 + d30, Y1 + d30);
      p.Brush(bg);
      break;
    case 7:
    case 8:
      threeSides();
      p.Line(x2, Y1, x2 + d15, Y1);
      if (symbol == 8) p.Brush(fg);
      p.Rect(x2 + d15, Y1, x2 + d30, Y1 + d30);
      if (symbol == 8) p.Rect(x1, Y1, x2, v);
      break;
    case 9: canvas.RoundRect(Trunc(x1), Trunc(Y1), Trunc(x2), Trunc(Y2), Trunc(d30), Trunc(d30)); break;
    case 10:
      p.Line(x1, Y2, x1, Y1);
      p.Line(x2, Y2, x2, Y1);
      p.Line(x1 - d15, Y1, x2 + d15, Y1);
      break;
    case 11:
      p.Move(x1 - d15, Y1);
      p.To(x1 - d15, Y2 - d30);
      p.To(x2 + d15, Y2 - d30);
      p.To(x2 + d15, Y1);
      p.To(x1 - d15, Y1);
      legs();
      break;
    case 12:
      p.Brush(fg);
      p.Rect(x1 - d15, Y1, x2 + d15, Y2 - d30);
      legs();
      break;
    default: break;
  }
}

void DrawCap(TFenceView&, plat::Canvas& canvas, int symbol, TRect rect, TColor fg, TColor bg, int pw) {
  Pencil p{canvas};
  StartSymbol(canvas, fg, bg, pw);
  const Band b(rect, pw);
  const double x1 = b.x1, x2 = b.x2, Y1 = b.Y1, Y2 = b.Y2;
  const double d40 = 0.4 * b.W, d20 = 0.2 * b.W;
  const double foot = Y2 - 0.3 * (Y2 - Y1);
  auto fill = [&] { p.Fill(x1, Y1, x2, Y2); };
  auto outline = [&] {
    p.Move(x1, Y1);
    p.To(x1, Y2);
    p.To(x2, Y2);
    p.To(x2, Y1);
    p.To(x1, Y1);
  };
  auto openTop = [&] {
    p.Move(x1, Y1);
    p.To(x1, Y2);
    p.To(x2, Y2);
    p.To(x2, Y1);
  };
  // The top line runs over 20% of the width at each side, leaving the middle 60% open.
  auto gapTop = [&] {
    p.Move(x1 + d20, Y1);
    p.To(x1, Y1);
    p.To(x1, Y2);
    p.To(x2, Y2);
    p.To(x2, Y1);
    p.To(x2 - d20, Y1);
  };
  auto footBand = [&] {
    p.Brush(fg);
    p.Rect(x1, foot, x2, Y2);
  };
  auto upperSides = [&] {
    p.Line(x1, Y1, x1, Y1 + d40 + 1);
    p.Line(x2, Y1, x2, Y1 + d40 + 1);
  };
  const QPointF five[5] = {{x1, Y1}, {x1, Y1 + d40}, {(x1 + x2) / 2, Y2}, {x2, Y1 + d40}, {x2, Y1}};
  auto fiveLines = [&] {
    p.PenColor(fg);
    p.Move(five[0].x(), five[0].y());
    for (int i = 1; i < 5; ++i) p.To(five[i].x(), five[i].y());
  };
  switch (symbol) {
    case 1: fill(); outline(); break;
    case 2: fill(); outline(); footBand(); break;
    case 3: p.Brush(fg); fill(); break;
    case 4: fill(); openTop(); break;
    case 5: fill(); openTop(); footBand(); break;
    case 6: fill(); gapTop(); break;
    case 7: fill(); gapTop(); footBand(); break;
    case 8:
    case 9:
      // Symbol 8 draws the polygon's outline in the background colour, so its top edge disappears
      // and fiveLines redraws the other four. Symbol 9 keeps the top edge.
      p.PenColor(symbol == 8 ? bg : fg);
      p.Poly({five[0], five[1], five[2], five[3], five[4]});
      fiveLines();
      break;
    case 10: {
      fill();
      QPainter& painter = canvas.Painter();
      // The arc goes straight to the QPainter, so its state is saved and restored to keep this
      // pen, brush and hint from affecting later drawing.
      painter.save();
      painter.setRenderHint(QPainter::Antialiasing, false);
      painter.setPen(QPen(plat::ToQColor(fg), std::max(1, pw)));
      painter.setBrush(Qt::NoBrush);
      const int ax1 = Trunc(x1), ay1 = Trunc(Y2 - d40), ax2 = Trunc(x2), ay2 = Trunc(Y2);
      // Qt counts angles in sixteenths of a degree, counter-clockwise from three o'clock, so this
      // is the lower half of the ellipse. The box is one pixel smaller because Qt's outline adds
      // the pen's pixel at the right and bottom.
      painter.drawArc(QRect(ax1, ay1, ax2 - ax1 - 1, ay2 - ay1 - 1), 180 * 16, 180 * 16);
      painter.restore();
      p.Line(x1, Y2 - d20 - 1, x1, Y1);
      p.Line(x2, Y2 - d20 - 1, x2, Y1);
      break;
    }
    case 11:
      p.PenColor(bg);
      p.Rect(x1 - d20, Y1 + d40, x2 + d20, Y2);
      p.PenColor(fg);
      p.Move(x1 - d20, Y1 + d40);
      p.To(x2 + d20, Y1 + d40);
      p.To(x2 + d20, Y2);
      p.To(x1 - d20, Y2);
      p.To(x1 - d20, Y1 + d40);
      // Covers the stretch of the lower box's top line between x1 and x2, so that the two parts
      // open into each other. This has to follow the box outline and precede the upper sides.
      p.PenColor(bg);
      p.Rect(x1, Y1, x2, Y1 + d40 + 1);
      p.PenColor(fg);
      upperSides();
      break;
    case 12:
      fill();
      p.Brush(fg);
      p.Rect(x1 - d20, Y1 + d40, x2 + d20, Y2);
      upperSides();
      break;
    default: break;
  }
}

void DrawJointMisc(TFenceView&, plat::Canvas& canvas, int symbol, TRect rect, double iw, TColor fg, TColor bg,
                   int pw) {
  Pencil p{canvas};
  StartSymbol(canvas, fg, bg, pw);
  const Band b(rect, pw);
  const double x1 = b.x1, x2 = b.x2, Y1 = b.Y1, Y2 = b.Y2;
  double d20 = 0.2 * b.W, d40 = 0.4 * b.W;
  // On a flat joint the height sets the measures, so the upper and lower bands of d40 cannot meet:
  // width 40 and height 20 reduce d20 from 8 to 4 and d40 from 16 to 8, leaving 4 pixels between
  // the bands.
  if (0.2 * (Y2 - Y1) < d20) {
    d20 = 0.2 * (Y2 - Y1);
    d40 = 2 * d20;
  }
  // Edges of the narrower part, centred on the joint: for 0 to 40 and iw 20 they are 10 and 31.
  const double xi1 = (x1 + x2) / 2 - iw / 2;
  const double xi2 = xi1 + iw + 1;
  const double ym = (Y1 + Y2) / 2, xm = (x1 + x2) / 2;
  switch (symbol) {
    case 1:
      p.Poly({{x1, Y1 + d40}, {x2, Y1 + d40}, {xi2, Y2 - d40}, {xi1, Y2 - d40}});
      p.Line(x1, Y1 + d40, x2, Y1 + d40);
      p.Line(xi1, Y2 - d40, xi2, Y2 - d40);
      p.Rect(x1, Y1, x2 + 1, Y1 + d40 + 1);
      p.Rect(xi1, Y2 - d40, xi2 + 1, Y2);
      break;
    case 2:
      // The two blocks are filled with a background pen first, then the sides are drawn as open
      // paths, so no line crosses the passage at ym.
      p.PenColor(bg);
      p.Rect(x1, Y1, x2, ym);
      p.Rect(xi1, ym, xi2, Y2);
      p.PenColor(fg);
      p.Move(x1, Y1);
      p.To(x1, ym);
      p.To(xi1, ym);
      p.To(xi1, Y2);
      p.Move(x2, Y1);
      p.To(x2, ym);
      p.To(xi2, ym);
      p.To(xi2, Y2);
      break;
    case 3:
      p.Rect(x1, Y1, x2 + 1, ym);
      p.Rect(xi1, ym, xi2 + 1, Y2);
      break;
    case 4: p.Rect(x1, Y1, x2, Y2); break;
    case 5:
      p.Rect(x1 - d20, Y1, x2 + d20, Y2);
      p.Rect(x1, Y1, x2, Y1 + d40);
      p.Rect(xi1, Y2 - d40, xi2, Y2);
      break;
    case 6:
      p.Rect(x1, Y1, x2, Y1 + d40);
      p.Rect(xi1, Y1 + d40, xi2, Y2 - d40);
      p.Rect(x1, Y2 - d40, x2, Y2);
      break;
    case 7: {
      const double e = 1.2 * d20;
      p.Rect(x1, Y1, x2, Y1 + e + 1);
      p.Rect(x1, Y2 - e, x2, Y2);
      p.Line(xi1, Y1 + e, xi1, Y2 - e);
      p.Line(xi2, Y1 + e, xi2, Y2 - e);
      // The brush changes only now, so the end bands keep the background colour and the two side
      // wedges are filled with the foreground.
      p.Brush(fg);
      p.Poly({{xi1, Y1 + 1.5 * d20}, {x1, Y1 + 1.2 * d40}, {x1, Y2 - 1.2 * d40}, {xi1 - 1, Y2 - 1.5 * d20},
              {xi1 - 1, Y1 + 1.5 * d20}});
      p.Poly({{xi2, Y1 + 1.5 * d20}, {x2, Y1 + 1.2 * d40}, {x2, Y2 - 1.2 * d40}, {xi2, Y2 - 1.5 * d20},
              {xi2, Y1 + 1.5 * d20}});
      break;
    }
    case 8:
      p.Line(x1, Y1, x1, Y2);
      p.Line(x2, Y1, x2, Y2);
      p.Move(xm - 0.5 * d20 - 1, Y1);
      p.To(xm - 0.5 * d20 - 1, ym - d20);
      p.To(x1, ym - d20);
      p.Move(xm + 0.5 * d20 + 1, Y1);
      p.To(xm + 0.5 * d20 + 1, ym);
      p.To(x1, ym);
      p.Brush(fg);
      // Drawn last and outside the left edge, with its right side on x1, where the two bent lines
      // end.
      p.Rect(x1 - d20, ym - d40, x1, ym + d20);
      break;
    case 9: p.Line(xm, Y1, xm, Y2); break;
    case 10:
      p.Line(xm - 0.5 * d20, Y1, xm - 0.5 * d20, Y2);
      p.Line(xm + 0.5 * d20, Y1, xm + 0.5 * d20, Y2);
      break;
    case 11:
    case 12:
      p.Line(xm - 0.5 * d20, Y1, xm - 0.5 * d20, Y1 + d20);
      p.Line(xm + 0.5 * d20, Y1, xm + 0.5 * d20, Y1 + d20);
      if (symbol == 12) p.Brush(fg);
      p.Rect(x1, Y1 + d20, x2, Y2);
      break;
    default: break;
  }
}
