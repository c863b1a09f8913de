#include "MainForm.h"

#include "AboutBox.h"
#include "BackupLibrary.h"
#include "CrossSecName.h"
#include "Database.h"
#include "Dialogs.h"
#include "FenceDiagramCommands.h"
#include "MessageNumbers.h"
#include "Messages.h"
#include "Modules.h"
#include "PreferencesForm.h"
#include "Desktop.h"
#include "MapRecords.h"
#include "Prefer.h"
#include "OpenProjectForm.h"
#include "Projects.h"
#include "StrataRecords.h"
#include "model/SchemaUpgrade.h"
#include "libraries/LibraryFile.h"
#include "ScreenCursors.h"
#include "RegIniFile.h"
#include "SelectDirForm.h"
#include "ShellOpen.h"
#include "StartUpForm.h"
#include "StandingDialogs.h"
#include "StatusBarMsg.h"
#include "StrataQuickBar.h"
#include "ToolbarLabel.h"
#include "UnsavedWindows.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPrinter>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include <functional>
#include <vector>

TMainForm* MainForm = nullptr;
QString HelpFilePath;

TPrefer& Prefs() {
  static TPrefer prefs;
  return prefs;
}

namespace {

const QString kMasterList = QStringLiteral("derazavadev.izo");
const QString kStyleDatabase = QStringLiteral("cordwane2.mdb");
// The maker's support address: the default of the "Vorn Email" setting.
const QString kSupportAddress = QStringLiteral("support@vorn.com");
const QString kWebSite = QStringLiteral("https://www.vorn.com/");


TMainForm::SectionWindowMaker& sectionWindowMaker() {
  static TMainForm::SectionWindowMaker maker;
  return maker;
}

TMainForm::ImportWindowMaker& importWindowMaker() {
  static TMainForm::ImportWindowMaker maker;
  return maker;
}

TMainForm::TemplateWindowMaker& templateWindowMaker() {
  static TMainForm::TemplateWindowMaker maker;
  return maker;
}

// The packages: file name, and the folder below the program's folder it
// may be in instead (none: only beside the program).
struct PackageFile {
  const char* file;
  const char* subFolder;
};
constexpr PackageFile kMapwerkFile{"Mapwerk.so", "LocationMapwerk"};
constexpr PackageFile kCordwane3DFile{"Cordwane3D.so", ""};
constexpr PackageFile kSuplinkFile{"Suplink.so", "OnlineSupport"};
constexpr PackageFile kSavekeepFile{"Savekeep.so", "AutoBackupPackage"};

QString PackagePath(const QString& programFolder, const PackageFile& package) {
  const QDir program(programFolder);
  const QString beside = program.filePath(QString::fromLatin1(package.file));
  if (!*package.subFolder || QFileInfo::exists(beside)) return beside;
  return QDir(program.filePath(QString::fromLatin1(package.subFolder))).filePath(QString::fromLatin1(package.file));
}

// The loads made by LoadPackagesAhead, until the construction has bound the packages.
std::vector<plat::HMODULE>& packagesLoadedAhead() {
  static std::vector<plat::HMODULE> handles;
  return handles;
}

} // namespace

// ---------------------------------------------------------------------------
// Options

TMainFormOptions TMainFormOptions::FromApplication() {
  TMainFormOptions o;
  o.Params = QCoreApplication::arguments().mid(1);
  o.ProgramFolder = QCoreApplication::applicationDirPath();
  o.UserDataFolder = QDir(prefer::VornDataFolder()).filePath(QStringLiteral("Cordwane V2"));
  return o;
}


void TMainForm::SetSectionWindowMaker(SectionWindowMaker maker) { sectionWindowMaker() = std::move(maker); }

void TMainForm::SetTemplateWindowMaker(TemplateWindowMaker maker) { templateWindowMaker() = std::move(maker); }

void TMainForm::SetImportWindowMaker(ImportWindowMaker maker) { importWindowMaker() = std::move(maker); }

void TMainForm::ImportCrossSectionClick() {
  const QString file = ChooseExchangeFile(false, 1);
  if (file.isEmpty() || !importWindowMaker()) return;
  const QList<QWidget*> before = Children();
  importWindowMaker()(*this, 1, file);
  // The new window, when the file could be read.
  for (QWidget* child : Children())
    if (!before.contains(child)) {
      KeepImportedSectionApart(child);
      break;
    }
}

void TMainForm::KeepImportedSectionApart(QWidget* imported) {
  auto* editor = dynamic_cast<IFenceDiagramCommands*>(imported);
  if (!editor || editor->DocumentKind() != 1) return;
  // Two windows of one name: saving one would write over the other's
  // section. The imported one gets another name, or the open one is shown.
  while (SectionOpenElsewhere(*this, editor->DocumentName(), imported)) {
    const QString name = editor->DocumentName();
    const int answer = plat::MessageBox(
        QStringLiteral("A cross section named \"%1\" is already open. Do you want to give the imported cross section "
                       "another name?\n\nNo shows the open one instead.")
            .arg(name),
        QStringLiteral("Import Cross Section"), plat::MB_YESNO | plat::MB_ICONQUESTION, this);
    QString newName;
    if (answer == plat::IDYES && DataDB->Connected()) {
      TCrossSecName form(*DataDB, this);
      if (plat::ShowModal(form) == plat::mrOk) newName = form.NameEdit->text();
    }
    if (newName.isEmpty()) {
      // The import goes (it was never stored); the open window comes forward.
      for (QMdiSubWindow* sub : mdi_->subWindowList())
        if (sub->widget() == imported) delete sub;
      ActivateOpenEditor(1, name);
      return;
    }
    editor->RenameSection(newName);
  }
  UpdateMenusAndToolbars();
}

void TMainForm::ImportTemplateClick() {
  const QString file = ChooseExchangeFile(false, 2);
  if (file.isEmpty() || !importWindowMaker()) return;
  importWindowMaker()(*this, 2, file);
}

void TMainForm::OpenTemplateWindow(const QString& templateName) {
  if (ActivateOpenEditor(2, templateName)) return;
  if (templateWindowMaker()) templateWindowMaker()(*this, templateName);
}

// ---------------------------------------------------------------------------
// Construction

TMainForm::TMainForm(const TMainFormOptions& options, QWidget* parent)
    : QMainWindow(parent), options_(options), settings_(std::make_unique<TMainFormSettings>()) {
  MainForm = this;
  ProjectsDB = std::make_unique<plat::Database>();
  CordwaneDB = std::make_unique<plat::Database>();
  DataDB = std::make_unique<plat::Database>();
  LodrinDB = std::make_unique<plat::Database>();
  MakeProjectState();
  // 1. The form and its components; a deferred start-up is due.
  setObjectName(QStringLiteral("MainForm"));
  setWindowTitle(QStringLiteral("Cordwane"));
  mdi_ = new QMdiArea(this);
  mdi_->setObjectName(QStringLiteral("MDIClient"));
  // A child that closes hands the work area to the child that was active
  // before it, not to the first one made.
  mdi_->setActivationOrder(QMdiArea::ActivationHistoryOrder);
  setCentralWidget(mdi_);
  BuildMenusAndToolbars();
  BuildStatusBar();
  BindCommands();
  DeferredStartPending = true;
  handle_ = plat::RegisterWindow(this, [this](plat::UINT msg, plat::WPARAM w, plat::LPARAM l) -> plat::LRESULT {
    switch (msg) {
    case WM_MAINFORM_DEFERREDSTART: OnDeferredStart(); break;
    case WM_MAINFORM_EDITXSECTION:
      if (l) OnEditCrossSection(*reinterpret_cast<const QString*>(l));
      break;
    case WM_MAINFORM_STATUSBARTEXT:
      if (l) OnStatusBarText(*reinterpret_cast<const tagSTATUSBARMSG*>(l));
      break;
    case WM_MAINFORM_CHILDCHANGED: OnChildChanged(); break;
    case WM_MAINFORM_3DVIEWCLOSED: OnRefreshRequest(); break;
    case WM_MAINFORM_NEWXSECTION:
      if (l) OnNewCrossSection(*reinterpret_cast<const tagNEWXSECTION*>(l));
      break;
    case WM_MAINFORM_RESTORING:
      return l && !AskBeforeRestoring(*reinterpret_cast<const QString*>(l)) ? MAINFORM_RESTORE_CANCEL : 0;
    default: break;
    }
    (void)w;
    return 0;
  });

  // 2. Start state.
  CurrentDb = TCurrentDb{};
  UpgradePending = false;
  ProgramVersion = 2.02f;
  plat::SetApplicationTitle(QStringLiteral("Cordwane"));

  // 3. The help file beside the program.
  HelpFilePath = QDir(options_.ProgramFolder).filePath(QStringLiteral("cordwane.chm"));

  // 4, 5. Toolbar layout and settings.
  LoadDesktop(*this, Prefs());
  LoadSettings(Prefs(), settings_.get());
  // A settings file that could not be used (a pipe, a folder, far too
  // large) is told once; the run goes on with the defaults.
  for (const QString& text : plat::TRegIniFile::TakeRefusals())
    plat::MessageBox(text, QStringLiteral("Warning - Settings"), plat::MB_OK | plat::MB_ICONWARNING, this);
  mdi_->setBackground(plat::ToQColor(Prefs().BackgroundColor));

  // 6. Screen cursors.
  RegisterCursors();

  // 7-10. Packages and libraries.
  BindPackagesAndLibraries();

  // 11.
  TableNameList.clear();

  // 12, 13. Master project list and program database. A master list that
  // cannot be opened ends the start: let go of what is bound so far.
  try {
    OpenMasterDatabases();
  } catch (...) {
    plat::UnregisterWindow(this);
    FormClose();
    if (MainForm == this) MainForm = nullptr;
    throw;
  }

  // 14.
  LoadLibraryList();

  // 15. Start-up choice.
  if (options_.Params.size() < 2) StartUpChoice();

  // 16.
  Toolbar(QStringLiteral("SecToolbar"))->setVisible(true);
  UpdateMenusAndToolbars();

  // 17. Version check; an accepted upgrade ends the program here.
  if (Prefs().AutoUpdatesOn && CheckForUpgrade()) {
    UpgradePending = true;
    FormClose();
    FormDestroy();
    terminate_ = true;
    QCoreApplication::quit();
    return;
  }

  // 18.
  ImportNewLibraries();

  // 19.
  if (DeferredStartPending) plat::PostMessage(handle_, WM_MAINFORM_DEFERREDSTART, 0, 0);
}

TMainForm::~TMainForm() {
  plat::UnregisterWindow(this);
  if (!closed_ && !FormClose()) {
    // The window goes all the same: so do the children that stayed open.
    for (QMdiSubWindow* sub : mdi_->subWindowList()) delete sub;
    FormClose();
  }
  if (quickbar_) delete quickbar_;
  if (MainForm == this) MainForm = nullptr;
}

void TMainForm::RegisterCursors() { shell::RegisterScreenCursors(); }

void TMainForm::LoadPackagesAhead(const QString& programFolder) {
  auto& held = packagesLoadedAhead();
  const auto load = [&](const PackageFile& package) {
    plat::HMODULE handle = plat::LoadModule(PackagePath(programFolder, package));
    if (handle) held.push_back(handle);
    return handle != nullptr;
  };
  if (load(kMapwerkFile)) load(kCordwane3DFile);
  load(kSuplinkFile);
  load(kSavekeepFile);
}

void TMainForm::BindPackagesAndLibraries() {
  // 7. Location-map package.
  MapwerkPackage = plat::LoadModule(PackagePath(options_.ProgramFolder, kMapwerkFile));
  LocationMapClass = nullptr;
  if (!MapwerkPackage) {
    plat::ShowMessage(QStringLiteral("The 'Mapwerk.so' module was not loaded successfully"));
  } else {
    LocationMapClass = plat::FindClass(QStringLiteral("TLocationMapForm"));
    if (!LocationMapClass) plat::ShowMessage(QStringLiteral("Could not Find TLocationMapForm!!"));
  }

  // 8. 3D-view package, only beside the program and only with the map.
  Fence3DClass = nullptr;
  Fence3DPrefsClass = nullptr;
  if (MapwerkPackage) {
    Cordwane3DPackage = plat::LoadModule(PackagePath(options_.ProgramFolder, kCordwane3DFile));
    if (!Cordwane3DPackage) {
      plat::ShowMessage(QStringLiteral("The 'Cordwane3D.so' module was not loaded successfully"));
    } else {
      Fence3DClass = plat::FindClass(QStringLiteral("TFenceDiagram3DForm"));
      Fence3DPrefsClass = plat::FindClass(QStringLiteral("TCordwane3DPreferencesForm"));
      if (!Fence3DClass || !Fence3DPrefsClass) {
        Fence3DClass = nullptr;
        Fence3DPrefsClass = nullptr;
        plat::ShowMessage(QStringLiteral("Could not Find TFenceDiagram3DForm!!"));
      }
    }
  }
  Action(QStringLiteral("Open3DXSecBtn"))->setEnabled(Fence3DClass != nullptr);

  // 9. Online-support library; its commands report its absence.
  SuplinkLibrary = plat::LoadModule(PackagePath(options_.ProgramFolder, kSuplinkFile));

  // 10. Backup library.
  SavekeepLibrary = plat::LoadModule(PackagePath(options_.ProgramFolder, kSavekeepFile));
  if (!SavekeepLibrary) {
    plat::ShowMessage(QStringLiteral("Could not Find AutoBackUpPackage!!"));
    BackupObject = nullptr;
    CompactObject = nullptr;
  } else {
    ConfigureBackupObject();
  }

  // The packages loaded ahead are bound now: those loads go.
  for (plat::HMODULE handle : packagesLoadedAhead()) plat::FreeModule(handle);
  packagesLoadedAhead().clear();
}

void TMainForm::ConfigureBackupObject() {
  const QString dbDir = Prefs().DatabaseDirectory;
  if (auto* create = plat::FindFunction<CreateBackUpClassFn>(SavekeepLibrary, kCreateBackUpClassExport)) {
    BackupObject = create();
    if (BackupObject) {
      // The window first: each SetInterval starts its timer on it.
      BackupObject->SetWindowHandle(handle_);
      BackupObject->SetInterval(QStringLiteral("PROJ"), Prefs().ProjBackUpInterval, Prefs().BackUpProjDB);
      BackupObject->SetInterval(QStringLiteral("MAIN"), Prefs().MainBackUpInterval, Prefs().BackUpMainDB);
      BackupObject->SetInterval(QStringLiteral("PROJLIST"), Prefs().ProjListBackUpInterval, Prefs().BackUpProjListDB);
      BackupObject->SetProgramNameID(QStringLiteral("cordwane"));
      BackupObject->SetDefaultExtension(QStringLiteral(".mdb"));
      BackupObject->SetMainDBName(QStringLiteral("cordwane2"));
      BackupObject->SetProjectListID(QStringLiteral("vozudeziviv"));
      BackupObject->SetSelectCaption(QStringLiteral("Select Cordwane Project"));
      BackupObject->SetBackupDir(QDir(dbDir).filePath(QStringLiteral("BackupDBs")));
      BackupObject->SetProjectID(CurrentDb.ProjectNumber);
      BackupObject->SetProjDBDir(CurrentDb.Directory);
      BackupObject->SetMainDBDir(dbDir);
      BackupObject->SetProjectListDBFile(QDir(dbDir).filePath(kMasterList));
    }
  }
  if (auto* create = plat::FindFunction<CreateCompactClassFn>(SavekeepLibrary, kCreateCompactClassExport)) {
    CompactObject = create();
    if (CompactObject) {
      CompactObject->SetProjListFileName(kMasterList);
      CompactObject->SetHelpFileName(HelpFilePath);
    }
  }
}

QString TMainForm::ChooseDatabaseFolder() {
  TSelectDirForm form(this);
  SelectDirForm = &form;
  form.SetDirectory(QDir::rootPath());
  const bool chosen = plat::ShowModal(form) == plat::mrOk;
  const QString folder = form.Directory();
  SelectDirForm = nullptr;
  // Cancel changes nothing: the folder the list happens to show is no choice.
  if (!chosen || folder.isEmpty()) return QString();
  Prefs().DatabaseDirectory = folder;
  return folder;
}

void TMainForm::OpenMasterDatabases() {
  // 12. Master project list.
  ProjectsDB->Close();
  QString master = QDir(Prefs().DatabaseDirectory).filePath(kMasterList);
  if (!QFileInfo(master).isFile()) {
    plat::MessageBox(QStringLiteral("Cannot find Master Project database."),
                     QStringLiteral("Error - Database Not Found"), plat::MB_ICONERROR, this);
    if (!ChooseDatabaseFolder().isEmpty()) {
      master = QDir(Prefs().DatabaseDirectory).filePath(kMasterList);
      SaveSettings(Prefs(), *settings_);
    }
  }
  ProjectsDB->SetFileName(master);
  // A master list still missing ends the start (the entry point shows why).
  if (!QFileInfo::exists(master))
    throw plat::EDatabaseError(QStringLiteral("Cannot find Master Project database %1. The program cannot start "
                                              "without it.")
                                   .arg(QDir::toNativeSeparators(master)));
  ProjectsDB->Open();

  // 13. Program database.
  CordwaneDB->Close();
  if (!QFileInfo(QDir(Prefs().DatabaseDirectory).filePath(kStyleDatabase)).isFile()) {
    plat::MessageBox(QStringLiteral("Cannot find Cordwane Style database."),
                     QStringLiteral("Error - Database Not Found"), plat::MB_ICONERROR, this);
    if (!ChooseDatabaseFolder().isEmpty()) SaveSettings(Prefs(), *settings_);
  }
  const QString style = QDir(Prefs().DatabaseDirectory).filePath(kStyleDatabase);
  CordwaneDB->SetFileName(style);
  if (QFileInfo(style).isFile()) {
    CordwaneDB->Open();
    schema::UpgradeStyleDatabase(*CordwaneDB);
  } else {
    // Cancelled, or a folder without it: the run goes on without templates.
    plat::MessageBox(QStringLiteral("The Cordwane Style database \"%1\" is not in the database folder \"%2\". The "
                                    "program goes on without it: templates and master strata cannot be used. The "
                                    "database folder setting is left as it is.")
                         .arg(kStyleDatabase, QDir::toNativeSeparators(Prefs().DatabaseDirectory)),
                     QStringLiteral("Error - Database Not Found"), plat::MB_ICONERROR, this);
  }
}


void TMainForm::ImportNewLibraries() {
  QStringList notes;
  if (!libraries::ImportNewLibraries(*ProjectsDB, options_.UserDataFolder, Prefs().BitmapDirectory, notes)) return;
  // The libraries just added are listed at once.
  LoadLibraryList();
  if (!notes.isEmpty())
    plat::MessageBox(notes.join(QStringLiteral("\n\n")), QStringLiteral("Error - Library Files"),
                     plat::MB_ICONWARNING, this);
}

int TMainForm::RunStartUpDialog() {
  TStartUpForm form(this);
  StartUpForm = &form;
  const int result = plat::ShowModal(form);
  // What the dialog does when it closes.
  Prefs().SkipIntroduction = form.ShowScreen()->isChecked();
  StartUpForm = nullptr;
  SaveSettings(Prefs(), *settings_);
  return result;
}

void TMainForm::StartUpChoice() {
  if (!Prefs().SkipIntroduction) {
    switch (RunStartUpDialog()) {
    case TStartUpForm::WizardResult: shell::HtmlHelp(HelpFilePath, shell::HH_DISPLAY_TOC); break;
    case TStartUpForm::ExistingResult: shell::OpenProjectDialog(*projects_); break;
    case TStartUpForm::OpenLastResult: OpenLastProject(); break;
    default: break;
    }
    return;
  }
  if (QFileInfo(QDir(Prefs().DatabaseDirectory).filePath(kMasterList)).isFile() &&
      !settings_->LastProject.isEmpty())
    OpenLastProject();
}

void TMainForm::OpenLastProject() {
  // All or nothing: a last project that cannot be opened leaves none open.
  // A folder holding neither database is passed over without a message.
  shell::OpenProject(*projects_,
                     {settings_->LastProject, settings_->LastProjectName, settings_->LastProjectDirectory},
                     /*reportMissing=*/false);
}


// ---------------------------------------------------------------------------
// Messages and the deferred start-up

void TMainForm::OnDeferredStart() {
  const QStringList& p = options_.Params;
  const qsizetype n = p.size();
  if (n >= 3) OpenProjectFromParams(p[0], p[1], p[2]);
  if (Prefs().ShowLocationMap) {
    if (DeferredStartPending) OpenLocationMap();
    DeferredStartPending = false;
  }
  if (n >= 4) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() <= options_.SectionOpenDelayMs)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    OpenSectionWindow(p[3], true);
  }
}

void TMainForm::OnEditCrossSection(const QString& sectionName) {
  // The project's strata definitions are read again before the window opens.
  LoadStrataList();
  OpenSectionWindow(sectionName, false);
}

void TMainForm::OpenSectionWindow(const QString& sectionName, bool copyProjectStrata) {
  if (ActivateOpenEditor(1, sectionName)) return;
  if (sectionWindowMaker()) sectionWindowMaker()(*this, sectionName, copyProjectStrata);
}

void TMainForm::OnStatusBarText(const tagSTATUSBARMSG& msg) {
  if (msg.Panel >= 0 && msg.Panel < panels_.size()) panels_[msg.Panel]->setText(msg.Text);
}

bool TMainForm::OpenProjectFromParams(const QString& id, const QString& name, const QString& folder) {
  // The texts come from the command line: an id that cannot name the
  // project's files is refused before anything changes.
  if (!shell::IsValidProjectId(id)) {
    shell::ShowInvalidProjectId(id, this);
    return false;
  }
  // The opening is all or nothing: a refused project leaves the window as
  // it was (no project shown as open without its database).
  return shell::OpenProject(*projects_, {id, name, folder}) != shell::OpenResult::NoDatabases;
}

void TMainForm::OpenLocationMap() {
  const bool plain = shell::IsValidProjectId(CurrentDb.ProjectNumber);
  const QString projectDb =
      QDir(CurrentDb.Directory).filePath(CurrentDb.ProjectNumber + QStringLiteral("cordwane.mdb"));
  if (LocationMapClass && plain && !CurrentDb.ProjectNumber.isEmpty() && QFileInfo(projectDb).isFile()) {
    tagLOCMAPINIT init;
    init.Settings = Prefs();
    init.Project = CurrentDb;
    if (QWidget* map = LocationMapClass->CreateWidget(nullptr)) {
      LocationMap = map;
      AddChild(map);
      const plat::HWND h = plat::WindowHandle(map);
      plat::SendMessage(h, WM_LOCMAP_NEWSECTIONBAR, LOCMAP_NEWSECTIONBAR_HIDE, LOCMAP_NEWSECTIONBAR_HIDE);
      plat::SendMessage(h, WM_LOCMAP_CURRENTDB, 0, reinterpret_cast<plat::LPARAM>(&CurrentDb));
      plat::SendMessage(h, WM_LOCMAP_PREFERENCES, 0, reinterpret_cast<plat::LPARAM>(&Prefs()));
      plat::SendMessage(h, WM_LOCMAP_INIT, 0, reinterpret_cast<plat::LPARAM>(&init));
    }
  }
  UpdateMenusAndToolbars();
}

void TMainForm::AskMapForBorehole(void* buffer, QString* number) {
  if (!LocationMap) return;
  plat::SendMessage(plat::WindowHandle(LocationMap), WM_LOCMAP_FINDBOREHOLE, reinterpret_cast<plat::WPARAM>(buffer),
                    reinterpret_cast<plat::LPARAM>(number));
}

// ---------------------------------------------------------------------------
// Children

QWidget* TMainForm::ActiveChild() const {
  QMdiSubWindow* sub = mdi_->currentSubWindow();
  if (!sub) sub = mdi_->activeSubWindow();
  return sub ? sub->widget() : nullptr;
}

QList<QWidget*> TMainForm::Children() const {
  QList<QWidget*> children;
  for (QMdiSubWindow* sub : mdi_->subWindowList())
    if (sub->widget()) children << sub->widget();
  return children;
}

QMdiSubWindow* TMainForm::AddChild(QWidget* child) {
  QMdiSubWindow* sub = mdi_->addSubWindow(child);
  sub->setAttribute(Qt::WA_DeleteOnClose);
  // The size the window comes back to when it is no longer maximised, given
  // before it can be maximised: a window shown while another one is
  // maximised is maximised at once and keeps the size it had then as its
  // normal one. A window of a size of its own (the map) keeps it; the others
  // get three quarters of the work area; none more than the area or less
  // than a size one can work in.
  const QSize area = mdi_->viewport()->size();
  const QSize normal = child->testAttribute(Qt::WA_Resized) ? sub->size() : area * 3 / 4;
  sub->resize(normal.boundedTo(area).expandedTo(QSize(480, 360)));
  child->show();
  mdi_->setActiveSubWindow(sub);
  return sub;
}

IFenceDiagramCommands* TMainForm::ActiveEditor() const {
  QWidget* child = ActiveChild();
  if (!child || qstrcmp(child->metaObject()->className(), "TFenceDiagramForm") != 0) return nullptr;
  return dynamic_cast<IFenceDiagramCommands*>(child);
}

bool TMainForm::ActivateOpenEditor(int kind, const QString& name) {
  // One window per document: a second one would overwrite the first one's
  // work when saved. Names compare as the databases do, without regard to case.
  for (QMdiSubWindow* sub : mdi_->subWindowList()) {
    QWidget* child = sub->widget();
    if (!child || qstrcmp(child->metaObject()->className(), "TFenceDiagramForm") != 0) continue;
    const auto* editor = dynamic_cast<const IFenceDiagramCommands*>(child);
    if (!editor || editor->DocumentKind() != kind || editor->DocumentName().compare(name, Qt::CaseInsensitive) != 0)
      continue;
    mdi_->setActiveSubWindow(sub);
    UpdateMenusAndToolbars();
    return true;
  }
  return false;
}

void TMainForm::DeleteWindowsOfClass(const char* className) {
  QList<QPointer<QWidget>> victims;
  // Children closed a moment ago wait for their deletion: they count too.
  const QList<QMdiSubWindow*> subs = mdi_->findChildren<QMdiSubWindow*>();
  for (auto it = subs.rbegin(); it != subs.rend(); ++it)
    if ((*it)->widget() && shell::ClassNameOf((*it)->widget()) == QLatin1String(className)) victims << *it;
  const QWidgetList tops = QApplication::topLevelWidgets();
  for (auto it = tops.rbegin(); it != tops.rend(); ++it)
    if (shell::ClassNameOf(*it) == QLatin1String(className)) victims << *it;
  for (const QPointer<QWidget>& w : victims) delete w.data();
}

// ---------------------------------------------------------------------------
// Shutdown

namespace {

// A way out of the program taken while dialogs stand (StandingDialogs.h):
// the windows they belong to and the code waiting for them lie beneath the
// call that would close windows and unload packages. The dialogs are closed
// as their close boxes close them, and the way out is taken again once they
// have returned. False when none stands.
bool PutOffForStandingDialogs(TMainForm& window, std::function<void(TMainForm&)> retry) {
  if (plat::StandingDialogs() == 0) return false;
  plat::CloseStandingDialogs([self = QPointer<TMainForm>(&window), retry = std::move(retry)] {
    if (self) retry(*self);
  });
  return true;
}

} // namespace

void TMainForm::closeEvent(QCloseEvent* event) {
  // Closed while a dialog stands (of a window the close destroys, waited
  // for by code the close unloads): the dialogs first, then the close.
  if (PutOffForStandingDialogs(*this, [](TMainForm& w) { w.close(); })) {
    event->ignore();
    return;
  }
  if (FormClose())
    event->accept();
  else
    event->ignore();
}

bool TMainForm::FormClose() {
  if (closed_) return true;
  closed_ = true;
  // 1. Every child is asked to close, from the last to the first. One that
  // stays open (the user chose to save and the save did not happen) keeps
  // the program running with its work. The location maps close last, after
  // the sections saved on the way have told them: each asks about its own
  // changes, and is told that the program is closing, since a map only
  // minimises when the user closes it. A library window asks the library's
  // question once, as its close command does.
  const auto keepRunning = [this] {
    closed_ = false;
    UpdateMenusAndToolbars();
    return false;
  };
  const QList<QMdiSubWindow*> subs = mdi_->subWindowList();
  QList<QPointer<QMdiSubWindow>> maps;
  for (auto it = subs.rbegin(); it != subs.rend(); ++it) {
    if (IsMapWindow((*it)->widget())) {
      maps << *it;
      continue;
    }
    shell::ShowBeforeAsking(*mdi_, *it);
    TLibraryForm* library = LibraryWindowOf((*it)->widget());
    if (!(library ? CloseLibraryWindow(library) : (*it)->close())) return keepRunning();
  }
  for (const QPointer<QMdiSubWindow>& sub : std::as_const(maps)) {
    if (!sub || !sub->widget()) continue;
    shell::ShowBeforeAsking(*mdi_, sub);
    if (!AskToSaveMap(sub->widget())) return keepRunning();
    plat::SendMessage(plat::WindowHandle(sub->widget()), WM_LOCMAP_CLOSE, 0, 0);
    sub->close();
  }
  // 2.
  SaveDesktop(*this, Prefs());
  // 3. The upgrade program, after the children and before the packages.
  if (UpgradePending) {
    const QString program = QDir(options_.ProgramFolder).filePath(QStringLiteral("Upgrade"));
    if (!shell::StartProgram(program, {QStringLiteral("CORDWANE2")}, options_.ProgramFolder))
      plat::MessageBox(QStringLiteral("Cannot find Upgrade."), QStringLiteral("Error"), plat::MB_ICONERROR, this);
  }
  // 4-7. The windows of each package go before the package, the 3D package
  // before the map package.
  DeleteWindowsOfClass("TFenceDiagram3DForm");
  Fence3DClass = nullptr;
  Fence3DPrefsClass = nullptr;
  if (Cordwane3DPackage) plat::FreeModule(Cordwane3DPackage);
  Cordwane3DPackage = nullptr;
  DeleteWindowsOfClass("TLocationMapForm");
  LocationMapClass = nullptr;
  if (MapwerkPackage) plat::FreeModule(MapwerkPackage);
  MapwerkPackage = nullptr;
  // 8. The backup objects only through the library's own exports.
  if (SavekeepLibrary) {
    if (auto* destroy = plat::FindFunction<DestroyBackUpClassFn>(SavekeepLibrary, kDestroyBackUpClassExport))
      destroy(BackupObject);
    if (auto* destroy = plat::FindFunction<DestroyCompactClassFn>(SavekeepLibrary, kDestroyCompactClassExport))
      destroy(CompactObject);
    plat::FreeModule(SavekeepLibrary);
  }
  BackupObject = nullptr;
  CompactObject = nullptr;
  SavekeepLibrary = nullptr;
  // 9.
  if (SuplinkLibrary) plat::FreeModule(SuplinkLibrary);
  SuplinkLibrary = nullptr;
  // 10.
  TableNameList.clear();
  return true;
}

void TMainForm::FileExit() {
  if (PutOffForStandingDialogs(*this, [](TMainForm& w) { w.FileExit(); })) return;
  SaveDesktop(*this, Prefs());
  if (!FormClose()) return;
  FormDestroy();
  terminate_ = true;
  QCoreApplication::quit();
}

bool TMainForm::IsMapWindow(const QWidget* child) {
  return child && shell::ClassNameOf(child) == QLatin1String("TLocationMapForm");
}

bool TMainForm::AskToSaveMap(QWidget* map) {
  return !map || plat::SendMessage(plat::WindowHandle(map), WM_LOCMAP_QUERYSAVE, 0, 0) != LOCMAP_KEEP;
}

bool TMainForm::MapHoldsUnsavedWork(QWidget* map) {
  return map && plat::SendMessage(plat::WindowHandle(map), WM_LOCMAP_ISMODIFIED, 0, 0) != 0;
}

bool TMainForm::AskToSaveEditor(IFenceDiagramCommands& editor, QObject* sender) {
  if (editor.IsSaved()) return true;
  const bool section = editor.DocumentKind() == 1;
  const QString question =
      section ? QStringLiteral("Changes to the Cross Section have not been saved. Do you wish to save them now?")
              : QStringLiteral("Changes to the Template have not been saved. Do you wish to save them now?");
  const int answer = plat::MessageBox(question, QStringLiteral("Warning"), plat::MB_YESNO | plat::MB_ICONWARNING, this);
  // Put aside (Escape, the question's close box): the window stays with its
  // work.
  if (answer == plat::IDCANCEL) return false;
  if (answer != plat::IDYES) return true;
  if (section)
    editor.SaveXSecClick(sender);
  else
    editor.SaveTemplateClick(sender);
  // Not saved (the save failed or its name dialog was cancelled): the
  // window stays open with its work.
  return editor.IsSaved();
}

void TMainForm::CloseClick(QObject* sender) {
  QWidget* child = ActiveChild();
  if (!child) {
    quickbar_->StrataNames()->clear();
  } else {
    const QByteArray cls = shell::ClassNameOf(child).toLatin1();
    QMdiSubWindow* sub = mdi_->currentSubWindow();
    if (cls == "TFenceDiagramForm") {
      if (auto* editor = dynamic_cast<IFenceDiagramCommands*>(child); editor && !AskToSaveEditor(*editor, sender)) {
        UpdateMenusAndToolbars();
        return;
      }
      delete sub;
    } else if (cls == "TLocationMapForm") {
      // A map with changes not yet saved asks first; kept, it stays.
      if (!AskToSaveMap(child)) {
        UpdateMenusAndToolbars();
        return;
      }
      delete sub;
    } else if (cls == "TFenceDiagram3DForm") {
      child->close();
      delete sub;
    }
  }
  UpdateMenusAndToolbars();
}

// ---------------------------------------------------------------------------
// Window and help commands

void TMainForm::WindowTile() { mdi_->tileSubWindows(); }
void TMainForm::WindowCascade() { mdi_->cascadeSubWindows(); }

void TMainForm::WindowArrange() {
  // Minimised children are lined up along the bottom of the client area.
  int x = 0;
  const int y = mdi_->viewport()->height();
  for (QMdiSubWindow* sub : mdi_->subWindowList()) {
    if (!sub->isMinimized()) continue;
    sub->move(x, y - sub->height());
    x += sub->width();
  }
}

void TMainForm::HelpContents() { shell::HtmlHelp(HelpFilePath, shell::HH_DISPLAY_TOC); }
void TMainForm::HelpSearch() { shell::HtmlHelp(HelpFilePath, shell::HH_DISPLAY_INDEX); }
void TMainForm::HelpHowToUse() { shell::HtmlHelp(HelpFilePath, shell::HELP_HELPONHELP); }

void TMainForm::HelpAbout() {
  TAboutBox box(options_.ProgramFolder, this);
  AboutBox = &box;
  plat::ShowModal(box);
  AboutBox = nullptr;
}

void TMainForm::Preferences1Click() {
  TPreferencesForm form(Prefs(), *settings_, this);
  form.SetMdiArea(mdi_);
  form.SetRepointProjectList([this](const QString& databaseFolder) {
    // The master list follows the (possibly new) database folder; the program
    // database and an open project stay where they are.
    ProjectsDB->Close();
    const QString master = QDir(databaseFolder).filePath(kMasterList);
    ProjectsDB->SetFileName(master);
    try {
      if (QFileInfo(master).isFile()) ProjectsDB->Open();
    } catch (const plat::EDatabaseError& e) {
      plat::MessageBox(QString::fromUtf8(e.what()), QStringLiteral("Error - Database Not Found"), plat::MB_ICONERROR,
                       this);
    }
  });
  if (plat::ShowModal(form) == plat::mrOk && CordwaneDB->Connected()) schema::UpgradeStyleDatabase(*CordwaneDB);
}

void TMainForm::EmailTechnicalSupportClick() {
  if (!shell::OpenUrl(QUrl(QStringLiteral("mailto:") + kSupportAddress)))
    plat::MessageBox(QStringLiteral("Cannot open default mail client."), QStringLiteral("Error"), plat::MB_ICONERROR,
                     this);
}

void TMainForm::VornWebSiteClick() {
  if (!shell::OpenUrl(QUrl(kWebSite)))
    plat::MessageBox(QStringLiteral("Cannot open default browser."), QStringLiteral("Error"), plat::MB_ICONERROR, this);
}
