// The section page's mouse tools: the line objects first, then segment
// picking, then the boundary-editing steps, then page-object placing and
// editing; every move shows the world position under the mouse. Also the
// placement commands that arm the mouse for a new page object.
#include "editor/FenceDiagramForm.h"

#include "Dialogs.h"
#include "Units.h"
#include "drawing/EditedLine.h"
#include "editor/PolyLineSeams.h"
#include "editor/WaterLevelClass.h"
#include "shell/ScreenCursors.h"

#include <QComboBox>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

// ---------------------------------------------------------------------------
// Placement commands

void TFenceDiagramForm::TogglePlacement(std::uint8_t mode, const QCursor& cursor, const QString& prompt) {
  if (PlacementMode == mode) {
    SetImageCursor(Qt::ArrowCursor);
    PlacementMode = 0;
    SetStatusText(0, QString());
    return;
  }
  SetImageCursor(cursor);
  PlacementMode = mode;
  SetStatusText(0, prompt);
}

void TFenceDiagramForm::ParagraphBtnClick(QObject*) {
  TogglePlacement(
      1, shell::ScreenCursor(shell::crPlus),
      QStringLiteral("Position the mouse at the upper left corner of the paragraph and press the button."));
}

void TFenceDiagramForm::BitmapBtnClick(QObject*) {
  TogglePlacement(2, QCursor(Qt::PointingHandCursor),
                  QStringLiteral("Position the mouse at the center of the bitmap and press the button."));
}

void TFenceDiagramForm::LineBtnClick(QObject*) {
  TogglePlacement(3, shell::ScreenCursor(shell::crDraw),
                  QStringLiteral("Position the mouse at the start of the line and press the button."));
}

void TFenceDiagramForm::RectBtnClick(QObject*) {
  TogglePlacement(
      4, shell::ScreenCursor(shell::crPlus),
      QStringLiteral("Position the mouse at the upper left corner of the rectangle and press the button."));
}

void TFenceDiagramForm::PolylineBtnClick(QObject*) {
  TogglePlacement(5, QCursor(Qt::CrossCursor),
                  QStringLiteral("Position the mouse at the start of the Polyline and press the button."));
}

void TFenceDiagramForm::WaterLevelBtnClick(QObject*) {
  if (TWaterLevelClass* levels = WaterLevelObjectOf(View); levels && levels->AutoBuildPending) {
    // The first command builds the line from the wells' measured levels,
    // but never silently replaces water-level lines the section already has.
    levels->AutoBuildPending = false;
    if (levels->Polylines.empty()) {
      // Undo takes the built line away again; a build that finds no reading
      // changes nothing and keeps no snapshot.
      TakeUndoSnapshot();
      if (levels->BuildFromWells(Doc().Boreholes)) {
        MarkUnsaved();  // a new line in the document, to be saved with it
        RepaintPage();
        return;
      }
      UndoList.pop_back();
      SetSecUndoEnabled(!UndoList.empty());
    }
  }
  TogglePlacement(6, QCursor(Qt::CrossCursor),
                  QStringLiteral("Position the mouse at the start of the Water Level and press the button."));
}

// ---------------------------------------------------------------------------
// Position read-out

QString TFenceDiagramForm::PositionText(int x, int y) const {
  // Read the same under every locale, as the dialogs write numbers: "." as
  // the decimal separator, so the comma between the two stays unambiguous.
  const auto number = [](double v) { return QString::number(v, 'f', 2); };
  return QStringLiteral("Position: (") + number(View.Geo.FromPixToRealX(x)) + QLatin1Char(',') +
         number(View.Geo.FromPixToRealY(y)) + QLatin1Char(')');
}

// ---------------------------------------------------------------------------
// Press

void TFenceDiagramForm::FenceMouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
  MouseX = x;
  MouseY = y;
  OverlayMouseX = x;
  OverlayMouseY = y;
  const TLineObjectClick click = LineObjectsMouseDown(View, LineObjectActive, QPoint(x, y));
  if (click.Repaint) RepaintPage();
  if (click.Taken) return;
  if (SegmentPicking) return;
  const strata::TStrataGeometry& g = View.Geo;
  // The snapshots of a press leave the saved flag alone: a boundary edit
  // marks the section when it is finished.
  if (BoundaryEditState == 4) {
    EditLineScreen.clear();
    for (const MyPoint& p : EditLine()) EditLineScreen.emplace_back(g.FromRealToPixX(p.X), g.FromRealToPixY(p.Y));
    GrabbedPoint = View.Geo.PointInRects(QPoint(x, y));
    DragFrom = QPoint(x, y);
    if (GrabbedPoint >= 0 && GrabbedPoint < int(EditLine().size()))
      GrabbedAtPress = EditLine()[std::size_t(GrabbedPoint)];
    // The point just added, taken to be dragged to its place: the step that
    // added it goes on, with its snapshot and what Cancel puts back.
    ContinuesAddStep = LastEditStep == 2 && AddedPoint >= 0 && GrabbedPoint == AddedPoint &&
                       StepSnapshotDepth != 0 && StepSnapshotDepth == UndoList.size();
    AddedPoint = -1;
    EditPending = true;
    if (ContinuesAddStep) return;
    TakeUndoSnapshot();
    if (DrawingStart) DrawingStart->OwnSnapshots.push_back(UndoList.size() - 1);
    StepSnapshotDepth = UndoList.size();
    EditLineBackup = EditLine();
    LastEditStep = 4;
    EditSideBackup = EditSide;
    StrataComboBackup = StrataPosition();
    return;
  }
  if (BoundaryEditState == 1 && FirstPointPending) {
    // The snapshot of a drawing holds the stratum as it was before "Add
    // Boundary" emptied its line: undo gives back what the user had.
    TakeUndoSnapshot();
    if (DrawingStart) {
      DrawingStart->OwnSnapshots.push_back(UndoList.size() - 1);
      PutDrawingStartInto(UndoList.back().StrataList);
    }
    StepSnapshotDepth = UndoList.size();
    return;
  }
  const int px = g.FromPixToPageX(x);
  const int py = g.FromPixToPageY(y);
  if (PlacementMode != 0) {
    // A new page object changes nothing of the document until its dialog
    // ends with OK, which takes the one undo snapshot of the new object.
    AddPageObjectMouseDown(px, py);
  } else {
    PickPageObject(px, py);
  }
}

// ---------------------------------------------------------------------------
// Move

void TFenceDiagramForm::FenceMouseMove(Qt::KeyboardModifiers, int x, int y, Qt::MouseButtons buttons) {
  const strata::TStrataGeometry& g = View.Geo;
  // Whether the left button is held comes from the move itself: a press
  // whose release went elsewhere (to a dialog it opened) must not leave a
  // drag behind.
  const bool leftHeld = buttons.testFlag(Qt::LeftButton);
  OverlayMouseX = x;
  OverlayMouseY = y;
  if (LineObjectActive) {
    MouseX = x;
    MouseY = y;
    LineObjectsMouseMove(View, LineObjectActive, QPoint(x, y), buttons);
  } else if (SegmentPicking) {
    SetImageCursor(SegmentAtPoint(x, y) >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
  } else if (BoundaryEditState == 1) {
    if (!FirstPointPending) ShowEditOverlay(true);
  } else if (BoundaryEditState == 4 && leftHeld && GrabbedPoint >= 0 && g.PointInDrawingSurface(x, y) &&
             GrabbedPoint < int(EditLine().size())) {
    // The strata end where the data end: a point taken into the room kept
    // for the right-end columns stops at that edge.
    x = std::min(x, g.StrataFrame().Right);
    if (GrabbedPoint < int(EditLineScreen.size())) EditLineScreen[std::size_t(GrabbedPoint)] = QPoint(x, y);
    MyPoint& p = EditLine()[std::size_t(GrabbedPoint)];
    p.X = x == DragFrom.x() ? GrabbedAtPress.X : g.FromPixToRealX(x);
    p.Y = y == DragFrom.y() ? GrabbedAtPress.Y : g.FromPixToRealY(y);
    const int s = int(std::trunc(PickWidth * 2.0 * Zoom));
    const std::vector<QPoint> screen = EditLineScreen;
    DrawOverlay = [screen, x, y, s](QPainter& painter) {
      QPen pen(QColor(0, 0, 255), 1, Qt::DashLine);
      painter.setPen(pen);
      painter.setBrush(Qt::white);
      for (std::size_t i = 1; i < screen.size(); ++i) painter.drawLine(screen[i - 1], screen[i]);
      const int left = x - s / 2;
      const int top = y - s / 2;
      painter.drawRect(QRect(QPoint(left, top), QPoint(left + s, top + s)));
    };
    if (Overlay) Overlay->update();
  } else if (BoundaryEditState == 4 || BoundaryEditState == 2 || BoundaryEditState == 3) {
    const bool over = View.Geo.PointInRects(QPoint(x, y)) != -1;
    const Qt::CursorShape shape = BoundaryEditState == 4   ? Qt::DragMoveCursor
                                  : BoundaryEditState == 2 ? Qt::CrossCursor
                                                           : Qt::PointingHandCursor;
    SetImageCursor(over ? shape : Qt::ArrowCursor);
  } else if (BoundaryEditState == 0) {
    SetImageCursor(Qt::PointingHandCursor);
  } else {
    const int px = g.FromPixToPageX(x);
    const int py = g.FromPixToPageY(y);
    if (PlacementMode != 0)
      AddPageObjectMouseMove(px, py);
    else if (ObjectSizing)
      TrackObjectSizing(px, py);
    else if (ObjectMoving)
      TrackObjectMove(px, py);
    else
      HoverPageObject(px, py);
  }
  SetStatusText(1, PositionText(x, y));
}

// ---------------------------------------------------------------------------
// Release

// A new point half way between the clicked point and its successor; on the
// last point, half way between the last two, before the last. A line of one
// point gets a copy of that point.
int TFenceDiagramForm::InsertEditPoint(int g) {
  std::vector<MyPoint>& line = EditLine();
  if (g < 0 || g >= int(line.size())) return -1;
  line.emplace_back();
  const int n = int(line.size());
  if (n < 3) {
    line[1] = line[0];
    return 1;
  }
  if (g == n - 2) {
    line[std::size_t(n - 1)] = line[std::size_t(n - 2)];
    line[std::size_t(n - 2)].X = (line[std::size_t(n - 1)].X + line[std::size_t(n - 3)].X) / 2.0;
    line[std::size_t(n - 2)].Y = (line[std::size_t(n - 1)].Y + line[std::size_t(n - 3)].Y) / 2.0;
    return n - 2;
  }
  for (int i = n - 1; i > g + 1; --i) line[std::size_t(i)] = line[std::size_t(i - 1)];
  line[std::size_t(g + 1)].X = (line[std::size_t(g)].X + line[std::size_t(g + 2)].X) / 2.0;
  line[std::size_t(g + 1)].Y = (line[std::size_t(g)].Y + line[std::size_t(g + 2)].Y) / 2.0;
  return g + 1;
}

void TFenceDiagramForm::FenceMouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
  if (LineObjectActive) {
    MouseX = x;
    MouseY = y;
    LineObjectsMouseUp(View, LineObjectActive, QPoint(x, y));
    // A line pressed and let go where it was, or its dialog ended with OK
    // and nothing changed: the press's snapshot goes.
    DropUnchangedUndoStep();
    RepaintPage();
    return;
  }
  strata::TStrataGeometry& g = View.Geo;
  const int sel = GetStrataNamesIndex(StrataPosition());
  auto& strata = Doc().Strata;
  const bool selValid = StrataPosition() > 0 && sel >= 0 && sel < int(strata.size());
  if (SegmentPicking) {
    EditSegment = SegmentAtPoint(x, y);
    if (EditSegment >= 0) SelectSegmentClick();
    return;
  }
  // A point added or deleted is its own undo step, as a point moved is.
  const auto pointStepSnapshot = [this] {
    TakeUndoSnapshot();
    if (DrawingStart) DrawingStart->OwnSnapshots.push_back(UndoList.size() - 1);
    StepSnapshotDepth = UndoList.size();
  };
  const auto afterPointStep = [&](std::uint8_t next) {
    FinishBoundaryEdit();
    if (!EditLineInvalid) {
      BoundaryEditState = next;
      GrabbedPoint = -1;
      StartEditPoints();
    }
    EditLineInvalid = false;
    RepaintPage();
    if (BoundaryEditState != 5) ShowEditOverlay(false);
  };
  switch (BoundaryEditState) {
  case 0: {
    int segment = -1;
    const QString name = g.PointInLayerRegion(QPoint(x, y), segment);
    if (name.isEmpty()) {
      plat::MessageBox(QStringLiteral("With the Select Function you must select a Layer by clicking on it."),
                       QStringLiteral("WARNING"), plat::MB_OK | plat::MB_ICONWARNING, this);
    } else if (selValid && EditSegment >= 0 && EditSegment < int(strata[std::size_t(sel)].Segments.size())) {
      // The line taken over is its own undo step; the snapshot holds the
      // strata as the command found them, before a segment was added for it.
      TakeUndoSnapshot();
      if (EditBase) UndoList.back().StrataList = EditBase->Strata;
      TFullBoundary& seg = strata[std::size_t(sel)].Segments[std::size_t(EditSegment)];
      TBoundary& line = EditSide == 1 ? seg.Bottom : seg.Top;
      line.UseThis = name;
      line.UseThisIndex = segment;
      line.Points.clear();
      FinishBoundaryEdit();
    }
    RepaintPage();
    return;
  }
  case 1: {
    // A first point that is not taken leaves the drawing as it was: the
    // press's snapshot goes, and the next press takes the one snapshot.
    if (!g.PointInDrawingSurface(x, y)) {
      if (FirstPointPending) DropStepSnapshot();
      return;
    }
    TSnap snap;
    if (FirstPointPending) {
      const bool ok = g.ValidPoint(x, y, snap);
      const bool mustSnap = selValid && (strata[std::size_t(sel)].StrataType == StrataStruct::Layer ||
                                         strata[std::size_t(sel)].StrataType == StrataStruct::Intrusion);
      if (!ok && mustSnap) {
        DropStepSnapshot();
        plat::MessageBox(QStringLiteral("The first point must snap to the boundary."), QStringLiteral("ERROR"),
                         plat::MB_OK | plat::MB_ICONERROR, this);
        return;
      }
      FirstPointPending = false;
      SetStatusText(0, DrawingPrompt(false));
    } else {
      g.ValidPoint(x, y, snap);
    }
    EditLineBackup = EditLine();
    EditPending = true;
    LastEditStep = 1;
    const TRect f = g.StrataFrame();
    if (x <= f.Left + PickWidth)
      x = f.Left;
    else if (x >= f.Right - PickWidth)
      x = f.Right;
    if (y <= f.Top + PickWidth)
      y = f.Top;
    else if (y >= f.Bottom - PickWidth)
      y = f.Bottom;
    MyPoint p;
    p.X = RoundToSignificantDigits(g.FromPixToRealX(x), 4, true);
    p.Y = RoundToSignificantDigits(g.FromPixToRealY(y), 4, true);
    p.Snap = snap;
    p.Snapped = !snap.SnappedToName.isEmpty();
    EditLine().push_back(p);
    g.MakeRects();  // a handle on every point placed
    ShowEditOverlay(true);
    return;
  }
  case 3: {
    GrabbedPoint = g.PointInRects(QPoint(x, y));
    if (GrabbedPoint != -1) {
      EditLineBackup = EditLine();
      EditPending = true;
      LastEditStep = 3;
      EditSideBackup = EditSide;
      StrataComboBackup = StrataPosition();
      pointStepSnapshot();
      EditLine().erase(EditLine().begin() + GrabbedPoint);
      afterPointStep(3);
      return;
    }
    RepaintPage();
    if (BoundaryEditState != 5) ShowEditOverlay(false);
    return;
  }
  case 4:
    afterPointStep(4);
    ContinuesAddStep = false;
    // A press that changed nothing (no point moved, the line stored as it
    // was): its snapshot goes.
    if (StepSnapshotDepth != 0 && StepSnapshotDepth == UndoList.size() && SameAsSnapshot(View, UndoList.back()))
      DropStepSnapshot();
    return;
  case 2: {
    GrabbedPoint = g.PointInRects(QPoint(x, y));
    if (GrabbedPoint != -1) {
      EditLineBackup = EditLine();
      EditPending = true;
      LastEditStep = 2;
      EditSideBackup = EditSide;
      StrataComboBackup = StrataPosition();
      pointStepSnapshot();
      const int added = InsertEditPoint(GrabbedPoint);
      afterPointStep(4);
      if (BoundaryEditState == 4 && LastEditStep == 2) AddedPoint = added;
      return;
    }
    RepaintPage();
    if (BoundaryEditState != 5) ShowEditOverlay(false);
    return;
  }
  default: {
    const int px = g.FromPixToPageX(x);
    const int py = g.FromPixToPageY(y);
    if (PlacementMode != 0) {
      AddPageObjectMouseUp(px, py);
    } else if (ObjectSizing) {
      EndObjectSizing(px, py);  // repaints
    } else if (ObjectMoving) {
      EndObjectMove(px, py);  // repaints
    }
    return;
  }
  }
}

void TFenceDiagramForm::FenceDblClick(QObject*) {
  FinishBoundaryEdit();
  // A finished edit leaves nothing for Cancel to take back.
  if (BoundaryEditState == 5) {
    LastEditStep = 0;
    DrawingStart.reset();
  }
}
