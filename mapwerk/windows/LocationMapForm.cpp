/*
 * Ties the map picture, its tool bars and its pop-up menus to a TDataMod document that holds the
 * map's data and draws it. The host drives the window through Dispatch: the current database and
 * the preferences must arrive before the init message, which loads the map and posts a second
 * message to draw it. Tool commands store an edit mode and object kind and pass both to the
 * document, which then gets the mouse events. Resizing refits the plot rectangle. The new-section
 * bar keeps corridor width and band in step and hands path and boreholes to the host.
 */
#include "LocationMapForm.h"

#include "Dialogs.h"
#include "Help.h"
#include "LogProgramHost.h"
#include "MapHost.h"
#include "MapUndo.h"
#include "MapWindowParts.h"
#include "MessageNumbers.h"
#include "RegIniFile.h"
#include "ToolIcons.h"
#include "Units.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QScrollArea>
#include <QShowEvent>
#include <QSpinBox>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QWindowStateChangeEvent>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <iterator>
#include <vector>

namespace mapwerk {

namespace {

// Reads a typed real number, with "." or "," as the decimal separator.
bool ReadReal(const QString& text, double& value) {
  // On unreadable text value keeps what the caller put there, so the result must be tested before
  // value is used.
  const std::optional<double> typed = TextToNumber(text);
  if (typed) value = *typed;
  return typed.has_value();
}

} // namespace

// ---------------------------------------------------------------------------
// Construction

TLocationMapForm::TLocationMapForm(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("LocationMapForm"));
  setWindowTitle(QStringLiteral("Location Map"));
  resize(872, 768);
  setFont(WindowFont());
  // SetCurrentDb sets the same mode again, so a database record from the host does not change it.
  CurrentDb.DescMode = 1;

  InstallMapWindowParts();
  // The document lives with the application, not with the window; the
  // window deletes it when it goes.
  Document = new TDataMod(qApp);

  ScrollBox = new QScrollArea(this);
  ScrollBox->setObjectName(QStringLiteral("ScrollBox"));
  ScrollBox->setWidgetResizable(true);
  ScrollBox->setBackgroundRole(QPalette::Base);
  ScrollBox->setStyleSheet(QStringLiteral("QScrollArea { background: white; }"));
  ClickPanel = new TMapImage;
  ClickPanel->setObjectName(QStringLiteral("ClickPanel"));
  ScrollBox->setWidget(ClickPanel);
  RichEdit = new QTextEdit(ScrollBox);
  RichEdit->setObjectName(QStringLiteral("RichEdit"));
  RichEdit->hide();
  setCentralWidget(ScrollBox);

  StatusBar = new QStatusBar(this);
  StatusBar->setObjectName(QStringLiteral("StatusBar"));
  StatusBar->setSizeGripEnabled(false);
  for (int i = 0; i < 2; ++i) {
    auto* l = new QLabel(StatusBar);
    l->setObjectName(QStringLiteral("Panel%1").arg(i));
    if (i == 0) l->setMinimumWidth(250);
    StatusBar->addWidget(l, i);
  }
  setStatusBar(StatusBar);
  // The document writes its prompts through this object, so the status bar and its two labels are
  // built first.
  Document->StatusPanels = StatusPanelWriter(StatusBar);
  // The host shows whether the map holds changes not yet saved.
  Document->ModifiedChanged = [] {
    if (const plat::HWND main = ApplicationMainForm()) plat::SendMessage(main, WM_MAINFORM_CHILDCHANGED, 0, 0);
  };

  // Both tool bars must exist, with their object names, before LoadToolbarPlaces: Qt matches a
  // saved state to tool bars by object name. The undo button and menu item must exist before
  // UpdateUndoCommand sets their first state.
  BuildToolbar();
  BuildMenus();
  BuildNewSectionBar();
  LoadToolbarPlaces();
  Document->UndoListChanged = [this] { UpdateUndoCommand(); };
  UpdateUndoCommand();

  ClickPanel->OnMouseDown = [this](TMouseButton b, int x, int y) { ClickPanelMouseDown(b, x, y); };
  ClickPanel->OnMouseMove = [this](int x, int y) { ClickPanelMouseMove(x, y); };
  ClickPanel->OnMouseUp = [this](TMouseButton b, int x, int y) { ClickPanelMouseUp(b, x, y); };
  ClickPanel->OnDblClick = [this] { ClickPanelDblClick(); };
  // The picture is laid out after the window: the map follows it.
  ClickPanel->OnResize = [this] { FormResize(); };

  // Registered last, so that a message reaching Dispatch finds the document, picture and bars
  // already built. The handle is also what InitFromHost posts its draw message to.
  handle_ = plat::RegisterWindow(this, [this](plat::UINT m, plat::WPARAM w, plat::LPARAM l) { return Dispatch(m, w, l); });
}

namespace {

// The buttons of the map's tool bar: name, hint and icon.
struct MapTool {
  // The name is both the key that BuildToolbar looks up and the object name of the action made
  // from the row. The icon pair holds a theme name, which may be empty, and the name of the
  // program's own icon.
  const char* name;
  const char* hint;
  plat::ToolIconNames icon;
};
// Two places read this table: BuildToolbar finds a row by name for each button, and MakeReadyAhead
// walks all rows for their icons. The order on the tool bar comes from the calls in BuildToolbar,
// not from the order of the rows.
const MapTool kMapTools[] = {
    {"IDFontBtn", "Change Label Font", {"", "label-font"}},
    {"SymbolFontBtn", "Change Symbol Font", {"", "symbol-font"}},
    {"PageSetupBtn", "Page Setup", {"document-page-setup", "page-setup"}},
    {"DataBtn", "Edit borehole positions", {"", "borehole-data"}},
    {"PrintLocationMapBtn", "Print this Location Map", {"document-print", "print"}},
    {"NewXSecBtn", "New Cross Section", {"document-new", "new"}},
    {"LocZoomIn", "Zoom In Rectangle", {"zoom-in", "zoom-in"}},
    {"LocZoomOut", "Zoom Out by factor of 200%", {"zoom-out", "zoom-out"}},
    {"LocZoomFull", "Zoom to full screen", {"zoom-fit-best", "zoom-full"}},
    {"LocationmapUndoButton", "Undo the last operation", {"edit-undo", "undo"}},
    {"AddBoreholeButton", "Add a new Borehole", {"", "add-borehole"}},
    {"Line", "Add a line or arrow", {"", "line"}},
    {"LocRect", "Add a Square or Rectangle", {"", "rectangle"}},
    {"LocEllipse", "Add a Circle or Ellipse", {"", "ellipse"}},
    {"PolygonBtn", "Add a Polygon", {"", "polygon"}},
    {"PolylineBtn", "Add a polyline", {"", "polyline"}},
    {"ParagraphTextBtn", "Add a paragraph text box to the location map", {"insert-text", "text"}},
    {"LocNorthArrow", "Add a north arrow", {"", "north-arrow"}},
    {"LocBitmap", "Import a bitmap", {"insert-image", "picture"}},
    {"LocGrid", "Location Map Options", {"", "grid"}},
    {"SaveProjectBtn", "Save Project", {"document-save", "save"}},
};
// The size the tool bars of the map window paint their icons at.
constexpr int kToolIconExtent = 22;

} // namespace

// The size is given in pixels, not points, so it does not grow with the screen's resolution
// setting.
QFont TLocationMapForm::WindowFont() {
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setPixelSize(11);
  return font;
}

QFont TLocationMapForm::CaptionFont() {
  QFont font(QStringLiteral("Small Fonts"));
  font.setPixelSize(9);
  return font;
}

// Does slow first-time work early and throws the results away; what counts is that fonts and icon
// images are then ready when a map window is built. It touches no widget of the form.
void TLocationMapForm::MakeReadyAhead() {
  // Finding a font the first time costs far more than finding it again.
  (void)QFontMetrics(WindowFont()).height();
  (void)QFontMetrics(CaptionFont()).height();
  TDataMod::MakeFontsReady();
  // The images of the tool bar's icons, as the tool bar paints them.
  std::vector<plat::ToolIconNames> icons;
  // Names and size must be the ones the tool bar uses, or the images made here would not be those
  // it paints. The icons of the new-section bar are not in the table and so are not prepared here.
  for (const MapTool& tool : kMapTools) icons.push_back(tool.icon);
  plat::MakeToolIconImagesAhead(icons, kToolIconExtent);
}

// The order matters. Unregistering first keeps messages away from a form that is being taken down,
// and the tool bar places are saved while both bars still exist.
TLocationMapForm::~TLocationMapForm() {
  plat::UnregisterWindow(this);
  SaveToolbarPlaces();
  // The picture and the bar are child widgets, which Qt destroys only after this body and the
  // form's own members are gone. A resize or close event in that phase would otherwise call into a
  // form that no longer exists.
  if (ClickPanel) {
    ClickPanel->OnMouseDown = nullptr;
    ClickPanel->OnMouseMove = nullptr;
    ClickPanel->OnMouseUp = nullptr;
    ClickPanel->OnDblClick = nullptr;
    ClickPanel->OnResize = nullptr;
  }
  if (NewSectionBar) NewSectionBar->OnClose = nullptr;
  // Cleared before the delete, so that a change of the undo list while the document is destroyed
  // does not reach UpdateUndoCommand.
  if (Document) Document->UndoListChanged = nullptr;
  // The document's parent is the application, so it would outlive the window without this explicit
  // delete.
  delete Document;
  Document = nullptr;
}

void TLocationMapForm::BuildToolbar() {
  LocToolbar = new QToolBar(this);
  LocToolbar->setObjectName(QStringLiteral("LocToolbar"));
  LocToolbar->setWindowTitle(QString());
  // Only the left and top edges accept the bar, and it cannot float. Both signals connected below
  // lead to the same handler, since a move from left to top also turns the bar.
  LocToolbar->setAllowedAreas(Qt::LeftToolBarArea | Qt::TopToolBarArea);
  LocToolbar->setFloatable(false);
  LocToolbar->setMovable(true);
  LocToolbar->setOrientation(Qt::Vertical);
  LocToolbar->setIconSize(QSize(kToolIconExtent, kToolIconExtent));
  addToolBar(Qt::LeftToolBarArea, LocToolbar);
  connect(LocToolbar, &QToolBar::topLevelChanged, this, [this] { LocToolbarDockChanged(); });
  connect(LocToolbar, &QToolBar::orientationChanged, this, [this] { LocToolbarDockChanged(); });

  Label1 = new QLabel(QStringLiteral("LOC"), LocToolbar);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setFont(CaptionFont());
  Label1->setStyleSheet(QStringLiteral("color: #800000;"));
  Label1->setAlignment(Qt::AlignCenter);
  LocToolbar->addWidget(Label1);

  // Makes one action from its row in kMapTools. The handler may be a member function or a callable
  // that takes the form, because std::invoke accepts both; the print button needs the second kind.
  const auto button = [this](const char* name, auto handler) {
    const auto tool = std::find_if(std::begin(kMapTools), std::end(kMapTools),
                                   [name](const MapTool& t) { return std::strcmp(t.name, name) == 0; });
    // A name passed to this helper needs a row in kMapTools; a debug build stops here when it has
    // none.
    Q_ASSERT(tool != std::end(kMapTools));
    const QString hint = QString::fromLatin1(tool->hint);
    const QIcon icon = plat::ToolIcon(QString::fromLatin1(tool->icon.themeName), QString::fromLatin1(tool->icon.ownName));
    auto* a = new QAction(icon, hint, this);
    a->setObjectName(QString::fromLatin1(name));
    a->setToolTip(hint);
    a->setStatusTip(hint);
    LocToolbar->addAction(a);
    connect(a, &QAction::triggered, this, [this, handler] { std::invoke(handler, this); });
    return a;
  };
  IDFontBtn = button("IDFontBtn", &TLocationMapForm::IDFontBtnClick);
  SymbolFontBtn = button("SymbolFontBtn", &TLocationMapForm::SymbolFontBtnClick);
  PageSetupBtn = button("PageSetupBtn", &TLocationMapForm::PageSetupBtnClick);
  DataBtn = button("DataBtn", &TLocationMapForm::DataBtnClick);
  // The button is read from the form when it is clicked. At this point the member has not been
  // assigned yet, so its value could not be captured here.
  PrintLocationMapBtn =
      button("PrintLocationMapBtn", [](TLocationMapForm* f) { f->PrintLocationMapBtnClick(f->PrintLocationMapBtn); });
  NewXSecBtn = button("NewXSecBtn", &TLocationMapForm::NewXSecBtnClick);
  LocZoomIn = button("LocZoomIn", &TLocationMapForm::LocZoomInClick);
  LocZoomOut = button("LocZoomOut", &TLocationMapForm::LocZoomOutClick);
  LocZoomFull = button("LocZoomFull", &TLocationMapForm::LocZoomFullClick);
  LocationmapUndoButton = button("LocationmapUndoButton", &TLocationMapForm::LocationmapUndoButtonClick);
  AddBoreholeButton = button("AddBoreholeButton", &TLocationMapForm::AddBoreholeButtonClick);
  Line = button("Line", &TLocationMapForm::LineClick);
  LocRect = button("LocRect", &TLocationMapForm::LocRectClick);
  LocEllipse = button("LocEllipse", &TLocationMapForm::LocEllipseClick);
  PolygonBtn = button("PolygonBtn", &TLocationMapForm::PolygonBtnClick);
  PolylineBtn = button("PolylineBtn", &TLocationMapForm::PolylineBtnClick);
  ParagraphTextBtn = button("ParagraphTextBtn", &TLocationMapForm::ParagraphTextBtnClick);
  LocNorthArrow = button("LocNorthArrow", &TLocationMapForm::LocNorthArrowClick);
  LocBitmap = button("LocBitmap", &TLocationMapForm::LocBitmapClick);
  LocGrid = button("LocGrid", &TLocationMapForm::LocGridClick);
  SaveProjectBtn = button("SaveProjectBtn", &TLocationMapForm::SaveProjectBtnClick);
}

// Fills two pop-up menus. Their items call the same click handlers as the buttons, except the
// object items from Lines to Bitmap, which open tables of existing objects where the buttons start
// drawing a new one.
void TLocationMapForm::BuildMenus() {
  const auto item = [this](QMenu* menu, const char* name, const QString& caption, const QString& hint,
                           std::function<void()> handler) {
    auto* a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    if (!hint.isEmpty()) a->setStatusTip(hint);
    // An empty handler makes no connection, so the item appears in the menu but triggers nothing.
    if (handler) connect(a, &QAction::triggered, this, std::move(handler));
    return a;
  };
  MapMenu = new QMenu(this);
  MapMenu->setObjectName(QStringLiteral("MapMenu"));
  EditBoreholeIDFont = item(MapMenu, "EditBoreholeIDFont", QStringLiteral("Edit Borehole ID Font"), {}, [this] { IDFontBtnClick(); });
  EditSymbolFont = item(MapMenu, "EditSymbolFont", QStringLiteral("Edit Symbol Font"), {}, [this] { SymbolFontBtnClick(); });
  EditPageSetup = item(MapMenu, "EditPageSetup", QStringLiteral("Edit Page Setup"),
                       QStringLiteral("Edit the page margins"), [this] { PageSetupBtnClick(); });
  // Bound to nothing.
  EditBoreholeLocations = item(MapMenu, "EditBoreholeLocations", QStringLiteral("Edit Borehole Locations"), {}, nullptr);
  // The item passes itself as the sender, so PrintMap can tell the menu from the tool bar button.
  PrintLocationMap = item(MapMenu, "PrintLocationMap", QStringLiteral("Print Location Map"), {},
                          [this] { PrintLocationMapBtnClick(PrintLocationMap); });
  NewCrossSectionItem = item(MapMenu, "NewCrossSectionItem", QStringLiteral("New Cross Section"), {}, [this] { NewXSecBtnClick(); });
  ZoomInItem = item(MapMenu, "ZoomInItem", QStringLiteral("Zoom In"), {}, [this] { LocZoomInClick(); });
  ZoomOutItem = item(MapMenu, "ZoomOutItem", QStringLiteral("Zoom Out"), {}, [this] { LocZoomOutClick(); });
  ZoomFull = item(MapMenu, "ZoomFull", QStringLiteral("Zoom Full"), {}, [this] { LocZoomFullClick(); });
  UndoItem = item(MapMenu, "UndoItem", QStringLiteral("Undo"), {}, [this] { LocationmapUndoButtonClick(); });
  AddBoreholeItem = item(MapMenu, "AddBoreholeItem", QStringLiteral("Add Borehole"),
                         QStringLiteral("Add a borehole to the project using Lodrin"), [this] { AddBoreholeButtonClick(); });
  LineItem = item(MapMenu, "LineItem", QStringLiteral("Lines"), QStringLiteral("Edit lines"), [this] { LineItemClick(); });
  RectangleItem = item(MapMenu, "RectangleItem", QStringLiteral("Rectangles"), QStringLiteral("Edit rectangles"),
                       [this] { RectangleItemClick(); });
  EllipseItem = item(MapMenu, "EllipseItem", QStringLiteral("Ellipses"), QStringLiteral("Edit Ellipses."),
                     [this] { EllipseItemClick(); });
  PolygonItem = item(MapMenu, "PolygonItem", QStringLiteral("Polygons"), QStringLiteral("Edit Polygons."),
                     [this] { PolygonItemClick(); });
  PolyLineItem = item(MapMenu, "PolyLineItem", QStringLiteral("Polylines"), QStringLiteral("Edit Polylines."),
                      [this] { PolyLineItemClick(); });
  ParagraphItem = item(MapMenu, "ParagraphItem", QStringLiteral("Paragraphs"), QStringLiteral("Edit Paragraphs."),
                       [this] { ParagraphItemClick(); });
  NorthArrowItem = item(MapMenu, "NorthArrowItem", QStringLiteral("North Arrows"), {}, [this] { NorthArrowItemClick(); });
  BitmapItem = item(MapMenu, "BitmapItem", QStringLiteral("Bitmap"), QStringLiteral("Edit Bitmaps"), [this] { BitmapItemClick(); });
  EditLocationMapGrid = item(MapMenu, "EditLocationMapGrid", QStringLiteral("Location Map Options"), {}, [this] { LocGridClick(); });
  SaveProjectItem = item(MapMenu, "SaveProjectItem", QStringLiteral("Save Project"),
                         QStringLiteral("Save the project to the database"), [this] { SaveProjectBtnClick(); });

  // The hint of the pop-up item under the mouse shows in the status bar
  // while the menu is open, as those of a menu bar's items do.
  connect(MapMenu, &QMenu::hovered, this, [this](QAction* a) {
    // QMainWindow answers a status tip event by showing its text in the status bar. An item
    // without a hint sends an empty text, which clears the hint of the item before it.
    QStatusTipEvent tip(a ? a->statusTip() : QString());
    QCoreApplication::sendEvent(this, &tip);
  });
  // Without this the last hint would stay in the status bar after the menu has closed.
  connect(MapMenu, &QMenu::aboutToHide, this, [this] {
    QStatusTipEvent tip{QString()};
    QCoreApplication::sendEvent(this, &tip);
  });

  // These items repeat the buttons of the new-section bar and run the same handlers.
  NewXSectionMenu = new QMenu(this);
  NewXSectionMenu->setObjectName(QStringLiteral("NewXSectionMenu"));
  AddCrossSectionPathItem = item(NewXSectionMenu, "AddCrossSectionPathItem", QStringLiteral("Add Cross Section Path"), {},
                                 [this] { CrossSectionLineBtnClick(); });
  ErasePathItem = item(NewXSectionMenu, "ErasePathItem", QStringLiteral("Erase Path"), {}, [this] { EraserBtnClick(); });
  Ok = item(NewXSectionMenu, "Ok", QStringLiteral("Ok"), {}, [this] { OKBtnClick(); });
  Cancel1 = item(NewXSectionMenu, "Cancel1", QStringLiteral("Cancel"), {}, [this] { CANCELBtnClick(); });
  HelpItem = item(NewXSectionMenu, "HelpItem", QStringLiteral("Help"), {}, [this] { HelpBtnClick(); });
}

// Builds the bar hidden and disabled; SetNewSectionBar is what brings it up. Its controls sit in
// one body widget with its own row layout, which is added to the bar as a whole.
void TLocationMapForm::BuildNewSectionBar() {
  NewSectionBar = new TNewSectionBar(this);
  NewSectionBar->OnClose = [this] { NewSectionBarClose(); };
  // Above the map, in a row of its own.
  addToolBarBreak(Qt::TopToolBarArea);
  addToolBar(Qt::TopToolBarArea, NewSectionBar);
  // Shown and hidden by the new-section commands only.
  NewSectionBar->toggleViewAction()->setVisible(false);
  auto* body = new QWidget(NewSectionBar);
  body->setObjectName(QStringLiteral("NewSectionBarBody"));
  auto* row = new QHBoxLayout(body);
  row->setContentsMargins(2, 2, 2, 2);
  row->setSpacing(2);
  Label2 = new QLabel(QStringLiteral("NEW"), NewSectionBar);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setFont(CaptionFont());
  Label2->setStyleSheet(QStringLiteral("color: #800000;"));
  row->addWidget(Label2);
  const auto tool = [this, row](const char* name, const QString& hint, const QString& themeIcon, const QString& ownIcon,
                                void (TLocationMapForm::*handler)()) {
    auto* b = new QToolButton(NewSectionBar);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(hint);
    b->setIcon(plat::ToolIcon(themeIcon, ownIcon));
    b->setIconSize(QSize(kToolIconExtent, kToolIconExtent));
    row->addWidget(b);
    connect(b, &QToolButton::clicked, this, [this, handler] { (this->*handler)(); });
    return b;
  };
  CrossSectionLineBtn = tool("CrossSectionLineBtn", QStringLiteral("Draw Cross Section Path"), QString(), QStringLiteral("section-path"),
                             &TLocationMapForm::CrossSectionLineBtnClick);
  EraserBtn = tool("EraserBtn", QStringLiteral("Erase Cross Section Path"), QString(), QStringLiteral("eraser"), &TLocationMapForm::EraserBtnClick);
  // There is no path to erase yet; CrossSectionLineBtnClick enables the button when drawing
  // starts.
  EraserBtn->setEnabled(false);
  CorWidthBox = new QLineEdit(NewSectionBar);
  CorWidthBox->setObjectName(QStringLiteral("CorWidthBox"));
  CorWidthBox->setToolTip(QStringLiteral("Adjust Corridor Width"));
  CorWidthBox->setFixedWidth(64);
  row->addWidget(CorWidthBox);
  CorUpDown = new QSpinBox(NewSectionBar);
  CorUpDown->setObjectName(QStringLiteral("CorUpDown"));
  // One step is 1/400 (0.0025) of the picture's diagonal, so 0 to 400 covers widths from nothing
  // to the full diagonal. The starting value 20 is 20 * 0.0025, or 5% of it.
  CorUpDown->setRange(0, 400);
  CorUpDown->setWrapping(false);
  CorUpDown->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
  CorUpDown->setFixedWidth(20);
  CorUpDown->setValue(20);
  row->addWidget(CorUpDown);
  OKBtn = tool("OKBtn", QStringLiteral("Create a new Cross Section."), QString(), QStringLiteral("ok"), &TLocationMapForm::OKBtnClick);
  CANCELBtn = tool("CANCELBtn", QStringLiteral("Exit and Do Not Create a New Cross Section"), QStringLiteral("window-close"), QStringLiteral("close"),
                   &TLocationMapForm::CANCELBtnClick);
  HelpBtn = tool("HelpBtn", QStringLiteral("Help on this Toolbar"), QStringLiteral("help-contents"), QStringLiteral("help"), &TLocationMapForm::HelpBtnClick);
  // Connected after the starting value is set. Setting 20 with the signal already connected would
  // run CorUpDownClick, which converts with the map's scale before a map has been loaded.
  connect(CorWidthBox, &QLineEdit::textChanged, this, [this] { CorWidthBoxChange(); });
  connect(CorUpDown, &QSpinBox::valueChanged, this, [this] { CorUpDownClick(); });
  NewSectionBar->addWidget(body);
  NewSectionBar->hide();
  NewSectionBar->setEnabled(false);
}

namespace {
const QString kToolbarGroup = QStringLiteral("Toolbar");
const QString kMapToolbars = QStringLiteral("LocationMap");
// Qt refuses a saved state whose version differs from the one asked for. Raising this number
// therefore makes stored layouts be ignored, which is useful when the set of tool bars changes.
constexpr int kMapToolbarsVersion = 1;
} // namespace

// Restores the places that SaveToolbarPlaces stored. The state is binary, so it is kept as base64
// text in a string setting; with no setting stored, the text is empty and the built-in layout
// stays.
void TLocationMapForm::LoadToolbarPlaces() {
  const plat::TRegIniFile settings;
  const QByteArray state = QByteArray::fromBase64(settings.ReadString(kToolbarGroup, kMapToolbars, QString()).toLatin1());
  if (!state.isEmpty()) restoreState(state, kMapToolbarsVersion);
  // Where the user put it, but shown only by a new section.
  NewSectionBar->hide();
  // A restored state also carries each bar's visibility, so the main tool bar is shown explicitly
  // in case it was stored as hidden.
  LocToolbar->show();
}

// Called from the destructor, so it tolerates bars that were never built. The version written must
// be the one LoadToolbarPlaces asks for.
void TLocationMapForm::SaveToolbarPlaces() {
  if (!NewSectionBar || !LocToolbar) return;
  plat::TRegIniFile settings;
  settings.WriteString(kToolbarGroup, kMapToolbars, QString::fromLatin1(saveState(kMapToolbarsVersion).toBase64()));
}

// ---------------------------------------------------------------------------
// Messages

plat::LRESULT TLocationMapForm::Dispatch(plat::UINT msg, plat::WPARAM w, plat::LPARAM l) {
  // Pointers travel as integers in w and l. The sender must pass exactly the type each case casts
  // to, since nothing here can check it. Cases that dereference a pointer directly test it for
  // null first; the two that take a vector's address leave that test to the method called. Every
  // case returns 0 except the two that answer a question.
  switch (msg) {
  case WM_LOCMAP_NEWSECTIONBAR: ShowNewSectionBar(int(l)); break;
  case WM_LOCMAP_INIT: InitFromHost(); break;
  case WM_LOCMAP_GETBOREHOLES: GetBoreholeLogs(reinterpret_cast<std::vector<SLog>**>(l)); break;
  case WM_LOCMAP_FINDBOREHOLE:
    if (w && l) FindBorehole(*reinterpret_cast<SLog*>(w), *reinterpret_cast<const QString*>(l));
    break;
  case WM_LOCMAP_CLOSE: CloseMap(); break;
  // Answers 1 for unsaved changes and 0 otherwise, also when there is no document.
  case WM_LOCMAP_ISMODIFIED: return Document && Document->Modified() ? 1 : 0;
  // The answer is 0 when AskToSave returns true and LOCMAP_KEEP when it returns false.
  case WM_LOCMAP_QUERYSAVE: return AskToSave() ? 0 : LOCMAP_KEEP;
  case WM_LOCMAP_RELOADPATHS: ReloadPaths(); break;
  case WM_LOCMAP_REFRESHBOREHOLES:
    if (l) RefreshBoreholes(*reinterpret_cast<const QStringList*>(l));
    break;
  case WM_LOCMAP_GETSECTIONPATHS: GetCrossSections(reinterpret_cast<std::vector<SCrossSection>**>(l)); break;
  case WM_LOCMAP_DRAWKEYMAP: Document->DrawAsKeyMap(*ClickPanel, l); break;
  case WM_LOCMAP_CURRENTDB:
    if (l) SetCurrentDb(*reinterpret_cast<const TCurrentDb*>(l));
    break;
  // Preferences come in two layouts: TPrefer is taken as it is, while the SPref of the next case
  // is converted first. Mixing up the two messages would misread the record.
  case WM_LOCMAP_PREFERENCES:
    if (l) SetPreferences(*reinterpret_cast<const TPrefer*>(l));
    break;
  case WM_LOCMAP_HOSTPREFERENCES:
    if (l) Document->SetPreferences(ConvertPreferences(*reinterpret_cast<const SPref*>(l)));
    break;
  case WM_LOCMAP_INITLOGHOST: InitFromLodrinHost(); break;
  case WM_LOCMAP_LOADANDDRAW: LoadAndDraw(); break;
  default: break;
  }
  return 0;
}

// Loads the project's map. The paths below are built from the project number, project folder and
// database directory, so SetCurrentDb and the preferences must have been handled before this runs.
void TLocationMapForm::InitFromHost() {
  // The picture has the size it is shown at before the map is fitted to it.
  OpenMaximised();
  Document->Map.WindowHandle = Document->Handle();
  // The path is cut to 255 characters.
  HelpFile = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("cordwane.chm")).left(255);
  MainProgramHost = true;
  OutputScale = IdentityOutputScale();
  Document->Map.ZoomFactor = 1.0;
  const QString& id = Document->CurrentDb.ProjectNumber;
  const QString& folder = Document->CurrentDb.Directory;
  Document->SetProjectDbFile(ProjectFilePath(folder, id, QStringLiteral("cordwane.mdb")));
  Document->SetProgramDbFile(ProgramDatabasePath(Document->Prefer.DatabaseDirectory));
  Document->SetLogDbFile(ProjectFilePath(folder, id, QStringLiteral("lodrin.mdb")));
  // Uses the form's own copy of the database record, which SetCurrentDb fills together with the
  // document's.
  Document->SetPathDbFile(ProjectFilePath(CurrentDb.Directory, CurrentDb.ProjectNumber, QStringLiteral("cordwane.mdb")));
  Document->OutputScale = OutputScale;
  // The plot rectangle of the settings is derived from the whole picture
  // with the map's page margins.
  Document->PictureRect = plat::TRect::FromQRect(ClickPanel->rect());
  Document->PanelRect = Document->PictureRect;
  // A load that failed (and was reported) ends the set-up: nothing is fitted or drawn.
  if (!Document->LoadMap()) return;
  Document->SetupMapClass();
  // Posted, not sent, so this method returns to the host first and the drawing runs from the
  // message loop, after the window has had a chance to take its final size. MapLoaded stays false
  // until then, which keeps resizes from drawing a map that is only half set up.
  plat::PostMessage(handle_, WM_LOCMAP_LOADANDDRAW, 0, 0);
}

// Hands out the address of the document's own list, not a copy: what the host changes through it
// changes the map. The pointer is good only as long as the document lives.
void TLocationMapForm::GetBoreholeLogs(std::vector<SLog>** target) {
  if (target) *target = &Document->Boreholes();
}

// Gives access to the document's own list of section paths, on the same terms as GetBoreholeLogs.
void TLocationMapForm::GetCrossSections(std::vector<SCrossSection>** target) {
  if (target) *target = &Document->Paths();
}

// Compares the numbers without leading and trailing blanks, so " B-1 " finds "B-1"; case still
// counts. The first match wins. Without a match buffer is left untouched, so the caller has to
// fill it beforehand with something it can recognise.
void TLocationMapForm::FindBorehole(SLog& buffer, const QString& number) {
  const QString n = number.trimmed();
  for (const SLog& b : Document->Boreholes())
    if (b.BoreholeNumber.trimmed() == n) {
      buffer = b;
      return;
    }
}

void TLocationMapForm::ReloadPaths() {
  Document->ReadCrossSectionPaths();
  Redraw();
}

void TLocationMapForm::RefreshBoreholes(const QStringList& numbers) {
  // A refresh that fails has said why; the ones after it would read the
  // same tables and say it again, once per borehole.
  for (const QString& n : numbers)
    if (!Document->RefreshBoreholes(n)) break;
}

// Copies field by field so that DescMode keeps the map's own value 1 whatever the sender's record
// says. The document then receives the form's copy, not the sender's.
void TLocationMapForm::SetCurrentDb(const TCurrentDb& db) {
  CurrentDb.ProjectNumber = db.ProjectNumber;
  CurrentDb.Directory = db.Directory;
  CurrentDb.ProjectName = db.ProjectName;
  CurrentDb.Spare1 = db.Spare1;
  CurrentDb.ReferenceGrid = db.ReferenceGrid;
  CurrentDb.Spare2 = db.Spare2;
  CurrentDb.Location = db.Location;
  CurrentDb.DescMode = 1;
  Document->SetCurrentDb(CurrentDb);
}

void TLocationMapForm::SetPreferences(const TPrefer& prefs) { Document->SetPreferences(prefs); }

// The length is in pixels; callers multiply it by UnitsPerPixel to get map units. A picture of 300
// x 400 pixels gives 500, which at 2 units per pixel is 1000 map units.
double TLocationMapForm::PanelDiagonal() const {
  const double w = ClickPanel->width(), h = ClickPanel->height();
  return std::sqrt(w * w + h * h);
}

// Second half of the start, run from the message that InitFromHost posts. It resets tool, cursor
// and corridor, fits the plot and draws once.
void TLocationMapForm::LoadAndDraw() {
  // Only a starting value: SetCorridorText below replaces it with the width computed from the
  // diagonal.
  CorridorWidth = 100.0;
  ClickPanel->SetCursorId(MapCursor::Default);
  SetStatusText(1, QString());
  if (QWidget* top = window(); top && top != this) top->unsetCursor();
  {
    // Blocked so that moving the arrows does not run CorUpDownClick, which would set the corridor
    // and redraw too early.
    const QSignalBlocker block(CorUpDown);
    CorUpDown->setValue(20);
  }
  // This is the width that arrow position 20 stands for, 5% of the diagonal. A diagonal of 1000
  // pixels at 2 units per pixel gives 100 map units.
  const double width = 20 * 0.0025 * PanelDiagonal() * Document->Map.UnitsPerPixel;
  Document->RichEdit = RichEdit; // the paragraph collection takes it from the document at set-up
  FitPlotToPicture(); // a resize between the set-up and now
  // The corridor's text and band first, then the map is drawn once, band
  // included (nothing is shown in between, so a draw before it would be lost).
  keepUpDown_ = true;
  holdRedraw_ = true;
  SetCorridorText(width);
  holdRedraw_ = false;
  keepUpDown_ = false;
  // Calls DrawMap directly, without going through Redraw.
  Document->DrawMap(*ClickPanel, OutputScale);
  EditMode = MapEditMode::Idle;
  ObjectKind = MapObjectKind::None;
  // From here on FormResize refits and redraws; before this it returns at once.
  MapLoaded = true;
}

// ---------------------------------------------------------------------------
// Form and picture events

void TLocationMapForm::FormActivate() { update(); }

// Reached both from the window's resize event and from the picture's own, because the picture may
// get its new size after the window has. It does nothing before the first draw or while the window
// is closing.
void TLocationMapForm::FormResize() {
  if (Closing || !MapLoaded) return;
  FitPlotToPicture();
  Redraw();
}

// Scales the plot rectangle to the picture's present size. The calculation starts from a
// remembered origin rectangle and picture, not from the last result, so the fractions cut off by
// trunc do not add up over many small resizes.
void TLocationMapForm::FitPlotToPicture() {
  const plat::TRect picture = plat::TRect::FromQRect(ClickPanel->rect());
  plat::TRect& known = Document->PictureRect;
  if (picture == known) return;
  if (picture.Width() < 2 || picture.Height() < 2) return; // minimised or not laid out: keep the map as it is
  TMapClass& map = Document->Map;
  // The rectangle is scaled from the one last set by the set-up, the page
  // set-up or the options, and the picture it was set for.
  if (!(map.DrawRect == followedPlot_) || pictureOrigin_.IsEmpty()) {
    // A DrawRect that differs from the one this method last set was put there by someone else and
    // becomes the new origin. This has to happen before known is overwritten, because the old
    // picture size is the one that rectangle belongs to.
    plotOrigin_ = map.DrawRect;
    pictureOrigin_ = known;
  }
  // known is a reference, so this updates Document->PictureRect as well.
  known = picture;
  Document->PanelRect = picture;
  if (pictureOrigin_.IsEmpty() || plotOrigin_.IsEmpty()) return; // nothing fitted yet
  // Example: an origin picture of 800 x 600 with a plot from (80, 60) to (720, 540), now 1200 x
  // 600, gives sx 1.5 and sy 1. The new plot runs from (120, 60) to (1080, 540).
  const double sx = double(picture.Width()) / pictureOrigin_.Width();
  const double sy = double(picture.Height()) / pictureOrigin_.Height();
  plat::TRect next{int(std::trunc(plotOrigin_.Left * sx)), int(std::trunc(plotOrigin_.Top * sy)),
                   int(std::trunc(plotOrigin_.Right * sx)), int(std::trunc(plotOrigin_.Bottom * sy))};
  // A plot laid inside the page margins stays so: it is the one the margins
  // give the picture as it is now, as when the map is set up at this size.
  const auto marginPlot = [&map](const plat::TRect& p) { return map.MarginRect(p.Left, p.Top, p.Width(), p.Height()); };
  if (plotOrigin_ == marginPlot(pictureOrigin_)) next = marginPlot(picture);
  map.FollowRect(next, picture);
  // Remembered so that the next call can tell its own fitting from a rectangle set elsewhere.
  followedPlot_ = next;
  // The corridor of a new section keeps its width in map units.
  if (map.UnitsPerPixel != 0.0) map.BandPixels = CorridorWidth != 0.0 ? double(int(CorridorWidth / map.UnitsPerPixel)) : 0.0;
}

void TLocationMapForm::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  FormResize();
}

// InitFromHost calls OpenMaximised too; whichever runs first does the work, and the flag makes the
// other call do nothing.
void TLocationMapForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  OpenMaximised();
}

// Null when the form has no parent or its parent is not an MDI frame; callers must allow for both.
QMdiSubWindow* TLocationMapForm::MdiFrame() const { return qobject_cast<QMdiSubWindow*>(parentWidget()); }

// Maximises the MDI frame once in the window's life, so a size the user chooses later is not
// overridden. Without a frame the flag stays unset, and a later call can still do it.
void TLocationMapForm::OpenMaximised() {
  if (openedMaximised_) return;
  QMdiSubWindow* frame = MdiFrame();
  if (!frame) return;
  // Set before showMaximized, since that call can bring another show event back into this method.
  openedMaximised_ = true;
  // Lets eventFilter see the frame being minimised and restored. It sits behind the flag, so it is
  // installed a single time.
  frame->installEventFilter(this);
  frame->showMaximized();
  // Lays the window out now instead of at the next event, so that InitFromHost reads the picture's
  // real size straight afterwards.
  if (QLayout* l = layout()) l->activate();
}

void TLocationMapForm::closeEvent(QCloseEvent* event) {
  QMdiSubWindow* frame = MdiFrame();
  // A window without an MDI frame, or one whose Closing flag is set, closes in the normal way.
  if (!frame || Closing) {
    QMainWindow::closeEvent(event);
    return;
  }
  // As an MDI child the window is minimised, never destroyed by the user:
  // the host keeps asking it for boreholes, paths and key maps.
  event->ignore();
  frame->showMinimized();
}

// Brings a minimised map back to the state it had before, maximised or normal. A map that is not
// minimised is left alone.
void TLocationMapForm::RestoreFromMinimised() {
  QMdiSubWindow* frame = MdiFrame();
  if (!frame || !frame->isMinimized()) return;
  const bool maximise = maximisedBeforeMinimised_;
  // Cleared before showNormal, because that change of state passes through eventFilter, which
  // would otherwise see the flag and queue a second maximise.
  maximisedBeforeMinimised_ = false;
  frame->showNormal();
  if (maximise) frame->showMaximized();
}

// Remembers whether the frame was maximised when it was minimised and brings that state back on
// restoring. The frame's events are only watched; they go on to the base class in every case.
bool TLocationMapForm::eventFilter(QObject* watched, QEvent* event) {
  QMdiSubWindow* frame = MdiFrame();
  if (frame && watched == frame && event->type() == QEvent::WindowStateChange) {
    // The event carries the state before the change, while the frame already reports the state
    // after it.
    const Qt::WindowStates before = static_cast<QWindowStateChangeEvent*>(event)->oldState();
    const Qt::WindowStates now = frame->windowState();
    if (!(before & Qt::WindowMinimized) && (now & Qt::WindowMinimized)) {
      maximisedBeforeMinimised_ = (before & Qt::WindowMaximized) != 0;
    } else if ((before & Qt::WindowMinimized) && !(now & (Qt::WindowMinimized | Qt::WindowMaximized)) &&
               maximisedBeforeMinimised_) {
      // Restored from the window list or the restore button: back to maximised, once the frame has settled.
      maximisedBeforeMinimised_ = false;
      // Queued, so it runs after the current change of state is finished. The frame is looked up
      // again at that time, since it may be gone or minimised once more, and Qt drops the call if
      // the form itself has been destroyed.
      QMetaObject::invokeMethod(
          this,
          [this] {
            if (QMdiSubWindow* f = MdiFrame(); f && !f->isMinimized()) f->showMaximized();
          },
          Qt::QueuedConnection);
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void TLocationMapForm::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // The change event comes on losing activation as well, so isActiveWindow picks out the gain.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

void TLocationMapForm::contextMenuEvent(QContextMenuEvent* event) {
  // popup returns at once, so the handler does not wait for a choice; accepting the event keeps it
  // from being passed on to the parent.
  MapMenu->popup(event->globalPos());
  event->accept();
}

void TLocationMapForm::ClickPanelMouseDown(TMouseButton button, int x, int y) {
  // The three mouse handlers just forward to the document, which acts on the mode and kind last
  // given to it by HandStateToDocument. A tool changed in the form alone would have no effect
  // here.
  Document->MapMouseDown(*ClickPanel, button, x, y);
  update();
}

void TLocationMapForm::ClickPanelMouseMove(int x, int y) {
  Document->MapMouseMove(*ClickPanel, x, y);
  update();
}

void TLocationMapForm::ClickPanelMouseUp(TMouseButton button, int x, int y) {
  Document->MapMouseUp(*ClickPanel, button, x, y);
  update();
}

void TLocationMapForm::ClickPanelDblClick() {
  // HandStateToDocument does not carry this flag, so it is passed on just before the double click
  // that may need it.
  Document->MainProgramHost = MainProgramHost;
  Document->MapDblClick(*ClickPanel);
  update();
}

// ---------------------------------------------------------------------------
// Helpers

void TLocationMapForm::HandStateToDocument() {
  // Form and document each hold their own copy of this state. The copying goes one way, so a
  // command that changes EditMode or ObjectKind in the form calls this afterwards.
  Document->EditMode = EditMode;
  Document->ObjectKind = ObjectKind;
  Document->OutputScale = OutputScale;
}

// Does nothing while LoadAndDraw holds drawing back, so setting the corridor text there does not
// cause a draw of its own.
void TLocationMapForm::Redraw() {
  if (!holdRedraw_) Document->DrawMap(*ClickPanel, OutputScale);
}

void TLocationMapForm::SetStatusText(int panel, const QString& text) { Document->SetStatusText(panel, text); }

// Common start of the drawing tools: it sets cursor, prompt, mode and kind and hands them to the
// document. Nothing is added to the map yet; that is left to the mouse events that follow.
void TLocationMapForm::ArmTool(int cursor, std::int8_t mode, std::int8_t kind, const QString& prompt) {
  ClickPanel->SetCursorId(cursor);
  SetStatusText(1, prompt);
  EditMode = mode;
  ObjectKind = kind;
  HandStateToDocument();
}

// Opens the table of one kind of object. Any armed tool is put back to idle first, and in the
// document too, so a later click on the map does not go on with it. The map is redrawn however the
// editing ended.
void TLocationMapForm::EditCollection(TMapCollection& collection, const QString& status) {
  SetStatusText(1, status);
  EditMode = MapEditMode::Idle;
  ObjectKind = MapObjectKind::None;
  HandStateToDocument();
  collection.EditAll();
  Redraw();
}

// ---------------------------------------------------------------------------
// Tools

void TLocationMapForm::LineClick() {
  // This command and the ones after it up to the north arrow differ just in object kind and
  // prompt.
  ArmTool(MapCursor::Cross, MapEditMode::Adding, MapObjectKind::Lines,
          QStringLiteral("Position the mouse at the first point of the Line and press the button."));
}

void TLocationMapForm::LocRectClick() {
  ArmTool(MapCursor::Cross, MapEditMode::Adding, MapObjectKind::Rectangles,
          QStringLiteral("Position the mouse at the Top Left corner of the rectangle and press the button."));
}

void TLocationMapForm::LocEllipseClick() {
  ArmTool(MapCursor::Cross, MapEditMode::Adding, MapObjectKind::Ellipses,
          QStringLiteral("Position the mouse at the Top Left corner of the ellpise and press the button."));
}

void TLocationMapForm::ParagraphTextBtnClick() {
  ArmTool(MapCursor::Cross, MapEditMode::Adding, MapObjectKind::Paragraphs,
          QStringLiteral("Position the mouse at the upper left corner of the paragraph rectangle and press the button."));
}

void TLocationMapForm::PolylineBtnClick() {
  ArmTool(MapCursor::Cross, MapEditMode::Adding, MapObjectKind::Polylines,
          QStringLiteral("Position the mouse at the first point of the polyline and press the button."));
}

void TLocationMapForm::PolygonBtnClick() {
  ArmTool(MapCursor::Cross, MapEditMode::Adding, MapObjectKind::Polygons,
          QStringLiteral("Position the mouse at the first point of the polygon and press the button."));
}

void TLocationMapForm::LocBitmapClick() {
  ArmTool(MapCursor::Cross, MapEditMode::Adding, MapObjectKind::Pictures,
          QStringLiteral("Position the mouse at the upper left corner of the bitmap rectangle and press the button."));
}

void TLocationMapForm::LocNorthArrowClick() {
  ArmTool(MapCursor::Cross, MapEditMode::Adding, MapObjectKind::NorthArrows,
          QStringLiteral("Position the mouse at the upper left corner of the North Arrow and press the button."));
}

void TLocationMapForm::AddBoreholeButtonClick() {
  ArmTool(MapCursor::Cross, MapEditMode::Adding, MapObjectKind::Boreholes,
          QStringLiteral("Position the mouse at the location where you would like to add the Borhole and double click."));
  // ArmTool does not pass this flag on, and adding a borehole ends in a double click handled by
  // the document.
  Document->MainProgramHost = MainProgramHost;
}

void TLocationMapForm::LocZoomInClick() {
  // Zooming in uses the same way in as the drawing tools, with a mode and kind of its own: the
  // area is picked with the mouse afterwards.
  ArmTool(MapCursor::Drag, MapEditMode::ZoomRect, MapObjectKind::Zoom,
          QStringLiteral("Position the mouse at the upper left corner of the area you want to Zoom In and click the left "
                         "mouse button."));
}

// ---------------------------------------------------------------------------
// View and document commands

void TLocationMapForm::LocZoomOutClick() {
  // The form alone carries this mode while the zoom runs. It is idle again before
  // HandStateToDocument, so the document receives Idle, which also ends a tool that was armed.
  EditMode = MapEditMode::ZoomingOut;
  TMapClass& map = Document->Map;
  map.ZoomOut();
  // The factor compares the full view's scale with the present one: a base of 2 units per pixel
  // and a present scale of 4 give 0.5. A map without a scale gets 1.0 instead of a division by
  // zero.
  map.ZoomFactor = map.UnitsPerPixel != 0.0 ? map.BaseUnitsPerPixel / map.UnitsPerPixel : 1.0;
  EditMode = MapEditMode::Idle;
  HandStateToDocument();
  Redraw();
}

void TLocationMapForm::LocZoomFullClick() {
  ClickPanel->SetCursorId(MapCursor::Default);
  SetStatusText(1, QString());
  TMapClass& map = Document->Map;
  map.ZoomFull();
  // The full view at the picture's present size: the stored scale follows
  // the window when it was resized since the map was set up.
  if (map.BaseUnitsPerPixel > 0.0) map.UnitsPerPixel = map.BaseUnitsPerPixel;
  Redraw();
}

void TLocationMapForm::LocationmapUndoButtonClick() {
  // A snapshot may come from before the window changed its size: the view
  // it puts back is laid into the picture as it is now, inside the page
  // margins it puts back.
  const TMapClass& m = Document->Map;
  // Reads through the reference at each call, so calling it before and after Undo shows whether
  // the margins changed.
  const auto margins = [&m] { return std::array<int, 4>{m.MarginLeft, m.MarginTop, m.MarginRight, m.MarginBottom}; };
  const std::array<int, 4> marginsBefore = margins();
  // Kept as a copy, because Undo may replace the map's own rectangle.
  plat::TRect plot = m.DrawRect;
  Document->Undo();
  // When the undone step had changed the page margins, the rectangle saved above no longer fits
  // them and is worked out anew. Otherwise the saved one is put back, and only if Undo really
  // moved it.
  if (margins() != marginsBefore) plot = MarginPlot();
  if (!(m.DrawRect == plot)) Document->Map.FollowRect(plot, plat::TRect::FromQRect(ClickPanel->rect()));
  Redraw();
}

// The document calls this through UndoListChanged; the constructor calls it once for the first
// state. Button and menu item are enabled together, exactly while the list holds something to
// undo.
void TLocationMapForm::UpdateUndoCommand() {
  const bool any = Document && !Document->UndoList.empty();
  if (LocationmapUndoButton) LocationmapUndoButton->setEnabled(any);
  if (UndoItem) UndoItem->setEnabled(any);
}

void TLocationMapForm::PrintLocationMapBtnClick(QObject* sender) {
  // A null sender counts as the tool bar button.
  Document->PrintMap(sender ? sender : PrintLocationMapBtn, *ClickPanel);
}

void TLocationMapForm::DataBtnClick() {
  // Any result other than mrOk leaves the boreholes and the drawing as they are.
  if (RunWellDataForm() != plat::mrOk) return;
  // The borehole rows were saved: read them again with their traces.
  Document->ReadBoreholes();
  Redraw();
}

void TLocationMapForm::LineItemClick() { EditCollection(Document->LineObjects, QStringLiteral("Edit Lines.")); }
void TLocationMapForm::RectangleItemClick() {
  EditCollection(Document->RectangleObjects, QStringLiteral("Edit Rectangles."));
}
void TLocationMapForm::EllipseItemClick() { EditCollection(Document->EllipseObjects, QStringLiteral("Edit Ellipses.")); }
void TLocationMapForm::PolygonItemClick() { EditCollection(Document->PolygonObjects, QStringLiteral("Edit Polygons.")); }
void TLocationMapForm::PolyLineItemClick() { EditCollection(Document->PolylineObjects, QStringLiteral("Edit Polylines.")); }
void TLocationMapForm::ParagraphItemClick() {
  EditCollection(Document->ParagraphObjects, QStringLiteral("Edit Paragraphs."));
}
void TLocationMapForm::NorthArrowItemClick() {
  EditCollection(Document->NorthArrowObjects, QStringLiteral("Edit North Arrows."));
}
void TLocationMapForm::BitmapItemClick() { EditCollection(Document->BitmapObjects, QStringLiteral("Edit Bitmaps.")); }

// ---------------------------------------------------------------------------
// The new-section toolbar

void TLocationMapForm::NewXSecBtnClick() { SetNewSectionBar(LOCMAP_NEWSECTIONBAR_NEWSECTION); }

// Shows or hides the new-section bar by code. The new-section and show codes do the same; an
// unknown code leaves the bar alone and just brings the menus in line.
void TLocationMapForm::SetNewSectionBar(int code) {
  if (code == LOCMAP_NEWSECTIONBAR_NEWSECTION || code == LOCMAP_NEWSECTIONBAR_SHOW) {
    // The path is drawn on the map: a minimised map comes back first.
    RestoreFromMinimised();
    NewSectionBar->setEnabled(true);
    NewSectionBar->show();
    NewSectionBar->raise();
  } else if (code == LOCMAP_NEWSECTIONBAR_HIDE) {
    NewSectionBar->hide();
    NewSectionBar->setEnabled(false);
  }
  // Each menu item shows exactly when its button does.
  const std::pair<QAction*, QAction*> pairs[] = {
      {IDFontBtn, EditBoreholeIDFont},   {SymbolFontBtn, EditSymbolFont},
      {PageSetupBtn, EditPageSetup},     {DataBtn, EditBoreholeLocations},
      {PrintLocationMapBtn, PrintLocationMap}, {NewXSecBtn, NewCrossSectionItem},
      {LocZoomIn, ZoomInItem},           {LocZoomOut, ZoomOutItem},
      {LocZoomFull, ZoomFull},           {LocationmapUndoButton, UndoItem},
      {AddBoreholeButton, AddBoreholeItem}, {Line, LineItem},
      {LocRect, RectangleItem},          {LocEllipse, EllipseItem},
      {PolylineBtn, PolyLineItem},       {PolygonBtn, PolygonItem},
      {ParagraphTextBtn, ParagraphItem}, {LocNorthArrow, NorthArrowItem},
      {LocBitmap, BitmapItem},           {LocGrid, EditLocationMapGrid},
      {SaveProjectBtn, SaveProjectItem},
  };
  // The tool bar entries are actions, so isVisible gives the action's own flag and does not depend
  // on the tool bar being on screen.
  for (const auto& [button, menuItem] : pairs) menuItem->setVisible(button->isVisible());
  // These two are widgets inside the bar, and isVisible would be false whenever the bar is hidden.
  // isHidden tells whether the button itself was hidden.
  AddCrossSectionPathItem->setVisible(!CrossSectionLineBtn->isHidden());
  ErasePathItem->setVisible(!EraserBtn->isHidden());
}

// Hands over to the document's path tool and makes erasing possible. The path is kept in
// CrossSectionObjects.NewPath, which the OK, Cancel and eraser handlers work on.
void TLocationMapForm::CrossSectionLineBtnClick() {
  ClickPanel->SetCursorId(MapCursor::Cross);
  EraserBtn->setEnabled(true);
  Document->StartPathTool(CrossSectionLineBtn, *ClickPanel);
}

void TLocationMapForm::EraserBtnClick() {
  const int answer = plat::MessageBox(QStringLiteral("Would you like to erase the path line?"), QStringLiteral("Warning"),
                                      plat::MB_YESNO | plat::MB_ICONWARNING, this);
  // Any answer but Yes keeps the path, the cursor and the eraser button as they are.
  if (answer != plat::IDYES) return;
  // Stays disabled until the path tool is started again.
  EraserBtn->setEnabled(false);
  ClickPanel->SetCursorId(MapCursor::Default);
  SetStatusText(1, QString());
  Document->CrossSectionObjects.NewPath.clear();
  Redraw();
}

// The width takes the detour through the box's text, so CorridorWidth ends up as the two-decimal
// value shown: 12.3456 is stored as 12.35.
void TLocationMapForm::SetCorridorText(double width) {
  // Setting the box's text runs its change handler, also when the text
  // stays the same.
  const QString text = QString::number(width, 'f', 2);
  if (CorWidthBox->text() == text)
    CorWidthBoxChange();
  else
    CorWidthBox->setText(text);
}

// Central place for a new corridor width, typed or set by SetCorridorText: it stores the width,
// converts it to pixels for the band, moves the arrows and redraws.
void TLocationMapForm::CorWidthBoxChange() {
  double width = 0.0;
  // Text that is no number, such as an emptied box, sets the arrows to 10 but keeps the last
  // readable width and its band. The signal is blocked, or the arrows would write a new text over
  // what the user is typing.
  if (!ReadReal(CorWidthBox->text(), width)) {
    const QSignalBlocker block(CorUpDown);
    CorUpDown->setValue(10);
    return;
  }
  CorridorWidth = width;
  const TMapClass& map = Document->Map;
  // Without a scale the width is kept in map units, but neither band nor arrow position can be
  // computed from it.
  if (map.UnitsPerPixel == 0.0) return;
  // The fraction of a pixel is cut off: 100 map units at 3 units per pixel give a band of 33.
  Document->Map.BandPixels = width != 0.0 ? double(int(width / map.UnitsPerPixel)) : 0.0;
  // The up-down control follows a typed width; a width it set itself (or
  // the load's) keeps its position, which rounding to two decimals would
  // otherwise pull one step back.
  if (!keepUpDown_) {
    // The inverse of the calculation in CorUpDownClick. With a diagonal of 2000 map units, a width
    // of 100 gives 100 / 2000 * 400 = 20.
    const double diagonal = PanelDiagonal() * map.UnitsPerPixel;
    const double position = diagonal != 0.0 ? width / diagonal * 400.0 : 0.0;
    const QSignalBlocker block(CorUpDown);
    // Limited before the conversion to int, since a huge typed width might not fit into one. A
    // width of 5000 on a diagonal of 2000 gives 1000 and ends at 400; a negative width ends at 0.
    CorUpDown->setValue(int(std::clamp(position, 0.0, 400.0)));
  }
  Redraw();
}

// Turns the arrow position into a width in map units: position 40 on a diagonal of 2000 units
// gives 40 * 0.0025 * 2000 = 200. The same position therefore means a smaller width when the map
// is zoomed in.
void TLocationMapForm::CorUpDownClick() {
  const double diagonal = PanelDiagonal() * Document->Map.UnitsPerPixel;
  const double width = CorUpDown->value() * 0.0025 * diagonal;
  CorridorWidth = width;
  Document->SetCorridorWidth(*ClickPanel, float(width));
  // Keeps CorWidthBoxChange from moving the arrows the user has just set.
  keepUpDown_ = true;
  SetCorridorText(width);
  keepUpDown_ = false;
}

// Checks project id, path and boreholes in turn. A failed check returns with the path and the bar
// untouched, so the user can widen the corridor or go on drawing and press OK again.
void TLocationMapForm::OKBtnClick() {
  // 1. The project id, from the project's boreholes when the host gave none.
  QString& projectId = Document->CurrentDb.ProjectNumber;
  // The text "0" counts as no id, just like an empty one. projectId refers to the document's
  // field, so an id found below stays there for later calls.
  if (projectId.isEmpty() || projectId == QLatin1String("0")) {
    try {
      // The file name is set only when the connection is closed and has none, so a database
      // already in use is not pointed elsewhere.
      if (!Document->DataDBFile.isEmpty() && !Document->DataDB.Connected() &&
          Document->DataDB.FileName().isEmpty())
        Document->DataDB.SetFileName(Document->DataDBFile);
      if (!Document->DataDB.FileName().isEmpty()) {
        plat::Query ids(&Document->DataDB, QStringLiteral("SELECT DISTINCT ProjectID FROM Borehole;"));
        ids.Open();
        ids.First();
        // If the table holds several project ids, the first one returned is taken.
        if (!ids.Eof()) projectId = ids.AsString(QStringLiteral("ProjectID"));
      }
    } catch (const std::exception&) {
      // No borehole table: the id stays empty and is reported below.
    }
    if (projectId.isEmpty() || projectId == QLatin1String("0")) {
      plat::MessageBox(QStringLiteral("ProjectID is empty, try closing and reopening the project."), QStringLiteral("ERROR"),
                       plat::MB_OK, this);
      return;
    }
  }
  // 2. A path of two points at least.
  TCrossSectionClass& paths = Document->CrossSectionObjects;
  if (paths.NewPath.size() < 2) {
    plat::MessageBox(QStringLiteral("You have no path line drawn."), QStringLiteral("Warning"),
                     plat::MB_OK | plat::MB_ICONWARNING, this);
    return;
  }
  // 3. The boreholes in the corridor.
  SelectedBoreholes.clear();
  // The corridor width goes in map units, not in the pixels of the drawn band.
  SelectedBoreholes = paths.SelectCorridorBoreholes(CorridorWidth, Document->Boreholes(), projectId, QString());
  SelectedCount = int(SelectedBoreholes.size());
  if (SelectedCount == 0) {
    plat::MessageBox(QStringLiteral("The path line drawn has no selected wells."), QStringLiteral("Warning"),
                     plat::MB_OK | plat::MB_ICONWARNING, this);
    return;
  }
  // 4. The host builds the section inside this call.
  {
    // The record lives on the stack and the host gets its address. This works because SendMessage
    // returns only after the message has been handled; a posted message would arrive when the
    // record is gone.
    tagNEWXSECTION record;
    record.MinHor = Document->Map.MinHor;
    record.MaxHor = Document->Map.MaxHor;
    record.MinVert = Document->Map.MinVert;
    record.MaxVert = Document->Map.MaxVert;
    record.Path = paths.NewPath;
    record.Boreholes = SelectedBoreholes;
    // Without a main window no section is built, but the clean-up below still runs.
    if (const plat::HWND main = ApplicationMainForm())
      plat::SendMessage(main, WM_MAINFORM_NEWXSECTION, 0, reinterpret_cast<plat::LPARAM>(&record));
  }
  // 5. Back to idle, whatever the host did.
  paths.NewPath.clear();
  Document->EditMode = MapEditMode::Idle;
  Document->ObjectKind = MapObjectKind::None;
  EditMode = MapEditMode::Idle;
  ObjectKind = MapObjectKind::None;
  // Hides the bar and brings the menus in line with it.
  SetNewSectionBar(LOCMAP_NEWSECTIONBAR_HIDE);
  Redraw();
  ClickPanel->update();
}

// Drops the path without asking, unlike the eraser, and leaves both form and document idle.
void TLocationMapForm::CANCELBtnClick() {
  Document->CrossSectionObjects.NewPath.clear();
  EditMode = MapEditMode::Idle;
  ObjectKind = MapObjectKind::None;
  HandStateToDocument();
  SetNewSectionBar(LOCMAP_NEWSECTIONBAR_HIDE);
  Redraw();
  ClickPanel->update();
}

// Closing the bar counts as Cancel, so no half-drawn path stays on the map.
void TLocationMapForm::NewSectionBarClose() { CANCELBtnClick(); }

void TLocationMapForm::HelpBtnClick() { plat::ShowHelpContext(plat::HelpContext::LocationMapToolbar); }

} // namespace mapwerk
