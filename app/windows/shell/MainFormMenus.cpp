// The main window's menus, toolbars, status bar and strata quickbar, their
// enabling rules and the commands that act on the active child window.
#include "FenceDiagramCommands.h"
#include "MainForm.h"

#include "Dialogs.h"
#include "MessageNumbers.h"
#include "libraries/LibraryForm.h"
#include "SelectTemplateForm.h"
#include "StrataQuickBar.h"
#include "ToolIcons.h"
#include "ToolbarLabel.h"

#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

#include <span>
#include <vector>

namespace {

// Builds the main window's bars, menus and status panels, largely from tables, and files each
// named command in actions_ under its object name, with bars, labels and menus in maps of their
// own. BuildMenusAndToolbars must run before BindCommands, which finds commands by those names and
// connects them to the form's handlers or to the active editor. When another child window becomes
// active, UpdateMenusAndToolbars works out the rules for it, ApplyRules switches the buttons and
// then the menu items that copy them, MergeChildMenu brings in the child's own menus, and
// DisableEmptyMenus greys menus with nothing to offer. Quickbar clicks go to the active editor as
// well and then set the bar's next state.
const char* const kTag = "tag";
// Holds the rules' answer for an action or menu, apart from Qt's own enabled flag. The flag can be
// cut further, as for Undo with nothing to undo, while items that copy a button must still see
// what the rule said.
const char* const kRuleEnabled = "ruleEnabled";

// One row makes one button, and the rows' order is the order on the bar. The name becomes the
// action's object name and its key in actions_, which buttons and menu items share, so it must
// differ from every other command's name.
struct ToolDef {
  const char* name;
  const char* text; // the command's short name
  // With nullptr no tooltip is set, and Qt then shows the action's text instead.
  const char* hint; // nullptr: none given
  // Passed to shell::EnabledByRule with the bar's rule, so buttons with the same tag on one bar
  // are switched together. Zero has a second meaning: the SEC and TEM label clicks leave actions
  // tagged 0 visible when they fold the bar.
  int tag;
  const char* themeIcon; // the desktop theme's icon for a standard command ("": none)
  const char* ownIcon;   // our own icon, also when the theme lacks the standard one
};

// The main window's tool bars, each button after its caption.
const ToolDef kPrjTools[] = {
    {"ExitBtn", "Exit", "Exit", 1, "application-exit", "exit"},
    {"CloseProject", "Close", "Close Project", 2, "", "project-close"},
    {"OpenProject", "Open", "Open Project", 1, "", "project-open"},
    {"HelpBtn", "Help", "Contents", 1, "help-contents", "help"}
};
const ToolDef kSecTools[] = {
    {"SaveBtn", "Save", "Save Cross Section", 2, "document-save", "save"},
    {"PrintBtn", "Print", "Print", 2, "document-print", "print"},
    {"ZoomInBtn", "Zoom In", nullptr, 2, "zoom-in", "zoom-in"},
    {"ZoomOutBtn", "Zoom Out", nullptr, 2, "zoom-out", "zoom-out"},
    {"ChangeTempBtn", "Template", nullptr, 2, "", "template"},
    {"CloseXSecBtn", "Close", "Close Cross Section", 2, "window-close", "close"},
    {"NewXSecBtn", "New", "New Cross Section", 1, "document-new", "new"},
    {"OpenXSecBtn", "Open", "Open Cross Section", 1, "document-open", "open"},
    {"SecParagraphBtn", "Text", nullptr, 2, "insert-text", "text"},
    {"SecBitmapBtn", "Picture", nullptr, 2, "insert-image", "picture"},
    {"SecLineBtn", "Line", nullptr, 2, "", "line"},
    {"SecRectBtn", "Rectangle", nullptr, 2, "", "rectangle"},
    {"SecSaveAsBtn", "Save As", nullptr, 2, "document-save-as", "save-as"},
    {"SecUndoBtn", "Undo", nullptr, 2, "edit-undo", "undo"},
    {"FullScreenFence", "Full Screen", nullptr, 2, "view-fullscreen", "fullscreen"},
    {"RefreshLodrin", "Refresh", "Refresh Lodrin Information", 6, "view-refresh", "refresh"},
    {"WaterLevelBtn", "Water Level", nullptr, 2, "", "water-level"},
    {"PolylineBtn", "Polyline", nullptr, 2, "", "polyline"}
};
const ToolDef kTemTools[] = {
    {"NewTemplate", "New", "New Template", 1, "document-new", "new"},
    {"OpenTemplate", "Open", "Open Template", 1, "document-open", "open"},
    {"CloseTemplate", "Close", "Close Template", 2, "window-close", "close"},
    {"SaveTemplate", "Save", "Save Template", 2, "document-save", "save"},
    {"SaveAsTemplate", "Save As", nullptr, 2, "document-save-as", "save-as"},
    {"TemParagraphBtn", "Text", nullptr, 2, "insert-text", "text"},
    {"TemBitmapBtn", "Picture", nullptr, 2, "insert-image", "picture"},
    {"TemLineBtn", "Line", nullptr, 2, "", "line"},
    {"TemRectBtn", "Rectangle", nullptr, 2, "", "rectangle"},
    {"PrintTemplate", "Print", "Print", 2, "document-print", "print"},
    {"UndoTemplate", "Undo", nullptr, 2, "edit-undo", "undo"},
    {"FullScreenTemplate", "Full Screen", nullptr, 2, "view-fullscreen", "fullscreen"},
    {"ZoomOutTemplate", "Zoom Out", nullptr, 2, "zoom-out", "zoom-out"},
    {"ZoomInTemplate", "Zoom In", nullptr, 2, "zoom-in", "zoom-in"}
};
const ToolDef kLibTools[] = {
    {"NewLibBtn", "New", "Create a new library", 1, "document-new", "new"},
    {"OpenLibBtn", "Open", "Open a library", 1, "document-open", "open"},
    {"CloseLibBtn", "Close", "Close a library", 2, "window-close", "close"},
    {"SaveLibBtn", "Save", "Save this library", 2, "document-save", "save"},
    {"PrintLibBtn", "Print", "Print this library", 2, "document-print", "print"}
};
// All of these except ShowMapBtn are bound to a message sent by Send3DCommand, not to a call on
// the active editor. A new button here therefore needs a row in k3DCommands or a binding of its
// own.
const ToolDef kControlPanelTools[] = {
    {"Print3D", "Print", nullptr, 2, "document-print", "print"},
    {"ZoomOut3DBtn", "Map -", nullptr, 2, "zoom-out", "zoom-out"},
    {"ZoomIn3DBtn", "Map +", nullptr, 2, "zoom-in", "zoom-in"},
    {"ShowMapBtn", "Map", nullptr, 2, "", "map"},
    {"CreateCameraBtn", "Camera +", nullptr, 2, "", "camera-add"},
    {"RemoveCameraBtn", "Camera -", nullptr, 2, "", "camera-remove"},
    {"CloseBtn", "Close", nullptr, 2, "window-close", "close"},
    {"SelectTemplateBtn", "Template", nullptr, 2, "", "template"},
    {"ResetState", "Reset", nullptr, 2, "", "reset"},
    {"ToggleLighting", "Lighting", nullptr, 2, "", "lighting"}
};
// after the control panel's tools, behind a separator of its own
const ToolDef kOpen3DTools[] = {{"Open3DXSecBtn", "3D", nullptr, 0, "", "view-3d"}};
// Read only to prepare icons ahead. BuildMenusAndToolbars names the tables one by one, so a new
// table has to be added in both places if its icons are to be made early.
const std::span<const ToolDef> kToolbarTools[] = {kPrjTools, kSecTools, kTemTools, kLibTools, kControlPanelTools,
                                                   kOpen3DTools};

} // namespace

// Gathers the icon names of all the tables and asks for their images at one size. Repeats are
// passed on as they are: the "document-save" and "save" pair, for example, goes in three times,
// from the section, template and library tables. The application object must already exist,
// because the size comes from its style.
void TMainForm::MakeToolbarIconsAhead() {
  std::vector<plat::ToolIconNames> icons;
  for (std::span<const ToolDef> tools : kToolbarTools)
    for (const ToolDef& t : tools) icons.push_back({t.themeIcon, t.ownIcon});
  // The tool bars take the style's size, as the main window hands it on.
  plat::MakeToolIconImagesAhead(icons, QApplication::style()->pixelMetric(QStyle::PM_ToolBarIconSize));
}

// Gives nullptr for an unknown name. The strata quickbar is not filed in toolbars_, so it cannot
// be found this way; it is reached through quickbar_.
QToolBar* TMainForm::Toolbar(const QString& name) const { return toolbars_.value(name); }

// The range check lets callers ask before the status bar is built, or with a bad index, and get
// nullptr. With the four panels in place, 0 to 3 give a label, and -1 or 4 give nullptr.
QLabel* TMainForm::StatusPanel(int index) const {
  return index >= 0 && index < panels_.size() ? panels_[index] : nullptr;
}

// Run this once: panels_ is only appended to, so a second run would add four more labels behind
// the first ones.
void TMainForm::BuildStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setObjectName(QStringLiteral("StatusBar"));
  bar->setSizeGripEnabled(true);
  // The order fixes the panel indexes. Index 2, the one with minimum width 60, is where
  // UpdateMenusAndToolbars writes "Modified", so inserting a width before it would move that text
  // to another panel.
  for (int w : {380, 160, 60, 50}) {
    auto* panel = new QLabel(bar);
    panel->setMinimumWidth(w);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    bar->addWidget(panel);
    panels_ << panel;
  }
}

// Needs mdi_ to exist, since the popup menu is hooked to it. The bars are made before the menus
// and the shortcuts because later steps look buttons up in actions_ and use the result without a
// null test.
void TMainForm::BuildMenusAndToolbars() {
  // ---- toolbars ----------------------------------------------------------
  auto makeBar = [this](const char* name, const QString& caption, const char* labelName, const QString& labelText,
                        Qt::ToolBarAreas areas, Qt::ToolBarArea area) {
    auto* bar = new QToolBar(caption, this);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setAllowedAreas(areas);
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    auto* label = new shell::TToolbarLabel(labelText, bar);
    label->setObjectName(QString::fromLatin1(labelName));
    // The label sits on the bar through an action of its own. Tag 0 keeps that action visible when
    // the bar is folded, so there is still something to click to unfold it, and ApplyRules
    // recognises it by the "Label" ending of its name.
    QAction* la = bar->addWidget(label);
    la->setObjectName(QString::fromLatin1(labelName));
    la->setProperty(kTag, 0);
    // Filed under the bar's name, not the label's, so BindCommands asks for "SecToolbar" to get
    // the label of that bar.
    labels_.insert(bar->objectName(), label);
    toolbars_.insert(bar->objectName(), bar);
    addToolBar(area, bar);
    // Both signals are needed because ToolbarDockChanged looks at floating and at the dock area:
    // tearing a bar off may leave its orientation as it was, and moving it from the left to the
    // top changes the orientation.
    connect(bar, &QToolBar::topLevelChanged, this, [this, bar, label] { ToolbarDockChanged(bar, label); });
    connect(bar, &QToolBar::orientationChanged, this, [this, bar, label] { ToolbarDockChanged(bar, label); });
    return bar;
  };
  // Puts a separator in front of the group. The separator carries a tag like a button, so the
  // rules switch it and a label click hides it along with the buttons when that tag is not 0.
  auto addTools = [this](QToolBar* bar, std::span<const ToolDef> tools, int separatorTag) {
    QAction* sep = bar->addSeparator();
    sep->setProperty(kTag, separatorTag);
    for (const ToolDef& t : tools) {
      auto* a = new QAction(plat::ToolIcon(QString::fromLatin1(t.themeIcon), QString::fromLatin1(t.ownIcon)),
                            QString::fromLatin1(t.text), bar);
      a->setObjectName(QString::fromLatin1(t.name));
      if (t.hint) a->setToolTip(QString::fromLatin1(t.hint));
      // The tag travels as a dynamic property because a QAction has no such member. ApplyRules and
      // the label clicks read it back from there.
      a->setProperty(kTag, t.tag);
      bar->addAction(a);
      actions_.insert(a->objectName(), a);
    }
  };
  const Qt::ToolBarAreas topOrLeft = Qt::TopToolBarArea | Qt::LeftToolBarArea;

  QToolBar* prj = makeBar("PrjToolbar", QString(), "PrjToolbarLabel", QStringLiteral("PRJ"), topOrLeft,
                          Qt::TopToolBarArea);
  addTools(prj, kPrjTools, 1);

  QToolBar* sec = makeBar("SecToolbar", QStringLiteral("Cross Section Tools"), "SecToolbarLabel", QStringLiteral("SEC"),
                          topOrLeft, Qt::TopToolBarArea);
  addTools(sec, kSecTools, 1);

  QToolBar* tem = makeBar("TemToolbar", QStringLiteral("Template Tools"), "TemToolbarLabel", QStringLiteral("TEM"),
                          Qt::AllToolBarAreas, Qt::TopToolBarArea);
  addTools(tem, kTemTools, 1);

  QToolBar* lib = makeBar("LibraryBar", QStringLiteral("Library Tools"), "LibLabel", QStringLiteral("LIB"),
                          Qt::AllToolBarAreas, Qt::TopToolBarArea);
  addTools(lib, kLibTools, 1);

  QToolBar* cp = makeBar("ControlPanel", QStringLiteral("Control Panel"), "ToolbarLabel", QStringLiteral("FD"),
                         Qt::AllToolBarAreas, Qt::LeftToolBarArea);
  addTools(cp, kControlPanelTools, 2);
  // A second call on the same bar adds another separator, with tag 0 like the one button behind
  // it, so this pair can be ruled differently from the tag 2 tools above.
  addTools(cp, kOpen3DTools, 0);

  // ---- strata quickbar: a row of its own above the work area -------------
  quickbar_ = new shell::TStrataQuickBar(this);
  // The break has to come before the quickbar is added, since it ends the current row and the next
  // bar starts a new one.
  addToolBarBreak(Qt::TopToolBarArea);
  addToolBar(Qt::TopToolBarArea, quickbar_);
  // Shown and hidden by its View menu item and the active window only.
  quickbar_->toggleViewAction()->setVisible(false);
  quickbar_->hide();

  // ---- main menu ---------------------------------------------------------
  QMenuBar* bar = menuBar();
  bar->setObjectName(QStringLiteral("MainMenu1"));
  // Accepts a menu bar or a menu as parent. Anything that is not a QMenuBar is cast to QMenu
  // unchecked, so no other widget may be passed. The result is filed in menus_, where ApplyRules
  // later finds the menus it switches.
  auto menu = [this](QWidget* parentMenu, const char* name, const QString& caption) {
    QMenu* m = nullptr;
    if (auto* mb = qobject_cast<QMenuBar*>(parentMenu))
      m = mb->addMenu(caption);
    else
      m = static_cast<QMenu*>(parentMenu)->addMenu(caption);
    m->setObjectName(QString::fromLatin1(name));
    m->menuAction()->setObjectName(QString::fromLatin1(name));
    menus_.insert(m->objectName(), m);
    return m;
  };
  // Shares actions_ with the toolbar buttons, which is why the menu entry for a command has a
  // different name from its button, such as "CloseProjectMenu" beside "CloseProject". Reusing a
  // name would replace the earlier entry, and bindings and rules would no longer reach that
  // action.
  auto item = [this](QMenu* m, const char* name, const QString& caption) {
    QAction* a = m->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    actions_.insert(a->objectName(), a);
    return a;
  };

  QMenu* file = menu(bar, "FileMenu", QStringLiteral("&File"));
  QMenu* projects = menu(file, "ProjectsMenu", QStringLiteral("Projects"));
  item(projects, "FileOpenItem", QStringLiteral("&Open Project"));
  item(projects, "CloseProjectMenu", QStringLiteral("Close Project"));
  item(projects, "DeleteProject", QStringLiteral("Delete Project"));
  item(projects, "ImportProject", QStringLiteral("Import Project"));
  item(projects, "SetProjectPassword", QStringLiteral("Change Password        "));
  // The doubled ampersand shows as one "&"; a single one would be taken as the mark for an access
  // key.
  QMenu* compact = menu(projects, "CompactMenu", QStringLiteral("Compact && Repair"));
  item(compact, "CompactProjectDatabase", QStringLiteral("Project Database"));
  item(compact, "CompactMainDatabases", QStringLiteral("Main Databases"));
  QMenu* restore = menu(projects, "RestoreMenu", QStringLiteral("Restore Database"));
  item(restore, "RestoreProjectDatabase", QStringLiteral("Project Database"));
  item(restore, "RestoreProjectListDatabase", QStringLiteral("Project List Database"));
  item(restore, "RestoreMainDatabase", QStringLiteral("Main Database"));

  QMenu* xsec = menu(file, "XSecMenu", QStringLiteral("Cross Sections"));
  item(xsec, "NewXSec", QStringLiteral("New Cross Section"));
  item(xsec, "OpenXSec", QStringLiteral("Open Cross Section"));
  item(xsec, "SaveXSec", QStringLiteral("Save Cross Section"));
  item(xsec, "CloseXSec", QStringLiteral("Close Cross Section"));
  item(xsec, "DeleteXSec", QStringLiteral("Delete Cross Section"));

  QMenu* templates = menu(file, "TemplatesMenu", QStringLiteral("Templates"));
  item(templates, "NewTemplateMenuItem", QStringLiteral("New Template"));
  item(templates, "OpenTemplateMenuItem", QStringLiteral("Open Template"));
  item(templates, "SaveTemplateMenuItem", QStringLiteral("Save Template"));
  item(templates, "CloseTemplateMenuItem", QStringLiteral("Close Template"));
  item(templates, "DeleteTemplateMenuItem", QStringLiteral("Delete Template"));
  item(templates, "ChangeTemplatePassword", QStringLiteral("Change Password"));

  QMenu* libraries = menu(file, "LibrariesMenu", QStringLiteral("Symbol Libraries"));
  item(libraries, "NewLibraryItem", QStringLiteral("New Library"));
  item(libraries, "OpenLibraryItem", QStringLiteral("Open Library"));
  item(libraries, "SaveLibraryItem", QStringLiteral("Save Library"));
  item(libraries, "CloseLibrary", QStringLiteral("Close Library"));
  item(libraries, "DeleteLibraryItem", QStringLiteral("Delete Library"));

  QMenu* import = menu(file, "ImportMenu", QStringLiteral("Import"));
  item(import, "ImportCrossSection", QStringLiteral("Cross Section"));
  item(import, "ImportTemplate", QStringLiteral("Template"));
  QMenu* exportMenu = menu(file, "FileExportMenu", QStringLiteral("Export"));
  item(exportMenu, "ExpExchangeFile", QStringLiteral("Exchange File"));
  item(exportMenu, "BitmapFileMenuItem", QStringLiteral("Bitmap File"));
  item(exportMenu, "MetafileMenuItem", QStringLiteral("Enhanced Metafile"));
  item(exportMenu, "ClipboardMenuItem", QStringLiteral("Clipboard"));
  file->addSeparator();
  item(file, "FilePrintItem", QStringLiteral("&Print"));
  item(file, "FilePrintSetupItem", QStringLiteral("P&rint Setup..."));
  item(file, "Preferences1", QStringLiteral("Preferences"));
  file->addSeparator();
  item(file, "FileExitItem", QStringLiteral("E&xit"));

  QMenu* view = menu(bar, "ViewMenu", QStringLiteral("&View"));
  QMenu* zoom = menu(view, "ZoomMenu", QStringLiteral("Zoom"));
  // An action group is exclusive by default, so checking one zoom item unchecks the previous one.
  // Full Screen is a member too and takes the tick away from the percentages.
  auto* zoomGroup = new QActionGroup(this);
  static const struct {
    const char* name;
    const char* caption;
    int tag;
  } zooms[] = {{"Zoom25", "25%", 25},    {"Zoom50", "50%", 50},   {"Zoom75", "75%", 75},
               {"Zoom100", "100%", 100}, {"Zoom125", "125%", 125}, {"Zoom150", "150%", 150},
               {"Zoom175", "175", 175},  {"Zoom200", "200%", 200}, {"FullScreenMenuItem", "Full Screen", 100}};
  for (const auto& z : zooms) {
    QAction* a = item(zoom, z.name, QString::fromLatin1(z.caption));
    a->setCheckable(true);
    // The tag is the percentage handed to the editor. "Zoom100" and "FullScreenMenuItem" both
    // carry 100, so the number alone does not tell them apart; ZoomClick passes the item along
    // with it.
    a->setProperty(kTag, z.tag);
    zoomGroup->addAction(a);
  }
  for (const char* name : {"ShowProjectToolbar", "ShowXSecToolbar", "ShowTemplateToolbar", "ShowLibraryToolbar"}) {
    static const QHash<QString, QString> captions = {
        {"ShowProjectToolbar", "Show Project Toolbar"},
        {"ShowXSecToolbar", "Show Cross Section Toolbar         "},
        {"ShowTemplateToolbar", "Show Template Toolbar"},
        {"ShowLibraryToolbar", "Show Library Toolbar"}};
    QAction* a = item(view, name, captions.value(QString::fromLatin1(name)));
    a->setCheckable(true);
    // The tick matches bars that start out shown. setChecked emits toggled but not triggered, and
    // the commands listen to triggered, so setting the tick from code runs no command.
    a->setChecked(true);
  }
  QAction* quick = item(view, "ShowStrataQuickbarMenuItem", QStringLiteral("Show Strata Quickbar"));
  quick->setCheckable(true);
  quick->setChecked(true);

  QMenu* window = menu(bar, "WindowMenu", QStringLiteral("&Window"));
  item(window, "WindowTileItem", QStringLiteral("&Tile"));
  item(window, "WindowCascadeItem", QStringLiteral("&Cascade"));
  item(window, "WindowArrangeItem", QStringLiteral("&Arrange All      "));
  window->addSeparator();
  // The window list is rebuilt each time the menu opens, so it needs no updating when windows
  // open, close or change their titles.
  connect(window, &QMenu::aboutToShow, this, &TMainForm::UpdateWindowMenu);

  QMenu* help = menu(bar, "HelpMenu", QStringLiteral("&Help"));
  item(help, "HelpContentsItem", QStringLiteral("&Contents"));
  item(help, "HelpSearchItem", QStringLiteral("&Search for Help On..."));
  item(help, "HelpHowToUseItem", QStringLiteral("&How to Use Help"));
  help->addSeparator();
  item(help, "EmailTechnicalSupport", QStringLiteral("Email Technical Support"));
  item(help, "EmailSectionToVorn", QStringLiteral("Email Section /  Template To Vorn        "));
  item(help, "VornWebSite", QStringLiteral("Vorn's Web Site"));
  item(help, "UpgradeCordwane", QStringLiteral("Upgrade Cordwane"));
  help->addSeparator();
  item(help, "HelpAboutItem", QStringLiteral("&About..."));

  // ---- popup menu of the client area -------------------------------------
  QMenu* popup = new QMenu(this);
  popup->setObjectName(QStringLiteral("ChartPopupMenu"));
  menus_.insert(popup->objectName(), popup);
  item(popup, "PopupOpenProject", QStringLiteral("&Open Project"));
  // Off until the first ApplyRules, which gives this item the state of the NewXSecBtn button and
  // the next one that of OpenXSecBtn.
  item(popup, "PopupNewXSec", QStringLiteral("New Cross Section"))->setEnabled(false);
  item(popup, "PopupOpenXSec", QStringLiteral("Open Cross Section"))->setEnabled(false);
  item(popup, "PopupOpenTem", QStringLiteral("Open Template"));
  item(popup, "PopupExit", QStringLiteral("E&xit"));
  // The custom policy makes the work area emit a signal with the click position instead of
  // handling the menu itself. The position is local to the widget, and QMenu::popup wants screen
  // coordinates, hence the mapping.
  mdi_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(mdi_, &QWidget::customContextMenuRequested, this,
          [this, popup](const QPoint& pos) { popup->popup(mdi_->mapToGlobal(pos)); });

  // A starting state only. These four carry tag 2 on the control panel, so the next ApplyRules
  // sets them by that bar's rule.
  for (const char* name : {"ZoomOut3DBtn", "ZoomIn3DBtn", "CreateCameraBtn", "RemoveCameraBtn"})
    actions_.value(QString::fromLatin1(name))->setEnabled(false);

  // ---- standard shortcuts ------------------------------------------------
  // The desktop's keys for the standard commands. A key belongs to one
  // command at a time: where the section, template and library commands
  // share one (save, undo, zoom), the first of them that is available holds
  // it, so the window never has two commands on the same key.
  // Platforms without a desktop theme (offscreen) name no keys; they get
  // the usual ones.
  static const struct {
    QKeySequence::StandardKey key;
    const char* usual;
    // The order is the order of preference when several owners are enabled at once. Each name must
    // be in actions_, because the loop below uses the looked-up actions without a null test.
    std::initializer_list<const char*> owners;
  } standardKeys[] = {
      {QKeySequence::Open, "Ctrl+O", {"FileOpenItem"}},
      {QKeySequence::Save, "Ctrl+S", {"SaveXSec", "SaveTemplateMenuItem", "SaveLibraryItem"}},
      {QKeySequence::Print, "Ctrl+P", {"FilePrintItem"}},
      {QKeySequence::Undo, "Ctrl+Z", {"SecUndoBtn", "UndoTemplate"}},
      {QKeySequence::ZoomIn, "Ctrl++", {"ZoomInBtn", "ZoomInTemplate"}},
      {QKeySequence::ZoomOut, "Ctrl+-", {"ZoomOutBtn", "ZoomOutTemplate"}},
      {QKeySequence::Quit, "Ctrl+Q", {"FileExitItem"}},
      {QKeySequence::HelpContents, "F1", {"HelpContentsItem"}},
  };
  for (const auto& k : standardKeys) {
    QList<QAction*> owners;
    for (const char* name : k.owners) owners << actions_.value(QString::fromLatin1(name));
    // A platform may name several keys for one command, so the whole list is kept and given to the
    // holder with setShortcuts, not just its first key.
    QList<QKeySequence> keys = QKeySequence::keyBindings(k.key);
    if (keys.isEmpty()) keys << QKeySequence(QString::fromLatin1(k.usual));
    // Captures both lists by value because the connections below go on calling it long after this
    // loop has ended.
    auto assign = [owners, keys] {
      // If no owner is enabled, the first one keeps the keys. For Save with SaveXSec off and
      // SaveTemplateMenuItem on, the loop stops at the template item, which gets Ctrl+S while the
      // other two owners lose it.
      QAction* holder = owners.first();
      for (QAction* a : owners)
        if (a->isEnabled()) {
          holder = a;
          break;
        }
      for (QAction* a : owners) a->setShortcuts(a == holder ? keys : QList<QKeySequence>());
    };
    // Every change of an owner's enabled state runs the choice again. This cannot loop, since
    // assign changes shortcuts only and never the enabled state.
    for (QAction* a : owners) connect(a, &QAction::enabledChanged, this, assign);
    assign();
  }
}

// Call it once, after BuildMenusAndToolbars. The connections are to lambdas, which Qt cannot
// recognise as duplicates, so a second call would make each command run twice per click.
void TMainForm::BindCommands() {
  auto on = [this](const char* name, auto slot) {
    QAction* a = actions_.value(QString::fromLatin1(name));
    // A misspelt name stops a debug build here at start-up; in a release build the assertion is
    // compiled out.
    Q_ASSERT(a);
    connect(a, &QAction::triggered, this, slot);
  };
  // For commands the active editor carries out itself. The editor is looked up at the click, not
  // here, so one connection serves whichever child is active then. The action goes along as the
  // sender, which lets the editor see whether a button or a menu item was used.
  auto fwd = [this](std::initializer_list<const char*> names, void (IFenceDiagramCommands::*op)(QObject*)) {
    for (const char* name : names) {
      QAction* a = actions_.value(QString::fromLatin1(name));
      connect(a, &QAction::triggered, this, [this, a, op] { ForwardToEditor(op, a); });
    }
  };
  for (const char* name : {"FileExitItem", "ExitBtn", "PopupExit"}) on(name, [this] { FileExit(); });
  on("Preferences1", [this] { Preferences1Click(); });
  for (const char* name : {"CloseXSecBtn", "CloseTemplate", "CloseXSec", "CloseTemplateMenuItem"}) {
    QAction* a = actions_.value(QString::fromLatin1(name));
    connect(a, &QAction::triggered, this, [this, a] { CloseClick(a); });
  }
  fwd({"ZoomInBtn", "ZoomInTemplate"}, &IFenceDiagramCommands::ZoomInBtnClick);
  fwd({"ZoomOutBtn", "ZoomOutTemplate"}, &IFenceDiagramCommands::ZoomOutBtnClick);
  fwd({"SecUndoBtn", "UndoTemplate"}, &IFenceDiagramCommands::UndoLastChange);
  fwd({"SaveBtn", "SaveXSec"}, &IFenceDiagramCommands::SaveXSecClick);
  fwd({"SecSaveAsBtn"}, &IFenceDiagramCommands::SaveAsXSecClick);
  fwd({"SaveTemplate", "SaveTemplateMenuItem"}, &IFenceDiagramCommands::SaveTemplateClick);
  fwd({"SaveAsTemplate"}, &IFenceDiagramCommands::SaveAsTemplateClick);
  fwd({"SecParagraphBtn", "TemParagraphBtn"}, &IFenceDiagramCommands::ParagraphBtnClick);
  fwd({"SecBitmapBtn", "TemBitmapBtn"}, &IFenceDiagramCommands::BitmapBtnClick);
  fwd({"SecLineBtn", "TemLineBtn"}, &IFenceDiagramCommands::LineBtnClick);
  fwd({"SecRectBtn", "TemRectBtn"}, &IFenceDiagramCommands::RectBtnClick);
  fwd({"PolylineBtn"}, &IFenceDiagramCommands::PolylineBtnClick);
  fwd({"WaterLevelBtn"}, &IFenceDiagramCommands::WaterLevelBtnClick);
  for (const char* name : {"FullScreenFence", "FullScreenTemplate"}) on(name, [this] { FullScreenFenceClick(); });
  for (const char* name :
       {"Zoom25", "Zoom50", "Zoom75", "Zoom100", "Zoom125", "Zoom150", "Zoom175", "Zoom200", "FullScreenMenuItem"}) {
    QAction* a = actions_.value(QString::fromLatin1(name));
    connect(a, &QAction::triggered, this, [this, a] { ZoomClick(a); });
  }
  connect(labels_.value(QStringLiteral("SecToolbar")), &shell::TToolbarLabel::clicked, this,
          &TMainForm::SecToolbarLabelClick);
  // The label on the quickbar folds and unfolds the section toolbar, just as the SEC label on that
  // toolbar does.
  connect(quickbar_->QuickLabel(), &shell::TToolbarLabel::clicked, this, &TMainForm::SecToolbarLabelClick);
  connect(labels_.value(QStringLiteral("TemToolbar")), &shell::TToolbarLabel::clicked, this,
          &TMainForm::TemToolbarLabelClick);
  connect(labels_.value(QStringLiteral("PrjToolbar")), &shell::TToolbarLabel::clicked, this,
          &TMainForm::PrjToolbarLabelClick);
  // Pairs each View menu item with the bar it shows. Both names are looked up without a test, so
  // they must match the ones used when building.
  static const struct {
    const char* item;
    const char* bar;
  } shows[] = {{"ShowProjectToolbar", "PrjToolbar"},
               {"ShowXSecToolbar", "SecToolbar"},
               {"ShowTemplateToolbar", "TemToolbar"},
               {"ShowLibraryToolbar", "LibraryBar"}};
  for (const auto& s : shows) {
    QAction* a = actions_.value(QString::fromLatin1(s.item));
    QToolBar* b = toolbars_.value(QString::fromLatin1(s.bar));
    connect(a, &QAction::triggered, this, [this, a, b] { ShowToolbarClick(a, b); });
  }
  for (const char* name : {"FileOpenItem", "OpenProject", "PopupOpenProject"}) on(name, [this] { OpenProjectClick(); });
  for (const char* name : {"CloseProjectMenu", "CloseProject"}) on(name, [this] { CloseProjectClick(); });
  on("ImportProject", [this] { ImportProjectClick(); });
  actions_.value(QStringLiteral("ImportProject"))->setStatusTip(QStringLiteral("Import an existing project"));
  on("DeleteProject", [this] { DeleteProjectClick(); });
  on("SetProjectPassword", [this] { SetProjectPasswordClick(); });
  for (const char* name : {"NewXSec", "NewXSecBtn", "PopupNewXSec"}) on(name, [this] { NewCrossSection(); });
  for (const char* name : {"OpenXSec", "OpenXSecBtn", "PopupOpenXSec"}) on(name, [this] { OpenCrossSection(); });
  on("DeleteXSec", [this] { DeleteCrossSection(); });
  on("DeleteTemplateMenuItem", [this] { DeleteTemplateMenuItemClick(); });
  for (const char* name : {"NewTemplateMenuItem", "NewTemplate"}) on(name, [this] { NewTemplateClick(); });
  on("ChangeTempBtn", [this] { ChangeTempBtnClick(); });
  for (const char* name : {"OpenTemplateMenuItem", "OpenTemplate", "PopupOpenTem"})
    on(name, [this] { OpenTemplateClick(); });
  on("RefreshLodrin", [this] { RefreshLodrinClick(); });
  on("ChangeTemplatePassword", [this] { ChangeTemplatePasswordClick(); });
  for (const char* name : {"FilePrintItem", "PrintBtn", "PrintTemplate"}) on(name, [this] { FilePrintItemClick(); });
  on("FilePrintSetupItem", [this] { FilePrintSetupItemClick(); });
  on("BitmapFileMenuItem", [this] { BitmapFileMenuItemClick(); });
  on("MetafileMenuItem", [this] { MetafileMenuItemClick(); });
  on("ClipboardMenuItem", [this] { ClipboardMenuItemClick(); });
  on("ExpExchangeFile", [this] { ExpExchangeFileClick(); });
  on("ImportCrossSection", [this] { ImportCrossSectionClick(); });
  on("ImportTemplate", [this] { ImportTemplateClick(); });
  on("ShowStrataQuickbarMenuItem", [this] { ShowStrataQuickbarMenuItemClick(); });
  for (const char* name : {"NewLibraryItem", "NewLibBtn"}) on(name, [this] { NewLibraryItemClick(); });
  for (const char* name : {"OpenLibraryItem", "OpenLibBtn"}) on(name, [this] { OpenLibraryItemClick(); });
  for (const char* name : {"SaveLibraryItem", "SaveLibBtn"}) on(name, [this] { SaveLibraryItemClick(); });
  for (const char* name : {"CloseLibrary", "CloseLibBtn"}) on(name, [this] { CloseLibraryClick(); });
  on("DeleteLibraryItem", [this] { DeleteLibraryItemClick(); });
  on("PrintLibBtn", [this] { PrintLibBtnClick(); });
  connect(labels_.value(QStringLiteral("LibraryBar")), &shell::TToolbarLabel::clicked, this, &TMainForm::LibLabelClick);
  on("WindowTileItem", [this] { WindowTile(); });
  on("WindowCascadeItem", [this] { WindowCascade(); });
  on("WindowArrangeItem", [this] { WindowArrange(); });
  for (const char* name : {"HelpContentsItem", "HelpBtn"}) on(name, [this] { HelpContents(); });
  on("HelpSearchItem", [this] { HelpSearch(); });
  on("HelpHowToUseItem", [this] { HelpHowToUse(); });
  on("HelpAboutItem", [this] { HelpAbout(); });
  on("EmailTechnicalSupport", [this] { EmailTechnicalSupportClick(); });
  on("CompactProjectDatabase", [this] { CompactProjectDatabaseClick(); });
  on("CompactMainDatabases", [this] { CompactMainDatabasesClick(); });
  on("RestoreProjectDatabase", [this] { RestoreProjectDatabaseClick(); });
  on("RestoreProjectListDatabase", [this] { RestoreProjectListDatabaseClick(); });
  on("RestoreMainDatabase", [this] { RestoreMainDatabaseClick(); });
  on("UpgradeCordwane", [this] { UpgradeCordwaneClick(); });
  on("EmailSectionToVorn", [this] { EmailSectionToVornClick(); });
  on("Open3DXSecBtn", [this] { Open3DXSecBtnClick(); });
  on("ShowMapBtn", [this] { ShowMapBtnClick(); });
  static const struct {
    const char* button;
    unsigned message;
  } k3DCommands[] = {{"CloseBtn", WM_3D_CLOSE},          {"ResetState", WM_3D_RESETVIEW},
                     {"ZoomIn3DBtn", WM_3D_ZOOMIN},      {"ZoomOut3DBtn", WM_3D_ZOOMOUT},
                     {"CreateCameraBtn", WM_3D_ADDCAMERA}, {"RemoveCameraBtn", WM_3D_REMOVECAMERA},
                     {"Print3D", WM_3D_PRINT},           {"SelectTemplateBtn", WM_3D_SELECTTEMPLATE},
                     {"ToggleLighting", WM_3D_LIGHTING}};
  // The message number is copied into the lambda, so the connection does not depend on the loop
  // variable.
  for (const auto& c : k3DCommands) on(c.button, [this, m = c.message] { Send3DCommand(m); });
  on("VornWebSite", [this] { VornWebSiteClick(); });
  connect(quickbar_, &shell::TStrataQuickBar::buttonClicked, this, &TMainForm::HandleQuickbarButton);
  connect(quickbar_, &shell::TStrataQuickBar::strataNamesChanged, this, &TMainForm::StrataNamesChange);
  // The signal also comes with a null window when none is active any more. The argument is ignored
  // and the active child is asked for afresh, so that case resets the menus too.
  connect(mdi_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow*) { UpdateMenusAndToolbars(); });
}

// ---------------------------------------------------------------------------
// Enabling

bool TMainForm::Enabled(const QString& name) const {
  // Answers from the stored rule, not from isEnabled(). An Undo button with nothing to undo is
  // greyed yet still counts as enabled here. An unknown name, or an action no rule has touched
  // yet, gives false.
  QAction* a = actions_.value(name);
  return a && a->property(kRuleEnabled).toBool();
}

// The order matters. ApplyRules comes first because the menus are judged by the state of their
// items, and the child's menus are merged before DisableEmptyMenus so that they are judged as
// well.
void TMainForm::UpdateMenusAndToolbars() {
  QWidget* child = ActiveChild();
  // Stays 0 when the active child is not an editor or there is no child. Kind 1 is the section
  // window, the only one that keeps the strata-name list.
  int kind = 0;
  if (auto* editor = ActiveEditor()) kind = editor->DocumentKind();
  const QString cls = shell::ClassNameOf(child);
  ApplyRules(shell::ComputeMenuRules(CurrentDb.IsProjectOpen(), shell::ClassifyChild(cls, kind)));
  // Left null for a child without menus of its own, which makes MergeChildMenu take the previous
  // child's entries off the bar.
  QMenu* childMenu = nullptr;
  if (kind == 1 || kind == 2) childMenu = ActiveEditor()->ChildMenu();
  if (TLibraryForm* library = ActiveLibrary()) childMenu = library->LibraryMenu;
  MergeChildMenu(childMenu);
  DisableEmptyMenus();
  // The strata-name list belongs to the active section window, which fills
  // it when it becomes active; with any other child (or none) it is empty.
  if (kind != 1) quickbar_->StrataNames()->clear();
  // Status panel 2 tells whether the active window's document has unsaved
  // changes, whichever window was changed last.
  // (A symbol-library window keeps what its commands showed there.)
  const IFenceDiagramCommands* editor = ActiveEditor();
  // An editor counts as modified only if its kind is 1 or 2 and it is not saved. The map window is
  // asked only when there is no editor, and with no child that fits either case the result is
  // false and the panel is cleared.
  const bool modified =
      editor ? (kind == 1 || kind == 2) && !editor->IsSaved() : IsMapWindow(child) && MapHoldsUnsavedWork(child);
  if (QLabel* panel = StatusPanel(2); panel && !ActiveLibrary())
    panel->setText(modified ? QStringLiteral("Modified") : QString());
}

// Works in two passes: the bars get their answers from the rules and their tags, then the menu
// items copy the answers stored on the buttons. Copying before the bars are done would pick up the
// state that belonged to the previous window.
void TMainForm::ApplyRules(const shell::MenuRules& rules) {
  auto set = [this](QAction* a, bool ruleEnabled) {
    // The rule's answer is stored even where the action stays off, so Enabled() reports the rule
    // and not the final state.
    a->setProperty(kRuleEnabled, ruleEnabled);
    a->setEnabled(ruleEnabled && !a->objectName().isEmpty());
  };
  const std::pair<const char*, shell::ToolbarRule> bars[] = {{"PrjToolbar", rules.Prj},
                                                             {"SecToolbar", rules.Sec},
                                                             {"TemToolbar", rules.Tem},
                                                             {"LibraryBar", rules.Lib},
                                                             {"ControlPanel", rules.Control}};
  for (const auto& [name, rule] : bars) {
    for (QAction* a : toolbars_.value(QString::fromLatin1(name))->actions()) {
      const bool on = shell::EnabledByRule(rule, a->property(kTag).toInt());
      // Separators have no object name, so the helper above would turn every one of them off. They
      // and the labels therefore get the rule's answer directly.
      if (a->isSeparator() || qobject_cast<QWidgetAction*>(a) || a->objectName().endsWith(QLatin1String("Label"))) {
        a->setProperty(kRuleEnabled, on);
        a->setEnabled(on);
      } else {
        set(a, on);
      }
    }
  }
  QAction* open3D = actions_.value(QStringLiteral("Open3DXSecBtn"));
  // Overrides the answer the control panel's rule gave just before, in the stored property as
  // well. The class test after it clears only the enabled flag.
  if (!CurrentDb.IsProjectOpen()) set(open3D, false);
  // The 3D command needs the 3D view's class as well.
  if (!Fence3DClass) open3D->setEnabled(false);
  set(actions_.value(QStringLiteral("ChangeTemplatePassword")), rules.ChangeTemplatePassword);
  set(actions_.value(QStringLiteral("SetProjectPassword")), rules.SetProjectPassword);
  // The maintenance commands need their library.
  for (const char* n : {"CompactProjectDatabase", "CompactMainDatabases"})
    set(actions_.value(QString::fromLatin1(n)), CompactObject != nullptr);
  for (const char* n : {"RestoreProjectDatabase", "RestoreProjectListDatabase", "RestoreMainDatabase"})
    set(actions_.value(QString::fromLatin1(n)), BackupObject != nullptr);
  set(actions_.value(QStringLiteral("UpgradeCordwane")), SuplinkLibrary != nullptr);
  QAction* quickItem = actions_.value(QStringLiteral("ShowStrataQuickbarMenuItem"));
  // Visibility carries the rule here, while the tick stays the user's choice. The quickbar is
  // shown at the end only when both agree, so switching to another window and back does not lose
  // the choice.
  quickItem->setVisible(rules.QuickbarItemVisible);

  // Menu items copy the buttons of the same command.
  auto copy = [&](std::initializer_list<const char*> items, bool on) {
    for (const char* n : items) set(actions_.value(QString::fromLatin1(n)), on);
  };
  const bool newXSec = Enabled(QStringLiteral("NewXSecBtn"));
  copy({"CloseProjectMenu"}, Enabled(QStringLiteral("CloseProject")));
  copy({"NewXSec", "PopupNewXSec", "DeleteXSec", "ImportCrossSection"}, newXSec);
  // Settled for the submenu as a whole: when a new section is not allowed, DisableEmptyMenus greys
  // "Cross Sections" even if one of its items, such as OpenXSec, is enabled.
  menus_.value(QStringLiteral("XSecMenu"))->setProperty(kRuleEnabled, newXSec);
  copy({"OpenXSec", "PopupOpenXSec"}, Enabled(QStringLiteral("OpenXSecBtn")));
  copy({"CloseXSec"}, Enabled(QStringLiteral("CloseXSecBtn")));
  copy({"SaveXSec"}, Enabled(QStringLiteral("SaveBtn")));
  copy({"SaveTemplateMenuItem"}, Enabled(QStringLiteral("SaveTemplate")));
  copy({"CloseTemplateMenuItem"}, Enabled(QStringLiteral("CloseTemplate")));
  copy({"SaveLibraryItem"}, Enabled(QStringLiteral("SaveLibBtn")));
  copy({"CloseLibrary"}, Enabled(QStringLiteral("CloseLibBtn")));
  // Saving a section or a template stands for having a page to export, so either one opens the
  // Export menu and its four items.
  const bool exportPage = Enabled(QStringLiteral("SaveBtn")) || Enabled(QStringLiteral("SaveTemplate"));
  menus_.value(QStringLiteral("FileExportMenu"))->setProperty(kRuleEnabled, exportPage);
  copy({"ExpExchangeFile", "BitmapFileMenuItem", "MetafileMenuItem", "ClipboardMenuItem"}, exportPage);
  // One menu item serves three bars, so it is on as soon as any of their print buttons is.
  copy({"FilePrintItem"}, Enabled(QStringLiteral("PrintBtn")) || Enabled(QStringLiteral("PrintTemplate")) ||
                               Enabled(QStringLiteral("PrintLibBtn")));
  const bool zoom = Enabled(QStringLiteral("FullScreenFence")) || Enabled(QStringLiteral("FullScreenTemplate"));
  // The percentage items are never switched themselves, so the submenu always holds enabled items
  // and only this property can grey it. Without it, zooming would be offered with no page open.
  menus_.value(QStringLiteral("ZoomMenu"))->setProperty(kRuleEnabled, zoom);
  copy({"FullScreenMenuItem"}, zoom);

  // Undo needs a change to undo.
  if (IFenceDiagramCommands* editor = ActiveEditor(); editor && !editor->CanUndo())
    for (const char* n : {"SecUndoBtn", "UndoTemplate"}) actions_.value(QString::fromLatin1(n))->setEnabled(false);

  quickbar_->setVisible(quickItem->isVisible() && quickItem->isChecked());
}

// Swaps the previous child's entries on the menu bar for those of the given menu; null just
// removes them. The actions are neither copied nor owned here: removeAction only takes them off
// the bar.
void TMainForm::MergeChildMenu(QMenu* own) {
  QMenuBar* bar = menuBar();
  QList<QAction*> entries;
  if (own) entries = own->actions();
  QList<QAction*> current;
  // The list holds guarded pointers, which turn null when a closed window takes its actions with
  // it. Those are skipped, since Qt has already removed a deleted action from the bar.
  for (const QPointer<QAction>& a : std::as_const(mergedActions_))
    if (a) current << a;
  // Same actions in the same order means nothing to do, which spares the menu bar a rebuild when
  // the active window's menu is already in place.
  if (current == entries) return;
  for (QAction* a : std::as_const(current)) bar->removeAction(a);
  mergedActions_.clear();
  // The window's menu carries group 1: it stands between "File" (group 0)
  // and the main window's later menus.
  QAction* before = menus_.value(QStringLiteral("ViewMenu"))->menuAction();
  for (QAction* a : std::as_const(entries)) {
    // Every entry goes before the same fixed action, so their order is kept: entries A and B give
    // File, A, B, View.
    bar->insertAction(before, a);
    mergedActions_ << a;
  }
}

namespace {

// A menu the enabling rules switch carries their answer; the others are
// not switched by rule.
bool MenuRuleEnabled(const QMenu* menu) {
  // A menu never given the property yields an invalid QVariant and counts as allowed. Taking that
  // for false would grey every menu the rules do not mention.
  const QVariant v = menu->property(kRuleEnabled);
  return !v.isValid() || v.toBool();
}

// Whether the menu offers at least one enabled, visible item; submenus are
// settled first (bottom up) and count by their own state.
bool SettleMenu(QMenu* menu) {
  // Runs through the whole menu even after an enabled item is found, because later submenus must
  // be settled too. With BackupObject null, for example, the three restore items are off, so this
  // returns false for "Restore Database" and that submenu is greyed.
  bool any = false;
  for (QAction* a : menu->actions()) {
    if (a->isSeparator() || !a->isVisible()) continue;
    if (QMenu* sub = a->menu()) sub->setEnabled(MenuRuleEnabled(sub) && SettleMenu(sub));
    // Qt passes a menu's enabled state on to the action that opens it, so for a submenu this reads
    // the result the line above has just set.
    any = any || a->isEnabled();
  }
  return any;
}

} // namespace

void TMainForm::DisableEmptyMenus() {
  // Covers the merged child menus as well, since they stand on the menu bar by now. A top menu is
  // on when its rule, if it has one, allows it and something in it can be chosen.
  for (QAction* top : menuBar()->actions())
    if (QMenu* m = top->menu()) m->setEnabled(MenuRuleEnabled(m) && SettleMenu(m));
  SettleMenu(menus_.value(QStringLiteral("ChartPopupMenu")));
}

// ---------------------------------------------------------------------------
// Commands on the active child

void TMainForm::ForwardToEditor(void (IFenceDiagramCommands::*op)(QObject*), QObject* sender) {
  // Does nothing when the active child is not an editor, so a command that is triggered at such a
  // moment is dropped quietly.
  if (IFenceDiagramCommands* editor = ActiveEditor()) (editor->*op)(sender);
}

// Also reached from the Full Screen buttons, where the menu item itself was not clicked; that is
// why the tick is set here. Setting it unticks the other zoom items through their group and does
// not trigger the command again.
void TMainForm::ZoomClick(QAction* item) {
  if (IFenceDiagramCommands* editor = ActiveEditor()) {
    editor->ZoomClick(item, item->property(kTag).toInt());
    item->setChecked(true);
  }
}

void TMainForm::FullScreenFenceClick() { ZoomClick(actions_.value(QStringLiteral("FullScreenMenuItem"))); }

void TMainForm::ChangeTempBtnClick() {
  IFenceDiagramCommands* editor = ActiveEditor();
  // Only a section window can change its template, and the dialog is given the database by
  // reference, so CordwaneDB must not be null.
  if (!editor || editor->DocumentKind() != 1 || !CordwaneDB) return;
  shell::TSelectTemplateForm form(*CordwaneDB, this);
  form.ChooserMode = 0;
  form.OpenOnOK = false;
  // The template changes only after OK with a choice made; Cancel, or OK with nothing chosen,
  // leaves the section as it was.
  if (plat::ShowModal(form) == plat::mrOk && !form.ChosenTemplate().isEmpty())
    editor->ChangeTemplate(form.ChosenTemplate());
}

void TMainForm::SecToolbarLabelClick() {
  // One button speaks for the whole bar. If NewXSecBtn is visible, every action with a tag other
  // than 0 is hidden, the separator included; if it is hidden, they are all shown. The label has
  // tag 0 and stays in either case.
  const bool visible = !actions_.value(QStringLiteral("NewXSecBtn"))->isVisible();
  for (QAction* a : toolbars_.value(QStringLiteral("SecToolbar"))->actions())
    if (a->property(kTag).toInt() != 0) a->setVisible(visible);
}

void TMainForm::TemToolbarLabelClick() {
  // The same folding for the template bar, with NewTemplate as the button that tells the present
  // state.
  const bool visible = !actions_.value(QStringLiteral("NewTemplate"))->isVisible();
  for (QAction* a : toolbars_.value(QStringLiteral("TemToolbar"))->actions())
    if (a->property(kTag).toInt() != 0) a->setVisible(visible);
}

void TMainForm::ToolbarDockChanged(QToolBar* bar, shell::TToolbarLabel* label) {
  // False only for a bar docked on the left; a floating bar, or one docked at the top, right or
  // bottom, gives true. Floating is tested first so that the area reported for a torn-off bar does
  // not count.
  label->SetVertical(bar->isFloating() || toolBarArea(bar) != Qt::LeftToolBarArea);
}

// Qt flips a checkable action before it emits triggered, so isChecked() already gives the new
// state.
void TMainForm::ShowToolbarClick(QAction* item, QToolBar* bar) { bar->setVisible(item->isChecked()); }

void TMainForm::ShowStrataQuickbarMenuItemClick() {
  // Looks at the tick alone, unlike ApplyRules, because a hidden menu item cannot be chosen.
  quickbar_->setVisible(actions_.value(QStringLiteral("ShowStrataQuickbarMenuItem"))->isChecked());
}

// Throws away the previous window entries and adds one for each child window below the fixed
// items, with the current window ticked.
void TMainForm::UpdateWindowMenu() {
  QMenu* window = menus_.value(QStringLiteral("WindowMenu"));
  for (QAction* a : windowListActions_) {
    window->removeAction(a);
    delete a;
  }
  // The actions were just deleted, so the list must be emptied before the new ones go in, or the
  // next opening would delete the old ones again.
  windowListActions_.clear();
  const QList<QMdiSubWindow*> subs = mdi_->subWindowList();
  for (int i = 0; i < subs.size(); ++i) {
    QMdiSubWindow* sub = subs[i];
    // The number becomes the access key: the first window titled "Plan" gives "&1 Plan". It is
    // filled in before the title, so a "%1" inside a window title is left as it is.
    QAction* a = window->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(sub->windowTitle()));
    a->setCheckable(true);
    a->setChecked(sub == mdi_->currentSubWindow());
    connect(a, &QAction::triggered, this, [this, sub] {
      // Choosing a minimised window brings it back.
      if (sub->isMinimized()) sub->showNormal();
      mdi_->setActiveSubWindow(sub);
    });
    windowListActions_ << a;
  }
}

// ---------------------------------------------------------------------------
// Strata quickbar

void TMainForm::SetQuickbarState(int state) { quickbar_->SetState(state); }

void TMainForm::HandleQuickbarButton(const QString& name) {
  using Op = void (IFenceDiagramCommands::*)(QObject*);
  // Gives for each button the editor call and the state the quickbar takes afterwards. Done and
  // Cancel have one entry for the top and one for the bottom button, but both lead to the same
  // call and to state 10.
  static const QHash<QString, std::pair<Op, int>> table = {
      {"AddStrataBtn", {&IFenceDiagramCommands::AddBtnClick, 11}},
      {"EditStrataBtn", {&IFenceDiagramCommands::EditBtnClick, 10}},
      {"DeleteStrataBtn", {&IFenceDiagramCommands::DeleteBtnClick, 12}},
      {"AddPointsTopBtn", {&IFenceDiagramCommands::TopAddPtsClick, 0}},
      {"AddPtsBottomBtn", {&IFenceDiagramCommands::BottomAddPtsClick, 1}},
      {"DeletePtsTopBtn", {&IFenceDiagramCommands::TopDeleteClick, 2}},
      {"DeletePtsBottomBtn", {&IFenceDiagramCommands::BottomDeleteClick, 3}},
      {"EditTopPtsBtn", {&IFenceDiagramCommands::TopEditClick, 4}},
      {"EditPtsBottomBtn", {&IFenceDiagramCommands::BottomEditClick, 5}},
      {"AddBoundaryTopBtn", {&IFenceDiagramCommands::TopAddSegClick, 6}},
      {"AddBoundaryBottomBtn", {&IFenceDiagramCommands::BottomAddSegClick, 7}},
      {"SnapTopBtn", {&IFenceDiagramCommands::TopSelectClick, 8}},
      {"SnapBottomBtn", {&IFenceDiagramCommands::BottomSelectClick, 9}},
      {"DoneTopBtn", {&IFenceDiagramCommands::DoneEditPopupClick, 10}},
      {"DoneBottomBtn", {&IFenceDiagramCommands::DoneEditPopupClick, 10}},
      {"CancelTopBtn", {&IFenceDiagramCommands::CancelEditPopupClick, 10}},
      {"CancelBottomBtn", {&IFenceDiagramCommands::CancelEditPopupClick, 10}},
      {"PrevMenuBtn", {&IFenceDiagramCommands::PreviousMenuItemClick, 13}},
      {"PrevMenuTopBtn", {&IFenceDiagramCommands::PreviousMenuItemClick, 13}},
      {"PrevMenuBotBtn", {&IFenceDiagramCommands::PreviousMenuItemClick, 13}},
  };
  const auto it = table.find(name);
  // A button without an entry is ignored and leaves the state alone.
  if (it == table.end()) return;
  // The three strata buttons pass themselves on; the others the main window.
  const bool passesButton =
      name == QLatin1String("AddStrataBtn") || name == QLatin1String("EditStrataBtn") || name == QLatin1String("DeleteStrataBtn");
  IFenceDiagramCommands* editor = ActiveEditor();
  // Without an editor the quickbar keeps its state too, so it does not move on to a step that
  // nothing carried out.
  if (!editor) return;
  QObject* sender = passesButton ? static_cast<QObject*>(quickbar_->Button(name)) : static_cast<QObject*>(this);
  (editor->*(it->first))(sender);
  // "Done" or "Cancel" that left the edit going: the editor window has set
  // the state of the edit itself.
  const bool endsEdit = name.startsWith(QLatin1String("Done")) || name.startsWith(QLatin1String("Cancel"));
  // AddPointsTopBtn, for instance, calls TopAddPtsClick and then sets state 0. DoneTopBtn sets
  // state 10 only if the edit has really ended; otherwise the state below would overwrite the one
  // the editor chose.
  if (endsEdit && editor->BoundaryEditInProgress()) return;
  SetQuickbarState(it->second);
}

void TMainForm::StrataNamesChange() {
  IFenceDiagramCommands* editor = ActiveEditor();
  if (!editor) return;
  editor->StrataNamesChange(this);
  // Read after the editor has handled the change, so an index it moved is the one that counts. The
  // first entry gives state 13, the same as the PrevMenu buttons; any other gives 10, as does an
  // empty list, whose index is -1.
  SetQuickbarState(quickbar_->StrataNames()->currentIndex() == 0 ? 13 : 10);
}
