// The 3D view window: its controls, message map, start, form events and
// shutdown.
#include "TFenceDiagram3DForm.h"

#include "Application.h"
#include "MessageNumbers.h"
#include "TFenceDiagram3DMapRenderCanvas.h"
#include "TFenceDiagram3DRenderCanvas.h"
#include "TUpdateDriversForm.h"

#include "Dialogs.h"

#include <QCloseEvent>
#include <QShowEvent>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The window's size as it is made.
constexpr int kFormWidth = 904;
constexpr int kFormHeight = 600;

} // namespace

TPrefer& Cordwane3DSettings() {
  static TPrefer settings;
  return settings;
}

void LoadPackageSettings() {
  TPrefer& settings = Cordwane3DSettings();
  LoadSettings(settings);
  LoadCustomColors(settings);
}

TFenceDiagram3DForm::TFenceDiagram3DForm(QWidget* owner) : QMainWindow(owner) {
  setObjectName(QStringLiteral("FenceDiagram3DForm"));
  setAttribute(Qt::WA_DeleteOnClose);
  resize(kFormWidth, kFormHeight);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);

  // The window's own toolbar: the commands live on the main window's 3D
  // toolbar and in the menus; this one is never shown.
  ControlPanel = new QToolBar(QStringLiteral("Control Panel"), this);
  ControlPanel->setObjectName(QStringLiteral("ControlPanel"));
  addToolBar(Qt::LeftToolBarArea, ControlPanel);
  ControlPanel->hide();

  // The scene map: a tool window beside the view, hidden until asked for.
  SceneMap = new QWidget(this, Qt::Tool);
  SceneMap->setObjectName(QStringLiteral("SceneMap"));
  SceneMap->setWindowTitle(QStringLiteral("Scene Map"));
  SceneMap->resize(401, 347);
  auto* mapLayout = new QVBoxLayout(SceneMap);
  mapLayout->setContentsMargins(0, 0, 0, 0);
  SceneMap->installEventFilter(this);
  SceneMap->hide();

  StrataNames = new QComboBox(this);
  StrataNames->setObjectName(QStringLiteral("StrataNames"));
  StrataNames->hide();

  // Hidden helpers of the page layout and drawing.
  ScrollBox = new QScrollArea(this);
  ScrollBox->setObjectName(QStringLiteral("ScrollBox"));
  ScrollBox->setWidgetResizable(false);
  ScrollBox->hide();
  ScrollBox->installEventFilter(this);
  Image = new QLabel(ScrollBox);
  Image->setObjectName(QStringLiteral("Image"));
  Image->hide();
  RichEdit = new QTextEdit(ScrollBox);
  RichEdit->setObjectName(QStringLiteral("RichEdit"));
  RichEdit->setPlainText(QStringLiteral("HiddenRichEdit"));
  RichEdit->hide();

  BuildMenus();

  handle_ = plat::RegisterWindow(this, [this](plat::UINT m, plat::WPARAM w, plat::LPARAM l) { return Dispatch(m, w, l); });

  // The window is shown as it is made: everything of its showing is ready
  // before the first message arrives.
  FormShow();
}

TFenceDiagram3DForm::~TFenceDiagram3DForm() {
  plat::UnregisterWindow(this);
  if (!closed_) CleanUp();
  // FormDestroy: the main window refreshes its menus and toolbars.
  PageKind = 0;
  if (const plat::HWND main = plat::MainFormHandle()) plat::PostMessage(main, WM_MAINFORM_3DVIEWCLOSED, 0, 0);
}

plat::LRESULT TFenceDiagram3DForm::Dispatch(plat::UINT msg, plat::WPARAM w, plat::LPARAM l) {
  switch (msg) {
  case WM_3D_INIT: OnInitCordwane3D(reinterpret_cast<const tagCORDWANE3DINIT*>(w)); break;
  case WM_3D_SETMAPWINDOW: MapForm = qobject_cast<QWidget*>(reinterpret_cast<QObject*>(l)); break;
  case WM_3D_PREFERENCESCHANGED:
    Read3DPreferences();
    UpdateScenePreferences();
    break;
  case WM_3D_CLOSE: CloseBtnClick(); break;
  case WM_3D_RESETVIEW: ResetStateClick(); break;
  case WM_3D_SHOWMAP: OnShowMapBtnClick(reinterpret_cast<bool*>(w)); break;
  case WM_3D_ZOOMIN: ZoomInBtnClick(); break;
  case WM_3D_ZOOMOUT: ZoomOutBtnClick(); break;
  case WM_3D_ADDCAMERA: CreateCameraBtnClick(); break;
  case WM_3D_REMOVECAMERA: RemoveCameraBtnClick(); break;
  case WM_3D_PRINT: PrintBtnClick(); break;
  case WM_3D_SELECTTEMPLATE: SelectTemplateBtnClick(); break;
  case WM_3D_LIGHTING: ToggleLightingClick(); break;
  default: break;
  }
  return 0;
}

// ---------------------------------------------------------------------------
// Showing and the start

void TFenceDiagram3DForm::FormShow() {
  if (shown_) return;
  shown_ = true;
  RenderCanvas = new TFenceDiagram3DRenderCanvas(this);
  RenderCanvas->setObjectName(QStringLiteral("RenderCanvas"));
  setCentralWidget(RenderCanvas);
  RenderCanvas->installEventFilter(this);
  MapCanvas = new TFenceDiagram3DMapRenderCanvas(SceneMap);
  MapCanvas->setObjectName(QStringLiteral("MapCanvas"));
  SceneMap->layout()->addWidget(MapCanvas);
  MapCanvas->installEventFilter(this);
  TableNameList.clear();

  LoadPackageSettings();
  const TPrefer& settings = Cordwane3DSettings();
  // The program database of the settings' database folder; the start points
  // it at the main program's database file again.
  Fence3DCordwaneDB.Close();
  const QString programDb = QDir(settings.DatabaseDirectory).filePath(QStringLiteral("cordwane2.mdb"));
  Fence3DCordwaneDB.SetFileName(programDb);
  if (QFileInfo(programDb).isFile()) Fence3DCordwaneDB.Open();

  ResizeStrata(0);
  Initialising = true;
  PickWidth = settings.PickWidth;
  Doc.DataOptions.ScaleBarLength = 0.0;
  PageKind = 0;
  DisplayOptions.InitialState = true;
  DisplayOptions.ShowGrid = true;
  DisplayOptions.LowerXLabels = true;
  DisplayOptions.UpperXLabels = false;
  DisplayOptions.LowerZLabels = true;
  DisplayOptions.UpperZLabels = false;
  DisplayOptions.ElevAxis = true;
  DisplayOptions.ElevLabels = true;
}

void TFenceDiagram3DForm::ReopenDatabase(plat::Database& own, const plat::Database* lent) {
  own.Close();
  if (!lent) return;
  own.SetFileName(lent->FileName());
  own.Open();
}

void TFenceDiagram3DForm::OnInitCordwane3D(const tagCORDWANE3DINIT* record) {
  InitRecord = record;
  if (!record) return;
  struct Done {
    TFenceDiagram3DForm* form;
    ~Done() { form->InitRecord = nullptr; }
  } done{this};

  Read3DPreferences();
  Doc.DataOptions.Template.clear();
  ReopenDatabase(Fence3DLodrinDB, record->LodrinDB);
  ReopenDatabase(Fence3DCordwaneDB, record->CordwaneDB);
  ReopenDatabase(Fence3DDataDB, record->DataDB);
  ProjectName = record->ProjectName;
  ProjectID = record->ProjectID;
  Doc.Project.DataDB = &Fence3DDataDB;
  Doc.Project.CordwaneDB = &Fence3DCordwaneDB;
  Doc.Project.ProjectNumber = ProjectID;
  const QStringList sections = record->SectionNames;
  if (sections.isEmpty()) return;

  // The page template: the project's own, else the user's choice.
  GetProjectTemplate(ProjectID);
  if (Doc.DataOptions.Template.isEmpty()) {
    const QString chosen = SelectTemplate();
    if (chosen.isEmpty()) {
      close();
      return;
    }
    Doc.DataOptions.Template = chosen;
  }
  OpenTemplate(Doc.DataOptions.Template, false, false);
  LoadHeaderState(ProjectID);

  // The first section is loaded before the scene exists.
  const bool firstLoaded = OpenFenceDiagram(sections.first()) == CrossSection::LoadResult::Loaded;
  if (!Create3DScene()) {
    TUpdateDriversForm advice(this);
    plat::ShowModal(advice);
    close();
    return;
  }
  // The scene is drawn once, when it is complete: the panels, cylinders,
  // grid, stored state and sliders come with many calls, and a frame after
  // each of them would only be thrown away (and hold up the next call).
  HoldGLSceneDrawing(Scene, 1);
  struct Drawing {
    GLScene* scene;
    ~Drawing() { HoldGLSceneDrawing(scene, 0); }
  } drawing{Scene};
  QString units;
  GetUnitsString(Doc.Template.Fence.FXSecUnits, units);
  const QByteArray unitsText = units.toUtf8();
  UpdateScenePreferences();
  if (Doc.DataOptions.YScale != 0.0)
    SetGLVerticalScale(Scene, float(Doc.DataOptions.XScale / Doc.DataOptions.YScale));

  // The sliders of the camera move the active camera's height and tilt.
  float* cameraTilt = nullptr;
  float* cameraVectors[3] = {nullptr, nullptr, nullptr};
  GetGLCameraInfov(Scene, GetGLActiveCamera(Scene), &cameraTilt, cameraVectors, 3);
  float* cameraHeight = cameraVectors[0] ? cameraVectors[0] + 1 : nullptr;

  GLGroup* firstPanel = firstLoaded ? Create3DCrossSection(sections.first()) : nullptr;
  GLFont* axesFont = CreateSceneFont(DisplayOptions.AxesFont);
  // The cylinders' thickness follows the first panel's length.
  const float diameter = float(0.001 * Doc.Template.Fence.FBoreholeWidth1 * GetGLGroupWidth(Scene, firstPanel));
  Create3DBoreholes(diameter);
  tagGLGRIDINFO grid = GridRecord(axesFont, unitsText.constData());

  for (qsizetype i = 1; i < sections.size(); ++i) {
    bool loaded = false;
    {
      // A failure of the loader ends the start; the scene runs on.
      PauseGLScene(Scene, 1);
      struct Paused {
        GLScene* scene;
        ~Paused() { PauseGLScene(scene, 0); }
      } paused{Scene};
      loaded = OpenFenceDiagram(sections[i]) == CrossSection::LoadResult::Loaded;
    }
    if (loaded) Create3DCrossSection(sections[i]);
  }
  FinalizeScene(Scene);
  LoadLegendState(ProjectID);
  Grid = CreateGLGrid(Scene, &grid);
  MapCanvas->Grid = Grid;

  // The scene as built, for the reset command.
  GetGLCylinderScale(Scene, &InitialCylinderScale);
  GetGLMapZoom(Scene, &InitialMapZoom);
  GetGLGridOrigin(Scene, Grid, InitialGridOrigin);
  GetGLGridExpansion(Scene, Grid, &InitialGridExpansion);
  GetGLLightInfo(Scene, GetFirstGLLight(Scene), &InitialLight);
  GetGLCameraInfo(Scene, GetGLActiveCamera(Scene), &InitialCamera);

  // The stored view state, then the grid as it says or as the template's
  // axes say.
  LoadProjectState(ProjectID);
  stateLoaded_ = true;
  grid = GridRecord(CreateSceneFont(DisplayOptions.AxesFont), unitsText.constData());
  if (!DisplayOptions.InitialState) GridSwitchesFromTemplate(grid);
  SetGLGridInfo(Scene, Grid, &grid);
  UpdateScenePreferences();
  // The loaded state may have brought other cameras: the sliders move the active one.
  GetGLCameraInfov(Scene, GetGLActiveCamera(Scene), &cameraTilt, cameraVectors, 3);
  cameraHeight = cameraVectors[0] ? cameraVectors[0] + 1 : nullptr;

  CreateSliders(cameraHeight, cameraTilt, unitsText);
  connect(StrataNames, &QComboBox::currentIndexChanged, this, [this] { StrataNamesChange(); });
  // The view was activated before it had a section: its caption and
  // strata names now.
  FormActivate();
  BringToFront();
}

void TFenceDiagram3DForm::BringToFront() {
  // The scene takes the keyboard focus: when the main window is active again
  // (the dialog that asked for the view has closed) its work area brings the
  // child with the focus to the front, and that is the view, not the window
  // that had the focus before.
  if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) {
    if (QMdiArea* area = frame->mdiArea()) area->setActiveSubWindow(frame);
    frame->raise();
  } else {
    raise();
    activateWindow();
  }
  if (RenderCanvas) RenderCanvas->setFocus(Qt::OtherFocusReason);
}

namespace {

// A horizontal slider of the scene map, from x = -0.95 over 1.9 units.
GLSlider* MakeSlider(GLScene* scene, const char* caption, float y, float minimum, float maximum, float step,
                     bool percentage, float* value, const char* unitText) {
  tagGLSLIDERINFO info{};
  info.minimum = minimum;
  info.maximum = maximum;
  info.step = step;
  info.x = -0.95f;
  info.y = y;
  info.length = 1.9f;
  info.orientation = 1;
  info.flip = 0;
  info.flags = percentage ? 1 : 0;
  info.value = value;
  info.caption = caption;
  info.units = percentage ? "" : unitText;
  return CreateGLSlider(scene, &info);
}

} // namespace

void TFenceDiagram3DForm::ElevationRange(float& low, float& high) const {
  tagGLBOUNDBOX box{};
  GetSceneBoundBox(Scene, &box);
  const float top = box.corner[0][1];
  const float bottom = box.corner[4][1];
  // Elevations from 4.5 scene heights below the bottom to as far above the top.
  constexpr float K = 5.0f;
  low = (K + 0.5f) * bottom - (K - 0.5f) * top;
  high = (K + 0.5f) * top - (K - 0.5f) * bottom;
}

void TFenceDiagram3DForm::CreateSliders(float* cameraHeight, float* cameraTilt, const QByteArray& units) {
  float low = 0.0f, high = 0.0f;
  ElevationRange(low, high);
  const QByteArray degrees = QStringLiteral("\u00BA").toUtf8();
  float* cylinderScale = nullptr;
  GetGLCylinderScalev(Scene, &cylinderScale);
  MapCanvas->VertPosSlider =
      MakeSlider(Scene, "Vert Pos", -0.85f, low, high, 0.0f, false, cameraHeight, units.constData());
  MapCanvas->TiltSlider = MakeSlider(Scene, "Tilt", -0.95f, -89.9f, 89.9f, 0.0f, false, cameraTilt, degrees.constData());
  BoreSlider = MakeSlider(Scene, "Bore", 0.9f, 0.0f, 3.0f, 0.0f, true, cylinderScale, "");
  CreateGridSliders(units);
}

void TFenceDiagram3DForm::CreateGridSliders(const QByteArray& units) {
  // Without a grid there is nothing for them to move.
  float* gridOrigin = nullptr;
  float* gridExpansion = nullptr;
  if (!Grid || !GetGLGridOriginv(Scene, Grid, &gridOrigin) || !GetGLGridExpansionv(Scene, Grid, &gridExpansion))
    return;
  float low = 0.0f, high = 0.0f;
  ElevationRange(low, high);
  GridElevSlider = MakeSlider(Scene, "Grid Elev", 0.8f, low, high, float(Doc.Template.Fence.VertAxis.Major), false,
                              gridOrigin + 1, units.constData());
  GridExtentSlider = MakeSlider(Scene, "Grid Extent", 0.7f, 0.0f, 2.0f, 0.0f, true, gridExpansion, "");
}

// ---------------------------------------------------------------------------
// Form events

void TFenceDiagram3DForm::FormActivate() {
  PickWidth = Cordwane3DSettings().PickWidth;
  if (PageKind != 1) return;
  setWindowTitle(QStringLiteral("Fence: ") + Doc.DataOptions.NameID);
  CreateStrataList();
  StrataNamesChange();
}

void TFenceDiagram3DForm::FormResize() {
  if (!Scene) return;
  if (RenderCanvas && !RenderCanvas->DrawsOnScreen()) {
    PauseGLScene(Scene, 1);
    RenderCanvas->Resized();
    PauseGLScene(Scene, 0);
  }
  UpdateScene(Scene);
}

void TFenceDiagram3DForm::SceneMapResize() {
  if (!Scene) return;
  if (MapCanvas && !MapCanvas->DrawsOnScreen()) {
    PauseGLScene(Scene, 1);
    MapCanvas->Resized();
    PauseGLScene(Scene, 0);
  }
  UpdateSceneMap(Scene);
}

void TFenceDiagram3DForm::ScrollBoxResize() {
  if (!Initialising && Scene && ScrollBox->width() > 0 && ScrollBox->height() > 0) UpdateScene(Scene);
}

void TFenceDiagram3DForm::FormClose() {
  // A view without a scene (its start was cancelled or failed), or whose
  // start ended before the stored state was loaded into its scene, has no
  // state to keep: saving would replace the project's stored state by
  // defaults.
  if (Scene && stateLoaded_) SaveProjectState(ProjectID);
  CleanUp();
  closed_ = true;
}

void TFenceDiagram3DForm::CleanUp() {
  if (!Scene || !DeleteScene(Scene)) return;
  Scene = nullptr;
  SceneFonts.Clear();
  Grid = nullptr;
  BoreSlider = GridElevSlider = GridExtentSlider = nullptr;
  BoreholeSymbolFont = nullptr;
  if (MapCanvas) {
    MapCanvas->Scene = nullptr;
    MapCanvas->Grid = nullptr;
    MapCanvas->VertPosSlider = MapCanvas->TiltSlider = nullptr;
    MapCanvas->SelectedEntity = MapCanvas->DraggedSlider = nullptr;
  }
  ResizeStrata(0);
  CloseTemplate();
  TableNameList.clear();
}

void TFenceDiagram3DForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  OpenInFrame();
}

void TFenceDiagram3DForm::OpenInFrame() {
  auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
  if (framed_ || !frame) return;
  framed_ = true;
  // The window's own size, within the work area and centred in it, is the
  // size it takes when it is restored; it opens maximised.
  if (QMdiArea* area = frame->mdiArea()) {
    // A frame opened maximised (another child is) keeps its size for later.
    if (frame->isMaximized() || frame->isMinimized()) frame->showNormal();
    const QSize room = area->viewport()->size();
    const QSize size = QSize(kFormWidth, kFormHeight).boundedTo(room).expandedTo(QSize(kFormWidth, kFormHeight) / 2);
    frame->resize(size);
    frame->move(std::max(0, (room.width() - size.width()) / 2), std::max(0, (room.height() - size.height()) / 2));
  }
  frame->showMaximized();
}

void TFenceDiagram3DForm::closeEvent(QCloseEvent* event) {
  if (!closed_) FormClose();
  event->accept();
  // The frame in the main window's work area goes with the view, when it is
  // still shown by then. A frame that closes closes its view first and is
  // hidden once it has closed: told to close again, it would close the
  // view again, which would tell it again, for as long as the frame waits
  // for its deletion (all the while a question stands in a loop of its
  // own), each round setting the main window's title anew.
  if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()); frame && frame->isVisible())
    QMetaObject::invokeMethod(
        frame,
        [frame] {
          if (frame->isVisible()) frame->close();
        },
        Qt::QueuedConnection);
}

void TFenceDiagram3DForm::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  FormResize();
}

void TFenceDiagram3DForm::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // A window of its own is activated with its top-level window; in the main
  // window's work area its frame says when it becomes the active child.
  if (event->type() == QEvent::ActivationChange && !parentWidget() && isActiveWindow()) FormActivate();
  if (event->type() == QEvent::ParentChange)
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
      connect(frame, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates before, Qt::WindowStates now) {
        if (now.testFlag(Qt::WindowActive) && !before.testFlag(Qt::WindowActive)) FormActivate();
      });
}

bool TFenceDiagram3DForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Paint && Scene) {
    // The library draws only when something changed: a window uncovered or
    // shown again is something the scene cannot see for itself.
    if (watched == RenderCanvas)
      UpdateScene(Scene);
    else if (watched == MapCanvas)
      UpdateSceneMap(Scene);
  } else if (event->type() == QEvent::Resize) {
    if (watched == MapCanvas) SceneMapResize();
    else if (watched == ScrollBox) ScrollBoxResize();
  } else if (event->type() == QEvent::Close && watched == SceneMap) {
    // The tool window's close box hides the map with its overlay and items.
    SceneMapClose();
  }
  return QMainWindow::eventFilter(watched, event);
}
