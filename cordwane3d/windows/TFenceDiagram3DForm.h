#pragma once
// The 3D view: an MDI child of the main window that shows several sections
// of the open project together as a scene. Each section is an upright panel
// textured with its drawn strata, the boreholes stand beside them as
// cylinders, a grid lies under them, and a plan of the scene (the scene map,
// a tool window) holds the cameras, lights, sliders and grid posts.
//
// The main window finds the class by its name "TFenceDiagram3DForm" after
// loading the package, creates the window and drives it only by window
// messages (common/MessageNumbers.h): 0x090B with the map window, then
// 0x090A with the init record (tagCORDWANE3DINIT), during which the whole
// scene is built; later the commands of its 3D toolbar and 0x090C when the
// 3D preferences changed. The rendering library draws the scene into two
// child controls; the window owns the scene handle, keeps what the reset
// command restores and saves the view state of the project when it closes.
//
// The page model is the section core's document (Doc, held in View with
// its strata geometry): sections are loaded one after another into it, and each section's panel is built before the
// next one is loaded.
//
// The methods of the view live in several files, one per area, each with
// its block of declarations below.
#include "drawing/FenceView.h"
#include "Canvas.h"
#include "FenceSection3D.h"
#include "StrataLayerList.h"
#include "model/CrossSection.h"
#include "Cordwane3DInit.h"
#include "Database.h"
#include "DisplayOptions.h"
#include "Messages.h"
#include "Pref3D.h"
#include "Prefer.h"
#include "SceneFontCache.h"
#include "render.h"

#include <QImage>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>

class QAction;
class QPrinter;
struct tagMAPINFO;
class QComboBox;
class QLabel;
class QMenu;
class QMenuBar;
class QScrollArea;
class QTextEdit;
class QToolBar;
class TFenceDiagram3DRenderCanvas;
class TFenceDiagram3DMapRenderCanvas;

// The settings of the 3D package: the main program's settings block, read
// from the same values with the same defaults (custom colours included).
// Shared by every view of the process and read again by each new view.
TPrefer& Cordwane3DSettings();
void LoadPackageSettings();

class TFenceDiagram3DForm : public QMainWindow {
  Q_OBJECT
public:
  explicit TFenceDiagram3DForm(QWidget* owner = nullptr);
  ~TFenceDiagram3DForm() override;

  plat::HWND Handle() const { return handle_; }

  // ---- components ----
  plat::Database Fence3DDataDB;      // project database (sections, strata, view state)
  plat::Database Fence3DCordwaneDB;  // program database (templates, master strata)
  plat::Database Fence3DLodrinDB;    // borehole-log database
  QToolBar* ControlPanel = nullptr;  // the window's own vertical toolbar, never shown
  QWidget* SceneMap = nullptr;       // tool window "Scene Map" holding MapCanvas, hidden
  QComboBox* StrataNames = nullptr;  // strata names of the loaded sections, hidden
  QScrollArea* ScrollBox = nullptr;  // hidden; holds Image and RichEdit
  QLabel* Image = nullptr;           // hidden picture
  QTextEdit* RichEdit = nullptr;     // hidden rich-text box ("HiddenRichEdit") of the page drawing

  // ---- fields of the window ----
  const tagCORDWANE3DINIT* InitRecord = nullptr; // valid only while 0x090A is handled
  QPointer<QWidget> MapForm;                     // the location-map window (0x090B)
  TFenceDiagram3DRenderCanvas* RenderCanvas = nullptr;
  TFenceDiagram3DMapRenderCanvas* MapCanvas = nullptr;
  GLScene* Scene = nullptr;                      // null until the scene is created
  fence3d::SceneFontCache SceneFonts;            // the fonts made for Scene
  GLGrid* Grid = nullptr;
  GLSlider* BoreSlider = nullptr;
  GLSlider* GridElevSlider = nullptr;
  GLSlider* GridExtentSlider = nullptr;
  QString ProjectName;
  QString ProjectID;                             // keys every view-state table
  tagGLCAMERAINFO InitialCamera{};               // the active camera as first built
  tagGLLIGHTINFO InitialLight{};                 // the first light as first built
  float InitialGridOrigin[3] = {0.0f, 0.0f, 0.0f};
  float InitialGridExpansion = 0.0f;
  float InitialCylinderScale = 0.0f;
  float InitialMapZoom = 0.0f;
  bool PolyLighting = false;                     // lighting of the strata polygons
  tagDisplayOptions DisplayOptions;
  int PickWidth = 0;                             // copy of the setting "Pick Width"
  std::uint8_t PageKind = 0;                     // 0 until a section has been loaded, then 1
  QStringList TableNameList;                     // table names of a database (view-state tables)

  // ---- the page model ----
  // The loaded section with the strata geometry and output scales the
  // section painters work on; Doc is its document: header
  // (Doc.DataOptions), template (Doc.Template), strata, path, boreholes and
  // page objects.
  TFenceView View;
  CrossSection& Doc = View.Doc;
  bool Initialising = true;                      // set when shown; the template and section loaders clear it

  // ---- start, form events and shutdown ----
  void FormShow();
  void FormActivate();
  void FormClose();
  void FormResize();
  void ScrollBoxResize();
  void SceneMapResize();
  void OnInitCordwane3D(const tagCORDWANE3DINIT* record);
  // The five sliders of the scene map ("Vert Pos" and "Tilt" on the active
  // camera's height and tilt, "Bore", "Grid Elev", "Grid Extent"), placed by
  // the scene's extents.
  void CreateSliders(float* cameraHeight, float* cameraTilt, const QByteArray& units);
  // "Grid Elev" and "Grid Extent" on the grid's elevation and expansion;
  // none while the scene has no grid (a template whose spacings give none).
  void CreateGridSliders(const QByteArray& units);
  // The span of "Vert Pos" and "Grid Elev": 4.5 scene heights below the
  // scene's bottom to as far above its top.
  void ElevationRange(float& low, float& high) const;
  void CleanUp();
  // Makes the view the active window (the active child of the main window's
  // work area) with the keyboard focus on its scene, so that it stays in
  // front when the main window is activated again.
  void BringToFront();
  // The database file of a lent database, opened anew in one of the view's own.
  static void ReopenDatabase(plat::Database& own, const plat::Database* lent);

  // ==== Section loader, strata, page layout, polygons, snapping, layer list ====
  // (TFenceDiagram3DFormSection.cpp)
  // The view's rules on View: the loader's, the page layout's and the strata
  // geometry's (see FenceSection3D.h).
  fence3d::TFenceSection3D Section{View};
  // Loads the section `name` into View (the template must be open): header,
  // page objects, strata, legend strata (appended), path, boreholes with
  // their logs, then the strata-name list; clears Initialising, sets
  // PageKind and refreshes the page. A panel is built only for Loaded: a
  // deleted section (NoSection) and a path of fewer than two points
  // (PathTooShort) have been reported in a message.
  CrossSection::LoadResult OpenFenceDiagram(const QString& name);
  // The strata-name list (StrataNames): "Select Strata", then the names of
  // the strata that are not hidden; the first entry selected.
  void CreateStrataList();
  // Strata-list index of the name list's position (1 for the first name)
  // and back.
  int GetStrataNamesIndex(int position) const;
  int ReverseStrataNamesIndex(int index) const;
  // Sizes the strata list: new strata take their defaults.
  void ResizeStrata(int n);
  // Lays the section out on the view's page; with `texture` the section
  // area is the square of the panel texture.
  void LayOutPage(bool printing, bool texture);
  // Appends the layers of the strata of `kind` to a panel's layer list (lay
  // out first); patterns from the settings' bitmap folder.
  void Create3DStrataList(fence3d::TStrataLayerList& list, StrataKind kind);
  // A font of the class library's defaults with the style of a stored style
  // code (0..14; other codes: regular).
  static plat::TFont getStyledFont(int styleCode);

  // ==== Fence panels, borehole cylinders, scene creation, view-state tables ====
  // Scene creation (TFenceDiagram3DFormScene.cpp): the scene on the two
  // render controls, its first light and the map and symbol fonts. False
  // when the library refuses the scene (the driver advice follows).
  bool Create3DScene();
  // The short name of a length unit ("mm", "in", "m", "ft", "cm"); false
  // and an empty text for another code.
  static bool GetUnitsString(int unit, QString& text);
  // The panel of the loaded section (Doc), or none.
  GLGroup* Create3DCrossSection(const QString& name);
  // The map's boreholes as cylinders of the given diameter; nothing without
  // a map window.
  void Create3DBoreholes(float diameter);
  // The panel picture: the loaded section's alteration zones and faults on
  // white, a square of the section's texture size.
  QImage Create3DEnvPicture();
  // View state of the project (project database): the template of the
  // project's SceneState row into Doc.DataOptions.Template; cameras,
  // lights, scene values and display options; header values (into
  // Doc.FenceHeaders, before the sections load) and legend strata (into
  // Doc.LegendStrata, after them). SaveProjectState writes all five tables
  // in one transaction and saves nothing while there is no scene.
  void GetProjectTemplate(const QString& projectId);
  void LoadProjectState(const QString& projectId);
  void LoadHeaderState(const QString& projectId);
  void LoadLegendState(const QString& projectId);
  bool SaveProjectState(const QString& projectId);
  // Stored values the loads found out of range and left alone; told once,
  // when the last of them (LoadProjectState) is done.
  QStringList IgnoredState;
  GLFont* BoreholeSymbolFont = nullptr;  // the scene's borehole symbol font
  tagGLLIGHTINFO FirstLight{};           // the first light as the scene was made
  tagGLRENDERINFO RenderInfo{};          // the driver's limits (largest texture)

  // ==== Page template, template chooser, page, printing, legend, key map, dialogs ====
  // The page template, read from the program database into Doc.Template
  // without changing the database; it becomes the section header's
  // template and seeds DisplayOptions. The two switches are not used.
  void OpenTemplate(const QString& name, bool, bool);
  // Lets go of what the template's column slots hold.
  void CloseTemplate();
  // Another template for the page (the panels stay as built): the page is
  // drawn anew with it.
  void ChangeTemplate(const QString& name);
  // The template chooser on the program database: the chosen template, or
  // "" when the user cancelled.
  QString SelectTemplate();
  // The page: the template's blocks and objects, the header values and the
  // section's page objects, with an empty section area. canvas null: the
  // refresh, which lays the page out for the window and keeps the drawing
  // as the hidden Image's picture; otherwise drawn on the canvas.
  void PaintPage(plat::Canvas* canvas, bool printing);
  // Asks the location map (MapForm) to draw the key map of the request.
  void RequestKeyMap(tagMAPINFO& request);
  // The print command: the print dialog, then PrintStrata; the scene map
  // is hidden while printing (UpdateControls). A failed print is reported.
  void PrintBtnClick();
  // Prints the page with the scene's picture on the printer; false (after
  // the message) when the job failed.
  bool PrintStrata(QPrinter& printer);
  // The page and the scene's picture on a device canvas of dpiX x dpiY whose
  // printable part is `printable` (device pixels).
  void PrintToDC(plat::Canvas& canvas, int dpiX, int dpiY, const TRect& printable);
  // The legend dialog on the view's legend strata (Doc.LegendStrata); true
  // after OK, the list then replaced.
  bool RunLegendDialog();
  // The display options dialog on DisplayOptions; true after OK, the record
  // then replaced and InitialState set.
  bool RunDisplayOptionsDialog();

  // ==== Preferences, render controls, commands ====
  // (TFenceDiagram3DFormPreferences.cpp, TFenceDiagram3DFormCommands.cpp)
  PREF3D Pref3D;                          // the view's copy of the 3D preferences
  // The 3D preferences into Pref3D and the display options.
  void Read3DPreferences();
  // The display options into the scene: fonts, colours, outline pens and
  // where the section labels stand.
  void UpdateScenePreferences();
  // Output pixels per point of the stored font heights: the pixels per
  // point of the page as laid out on the screen (its pixels per inch over
  // 72) times the zoom; 1 before a page is laid out.
  double FontFactor() const;
  // A font of the scene made from a stored font, its height scaled by
  // FontFactor; the same request gets the font made before (SceneFonts).
  GLFont* CreateSceneFont(const LOGFONT& font);

  // The grid record of the template's axis spacings, with the units text
  // (kept by the caller while the record is used), the font, the label
  // colour and the seven switches of the display options.
  tagGLGRIDINFO GridRecord(GLFont* font, const char* units);
  // The grid's seven switches from the template's axes; the four label
  // switches and the elevation labels so derived go into the display
  // options as well.
  void GridSwitchesFromTemplate(tagGLGRIDINFO& grid);

  QMenuBar* FenceDiagramMenu = nullptr;   // "Edit"
  QMenu* Fence3DPopupMenu = nullptr;
  // Menu items of both menus by command: the "Scene Map" submenu's items
  // come twice (main menu first).
  QList<QAction*> ShowSceneMapItems, ZoomInItems, ZoomOutItems, AddCameraItems, RemoveCameraItems;
  QAction* TitleBarItem = nullptr;
  QAction* LegendItem = nullptr;
  QAction* DisplayOptionsItem = nullptr;
  QAction* PrintItem = nullptr;
  QAction* CloseItem = nullptr;

  // Shows or hides the scene map with its overlay, and enables the zoom and
  // camera items with it.
  void UpdateControls(bool show);
  // Places the scene map, before it is first shown, in the view's upper
  // left corner: clear of the main window's menus and toolbars.
  void PlaceSceneMap();
  void ShowMapBtnClick();
  void OnShowMapBtnClick(bool* shown);
  void SceneMapClose();
  void ZoomInBtnClick();
  void ZoomOutBtnClick();
  void CreateCameraBtnClick();
  void RemoveCameraBtnClick();
  void ResetStateClick();
  void ToggleLightingClick();
  void SelectTemplateBtnClick();
  void TitleBarItemClick();
  void LegendItemClick();
  void DisplayOptionsMenuItemClick();
  void CloseBtnClick();
  void StrataNamesChange();

protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void BuildMenus();
  // Once it stands in the main window's work area: the window's own size,
  // centred, for when it is restored, and shown maximised.
  void OpenInFrame();
  plat::LRESULT Dispatch(plat::UINT msg, plat::WPARAM w, plat::LPARAM l);
  plat::HWND handle_ = 0;
  bool shown_ = false;
  bool closed_ = false;
  bool sceneMapPlaced_ = false;
  bool framed_ = false;
  // The project's stored state went into the scene (the start got that
  // far): only then does closing save the scene's state over it.
  bool stateLoaded_ = false;
};
