/*
 * Ties the map document to its host through window messages: the registered handle feeds Dispatch,
 * which reads the payload pointer from lParam and calls the matching method. The init message
 * takes over the host's records, derives the database paths from them and then loads the map. The
 * panel message fits the map to the host's picture and draws it there with borrowed looks and
 * zoom.
 */
#include "DataMod.h"

#include "MapHost.h"
#include "MapUndo.h"
#include "MapWindowServices.h"
#include "MessageNumbers.h"

#include <cmath>

namespace mapwerk {

TDataMod::TDataMod(QObject* owner) : QObject(owner) {
  handle_ = plat::RegisterWindow(this, [this](plat::UINT m, plat::WPARAM w, plat::LPARAM l) { return Dispatch(m, w, l); });
  Map.WindowHandle = handle_;
}

// The registered callback holds this pointer, so the registration must not outlive the object.
TDataMod::~TDataMod() { plat::UnregisterWindow(this); }

void TDataMod::SetModified(bool modified) {
  // Setting the same state again tells nobody; ModifiedChanged runs after the new value is stored,
  // so a listener reads it.
  if (modified_ == modified) return;
  modified_ = modified;
  if (ModifiedChanged) ModifiedChanged();
}

plat::LRESULT TDataMod::Dispatch(plat::UINT msg, plat::WPARAM, plat::LPARAM l) {
  switch (msg) {
  case WM_MAPDOC_INIT:
    if (l) InitFromHost(*reinterpret_cast<const tagMAPDOCINIT*>(l));
    break;
  case WM_MAPDOC_DRAWINGPANEL:
    if (l) SetDrawingPanel(*reinterpret_cast<const tagMAPPANELINFO*>(l));
    break;
  case WM_MAPDOC_UNDOSNAPSHOT: SaveUndoSnapshot(); break;
  case WM_MAPDOC_PRESSACTIVE: Map.PressActive = l != 0; break;
  default: break;
  }
  return 0;
}

void TDataMod::InitFromHost(const tagMAPDOCINIT& init) {
  // The document is never shown, so there is nothing to hide.
  if (init.Project) {
    const TCurrentDb& p = *init.Project;
    CurrentDb.ProjectNumber = p.ProjectNumber;
    CurrentDb.Directory = p.Directory;
    CurrentDb.ProjectName = p.ProjectName;
    CurrentDb.Spare1 = p.Spare1;
    CurrentDb.ReferenceGrid = p.ReferenceGrid;
    CurrentDb.Spare2 = p.Spare2;
    CurrentDb.Location = p.Location;
  }
  if (init.Settings) Prefer = *init.Settings;
  OutputScale = init.OutputScale;
  RichEdit = init.RichEdit;
  Map.ZoomFactor = 1.0;
  // Taken after the copy above, so the paths follow the new project; without a project record they
  // follow the one already held.
  const QString& id = CurrentDb.ProjectNumber;
  const QString& folder = CurrentDb.Directory;
  SetProjectDbFile(ProjectFilePath(folder, id, QStringLiteral("cordwane.mdb")));
  SetProgramDbFile(ProgramDatabasePath(Prefer.DatabaseDirectory));
  SetLogDbFile(ProjectFilePath(folder, id, QStringLiteral("lodrin.mdb")));
  LoadMap();
  SetupMapClass();
  if (const auto& reset = MapWindowServices().ResetActiveWindowCursor) reset();
}

void TDataMod::SetDrawingPanel(const tagMAPPANELINFO& info) {
  if (!info.Panel) return;
  // A 5 % border on every side of the host's picture.
  const plat::TRect r = InsetByFivePercent(plat::TRect::FromQRect(QRect(QPoint(0, 0), info.Panel->PictureGeometry().size())));
  PanelRect = r;
  Map.DrawRect = r;
  PictureRect = r;
  Map.WindowHandle = handle_;
  Map.FitScaleToRect();
  BoreholeObjects.UseSelection = true;
  CrossSectionObjects.UseFenceStyles = true;
  MapGrid.FrameMode = true;
  // DrawMap takes its zoom from Map, so the host's zoom is lent for this one drawing. The
  // rectangle and fit set above stay.
  const double zoom = Map.ZoomFactor;
  Map.ZoomFactor = info.Zoom;
  DrawMap(*info.Panel, info.OutputScale);
  BoreholeObjects.UseSelection = false;
  CrossSectionObjects.UseFenceStyles = false;
  MapGrid.FrameMode = false;
  Map.ZoomFactor = zoom;
}

void TDataMod::SetStatusText(int panel, const QString& text) {
  if (StatusPanels) StatusPanels(panel, text);
}


plat::TRect InsetByFivePercent(const plat::TRect& client) {
  // The cast drops fractions: an 800 by 610 client gets borders of 40 and 30 (from 30.5), giving
  // 40, 30, 760, 580.
  const int dx = int(std::abs(double(client.Left - client.Right)) * 0.05);
  const int dy = int(std::abs(double(client.Top - client.Bottom)) * 0.05);
  return {client.Left + dx, client.Top + dy, client.Right - dx, client.Bottom - dy};
}

} // namespace mapwerk
