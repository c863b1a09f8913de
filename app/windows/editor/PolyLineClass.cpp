/*
 * Edits open lines held in world coordinates by way of pixel copies. The transforms at the top
 * serve drawing, hit tests and dragging alike, so the view values must be set before any of these
 * run. HitTest chooses Mode and the active line and point, and MouseDown, MouseMove and MouseUp
 * then act on that choice. A drag changes only the pixel copies Working and Dragged until EndDrag
 * writes the line back. New lines gather their clicks in Working too, and FinishAdding passes them
 * through the dialog, whose OK replaces the whole list.
 */
#include "editor/PolyLineClass.h"

#include "Canvas.h"
#include "Dialogs.h"
#include "MessageNumbers.h"
#include "Messages.h"
#include "StatusBarMsg.h"
#include "drawing/StyledLines.h"
#include "editor/PolylineForm.h"
#include "strata/Numbers.h"

#include <QApplication>
#include <QWidget>
#include <cmath>

using strata::TruncToInt;

namespace {

// A scale usable as a divisor: anything not positive and finite stands for
// one unit per pixel.
double Usable(double unitsPerPixel) {
  // NaN fails the comparison with zero and infinity fails isfinite, so both end up as 1.0 like
  // zero and negative scales.
  return (unitsPerPixel > 0.0 && std::isfinite(unitsPerPixel)) ? unitsPerPixel : 1.0;
}

const QString kNextPointPrompt = QStringLiteral("Drag the mouse button to the next point and then click the button.");
const QString kFinishedPrompt =
    QStringLiteral("Left Click again to add another point, or right click to finish adding points.");
const QString kDragPrompt = QStringLiteral("Drag the mouse button to the new point and then release the button.");

// Searches by object name on each call. The result is 0 while no such window exists, and
// ShowPrompt then sends nothing.
plat::HWND MainWindowHandle() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QLatin1String("MainForm")) return plat::WindowHandle(w);
  return 0;
}

} // namespace

// A virtual call made in a constructor runs this class's own ClearSelection, even when the object
// is of a derived class.
TPolyLineClass::TPolyLineClass() { ClearSelection(); }

// ---- host --------------------------------------------------------------------

void TPolyLineClass::SetImageCursor(Qt::CursorShape shape) {
  // The shape is remembered even when no hook is set, so Cursor tells the last request, not what
  // the screen shows.
  Cursor = shape;
  if (Host.SetCursor) Host.SetCursor(shape);
}

void TPolyLineClass::NotifyFeedback() {
  if (Host.FeedbackChanged) Host.FeedbackChanged();
}

void TPolyLineClass::Capture(bool on) {
  if (Host.CaptureMouse) Host.CaptureMouse(on);
}

void TPolyLineClass::RepaintPage() {
  if (Host.Repaint) Host.Repaint();
}

void TPolyLineClass::EndPlacement() {
  if (Host.EndPlacement) Host.EndPlacement();
}

void TPolyLineClass::ShowPrompt(const QString& text) {
  const plat::HWND target = Host.MainWindow ? Host.MainWindow : MainWindowHandle();
  if (!target) return;
  // The message carries the address of this local, so the receiver has to take the text before it
  // returns and must not keep the pointer.
  tagSTATUSBARMSG msg;
  msg.Panel = 0;
  msg.Text = text;
  plat::SendMessage(target, WM_MAINFORM_STATUSBARTEXT, 0, reinterpret_cast<plat::LPARAM>(&msg));
}

void TPolyLineClass::RequestUndoSnapshot() {
  if (Host.EditorWindow) plat::SendMessage(Host.EditorWindow, WM_EDITOR_UNDOSNAPSHOT, 0, 0);
}

// ---- setters -----------------------------------------------------------------

void TPolyLineClass::SetExtents(double xMin, double xMax, double bottom, double top) {
  // The transforms here use only XMin and TopElevation, the world values of the fence's left and
  // top edges; the other two extents are just stored.
  XMin = xMin;
  XMax = xMax;
  BottomElevation = bottom;
  TopElevation = top;
}

void TPolyLineClass::SetScales(double x, double y) {
  // Stored unchecked; the world transforms pass the scales through Usable each time they read
  // them.
  ScaleX = x;
  ScaleY = y;
}

void TPolyLineClass::SetPageScales(double x, double y) {
  PageScaleX = x;
  PageScaleY = y;
}

// ---- transforms ----------------------------------------------------------------

int TPolyLineClass::FromRealToPixX(double x) const { return TruncToInt((x - XMin) / Usable(ScaleX) + FenceRect.Left); }

// Elevation grows upwards and pixels downwards, so the distance is measured from the top. With
// TopElevation 100, ScaleY 0.5 and FenceRect.Top 20, elevation 90 gives 20 + 10 / 0.5 = 40.
int TPolyLineClass::FromRealToPixY(double y) const {
  return TruncToInt(FenceRect.Top + (TopElevation - y) / Usable(ScaleY));
}

double TPolyLineClass::FromPixToRealX(int px) const { return double(px - FenceRect.Left) * Usable(ScaleX) + XMin; }

// Inverse of FromRealToPixY except for the fraction cut off there. With top 100, scale 0.5 and
// fence top 20, elevation 90.2 goes to pixel 39 (from 39.6) and comes back as 90.5.
double TPolyLineClass::FromPixToRealY(int py) const {
  return TopElevation - double(py - FenceRect.Top) * Usable(ScaleY);
}

int TPolyLineClass::FromPageToPixX(int x) const { return TruncToInt(x / Usable(PageScaleX) + PageRect.Left); }

// Page units are measured down from the page's top like pixels, so Y isn't flipped here as it is
// for elevations.
int TPolyLineClass::FromPageToPixY(int y) const { return TruncToInt(y / Usable(PageScaleY) + PageRect.Top); }

int TPolyLineClass::FromPixToPageX(int px) const { return TruncToInt(double(px - PageRect.Left) * PageScaleX); }

int TPolyLineClass::FromPixToPageY(int py) const { return TruncToInt(double(py - PageRect.Top) * PageScaleY); }

// Pen and Selected travel with the points, so that ToRealPolyline can give back a complete line
// after a drag.
SScreenPolyline TPolyLineClass::ToScreenPolyline(const SRealPolyline& line) const {
  SScreenPolyline s;
  s.Points.reserve(line.Points.size());
  for (const SDoublePoints& p : line.Points) s.Points.emplace_back(FromRealToPixX(p.X), FromRealToPixY(p.Y));
  s.Pen = line.Pen;
  s.Selected = line.Selected;
  return s;
}

SRealPolyline TPolyLineClass::ToRealPolyline(const SScreenPolyline& line) const {
  SRealPolyline r;
  r.Points = ToRealPoints(line.Points);
  r.Pen = line.Pen;
  r.Selected = line.Selected;
  return r;
}

std::vector<SDoublePoints> TPolyLineClass::ToRealPoints(const std::vector<QPoint>& points) const {
  std::vector<SDoublePoints> out;
  out.reserve(points.size());
  for (const QPoint& p : points) out.push_back({FromPixToRealX(p.x()), FromPixToRealY(p.y())});
  return out;
}

// ---- drawing on the page ---------------------------------------------------------

void TPolyLineClass::DrawAll(plat::Canvas& canvas, float scale) {
  // Set once for the whole list; DrawOne called by itself draws with the mode the canvas already
  // has.
  canvas.Pen().SetMode(plat::pmCopy);
  for (int i = 0; i < int(Polylines.size()); ++i) DrawOne(i, canvas, scale);
}

void TPolyLineClass::DrawOne(int i, plat::Canvas& canvas, float scale) {
  if (!ValidLine(i)) return;
  const SRealPolyline& line = Polylines[std::size_t(i)];
  const int n = int(line.Points.size());
  if (n < 2) return;
  // The pen width grows with both the scale passed in and the stored Zoom: width 3 at scale 1.0
  // and Zoom 2.0 gives 6.
  const int width = TruncToInt(double(line.Pen.Width) * scale * Zoom);
  for (int j = 0; j + 1 < n; ++j) {
    const int x1 = FromRealToPixX(line.Points[std::size_t(j)].X);
    const int y1 = FromRealToPixY(line.Points[std::size_t(j)].Y);
    const int x2 = FromRealToPixX(line.Points[std::size_t(j) + 1].X);
    const int y2 = FromRealToPixY(line.Points[std::size_t(j) + 1].Y);
    // DrawStyledLine takes both X values first and then both Y values, unlike Canvas::DrawLine,
    // which takes point by point.
    DrawStyledLine(canvas, x1, x2, y1, y2, width, line.Pen.Style, line.Pen.Color);
    if (line.Selected) {
      DrawHandle(canvas, x1, y1, scale);
      // Each segment draws the handle of its start point only; the last one adds its end, so n
      // points get n handles and none is drawn twice.
      if (j + 2 == n) DrawHandle(canvas, x2, y2, scale);
    }
  }
}

void TPolyLineClass::DrawHandle(plat::Canvas& canvas, int x, int y, float scale) {
  // Half the side of the square: PickWidth 8 at scale 1.0 gives 4, a handle 8 pixels wide. Scan
  // reaches the full PickWidth to each side, so the area that reacts is twice as wide as the
  // handle.
  const int h = TruncToInt(PickWidth * 0.5 * scale);
  const TColor saved = canvas.Pen().Color();
  canvas.Pen().SetColor(clBlue);
  canvas.Rectangle(x - h, y - h, x + h, y + h);
  // Restores the colour, as the caller's drawing goes on with the same pen.
  canvas.Pen().SetColor(saved);
}

void TPolyLineClass::DrawHandleDC(plat::Canvas& canvas, int x, int y) {
  const int h = TruncToInt(PickWidth * 0.5);
  canvas.Rectangle(x - h, y - h, x + h, y + h);
}

void TPolyLineClass::ClearWorkingPoints() { Working.Points.clear(); }

// ---- rubber bands --------------------------------------------------------------

void TPolyLineClass::DrawFeedback(plat::Canvas& canvas) {
  // The window may ask for the overlay at any time; without a band under way nothing is drawn and
  // the pen stays as it was.
  if (!FeedbackShown) return;
  canvas.Pen().SetMode(plat::pmCopy);
  canvas.Pen().SetColor(clBlue);
  canvas.Pen().SetWidth(1);
  canvas.Pen().SetStyle(plat::psDashPen);
  if (Adding)
    DrawAddingBand(canvas);
  else if (Dragging)
    DrawScreenPolyline(canvas, Dragged);
}

void TPolyLineClass::DrawAddingBand(plat::Canvas& canvas) {
  // back() on an empty vector is undefined, and before the first click there is no point to
  // stretch the band from.
  if (Working.Points.empty()) return;
  const QPoint& last = Working.Points.back();
  canvas.DrawLine(last.x(), last.y(), MouseX, MouseY);
  DrawScreenPolyline(canvas, Working);
}

void TPolyLineClass::DrawScreenPolyline(plat::Canvas& canvas, const SScreenPolyline& line) {
  // Starting at 1 pairs each point with the one before it, so an empty line or a single point
  // draws nothing.
  for (std::size_t j = 1; j < line.Points.size(); ++j)
    canvas.DrawLine(line.Points[j - 1].x(), line.Points[j - 1].y(), line.Points[j].x(), line.Points[j].y());
}

// ---- hit tests -----------------------------------------------------------------

TPolyLineClass::ScanHit TPolyLineClass::Scan(const QPoint& mouse, bool forCursor) {
  const int pw = PickWidth;
  for (int i = 0; i < int(Polylines.size()); ++i) {
    const SRealPolyline& line = Polylines[std::size_t(i)];
    const int n = int(line.Points.size());
    ScanHit hit;
    bool found = false;
    for (int j = 0; j + 1 < n; ++j) {
      const bool lastSegment = j == n - 2;
      const int x1 = FromRealToPixX(line.Points[std::size_t(j)].X);
      const int y1 = FromRealToPixY(line.Points[std::size_t(j)].Y);
      const int x2 = FromRealToPixX(line.Points[std::size_t(j) + 1].X);
      const int y2 = FromRealToPixY(line.Points[std::size_t(j) + 1].Y);
      const double dx = 0.005 * (x2 - x1);
      const double dy = 0.005 * (y2 - y1);
      // Tests 201 evenly spaced samples, each with a box of PickWidth around it. On a segment 200
      // pixels long they lie 1 pixel apart: a mouse at pixel 9 first meets sample 2 and takes the
      // start point, at 50 it meets sample 43, the edit zone, and at 90 sample 83, the move zone.
      // A segment of zero length is decided at sample 0 as its start point.
      for (int k = 0; k <= 200; ++k) {
        const int sx = TruncToInt(x1 + k * dx);
        const int sy = TruncToInt(y1 + k * dy);
        // The box is half open: a mouse exactly pw to the left of or above the sample counts, one
        // exactly pw to the right or below doesn't.
        if (mouse.x() < sx - pw || mouse.x() >= sx + pw || mouse.y() < sy - pw || mouse.y() >= sy + pw) continue;
        found = true;
        bool decided = true;
        if (k < 3) {
          hit.Mode = SizeMode;
          hit.Point = j;
        } else if (k >= 80 && k < 120) {
          hit.Mode = MoveMode;
          hit.Point = -1;
        } else if (!lastSegment) {
          hit.Mode = EditMode;
          hit.Point = -1;
        } else if (k >= 198) {
          hit.Mode = SizeMode;
          hit.Point = j + 1;
        } else {
          // Outside its end and middle zones the last segment decides nothing yet. A click goes on
          // to later samples: on a last segment 100 pixels long, a mouse at pixel 35 first meets
          // sample 56, undecided, and then sample 80, which gives MoveMode.
          decided = false;
        }
        if (decided) {
          hit.Decided = true;
          hit.Polyline = i;
          // Leaves only the samples; the line's later segments are still scanned and may overwrite
          // the result. An inner vertex depends on this: the segment before it says EditMode, then
          // the one starting there says SizeMode with that point.
          break;
        }
        if (forCursor) break;
      }
    }
    // An undecided hover still reports its line, which lets UpdateCursor tell it from empty
    // ground.
    if (hit.Decided || (forCursor && found)) {
      hit.Polyline = i;
      return hit;
    }
  }
  return {};
}

void TPolyLineClass::ShowZone(std::uint8_t mode) {
  switch (mode) {
  case SizeMode:
    SetImageCursor(Qt::DragMoveCursor);
    ShowPrompt(SizingPrompt);
    break;
  case MoveMode:
    SetImageCursor(Qt::SizeAllCursor);
    ShowPrompt(MovePrompt);
    break;
  case EditMode:
    SetImageCursor(Qt::ArrowCursor);
    ShowPrompt(EditPrompt);
    break;
  default: break;
  }
}

bool TPolyLineClass::HitTest(const QPoint& mouse) {
  const ScanHit hit = Scan(mouse, false);
  // A miss also puts Mode back to IdleMode, so a MouseDown that follows does nothing.
  if (!hit.Decided) {
    ClearSelection();
    return false;
  }
  Mode = hit.Mode;
  ActivePoint = hit.Point;
  ActivePolyline = hit.Polyline;
  ShowZone(hit.Mode);
  Select(hit.Polyline);
  return true;
}

void TPolyLineClass::UpdateCursor(const QPoint& mouse) {
  const ScanHit hit = Scan(mouse, true);
  if (hit.Polyline < 0) {
    SetImageCursor(Qt::ArrowCursor);
    ShowPrompt(QString());
    return;
  }
  // Over a line but in no zone, the cursor and prompt stay as they were.
  if (hit.Decided) ShowZone(hit.Mode);
}

void TPolyLineClass::Select(int i) {
  // An index out of range leaves the current selection alone.
  if (!ValidLine(i)) return;
  HasSelection = true;
  Polylines[std::size_t(i)].Selected = true;
  SelectedIndex = i;
}

void TPolyLineClass::ClearSelection() {
  SelectedIndex = NoSelection;
  HasSelection = false;
  ActivePolyline = 0;
  ActivePoint = -1;
  Mode = IdleMode;
  for (SRealPolyline& line : Polylines) line.Selected = false;
}

// ---- mouse dispatch ---------------------------------------------------------------

void TPolyLineClass::MouseDown(int x, int y) {
  // Mode must come from a HitTest made before the press. It stays set after the release, so the
  // move handlers check for working points themselves.
  switch (Mode) {
  case SizeMode:
    SizingMouseDown(x, y);
    break;
  case MoveMode:
    MovingMouseDown(x, y);
    break;
  case EditMode: EditMouseDown(); break;
  default: break;
  }
}

void TPolyLineClass::MouseMove(int x, int y) {
  switch (Mode) {
  case SizeMode: SizingMouseMove(x, y); break;
  case MoveMode: MovingMouseMove(x, y); break;
  default: break;
  }
}

void TPolyLineClass::MouseUp(int x, int y) {
  switch (Mode) {
  case SizeMode: SizingMouseUp(x, y); break;
  case MoveMode: MovingMouseUp(x, y); break;
  // EditMode needs no case here or in MouseMove, since its dialog has already run and closed
  // within MouseDown.
  default: break;
  }
}

// ---- adding -------------------------------------------------------------------------

void TPolyLineClass::AddingMouseDown(int x, int y) {
  if (!Adding) return;
  SetImageCursor(Qt::CrossCursor);
  AnchorX = x;
  AnchorY = y;
  Working.Points.emplace_back(x, y);
  ShowPrompt(kNextPointPrompt);
  // The mouse is captured at the first click only and stays captured over the later ones until
  // FinishAdding releases it.
  if (!FeedbackShown) {
    Capture(true);
    FeedbackShown = true;
  }
  NotifyFeedback();
}

void TPolyLineClass::AddingMouseUp(int, int) {}

void TPolyLineClass::AddingMouseMove(int x, int y) {
  if (!Adding || Working.Points.empty()) return;
  MouseX = x;
  MouseY = y;
  NotifyFeedback();
}

void TPolyLineClass::FinishAdding() {
  // Cleared before the dialog opens, so mouse events that arrive meanwhile add no points and move
  // no band.
  Adding = false;
  ShowPrompt(kFinishedPrompt);
  if (FeedbackShown) {
    FeedbackShown = false;
    // The capture must end before the modal dialog starts, which needs the mouse itself.
    Capture(false);
    NotifyFeedback();
  }
  {
    TPolylineForm form(Host.DialogParent);
    form.Polylines = Polylines;
    SRealPolyline added;
    added.Points = ToRealPoints(Working.Points);
    added.Pen = {clBlue, psSolid, 3};
    added.Selected = false;
    form.Polylines.push_back(added);
    // Opens the dialog on the new line, the last in its copy of the list. Cancel drops that copy,
    // and with it both the new line and any edits to the others.
    form.CurrentPolyline = int(form.Polylines.size()) - 1;
    if (plat::ShowModal(form) == plat::mrOk) {
      // The snapshot comes before the assignment, so undo returns to the list without the new
      // line.
      RequestUndoSnapshot();
      Polylines = form.Polylines;
    }
  }
  Dragging = false;
  EndPlacement();
  // Only now may the points go: the dialog's line was built from them, and a later adding must
  // start empty.
  ClearWorkingPoints();
  ClearSelection();
  SetImageCursor(Qt::ArrowCursor);
}

// ---- sizing and moving -----------------------------------------------------------------

void TPolyLineClass::StartDrag(const QString& firstPrompt) {
  // With no valid line Dragging stays false and Working stays empty, so the moves and the release
  // that follow do nothing.
  if (!ValidLine(ActivePolyline)) return;
  // The snapshot is taken before anything of the line changes, so that undo
  // gives back the line as it was before the drag.
  RequestUndoSnapshot();
  Dragging = true;
  ShowPrompt(firstPrompt);
  Working = ToScreenPolyline(Polylines[std::size_t(ActivePolyline)]);
  // Both copies start equal. Working stays fixed as the reference for the whole drag while Dragged
  // follows the mouse, and EndDrag compares the two to see whether anything moved.
  Dragged = Working;
  ShowPrompt(kDragPrompt);
  Capture(true);
  FeedbackShown = true;
  NotifyFeedback();
}

void TPolyLineClass::EndDrag() {
  ShowPrompt(QString());
  // A line let go where it was keeps its points as they are: taken to the
  // screen's pixels and back they would move a little.
  const bool moved = Dragged.Points != Working.Points;
  Working = Dragged;
  // The index is checked again, since the list is public and may have been replaced during the
  // drag.
  if (moved && ValidLine(ActivePolyline)) Polylines[std::size_t(ActivePolyline)] = ToRealPolyline(Working);
  // Empty working points are what make later mouse moves harmless while Mode still says size or
  // move.
  ClearWorkingPoints();
  FeedbackShown = false;
  Capture(false);
  Dragging = false;
  NotifyFeedback();
}

void TPolyLineClass::SizingMouseDown(int x, int y) {
  MouseX = x;
  MouseY = y;
  StartDrag(SizingPrompt);
}

void TPolyLineClass::SizingMouseMove(int x, int y) {
  if (Working.Points.empty()) return;
  // Starts afresh from the picked line, so just the active point differs from it however many
  // moves came before.
  Dragged = Working;
  ShowPrompt(SizingPrompt);
  if (ActivePoint >= 0 && ActivePoint < int(Dragged.Points.size()))
    Dragged.Points[std::size_t(ActivePoint)] = QPoint(x, y);
  NotifyFeedback();
}

void TPolyLineClass::SizingMouseUp(int, int) {
  if (!Dragging) return;
  EndDrag();
}

void TPolyLineClass::MovingMouseDown(int x, int y) {
  AnchorX = x;
  AnchorY = y;
  StartDrag(MovePrompt);
}

void TPolyLineClass::MovingMouseMove(int x, int y) {
  if (Working.Points.empty()) return;
  ShowPrompt(MovePrompt);
  const int dx = x - AnchorX;
  const int dy = y - AnchorY;
  Dragged = Working;
  // The offset is the whole way from the press, applied to the original points and not to the last
  // Dragged. Pressed at (100, 100) with the mouse now at (110, 95), each point lies (10, -5) from
  // where it began.
  for (QPoint& p : Dragged.Points) p += QPoint(dx, dy);
  NotifyFeedback();
}

void TPolyLineClass::MovingMouseUp(int, int) {
  // A release without a started drag, as when StartDrag found no valid line, must not write
  // Dragged back.
  if (!Dragging) return;
  EndDrag();
}

// ---- the dialog -------------------------------------------------------------------------

void TPolyLineClass::EditMouseDown() {
  {
    TPolylineForm form(Host.DialogParent);
    form.Polylines = Polylines;
    // The dialog works on a copy, and an active index that no longer fits the list falls back to
    // the first line.
    form.CurrentPolyline = ValidLine(ActivePolyline) ? ActivePolyline : 0;
    if (plat::ShowModal(form) == plat::mrOk) {
      // Undo gives back the list as it was before the dialog.
      RequestUndoSnapshot();
      ShowPrompt(QStringLiteral("Modified"));
      Polylines = form.Polylines;
    }
  }
  // Repaints after Cancel as well, once the form has been destroyed at the end of the block above.
  RepaintPage();
}

void TPolyLineClass::EditAll() {
  // With no lines there is nothing to show, so neither the dialog nor a repaint happens.
  if (Polylines.empty()) return;
  ActivePolyline = 0;
  {
    TPolylineForm form(Host.DialogParent);
    form.Polylines = Polylines;
    form.CurrentPolyline = 0;
    if (plat::ShowModal(form) == plat::mrOk) {
      RequestUndoSnapshot();
      ShowPrompt(QStringLiteral("Modified"));
      // The whole list is replaced, so indices kept from before may no longer fit it; ValidLine
      // guards their later use.
      Polylines = form.Polylines;
    }
  }
  RepaintPage();
}
