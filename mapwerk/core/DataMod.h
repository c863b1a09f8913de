#pragma once
// The map document: the map's databases and datasets, the host's project and
// settings records, the transform, the grid and every object collection, the
// loading and saving of the whole map, the whole-map drawing, the mouse
// editing state machine and the undo snapshots. Never shown; it owns a
// window handle of its own for the messages sent to it.
#include "BoreholeClass.h"
#include "BitmapClass.h"
#include "CrossSectionClass.h"
#include "CurrentDb.h"
#include "Database.h"
#include "EllipseClass.h"
#include "LineClass.h"
#include "MapPicture.h"
#include "MapTypes.h"
#include "MapClass.h"
#include "MapGridClass.h"
#include "TableNameListClass.h"
#include "Messages.h"
#include "NorthArrowClass.h"
#include "ParagraphClass.h"
#include "PolygonClass.h"
#include "PolyLineClass.h"
#include "Prefer.h"
#include "RangeNotes.h"
#include "RectangleClass.h"

#include <QObject>
#include <QPagedPaintDevice>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace mapwerk {

class TDataMod;
class TMapColumnList;

// One undo snapshot: the transform's state and the eight object lists.
struct SMapBackup;
// Payloads of the document's init and panel messages (MapHost.h).
struct tagMAPDOCINIT;
struct tagMAPPANELINFO;

class TDataMod : public QObject {
  Q_OBJECT
public:
  explicit TDataMod(QObject* owner = nullptr);
  ~TDataMod() override;
  TDataMod(const TDataMod&) = delete;
  TDataMod& operator=(const TDataMod&) = delete;

  plat::HWND Handle() const { return handle_; }

  // ---- databases ----
  plat::Database LodrinDataDB;   // the project's log database: map objects, boreholes, surveys
  plat::Database DataDB;         // the project database
  plat::Database CordwaneDataDB; // the project database the section paths are read from
  plat::Database CordwaneDB;     // the program's database in the database folder
  plat::Database ProjectsDB;     // the master project list: the map settings row
  QString DataDBFile, CordwaneDBFile, LodrinDataDBFile, CordwaneDataDBFile;
  plat::Query MapTable{&LodrinDataDB, QStringLiteral("SELECT * FROM Borehole ORDER BY rowid")}; // the borehole list's rows
  plat::Query ProjectIDTable{&DataDB, QStringLiteral("SELECT DISTINCT ProjectID FROM Borehole;")};
  TTableNameListClass ProjectTableNames;
  TTableNameListClass LodrinTableNames;

  // ---- host records ----
  TCurrentDb CurrentDb;
  TPrefer Prefer;

  // ---- transform, grid, collections ----
  TMapClass Map;
  TMapGridClass MapGrid;
  TBoreholeClass BoreholeObjects;
  TCrossSectionClass CrossSectionObjects;
  TLineClass LineObjects;
  TRectangleClass RectangleObjects;
  TEllipseClass EllipseObjects;
  TParagraphClass ParagraphObjects;
  TBitmapClass BitmapObjects;
  TNorthArrowClass NorthArrowObjects;
  TPolyLineClass PolylineObjects;
  TPolygonClass PolygonObjects;
  TBoreholeList& Boreholes() { return BoreholeObjects.Boreholes; }
  std::vector<SCrossSection>& Paths() { return CrossSectionObjects.Paths; }

  // ---- drawing and editing state ----
  SOutputScale OutputScale;
  plat::TRect PictureRect;
  plat::TRect PanelRect;          // drawing panel inset by 5 %: the map settings derive the plot rectangle from it
  QObject* RichEdit = nullptr;   // the rich-text renderer the host lent (paragraph texts)
  std::int8_t EditMode = MapEditMode::Idle;
  std::int8_t ObjectKind = MapObjectKind::None;
  QPoint LastPoint;
  QPoint ZoomAnchor;
  QPoint ZoomCorner;
  bool ZoomActive = false;
  bool MainProgramHost = true;
  // Shows a text in a panel (0 or 1) of the map window's status bar; the
  // window sets it, without one status texts go nowhere.
  std::function<void(int panel, const QString& text)> StatusPanels;
  std::vector<SMapBackup> UndoList;
  // Told whenever UndoList gains or loses a snapshot (the window enables
  // its Undo command exactly while there is one).
  std::function<void()> UndoListChanged;
  // Stored values out of range that the map load under way met (settings,
  // object sizes and places), said in one message at its end.
  TRangeNotes LoadNotes;

  // ---- host set-up (document messages) ----
  void SetProjectDbFile(const QString& f) { DataDBFile = f; }
  void SetProgramDbFile(const QString& f) { CordwaneDBFile = f; }
  void SetLogDbFile(const QString& f) { LodrinDataDBFile = f; }
  void SetPathDbFile(const QString& f) { CordwaneDataDBFile = f; }
  void SetCurrentDb(const TCurrentDb& db) { CurrentDb = db; }
  // The document's own init (WM_MAPDOC_INIT) and drawing into a host's panel
  // (WM_MAPDOC_DRAWINGPANEL), for hosts that use the document without the window.
  void InitFromHost(const tagMAPDOCINIT& init);
  void SetDrawingPanel(const tagMAPPANELINFO& info);

  // ---- storage ----
  void SetPreferences(TPrefer prefs);
  bool LoadMap(); // false when a failure ended it (reported): no fitting, no set-up
  bool SetupMapClass();
  // False when a part of the map could not be written (each failure is
  // reported); the tables of the drawing objects then keep what they held.
  // Only a save that wrote everything leaves the map unmodified.
  bool SaveMap();
  void ReadBoreholes();
  void OpenBoreholeDeviationSurvey(const QString& number, DevSurvey& survey);
  void ReadDeviationSurvey(plat::Query& q, const QString& number, DevSurvey& survey);
  bool RefreshBoreholes(const QString& number);
  // Reads the section paths from the project database and then lets go of
  // it, unless `letGo` is false (a load reading the borehole copy next).
  void ReadCrossSectionPaths(bool letGo = true);
  // The connection the section paths and the project's copy of the borehole
  // list go through: the project database's own while it is open and both
  // name one file (the file is then not opened a second time), otherwise
  // their own.
  plat::Database& PathDatabase();
  void ReadMapSettings();
  // False when the settings could not be written (reported); no project:
  // nothing to write, true.
  bool WriteMapSettings();
  int CountRows(const QString& table);
  void AddColumnIfNotExist(const QString& column, const QString& typeWord, plat::Query& dataset, const QString& table);
  float AddColumnIfNotExist(const QString& column, float fallback, const TMapColumnList& list, plat::Query& dataset,
                            const QString& table);
  QString AddColumnIfNotExist(const QString& column, const QString& fallback, const TMapColumnList& list,
                              plat::Query& dataset, const QString& table);
  // The object tables: each writer reports its own failure and tells it.
  void ReadMapLines();
  bool WriteMapLines();
  void ReadMapRectangles();
  bool WriteMapRectangles();
  void ReadMapEllipses();
  bool WriteMapEllipses();
  void ReadMapParagraphs();
  bool WriteMapParagraphs();
  void ReadMapBitmaps();
  bool WriteMapBitmaps();
  void ReadMapNorthArrows();
  bool WriteMapNorthArrows();
  void ReadMapPolylines();
  bool WriteMapPolylines();
  void ReadMapPolygons();
  bool WriteMapPolygons();

  // ---- drawing ----
  void DrawMap(TMapPicture& panel, SOutputScale scale);
  // Makes ready the fonts a new map draws its texts in (the paragraphs'
  // measure, the axis labels, the borehole symbols and numbers), as the
  // first drawing of a map at its full extent finds them. Draws nothing
  // anywhere; drawing is the same without it, only its first time slower.
  static void MakeFontsReady();
  // Asks for a printer through the map's windows and prints.
  void PrintMap(QObject* sender, TMapPicture& panel);
  // Prints on a chosen printer of the given resolution: one landscape page of
  // what the picture shows, then the picture drawn again for the screen. A
  // failure is reported; the screen scaling comes back either way.
  void PrintMapOnPage(QPagedPaintDevice& printer, int resolution, TMapPicture& panel);
  // Message 0x0A1E: draws the map as a key map into the canvas of the tagMAPINFO at lParam.
  void DrawAsKeyMap(TMapPicture& panel, plat::LPARAM lParam);

  // ---- mouse editing ----
  void MapMouseDown(TMapPicture& panel, TMouseButton button, int x, int y);
  void MapMouseMove(TMapPicture& panel, int x, int y);
  void MapMouseUp(TMapPicture& panel, TMouseButton button, int x, int y);
  void MapDblClick(TMapPicture& panel);
  void HitTest(TMapPicture& panel, QPoint point);
  void StartPathTool(QObject* sender, TMapPicture& panel);
  void SetCorridorWidth(TMapPicture& panel, float width);
  void OpenCrossSection(int pathIndex);
  // Verb dispatchers: the collection of ObjectKind gets the verb with the
  // picture's canvas and the pixel; the zoom rectangle runs here.
  void StartNew(TMapPicture& panel, int x, int y);
  void DragNew(TMapPicture& panel, int x, int y);
  void FinishNew(TMapPicture& panel, int x, int y);
  void StartSizing(TMapPicture& panel, int x, int y);
  void DragSizing(TMapPicture& panel, int x, int y);
  void EndSizing(TMapPicture& panel, int x, int y);
  void StartMoving(TMapPicture& panel, int x, int y);
  void DragMoving(TMapPicture& panel, int x, int y);
  void EndMoving(TMapPicture& panel, int x, int y);
  void EditSelected(TMapPicture& panel, int x, int y);
  void StartZoomRect(TMapPicture& panel, int x, int y, TMouseButton button);
  void DragZoomRect(TMapPicture& panel, int x, int y);
  void EndZoomRect(TMapPicture& panel, int x, int y);
  // The collection an ObjectKind selects (null for zoom, none and unknown kinds).
  TMapCollection* CollectionOfKind(int kind);

  // ---- undo ----
  // A snapshot is taken before every change the map's Undo can take back:
  // the map then holds changes not yet saved.
  void SaveUndoSnapshot();
  void Undo();

  // ---- changes not yet saved ----
  // Set by every change that Save Project stores (the drawing objects and
  // the settings, fonts and margins of the map), cleared by a load and by a
  // save that wrote everything.
  bool Modified() const { return modified_; }
  void MarkModified() { SetModified(true); }
  // Told whenever Modified() changes (the window shows it).
  std::function<void()> ModifiedChanged;

  // Sets the text of a status panel (0 or 1) of the map window's status bar.
  void SetStatusText(int panel, const QString& text);

private:
  plat::LRESULT Dispatch(plat::UINT msg, plat::WPARAM w, plat::LPARAM l);
  void SetModified(bool modified);
  // A press that sizes or moves an object and its release at the same
  // point, with no move of the pointer between, changes nothing.
  bool ReleaseChangesNothing(int x, int y) const { return !pointerMoved_ && QPoint(x, y) == pressPoint_; }
  // Puts back what the end of a sizing or a move changed when it changed
  // nothing the user asked for: the snapshot it took, and the modified mark.
  void TakeBackStillRelease(std::size_t undoBefore, bool modifiedBefore);
  plat::HWND handle_ = 0;
  bool modified_ = false;
  QPoint pressPoint_;
  bool pointerMoved_ = false;
};

// A picture's client rectangle with a border of 5 % of its width and height
// on every side (each border truncated).
plat::TRect InsetByFivePercent(const plat::TRect& client);

} // namespace mapwerk
