// The editor window: construction, menus, life from first show to
// destruction, notices to the main window, painting and the image's mouse
// events.
#include "editor/FenceDiagramForm.h"

#include "editor/ScaleErrorForm.h"
#include "shell/MessageLeftRightForm.h"
#include "editor/PageObjectMouse.h"
#include "editor/TemplateDesigner.h"
#include "intersections/IntersectingCrossSectionClass.h"

#include "Dialogs.h"
#include "MessageNumbers.h"
#include "Messages.h"
#include "Prefer.h"
#include "StatusBarMsg.h"
#include "MapRecords.h"
#include "drawing/PagePainter.h"
#include "drawing/TemplatePainter.h"
#include "logs/LogReader.h"
#include "model/DatabaseSchema.h"
#include "shell/MainForm.h"
#include "shell/StrataQuickBar.h"
#include "templates/TemplateStore.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPicture>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

// ---------------------------------------------------------------------------
// The page picture and the overlay above it

class TPageImage : public QWidget {
public:
  // Every mouse event of the picture is passed to the form, which holds all tool state. This
  // widget keeps no more than the pixmap it shows, so a change of tool or mode needs nothing here.
  explicit TPageImage(TFenceDiagramForm* form, QWidget* parent) : QWidget(parent), form_(form) {
    setObjectName(QStringLiteral("Image"));
    // Without tracking Qt sends moves only while a button is held. ImageMouseMove is also meant to
    // follow the pointer between clicks.
    setMouseTracking(true);
    // Qt does not erase the widget before a paint, which avoids flicker. In return paintEvent must
    // cover the whole rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
  }
  // The widget takes the size of the picture, so the scroll area's range follows it, and the
  // form's event filter sees the resize and fits the overlay. The update is still needed: a new
  // picture of the same size causes no resize and so no repaint.
  void SetPixmap(const QPixmap& pixmap) {
    pixmap_ = pixmap;
    resize(pixmap_.size());
    update();
  }
  const QPixmap& Pixmap() const { return pixmap_; }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // The white fill keeps the promise of WA_OpaquePaintEvent where the pixmap is null or does not
    // cover the widget.
    p.fillRect(rect(), Qt::white);
    p.drawPixmap(0, 0, pixmap_);
  }
  // Positions are relative to the widget, and the pixmap is drawn at 0,0, so they are also
  // measured from the picture's top left corner. toPoint rounds to the nearest whole number: 10.6
  // becomes 11.
  void mousePressEvent(QMouseEvent* e) override {
    form_->ImageMouseDown(e->button(), e->modifiers(), e->position().toPoint().x(), e->position().toPoint().y());
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    form_->ImageMouseMove(e->modifiers(), e->position().toPoint().x(), e->position().toPoint().y(), e->buttons());
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    form_->ImageMouseUp(e->button(), e->modifiers(), e->position().toPoint().x(), e->position().toPoint().y());
  }
  // Qt sends the second press of a double click here and not to mousePressEvent, so the form gets
  // two ImageMouseUp calls but one ImageMouseDown. ImageDblClick takes only a sender, so the
  // position has to be stored in MouseX and MouseY before the call.
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    form_->MouseX = e->position().toPoint().x();
    form_->MouseY = e->position().toPoint().y();
    form_->ImageDblClick(this);
  }
  void contextMenuEvent(QContextMenuEvent* e) override {
    // While a polyline or water level is being drawn the right button ends
    // it at its release (ImageMouseUp); no menu may take that release. A
    // drag with the left button ends only at the left button's release.
    if (e->reason() == QContextMenuEvent::Mouse &&
        (form_->PlacementMode == 5 || form_->PlacementMode == 6 || form_->PageDragInProgress())) {
      e->accept();
      return;
    }
    // PopupMenu is whichever menu the form's mode last chose. popup returns at once, and the
    // chosen command runs later from the event loop.
    if (form_->PopupMenu) form_->PopupMenu->popup(e->globalPos());
  }

private:
  TFenceDiagramForm* form_;
  QPixmap pixmap_;
};

namespace {

// A see-through layer over the page picture for the feedback of the tools. Drawing it here leaves
// the pixmap untouched, so a moving rubber band needs an update of this widget and no new painting
// of the page.
class TOverlay : public QWidget {
public:
  TOverlay(TFenceDiagramForm* form, QWidget* parent) : QWidget(parent), form_(form) {
    setObjectName(QStringLiteral("Overlay"));
    // The overlay covers the whole image. Without this attribute it would take the mouse events
    // that TPageImage has to pass to the form.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // With no background of its own, whatever is not drawn here lets the picture below show
    // through.
    setAttribute(Qt::WA_NoSystemBackground);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // DrawOverlay is an optional hook and may be empty, and calling an empty std::function would
    // throw. The tool feedback comes second and so lies on top of it.
    if (form_->DrawOverlay) form_->DrawOverlay(p);
    form_->DrawToolFeedback(p);
  }

private:
  TFenceDiagramForm* form_;
};

} // namespace

// ---------------------------------------------------------------------------
// Construction

TFenceDiagramForm::TFenceDiagramForm(QWidget* owner, CrossSectionProject project)
    : QWidget(owner), View(std::move(project)), Zoom(View.Geo.Zoom), EditMode(View.Doc.EditMode) {
  setObjectName(QStringLiteral("FenceDiagramForm"));
  setAttribute(Qt::WA_DeleteOnClose, false);
  setWindowTitle(QStringLiteral("FenceDiagramForm"));
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);
  // Widgets and menus are built before the rest: the View callbacks set below use Image and
  // Overlay, and FormShow at the end points Menu and PopupMenu at menus that must exist by then.
  BuildWidgets();
  BuildMenus();
  // The scale fitting's and the shading's questions, with their own buttons.
  InstallScaleErrorQuestion(View.Geo, this);
  // These callbacks let the drawing code ask and tell the window things without knowing its class.
  // They capture this, which is valid as long as View is, since View is a member of the window.
  View.Geo.AskFillDirection = [this] { return shell::AskShadeDirection(this); };
  View.ZoomOut = [this] { ZoomOutBtnClick(nullptr); };
  // A failed paint is reported after the paint, from the event loop, and
  // once until a paint succeeds again (the paints of resizes and of the
  // zoom steps down say nothing more). `reported`: reported, and no paint
  // has succeeded since.
  const auto reported = std::make_shared<bool>(false);
  View.PaintFailed = [this, reported] {
    // Two flags cover two spans of time: paintFaultPosted_ from the posting to the report,
    // *reported from the report to the next good paint. If three paints fail before the event loop
    // runs, the first posts and the other two return here. A fourth failure after the report
    // returns because of *reported.
    if (paintFaultPosted_ || *reported) return;
    paintFaultPosted_ = true;
    // The call is queued with this window as its context, so Qt drops it if the window is
    // destroyed before the event loop gets to it.
    QMetaObject::invokeMethod(
        this,
        [this, reported] {
          // Both flags are changed before the report is made, so a paint that fails while the
          // report is being made does not post another one.
          paintFaultPosted_ = false;
          *reported = true;
          ReportPaintFault(View);
        },
        Qt::QueuedConnection);
  };
  // A new picture is the sign that a paint succeeded: it allows the next failure to be reported
  // again and brings the picture to the screen.
  View.PictureChanged = [this, reported] {
    *reported = false;
    ShowPicture();
  };
  // The leading colons pick the free function of the painter. The flag passed by the caller is not
  // used.
  View.DrawTemplate = [this](plat::Canvas& canvas, bool) { ::DrawTemplate(View, canvas); };
  // The request travels by address and the map window fills in the caller's own record, so it has
  // to be sent and not posted. With no main window or no location map open, the record stays as it
  // came.
  View.RequestKeyMap = [](tagMAPINFO& request) {
    if (::MainForm && ::MainForm->LocationMap)
      plat::SendMessage(plat::WindowHandle(::MainForm->LocationMap), WM_LOCMAP_DRAWKEYMAP, 0,
                        reinterpret_cast<plat::LPARAM>(&request));
  };
  // Other parts of the program ask for an undo snapshot by message, without calling the form
  // directly. Any other message is answered with 0 and has no effect.
  plat::RegisterWindow(this, [this](plat::UINT msg, plat::WPARAM, plat::LPARAM) -> plat::LRESULT {
    if (msg == WM_EDITOR_UNDOSNAPSHOT) SaveUndoState();
    return 0;
  });
  // Run from the constructor, so the starting state is set before a document can be loaded and
  // does not depend on when the window is first shown.
  FormShow();
}

TFenceDiagramForm::~TFenceDiagramForm() {
  // Set before anything else: the MDI frame can still report a change of its active state during
  // the teardown, and the handler connected in showEvent checks this flag so as not to call
  // FormDeactivate on a window being destroyed.
  destroying_ = true;
  plat::UnregisterWindow(this);
  // Tell the main window to set its menus without this window. Posted: the
  // MDI frame is still taking the window down while this runs.
  EditMode = 0;
  if (const std::uintptr_t h = MainHandle()) plat::PostMessage(h, WM_MAINFORM_CHILDCHANGED, 0, 0);
  View.Geo.ResizeStrata(0);
}

void TFenceDiagramForm::BuildWidgets() {
  ScrollBox = new QScrollArea(this);
  ScrollBox->setObjectName(QStringLiteral("ScrollBox"));
  // The image keeps the size of its picture instead of being stretched to the viewport, so a
  // zoomed page gets scroll bars.
  ScrollBox->setWidgetResizable(false);
  ScrollBox->setBackgroundRole(QPalette::Base);
  Image = new TPageImage(this, ScrollBox);
  ScrollBox->setWidget(Image);
  // As a child of Image the overlay scrolls along with the page, and its coordinates are the same
  // as those of the mouse events.
  Overlay = new TOverlay(this, Image);
  Overlay->resize(Image->size());
  // The filters are installed once Overlay exists, because eventFilter uses it without a test when
  // Image is resized. The image's resizes keep the overlay fitted, and the viewport's resizes may
  // lay the page out again.
  Image->installEventFilter(this);
  ScrollBox->viewport()->installEventFilter(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(ScrollBox);
}

// Searches all descendants by object name and gives null when no action has that name. The object
// names set in BuildMenus are therefore keys: renaming one silently breaks its lookup.
QAction* TFenceDiagramForm::MenuItem(const QString& name) const { return findChild<QAction*>(name); }

void TFenceDiagramForm::BuildMenus() {
  // The menus are children of the window, which frees them and lets findChild reach the items
  // inside them.
  auto menu = [this](const char* name, const QString& caption = QString()) {
    auto* m = new QMenu(caption, this);
    m->setObjectName(QString::fromLatin1(name));
    return m;
  };
  // An item with its command. Without one the item stays disabled until
  // BindEditCommands gives it its command.
  auto item = [this](QMenu* m, const char* name, const QString& caption, std::function<void()> command,
                     const char* hint = nullptr) {
    QAction* a = m->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    if (hint) a->setStatusTip(QString::fromLatin1(hint));
    if (command)
      connect(a, &QAction::triggered, this, [command] { command(); });
    else
      a->setEnabled(false);
    return a;
  };
  auto cmd = [this](void (TFenceDiagramForm::*op)(QObject*)) {
    // Commands run from a menu get a null sender, so a handler bound this way must not rely on its
    // QObject argument.
    return std::function<void()>([this, op] { (this->*op)(nullptr); });
  };

  // Section mode: the "Edit" menu.
  XSecMenu = menu("XSecMenu");
  QMenu* edit = XSecMenu->addMenu(QStringLiteral("Edit"));
  edit->setObjectName(QStringLiteral("XSecEditMenu"));
  QMenu* strata = edit->addMenu(QStringLiteral("Strata"));
  strata->setObjectName(QStringLiteral("StrataMenu"));
  // The same handler can stand in several menus, as AddBtnClick does here and in the Select Strata
  // popup. Each entry has an object name of its own, since a search by name returns just one
  // match.
  item(strata, "InsertStrataItem", QStringLiteral("Insert"), cmd(&TFenceDiagramForm::AddBtnClick));
  item(strata, "EditStrataItem", QStringLiteral("Edit"), cmd(&TFenceDiagramForm::EditBtnClick));
  item(strata, "DeleteStrataItem", QStringLiteral("Delete"), cmd(&TFenceDiagramForm::DeleteBtnClick));
  item(edit, "DrawingOrderItem", QStringLiteral("Drawing Order"), cmd(&TFenceDiagramForm::DrawingOrderBtnClick));
  item(edit, "LegendItem", QStringLiteral("Legend"), cmd(&TFenceDiagramForm::LegendBtnClick));
  item(edit, "TitleBarItem", QStringLiteral("Title Bar"), nullptr);
  item(edit, "ScalesItem", QStringLiteral("Scales"), cmd(&TFenceDiagramForm::DataBtnClick));
  item(edit, "SampleOtherItem", QStringLiteral("Sample Other"), nullptr, "Edit SampleOther Columns");
  item(edit, "TextTypeItem", QStringLiteral("Text Type"), nullptr);
  item(edit, "GraphItem", QStringLiteral("Graph"), nullptr, "Edit Graph columns");
  item(edit, "DoubleGraphItem", QStringLiteral("Double Graph"), nullptr);
  item(edit, "BarGraphItem", QStringLiteral("Bar Graph"), nullptr, "Edit Bar Graph columns");
  item(edit, "GeophysicalLogItem", QStringLiteral("Geophysical Log"), nullptr, "Edit Geophyscal Log column");
  item(edit, "DoubleGeophysicalLogItem", QStringLiteral("Double Geophysical Log"), nullptr);
  item(edit, "ParagraphTextItem", QStringLiteral("Paragraph Text"), nullptr);
  item(edit, "BitmapsItem", QStringLiteral("Bitmaps"), nullptr);
  item(edit, "LinesItem", QStringLiteral("Lines"), nullptr);
  item(edit, "RectanglesItem", QStringLiteral("Rectangles"), nullptr);
  item(edit, "PolylinesItem", QStringLiteral("Polylines"), nullptr);
  item(edit, "IntersectXSectItem", QStringLiteral("Intersecting Cross-sections"), nullptr);
  item(edit, "WaterLevelItem", QStringLiteral("Water Level"), nullptr);
  item(edit, "LocationMapItem", QStringLiteral("Location Map"), cmd(&TFenceDiagramForm::LocationMapItemClick));

  // Template mode: the "Edit" menu.
  TemMenu = menu("TemMenu");
  QMenu* temEdit = TemMenu->addMenu(QStringLiteral("Edit"));
  temEdit->setObjectName(QStringLiteral("TemEditMenu"));
  item(temEdit, "TitleBarTemItem", QStringLiteral("Title Bar"), nullptr, "Edit the title bar");
  item(temEdit, "LegendTemItem", QStringLiteral("Legend"), nullptr, "Edit the legend");
  item(temEdit, "StyleItem", QStringLiteral("Cross Section"), nullptr, "Edit page area of cross-section");
  item(temEdit, "ScaleBarTemItem", QStringLiteral("Scale Bar"), cmd(&TFenceDiagramForm::ScaleBarTemBtnClick),
       "Edit the scale bar");
  item(temEdit, "LocationMapTemItem", QStringLiteral("Location Map"), cmd(&TFenceDiagramForm::LocationMapClick),
       "Edit the location map");
  item(temEdit, "ParagraphTextTemItem", QStringLiteral("Paragraph Text"), nullptr, "Edit paragraph text");
  item(temEdit, "BitmapsTemItem", QStringLiteral("Bitmaps"), nullptr, "Edit bitmaps");
  item(temEdit, "LinesTemItem", QStringLiteral("Lines"), nullptr, "Edit lines");
  item(temEdit, "RectanglesTemItem", QStringLiteral("Rectangles"), nullptr, "Edit rectangles");
  temEdit->addSeparator();
  item(temEdit, "PageLayoutItem", QStringLiteral("Page Layout"), nullptr, "Edit the page layout");

  // Section mode: the popup menu.
  XSecPopupMenu = menu("XSecPopupMenu");
  item(XSecPopupMenu, "SaveXSec", QStringLiteral("&Save"), cmd(&TFenceDiagramForm::SaveXSecClick),
       "Save changes to cross section");
  item(XSecPopupMenu, "PrintXSecPopupMenuItem", QStringLiteral("&Print"),
       cmd(&TFenceDiagramForm::PrintXSecPopupMenuItemClick), "Print cross section");
  item(XSecPopupMenu, "CloseXSecPopupMenuItem", QStringLiteral("&Close"),
       cmd(&TFenceDiagramForm::CloseXSecPopupMenuItemClick), "Close cross-section");
  XSecPopupMenu->addSeparator();
  QMenu* select = XSecPopupMenu->addMenu(QStringLiteral("Select Strata"));
  select->setObjectName(QStringLiteral("SelectStrataMenu"));
  // This item and the separator after it are the fixed head of the submenu. CreateStrataList
  // deletes everything from index 2 on and adds the current strata there, so another fixed entry
  // needs that index changed as well.
  item(select, "AddStrataPopupItem", QStringLiteral("Add Strata"), cmd(&TFenceDiagramForm::AddBtnClick));
  select->addSeparator();
  XSecPopupMenu->addSeparator();
  item(XSecPopupMenu, "DrawingOrderPopup", QStringLiteral("Drawing Order"),
       cmd(&TFenceDiagramForm::DrawingOrderBtnClick), "Change the order the strata are drawn");
  item(XSecPopupMenu, "LegendPopup", QStringLiteral("Legend"), cmd(&TFenceDiagramForm::LegendBtnClick),
       "Edit the legend");
  item(XSecPopupMenu, "TitleBarPopup", QStringLiteral("Title Bar"), nullptr, "Edit the title bar");
  item(XSecPopupMenu, "ScalesPopup", QStringLiteral("Scales"), cmd(&TFenceDiagramForm::DataBtnClick),
       "Edit the horizontal and vertical scales");
  item(XSecPopupMenu, "SampleOther", QStringLiteral("Sample Other "), nullptr);
  item(XSecPopupMenu, "TextType", QStringLiteral("Text Type "), nullptr);
  item(XSecPopupMenu, "Graph", QStringLiteral("Graph"), nullptr);
  item(XSecPopupMenu, "DoubleGraph", QStringLiteral("Double Graph"), nullptr);
  item(XSecPopupMenu, "BarGraph", QStringLiteral("Bar Graph"), nullptr);
  item(XSecPopupMenu, "GeophysicalColumn", QStringLiteral("Geophysical Log"), nullptr);
  item(XSecPopupMenu, "DoubleGeophysical", QStringLiteral("Double Geophysical Log"), nullptr);
  item(XSecPopupMenu, "ParagraphTextPopup", QStringLiteral("Paragraph Text"), nullptr, "Edit paragraph text");
  item(XSecPopupMenu, "BitmapsPopup", QStringLiteral("Bitmaps"), nullptr, "Edit bitmaps");
  item(XSecPopupMenu, "LinesPopup", QStringLiteral("Lines"), nullptr, "Edit lines");
  item(XSecPopupMenu, "RectanglesPopup", QStringLiteral("Rectangles"), nullptr, "Edit rectangles");
  item(XSecPopupMenu, "PolylinesPopup", QStringLiteral("Polylines"), nullptr);
  item(XSecPopupMenu, "InterXSection", QStringLiteral("Intersecting Cross-sections"), nullptr);
  item(XSecPopupMenu, "WaterLevelPopItem", QStringLiteral("Water Level"), nullptr);
  item(XSecPopupMenu, "LocationMapPopup", QStringLiteral("Location Map"),
       cmd(&TFenceDiagramForm::LocationMapItemClick));

  // Template mode: the popup menu.
  TemPopupMenu = menu("TemPopupMenu");
  item(TemPopupMenu, "SaveTemplatePopup", QStringLiteral("&Save"), cmd(&TFenceDiagramForm::SaveTemplateClick),
       "Save changes to the template");
  item(TemPopupMenu, "CloseTemPopupMenuItem", QStringLiteral("&Close"),
       cmd(&TFenceDiagramForm::CloseXSecPopupMenuItemClick), "Close the template");
  TemPopupMenu->addSeparator();
  item(TemPopupMenu, "TitleBarTemPopup", QStringLiteral("Title Bar"), nullptr);
  item(TemPopupMenu, "LegendTemPopup", QStringLiteral("Legend"), nullptr);
  item(TemPopupMenu, "StyleTemPopup", QStringLiteral("Cross Section"), nullptr,
       "Edit the page area of the cross section");
  item(TemPopupMenu, "ScaleBarTemPopup", QStringLiteral("Scale Bar"), cmd(&TFenceDiagramForm::ScaleBarTemBtnClick));
  item(TemPopupMenu, "LocationMapTemPopup", QStringLiteral("Location Map"), cmd(&TFenceDiagramForm::LocationMapClick));
  item(TemPopupMenu, "ParagraphTextTemPopup", QStringLiteral("Paragraph Text"), nullptr);
  item(TemPopupMenu, "BitmapsTemPopup", QStringLiteral("Bitmaps"), nullptr);
  item(TemPopupMenu, "LinesTemPopup", QStringLiteral("Lines"), nullptr);
  item(TemPopupMenu, "RectanglesTemPopup", QStringLiteral("Rectangles"), nullptr);

  // Boundary editing: the strata popup menu.
  StrataPopupMenu = menu("StrataPopupMenu");
  item(StrataPopupMenu, "EditPropertiesPopup", QStringLiteral("Edit Properties"),
       cmd(&TFenceDiagramForm::EditBtnClick));
  item(StrataPopupMenu, "DeleteStrataPopup", QStringLiteral("Delete Strata"), cmd(&TFenceDiagramForm::DeleteBtnClick));
  StrataPopupMenu->addSeparator();
  // Builds a submenu with one command for the top and one for the bottom boundary. The item names
  // are derived from the submenu's: "AddPtsTBEditPopup" gives "AddPtsTBEditPopupTop" and
  // "AddPtsTBEditPopupBottom".
  auto topBottom = [&](const char* name, const QString& caption, void (TFenceDiagramForm::*top)(QObject*),
                       void (TFenceDiagramForm::*bottom)(QObject*)) {
    QMenu* m = StrataPopupMenu->addMenu(caption);
    m->setObjectName(QString::fromLatin1(name));
    // The submenu's own entry is a QAction too. Giving it the same name lets MenuItem, which
    // searches for actions and not for menus, find it.
    m->menuAction()->setObjectName(QString::fromLatin1(name));
    // The joined name is a temporary that lives to the end of this statement. That is long enough,
    // because item copies it into the object name.
    item(m, (std::string(name) + "Top").c_str(), QStringLiteral("Top"), cmd(top));
    item(m, (std::string(name) + "Bottom").c_str(), QStringLiteral("Bottom"), cmd(bottom));
  };
  topBottom("SelectTBEditPopup", QStringLiteral("Use Existing Strata"), &TFenceDiagramForm::TopSelectClick,
            &TFenceDiagramForm::BottomSelectClick);
  topBottom("AddSegTBEditPopup", QStringLiteral("Add Boundary"), &TFenceDiagramForm::TopAddSegClick,
            &TFenceDiagramForm::BottomAddSegClick);
  // A plain item with the same caption as the submenu above. Add Points, Edit Points and Delete
  // Points come in such pairs too, so these entries can be told apart by object name but not by
  // caption.
  item(StrataPopupMenu, "AddSegEditPopup", QStringLiteral("Add Boundary"), cmd(&TFenceDiagramForm::AddSegEditPopupClick));
  topBottom("AddPtsTBEditPopup", QStringLiteral("Add Points"), &TFenceDiagramForm::TopAddPtsClick,
            &TFenceDiagramForm::BottomAddPtsClick);
  item(StrataPopupMenu, "AddPtsEditPopup", QStringLiteral("Add Points"), cmd(&TFenceDiagramForm::AddPtsEditPopupClick));
  topBottom("EditTBEditPopup", QStringLiteral("Edit Points"), &TFenceDiagramForm::TopEditClick,
            &TFenceDiagramForm::BottomEditClick);
  item(StrataPopupMenu, "EditEditPopup", QStringLiteral("Edit Points"), cmd(&TFenceDiagramForm::EditEditPopupClick));
  topBottom("DeleteTBEditPopup", QStringLiteral("Delete Points"), &TFenceDiagramForm::TopDeleteClick,
            &TFenceDiagramForm::BottomDeleteClick);
  item(StrataPopupMenu, "DeleteEditPopup", QStringLiteral("Delete Points"), cmd(&TFenceDiagramForm::DeleteEditPopupClick));
  item(StrataPopupMenu, "DoneEditPopup", QStringLiteral("Done"), cmd(&TFenceDiagramForm::DoneEditPopupClick));
  item(StrataPopupMenu, "CancelEditPopup", QStringLiteral("Cancel"), cmd(&TFenceDiagramForm::CancelEditPopupClick));
  StrataPopupMenu->addSeparator();
  item(StrataPopupMenu, "PreviousMenuItem", QStringLiteral("Previous menu"),
       cmd(&TFenceDiagramForm::PreviousMenuItemClick));
  // Called last, when all the items left without a command have been created.
  BindEditCommands();
}

// ---------------------------------------------------------------------------
// Life

void TFenceDiagramForm::FormShow() {
  // Until FormActivate sets this, resizeEvent sends no notices to the main window.
  Activated = false;
  // A scale bar of length 0 gets 25. OpenTemplateForDesign repeats this, because reading a
  // template replaces the value set here.
  if (Doc().Template.ScaleBar.Length == 0.0) Doc().Template.ScaleBar.Length = 25.0;
  // StrataCombo stays null when there is no main window or no strata bar, so its users must test
  // it.
  StrataCombo = ::MainForm && ::MainForm->StrataQuickBar() ? ::MainForm->StrataQuickBar()->StrataNames() : nullptr;
  View.Geo.ResizeStrata(0);
  const TPrefer* settings = View.Settings;
  // Missing settings or a width that is not positive give 8: a stored 0 becomes 8, a stored 12
  // stays 12. The geometry gets the same value twice below, as the width in use and as the width
  // from the settings.
  PickWidth = settings && settings->PickWidth > 0 ? settings->PickWidth : 8;
  View.Geo.PickWidth = PickWidth;
  View.Geo.SettingsPickWidth = PickWidth;
  RedrawOnResize = true;
  AdjustScales = false;
  Doc().DataOptions.ScaleBarLength = 0.0;  // the template's scale bar applies
  // Loading is on from the start, so that resizes do not repaint and MarkUnsaved does nothing
  // until a loader has put a document into the window.
  Loading = true;
  Zoom = 1.0;
  View.DeviceScaleX = 1.0;
  View.DeviceScaleY = 1.0;
  View.PointScale = 0.0;
  View.TextScale = 0.0;
  View.AxisLabelGap = 3.0;
  View.LineScale = 1.0;
  PlacementMode = 0;
  // Mode 0 means no document: mouse presses go to no tool, MarkUnsaved does nothing and closing
  // asks no question. The loaders change it to 1 for a section or 2 for a template.
  EditMode = 0;
  Saved = true;
  EditPending = false;
  BoundaryEditState = 5;
  StrataSelected = false;
  Menu = TemMenu;
  PopupMenu = TemPopupMenu;
}

// Chooses the menus and the caption for a mode but does not store it, so callers set EditMode
// themselves. Any value other than 1 gets the template menus.
void TFenceDiagramForm::SetEditMode(int mode) {
  if (mode == 1) {
    Menu = XSecMenu;
    PopupMenu = XSecPopupMenu;
    setWindowTitle(QStringLiteral("Sec: ") + Doc().DataOptions.NameID);
  } else {
    Menu = TemMenu;
    PopupMenu = TemPopupMenu;
    // The name is empty for an imported template not yet saved, which is why ImportTemplateFile
    // sets its own caption after calling SetEditMode.
    setWindowTitle(QStringLiteral("Tem: ") + Doc().Template.Name);
  }
}

void TFenceDiagramForm::SetWorldExtents() {
  // Turns the edges of the section's rectangle from pixels into real coordinates, stored as left,
  // right, top, bottom. The loaders call this after RepaintPage, so that the conversion uses the
  // geometry as just laid out.
  const TRect& fence = Doc().Template.Fence.FenceRect;
  const strata::TStrataGeometry& g = View.Geo;
  Doc().WorldExtents = {float(g.FromPixToRealX(fence.Left)), float(g.FromPixToRealX(fence.Right)),
                        float(g.FromPixToRealY(fence.Top)), float(g.FromPixToRealY(fence.Bottom))};
}

void TFenceDiagramForm::FormActivate() {
  Activated = true;
  // The strata bar serves sections only, so a template leaves it alone.
  if (EditMode == 1) ShowStrataOnQuickbar();
}

void TFenceDiagramForm::FormDeactivate() {
  if (::MainForm)
    if (QToolBar* bar = ::MainForm->Toolbar(QStringLiteral("SecToolbar"))) bar->setEnabled(true);
  NotifyMainForm();
}

void TFenceDiagramForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The MDI frame is not yet the parent in the constructor, so the connection is made at the first
  // show. The property on the frame keeps later shows from connecting again, which would run
  // FormActivate twice for one activation.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()); sub && !sub->property("cwEditorHooked").toBool()) {
    sub->setProperty("cwEditorHooked", true);
    connect(sub, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates before, Qt::WindowStates now) {
      // The signal also comes for minimizing and maximizing, so only a change of the active bit
      // counts. Maximizing an active window gives was and is both true, and neither handler runs.
      const bool was = before.testFlag(Qt::WindowActive), is = now.testFlag(Qt::WindowActive);
      if (!was && is) FormActivate();
      if (was && !is && !destroying_) FormDeactivate();
    });
  }
}

void TFenceDiagramForm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (Activated) NotifyMainForm();
}

bool TFenceDiagramForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize) {
    if (watched == Image) Overlay->resize(Image->size());
    if (ScrollBox && watched == ScrollBox->viewport()) ScrollBoxResize();
  }
  return QWidget::eventFilter(watched, event);
}

void TFenceDiagramForm::ScrollBoxResize() {
  // PageBoxSize is compared with the box RepaintPage last recorded. The tests for a size above 0
  // skip the layout steps in which the viewport has no area yet.
  const QWidget* box = ScrollBox->viewport();
  // A scroll bar that comes or goes changes the viewport but not the box the
  // page is laid out in: nothing to repaint then.
  if (!Loading && RedrawOnResize && box->width() > 0 && box->height() > 0 && PageBoxSize() != laidOutBox_)
    RepaintPage();
}

QSize TFenceDiagramForm::PageBoxSize() const {
  // The scroll box's inside less the room of both scroll bars, whether they
  // show or not. Laid out in the viewport itself, a page that needs a scroll
  // bar narrows the viewport, the page laid out again no longer needs it, the
  // viewport widens, and so on without end.
  const QSize most = ScrollBox->maximumViewportSize();
  // Some styles leave a gap between the framed contents and the scroll bars. That gap belongs to
  // the room a bar takes, and a negative spacing counts as 0.
  int spacing = 0;
  if (ScrollBox->style()->styleHint(QStyle::SH_ScrollView_FrameOnlyAroundContents, nullptr, ScrollBox))
    spacing = std::max(0, ScrollBox->style()->pixelMetric(QStyle::PM_ScrollView_ScrollBarSpacing, nullptr, ScrollBox));
  const int barWidth = ScrollBox->verticalScrollBar()->sizeHint().width() + spacing;
  const int barHeight = ScrollBox->horizontalScrollBar()->sizeHint().height() + spacing;
  // With 800 x 600 available, bars 17 thick and no gap, the box is 783 x 583. The lower limit of 1
  // keeps a very small window from giving a zero or negative size to the layout.
  return QSize(std::max(1, most.width() - barWidth), std::max(1, most.height() - barHeight));
}

void TFenceDiagramForm::closeEvent(QCloseEvent* event) {
  if (!Saved) {
    const bool section = EditMode == 1;
    const QString question =
        section ? QStringLiteral("Changes to the Cross Section have not been saved. Do you wish to save them now?")
                : QStringLiteral("Changes to the Template have not been saved. Do you wish to save them now?");
    // Without a section or template there is nothing to save, so the answer is taken as No and no
    // question is shown.
    const int answer = EditMode == 1 || EditMode == 2
                           ? plat::MessageBox(question, QStringLiteral("Warning"),
                                              plat::MB_YESNO | plat::MB_ICONWARNING, this)
                           : plat::IDNO;
    // Put aside (Escape, the question's close box): the close is cancelled
    // and the work stays, whatever asked for the close.
    if (answer == plat::IDCANCEL) {
      event->ignore();
      return;
    }
    if (answer == plat::IDYES) {
      if (section)
        SaveXSecClick(nullptr);
      else
        SaveTemplateClick(nullptr);
      // The save failed (it said why) or its name dialog was cancelled: the
      // window stays open with the work in it.
      if (!Saved) {
        event->ignore();
        return;
      }
    }
  }
  // No closes without saving; the MDI frame frees the window.
  event->accept();
}

// ---------------------------------------------------------------------------
// Loading

bool TFenceDiagramForm::OpenFenceDiagram(const QString& name) {
  Loading = true;
  CrossSection& d = Doc();
  // The document gets the room, the zoom and the scale setting of this window before it reads, so
  // that they are in place for whatever the load works out from them.
  d.PageView.Width = PageBoxSize().width();
  d.PageView.Height = PageBoxSize().height();
  d.PageView.Zoom = Zoom;
  d.AdjustScales = AdjustScales;
  CrossSection::LoadResult result = CrossSection::LoadResult::NoSection;
  try {
    result = d.OpenFenceDiagram(name);
  } catch (const std::exception& e) {
    plat::MessageBox(QString::fromUtf8(e.what()), QStringLiteral("Error"), plat::MB_OK | plat::MB_ICONERROR, this);
    return false;
  }
  // Loading is cleared only on the way to success. A caller that goes on using the window after a
  // false result clears it itself, as RefreshLodrinInformation does.
  if (result == CrossSection::LoadResult::NoSection || result == CrossSection::LoadResult::NoTemplate) return false;
  EditMode = 1;
  // EditMode is set before this and before RepaintPage, which picks the section or template page
  // layout by it.
  View.SyncSites();
  SetEditMode(1);
  Loading = false;
  CreateStrataList();
  SetQuickbarState(13);
  NotifyMainForm();
  RepaintPage();
  SetWorldExtents();
  return true;
}

bool TFenceDiagramForm::BuildCrossSectionFromTemplate(const QString& name, const QString& templateName,
                                                      const std::vector<Point_2D>& path,
                                                      const std::vector<SBorehole>& boreholes,
                                                      const std::array<float, 4>& extent) {
  Loading = true;
  CrossSection& d = Doc();
  d.PageView.Width = PageBoxSize().width();
  d.PageView.Height = PageBoxSize().height();
  d.PageView.Zoom = Zoom;
  d.AdjustScales = AdjustScales;
  CrossSection::LoadResult result = CrossSection::LoadResult::NoTemplate;
  try {
    result = d.BuildCrossSectionFromTemplate(name, templateName, path, boreholes, extent);
  } catch (const std::exception& e) {
    plat::MessageBox(QString::fromUtf8(e.what()), QStringLiteral("Error"), plat::MB_OK | plat::MB_ICONERROR, this);
    return false;
  }
  // The setting goes in with the document and is taken back here, since the build may change it.
  // This happens before the result is looked at, so the window and its document agree in every
  // case that did not throw.
  AdjustScales = d.AdjustScales;
  if (result == CrossSection::LoadResult::NoSection || result == CrossSection::LoadResult::NoTemplate) return false;
  EditMode = 1;
  View.SyncSites();
  Loading = false;
  // Only in this window until it is saved.
  Unstored = true;
  // A path of fewer than two points: the window keeps what was read, not
  // laid out; its menus and caption stay as they were.
  if (result == CrossSection::LoadResult::PathTooShort) return true;
  SetEditMode(1);
  CreateStrataList();
  SetQuickbarState(13);
  NotifyMainForm();
  RepaintPage();
  SetWorldExtents();
  return true;
}

bool TFenceDiagramForm::OpenTemplateForDesign(const QString& name) {
  Loading = true;
  CrossSection& d = Doc();
  // The template is read from the project's database, so without one there is nothing to open and
  // the document stays as it was.
  if (!d.Project.CordwaneDB) return false;
  try {
    OpenTemplate(*d.Project.CordwaneDB, name, d.Template, false);
    d.Strata = ReadTemplateLegendStrata(*d.Project.CordwaneDB, name);
  } catch (const std::exception& e) {
    plat::MessageBox(QString::fromUtf8(e.what()), QStringLiteral("Error"), plat::MB_OK | plat::MB_ICONERROR, this);
    return false;
  }
  if (d.Template.ScaleBar.Length == 0.0) d.Template.ScaleBar.Length = 25.0;
  // The unit is repaired before the scales are copied, so that the data options take theirs from
  // the repaired template.
  RepairTemplateLengthUnit();
  CopyTemplateScales(d.Template.Fence, d.DataOptions);
  // A template has no boreholes and no path of its own. What an earlier section left in the
  // document must not show on the template's page.
  d.Boreholes.clear();
  d.SectionPath.clear();
  EditMode = 2;
  View.SyncSites();
  Loading = false;
  SetEditMode(2);
  NotifyMainForm();
  RepaintPage();
  return true;
}

QString TFenceDiagramForm::DocumentName() const {
  return EditMode == 2 ? Doc().Template.Name : Doc().DataOptions.NameID;
}

// For an imported template that has no name yet this gives the name found in its file. Once it is
// saved under a name, that name is used.
QString TFenceDiagramForm::ExportName() const {
  return EditMode == 2 && Doc().Template.Name.isEmpty() ? TemplateNameInFile : DocumentName();
}

QStringList TFenceDiagramForm::BoreholeNumbers() const {
  QStringList numbers;
  for (const hole& h : Doc().Boreholes) numbers << h.BoreholeNumber;
  return numbers;
}

QString TFenceDiagramForm::LogDatabaseProblem() const {
  const CrossSectionProject& p = Doc().Project;
  return ::LogDatabaseProblem(schema::LogDatabasePath(p.Directory, p.ProjectNumber));
}

void TFenceDiagramForm::RefreshLodrinInformation() {
  if (EditMode != 1) return;
  const QString name = Doc().DataOptions.NameID;
  if (name.isEmpty()) return;
  // The section is read again as stored (the main window asked before
  // unsaved changes were given up): the window then holds what is stored.
  // Reading it again is an undo step of its own, so that an undo after it
  // does not put back the boreholes as they were read before. A log table
  // that cannot be read leaves those logs out (the reader says which, once)
  // and the section is read with every other log.
  const QString chosen = ChosenStrataName();
  // The snapshot must be taken before the reading, for it is both the undo step and the only copy
  // to go back to if the reading fails.
  SaveUndoState();
  // The crossings are not part of the snapshot; the reading makes new ones.
  std::unique_ptr<TIntersectingCrossSectionClass> crossings = std::move(Doc().Intersections);
  // On success the old crossings are freed when this function ends, as the document then has those
  // made by the reading.
  if (!OpenFenceDiagram(name)) {
    // The section could not be read (the reading has said why): the window
    // keeps the section as it held it, saved or not as it was, and no undo
    // step is left of the reading.
    Loading = false;
    // The last entry is the snapshot saved above. It is put back first and dropped from the list
    // only afterwards.
    RestoreSnapshot(View, UndoList.back());
    Doc().Intersections = std::move(crossings);
    DropLastUndoStep();
    ShowRestoredStrata(chosen);  // repaints
    return;
  }
  // Read as it was held: nothing to undo.
  DropUnchangedUndoStep();
  // The window now holds the section as stored, so it counts as saved and the "Modified" text is
  // cleared from the status bar.
  Saved = true;
  SetStatusText(2, QString());
}

// ---------------------------------------------------------------------------
// Notices to the main window

std::uintptr_t TFenceDiagramForm::MainHandle() const {
  // A handle set on the window goes before the global main form. With neither the result is 0, and
  // the callers then send nothing.
  if (MainWindowHandle) return MainWindowHandle;
  return ::MainForm ? plat::WindowHandle(::MainForm) : 0;
}

// The message carries the address of a local record, so it must be sent and handled before this
// returns. Posting it would leave a dangling pointer.
void TFenceDiagramForm::SetStatusText(int panel, QString text) {
  tagSTATUSBARMSG msg;
  msg.Panel = panel;
  msg.Text = std::move(text);
  if (const std::uintptr_t h = MainHandle())
    plat::SendMessage(h, WM_MAINFORM_STATUSBARTEXT, 0, reinterpret_cast<plat::LPARAM>(&msg));
}

void TFenceDiagramForm::MarkUnsaved() {
  // Loaders must clear Loading and set EditMode before they call this, or the call has no effect.
  if (Loading || (EditMode != 1 && EditMode != 2)) return;
  // Counts every mark, also when the document is already unsaved, so a later change can be told
  // from an earlier one where Saved alone would look the same.
  ++UnsavedMarks;
  Saved = false;
  SetStatusText(2, QStringLiteral("Modified"));
}

void TFenceDiagramForm::NotifyMainForm() {
  if (const std::uintptr_t h = MainHandle()) plat::SendMessage(h, WM_MAINFORM_CHILDCHANGED, 0, 0);
}

void TFenceDiagramForm::SetSecUndoEnabled(bool enabled) {
  // The undo buttons stay within what the main window's rules allow.
  if (::MainForm)
    for (const char* name : {"SecUndoBtn", "UndoTemplate"})
      if (QAction* a = ::MainForm->Action(QString::fromLatin1(name)))
        a->setEnabled(enabled && a->property("ruleEnabled").toBool());
}

void TFenceDiagramForm::SetStrataButtonsEnabled(bool enabled) {
  // The buttons belong to the main window's strata bar, which need not exist.
  if (!::MainForm || !::MainForm->StrataQuickBar()) return;
  for (const char* name : {"EditStrataBtn", "DeleteStrataBtn"})
    if (QToolButton* b = ::MainForm->StrataQuickBar()->Button(QString::fromLatin1(name))) b->setEnabled(enabled);
}

void TFenceDiagramForm::SetQuickbarState(int state) {
  if (::MainForm) ::MainForm->SetQuickbarState(state);
}

// ---------------------------------------------------------------------------
// Painting

void TFenceDiagramForm::RepaintPage() {
  strata::TStrataGeometry& g = View.Geo;
  // Recorded before the layout, so that a resize event caused by the new picture finds the box
  // unchanged and does not start another repaint.
  laidOutBox_ = PageBoxSize();
  g.ScrollBox.Width = laidOutBox_.width();
  g.ScrollBox.Height = laidOutBox_.height();
  // The page rectangles are worked out for the kind of page set here, so this comes before
  // SetPageRects. Every mode but 2 uses the section layout.
  g.Mode = EditMode == 2 ? strata::TStrataGeometry::TemplatePage : strata::TStrataGeometry::SectionPage;
  g.SetPageRects();
  g.SetRectSizes(false);
  // With no document loaded there are no scales to fit, so this step is skipped.
  if (EditMode == 1 || EditMode == 2) g.ResizeBitmapAndScale();
  View.Printing = false;
  PaintPage(View, nullptr, false, 1.0f);
}

void TFenceDiagramForm::ShowPicture() {
  // Reached through View.PictureChanged. The picture is set first, because its resize also fits
  // the overlay, and the overlay is then redrawn over the new page.
  Image->SetPixmap(View.Screen);
  Overlay->update();
}

// ---------------------------------------------------------------------------
// Strata list

void TFenceDiagramForm::CreateStrataList() {
  View.Geo.CreateStrataList();
  const strata::TStrataNameList& names = View.Geo.StrataNames;
  if (StrataCombo) {
    // Clearing and filling the combo box changes its current index. The blocker keeps that from
    // being taken for a choice by the user.
    const QSignalBlocker block(StrataCombo);
    StrataCombo->clear();
    StrataCombo->addItems(names.Items);
    StrataCombo->setCurrentIndex(0);
  }
  if (QMenu* select = findChild<QMenu*>(QStringLiteral("SelectStrataMenu"))) {
    // This is a copy of the list, so removing actions from the menu in the loop does not shift the
    // indices.
    const QList<QAction*> actions = select->actions();
    // Starts after the two fixed entries. With Add Strata, the separator and three strata, indices
    // 2 to 4 go.
    for (int i = 2; i < actions.size(); ++i) {
      select->removeAction(actions[i]);
      // removeAction only takes the entry out of the menu. Deleting it frees it and ends its
      // connection to SelectStrataClick.
      delete actions[i];
    }
    for (const auto& entry : names.MenuItems) {
      QAction* a = select->addAction(entry.Caption);
      // The tag travels with the action, so SelectStrataClick can tell which entry was chosen from
      // the action it is given.
      a->setData(entry.Tag);
      connect(a, &QAction::triggered, this, [this, a] { SelectStrataClick(a); });
    }
  }
  // A rebuilt list starts with no stratum selected, so the edit and delete buttons have nothing to
  // act on.
  SetStrataButtonsEnabled(false);
}

// ---------------------------------------------------------------------------
// Mouse

void TFenceDiagramForm::ImageMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
  // The position is stored before a tool runs, so that handlers without coordinates of their own
  // can read it.
  MouseX = x;
  MouseY = y;
  // In section mode only the left button reaches the tools, while template mode passes on every
  // button.
  if (EditMode == 1 && button == Qt::LeftButton)
    FenceMouseDown(button, shift, x, y);
  else if (EditMode == 2)
    TemMouseDown(button, shift, x, y);
}

void TFenceDiagramForm::ImageMouseMove(Qt::KeyboardModifiers shift, int x, int y, Qt::MouseButtons buttons) {
  MouseX = x;
  MouseY = y;
  // Moves are passed on whatever buttons are held. The section's handler also gets the button
  // state, the template's does not.
  if (EditMode == 1)
    FenceMouseMove(shift, x, y, buttons);
  else if (EditMode == 2)
    TemMouseMove(shift, x, y);
}

void TFenceDiagramForm::ImageMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
  // The right button's release finishes the line being drawn, and the repaint shows the result.
  // The event then goes on: section mode ignores it below, but template mode still passes it to
  // TemMouseUp.
  if (button == Qt::RightButton && (PlacementMode == 5 || PlacementMode == 6)) {
    EndAddingLineObject();
    RepaintPage();
  }
  MouseX = x;
  MouseY = y;
  if (EditMode == 1 && button == Qt::LeftButton)
    FenceMouseUp(button, shift, x, y);
  else if (EditMode == 2)
    TemMouseUp(button, shift, x, y);
}

// The window's meta-object code lives in this file's object, not in the
// library's shared one, so that only programs that use the window link it
// (the shell's tests have a stand-in of the same class name).
#include "moc_FenceDiagramForm.cpp"
