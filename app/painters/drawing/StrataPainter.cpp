/*
 * Paints the section area in layers, where whatever is drawn later covers what came before: strata
 * by kind, faults, borehole columns, crossing sections and, on the screen, the editing marks. For
 * each segment the geometry turns model points into pixel lines and a polygon; the polygon is
 * filled first and its boundaries are stroked over the fill. The canvas's clip is shared by these
 * steps, so each sets or clears it before drawing instead of relying on the one before. Painting
 * also writes to the model, so the view must not be treated as read-only here.
 */
#include "drawing/StrataPainter.h"

#include "Canvas.h"
#include "CanvasHelpers.h"
#include "Prefer.h"
#include "TemplateRecords.h"
#include "Units.h"
#include "drawing/BoreholePlot.h"
#include "drawing/EditedLine.h"
#include "drawing/FenceView.h"
#include "drawing/IntersectionPainter.h"
#include "drawing/PolygonRegionCache.h"
#include "intersections/IntersectingCrossSectionClass.h"
#include "drawing/StyledLines.h"
#include "strata/Numbers.h"
#include "UnscaledRaster.h"

#include <algorithm>
#include <array>

using strata::PixelLine;

namespace {

// Scales the section area's three label fonts (borehole numbers, elevations,
// crossing sections) for one paint and puts the heights back afterwards.
class ScaledLabelFonts {
public:
  ScaledLabelFonts(SFence& fence, double factor)
      : fonts_{&fence.BoreholeFont, &fence.ElevationFont, &fence.XSectionFont} {
    for (std::size_t i = 0; i < fonts_.size(); ++i) {
      saved_[i] = fonts_[i]->lfHeight;
      fonts_[i]->lfHeight = RoundToInt(fonts_[i]->lfHeight * factor);
    }
  }
  // The saved heights are put back because rounding can't be undone by division: 11 at a factor of
  // 0.3 becomes 3, and 3 / 0.3 gives 10. The fence must outlive this object, which holds pointers
  // into it.
  ~ScaledLabelFonts() {
    for (std::size_t i = 0; i < fonts_.size(); ++i)
      fonts_[i]->lfHeight = saved_[i];
  }
  ScaledLabelFonts(const ScaledLabelFonts&) = delete;
  ScaledLabelFonts& operator=(const ScaledLabelFonts&) = delete;

private:
  std::array<LOGFONTA*, 3> fonts_;
  std::array<std::int32_t, 3> saved_{};
};

// A boundary pen; its width is in screen pixels and grows with the output's
// pen scale (1 on the screen).
void UsePen(const TFenceView& view, plat::Canvas& canvas, const TVornPen& pen) {
  // The fraction is cut off, so a width of 1 at a line scale of 3.125 gives 3 pixels.
  canvas.Pen().SetWidth(strata::TruncToInt(pen.Width * view.LineScale));
  canvas.Pen().SetStyle(pen.Style);
  canvas.Pen().SetColor(pen.Color);
}

void ClipToFence(TFenceView& view, plat::Canvas& canvas) {
  const TRect f = view.Geo.StrataFrame();
  canvas.SelectClipRgn(plat::CreateRectRgn(f.Left, f.Top, f.Right, f.Bottom));
}

// A lens or an alteration zone is one closed line.
bool ClosesTopLine(StrataKind pass) { return pass == StrataStruct::Lense || pass == StrataStruct::AlterationZone; }

void DrawTopLine(plat::Canvas& canvas, const PixelLine& top, int style, bool close) {
  if (top.empty())
    return;
  DrawStyledPolyline(canvas, top, style);
  if (close) {
    canvas.MoveTo(top.back().x(), top.back().y());
    StyledLineTo(canvas, top.front().x(), top.front().y(), style);
  }
}

// One usable line is enough, top or bottom. A borrowed line counts however few points it holds
// itself.
bool Drawable(const TFullBoundary& g) {
  return g.Top.Points.size() >= 2 || g.Top.IsBorrowed() || g.Bottom.Points.size() >= 2 || g.Bottom.IsBorrowed();
}

// The selected position of the strata-name list names stratum s.
bool IsSelected(const TFenceView& view, int s) {
  // Positions of 0 and below mean that no stratum is selected. The name list has its own order, so
  // s is mapped to its position there before comparing.
  const int selected = view.Geo.StrataNames.ItemIndex;
  return selected > 0 && view.Geo.ReverseStrataNamesIndex(s) == selected;
}

void FillSegment(TFenceView& view, plat::Canvas& canvas, StrataStruct& stratum, PixelLine polygon,
                 const QString& file) {
  // Written as a negated range test so that a NaN also becomes 1.0; 100 itself is kept.
  if (!(stratum.StretchFactor > 0.0 && stratum.StretchFactor <= 100.0))
    stratum.StretchFactor = 1.0;
  // The polygon was passed by value, so dropping points here leaves the caller's copy whole.
  strata::TStrataGeometry::RemoveOutOfRangePoints(polygon, true, view.Geo.DrawableLimit());
  // On an untransformed raster only the region's pixels count (the clip,
  // the hit tests), and a quicker scan makes them.
  const QRegion region = TPolygonRegionCache::Region(polygon, plat::IsUnscaledRaster(canvas.Painter()));
  // Stored before the early return, so a stratum without a pattern file still gets its region, and
  // an empty polygon replaces an old one.
  stratum.Region.Set(region);
  if (region.isEmpty() || file.isEmpty())
    return;
  const QRect box = region.boundingRect();
  const strata::TStrataGeometry& geo = view.Geo;
  // An alteration zone darkens what lies beneath it instead of covering it.
  const unsigned rop = stratum.StrataType == StrataStruct::AlterationZone ? SRCAND : SRCCOPY;
  // Tiles grow with both output scale and zoom. On a sheet the zoom is 1.0, so a scale of 3.125
  // alone enlarges them.
  FillPatternAreaEx(canvas, file, plat::TRect::FromQRect(box), stratum.Color1, stratum.Color2, stratum.StretchFactor,
                    geo.OutputScaleX * geo.Zoom, geo.OutputScaleY * geo.Zoom, true, true, true, 0.0, 0.0, region,
                    rop);
}

} // namespace

QString PatternFolder(const TFenceView& view) {
  // Without settings there is nothing to fall back on, and the view's folder is returned even when
  // empty.
  if (!view.BitmapFolder.isEmpty() || !view.Settings)
    return view.BitmapFolder;
  return view.Settings->BitmapDirectory;
}

void DrawFenceDiagram(TFenceView& view, plat::Canvas& canvas, bool printing, float scale) {
  // A section without boreholes has no strata or columns of its own, but the
  // sections that cross its path still stand in it.
  const bool boreholes = !view.Doc.Boreholes.empty();
  TIntersectingCrossSectionClass* crossings = view.Doc.Intersections.get();
  if (!boreholes && !crossings)
    return;
  // Lives to the end of the function, so the columns and the crossing sections are both drawn with
  // the scaled heights.
  const ScaledLabelFonts scaled(view.Doc.Template.Fence, view.Geo.FontScale * view.Geo.Zoom);
  canvas.ClearClipRgn();
  if (boreholes) {
    DrawStrata(view, canvas);
    // The boreholes' labels may stand outside the section area.
    canvas.ClearClipRgn();
    for (int i = 0; i < int(view.Doc.Boreholes.size()); ++i)
      PlotBars(view, canvas, i, printing);
    canvas.ClearClipRgn();
  }
  if (crossings) {
    // The plot call receives only the crossings and the canvas, so whatever depends on this view
    // and output must be handed over first.
    SetIntersectionDrawingInputs(view, *crossings, printing, scale);
    PlotIntersectingCrossSections(*crossings, canvas);
  }
  if (!printing && boreholes) {
    DrawLine(view, canvas, view.Geo.EditLine, false);
    DrawRects(view, canvas);
    if (view.DrawEditedLine)
      view.DrawEditedLine(canvas);
  }
  canvas.ClearClipRgn();
}

void DrawStrata(TFenceView& view, plat::Canvas& canvas) {
  for (StrataKind kind : {StrataStruct::Layer, StrataStruct::Intrusion, StrataStruct::Lense,
                          StrataStruct::AlterationZone, StrataStruct::GroundSurface})
    DrawStrataType(view, canvas, kind);
  DrawFaults(view, canvas);
}

void DrawStrataType(TFenceView& view, plat::Canvas& canvas, StrataKind kind) {
  strata::TStrataGeometry& geo = view.Geo;
  std::vector<StrataStruct>& list = view.Doc.Strata;
  const QString folder = PatternFolder(view);
  const bool close = ClosesTopLine(kind);

  for (int s = 0; s < int(list.size()); ++s) {
    if (list[std::size_t(s)].Hidden || list[std::size_t(s)].OnlyForLegend)
      continue;
    const StrataKind own = list[std::size_t(s)].StrataType;
    // The ground surface is stroked in each pass, and the last pass draws nothing else, so its
    // lines end up above the fills of all the other kinds.
    if (own != kind && own != StrataStruct::GroundSurface)
      continue;
    // The Layer pass also refreshes the borrowed lines of the ground surface, which the later
    // passes leave alone.
    for (int g = 0; g < int(list[std::size_t(s)].Segments.size()); ++g) {
      // Boundary upkeep (may report and repair broken references).
      if (kind == StrataStruct::Layer)
        geo.RefreshBorrowedLines(s, g);
      else if (own != StrataStruct::GroundSurface)
        geo.KeepOwnLine(s, g);

      // Taken only after the upkeep, which addresses the segment by index and may change it.
      StrataStruct& stratum = list[std::size_t(s)];
      PixelLine top, bottom;
      const PixelLine polygon = geo.ConvertLayer(stratum, g, top, bottom);
      const TFullBoundary& segment = stratum.Segments[std::size_t(g)];

      if (Drawable(segment) && own != StrataStruct::GroundSurface)
        FillSegment(view, canvas, stratum, polygon, PatternBitmapFile(folder, stratum.Library, stratum.Pattern));

      // The fill was bounded by the polygon's region; the lines are bounded by the section frame.
      ClipToFence(view, canvas);
      if (!top.empty()) {
        UsePen(view, canvas, stratum.BP);
        DrawTopLine(canvas, top, stratum.BP.Style, close);
      }
      if (!bottom.empty()) {
        UsePen(view, canvas, stratum.BBP);
        DrawStyledPolyline(canvas, bottom, stratum.BBP.Style);
      }
    }
  }

  // The selected stratum's outline once more, over the others of its kind.
  if (geo.StrataNames.ItemIndex <= 0)
    return;
  // Drawn after the whole list, so neighbours of the same kind can't cover the outline, though
  // fills of later passes still can.
  const TVornPen selection = SelectedLinePen(view);
  for (int s = 0; s < int(list.size()); ++s) {
    StrataStruct& stratum = list[std::size_t(s)];
    // Here the kind must match exactly, so a selected ground surface is outlined in its own pass
    // alone.
    if (stratum.StrataType != kind || stratum.Hidden || stratum.OnlyForLegend || !IsSelected(view, s))
      continue;
    ClipToFence(view, canvas);
    UsePen(view, canvas, selection);
    for (int g = 0; g < int(stratum.Segments.size()); ++g) {
      PixelLine top, bottom;
      geo.ConvertLayer(stratum, g, top, bottom);
      // Colour and width come from the selection pen, but the line style stays the stratum's own,
      // so it can still be recognised.
      DrawTopLine(canvas, top, stratum.BP.Style, close);
      if (!bottom.empty())
        DrawStyledPolyline(canvas, bottom, stratum.BBP.Style);
    }
  }
}

void DrawFaults(TFenceView& view, plat::Canvas& canvas) {
  strata::TStrataGeometry& geo = view.Geo;
  const TVornPen selection = SelectedLinePen(view);
  for (int s = 0; s < int(view.Doc.Strata.size()); ++s) {
    const StrataStruct& fault = view.Doc.Strata[std::size_t(s)];
    if (fault.StrataType != StrataStruct::Fault)
      continue;
    // Order 1 is used without curve fitting and is also the lower bound with it, so a degree of 0
    // gives 1.
    const int order = fault.UseCurveFit ? std::clamp(geo.CurveFitDegree, 1, strata::MaxCurveOrder) : 1;
    for (int g = 0; g < int(fault.Segments.size()); ++g) {
      geo.KeepOwnLine(s, g);
      const TFullBoundary& segment = fault.Segments[std::size_t(g)];
      const std::vector<MyPoint>& points = segment.Top.Points;
      if (points.empty())
        continue;
      int count = 0;
      PixelLine line = geo.ConvertLine(points, count, true, order, false);
      count = int(line.size());
      // Each end needs its inner neighbour for a direction, so a line of a single point is left as
      // it is.
      if (count >= 2) {
        // The first end, then the last one: carried to the frame when free,
        // joined to the line it lies on when snapped.
        if (!points.front().Snapped) {
          const QPoint q = geo.FindSnapPoint(line[0], line[1]);
          if (q.x() != strata::SnapNone.x() && q.y() != strata::SnapNone.y())
            line[0] = q;
        } else {
          // The call gets an untouched copy beside the line it changes.
          PixelLine work = line;
          geo.SnapToStrata(work, line, 0, count, points.front().Snap, BoundaryType::Top, true);
        }
        // Read again because joining the first end may have changed the number of points, and the
        // last end is found by index.
        count = int(line.size());
        if (!points.back().Snapped) {
          // The end comes first and its inner neighbour second, the mirror of the first end: with
          // 5 points these are line[4] and line[3].
          const QPoint q = geo.FindSnapPoint(line[std::size_t(count - 1)], line[std::size_t(count - 2)]);
          if (q.x() != strata::SnapNone.x() && q.y() != strata::SnapNone.y())
            line[std::size_t(count - 1)] = q;
        } else {
          PixelLine work = line;
          geo.SnapToStrata(work, line, count - 1, count, points.back().Snap, BoundaryType::Top, true);
        }
      }
      ClipToFence(view, canvas);
      UsePen(view, canvas, IsSelected(view, s) ? selection : fault.BP);
      DrawStyledPolyline(canvas, line, fault.BP.Style);
    }
  }
  canvas.ClearClipRgn();
}
