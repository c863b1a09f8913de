#pragma once
// The MDI main window of the program: start-up, menus, toolbars, the strata
// quickbar, the window messages it receives, and shutdown.
#include "CurrentDb.h"
#include "MenuRules.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QPrinter;
class QTabWidget;
class QToolBar;
class QToolButton;
class QWidget;
class IFenceDiagramCommands;
class TAutoBackUpClass;
class TCompact_RepairDBClass;
class TLibraryForm;
struct Point_2D;
struct SBorehole;
struct SPage;
struct StrataStruct;
struct tagNEWXSECTION;
struct tagCORDWANE3DINIT;
struct tagSTATUSBARMSG;
struct TMainFormSettings;
struct TPrefer;

namespace plat {
class Database;
struct ClassRef;
} // namespace plat
namespace shell {
struct ProjectState;
class TToolbarLabel;
class TStrataQuickBar;
} // namespace shell

// How the main window is started. The program passes its command line and
// its own folder; tests pass a folder of their own and switch the splash
// and the section-opening wait off.
struct TMainFormOptions {
  QStringList Params;    // command-line parameters, the program's own path not counted
  QString ProgramFolder; // the folder of the running program file
  // The user's own data folder: the marker of the start-up library import
  // is kept there. Empty: no start-up import.
  QString UserDataFolder;
  int SectionOpenDelayMs = 899; // wait before the command-line section opens
  static TMainFormOptions FromApplication();
};

class TMainForm : public QMainWindow {
  Q_OBJECT
public:
  explicit TMainForm(const TMainFormOptions& options, QWidget* parent = nullptr);
  ~TMainForm() override;
  // Loads the packages of the program folder ahead of the main window (the
  // program does it while its splash window stands), as the construction
  // binds them and under the same conditions, but silently: a package that
  // fails is told by the construction. The construction then finds them
  // loaded, and lets these loads go once it has bound its own.
  static void LoadPackagesAhead(const QString& programFolder);
  // Makes the images of the tool bars' icons, at the size and in the modes
  // the tool bars paint them, while the splash window stands (see
  // plat::MakeToolIconImagesAhead). Builds no window.
  static void MakeToolbarIconsAhead();

  // ---- members other parts use ------------------------------------------
  TCurrentDb CurrentDb;
  std::unique_ptr<plat::Database> ProjectsDB; // master project list
  std::unique_ptr<plat::Database> CordwaneDB; // program (style) database
  std::unique_ptr<plat::Database> DataDB;     // project database of the open project
  std::unique_ptr<plat::Database> LodrinDB;   // log database of the open project
  void* MapwerkPackage = nullptr;
  void* Cordwane3DPackage = nullptr;
  void* SuplinkLibrary = nullptr;
  void* SavekeepLibrary = nullptr;
  const plat::ClassRef* LocationMapClass = nullptr;
  const plat::ClassRef* Fence3DClass = nullptr;
  const plat::ClassRef* Fence3DPrefsClass = nullptr;
  QPointer<QWidget> LocationMap; // the newest map window while it exists
  TAutoBackUpClass* BackupObject = nullptr;
  TCompact_RepairDBClass* CompactObject = nullptr;
  float ProgramVersion = 2.02f;
  bool UpgradePending = false;
  QStringList TableNameList;
  TMainFormSettings& Settings() { return *settings_; }

  QMdiArea* mdiArea() const { return mdi_; }
  // The control (toolbar button, menu item, toolbar) of a component name,
  // null when there is none.
  QAction* Action(const QString& name) const { return actions_.value(name); }
  QToolBar* Toolbar(const QString& name) const;
  QMenu* Menu(const QString& name) const { return menus_.value(name); }
  QLabel* StatusPanel(int index) const;
  shell::TStrataQuickBar* StrataQuickBar() const { return quickbar_; }
  QWidget* ActiveChild() const;
  QList<QWidget*> Children() const;
  // Adds a window as an MDI child and shows it.
  QMdiSubWindow* AddChild(QWidget* child);

  // ---- enabling and the quickbar ----------------------------------------
  void UpdateMenusAndToolbars();
  void SetQuickbarState(int state);

  // ---- window messages ----------------------------------------------------
  void OnDeferredStart();
  void OnEditCrossSection(const QString& sectionName);
  // A path drawn on the map (WM_MAINFORM_NEWXSECTION): name, template and
  // boreholes are asked, then a new editor window builds the section.
  void OnNewCrossSection(const tagNEWXSECTION& record);
  void OnStatusBarText(const tagSTATUSBARMSG& msg);
  void OnChildChanged() { UpdateMenusAndToolbars(); }
  void OnRefreshRequest() { UpdateMenusAndToolbars(); }

  // ---- projects, map and sections ----------------------------------------
  // The open project's stratum definitions, as last read.
  std::vector<StrataStruct> StrataList;
  // The state the project routines work on (the record, the databases,
  // the settings and this window).
  shell::ProjectState& Projects() { return *projects_; }
  void OpenProjectClick();
  void CloseProjectClick();
  void ImportProjectClick();
  void DeleteProjectClick();
  void SetProjectPasswordClick();
  // Closes every child window; false when one stayed open.
  bool CloseProjectWindows();
  // The titles of the child windows that hold changes not yet saved.
  QStringList UnsavedWindowTitles() const;
  bool GetDescMode(const QString& projectNumber);
  void SyncStrataWithLodrin();
  void LoadStrataList();
  virtual bool OpenProjectFromParams(const QString& id, const QString& name, const QString& folder);
  virtual void OpenLocationMap();
  // One borehole's record from the map: the record's defaults when there
  // is no map window or the map has no such borehole. TLog is the map's
  // borehole record (SLog).
  template <class TLog> TLog GetBoreholeFromMap(const QString& number) {
    TLog buffer{};
    QString text = number;
    AskMapForBorehole(&buffer, &text);
    return buffer;
  }
  // Opens a section in a new editor window (copying the project's strata
  // when asked), paints it and marks it saved. Editor windows come with
  // their own subsystem; until it registers a maker nothing opens.
  virtual void OpenSectionWindow(const QString& sectionName, bool copyProjectStrata);
  // Opens a template for design in a new editor window (after its password
  // was given). Editor windows come with their own subsystem; until it
  // registers a maker nothing opens.
  virtual void OpenTemplateWindow(const QString& templateName);
  // Commands on sections and templates.
  // "New Cross Section": the map shows its new-section toolbar.
  void NewCrossSection();
  void OpenCrossSection();
  // "Delete Cross Section": the section chooser in its delete mode; the map
  // then reloads its section paths.
  void DeleteCrossSection();
  void OpenTemplateClick();
  // "New Template": the new-template dialog, which starts the template in a
  // new editor window.
  void NewTemplateClick();
  // "Delete Template": the template chooser in its delete mode.
  void DeleteTemplateMenuItemClick();
  void RefreshLodrinClick();
  void ChangeTemplatePasswordClick();
  void FilePrintItemClick();
  // "P&rint Setup...": the page set-up of the printer that printing uses.
  void FilePrintSetupItemClick();
  // The printer the print commands use, set up by "Print Setup" and the
  // print dialog and kept for the run.
  QPrinter& Printer();
  // File > Export: the active editor window's page as a bitmap file, an
  // enhanced metafile or a bitmap on the clipboard.
  void BitmapFileMenuItemClick();
  void MetafileMenuItemClick();
  void ClipboardMenuItemClick();
  // Symbol libraries: File > Symbol Libraries and the library toolbar.
  void NewLibraryItemClick();
  void OpenLibraryItemClick();
  void SaveLibraryItemClick();
  void CloseLibraryClick();
  void DeleteLibraryItemClick();
  void PrintLibBtnClick();
  void LibLabelClick();
  // The active child when it is a symbol-library window.
  TLibraryForm* ActiveLibrary() const;
  // The library window a child window is, or nullptr.
  static TLibraryForm* LibraryWindowOf(QWidget* child);
  // Whether a child window is a location map.
  static bool IsMapWindow(const QWidget* child);
  // Before a map window is given up: a map with changes not yet saved asks
  // whether to save them. False when it stays (the question was put aside,
  // or the save failed).
  static bool AskToSaveMap(QWidget* map);
  // Whether a map window holds changes not yet saved.
  static bool MapHoldsUnsavedWork(QWidget* map);
  // Closes a library window as the close command does, with its one
  // question; false when the answer was Yes and the save failed (the
  // window stays with its work). Closing the project or the program closes
  // library windows this way too.
  bool CloseLibraryWindow(TLibraryForm* form);
  // File > Export "Exchange File": the active section (kind 1) or template
  // (kind 2) as an exchange file. File > Import "Cross Section" and
  // "Template": an exchange file read into a new editor window.
  void ExpExchangeFileClick();
  void ImportCrossSectionClick();
  void ImportTemplateClick();
  // Whether a deferred start-up is still due.
  bool DeferredStartPending = true;

  // ---- shutdown and commands ---------------------------------------------
  // False when a child window stayed open (its work could not be saved): the
  // shutdown stops there.
  bool FormClose();
  void FormDestroy() {}
  void FileExit();
  void CloseClick(QObject* sender = nullptr);
  // True when a newer version exists and the user took it. The check at
  // start-up is not asked for by the user and shows nothing when the server
  // cannot be reached; the upgrade command's check says what failed, and
  // `problemTold` (when given) tells whether the library showed that.
  bool CheckForUpgrade(bool askedByUser = false, bool* problemTold = nullptr);
  // File > Projects > "Compact & Repair" and "Restore Database": handed to
  // the backup library's objects, which close and reopen the databases they
  // work on. Nothing happens without the backup library.
  void CompactProjectDatabaseClick();
  void CompactMainDatabasesClick();
  void RestoreProjectDatabaseClick();
  void RestoreProjectListDatabaseClick();
  void RestoreMainDatabaseClick();
  // Asked by the backup library (WM_MAINFORM_RESTORING) before a restore
  // replaces `file`. The windows read from that database (the open
  // project's: its section windows, map and 3D views; the program
  // database: the template windows; the master project list: the library
  // windows) are about to lose what they show. When some of them hold
  // unsaved work, one question names the file and those windows; nothing
  // is saved. False when it was answered Cancel: the restore does not go on
  // and every window stays as it was.
  bool AskBeforeRestoring(const QString& file);
  // Help > "Upgrade Cordwane": the version check; an accepted upgrade closes
  // the program, which then starts the upgrade program.
  void UpgradeCordwaneClick();
  // Hands the exported section ("FENCE") or template ("TEMPLATE") of the
  // temporary folder to the support library's technical-support form.
  void SendToTechnicalSupport(const QString& kind);
  // Help > "Email Section / Template To Vorn": the open section (with its
  // template) or template exported into the temporary folder and sent.
  void EmailSectionToVornClick();

  // The 3D toolbar (MainForm3DView.cpp). "Display Fence Diagram": the
  // sections to show are checked in a dialog whose OK opens a 3D view.
  void Open3DXSecBtnClick();
  // Creates a 3D view from the package's class as a child window and starts
  // it with the record (the map window first, then the record); null when
  // the class is missing or makes no window.
  QWidget* Open3DView(const tagCORDWANE3DINIT& record);
  // The other buttons send their message to the active child when it is a
  // 3D view, and do nothing otherwise.
  void Send3DCommand(unsigned message);
  // The scene map shown or hidden; the map's zoom and camera buttons follow it.
  void ShowMapBtnClick();

  // Set when the construction ended the program (an accepted upgrade).
  bool TerminateRequested() const { return terminate_; }
  // The folder of the running program file.
  const QString& ProgramFolder() const { return options_.ProgramFolder; }

  // How a section opens in an editor window; set by the editor subsystem.
  using SectionWindowMaker = std::function<void(TMainForm&, const QString& sectionName, bool copyProjectStrata)>;
  static void SetSectionWindowMaker(SectionWindowMaker maker);
  using TemplateWindowMaker = std::function<void(TMainForm&, const QString& templateName)>;
  static void SetTemplateWindowMaker(TemplateWindowMaker maker);
  // How a new template is made in a new editor window from the base
  // template, an arrangement (1 to 4) and the paper (set by the editor
  // subsystem).
  using NewTemplateWindowMaker = std::function<void(TMainForm&, int layout, const SPage& page)>;
  static void SetNewTemplateWindowMaker(NewTemplateWindowMaker maker);
  // How a new section is built in a new editor window (set by the editor
  // subsystem): the window is made, the scales question asked, the section
  // built from the template, marked unsaved and painted. False when the
  // build gave the window up (no template).
  using NewSectionWindowMaker =
      std::function<bool(TMainForm&, const QString& name, const QString& templateName,
                         const std::vector<Point_2D>& path, const std::vector<SBorehole>& boreholes,
                         const std::array<float, 4>& extent)>;
  static void SetNewSectionWindowMaker(NewSectionWindowMaker maker);
  // How an exchange file is read into a new editor window (set by the
  // editor subsystem): kind 1 a section, 2 a template. The window gets a
  // copy of the main window's strata list; it goes again when the file
  // could not be read.
  using ImportWindowMaker = std::function<void(TMainForm&, int kind, const QString& fileName)>;
  static void SetImportWindowMaker(ImportWindowMaker maker);

protected:
  void closeEvent(QCloseEvent* event) override;
  // The pieces of opening a project that its own subsystem provides.
  virtual void ProjectOpened();
  // Runs the start-up dialog; its result (101, 103, 104, 105).
  virtual int RunStartUpDialog();

private:
  void BuildMenusAndToolbars();
  void BuildStatusBar();
  void BindCommands();
  void RegisterCursors();
  void BindPackagesAndLibraries();
  void ConfigureBackupObject();
  void OpenMasterDatabases();
  QString ChooseDatabaseFolder();
  void StartUpChoice();
  // Opens the last project of the settings (the start-up choice).
  void OpenLastProject();
  void LoadLibraryList();
  void ImportNewLibraries();
  void DeleteWindowsOfClass(const char* className);
  IFenceDiagramCommands* ActiveEditor() const;
  // The save question of an editor window with unsaved work, as closing it
  // asks it: Yes saves, No gives the work up, Escape puts the question
  // aside. False when it was put aside or the save did not happen (the
  // window keeps its work); true at once for a saved window.
  bool AskToSaveEditor(IFenceDiagramCommands& editor, QObject* sender);
  // A restore through the backup library of one kind, with the database
  // component it works on; the windows follow what it replaced.
  void RestoreDatabase(const QString& kind, plat::Database* database);
  // An imported section whose name another open section window has: the
  // user gives it another name, or it goes and the open one comes forward.
  void KeepImportedSectionApart(QWidget* imported);
  // Brings the editor window that already shows the section (kind 1) or
  // template (kind 2) of that name to the front; false when none does.
  bool ActivateOpenEditor(int kind, const QString& name);
  void AskMapForBorehole(void* buffer, QString* number);
  void ApplyRules(const shell::MenuRules& rules);
  // Puts the active editor window's own menu entries into the menu bar,
  // after "File", and takes those of the window before out.
  void MergeChildMenu(QMenu* own);
  TLibraryForm* MakeLibraryWindow(const QString& name);
  // A menu whose items are all disabled is disabled itself.
  void DisableEmptyMenus();
  bool Enabled(const QString& name) const;

  // command handlers
  void ForwardToEditor(void (IFenceDiagramCommands::*op)(QObject*), QObject* sender);
  void ZoomClick(QAction* item);
  void FullScreenFenceClick();
  void ChangeTempBtnClick();
  void SecToolbarLabelClick();
  void TemToolbarLabelClick();
  void PrjToolbarLabelClick() {}
  void ToolbarDockChanged(QToolBar* bar, shell::TToolbarLabel* label);
  void ShowToolbarClick(QAction* item, QToolBar* bar);
  void ShowStrataQuickbarMenuItemClick();
  void WindowTile();
  void WindowCascade();
  void WindowArrange();
  void HelpContents();
  void HelpSearch();
  void HelpHowToUse();
  void HelpAbout();
  void Preferences1Click();
  // The pixel size of an exported bitmap ("Bitmap Information"), starting
  // at the page's default size; false when the dialog was cancelled.
  bool AskBitmapSize(IFenceDiagramCommands& editor, int& width, int& height);
  // The exchange-file dialog for a section (kind 1) or template (kind 2),
  // to save or to open; the chosen file with the kind's extension when it
  // names none, empty after Cancel. Saving proposes the document's name.
  QString ChooseExchangeFile(bool save, int kind, const QString& documentName = QString());
  // The save dialog of an export: proposes the document's name with the
  // extension, in the folder of the last export; the chosen file with the
  // extension when it names none, empty after Cancel.
  QString ChooseExportFile(const QString& caption, const QString& filter, const QString& extension,
                           const QString& documentName);
  void EmailTechnicalSupportClick();
  void VornWebSiteClick();
  void UpdateWindowMenu();

  TMainFormOptions options_;
  std::unique_ptr<TMainFormSettings> settings_;
  std::unique_ptr<shell::ProjectState> projects_;
  std::unique_ptr<QPrinter> printer_;
  // The folder of the last export (pictures and exchange files) and the
  // file last chosen to import.
  QString exportFolder_;
  QString exchangeOpenName_;
  void MakeProjectState();
  QMdiArea* mdi_ = nullptr;
  QHash<QString, QAction*> actions_;
  QHash<QString, QMenu*> menus_;
  QHash<QString, QToolBar*> toolbars_;
  QHash<QString, shell::TToolbarLabel*> labels_;
  QList<QLabel*> panels_;
  shell::TStrataQuickBar* quickbar_ = nullptr;
  QList<QAction*> windowListActions_;
  QList<QPointer<QAction>> mergedActions_;  // the active editor's entries in the menu bar
  void HandleQuickbarButton(const QString& name);
  void StrataNamesChange();
  // The database a running restore may replace, as agreed by the windows
  // read from it, with what its file held once they had been asked.
  struct RestoreWatch {
    enum class Of { Nothing, Project, Program, ProjectList } of = Of::Nothing;
    QString file;
    QByteArray content;
  };
  RestoreWatch restoreWatch_;
  // Whether the child window shows what the database holds, so that a
  // restore of it replaces what the window was read from (and saving the
  // window would write it back over what was restored).
  static bool ReadFrom(QWidget* child, RestoreWatch::Of of);
  // After a restore replaced that database (its windows were asked before):
  // its windows close without a further question; after the open
  // project's database the project is opened again, with its map when one
  // was shown, and after the master project list the library list is read
  // again.
  void ReopenAfterRestore(RestoreWatch::Of of);
  bool closed_ = false;
  bool terminate_ = false;
  std::uintptr_t handle_ = 0;
};

// The program-wide references: the main window, the settings block and the
// help file (the program's folder followed by "cordwane.chm").
extern TMainForm* MainForm;
TPrefer& Prefs();
extern QString HelpFilePath;
