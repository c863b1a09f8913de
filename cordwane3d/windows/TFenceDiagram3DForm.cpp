// The 3D view window: its controls, message map, start, form events and
// shutdown.
#include "TFenceDiagram3DForm.h"

#include "Application.h"
#include "MessageNumbers.h"
#include "TFenceDiagram3DMapRenderCanvas.h"
#include "TFenceDiagram3DRenderCanvas.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QScrollArea>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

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
  resize(904, 600);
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

  Doc.Strata.clear();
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

  Doc.DataOptions.Template.clear();
  ReopenDatabase(Fence3DLodrinDB, record->LodrinDB);
  ReopenDatabase(Fence3DCordwaneDB, record->CordwaneDB);
  ReopenDatabase(Fence3DDataDB, record->DataDB);
  ProjectName = record->ProjectName;
  ProjectID = record->ProjectID;
  Doc.Project.DataDB = &Fence3DDataDB;
  Doc.Project.CordwaneDB = &Fence3DCordwaneDB;
  Doc.Project.ProjectNumber = ProjectID;
}

// ---------------------------------------------------------------------------
// Form events

void TFenceDiagram3DForm::FormActivate() {
  PickWidth = Cordwane3DSettings().PickWidth;
  if (PageKind == 1) setWindowTitle(QStringLiteral("Fence: ") + Doc.DataOptions.NameID);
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
  CleanUp();
  closed_ = true;
}

void TFenceDiagram3DForm::CleanUp() {
  if (!Scene || !DeleteScene(Scene)) return;
  Scene = nullptr;
  Grid = nullptr;
  BoreSlider = GridElevSlider = GridExtentSlider = nullptr;
  Doc.Strata.clear();
  if (MapCanvas) MapCanvas->Scene = nullptr;
  TableNameList.clear();
}

void TFenceDiagram3DForm::closeEvent(QCloseEvent* event) {
  if (!closed_) FormClose();
  event->accept();
}

void TFenceDiagram3DForm::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  FormResize();
}

void TFenceDiagram3DForm::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

bool TFenceDiagram3DForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize) {
    if (watched == MapCanvas) SceneMapResize();
    else if (watched == ScrollBox) ScrollBoxResize();
  } else if (event->type() == QEvent::Close && watched == SceneMap) {
    // The tool window's close box hides the map with its overlay and items.
    SceneMapClose();
  }
  return QMainWindow::eventFilter(watched, event);
}
