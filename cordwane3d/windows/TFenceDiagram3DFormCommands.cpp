// The commands of the 3D view: its two menus, the scene map with its zoom
// and cameras, the reset of the scene, lighting, the grid settings a
// template or the display options give, and closing.
#include "TFenceDiagram3DForm.h"

#include "Dialogs.h"
#include "GLColor.h"
#include "HeaderFooterForm.h"
#include "TFenceDiagram3DMapRenderCanvas.h"

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>

#include <algorithm>

namespace {

// The step of the scene map's zoom commands.
constexpr float kMapZoomStep = 0.05f;
// Distance of the scene map from the view's corner when it is first shown.
constexpr int kSceneMapMargin = 12;

} // namespace

// Title Bar, Legend, Print and Close are single actions placed in both the Edit menu and the
// popup, so a change to one shows in both. The Scene Map submenu is built separately for each menu
// instead, and Display Options is added to the popup alone.
void TFenceDiagram3DForm::BuildMenus() {
  FenceDiagramMenu = menuBar();
  FenceDiagramMenu->setObjectName(QStringLiteral("FenceDiagramMenu"));
  Fence3DPopupMenu = new QMenu(this);
  Fence3DPopupMenu->setObjectName(QStringLiteral("Fence3DPopupMenu"));

  // Each call creates fresh actions and appends them to the item lists. It runs twice, so every
  // list ends up with two entries, one per menu, and code that enables or disables a command has
  // to walk the whole list.
  auto sceneMapMenu = [this](QMenu* parent) {
    QMenu* map = parent->addMenu(QStringLiteral("Scene Map"));
    ShowSceneMapItems << map->addAction(QStringLiteral("Show Scene Map"), this, [this] { ShowMapBtnClick(); });
    map->addSeparator();
    ZoomInItems << map->addAction(QStringLiteral("Zoom In"), this, [this] { ZoomInBtnClick(); });
    ZoomOutItems << map->addAction(QStringLiteral("Zoom Out"), this, [this] { ZoomOutBtnClick(); });
    map->addSeparator();
    AddCameraItems << map->addAction(QStringLiteral("Add Camera"), this, [this] { CreateCameraBtnClick(); });
    RemoveCameraItems << map->addAction(QStringLiteral("Remove Camera"), this, [this] { RemoveCameraBtnClick(); });
  };

  TitleBarItem = new QAction(QStringLiteral("Title Bar"), this);
  connect(TitleBarItem, &QAction::triggered, this, [this] { TitleBarItemClick(); });
  LegendItem = new QAction(QStringLiteral("Legend"), this);
  connect(LegendItem, &QAction::triggered, this, [this] { LegendItemClick(); });
  DisplayOptionsItem = new QAction(QStringLiteral("Display Options"), this);
  connect(DisplayOptionsItem, &QAction::triggered, this, [this] { DisplayOptionsMenuItemClick(); });
  PrintItem = new QAction(QStringLiteral("Print"), this);
  connect(PrintItem, &QAction::triggered, this, [this] { PrintBtnClick(); });
  CloseItem = new QAction(QStringLiteral("Close"), this);
  connect(CloseItem, &QAction::triggered, this, [this] { CloseBtnClick(); });

  QMenu* edit = FenceDiagramMenu->addMenu(QStringLiteral("Edit"));
  sceneMapMenu(edit);
  edit->addSeparator();
  edit->addActions({TitleBarItem, LegendItem});
  edit->addSeparator();
  edit->addActions({PrintItem, CloseItem});

  sceneMapMenu(Fence3DPopupMenu);
  Fence3DPopupMenu->addSeparator();
  Fence3DPopupMenu->addActions({TitleBarItem, LegendItem, DisplayOptionsItem});
  Fence3DPopupMenu->addSeparator();
  Fence3DPopupMenu->addActions({PrintItem, CloseItem});
}

void TFenceDiagram3DForm::contextMenuEvent(QContextMenuEvent* event) {
  Fence3DPopupMenu->popup(event->globalPos());
  event->accept();
}

// ---------------------------------------------------------------------------
// Scene map

void TFenceDiagram3DForm::UpdateControls(bool show) {
  // The overlay in the scene, the tool window and the zoom and camera commands switch together
  // here. Show or hide the map through this method, since calling setVisible alone would leave the
  // overlay and the menu items in the old state.
  ShowMapOverlay(Scene, show ? 1 : 0);
  // Placing comes before setVisible so that the window does not appear elsewhere first and then
  // jump. A window that is already visible is not moved.
  if (show && !SceneMap->isVisible()) PlaceSceneMap();
  SceneMap->setVisible(show);
  for (const QList<QAction*>* items : {&ZoomInItems, &ZoomOutItems, &AddCameraItems, &RemoveCameraItems})
    for (QAction* a : *items) a->setEnabled(show);
}

void TFenceDiagram3DForm::PlaceSceneMap() {
  // The flag makes this a one-time step: a later show leaves the window where the user last put
  // it.
  if (sceneMapPlaced_) return;
  sceneMapPlaced_ = true;
  // The first time it is shown the tool window stands in the view's upper
  // left corner, below the menus and toolbars of the main window, and on
  // the screen the view is on.
  QWidget* area = RenderCanvas && RenderCanvas->isVisible() ? static_cast<QWidget*>(RenderCanvas) : this;
  // The window is placed in screen coordinates, hence the mapping from the corner of the view.
  QPoint at = area->mapToGlobal(QPoint(kSceneMapMargin, kSceneMapMargin));
  if (const QScreen* screen = area->screen()) {
    const QRect free = screen->availableGeometry();
    // Before a window has been shown its frame geometry may not include the frame yet, so the
    // larger of the two sizes is taken in each direction.
    const QSize size = SceneMap->frameGeometry().size().expandedTo(SceneMap->size());
    // On a screen with left 0 and right 1919, a window 300 wide may start at 1619 at most, so a
    // wanted 1800 becomes 1619. The inner max keeps the upper bound from falling below the lower
    // one, which std::clamp does not allow; a window wider than the screen then starts at its left
    // edge.
    at.setX(std::clamp(at.x(), free.left(), std::max(free.left(), free.right() - size.width())));
    at.setY(std::clamp(at.y(), free.top(), std::max(free.top(), free.bottom() - size.height())));
  }
  SceneMap->move(at);
}

// The window's own visibility is the state that is toggled; no separate flag has to be kept in
// step.
void TFenceDiagram3DForm::ShowMapBtnClick() { UpdateControls(!SceneMap->isVisible()); }

void TFenceDiagram3DForm::OnShowMapBtnClick(bool* shown) {
  ShowMapBtnClick();
  // Read after the toggle, so the caller gets the new state. A null pointer means the caller does
  // not want it.
  if (shown) *shown = SceneMap->isVisible();
}

void TFenceDiagram3DForm::SceneMapClose() { UpdateControls(false); }

void TFenceDiagram3DForm::ZoomInBtnClick() {
  float zoom = 0.0f;
  // The step is added to the zoom the scene holds now, for example 0.50 becomes 0.55. When the
  // zoom cannot be read nothing is set, as the 0.0 above is no real value.
  if (GetGLMapZoom(Scene, &zoom)) SetGLMapZoom(Scene, zoom + kMapZoomStep);
}

void TFenceDiagram3DForm::ZoomOutBtnClick() {
  float zoom = 0.0f;
  if (GetGLMapZoom(Scene, &zoom)) SetGLMapZoom(Scene, zoom - kMapZoomStep);
}

// ---------------------------------------------------------------------------
// Cameras, lights and the reset

void TFenceDiagram3DForm::CreateCameraBtnClick() {
  // A new camera starts from InitialCamera, the same record the reset writes back.
  GLCamera* camera = CreateGLCamera(Scene, &InitialCamera);
  if (!camera) {
    plat::MessageBox(QString::fromUtf8(GetVerboseErrorString()), QStringLiteral("Error"), plat::MB_OK | plat::MB_ICONERROR,
                     this);
    return;
  }
  // The sliders are bound again only when the switch worked; otherwise they go on moving the
  // camera that is still active.
  if (SetActiveGLCamera(Scene, camera)) MapCanvas->BindSlidersToActiveCamera();
}

void TFenceDiagram3DForm::RemoveCameraBtnClick() {
  GLEntity* selected = GetSelGLEntity(Scene);
  // The type test has to come before the cast below, because reinterpret_cast checks nothing
  // itself.
  if (!selected || GetGLEntityType(Scene, selected) != 2) return;
  if (!DeleteGLCamera(Scene, reinterpret_cast<GLCamera*>(selected))) return;
  // The pointer is only compared here, not followed, since the camera behind it is gone.
  if (MapCanvas->SelectedEntity == selected) MapCanvas->SelectedEntity = nullptr;
  // When the active camera went, the library made the first one active and
  // let go of the sliders that moved the removed one: they move the active
  // camera from now on.
  MapCanvas->BindSlidersToActiveCamera();
}

void TFenceDiagram3DForm::ResetStateClick() {
  // The reset first thins the scene out to the active camera and the first light, then writes the
  // Initial values into what remains. Both survivors are looked up before anything is deleted.
  GLLight* firstLight = GetFirstGLLight(Scene);
  GLCamera* active = GetGLActiveCamera(Scene);
  for (GLCamera* c = GetFirstGLCamera(Scene); c;) {
    // The successor is fetched before the delete, as a deleted camera can no longer be asked for
    // its next one. The loop over the lights does the same.
    GLCamera* next = GetNextGLCamera(Scene, c);
    if (c != active) DeleteGLCamera(Scene, c);
    c = next;
  }
  if (firstLight)
    for (GLLight* l = GetNextGLLight(Scene, firstLight); l;) {
      GLLight* next = GetNextGLLight(Scene, l);
      DeleteGLLight(Scene, l);
      l = next;
    }
  if (MapCanvas->SelectedEntity && GetGLEntityType(Scene, MapCanvas->SelectedEntity) == 5)
    MapCanvas->SelectedEntity = nullptr;
  SetGLCylinderScale(Scene, InitialCylinderScale);
  SetGLMapZoom(Scene, InitialMapZoom);
  SetGLGridOrigin(Scene, Grid, InitialGridOrigin);
  SetGLGridExpansion(Scene, Grid, InitialGridExpansion);
  SetGLLightInfo(Scene, firstLight, &InitialLight);
  SetGLCameraInfo(Scene, active, &InitialCamera);
  MapCanvas->BindSlidersToActiveCamera();
}

void TFenceDiagram3DForm::ToggleLightingClick() {
  PolyLighting = !PolyLighting;
  // PolyLighting is flipped first and then handed to the scene; SaveProjectState stores the same
  // flag.
  EnableGLObjectLight(Scene, 1, PolyLighting ? 1 : 0);
}

// ---------------------------------------------------------------------------
// The grid

tagGLGRIDINFO TFenceDiagram3DForm::GridRecord(GLFont* font, const char* units) {
  // Spacings come from the template's axes, while switches and label colour come from the display
  // options. Callers hold the units text in a local QByteArray until the record has been used,
  // because the pointer leads into that array.
  const SFence& fence = Doc.Template.Fence;
  tagGLGRIDINFO grid{};
  grid.lineSpacing = float(fence.HorzAxis.Minor);
  grid.labelSpacing = float(fence.HorzAxis.Major);
  grid.minorTickSpacing = float(fence.VertAxis.Minor);
  grid.majorTickSpacing = float(fence.VertAxis.Major);
  const tagDisplayOptions& o = DisplayOptions;
  grid.showGrid = o.ShowGrid;
  grid.showNearX = o.LowerXLabels;
  grid.showFarX = o.UpperXLabels;
  grid.showNearZ = o.LowerZLabels;
  grid.showFarZ = o.UpperZLabels;
  grid.showAxis = o.ElevAxis;
  grid.showAxisLabels = o.ElevLabels;
  grid.units = units;
  grid.font = font;
  const GLColor colour = GLColor::FromColor(o.AxesFontColor);
  grid.labelColour[0] = colour.Red;
  grid.labelColour[1] = colour.Green;
  grid.labelColour[2] = colour.Blue;
  return grid;
}

void TFenceDiagram3DForm::GridSwitchesFromTemplate(tagGLGRIDINFO& grid) {
  const SFence& fence = Doc.Template.Fence;
  const int horizontal = fence.HorzAxis.Position;
  // Position 2 gives upper labels only, 3 lower labels only, 4 none, and any other value both.
  const bool lower = horizontal != 4 && horizontal != 2;
  const bool upper = horizontal != 4 && horizontal != 3;
  // These assignments replace the switches GridRecord took from the display options, so this
  // method has to run after it.
  grid.showGrid = fence.HorzAxis.ShowGrid;
  grid.showNearX = grid.showNearZ = lower;
  grid.showFarX = grid.showFarZ = upper;
  grid.showAxis = fence.VertAxis.ShowGrid;
  grid.showAxisLabels = fence.VertAxis.Position != 4;
  // The label switches are kept; the grid and the axis keep the options' own.
  tagDisplayOptions& o = DisplayOptions;
  // With the label switches stored here, a later GridRecord call, as after the display options
  // dialog, starts from the template's choice.
  o.LowerXLabels = o.LowerZLabels = lower;
  o.UpperXLabels = o.UpperZLabels = upper;
  o.ElevLabels = grid.showAxisLabels;
}

// ---------------------------------------------------------------------------
// Template, header values, legend, display options and strata names

void TFenceDiagram3DForm::SelectTemplateBtnClick() {
  const QString chosen = SelectTemplate();
  // An empty name means the chooser was cancelled, and the open template stays.
  if (chosen.isEmpty()) return;
  ChangeTemplate(chosen);
  // The grid takes the new template's spacings, units and axes; its label
  // font stays.
  QString units;
  GetUnitsString(Doc.Template.Fence.FXSecUnits, units);
  const QByteArray unitsText = units.toUtf8();
  // The record is built after ChangeTemplate, so it reads the axes of the new template.
  tagGLGRIDINFO grid = GridRecord(nullptr, unitsText.constData());
  GridSwitchesFromTemplate(grid);
  if (!Grid && Scene) {
    // The scene had no grid (the template before gave none): the new
    // template's may, with the axes font of the display options.
    grid.font = CreateSceneFont(DisplayOptions.AxesFont);
    Grid = CreateGLGrid(Scene, &grid);
    MapCanvas->Grid = Grid;
    // Creation can fail. With a new grid, its origin and expansion become the values
    // ResetStateClick returns to.
    if (Grid) {
      GetGLGridOrigin(Scene, Grid, InitialGridOrigin);
      GetGLGridExpansion(Scene, Grid, &InitialGridExpansion);
      CreateGridSliders(unitsText);
    }
    return;
  }
  SetGLGridInfo(Scene, Grid, &grid);
  tagGLSLIDERINFO slider{};
  // The slider's record is read, changed and written back so that only the step differs; a major
  // spacing of 10 gives a step of 10.
  if (GetGLSliderInfo(Scene, GridElevSlider, &slider)) {
    slider.step = float(Doc.Template.Fence.VertAxis.Major);
    SetGLSliderInfo(Scene, GridElevSlider, &slider);
  }
}

void TFenceDiagram3DForm::TitleBarItemClick() {
  THeaderFooterForm dialog(this);
  // The dialog works on a copy, so Cancel leaves the headers untouched.
  dialog.Headers = Doc.FenceHeaders;
  if (plat::ShowModal(dialog) == plat::mrOk) Doc.FenceHeaders = dialog.Headers;
}

void TFenceDiagram3DForm::LegendItemClick() { RunLegendDialog(); }

void TFenceDiagram3DForm::DisplayOptionsMenuItemClick() {
  // The dialog has already stored the new options when it returns true, so the grid record and
  // fonts below use them.
  if (!RunDisplayOptionsDialog()) return;
  QString units;
  GetUnitsString(Doc.Template.Fence.FXSecUnits, units);
  const QByteArray unitsText = units.toUtf8();
  tagGLGRIDINFO grid = GridRecord(CreateSceneFont(DisplayOptions.AxesFont), unitsText.constData());
  SetGLGridInfo(Scene, Grid, &grid);
  UpdateScenePreferences();
}

void TFenceDiagram3DForm::StrataNamesChange() {
  const int position = StrataNames->currentIndex();
  // Entry 0, or -1 for no selection, is stored as -1 and causes no repaint; a higher position is
  // translated to its strata index.
  View.Geo.CurrentStrata = position > 0 ? GetStrataNamesIndex(position) : -1;
  if (position > 0) PaintPage(nullptr, false);
}

// ---------------------------------------------------------------------------
// Closing

void TFenceDiagram3DForm::CloseBtnClick() { close(); }
