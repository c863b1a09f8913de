// The section's Edit menu and popup commands that open a list dialog or a
// column-kind dialog, and which of those items the two menus show.
#include "editor/FenceDiagramForm.h"

#include "Dialogs.h"
#include "Prefer.h"
#include "drawing/FenceView.h"
#include "editor/LogBitmapsForm.h"
#include "editor/CrossSectionOptionsForm.h"
#include "editor/AddLineForm.h"
#include "editor/IntersectingXSectForm.h"
#include "editor/ParagraphTextForm.h"
#include "intersections/IntersectingCrossSectionClass.h"
#include "editor/PolyLineSeams.h"
#include "editor/RectangleForm.h"
#include "editor/WaterLevelClass.h"
#include "coldialogs/ColumnTypeFormBase.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>

// ---------------------------------------------------------------------------
// Page-object list dialogs

void TFenceDiagramForm::EditParagraphList(std::vector<SParaText>& list, int index) {
  TParagraphTextForm form(this);
  // The dialog edits a copy, so cancelling leaves the document's list as it was.
  form.Paragraphs = list;
  form.ParagraphIndex = index;
  form.Settings = View.Settings;
  if (plat::ShowModal(form) != plat::mrOk) return;
  // The undo state has to be saved before the list is replaced, or it would hold the new content.
  // DropUnchangedUndoStep comes after the replacement because only then can old and new be
  // compared; it removes the step when OK changed nothing.
  SaveUndoState();
  list = std::move(form.Paragraphs);
  DropUnchangedUndoStep();
  RepaintPage();
}

void TFenceDiagramForm::EditBitmapList(std::vector<SBitmap>& list, int index) {
  TLogBitmapsForm form(this);
  form.Bitmaps = list;
  form.BitmapIndex = index;
  // The dialog gets the view's bitmap folder as well; otherwise the steps and their order are
  // those of EditParagraphList.
  form.BitmapFolder = View.BitmapFolder;
  if (plat::ShowModal(form) != plat::mrOk) return;
  SaveUndoState();
  list = std::move(form.Bitmaps);
  DropUnchangedUndoStep();
  RepaintPage();
}

void TFenceDiagramForm::EditLineList(std::vector<SLine>& list, int index) {
  TAddLineForm form(this);
  form.Lines = list;
  form.LineIndex = index;
  // The starter line goes into the dialog's copy only. Cancel therefore leaves the document's list
  // empty, while OK stores whatever lines the dialog then holds.
  if (form.Lines.empty()) {
    // A first line to edit: both ends at the origin, black, solid, width 1,
    // no arrowhead (at the end, size 8).
    SLine first;
    first.Pen.Color = 0;
    first.Pen.Style = 0;
    first.Pen.Width = 1;
    first.ArrowSize = 8;
    form.Lines.push_back(first);
    // The caller's index cannot refer to a line in an empty list, so the dialog is pointed at the
    // one just added.
    form.LineIndex = 0;
  }
  if (plat::ShowModal(form) != plat::mrOk) return;
  SaveUndoState();
  list = std::move(form.Lines);
  DropUnchangedUndoStep();
  RepaintPage();
}

void TFenceDiagramForm::EditRectangleList(std::vector<SRectangle>& list, int index, bool fillFirst) {
  TRectangleForm form(this);
  form.Rectangles = list;
  form.CurrentRectangle = index;
  if (form.Rectangles.empty()) {
    SRectangle first;
    // fillFirst affects this starter rectangle alone, never rectangles already in the list. The
    // section's wrapper passes false and the template's passes true.
    first.FillRect = fillFirst;
    first.Pen.Color = 0;
    first.Pen.Style = 0;
    first.Pen.Width = 1;
    first.FillColor = 0xFFFFFF;
    form.Rectangles.push_back(first);
  }
  if (plat::ShowModal(form) != plat::mrOk) return;
  SaveUndoState();
  list = std::move(form.Rectangles);
  DropUnchangedUndoStep();
  RepaintPage();
}

// These wrappers only choose the list; the dialog, undo and repaint steps are shared. The index is
// the entry the dialog starts on.
void TFenceDiagramForm::EditParagraphs(int index) { EditParagraphList(Doc().Paragraphs, index); }
void TFenceDiagramForm::EditBitmaps(int index) { EditBitmapList(Doc().Bitmaps, index); }
void TFenceDiagramForm::EditLines(int index) { EditLineList(Doc().Lines, index); }
void TFenceDiagramForm::EditRectangles(int index) { EditRectangleList(Doc().Rectangles, index, false); }

// The template's own page objects, edited in the same dialogs.
void TFenceDiagramForm::EditTemParagraphs(int index) { EditParagraphList(Doc().Template.Paragraphs, index); }
void TFenceDiagramForm::EditTemBitmaps(int index) { EditBitmapList(Doc().Template.Bitmaps, index); }
void TFenceDiagramForm::EditTemLines(int index) { EditLineList(Doc().Template.Lines, index); }
void TFenceDiagramForm::EditTemRectangles(int index) { EditRectangleList(Doc().Template.Rectangles, index, true); }

// A menu command carries no picked object, so the dialog starts at index 0. The line and rectangle
// editors also cope with an empty list by adding a starter entry.
void TFenceDiagramForm::ParagraphTextTemPopupMenuItemClick(QObject*) { EditTemParagraphs(0); }
void TFenceDiagramForm::BitmapsTemPopupMenuItemClick(QObject*) { EditTemBitmaps(0); }
void TFenceDiagramForm::LinesTemPopupMenuItemClick(QObject*) { EditTemLines(0); }
void TFenceDiagramForm::RectanglesTemPopupMenuItemClick(QObject*) { EditTemRectangles(0); }

void TFenceDiagramForm::ParagraphTextClick(QObject*) { EditParagraphs(0); }
void TFenceDiagramForm::BitmapsMenuClick(QObject*) { EditBitmaps(0); }
void TFenceDiagramForm::LinesMenuItemClick(QObject*) { EditLines(0); }
void TFenceDiagramForm::RectanglesMenuItemClick(QObject*) { EditRectangles(0); }

void TFenceDiagramForm::WaterLevelItemClick(QObject*) {
  // Without a water-level object the command does nothing. EditAll runs the whole edit, so no list
  // is copied or assigned here.
  if (TWaterLevelClass* levels = WaterLevelObjectOf(View)) {
    levels->EditAll();
    DropUnchangedUndoStep();  // OK without a change
  }
}

void TFenceDiagramForm::StyleBtnClick(QObject*) {
  // The template designer's section-area edit also arrives here, by triggering StyleItem, and is
  // subject to the same mode check.
  if (EditMode != 2) return;
  // The dialog call is given the document's own template and options rather than local copies.
  // Saving the undo state after it returned would be too late, so the save is handed in as a
  // callback.
  if (!EditCrossSectionStyle(this, Doc().Template, Doc().DataOptions, [this] { SaveUndoState(); })) return;
  // The page laid out again first: it fits the elevations that the dialog
  // handed over as the template stores them, so that a dialog left as it
  // was leaves the document as it was.
  RepaintPage();
  DropUnchangedUndoStep();
}

// ---------------------------------------------------------------------------
// Column kinds

void TFenceDiagramForm::EditColumnKind(const QString& kindKey) {
  // Boreholes and options are copied so that a cancelled dialog leaves the document alone. The
  // fence of the template is passed directly.
  std::vector<hole> boreholes = Doc().Boreholes;
  DataOptions options = Doc().DataOptions;
  if (EditColumnTypes(this, kindKey, Doc().Template.Fence, boreholes, options)) {
    SaveUndoState();
    Doc().Boreholes = std::move(boreholes);
    Doc().DataOptions = options;
    DropUnchangedUndoStep();
    // Runs after the new boreholes are in the document, so that the view is synchronized with them
    // and not with the replaced vector.
    View.SyncSites();
  }
  // Outside the condition on purpose of order: the page is repainted after a cancelled dialog too.
  RepaintPage();
}

// The keys passed here are a different set from the kind names in kKindItems: "GEOPHYSICAL" opens
// the dialog, while "Geophysical Log" is compared with the fence's slots. The two cannot be
// interchanged.
void TFenceDiagramForm::TextTypeClick(QObject*) { EditColumnKind(QStringLiteral("TEXT")); }
void TFenceDiagramForm::SampleOtherClick(QObject*) { EditColumnKind(QStringLiteral("SAMPLEOTHER")); }
void TFenceDiagramForm::GeophysicalColumnClick(QObject*) { EditColumnKind(QStringLiteral("GEOPHYSICAL")); }
void TFenceDiagramForm::GraphClick(QObject*) { EditColumnKind(QStringLiteral("GRAPH")); }
void TFenceDiagramForm::BarGraphClick(QObject*) { EditColumnKind(QStringLiteral("BARGRAPH")); }
void TFenceDiagramForm::DoubleGeophysicalClick(QObject*) { EditColumnKind(QStringLiteral("DOUBLE GEOPHYSICAL")); }
void TFenceDiagramForm::DoubleGraphClick(QObject*) { EditColumnKind(QStringLiteral("DOUBLE GRAPH")); }

void TFenceDiagramForm::InterXSectionClick(QObject*) {
  // Missing settings count as switched off. CrossingsCommandShown treats them the same way and
  // keeps the command visible, so the user can reach this message.
  if (!View.Settings || !View.Settings->CreateInterSections) {
    plat::MessageBox(QStringLiteral("The generation of Cross-Section intersections is currently turned off. "
                                    "Check Preferences."),
                     QStringLiteral("Intersections Turned off"), plat::MB_OK, this);
    return;
  }
  TIntersectingXSectForm form(this);
  TIntersectingCrossSectionClass* crossings = Doc().Intersections.get();
  // A section without crossings still opens the dialog, with nothing filled in, and its result is
  // then ignored.
  if (crossings) form.Crossings = crossings->Crossings;
  if (plat::ShowModal(form) != plat::mrOk) return;
  // The choice is stored with the next save of the section: a changed
  // choice makes the section unsaved, so that closing it asks.
  if (crossings) {
    // The sizes are compared first, which also protects the loop: with 3 stored and 4 returned,
    // changed is already true and no element is read. With equal sizes, entries are compared by
    // position and the loop stops at the first differing ShowXSection.
    bool changed = crossings->Crossings.size() != form.Crossings.size();
    for (std::size_t i = 0; !changed && i < form.Crossings.size(); ++i)
      changed = crossings->Crossings[i].ShowXSection != form.Crossings[i].ShowXSection;
    // The list is stored whether or not a flag differs, but the section is marked unsaved only for
    // a difference in size or in ShowXSection. The comparison must come before this assignment.
    crossings->Crossings = form.Crossings;
    if (changed) MarkUnsaved();
    RepaintPage();
  }
}

bool TFenceDiagramForm::CrossingsCommandShown() const {
  // With the setting off the command stays offered and says that it is off;
  // with it on, it needs the section's crossings.
  const bool on = View.Settings && View.Settings->CreateInterSections;
  return !on || Doc().Intersections != nullptr;
}

bool TFenceDiagramForm::ColumnKindInUse(const QString& kind) const {
  const SFence& f = Doc().Template.Fence;
  // The match is exact, including case and spaces. With slots "Text", "Graph" and "Graph", the
  // Text and Graph items are shown and "Bar Graph" is not.
  return kind == f.SlotKind(0) || kind == f.SlotKind(1) || kind == f.SlotKind(2);
}

namespace {

// A menu entry by name: an item, or the entry of a named submenu.
QAction* EntryOf(const QWidget& window, const char* name) {
  const QString n = QString::fromLatin1(name);
  if (auto* a = window.findChild<QAction*>(n)) return a;
  if (auto* m = window.findChild<QMenu*>(n)) return m->menuAction();
  return nullptr;
}

// Ties one column kind to its two menu items: popup and main are object names, and kind is the
// text compared with the fence's slot kinds.
struct KindItem {
  const char* popup;
  const char* main;
  const char* kind;
};

// Both menu updates walk this table. A new kind needs a row here and, in BindEditCommands, a bind
// for each of its two names; without the row its items keep whatever visibility they had.
constexpr KindItem kKindItems[] = {
    {"SampleOther", "SampleOtherItem", "Sample Other"},
    {"TextType", "TextTypeItem", "Text"},
    {"Graph", "GraphItem", "Graph"},
    {"BarGraph", "BarGraphItem", "Bar Graph"},
    {"GeophysicalColumn", "GeophysicalLogItem", "Geophysical Log"},
    {"DoubleGeophysical", "DoubleGeophysicalLogItem", "Double Geophysical Log"},
    {"DoubleGraph", "DoubleGraphItem", "Double Graph"},
};

} // namespace

// Runs just before either XSecPopupMenu or StrataPopupMenu opens, so the items match the current
// document and selection.
void TFenceDiagramForm::XSecPopupMenuPopup() {
  if (QAction* cancel = MenuItem(QStringLiteral("CancelEditPopup"))) cancel->setEnabled(EditPending);
  // Layers have a top and a bottom: the items with "Top"/"Bottom" submenus;
  // the other kinds have one boundary: the single items.
  const int position = StrataCombo ? StrataCombo->currentIndex() : View.Geo.StrataNames.ItemIndex;
  // Turns a position in the name list into an index into Strata, the opposite direction to
  // ReverseStrataNamesIndex in ImageDblClick. The two numbers differ, so position must not be used
  // on Strata directly.
  const int index = View.Geo.GetStrataNamesIndex(position);
  // With no valid stratum, for example index -1, the boundary items keep the visibility from the
  // last time the menu opened.
  if (index >= 0 && index < int(Doc().Strata.size())) {
    const bool layer = Doc().Strata[std::size_t(index)].StrataType == 0;
    // The two groups get opposite visibility, so one set of boundary commands shows at a time.
    // EntryOf is used because a name may belong to a submenu.
    for (const char* name : {"AddSegEditPopup", "AddPtsEditPopup", "EditEditPopup", "DeleteEditPopup"})
      if (QAction* a = EntryOf(*this, name)) a->setVisible(!layer);
    for (const char* name :
         {"SelectTBEditPopup", "AddSegTBEditPopup", "AddPtsTBEditPopup", "EditTBEditPopup", "DeleteTBEditPopup"})
      if (QAction* a = EntryOf(*this, name)) a->setVisible(layer);
  }
  if (QAction* a = MenuItem(QStringLiteral("InterXSection"))) a->setVisible(CrossingsCommandShown());
  // Disabled rather than hidden when there is nothing to edit, unlike the crossing and column-kind
  // items around it.
  if (QAction* a = MenuItem(QStringLiteral("WaterLevelPopItem"))) a->setEnabled(HasWaterLevels());
  for (const KindItem& k : kKindItems)
    if (QAction* a = MenuItem(QString::fromLatin1(k.popup))) a->setVisible(ColumnKindInUse(QString::fromLatin1(k.kind)));
}

bool TFenceDiagramForm::HasWaterLevels() {
  const TWaterLevelClass* levels = WaterLevelObjectOf(View);
  // Both lists must have entries; a missing object or either list being empty gives false.
  return levels && !levels->Polylines.empty() && !levels->WaterLevels.empty();
}

// The main-menu counterpart of XSecPopupMenuPopup. It applies the same tests to the items'
// main-menu names, and runs before XSecMenu or its edit submenu opens.
void TFenceDiagramForm::XSecMenuChange() {
  if (QAction* a = MenuItem(QStringLiteral("IntersectXSectItem"))) a->setVisible(CrossingsCommandShown());
  // The water-level dialog edits the section's water-level lines: there must
  // be one. Deleting a stratum needs a stratum chosen in the strata list.
  if (QAction* a = MenuItem(QStringLiteral("WaterLevelItem"))) a->setEnabled(HasWaterLevels());
  const int position = StrataCombo ? StrataCombo->currentIndex() : View.Geo.StrataNames.ItemIndex;
  // Position 0 does not stand for a stratum, just as ImageDblClick skips positions of 0 or less.
  // Position 1 is the first that enables the command, and -1, an empty combo box selection,
  // disables it.
  if (QAction* a = MenuItem(QStringLiteral("DeleteStrataItem"))) a->setEnabled(position > 0);
  for (const KindItem& k : kKindItems)
    if (QAction* a = MenuItem(QString::fromLatin1(k.main))) a->setVisible(ColumnKindInUse(QString::fromLatin1(k.kind)));
}

// Meant to run once for a form, after its menus exist. Names that are not found are skipped, and a
// second run would connect the handlers again, so that one click ran a command twice.
void TFenceDiagramForm::BindEditCommands() {
  const auto bind = [this](const char* name, void (TFenceDiagramForm::*op)(QObject*)) {
    if (QAction* a = MenuItem(QString::fromLatin1(name))) {
      // The handlers receive a null sender, so a handler bound here must not rely on it. Passing
      // this as the context ends the connection when the form is destroyed.
      connect(a, &QAction::triggered, this, [this, op] { (this->*op)(nullptr); });
      // Enabling here is only the starting state: the water-level items are set again each time
      // their menu opens.
      a->setEnabled(true);
    }
  };
  // The section's "Edit" menu.
  bind("SampleOtherItem", &TFenceDiagramForm::SampleOtherClick);
  bind("TextTypeItem", &TFenceDiagramForm::TextTypeClick);
  bind("GraphItem", &TFenceDiagramForm::GraphClick);
  bind("DoubleGraphItem", &TFenceDiagramForm::DoubleGraphClick);
  bind("BarGraphItem", &TFenceDiagramForm::BarGraphClick);
  bind("GeophysicalLogItem", &TFenceDiagramForm::GeophysicalColumnClick);
  bind("DoubleGeophysicalLogItem", &TFenceDiagramForm::DoubleGeophysicalClick);
  bind("ParagraphTextItem", &TFenceDiagramForm::ParagraphTextClick);
  bind("BitmapsItem", &TFenceDiagramForm::BitmapsMenuClick);
  bind("LinesItem", &TFenceDiagramForm::LinesMenuItemClick);
  bind("RectanglesItem", &TFenceDiagramForm::RectanglesMenuItemClick);
  bind("PolylinesItem", &TFenceDiagramForm::PolylineBtnClick);
  bind("WaterLevelItem", &TFenceDiagramForm::WaterLevelItemClick);
  bind("IntersectXSectItem", &TFenceDiagramForm::InterXSectionClick);
  // The section popup.
  bind("SampleOther", &TFenceDiagramForm::SampleOtherClick);
  // The popup items lead to the same handlers as the Edit menu. Their names have to agree with the
  // popup column of kKindItems, as the names above do with its main column.
  bind("TextType", &TFenceDiagramForm::TextTypeClick);
  bind("Graph", &TFenceDiagramForm::GraphClick);
  bind("DoubleGraph", &TFenceDiagramForm::DoubleGraphClick);
  bind("BarGraph", &TFenceDiagramForm::BarGraphClick);
  bind("GeophysicalColumn", &TFenceDiagramForm::GeophysicalColumnClick);
  bind("DoubleGeophysical", &TFenceDiagramForm::DoubleGeophysicalClick);
  bind("PolylinesPopup", &TFenceDiagramForm::PolylineBtnClick);
  bind("WaterLevelPopItem", &TFenceDiagramForm::WaterLevelItemClick);
  bind("InterXSection", &TFenceDiagramForm::InterXSectionClick);
  bind("ParagraphTextPopup", &TFenceDiagramForm::ParagraphTextClick);
  bind("BitmapsPopup", &TFenceDiagramForm::BitmapsMenuClick);
  bind("LinesPopup", &TFenceDiagramForm::LinesMenuItemClick);
  bind("RectanglesPopup", &TFenceDiagramForm::RectanglesMenuItemClick);
  // The header lines of the section.
  bind("TitleBarItem", &TFenceDiagramForm::TitleBarBtnClick);
  bind("TitleBarPopup", &TFenceDiagramForm::TitleBarBtnClick);
  // Template mode.
  bind("TitleBarTemItem", &TFenceDiagramForm::TitleBarTemBtnClick);
  bind("TitleBarTemPopup", &TFenceDiagramForm::TitleBarTemBtnClick);
  bind("LegendTemItem", &TFenceDiagramForm::LegendTemBtnClick);
  bind("LegendTemPopup", &TFenceDiagramForm::LegendTemBtnClick);
  bind("PageLayoutItem", &TFenceDiagramForm::PageLayoutItemClick);
  // The item is enabled whatever the mode; StyleBtnClick itself returns unless EditMode is 2.
  bind("StyleItem", &TFenceDiagramForm::StyleBtnClick);
  bind("StyleTemPopup", &TFenceDiagramForm::StyleBtnClick);
  bind("ParagraphTextTemItem", &TFenceDiagramForm::ParagraphTextTemPopupMenuItemClick);
  bind("BitmapsTemItem", &TFenceDiagramForm::BitmapsTemPopupMenuItemClick);
  bind("LinesTemItem", &TFenceDiagramForm::LinesTemPopupMenuItemClick);
  bind("RectanglesTemItem", &TFenceDiagramForm::RectanglesTemPopupMenuItemClick);
  bind("ParagraphTextTemPopup", &TFenceDiagramForm::ParagraphTextTemPopupMenuItemClick);
  bind("BitmapsTemPopup", &TFenceDiagramForm::BitmapsTemPopupMenuItemClick);
  bind("LinesTemPopup", &TFenceDiagramForm::LinesTemPopupMenuItemClick);
  bind("RectanglesTemPopup", &TFenceDiagramForm::RectanglesTemPopupMenuItemClick);
  // aboutToShow is emitted before the menu appears, so visibility is settled by the time the user
  // sees it. Both popups share one update, which finds items by name.
  if (XSecPopupMenu) connect(XSecPopupMenu, &QMenu::aboutToShow, this, [this] { XSecPopupMenuPopup(); });
  if (StrataPopupMenu) connect(StrataPopupMenu, &QMenu::aboutToShow, this, [this] { XSecPopupMenuPopup(); });
  if (XSecMenu) connect(XSecMenu, &QMenu::aboutToShow, this, [this] { XSecMenuChange(); });
  // The edit submenu is looked up by name and hooked separately, so its items are also refreshed
  // when it opens without XSecMenu opening first.
  if (QMenu* edit = findChild<QMenu*>(QStringLiteral("XSecEditMenu")))
    connect(edit, &QMenu::aboutToShow, this, [this] { XSecMenuChange(); });
}
