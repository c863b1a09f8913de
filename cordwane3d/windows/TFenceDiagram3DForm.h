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
#include "model/CrossSection.h"
#include "Cordwane3DInit.h"
#include "Database.h"
#include "DisplayOptions.h"
#include "Messages.h"
#include "Prefer.h"
#include "render.h"

#include <QImage>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>

class QAction;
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
  void CleanUp();
  // The database file of a lent database, opened anew in one of the view's own.
  static void ReopenDatabase(plat::Database& own, const plat::Database* lent);

  // ==== Section loader, strata, page layout, polygons, snapping, layer list ====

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
  // white, size x size pixels.
  QImage Create3DEnvPicture(int size);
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
  // Pixels per point of the page times the zoom: label fonts of the scene
  // are scaled by it.
  double SceneFontFactor() const;
  GLFont* BoreholeSymbolFont = nullptr;  // the scene's borehole symbol font
  tagGLLIGHTINFO FirstLight{};           // the first light as the scene was made
  tagGLRENDERINFO RenderInfo{};          // the driver's limits (largest texture)

  // ==== Page template, template chooser, page, printing, legend, key map, dialogs ====

  // ==== Preferences, render controls, commands ====

protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  plat::LRESULT Dispatch(plat::UINT msg, plat::WPARAM w, plat::LPARAM l);
  plat::HWND handle_ = 0;
  bool shown_ = false;
  bool closed_ = false;
};
