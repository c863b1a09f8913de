// The mouse editing state machine of the map document: presses, moves,
// releases and double clicks on the map picture become verbs of one object
// collection; the zoom rectangle runs here.
#include "DataMod.h"
#include "MapUndo.h"

#include <cstdlib>

namespace mapwerk {

namespace {

namespace K = MapObjectKind;
namespace M = MapEditMode;

// Kinds added point by point: the press flag stays up between their clicks.
bool IsPointByPointKind(int kind) { return kind == K::Polylines || kind == K::Polygons || kind == K::SectionPaths; }

// Kinds that the sizing, moving and edit dispatchers serve: 0-6 and 9.
bool IsEditableKind(int kind) { return (kind >= K::Lines && kind <= K::Pictures) || kind == K::NorthArrows; }

// Two decimals in fixed notation, so 12.5 and 3 read "Position: (12.50,3.00)".
QString PositionText(double x, double y) {
  return QStringLiteral("Position: (") + QString::number(x, 'f', 2) + QStringLiteral(",") +
         QString::number(y, 'f', 2) + QStringLiteral(")");
}

// The zoom rectangle's outline: dash-dot-dot red in not-xor, drawing it twice
// leaves the picture as it was.
void DrawZoomOutline(TMapClass& map, plat::Canvas& canvas, QPoint a, QPoint b) {
  // The state is saved before and restored after the outline, so that its pen and brush do not
  // carry over into later drawing on the same canvas.
  map.SaveCanvasState(canvas);
  canvas.Pen().SetStyle(plat::psDashDotDotPen);
  canvas.Pen().SetMode(plat::pmNotXor);
  canvas.Pen().SetWidth(1);
  canvas.Pen().SetColor(clRed);
  // A clear brush leaves the inside unfilled; only the border is inverted and can be cancelled by
  // the second drawing.
  plat::TBrush brush = canvas.Brush();
  brush.Style = plat::bsClear;
  canvas.SetBrush(brush);
  canvas.Rectangle(a.x(), a.y(), b.x(), b.y());
  map.RestoreCanvasState(canvas);
}

} // namespace

// Maps an object kind to its collection and gives nullptr for any other value, K::None included.
// Callers test the result, or test the kind first; HitTest does neither, so a kind added to its
// order list must have a case here.
TMapCollection* TDataMod::CollectionOfKind(int kind) {
  switch (kind) {
  case K::Lines: return &LineObjects;
  case K::Rectangles: return &RectangleObjects;
  case K::Ellipses: return &EllipseObjects;
  case K::Paragraphs: return &ParagraphObjects;
  case K::Polylines: return &PolylineObjects;
  case K::Polygons: return &PolygonObjects;
  case K::Pictures: return &BitmapObjects;
  case K::SectionPaths: return &CrossSectionObjects;
  case K::Boreholes: return &BoreholeObjects;
  case K::NorthArrows: return &NorthArrowObjects;
  default: return nullptr;
  }
}

// ---- mouse events ------------------------------------------------------

void TDataMod::MapMouseDown(TMapPicture& panel, TMouseButton button, int x, int y) {
  // The press flag goes up before the hit test, because HitTest sets most kinds back to None and
  // Idle when no press is active. With the flag up, the kind and mode it finds survive and choose
  // the verb in the switch below.
  LastPoint = QPoint(x, y);
  pressPoint_ = LastPoint;
  pointerMoved_ = false;
  Map.PressActive = true;
  // Zooming skips the hit test, since a hit would replace the zoom mode by sizing, moving or
  // editing.
  if (EditMode != M::ZoomRect) HitTest(panel, LastPoint);
  // The right button tells the three point-by-point collections that no more points follow;
  // another button lets them go on.
  const bool more = button != TMouseButton::Right;
  PolylineObjects.AddMorePoints = more;
  PolygonObjects.AddMorePoints = more;
  CrossSectionObjects.AddMorePoints = more;
  switch (EditMode) {
  case M::ZoomRect: StartZoomRect(panel, x, y, button); break;
  case M::Adding: StartNew(panel, x, y); break;
  case M::Sizing: StartSizing(panel, x, y); break;
  case M::Moving: StartMoving(panel, x, y); break;
  case M::Editing: EditSelected(panel, x, y); break;
  default: break;
  }
  panel.RefreshPicture();
}

void TDataMod::MapMouseMove(TMapPicture& panel, int x, int y) {
  LastPoint = QPoint(x, y);
  // Once set, the flag stays up until the next press, even if the pointer returns to the press
  // point.
  if (Map.PressActive && LastPoint != pressPoint_) pointerMoved_ = true;
  SetStatusText(0, PositionText(Map.ScreenToWorld(x, true), Map.ScreenToWorld(y, false)));
  // Without a press the move is only a hover: the hit test updates cursor and status text, and no
  // drag verb runs. While adding, HitTest returns at once, so a hover does nothing more.
  if (!Map.PressActive && EditMode != M::ZoomRect) {
    HitTest(panel, LastPoint);
    return;
  }
  switch (EditMode) {
  case M::ZoomRect:
    if (Map.PressActive) {
      panel.SetCursorId(MapCursor::Drag);
      DragZoomRect(panel, x, y);
    }
    break;
  case M::Adding: DragNew(panel, x, y); break;
  case M::Sizing: DragSizing(panel, x, y); break;
  case M::Moving: DragMoving(panel, x, y); break;
  default: break;
  }
}

void TDataMod::MapMouseUp(TMapPicture& panel, TMouseButton, int x, int y) {
  LastPoint = QPoint(x, y);
  switch (EditMode) {
  // One release ends the zoom mode whatever became of the rectangle, so each zoom has to be chosen
  // anew.
  case M::ZoomRect:
    EndZoomRect(panel, x, y);
    ZoomActive = false;
    panel.SetCursorId(MapCursor::Default);
    ObjectKind = K::None;
    EditMode = M::Idle;
    break;
  case M::Adding: FinishNew(panel, x, y); break;
  case M::Sizing:
    EndSizing(panel, x, y);
    DrawMap(panel, OutputScale);
    break;
  case M::Moving:
    EndMoving(panel, x, y);
    DrawMap(panel, OutputScale);
    break;
  default: break;
  }
  // This runs after the verbs because they may have set ObjectKind to None. A polyline still being
  // added keeps the flag up, so moves between its clicks reach DragNew; once its sizing or moving
  // has ended, the kind is None and the flag goes down.
  if (!IsPointByPointKind(ObjectKind)) Map.PressActive = false;
  panel.RefreshPicture();
}

// A double click ends a polyline or polygon that is being added, or opens the section path or
// borehole under edit. The event brings no position, so the last one recorded by the other mouse
// events is used.
void TDataMod::MapDblClick(TMapPicture& panel) {
  panel.SetCursorId(MapCursor::Default);
  SetStatusText(1, QString());
  if (EditMode == M::Adding && (ObjectKind == K::Polygons || ObjectKind == K::Polylines)) {
    TMapCollection& c = ObjectKind == K::Polygons ? static_cast<TMapCollection&>(PolygonObjects)
                                                   : static_cast<TMapCollection&>(PolylineObjects);
    // Both flags go down before FinishNew, so the collection already sees that no further point is
    // expected.
    Map.PressActive = false;
    c.AddMorePoints = false;
    c.FinishNew(panel.PictureCanvas(), LastPoint.x(), LastPoint.y());
    SetStatusText(1, c.StatusText);
  } else if (EditMode == M::Editing && ObjectKind == K::SectionPaths) {
    CrossSectionObjects.MainProgramHost = MainProgramHost;
    OpenCrossSection(CrossSectionObjects.HitIndex);
  } else if (EditMode == M::Editing && ObjectKind == K::Boreholes) {
    BoreholeObjects.MainProgramHost = MainProgramHost;
    BoreholeObjects.EditInLodrin(Prefer.LodrinProgram, CurrentDb.ProjectNumber);
  }
  ObjectKind = K::None;
  DrawMap(panel, OutputScale);
  panel.RefreshPicture();
}

void TDataMod::HitTest(TMapPicture& panel, QPoint point) {
  // While an object is being added, the objects already under the pointer must not take over kind
  // and mode.
  if (EditMode == M::Adding) return;

  // The fixed order in which the collections are asked; the first hit wins
  // and the later collections are not asked.
  static constexpr std::int8_t kOrder[] = {K::Boreholes, K::SectionPaths, K::Lines,       K::Polylines,
                                           K::Polygons,  K::Ellipses,     K::Pictures,    K::NorthArrows,
                                           K::Paragraphs, K::Rectangles};
  TMapCollection* hit = nullptr;
  std::int8_t hitKind = K::None;
  for (std::int8_t kind : kOrder) {
    TMapCollection* c = CollectionOfKind(kind);
    // Section paths are called through their own type because their hit test also takes the output
    // scale.
    const int index = kind == K::SectionPaths ? CrossSectionObjects.HitTest(point, OutputScale) : c->HitTest(point);
    if (index != kNoHit) {
      hit = c;
      hitKind = kind;
      break;
    }
  }

  if (hit) {
    ObjectKind = hitKind;
    // A borehole can only be edited from here, whatever its HitKind. For other kinds 1 means
    // sizing, 2 moving and 3 editing; another value leaves the mode as it was.
    if (hitKind == K::Boreholes) {
      EditMode = M::Editing;
    } else {
      switch (hit->HitKind) {
      case 1: EditMode = M::Sizing; break;
      case 2: EditMode = M::Moving; break;
      case 3: EditMode = M::Editing; break;
      default: break;
      }
    }
    panel.SetCursorId(hit->HitCursor);
    SetStatusText(1, hit->StatusText);
  } else {
    panel.SetCursorId(MapCursor::Cross);
    SetStatusText(1, QString());
  }

  // A hover must not leave a verb armed: over a rectangle it shows the cursor and text, then
  // returns to Idle, and the press repeats the test. The four kinds named here keep kind and mode,
  // which MapDblClick reads for section paths and boreholes.
  if (!Map.PressActive && ObjectKind != K::Polylines && ObjectKind != K::Polygons &&
      ObjectKind != K::SectionPaths && ObjectKind != K::Boreholes) {
    ObjectKind = K::None;
    EditMode = M::Idle;
  }
  panel.RefreshPicture();
}

// ---- verb dispatchers --------------------------------------------------

void TDataMod::StartNew(TMapPicture& panel, int x, int y) {
  // A new borehole goes to its collection with the program setting and project number instead of a
  // canvas, and is neither dragged nor finished: DragNew and FinishNew treat this kind as having
  // no collection.
  if (ObjectKind == K::Boreholes) {
    BoreholeObjects.MainProgramHost = MainProgramHost;
    BoreholeObjects.StartNew(Prefer.LodrinProgram, CurrentDb.ProjectNumber, float(x), float(y));
  } else if (TMapCollection* c = CollectionOfKind(ObjectKind)) {
    c->StartNew(panel.PictureCanvas(), x, y);
    SetStatusText(1, c->StatusText);
  } else {
    SetStatusText(1, QString());
    return;
  }
  panel.RefreshPicture();
}

void TDataMod::DragNew(TMapPicture& panel, int x, int y) {
  TMapCollection* c = ObjectKind == K::Boreholes ? nullptr : CollectionOfKind(ObjectKind);
  if (!c) {
    SetStatusText(1, QString());
    return;
  }
  // The section path version takes the output scale as well, so it cannot be called through the
  // base pointer.
  if (ObjectKind == K::SectionPaths)
    CrossSectionObjects.DragNew(panel.PictureCanvas(), x, y, OutputScale);
  else
    c->DragNew(panel.PictureCanvas(), x, y);
  SetStatusText(1, c->StatusText);
  panel.RefreshPicture();
}

void TDataMod::FinishNew(TMapPicture& panel, int x, int y) {
  TMapCollection* c = ObjectKind == K::Boreholes ? nullptr : CollectionOfKind(ObjectKind);
  if (!c) {
    SetStatusText(1, QString());
    return;
  }
  c->FinishNew(panel.PictureCanvas(), x, y);
  SetStatusText(1, c->StatusText);
  // Kinds drawn in one gesture are done at this release and return to Idle. A point-by-point kind
  // stays in Adding as long as the press flag is up; the flag is read after the collection's
  // FinishNew, so a change made there counts.
  if (!IsPointByPointKind(ObjectKind) || !Map.PressActive) {
    SetStatusText(1, QString());
    ObjectKind = K::None;
    EditMode = M::Idle;
  }
  DrawMap(panel, OutputScale);
  panel.RefreshPicture();
}

void TDataMod::StartSizing(TMapPicture& panel, int x, int y) {
  // This guard also makes the unchecked pointer below valid, as every editable kind has a
  // collection. Section paths and boreholes stop here; the other sizing, moving and edit verbs use
  // the same guard.
  if (!IsEditableKind(ObjectKind)) {
    SetStatusText(1, QString());
    return;
  }
  TMapCollection* c = CollectionOfKind(ObjectKind);
  c->StartSizing(panel.PictureCanvas(), x, y);
  SetStatusText(1, c->StatusText);
}

void TDataMod::DragSizing(TMapPicture& panel, int x, int y) {
  if (!IsEditableKind(ObjectKind)) {
    SetStatusText(1, QString());
    return;
  }
  TMapCollection* c = CollectionOfKind(ObjectKind);
  c->DragSizing(panel.PictureCanvas(), x, y);
  SetStatusText(1, c->StatusText);
  panel.RefreshPicture();
}

// Undoes a sizing or moving whose release changed nothing. This is done only if exactly one
// snapshot was added: with 4 before and 5 after, Undo removes the new one; with 4 still there, it
// would take back an earlier edit of the user.
void TDataMod::TakeBackStillRelease(std::size_t undoBefore, bool modifiedBefore) {
  // The collection ended its operation as usual (its drag state is over)
  // and took its snapshot first: the snapshot holds every object exactly as
  // it was, before the pixel position of the release was written back.
  if (UndoList.size() != undoBefore + 1) return;
  Undo();
  // Restored last, so that neither the ended operation nor the Undo decides whether the document
  // counts as modified.
  SetModified(modifiedBefore);
}

void TDataMod::EndSizing(TMapPicture& panel, int x, int y) {
  if (!IsEditableKind(ObjectKind)) {
    SetStatusText(1, QString());
    return;
  }
  TMapCollection* c = CollectionOfKind(ObjectKind);
  // Both values must be read before EndSizing, which may add a snapshot and mark the document as
  // modified.
  const std::size_t undoBefore = UndoList.size();
  const bool modifiedBefore = Modified();
  c->EndSizing(panel.PictureCanvas(), x, y);
  if (ReleaseChangesNothing(x, y)) TakeBackStillRelease(undoBefore, modifiedBefore);
  SetStatusText(1, c->StatusText);
  // HitTest does not reset these two kinds on a hover, so it is done here. It also lets MapMouseUp
  // lower the press flag, which it would leave up for a point-by-point kind.
  if (ObjectKind == K::Polylines || ObjectKind == K::Polygons) {
    ObjectKind = K::None;
    EditMode = M::Idle;
  }
}

void TDataMod::StartMoving(TMapPicture& panel, int x, int y) {
  if (!IsEditableKind(ObjectKind)) {
    SetStatusText(1, QString());
    return;
  }
  TMapCollection* c = CollectionOfKind(ObjectKind);
  c->StartMoving(panel.PictureCanvas(), x, y);
  SetStatusText(1, c->StatusText);
  panel.RefreshPicture();
}

void TDataMod::DragMoving(TMapPicture& panel, int x, int y) {
  if (!IsEditableKind(ObjectKind)) {
    SetStatusText(1, QString());
    return;
  }
  TMapCollection* c = CollectionOfKind(ObjectKind);
  c->DragMoving(panel.PictureCanvas(), x, y);
  SetStatusText(1, c->StatusText);
  panel.RefreshPicture();
}

void TDataMod::EndMoving(TMapPicture& panel, int x, int y) {
  if (!IsEditableKind(ObjectKind)) {
    SetStatusText(1, QString());
    return;
  }
  TMapCollection* c = CollectionOfKind(ObjectKind);
  const std::size_t undoBefore = UndoList.size();
  const bool modifiedBefore = Modified();
  c->EndMoving(panel.PictureCanvas(), x, y);
  if (ReleaseChangesNothing(x, y)) TakeBackStillRelease(undoBefore, modifiedBefore);
  SetStatusText(1, c->StatusText);
  // Reset for the same reason as in EndSizing: neither a hover nor the release would otherwise end
  // the state of these kinds.
  if (ObjectKind == K::Polylines || ObjectKind == K::Polygons) {
    ObjectKind = K::None;
    EditMode = M::Idle;
  }
  panel.RefreshPicture();
}

void TDataMod::EditSelected(TMapPicture& panel, int x, int y) {
  if (!IsEditableKind(ObjectKind)) {
    SetStatusText(1, QString());
    return;
  }
  TMapCollection* c = CollectionOfKind(ObjectKind);
  SetStatusText(1, c->StatusText);
  c->EditSelected(panel.PictureCanvas(), x, y);
  // The edit is complete within the press, so these kinds return to Idle now and the coming
  // release finds no verb to run.
  if (ObjectKind == K::Polylines || ObjectKind == K::Polygons) {
    Map.PressActive = false;
    ObjectKind = K::None;
    EditMode = M::Idle;
  }
  DrawMap(panel, OutputScale);
  panel.RefreshPicture();
}

// ---- zoom rectangle ----------------------------------------------------

void TDataMod::StartZoomRect(TMapPicture& panel, int x, int y, TMouseButton button) {
  // With another button ZoomActive stays down, and the drag and end steps then do nothing.
  if (button != TMouseButton::Left) return;
  ZoomAnchor = ZoomCorner = QPoint(x, y);
  ZoomActive = true;
  // Draws a first outline without extent. From here on the outline from ZoomAnchor to ZoomCorner
  // is on the canvas exactly once, which the erasing in DragZoomRect and EndZoomRect relies on.
  DrawZoomOutline(Map, panel.PictureCanvas(), ZoomAnchor, ZoomAnchor);
}

void TDataMod::DragZoomRect(TMapPicture& panel, int x, int y) {
  if (!ZoomActive) return;
  plat::Canvas& canvas = panel.PictureCanvas();
  // The first call erases the old outline by drawing it again, the second draws the new one;
  // ZoomCorner must then follow, or the next erase would miss.
  DrawZoomOutline(Map, canvas, ZoomAnchor, ZoomCorner);
  DrawZoomOutline(Map, canvas, ZoomAnchor, QPoint(x, y));
  ZoomCorner = QPoint(x, y);
}

void TDataMod::EndZoomRect(TMapPicture& panel, int x, int y) {
  if (!ZoomActive) return;
  ZoomActive = false;
  // Erases up to ZoomCorner, the corner last drawn, and not up to the release point, which may
  // differ. It comes before the size test so that no outline remains when the zoom is dropped.
  DrawZoomOutline(Map, panel.PictureCanvas(), ZoomAnchor, ZoomCorner);
  // A rectangle without width or height, such as a plain click, leaves the map extent unchanged.
  if (std::abs(ZoomAnchor.x() - x) <= 0 || std::abs(ZoomAnchor.y() - y) <= 0) return;
  // The drag may go in any direction: from (300, 200) to (100, 50) gives left 100, right 300, top
  // 50 and bottom 200.
  const int left = std::min(ZoomAnchor.x(), x), right = std::max(ZoomAnchor.x(), x);
  const int top = std::min(ZoomAnchor.y(), y), bottom = std::max(ZoomAnchor.y(), y);
  const double minHor = Map.ScreenToWorld(left, true), maxHor = Map.ScreenToWorld(right, true);
  // Pixels count downward while map values grow upward, so the bottom edge gives the minimum. All
  // four limits are converted before the extent is overwritten, so no conversion sees a
  // half-changed one.
  const double minVert = Map.ScreenToWorld(bottom, false), maxVert = Map.ScreenToWorld(top, false);
  Map.MinHor = minHor;
  Map.MaxHor = maxHor;
  Map.MinVert = minVert;
  Map.MaxVert = maxVert;
  const double unitsPerPixel = Map.ZoomToExtent();
  // A base of 2 units per pixel and a new value of 0.5 give factor 4. A zero result keeps the old
  // factor instead of dividing by it.
  if (unitsPerPixel != 0.0) Map.ZoomFactor = Map.BaseUnitsPerPixel / unitsPerPixel;
  DrawMap(panel, OutputScale);
  panel.RefreshPicture();
  panel.SetCursorId(MapCursor::Default);
}

} // namespace mapwerk
