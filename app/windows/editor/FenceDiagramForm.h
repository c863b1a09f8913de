#pragma once
// The editor window: an MDI child that shows one cross-section or one
// template page and edits it. It owns the open page (TFenceView: the
// document, its geometry and the output scales) and the window's own state:
// the undo snapshots, the menus, the edit mode, the saved flag and the mouse
// state. The page picture is shown in a scroll box; rubber bands and handles
// are drawn on an overlay over the picture.
//
// The main window finds the window by its class name "TFenceDiagramForm" and
// talks to it through IFenceDiagramCommands; the window tells the main
// window about status texts and changes by window messages.
#include "drawing/FenceView.h"
#include "editor/FenceDiagramUndo.h"
#include "shell/FenceDiagramCommands.h"

#include <QRegion>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace plat {
class TMemIniFile;
}
class QComboBox;
class QCursor;
class QMenu;
class QAction;
class QPrinter;
class QPainter;
class QScrollArea;
class TPageImage;
class TPageObjectMouse;
class TPolyLineClass;
class TTemplateDesigner;
class QPainter;

class TFenceDiagramForm : public QWidget, public IFenceDiagramCommands {
  Q_OBJECT
public:
  // The window with an empty document on the given project's databases;
  // the defaults of a window that is about to be loaded are set at once.
  explicit TFenceDiagramForm(QWidget* owner = nullptr, CrossSectionProject project = {});
  ~TFenceDiagramForm() override;

  // ---- the open page ------------------------------------------------------
  TFenceView View;
  CrossSection& Doc() { return View.Doc; }
  const CrossSection& Doc() const { return View.Doc; }

  // ---- window state ---------------------------------------------------------
  std::vector<TXSectionBackup> UndoList;  // oldest first
  bool Activated = false;
  std::uint8_t BoundaryEditState = 5;     // 5: idle
  QComboBox* StrataCombo = nullptr;       // the main window's strata-name combo (may be null)
  std::vector<MyPoint> EditLineBackup;
  bool EditPending = false;
  double& Zoom;                           // the view's zoom factor
  bool RedrawOnResize = true;
  bool Loading = true;
  bool StrataSelected = false;
  std::uint8_t PlacementMode = 0;         // 0 none, 1 paragraph ... 5 polyline, 6 water level
  int PickWidth = 8;
  bool AdjustScales = false;
  int& EditMode;                          // 0 nothing loaded, 1 section, 2 template
  bool Saved = true;
  // The document is only in this window: a section built new or read from
  // an exchange file (or a template read from one), not yet saved in the
  // project. A section's first Save must not write over a stored section
  // that happens to have its name.
  bool Unstored = false;
  // The name a template read from an exchange file carried there. The
  // template itself stays unnamed until it is saved under a name (so that
  // its first save asks for one); until then this is the name it goes by.
  QString TemplateNameInFile;
  int MouseX = 0;
  int MouseY = 0;

  // ---- menus ------------------------------------------------------------
  QMenu* XSecMenu = nullptr;
  QMenu* TemMenu = nullptr;
  QMenu* XSecPopupMenu = nullptr;
  QMenu* TemPopupMenu = nullptr;
  QMenu* StrataPopupMenu = nullptr;
  QMenu* Menu = nullptr;       // the menu of the current mode
  QMenu* PopupMenu = nullptr;  // the popup menu of the current mode
  QAction* MenuItem(const QString& name) const;

  // ---- the page on the screen -------------------------------------------
  QScrollArea* ScrollBox = nullptr;
  TPageImage* Image = nullptr;
  QWidget* Overlay = nullptr;  // over the picture: rubber bands and handles
  // What the overlay shows (null: nothing).
  std::function<void(QPainter&)> DrawOverlay;

  // ---- outside services (tests replace them) -------------------------------
  // The window that receives status texts and change notices; 0: the
  // program's main window.
  std::uintptr_t MainWindowHandle = 0;
  // Starts another program detached with an argument list; null: the
  // desktop's own starter.
  std::function<bool(const QString& program, const QStringList& arguments)> StartProgram;

  // ---- life -------------------------------------------------------------
  void FormShow();
  void SetEditMode(int mode);
  void SetWorldExtents();
  void FormActivate();
  void FormDeactivate();
  void ScrollBoxResize();
  // The size the page is laid out for: the scroll box's inside with room
  // kept for both scroll bars.
  QSize PageBoxSize() const;
  // Loads a section into the window (mode 1). False when it could not be
  // loaded (the reason was shown); the window then holds nothing usable.
  bool OpenFenceDiagram(const QString& name);
  // Loads a template into the window for design (mode 2). False when it
  // could not be read (the reason was shown).
  bool OpenTemplateForDesign(const QString& name);
  // Builds a new section from a template, the map's path and extent and the
  // chosen boreholes (mode 1), with the window's AdjustScales. False when the
  // template is missing and none was chosen (or the build failed, shown);
  // the window then holds nothing usable.
  bool BuildCrossSectionFromTemplate(const QString& name, const QString& templateName,
                                     const std::vector<Point_2D>& path, const std::vector<SBorehole>& boreholes,
                                     const std::array<float, 4>& extent);
  // Makes a new template from the base template "Default" on the given paper
  // in one of the four arrangements (mode 2): unnamed and unsaved, so that
  // its first save asks for a name. False when the base template could not
  // be read (the reason was shown); the window then holds nothing usable.
  bool CreateNewTemplate(int layout, const SPage& page);
  // ---- exchange files -------------------------------------------------------
  // The open template with the window's strata list as a template exchange
  // file, or the open section (content code, strata selector) as a
  // cross-section exchange file. The document is not changed; false after a
  // failed write, whose reason was shown (an older file stays whole).
  bool ExportTemplateFile(const QString& fileName) override;
  bool ExportCrossSectionFile(const QString& fileName, int flag, int layer) override;
  // Reads an exchange file into this new, empty window: a template for
  // design (mode 2), unnamed until it is saved, or a section with its
  // boreholes on the template the file names (mode 1). Either is unsaved
  // afterwards. False when the file could not be read or the section has no
  // template (the reason was shown); the window then holds nothing usable.
  bool ImportTemplateFile(const QString& fileName);
  bool ImportCrossSectionFile(const QString& fileName);
  // The same for a cross-section exchange file loaded with
  // LoadCrossSectionFile.
  bool ImportCrossSectionFile(plat::TMemIniFile& loaded, const QString& fileName);
  // Loads a cross-section exchange file before a window is made for it; a
  // file that cannot be read or is not a cross-section exchange file (a
  // template file, say) is refused with a message to `owner`, and false is
  // returned.
  static bool LoadCrossSectionFile(plat::TMemIniFile& ini, const QString& fileName, QWidget* owner);
  void RenameSection(const QString& name) override;
  // ---- Edit-menu commands: page-object lists, column kinds, menus ----------
  // The list dialogs opened at object `index`; OK takes an undo snapshot,
  // copies the list back and repaints.
  void EditParagraphs(int index);
  void EditBitmaps(int index);
  void EditLines(int index);
  void EditRectangles(int index);
  // The template's own page objects (template mode): the same dialogs over
  // the template's lists.
  void EditTemParagraphs(int index);
  void EditTemBitmaps(int index);
  void EditTemLines(int index);
  void EditTemRectangles(int index);
  // One list dialog over the given list (the section's or the template's).
  void EditParagraphList(std::vector<SParaText>& list, int index);
  void EditBitmapList(std::vector<SBitmap>& list, int index);
  void EditLineList(std::vector<SLine>& list, int index);
  // A first rectangle of the template is filled, one of the section is not.
  void EditRectangleList(std::vector<SRectangle>& list, int index, bool fillFirst);
  void ParagraphTextTemPopupMenuItemClick(QObject* sender = nullptr);
  void BitmapsTemPopupMenuItemClick(QObject* sender = nullptr);
  void LinesTemPopupMenuItemClick(QObject* sender = nullptr);
  void RectanglesTemPopupMenuItemClick(QObject* sender = nullptr);
  void ParagraphTextClick(QObject* sender = nullptr);
  void BitmapsMenuClick(QObject* sender = nullptr);
  void LinesMenuItemClick(QObject* sender = nullptr);
  void RectanglesMenuItemClick(QObject* sender = nullptr);
  void WaterLevelItemClick(QObject* sender = nullptr);
  void StyleBtnClick(QObject* sender = nullptr);
  void TextTypeClick(QObject* sender = nullptr);
  void SampleOtherClick(QObject* sender = nullptr);
  void GeophysicalColumnClick(QObject* sender = nullptr);
  void GraphClick(QObject* sender = nullptr);
  void BarGraphClick(QObject* sender = nullptr);
  void DoubleGeophysicalClick(QObject* sender = nullptr);
  void DoubleGraphClick(QObject* sender = nullptr);
  void InterXSectionClick(QObject* sender = nullptr);
  // A slot of the template shows `kind` (trimmed, exact case).
  bool ColumnKindInUse(const QString& kind) const;
  // Whether the menus offer the crossing-sections command: always while the
  // setting is off (the command then says so), else when there are crossings.
  bool CrossingsCommandShown() const;
  // Which items the popup menus and the Edit menu show, as they open.
  void XSecPopupMenuPopup();
  void XSecMenuChange();
  // The section has a water-level line to edit.
  bool HasWaterLevels();
  // Lends the open page the window's line objects with their storage, the
  // template chooser of the loader and the repaint after strata changes.
  void WireDocumentSeams();
  // The rubber bands of the line objects and of the page-object tool, drawn
  // on the overlay after the boundary editing's own.
  void DrawToolFeedback(QPainter& painter);

  // ---- undo -------------------------------------------------------------
  // A snapshot taken right before a change is written: the document is then
  // unsaved (MarkUnsaved).
  void SaveUndoState();
  void UndoLastChange(QObject* sender = nullptr) override;

  // ---- notices to the main window ----------------------------------------
  void SetStatusText(int panel, QString text);
  // The document differs from what is stored: Saved false and "Modified" in
  // status panel 2.
  void MarkUnsaved();
  void NotifyMainForm();

  // ---- painting -----------------------------------------------------------
  // Lays the page out for the current zoom and box size and repaints it.
  void RepaintPage();

  // ---- mouse (the image's events) ----------------------------------------
  void ImageMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
  // `buttons`: the buttons held during the move, as the event carries them.
  void ImageMouseMove(Qt::KeyboardModifiers shift, int x, int y, Qt::MouseButtons buttons = Qt::NoButton);
  void ImageMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
  void ImageDblClick(QObject* sender = nullptr);
  // Index of the borehole whose column, as last painted, holds the pixel
  // (the last one when several do), -1 when none. A borehole drawn along its
  // trace is hit on its strip.
  int BoreholeAtPoint(int x, int y) const;
  // The rectangle around the borehole's column as last painted, in page
  // pixels (empty when it has not been painted).
  TRect BoreholeColumnRect(int holeIndex) const;
  // The template designer (template mode's mouse).
  TTemplateDesigner& Designer();
  // A page object or template block is being dragged or placed with the
  // left button: the right button's menu waits.
  bool PageDragInProgress() const;

  // ---- map extents, printing and export -------------------------------------
  void LocationMapItemClick(QObject* sender = nullptr);
  void PrintStrata(QPrinter& printer) override;
  QSize DefaultPixelSize() const override;
  void ExportToBitmap(const QString& fileName, int width, int height) override;
  void ExportToMetafile(const QString& fileName) override;
  void ExportToClipboard(int width, int height) override;

  // ---- section and template commands --------------------------------------
  void SaveXSecClick(QObject* sender = nullptr) override;
  void SaveAsXSecClick(QObject* sender = nullptr) override;
  void SaveTemplateClick(QObject* sender = nullptr) override;
  void SaveAsTemplateClick(QObject* sender = nullptr) override;
  void PrintXSecPopupMenuItemClick(QObject* sender = nullptr);
  void CloseXSecPopupMenuItemClick(QObject* sender = nullptr);
  void ZoomInBtnClick(QObject* sender = nullptr) override;
  void ZoomOutBtnClick(QObject* sender = nullptr) override;
  void ZoomClick(QObject* sender, int zoomTag) override;
  void DataBtnClick(QObject* sender = nullptr);
  void LegendBtnClick(QObject* sender = nullptr);
  void TitleBarBtnClick(QObject* sender = nullptr);
  void AddBtnClick(QObject* sender = nullptr) override;
  void EditBtnClick(QObject* sender = nullptr) override;
  void DeleteBtnClick(QObject* sender = nullptr) override;
  void DrawingOrderBtnClick(QObject* sender = nullptr);
  void TitleBarTemBtnClick(QObject* sender = nullptr);
  void ScaleBarTemBtnClick(QObject* sender = nullptr);
  void LocationMapClick(QObject* sender = nullptr);
  // The template's "Legend" (block and legend strata) and "Page Layout".
  void LegendTemBtnClick(QObject* sender = nullptr);
  void PageLayoutItemClick(QObject* sender = nullptr);
  // The strata-name list: the main window's combo and the "Select Strata"
  // submenu from the strata list; the combo returns to "Select Strata".
  void CreateStrataList();

  // ---- IFenceDiagramCommands ---------------------------------------------
  int DocumentKind() const override { return EditMode; }
  bool IsSaved() const override { return Saved; }
  QString DocumentName() const override;
  QString ExportName() const override;
  QString SectionTemplateName() const override { return Doc().DataOptions.Template; }
  QStringList BoreholeNumbers() const override;
  QString LogDatabaseProblem() const override;
  void RefreshLodrinInformation() override;
  bool StoreTemplatePassword(const QString& storedPassword) override;
  // Gives the open section another template of the program database (one
  // undo step); the section keeps its own data.
  void ChangeTemplate(const QString& templateName) override;
  void StrataNamesChange(QObject* sender = nullptr) override;
  bool BoundaryEditInProgress() const override { return BoundaryEditState <= 4; }
  QMenu* ChildMenu() const override { return Menu; }
  bool CanUndo() const override { return !UndoList.empty(); }

protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void BuildWidgets();
  void BuildMenus();
  void BindEditCommands();
  void EditColumnKind(const QString& kindKey);
  void ShowPicture();
  void SetSecUndoEnabled(bool enabled);
  void SetStrataButtonsEnabled(bool enabled);
  void SetQuickbarState(int state);
  std::uintptr_t MainHandle() const;
  bool SaveSectionAs(const QString& name, bool saveAs);
  // A snapshot taken at a mouse press, before it is known whether a change
  // follows; the change marks the document itself when it is written.
  void TakeUndoSnapshot();
  // Takes the newest snapshot off the undo list again: the command that took
  // it changed nothing after all (it was cancelled, it failed, or it left
  // everything as it was). Where that snapshot alone marked the document
  // unsaved (SaveUndoState), the document is saved or not as it was before.
  void DropLastUndoStep();
  // After a command has written its change: when the document is what the
  // newest snapshot holds, the command changed nothing, and that snapshot
  // goes (DropLastUndoStep).
  void DropUnchangedUndoStep();

  // The dialogs of the commands. Each fills its working copies, shows the
  // dialog modally and returns true only when it ended with OK (the copies
  // then hold the user's changes). Dialogs that are not part of the program
  // yet show nothing and return false.
  bool RunScalesDialog(DataOptions& options);
  bool RunLegendDialog(std::vector<StrataStruct>& legendStrata, const std::vector<StrataStruct>& strata);
  bool RunHeaderLinesDialog(std::vector<SFenceHeader>& headers);
  bool RunDrawingOrderDialog(std::vector<StrataStruct>& strata);
  bool RunAddStrataDialog(std::vector<StrataStruct>& strata);
  bool RunEditStrataDialog(std::vector<StrataStruct>& strata, int position);
  bool RunTitleBarDialog(STitle& title, std::vector<STitleHeaders>& headers);
  bool RunScaleBarDialog(SScaleBar& scaleBar);
  bool RunKeyMapDialog(SKeyMap& keyMap);
  bool RunTemplateNameDialog(QString& name);
  bool RunCrossSectionNameDialog(QString& name);
  bool RunMapExtentsDialog(DataOptions& options);
  // A template read for design whose section length unit is neither metres
  // nor feet (a damaged or missing row) is given metres, once said.
  void RepairTemplateLengthUnit();

  // Template mode's mouse (left button only): the add tools, else the
  // designer; every move shows the position under the pointer.
  void TemMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
  void TemMouseMove(Qt::KeyboardModifiers shift, int x, int y);
  void TemMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
  std::unique_ptr<TTemplateDesigner> designer_;
  // Ends the adding of a polyline (mode 5) or water level (mode 6).
  void EndAddingLineObject();


  // ==== boundary editing, section mouse tools, placement and strata selection ====
public:
  // Placement commands: toggle PlacementMode with its cursor and prompt.
  void ParagraphBtnClick(QObject* sender = nullptr) override;
  void BitmapBtnClick(QObject* sender = nullptr) override;
  void LineBtnClick(QObject* sender = nullptr) override;
  void RectBtnClick(QObject* sender = nullptr) override;
  void PolylineBtnClick(QObject* sender = nullptr) override;
  void WaterLevelBtnClick(QObject* sender = nullptr) override;
  // The strata popup's boundary commands.
  void TopSelectClick(QObject* sender = nullptr) override;
  void BottomSelectClick(QObject* sender = nullptr) override;
  void TopAddSegClick(QObject* sender = nullptr) override;
  void BottomAddSegClick(QObject* sender = nullptr) override;
  void AddSegEditPopupClick(QObject* sender = nullptr);
  void TopAddPtsClick(QObject* sender = nullptr) override;
  void BottomAddPtsClick(QObject* sender = nullptr) override;
  void AddPtsEditPopupClick(QObject* sender = nullptr);
  void TopEditClick(QObject* sender = nullptr) override;
  void BottomEditClick(QObject* sender = nullptr) override;
  void EditEditPopupClick(QObject* sender = nullptr);
  void TopDeleteClick(QObject* sender = nullptr) override;
  void BottomDeleteClick(QObject* sender = nullptr) override;
  void DeleteEditPopupClick(QObject* sender = nullptr);
  void DoneEditPopupClick(QObject* sender = nullptr) override;
  void CancelEditPopupClick(QObject* sender = nullptr) override;
  void PreviousMenuItemClick(QObject* sender = nullptr) override;
  // A "Select Strata" submenu item (Tag in the action's data).
  void SelectStrataClick(QObject* sender = nullptr);

  // Strata list position <-> index in the strata list (hidden strata unlisted).
  int GetStrataNamesIndex(int position) const;
  int ReverseStrataNamesIndex(int index) const;
  // The strata combo's position (0: none selected).
  int StrataPosition() const;

  // Boundary editing steps.
  void StartBoundaryEdit();
  void CreateSegmentRegions();
  int SegmentAtPoint(int x, int y) const;
  void DeleteSegmentRegions();
  void SelectSegmentClick();
  void StartEditPoints();
  void FinishBoundaryEdit();

  // The section page's mouse tools (left button only) and double click.
  void FenceMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
  void FenceMouseMove(Qt::KeyboardModifiers shift, int x, int y, Qt::MouseButtons buttons = Qt::NoButton);
  void FenceMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
  void FenceDblClick(QObject* sender = nullptr);
  // "Position: (x,y)" of a page pixel, world units with 2 decimals and "."
  // as the decimal separator under every locale.
  QString PositionText(int x, int y) const;

  // The edited line and its handles live in the geometry (the hit tests use them).
  std::vector<MyPoint>& EditLine() { return View.Geo.EditLine; }
  std::vector<TRect>& PointHandles() { return View.Geo.EditHandles; }

  bool LineObjectActive = false;
  std::uint8_t EditSide = 0;          // 0 top, 1 bottom
  int EditSegment = 0;
  bool SegmentPicking = false;
  std::vector<QRegion> SegmentRegions;
  std::vector<QPoint> EditLineScreen;
  std::uint8_t LastEditStep = 0;
  std::uint8_t EditSideBackup = 0;
  int StrataComboBackup = 0;
  // The lines of other strata that followed the last point step (a moved,
  // added or deleted point they shared), as they were before it; Cancel puts
  // them back with the edited line.
  struct TFollowedLine {
    QString Name;
    int Segment = 0;
    std::uint8_t Side = 0;
    std::vector<MyPoint> Points;
  };
  std::vector<TFollowedLine> FollowedLinesBackup;
  int GrabbedPoint = -1;              // -1: no point grabbed
  // The press of Edit Points: where it was, and the grabbed point as it
  // was then. A coordinate along which the mouse has not moved keeps its
  // value.
  QPoint DragFrom;
  MyPoint GrabbedAtPress;
  // The point the last Add Points step put in the line (-1 none). Dragged
  // to its place with the next press, it is part of that step: one change,
  // one undo step, and Cancel takes the point back.
  int AddedPoint = -1;
  bool ContinuesAddStep = false;
  bool FirstPointPending = false;
  bool NewSegmentRequested = false;
  bool EditLineInvalid = false;

  // A boundary being drawn ("Add Boundary"): the chosen stratum as it was
  // before the command, which Cancel puts back, and the undo snapshots that
  // the drawing's own presses took.
  struct TDrawingStart {
    QString Name;
    std::vector<TFullBoundary> Segments;
    std::size_t UndoDepth = 0;             // snapshots before the command
    std::vector<std::size_t> OwnSnapshots;  // their places in UndoList
    bool Stored = false;                   // the drawn line has been kept in the stratum
  };
  std::optional<TDrawingStart> DrawingStart;

  // The section as a boundary edit found it when it began (or when it was
  // saved during the edit): whether it was saved, how many changes had
  // marked it unsaved, and its strata. A Cancel that leaves the strata as
  // they were then, with nothing else changed since, leaves the section
  // saved or unsaved as it was then.
  struct TEditBase {
    bool Saved = true;
    int Marks = 0;
    std::vector<StrataStruct> Strata;
  };
  std::optional<TEditBase> EditBase;
  // Changes that marked the document unsaved (MarkUnsaved), counted.
  int UnsavedMarks = 0;
  // How the document stood before the newest snapshot, when SaveUndoState
  // took it and marked the document unsaved: the size of the undo list with
  // that snapshot, and the flag and count of marks before and after.
  struct TStepMark {
    std::size_t Depth = 0;
    bool SavedBefore = true;
    int MarksBefore = 0;
    int MarksAfter = 0;
  };
  std::optional<TStepMark> LastStepMark;
  // The size of the undo list right after the snapshot of the last mouse
  // step of a boundary edit (a point moved, added or deleted, the first
  // point of a drawing); 0 when that step took none or it is gone. A step
  // that changed nothing, or that Cancel takes back, takes its snapshot with
  // it while it is still the newest one.
  std::size_t StepSnapshotDepth = 0;
  // The newest snapshot is the last mouse step's own: it goes again.
  void DropStepSnapshot();

private:
  void SetImageCursor(const QCursor& cursor);
  void TogglePlacement(std::uint8_t mode, const QCursor& cursor, const QString& prompt);
  void SetBoundaryCommand(std::uint8_t state, std::uint8_t side, int newSegment, int quickbar);
  void LockBoundaryMenus(bool locked);
  void SetPointItemsFromSegment0();
  // The quickbar shows this window's strata, selection and editing state
  // (the window has just become the active one).
  void ShowStrataOnQuickbar();
  // After an undo: the strata list and the quickbar from the restored
  // document, with `chosen` (a stratum name) chosen again if it is there.
  void ShowRestoredStrata(const QString& chosen);
  // The name of the stratum chosen in the strata list; empty when none is.
  QString ChosenStrataName() const;
  // The quickbar state that matches the window's boundary edit.
  int QuickbarStateOfEdit() const;
  void SetSecToolbarEnabled(bool enabled);
  // The overlay: the edited line (dashed blue while dragging, or the rubber
  // band) and the handles; clearOnly wipes it (the "saved screen").
  void ShowEditOverlay(bool rubberBand);
  void ClearOverlay();
  // Returns the index of the new point, -1 when none was added.
  int InsertEditPoint(int g);
  // The prompt while a boundary is drawn, with the rule its ends follow.
  QString DrawingPrompt(bool firstPoint);
  // Ends the drawing of a boundary and puts the stratum back as it was.
  void CancelDrawing();
  // Takes the section as it is now as the base of the boundary edit.
  void RecordEditBase();
  // After Cancel: the saved flag and its mark in the status bar as the
  // section stands. `savedBefore` and `strataBefore` are the section as
  // Cancel found it.
  void SavedFlagAfterCancel(bool savedBefore, const std::vector<StrataStruct>& strataBefore);
  // Gives the stratum being drawn in `strata` its segments of before the
  // drawing began.
  void PutDrawingStartInto(std::vector<StrataStruct>& strata) const;
  StrataStruct* SelectedStratum();

  // Page-object editing, handed over by the mouse tools (page hundredths).
  void PickPageObject(int px, int py);
  void HoverPageObject(int px, int py);
  void TrackObjectSizing(int px, int py);
  void TrackObjectMove(int px, int py);
  void EndObjectSizing(int px, int py);
  void EndObjectMove(int px, int py);
  // The end of either drag: the section is changed, or the press's undo
  // snapshot goes again.
  void EndObjectDrag();
  void AddPageObjectMouseDown(int px, int py);
  void AddPageObjectMouseMove(int px, int py);
  void AddPageObjectMouseUp(int px, int py);
  bool ObjectSizing = false;
  bool ObjectMoving = false;
  TPageObjectMouse& PageObjectTool();
  void SyncObjectFlags();
  TPolyLineClass* PlacedLineObject();
  std::unique_ptr<TPageObjectMouse> pageObjects_;
  int OverlayMouseX = 0;
  int OverlayMouseY = 0;
  // ==== end of boundary editing block ====

  bool destroying_ = false;
  QSize laidOutBox_;  // the box of the last layout
  bool paintFaultPosted_ = false;  // a failed paint's report waits in the event loop
};

// The stored form of the log program's argument list for one borehole:
// the project id and the borehole number, each one argument.
QStringList LodrinArguments(const QString& projectId, const QString& boreholeNumber);
