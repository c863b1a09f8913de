/*
 * Draws, hit-tests, drags and edits water-level lines, adding a triangle symbol to what the
 * polyline base class does. HitTest sets SymbolDragging, and the moving and feedback methods use
 * that flag either to handle the symbol here or to pass the call to the base. The symbol's place
 * is kept as a percentage, which SymbolAnchor turns into a point on the line and DragSymbolPreview
 * recomputes from the mouse. Dialog edits and newly added lines go through RunDialog, which
 * replaces both lists together.
 */
#include "editor/WaterLevelClass.h"

#include "Canvas.h"
#include "Dialogs.h"
#include "HoleRecords.h"
#include "editor/WaterLevelForm.h"
#include "strata/Numbers.h"

#include <algorithm>
#include <cmath>

using strata::TruncToInt;

namespace {

const QString kSymbolPrompt = QStringLiteral("Moving Water Level Symbol");

// The outline of a symbol with its apex at (px, py) and half size h.
QPolygon Triangle(int px, int py, int h) {
  // The first point is repeated at the end so that Polyline, which does not close a figure, also
  // draws the third side. Pixel Y grows downwards, so the triangle stands on its tip: apex (100,
  // 50) with h = 10 has corners (110, 40) and (90, 40).
  QPolygon t;
  t << QPoint(px, py) << QPoint(px + h, py - h) << QPoint(px - h, py - h) << QPoint(px, py);
  return t;
}

// The three strokes under the apex.
void Strokes(plat::Canvas& canvas, int px, int py, int h) {
  // Each stroke reaches k * h to either side of the apex: h = 20 gives half lengths 16, 10 and 4.
  // The offsets 0, 3 and 6 are plain pixels and do not grow with h.
  const struct {
    double k;
    int dy;
  } strokes[] = {{0.8, 0}, {0.5, 3}, {0.2, 6}};
  for (const auto& s : strokes)
    canvas.DrawLine(TruncToInt(px - s.k * h), py + s.dy, TruncToInt(px + s.k * h), py + s.dy);
}

} // namespace

TWaterLevelClass::TWaterLevelClass() {
  AddingPrompt = QStringLiteral("Adding Water Level");
  SizingPrompt = QStringLiteral("Sizing Water Level");
  MovePrompt = QStringLiteral("Move Water Level");
  EditPrompt = QStringLiteral("Edit Water Level");
}

// CurrentLevel is not reset and may lie beyond the restored lists, so the methods that use it
// check it first.
void TWaterLevelClass::SetBackUp(TWaterLevelBackUp backUp) {
  WaterLevels = std::move(backUp.Levels);
  Polylines = std::move(backUp.Lines);
}

// ---- the symbol --------------------------------------------------------------

SDoublePoints TWaterLevelClass::SymbolAnchor(int index) const {
  if (Polylines.empty() || !ValidLine(index) || Polylines[std::size_t(index)].Points.empty()) return {0.0, 0.0};
  const auto& pts = Polylines[std::size_t(index)].Points;
  // A line without a paired entry in WaterLevels uses the default percentage.
  const float percent =
      index < int(WaterLevels.size()) ? WaterLevels[std::size_t(index)].Percent : SWaterLevel{}.Percent;
  const float x0 = float(pts.front().X);
  const float xn = float(pts.back().X);
  // The extent runs from the first point to the last, so a line drawn right to left works too.
  // From X 0 to 200, 5 percent gives x = 10.
  const float x = x0 == xn ? x0 : 0.01f * percent * (xn - x0) + x0;
  float y = 0.0f;
  bool found = false;
  // The strict comparisons below rule out vertical segments and so a division by zero. On a
  // segment from (0, 10) to (200, 30), x = 10 gives y = 11. The loop does not stop at a match: if
  // the line doubles back over x, the last matching segment decides.
  for (std::size_t j = 0; j + 1 < pts.size(); ++j) {
    const float xa = float(pts[j].X), xb = float(pts[j + 1].X);
    const float ya = float(pts[j].Y), yb = float(pts[j + 1].Y);
    // Inside the segment, whichever way the line runs.
    if ((xa < x && x < xb) || (xb < x && x < xa)) {
      y = ((x - xa) / (xb - xa)) * (yb - ya) + ya;
      found = true;
    }
  }
  if (!found) {
    // On a vertex (a line of one point included): the first such vertex's
    // elevation.
    for (const SDoublePoints& p : pts)
      if (float(p.X) == x) {
        y = float(p.Y);
        break;
      }
  }
  return {double(x), double(y)};
}

void TWaterLevelClass::DrawSymbol(int index, plat::Canvas& canvas, float scale) {
  if (!BothLists() || index < 0 || index >= int(WaterLevels.size()) || !ValidLine(index)) return;
  const SWaterLevel& level = WaterLevels[std::size_t(index)];
  const double f = double(scale) * Zoom;
  // The scale is remembered without Zoom, for DragSymbolPreview to size its triangle.
  SymbolScale = scale;
  const int h = TruncToInt(level.SymSize * f);
  const SDoublePoints anchor = SymbolAnchor(index);
  const int px = TPolyLineClass::FromRealToPixX(anchor.X);
  const int py = TPolyLineClass::FromRealToPixY(anchor.Y);
  canvas.Brush().Color = level.SymColor;
  canvas.Brush().Style = plat::bsSolid;
  canvas.Pen().SetColor(level.SymColor);
  canvas.Pen().SetStyle(plat::psSolidPen);
  canvas.Pen().SetWidth(TruncToInt(level.SymLineWidth * f));
  canvas.Pen().SetMode(plat::pmCopy);
  // Polygon fills with the brush set above; Polyline leaves the inside unpainted.
  if (level.Type == 0)
    canvas.Polygon(Triangle(px, py, h));
  else
    canvas.Polyline(Triangle(px, py, h));
  Strokes(canvas, px, py, h);
}

bool TWaterLevelClass::SymbolHit(const QPoint& mouse, int index) const {
  if (!BothLists() || !ValidLine(index) || index >= int(WaterLevels.size())) return false;
  const SDoublePoints anchor = SymbolAnchor(index);
  const double dx = TPolyLineClass::FromRealToPixX(anchor.X) - mouse.x();
  const double dy = TPolyLineClass::FromRealToPixY(anchor.Y) - mouse.y();
  // The distance is measured to the apex, not to the triangle's body, and truncated before the
  // comparison: with a PickWidth of 8, 7.9 pixels is a hit and 8.0 is not.
  const int d = TruncToInt(std::sqrt(dx * dx + dy * dy));
  return d < PickWidth;
}

void TWaterLevelClass::DrawHandle(plat::Canvas& canvas, int x, int y, float scale) {
  TPolyLineClass::DrawHandle(canvas, x, y, scale);
  DrawSymbol(CurrentLevel, canvas, scale);
}

// A hidden line hides its symbol as well, whatever ShowSymbol says.
void TWaterLevelClass::DrawAll(plat::Canvas& canvas, float scale) {
  canvas.Pen().SetMode(plat::pmCopy);
  for (int i = 0; i < int(WaterLevels.size()); ++i) {
    const SWaterLevel& level = WaterLevels[std::size_t(i)];
    if (!level.ShowWaterLevel) continue;
    DrawOne(i, canvas, scale);
    if (level.ShowSymbol) DrawSymbol(i, canvas, scale);
  }
}

// ---- hit tests -------------------------------------------------------------------

bool TWaterLevelClass::HitTest(const QPoint& mouse) {
  // Cleared before any test, so a press that misses the symbols is left to the base class in the
  // methods that follow.
  SymbolDragging = false;
  if (!BothLists()) return false;
  // Symbols are tried before lines: a symbol sits on its line, and the base test could otherwise
  // claim the press. Only indexes present in both lists are tried, and the lowest one hit wins.
  const int n = int(std::min(Polylines.size(), WaterLevels.size()));
  for (int i = 0; i < n; ++i) {
    if (!SymbolHit(mouse, i)) continue;
    CurrentLevel = i;
    SetImageCursor(Qt::DragMoveCursor);
    ShowPrompt(QStringLiteral("Move Water Level Symbol"));
    Mode = MoveMode;
    ActivePoint = -1;
    Select(i);
    SymbolDragging = true;
    return true;
  }
  const bool hit = TPolyLineClass::HitTest(mouse);
  // Keeps the symbol and dialog methods on the line the base class has just selected.
  if (hit) CurrentLevel = SelectedIndex;
  return hit;
}

void TWaterLevelClass::UpdateCursor(const QPoint& mouse) {
  if (SymbolHit(mouse, CurrentLevel)) {
    SetImageCursor(Qt::DragMoveCursor);
    ShowPrompt(kSymbolPrompt);
    return;
  }
  TPolyLineClass::UpdateCursor(mouse);
}

// ---- dragging the symbol -----------------------------------------------------------

void TWaterLevelClass::MovingMouseDown(int x, int y) {
  if (!SymbolDragging) {
    TPolyLineClass::MovingMouseDown(x, y);
    return;
  }
  // The symbol's position changes while the mouse moves: the snapshot comes first.
  RequestUndoSnapshot();
  AnchorX = x;
  AnchorY = y;
  Dragging = true;
  ShowPrompt(kSymbolPrompt);
  ShowPrompt(QStringLiteral("Drag the mouse button to the new point and then release the button."));
  Capture(true);
  FeedbackShown = true;
  // No preview is drawn until the first move supplies an X.
  previewShown_ = false;
}

void TWaterLevelClass::MovingMouseMove(int x, int y) {
  if (!SymbolDragging) {
    TPolyLineClass::MovingMouseMove(x, y);
    return;
  }
  if (!Dragging) return;
  ShowPrompt(MovePrompt);
  previewX_ = x;
  previewShown_ = true;
  // Without a canvas this call only updates Percent. DrawFeedback later calls it again with a
  // canvas and the stored X to draw the preview.
  DragSymbolPreview(nullptr, x);
  NotifyFeedback();
}

void TWaterLevelClass::MovingMouseUp(int x, int y) {
  if (!SymbolDragging) {
    TPolyLineClass::MovingMouseUp(x, y);
    return;
  }
  // The last move has already stored Percent, so the release only ends the drag and its
  // coordinates are not used. The flags are cleared before NotifyFeedback so that a redraw finds
  // no preview to draw.
  if (!Dragging) return;
  ShowPrompt(QString());
  FeedbackShown = false;
  previewShown_ = false;
  Capture(false);
  Dragging = false;
  SymbolDragging = false;
  NotifyFeedback();
}

void TWaterLevelClass::DragSymbolPreview(plat::Canvas* canvas, int mouseX) {
  if (!BothLists()) return;
  const int current = CurrentLevel;
  if (!ValidLine(current) || current >= int(WaterLevels.size())) return;
  const auto& pts = Polylines[std::size_t(current)].Points;
  if (pts.empty()) return;
  const int x0 = TPolyLineClass::FromRealToPixX(pts.front().X);
  const int xn = TPolyLineClass::FromRealToPixX(pts.back().X);
  if (xn != x0) {
    // With the line's ends at pixels 100 and 300, a mouse at 150 gives 25 percent. For a line
    // running right to left both differences change sign, so the formula still holds. Beyond
    // either end the last percentage is kept.
    const double p = 100.0 * (mouseX - x0) / double(xn - x0);
    if (p >= 0.0 && p <= 100.0) WaterLevels[std::size_t(current)].Percent = float(p);
  }
  if (!canvas) return;
  const SDoublePoints anchor = SymbolAnchor(current);
  const int px = TPolyLineClass::FromRealToPixX(anchor.X);
  const int py = TPolyLineClass::FromRealToPixY(anchor.Y);
  const int h = TruncToInt(DragSymbolSize * SymbolScale);
  canvas->Brush().Color = clBlue;
  canvas->Brush().Style = plat::bsSolid;
  canvas->Polygon(Triangle(px, py, h));
  Strokes(*canvas, px, py, h);
}

void TWaterLevelClass::DrawFeedback(plat::Canvas& canvas) {
  if (!SymbolDragging) {
    TPolyLineClass::DrawFeedback(canvas);
    return;
  }
  if (!FeedbackShown || !Dragging) return;
  canvas.Pen().SetMode(plat::pmCopy);
  canvas.Pen().SetColor(clBlue);
  canvas.Pen().SetWidth(1);
  canvas.Pen().SetStyle(plat::psDashPen);
  if (!Working.Points.empty()) DrawScreenPolyline(canvas, Working);
  if (previewShown_) DragSymbolPreview(&canvas, previewX_);
}

// ---- dialogs --------------------------------------------------------------------------

bool TWaterLevelClass::RunDialog(std::vector<SRealPolyline> lines, std::vector<SWaterLevel> levels, int current) {
  // The form owns its own lists, so Cancel leaves the object's lists untouched and requests no
  // snapshot.
  TWaterLevelForm form(Host.DialogParent);
  form.Lines = std::move(lines);
  form.Levels = std::move(levels);
  form.CurrentLevel = current;
  if (plat::ShowModal(form) != plat::mrOk) return false;
  // Undo gives back both lists as they were before the dialog.
  RequestUndoSnapshot();
  Polylines = form.Lines;
  WaterLevels = form.Levels;
  return true;
}

void TWaterLevelClass::FinishAdding() {
  Adding = false;
  ShowPrompt(QStringLiteral("Left Click again to add another point, or right click to finish adding points."));
  if (FeedbackShown) {
    FeedbackShown = false;
    Capture(false);
    NotifyFeedback();
  }
  std::vector<SRealPolyline> lines = Polylines;
  std::vector<SWaterLevel> levels = WaterLevels;
  // The two lists stay paired in the dialog.
  lines.resize(std::min(lines.size(), levels.size()));
  levels.resize(lines.size());
  SRealPolyline added;
  added.Points = ToRealPoints(Working.Points);
  added.Pen = NewLinePen;
  lines.push_back(added);
  levels.push_back(SWaterLevel{});
  // Taken before the lists are moved away. With three lines and two levels, both copies are cut to
  // two and the new pair gets index 2.
  const int current = int(lines.size()) - 1;
  // The result is not needed: the new line enters the object only on OK, and the placement is
  // cleaned up the same way after Cancel.
  RunDialog(std::move(lines), std::move(levels), current);
  Dragging = false;
  EndPlacement();
  ClearWorkingPoints();
  ClearSelection();
  SetImageCursor(Qt::ArrowCursor);
}

void TWaterLevelClass::EditMouseDown() {
  if (!BothLists()) return;
  // An index out of range falls back to the first water level, which exists because BothLists
  // held.
  const int current = CurrentLevel >= 0 && CurrentLevel < int(WaterLevels.size()) ? CurrentLevel : 0;
  if (RunDialog(Polylines, WaterLevels, current)) ShowPrompt(QStringLiteral("Modified"));
  RepaintPage();
}

void TWaterLevelClass::EditAll() { EditMouseDown(); }

// ---- the line from the wells -------------------------------------------------------------

bool TWaterLevelClass::BuildFromWells(const std::vector<hole>& boreholes) {
  // The old water levels are dropped before any reading is looked at, so they are gone even when
  // the build returns false.
  Polylines.assign(1, SRealPolyline{});
  WaterLevels.assign(1, SWaterLevel{});
  auto& pts = Polylines.front().Points;
  for (const hole& h : boreholes)
    for (const SLogWell3& well : h.LogWells)
      for (const SWell3WaterLevels& reading : well.WaterLevels)
        if (reading.Symbol == 1) pts.push_back({h.HorzCoor, h.Elevation - reading.Depth});
  // Cleared on failure too, so a build without readings does not leave the request pending.
  AutoBuildPending = false;
  if (pts.empty()) {
    Polylines.clear();
    WaterLevels.clear();
    return false;
  }
  // The readings stay in borehole order, without sorting. The two added ends start level with
  // their neighbours, so a single reading gives a horizontal line.
  pts.insert(pts.begin(), SDoublePoints{XMin, pts.front().Y});
  pts.push_back({XMax, pts.back().Y});
  Polylines.front().Pen = NewLinePen;
  const std::size_t n = pts.size() - 1;  // last index
  // Example for the left end: XMin 0 with readings (10, 50) and (20, 48) gives 50 - 10 * (-2) / 10
  // = 52.
  if (pts.size() > 2) {
    // The ends continue the lines through their neighbours; two neighbours
    // at the same distance leave the end level with its neighbour.
    if (pts[2].X != pts[1].X)
      pts[0].Y = pts[1].Y - (pts[1].X - pts[0].X) * (pts[2].Y - pts[1].Y) / (pts[2].X - pts[1].X);
    // The right end mirrors this: with XMax 30 the same readings give 46.
    const SDoublePoints a = pts[n - 2], b = pts[n - 1];
    if (a.X != b.X) pts[n].Y = b.Y - (b.X - pts[n].X) * (a.Y - b.Y) / (a.X - b.X);
  }
  return true;
}
