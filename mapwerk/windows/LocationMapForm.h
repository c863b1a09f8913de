#pragma once
// The location-map window: an MDI child that shows the map picture with its
// toolbar, menus and status bar, answers the host's messages and hands the
// user's mouse work to the map document. A "New Section" toolbar, docked
// above the map, takes a new section's path and corridor and hands them to
// the host.
#include "DataMod.h"
#include "MapImage.h"
#include "MapRecords.h"
#include "Messages.h"
#include "NewSectionBar.h"

#include <QMainWindow>
#include <QToolBar>

class QAction;
class QLabel;
class QLineEdit;
class QMdiSubWindow;
class QMenu;
class QScrollArea;
class QSpinBox;
class QStatusBar;
class QTextEdit;
class QToolBar;
class QToolButton;

namespace mapwerk {

class TLocationMapForm : public QMainWindow {
  Q_OBJECT
public:
  explicit TLocationMapForm(QWidget* parent = nullptr);
  ~TLocationMapForm() override;

  // Makes ready ahead what the window's first showing needs and finds the
  // same without it: the window's fonts and those a new map draws in. The
  // package offers it as its warm-up.
  static void MakeReadyAhead();
  // The window's own font and that of its toolbars' captions.
  static QFont WindowFont();
  static QFont CaptionFont();

  // ---- controls ----
  QStatusBar* StatusBar = nullptr;     // panels "Panel0" (mouse position) and "Panel1" (prompts)
  QToolBar* LocToolbar = nullptr;      // left or top
  QLabel* Label1 = nullptr;            // "LOC"
  QAction* IDFontBtn = nullptr;
  QAction* SymbolFontBtn = nullptr;
  QAction* PageSetupBtn = nullptr;
  QAction* DataBtn = nullptr;
  QAction* PrintLocationMapBtn = nullptr;
  QAction* NewXSecBtn = nullptr;
  QAction* LocZoomIn = nullptr;
  QAction* LocZoomOut = nullptr;
  QAction* LocZoomFull = nullptr;
  QAction* LocationmapUndoButton = nullptr;
  QAction* AddBoreholeButton = nullptr;
  QAction* Line = nullptr;
  QAction* LocRect = nullptr;
  QAction* LocEllipse = nullptr;
  QAction* PolygonBtn = nullptr;
  QAction* PolylineBtn = nullptr;
  QAction* ParagraphTextBtn = nullptr;
  QAction* LocNorthArrow = nullptr;
  QAction* LocBitmap = nullptr;
  QAction* LocGrid = nullptr;
  QAction* SaveProjectBtn = nullptr;
  QScrollArea* ScrollBox = nullptr;
  TMapImage* ClickPanel = nullptr;
  QTextEdit* RichEdit = nullptr;       // hidden: renders paragraph texts

  TNewSectionBar* NewSectionBar = nullptr;
  QLabel* Label2 = nullptr;            // "NEW"
  QToolButton* CrossSectionLineBtn = nullptr;
  QToolButton* EraserBtn = nullptr;
  QLineEdit* CorWidthBox = nullptr;
  QSpinBox* CorUpDown = nullptr;       // 0 .. 400
  QToolButton* OKBtn = nullptr;
  QToolButton* CANCELBtn = nullptr;
  QToolButton* HelpBtn = nullptr;

  QMenu* MapMenu = nullptr;            // the window's popup menu
  QAction* EditBoreholeIDFont = nullptr;
  QAction* EditSymbolFont = nullptr;
  QAction* EditPageSetup = nullptr;
  QAction* EditBoreholeLocations = nullptr;
  QAction* PrintLocationMap = nullptr;
  QAction* NewCrossSectionItem = nullptr;
  QAction* ZoomInItem = nullptr;
  QAction* ZoomOutItem = nullptr;
  QAction* ZoomFull = nullptr;
  QAction* UndoItem = nullptr;
  QAction* AddBoreholeItem = nullptr;
  QAction* LineItem = nullptr;
  QAction* RectangleItem = nullptr;
  QAction* EllipseItem = nullptr;
  QAction* PolygonItem = nullptr;
  QAction* PolyLineItem = nullptr;
  QAction* ParagraphItem = nullptr;
  QAction* NorthArrowItem = nullptr;
  QAction* BitmapItem = nullptr;
  QAction* EditLocationMapGrid = nullptr;
  QAction* SaveProjectItem = nullptr;
  QMenu* NewXSectionMenu = nullptr;    // shown by no control
  QAction* AddCrossSectionPathItem = nullptr;
  QAction* ErasePathItem = nullptr;
  QAction* Ok = nullptr;
  QAction* Cancel1 = nullptr;
  QAction* HelpItem = nullptr;

  // ---- state ----
  TDataMod* Document = nullptr;
  bool Closing = false;
  double CorridorWidth = 100.0;
  TPrefer Prefer;                      // filled only under the borehole-log program
  TCurrentDb CurrentDb;                // flag 1; texts from the host
  SOutputScale OutputScale;
  bool MapLoaded = false;
  SBoreholeList SelectedBoreholes;
  int SelectedCount = 0;
  std::int8_t EditMode = MapEditMode::Idle;
  std::int8_t ObjectKind = MapObjectKind::None;
  bool MainProgramHost = true;
  QString HelpFile;                    // the package's help file

  plat::HWND Handle() const { return handle_; }
  // sqrt(width^2 + height^2) of the picture, in pixels.
  double PanelDiagonal() const;

  // ---- host messages ----
  void ShowNewSectionBar(int code) { SetNewSectionBar(code); }
  void InitFromHost();
  void GetBoreholeLogs(std::vector<SLog>** target);
  void FindBorehole(SLog& buffer, const QString& number);
  void CloseMap() { Closing = true; }
  // Before the host gives the map up: with changes not yet saved the user
  // is asked whether to save them. False when the map must stay (the
  // question was put aside, or Yes and the save failed).
  bool AskToSave();
  void ReloadPaths();
  // Reads these boreholes again from the log database, in order, up to the
  // first that fails.
  void RefreshBoreholes(const QStringList& numbers);
  void GetCrossSections(std::vector<SCrossSection>** target);
  void SetCurrentDb(const TCurrentDb& db);
  void SetPreferences(const TPrefer& prefs);
  void LoadAndDraw();

  // ---- form and picture events ----
  void FormActivate();
  void FormResize();
  // The drawing rectangle and the view follow the picture's size (the
  // window was resized, maximised or restored); nothing while the picture
  // keeps its size or has none.
  void FitPlotToPicture();
  void ClickPanelMouseDown(TMouseButton button, int x, int y);
  void ClickPanelMouseMove(int x, int y);
  void ClickPanelMouseUp(TMouseButton button, int x, int y);
  void ClickPanelDblClick();

  // ---- tools and commands ----
  void Label1Click() {}
  void LocToolbarDockChanged() {}
  void LineClick();
  void LocRectClick();
  void LocEllipseClick();
  void ParagraphTextBtnClick();
  void PolylineBtnClick();
  void PolygonBtnClick();
  void LocBitmapClick();
  void LocNorthArrowClick();
  void AddBoreholeButtonClick();
  void LocZoomInClick();
  void LocZoomOutClick();
  void LocZoomFullClick();
  void LocationmapUndoButtonClick();
  // Undo is offered exactly while the map holds a snapshot to put back.
  void UpdateUndoCommand();
  void PrintLocationMapBtnClick(QObject* sender = nullptr);
  void DataBtnClick();
  void LineItemClick();
  void RectangleItemClick();
  void EllipseItemClick();
  void PolygonItemClick();
  void PolyLineItemClick();
  void ParagraphItemClick();
  void NorthArrowItemClick();
  void BitmapItemClick();

  // ---- new section ----
  void NewXSecBtnClick();
  void SetNewSectionBar(int code);
  void CrossSectionLineBtnClick();
  void EraserBtnClick();
  void CorWidthBoxChange();
  void CorUpDownClick();
  void OKBtnClick();
  void CANCELBtnClick();
  void NewSectionBarClose();
  void HelpBtnClick();

  // ---- toolbar and menu handlers whose work lies outside the window ----
  // Borehole label and symbol fonts (LocationMapBoreholeCmds.cpp).
  void IDFontBtnClick();
  void SymbolFontBtnClick();
  // Page setup, map options and saving (LocationMapPageCmds.cpp).
  bool ApplyPageMargins(); // the transform's drawing rectangle from its margins and the picture
  plat::TRect MarginPlot() const; // that rectangle, for the picture as it is now
  void PageSetupBtnClick();
  void LocGridClick();
  void SaveProjectBtnClick();
  // The "Well Data" dialog of the borehole positions (LocationMapWellData.cpp):
  // made with the application as owner, given the document's project and
  // settings records, shown modally and destroyed; returns its result
  // (plat::mrOk after its OK saved the borehole rows).
  int RunWellDataForm();

protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  // Closing the window by the user minimises it in the main window's work
  // area: the map and its document live on for the host.
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void changeEvent(QEvent* event) override;

  // Hosting by the borehole-log program (LogProgramHost.cpp).
  // The window's settings (Prefer above) are filled only under that host.
  void InitFromLodrinHost();
  void ReadLodrinPreferences();

private:
  // The frame of the window in the host's work area (null when it is not an MDI child).
  QMdiSubWindow* MdiFrame() const;
  // Shows the window maximised in its work area, once, when it first appears there.
  void OpenMaximised();
  // Brings a minimised window back as it was before.
  void RestoreFromMinimised();
  plat::LRESULT Dispatch(plat::UINT msg, plat::WPARAM w, plat::LPARAM l);
  void BuildToolbar();
  void BuildMenus();
  void BuildNewSectionBar();
  // The places of the window's toolbars, kept in the settings' "Toolbar"
  // group between runs like those of the main window.
  void LoadToolbarPlaces();
  void SaveToolbarPlaces();
  // Tool command: cursor, prompt, the window's pair handed to the document.
  void ArmTool(int cursor, std::int8_t mode, std::int8_t kind, const QString& prompt);
  // Whole-collection command: prompt, idle pair, the collection's table.
  void EditCollection(TMapCollection& collection, const QString& status);
  // Copies the window's mode, kind and output scaling into the document.
  void HandStateToDocument();
  void Redraw();
  void SetStatusText(int panel, const QString& text);
  void SetCorridorText(double width);
  plat::HWND handle_ = 0;
  bool keepUpDown_ = false; // the corridor text is set from the up-down or the load
  bool holdRedraw_ = false; // the load sets the corridor first and then draws the map once
  bool openedMaximised_ = false;
  bool maximisedBeforeMinimised_ = false;
  // The drawing rectangle the picture last followed, and the rectangle and
  // picture it is scaled from (taken anew whenever something else set it).
  plat::TRect followedPlot_, plotOrigin_, pictureOrigin_;
};

} // namespace mapwerk
