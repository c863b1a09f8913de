/*
 * Connects a view's polyline and water-level objects to the document's load and save hooks and to
 * the mouse. The view owns both objects; each function looks them up again by type through
 * PolylineObjectOf and WaterLevelObjectOf and does without one that is missing. On the mouse path,
 * a press decides whether a line object is active, and moves and releases then go to the selected
 * object as long as the caller passes that flag back.
 */
#include "editor/PolyLineSeams.h"

#include "drawing/FenceView.h"
#include "editor/PolyLineClass.h"
#include "editor/WaterLevelClass.h"

#include "RangeNotes.h"

// Objects the view already has are kept, so a second call only sets the hooks again. The hooks
// hold a reference to the view, which must outlive every call made through them.
void InstallLineObjectSeams(TFenceView& view) {
  if (!view.PolylineObjects) view.PolylineObjects = std::make_unique<TPolyLineClass>();
  if (!view.WaterLevelObjects) view.WaterLevelObjects = std::make_unique<TWaterLevelClass>();
  CrossSectionSeams& seams = view.Doc.Seams;
  seams.LoadPolylines = [&view](CrossSection& doc, const QString& name) {
    if (TPolyLineClass* o = PolylineObjectOf(view); o && doc.Project.DataDB)
      o->LoadFromDatabase(name, *doc.Project.DataDB);
  };
  seams.LoadWaterLevels = [&view](CrossSection& doc, const QString& name) {
    if (TWaterLevelClass* o = WaterLevelObjectOf(view); o && doc.Project.DataDB) {
      o->LoadFromDatabase(name, *doc.Project.DataDB);
      // The symbol's size is told with the rest of the opening's values out of range.
      for (SWaterLevel& level : o->WaterLevels)
        level.SymSize = float(doc.LoadNotes.Real(level.SymSize, 0.0, kMaxSymbolSize, QStringLiteral("WaterLevel.SymSize")));
    }
  };
  seams.SavePolylines = [&view](CrossSection&, plat::Database& db, const QString& name) {
    TPolyLineClass* o = PolylineObjectOf(view);
    // A missing object means there is nothing to save, which counts as success; otherwise the
    // storage's own result is passed on.
    return !o || o->SaveToDatabase(name, db);
  };
  seams.SaveWaterLevels = [&view](CrossSection&, plat::Database& db, const QString& name) {
    TWaterLevelClass* o = WaterLevelObjectOf(view);
    return !o || o->SaveToDatabase(name, db);
  };
}

TPolyLineClass* PolylineObjectOf(TFenceView& view) {
  // The water-level object is a polyline object too; it is never taken for
  // the polyline layer.
  auto* o = dynamic_cast<TPolyLineClass*>(view.PolylineObjects.get());
  return dynamic_cast<TWaterLevelClass*>(o) ? nullptr : o;
}

// Null both when the view holds no object and when the one it holds is of another type.
TWaterLevelClass* WaterLevelObjectOf(TFenceView& view) {
  return dynamic_cast<TWaterLevelClass*>(view.WaterLevelObjects.get());
}

// A missing object is skipped, so this has to come after InstallLineObjectSeams has made them.
void BindLineObjects(TFenceView& view, const TLineObjectHost& host) {
  if (TPolyLineClass* o = PolylineObjectOf(view)) o->Host = host;
  if (TWaterLevelClass* o = WaterLevelObjectOf(view)) o->Host = host;
}

void ApplyLineObjectView(TFenceView& view, TPolyLineClass& object) {
  const DataOptions& o = view.Doc.DataOptions;
  object.SetPageRect(view.Geo.PageRect());
  object.SetFenceRect(view.Geo.FenceRect());
  object.SetExtents(o.MMXmin, o.MMXmax, o.BottomElevation, o.TopElevation);
  object.SetPageScales(view.Geo.PageUnitsPerPixelX, view.Geo.PageUnitsPerPixelY);
  object.SetScales(view.Geo.UnitsPerPixelX, view.Geo.UnitsPerPixelY);
}

void AddLineObjectPoint(TFenceView& view, TPolyLineClass& object, int x, int y) {
  object.SetAdding(1.0);
  ApplyLineObjectView(view, object);
  // Comes last, so that the object handles the point with adding switched on and with the scales
  // and rectangles of the current page.
  object.AddingMouseDown(x, y);
}

namespace {

// The selected line object, water levels first.
TPolyLineClass* SelectedObject(TFenceView& view) {
  if (TWaterLevelClass* w = WaterLevelObjectOf(view); w && w->IsSelected()) return w;
  if (TPolyLineClass* l = PolylineObjectOf(view); l && l->IsSelected()) return l;
  return nullptr;
}

} // namespace

TLineObjectClick LineObjectsMouseDown(TFenceView& view, bool& active, const QPoint& p) {
  TLineObjectClick result;
  TWaterLevelClass* water = WaterLevelObjectOf(view);
  TPolyLineClass* lines = PolylineObjectOf(view);
  // The polylines are not tested once the water levels report a hit.
  if ((water && water->HitTest(p)) || (lines && lines->HitTest(p))) {
    active = true;
  } else {
    if (water && water->IsSelected())
      water->ClearSelection();
    else if (lines && lines->IsSelected())
      lines->ClearSelection();
    // Holds the flag from before this click: the first miss after a hit asks for a repaint, and a
    // second miss in a row does not.
    result.Repaint = active;
    active = false;
  }
  if (!active) return result;
  if (TPolyLineClass* selected = SelectedObject(view)) selected->MouseDown(p.x(), p.y());
  result.Taken = true;
  return result;
}

// The cursor follows every move while a line object is active, but the object itself gets the move
// only with the left button held.
void LineObjectsMouseMove(TFenceView& view, bool active, const QPoint& p, Qt::MouseButtons buttons) {
  if (!active) return;
  TPolyLineClass* selected = SelectedObject(view);
  if (!selected) return;
  selected->UpdateCursor(p);
  if (buttons & Qt::LeftButton) selected->MouseMove(p.x(), p.y());
}

// False when no line object is active or selected; the object then hears nothing of the release.
bool LineObjectsMouseUp(TFenceView& view, bool active, const QPoint& p) {
  if (!active) return false;
  TPolyLineClass* selected = SelectedObject(view);
  if (!selected) return false;
  selected->UpdateCursor(p);
  selected->MouseUp(p.x(), p.y());
  return true;
}
