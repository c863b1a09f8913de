// The editor window's section and template commands: save, zoom, the
// dialogs of the section's scales, legend, title bar, strata and drawing
// order, and the template's title bar, scale bar and location-map blocks.
#include "editor/FenceDiagramForm.h"

#include "Database.h"
#include "Dialogs.h"
#include "editor/DrawingOrderForm.h"
#include "editor/LegendForm.h"
#include "editor/MapExtentsForm.h"
#include "editor/ScaleBarForm.h"
#include "editor/CrossSectionDataForm.h"
#include "editor/TemplateNameForm.h"
#include "strataform/StrataForm.h"
#include "shell/CrossSecName.h"
#include "shell/MainForm.h"
#include "templates/KeyMapForm.h"
#include "templates/TemplateStore.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>

// ---------------------------------------------------------------------------
// Save

namespace {

// Whether the project holds a section of this name (names differ only by
// more than letter case, as the name dialog sees them).
bool SectionNameInUse(plat::Database* dataDb, const QString& name) {
  // With no project database there are no stored rows to clash with, so the answer is false and
  // the query below can rely on a valid pointer.
  if (!dataDb) return false;
  // NOCASE makes the comparison ignore letter case: a stored "North A" counts as a match for
  // "NORTH a".
  plat::Query q(dataDb, QStringLiteral("SELECT COUNT(*) FROM XFence WHERE NameID = :N COLLATE NOCASE"));
  q.SetParam(QStringLiteral("N"), name);
  q.Open();
  return q.AsInteger(0) > 0;
}

} // namespace

// Shared by Save and Save As. An exception is shown to the user and turned into false; a plain
// false from the document passes through without a message here. Title, Unstored and Saved are
// left to the callers, which touch them only after true.
bool TFenceDiagramForm::SaveSectionAs(const QString& name, bool saveAs) {
  // Taken before the save, so the old name can be put back even if the save had already changed
  // NameID when it failed.
  const QString before = Doc().DataOptions.NameID;
  bool ok = false;
  try {
    ok = Doc().SaveCrossSection(name, saveAs);
  } catch (const std::exception& e) {
    plat::MessageBox(QString::fromUtf8(e.what()), QStringLiteral("Error"), plat::MB_OK | plat::MB_ICONERROR, this);
    ok = false;
  }
  // A failed save leaves the document under its old name and unsaved.
  if (!ok) Doc().DataOptions.NameID = before;
  return ok;
}

// Saves in place when the section's own name is free to use, and otherwise hands over to Save As.
// Any way out before the flags are set leaves the section marked as it was.
void TFenceDiagramForm::SaveXSecClick(QObject* sender) {
  if (EditMode != 1) return;
  const QString name = Doc().DataOptions.NameID;
  // The name belongs to another section: a stored one, when this section
  // is not stored under it yet, or one open in another window. Saving
  // would replace that section's rows: a name is asked for instead.
  bool nameTaken = ::MainForm && SectionOpenElsewhere(*::MainForm, name, this);
  try {
    // The database is asked only while Unstored is set. A section already stored would find its
    // own row, and every ordinary save would then end in the name dialog.
    nameTaken = nameTaken || (Unstored && SectionNameInUse(Doc().Project.DataDB, name));
  } catch (const std::exception&) {
    nameTaken = true;  // cannot tell: ask for a name rather than risk another section
  }
  if (name.isEmpty() || nameTaken) {
    // Save As sets the flags itself when it succeeds. The return keeps a cancelled name dialog
    // from falling through to the save under the taken name.
    SaveAsXSecClick(sender);
    return;
  }
  if (!SaveSectionAs(name, false)) return;
  Unstored = false;
  Saved = true;
  SetStatusText(2, QString());
  if (EditBase) RecordEditBase();  // what is stored now
}

// Each step depends on the one before: a cancelled dialog or a failed save returns early, so the
// title and the flags change only once the section is stored under the new name.
void TFenceDiagramForm::SaveAsXSecClick(QObject*) {
  if (EditMode != 1) return;
  QString name;
  if (!RunCrossSectionNameDialog(name)) return;
  if (!SaveSectionAs(name, true)) return;
  setWindowTitle(QStringLiteral("Sec: ") + name);
  Unstored = false;
  Saved = true;
  SetStatusText(2, QString());
  if (EditBase) RecordEditBase();  // what is stored now
}

void TFenceDiagramForm::SaveTemplateClick(QObject*) {
  if (EditMode != 2 || !Doc().Project.CordwaneDB) return;
  STemplate& tem = Doc().Template;
  // A template without a name has nothing to be saved under, so the name is asked for first. The
  // handler ignores its sender, which is why nullptr will do.
  if (tem.Name.isEmpty()) {
    SaveAsTemplateClick(nullptr);
    return;
  }
  if (!SaveTemplate(*Doc().Project.CordwaneDB, tem.Name, false, tem, Doc().Strata)) return;
  Saved = true;
  SetStatusText(2, QString());
}

void TFenceDiagramForm::SaveAsTemplateClick(QObject*) {
  if (EditMode != 2 || !Doc().Project.CordwaneDB) return;
  QString name;
  if (!RunTemplateNameDialog(name)) return;
  if (!SaveTemplate(*Doc().Project.CordwaneDB, name, true, Doc().Template, Doc().Strata)) return;
  setWindowTitle(QStringLiteral("Tem: ") + name);
  SetStatusText(0, QString());
  SetStatusText(2, QString());
  Saved = true;
}

// Stores the password by saving the whole template under its present name. False means no template
// mode, no program database, no name yet, or a refused save.
bool TFenceDiagramForm::StoreTemplatePassword(const QString& storedPassword) {
  if (EditMode != 2 || !Doc().Project.CordwaneDB) return false;
  STemplate& tem = Doc().Template;
  if (tem.Name.isEmpty()) return false;
  const QString before = tem.Password;
  // The password has to be in the template before the call, because SaveTemplate writes what the
  // template holds. When it returns false, the previous password is put back so that the window
  // does not show one that was not stored.
  tem.Password = storedPassword;
  if (!SaveTemplate(*Doc().Project.CordwaneDB, tem.Name, false, tem, Doc().Strata)) {
    tem.Password = before;
    return false;
  }
  // The whole template went to the database, pending design changes too:
  // the window now holds what is stored.
  Saved = true;
  return true;
}

// ---------------------------------------------------------------------------
// Print and close through the main window

void TFenceDiagramForm::PrintXSecPopupMenuItemClick(QObject*) {
  if (::MainForm) ::MainForm->FilePrintItemClick();
}

void TFenceDiagramForm::CloseXSecPopupMenuItemClick(QObject*) {
  if (::MainForm) ::MainForm->CloseClick(nullptr);
}

// ---------------------------------------------------------------------------
// Zoom

void TFenceDiagramForm::ZoomInBtnClick(QObject*) {
  // Zoom is a factor, with 1.0 for 100 percent, so one click goes from 1.0 to 1.25.
  Zoom += 0.25;
  RepaintPage();
}

void TFenceDiagramForm::ZoomOutBtnClick(QObject*) {
  // A quarter is taken off only above 0.25, which keeps the factor greater than zero: 0.5 goes to
  // 0.25, and the next click does nothing.
  if (Zoom <= 0.25) return;
  Zoom -= 0.25;
  RepaintPage();
}

void TFenceDiagramForm::ZoomClick(QObject*, int zoomTag) {
  // The tag is a percentage: 150 gives 1.5. Zero and negative tags are ignored, since they would
  // give a page of no size or a mirrored scale.
  if (zoomTag <= 0) return;
  Zoom = zoomTag / 100.0;
  RepaintPage();
}

// ---------------------------------------------------------------------------
// Section dialogs

void TFenceDiagramForm::DataBtnClick(QObject*) {
  // The dialog works on a copy. The undo snapshot comes after OK, so Cancel leaves no undo step,
  // and before the assignment, so it holds the old values; the step is dropped again if nothing
  // changed. The other dialog commands here follow the same order.
  DataOptions working = Doc().DataOptions;
  if (!RunScalesDialog(working)) return;
  SaveUndoState();
  Doc().DataOptions = working;
  DropUnchangedUndoStep();
  // NameID is one of the options just replaced, so the title is rebuilt from it.
  setWindowTitle(QStringLiteral("Sec: ") + Doc().DataOptions.NameID);
  RepaintPage();
}

void TFenceDiagramForm::LegendBtnClick(QObject*) {
  // Only the legend's own list is edited; the section's strata go to the dialog as read-only
  // input.
  std::vector<StrataStruct> legend = Doc().LegendStrata;
  if (!RunLegendDialog(legend, Doc().Strata)) return;
  SaveUndoState();
  Doc().LegendStrata = std::move(legend);
  DropUnchangedUndoStep();
  RepaintPage();
}

void TFenceDiagramForm::TitleBarBtnClick(QObject*) {
  std::vector<SFenceHeader> headers = Doc().FenceHeaders;
  if (!RunHeaderLinesDialog(headers)) return;
  SaveUndoState();
  Doc().FenceHeaders.clear();
  Doc().FenceHeaders = std::move(headers);
  DropUnchangedUndoStep();
  RepaintPage();
}

void TFenceDiagramForm::DrawingOrderBtnClick(QObject*) {
  std::vector<StrataStruct> strata = Doc().Strata;
  if (!RunDrawingOrderDialog(strata)) return;
  SaveUndoState();
  Doc().Strata = std::move(strata);
  DropUnchangedUndoStep();
  // The order of the strata vector has changed, so the names list is rebuilt to make its positions
  // lead to the right strata again.
  CreateStrataList();
  RepaintPage();
}

void TFenceDiagramForm::AddBtnClick(QObject*) {
  std::vector<StrataStruct> strata = Doc().Strata;
  // The blank entry stands for the stratum to be added; RunAddStrataDialog strips it before
  // filling the form. With four strata, five are passed on and the form is prepared with the first
  // four.
  strata.emplace_back();
  if (!RunAddStrataDialog(strata)) return;
  SaveUndoState();
  // The new stratum stays last: strata are painted in list order, so it is
  // drawn over the strata of its kind that are already there.
  Doc().Strata = std::move(strata);
  CreateStrataList();
  // Converts the last vector index into a position in the names list, which is not the same
  // number. CreateStrataList must have run first, so that the list already knows the new stratum.
  int position = ReverseStrataNamesIndex(int(Doc().Strata.size()) - 1);
  // A hidden stratum is not selected; the selection falls back to position 0, which stands for no
  // stratum.
  if (Doc().Strata.empty() || Doc().Strata.back().Hidden) position = 0;
  if (StrataCombo) StrataCombo->setCurrentIndex(position);
  // The combo box and the drawing geometry each keep a selected position. Both are set to the same
  // value before StrataNamesChange runs.
  View.Geo.StrataNames.ItemIndex = position;
  StrataNamesChange(nullptr);
  PopupMenu = StrataPopupMenu;
  for (const char* name : {"SelectTBEditPopup", "AddSegTBEditPopup"})
    if (QAction* a = MenuItem(QString::fromLatin1(name))) a->setEnabled(true);
  StrataStruct& added = Doc().Strata.back();
  const bool hasSegments = !added.Segments.empty();
  const bool topPoints = hasSegments && !added.Segments[0].Top.Points.empty();
  // The first segment starts with its top line only. Its bottom line has no points after this, so
  // the "Bottom" menu items below are switched off in every case.
  if (hasSegments) added.Segments[0].Bottom.Points.clear();
  // Each name stands for three menu items: the plain one, one ending in "Top" and one ending in
  // "Bottom". A first segment with top points enables the first two; without any segment all three
  // are off.
  for (const char* name : {"AddPtsTBEditPopup", "DeleteTBEditPopup", "EditTBEditPopup"}) {
    if (QAction* a = MenuItem(QString::fromLatin1(name))) a->setEnabled(hasSegments);
    if (QAction* a = MenuItem(QString::fromLatin1(name) + QStringLiteral("Top"))) a->setEnabled(topPoints);
    if (QAction* a = MenuItem(QString::fromLatin1(name) + QStringLiteral("Bottom"))) a->setEnabled(false);
  }
  for (const char* name : {"DoneEditPopup", "CancelEditPopup", "AddPtsEditPopup", "EditEditPopup", "DeleteEditPopup"})
    if (QAction* a = MenuItem(QString::fromLatin1(name))) a->setEnabled(false);
  RepaintPage();
  SetQuickbarState(11);
}

void TFenceDiagramForm::EditBtnClick(QObject*) {
  // This is a position in the names list, not an index into Strata. The geometry's own position
  // serves when there is no combo box.
  const int position = StrataCombo ? StrataCombo->currentIndex() : View.Geo.StrataNames.ItemIndex;
  std::vector<StrataStruct> strata = Doc().Strata;
  if (!RunEditStrataDialog(strata, position)) return;
  SaveUndoState();
  Doc().Strata = std::move(strata);
  DropUnchangedUndoStep();
  // Rebuilding the list comes before selecting, so that the edited stratum's position is applied
  // to the new list and not lost with the old one.
  CreateStrataList();
  if (StrataCombo) StrataCombo->setCurrentIndex(position);
  View.Geo.StrataNames.ItemIndex = position;
  StrataNamesChange(nullptr);
  PopupMenu = StrataPopupMenu;
  SetQuickbarState(10);
}

void TFenceDiagramForm::DeleteBtnClick(QObject*) {
  const int position = StrataCombo ? StrataCombo->currentIndex() : View.Geo.StrataNames.ItemIndex;
  // Position 0 is not a stratum, and a combo box without a selection reports -1; neither can be
  // deleted.
  if (position <= 0) return;
  // Translates the list position into a vector index. The range check that follows protects every
  // later use of sel.
  const int sel = View.Geo.GetStrataNamesIndex(position);
  std::vector<StrataStruct>& strata = Doc().Strata;
  if (sel < 0 || sel >= int(strata.size())) return;
  const QString name = strata[sel].StrataName;
  bool deleteAll = true;
  // A stratum with several segments gets two questions. Yes here leads on to the final
  // confirmation, while No switches to picking a single segment. With one segment or none, only
  // the final confirmation appears.
  if (strata[sel].Segments.size() > 1 &&
      plat::MessageBox(QStringLiteral("Delete all segments of strata ") + name + QStringLiteral("?"),
                       QStringLiteral("Warning - Deleting All Segments"), plat::MB_YESNO | plat::MB_ICONERROR,
                       this) != plat::IDYES) {
    // The segment to delete is picked on the page: its segments become
    // pickable and the next release on one of them asks about it.
    deleteAll = false;
    CreateSegmentRegions();
    SetStatusText(0, QStringLiteral("Select segment to delete"));
    BoundaryEditState = 6;
  }
  if (deleteAll &&
      plat::MessageBox(QStringLiteral("Are you sure you want to delete strata ") + name + QStringLiteral("?"),
                       QStringLiteral("Warning - Deleting Strata"), plat::MB_YESNO | plat::MB_ICONERROR,
                       this) == plat::IDYES) {
    // The snapshot precedes the legend renumbering, the line takeover and the erase, so one undo
    // brings back all three.
    SaveUndoState();
    // Closes the gap in the legend order; -1 means not in the legend. With indices 0, 1, 2, 3 and
    // the stratum at 1 deleted, 2 becomes 1 and 3 becomes 2. The deleted entry is lowered too, but
    // it is erased below.
    const int k = strata[sel].IndexForLegend;
    if (k != -1)
      for (StrataStruct& s : strata)
        if (s.IndexForLegend != -1 && s.IndexForLegend >= k) s.IndexForLegend -= 1;
    // The strata that borrow its lines keep them as their own lines.
    View.Geo.TakeOverBorrowedLines(sel);
    // Erasing comes after the takeover, which needs sel to still point at this stratum. Later
    // strata then move down one index, so the names list has to be rebuilt.
    strata.erase(strata.begin() + sel);
    CreateStrataList();
    StrataNamesChange(nullptr);
    PopupMenu = XSecPopupMenu;
    RepaintPage();
  }
  SetQuickbarState(12);
}

// ---------------------------------------------------------------------------
// Template blocks

void TFenceDiagramForm::TitleBarTemBtnClick(QObject*) {
  // Title bar and header lines come from one dialog and are stored behind one snapshot, so a
  // single undo reverts both.
  STitle title = Doc().Template.TitleBar;
  std::vector<STitleHeaders> headers = Doc().Template.Headers;
  if (!RunTitleBarDialog(title, headers)) return;
  // OK without a change is no change: no undo step, nothing to save.
  if (title == Doc().Template.TitleBar && headers == Doc().Template.Headers) return;
  SaveUndoState();
  Doc().Template.TitleBar = title;
  Doc().Template.Headers = std::move(headers);
  RepaintPage();
}

void TFenceDiagramForm::ScaleBarTemBtnClick(QObject*) {
  SScaleBar bar = Doc().Template.ScaleBar;
  if (!RunScaleBarDialog(bar)) return;
  SaveUndoState();
  Doc().Template.ScaleBar = bar;
  DropUnchangedUndoStep();
  RepaintPage();
}

// Edits the template's key map block. The extents of the section's map lie in DataOptions and are
// changed by LocationMapItemClick.
void TFenceDiagramForm::LocationMapClick(QObject*) {
  SKeyMap keyMap = Doc().Template.KeyMap;
  if (!RunKeyMapDialog(keyMap)) return;
  SaveUndoState();
  Doc().Template.KeyMap = keyMap;
  DropUnchangedUndoStep();
  RepaintPage();
}

// ---------------------------------------------------------------------------
// The dialogs

bool TFenceDiagramForm::RunCrossSectionNameDialog(QString& name) {
  // A missing project database gives the same false as Cancel, and in both cases the caller's name
  // stays untouched.
  if (!Doc().Project.DataDB) return false;
  TCrossSecName form(*Doc().Project.DataDB, this);
  if (plat::ShowModal(form) != plat::mrOk) return false;
  name = form.NameEdit->text();
  return true;
}

bool TFenceDiagramForm::RunMapExtentsDialog(DataOptions& options) { return EditMapExtents(options, this); }

bool TFenceDiagramForm::RunScalesDialog(DataOptions& options) {
  // An empty optional means the dialog was not accepted; options is overwritten only with a full
  // result.
  const std::optional<DataOptions> edited = AskCrossSectionScales(options, this);
  if (!edited) return false;
  options = *edited;
  return true;
}

bool TFenceDiagramForm::RunLegendDialog(std::vector<StrataStruct>& legendStrata,
                                        const std::vector<StrataStruct>& strata) {
  TLegendForm form(Doc().Project.DataDB, Doc().Project.CordwaneDB, this);
  // The form receives copies of both lists, and only the legend list is taken back after OK.
  form.StrataList = strata;
  form.LegendStrataList = legendStrata;
  if (plat::ShowModal(form) != plat::mrOk) return false;
  legendStrata = std::move(form.LegendStrataList);
  return true;
}

bool TFenceDiagramForm::RunDrawingOrderDialog(std::vector<StrataStruct>& strata) {
  TDrawingOrderForm form(this);
  form.WorkingStrata = strata;
  if (plat::ShowModal(form) != plat::mrOk) return false;
  strata = std::move(form.WorkingStrata);
  return true;
}

namespace {
// The master project list, which also holds the symbol libraries.
plat::Database* MasterListDb() { return ::MainForm ? ::MainForm->ProjectsDB.get() : nullptr; }
} // namespace

// On OK the vector is replaced by the form's complete list, existing strata included, so the
// caller can assign it to the document as it stands.
bool TFenceDiagramForm::RunAddStrataDialog(std::vector<StrataStruct>& strata) {
  // The command appended the new stratum; the dialog appends its own.
  const std::vector<StrataStruct> section(strata.begin(), strata.empty() ? strata.end() : strata.end() - 1);
  TStrataForm form(StrataFormEnvFor(View, MasterListDb()), this);
  form.PrepareAdd(section);
  if (plat::ShowModal(form) != plat::mrOk) return false;
  strata = std::move(form.StrataList);
  return true;
}

bool TFenceDiagramForm::RunEditStrataDialog(std::vector<StrataStruct>& strata, int position) {
  TStrataForm form(StrataFormEnvFor(View, MasterListDb()), this);
  // The position is handed on as it came from the names list, without conversion to a vector
  // index.
  form.PrepareEdit(strata, position);
  if (plat::ShowModal(form) != plat::mrOk) return false;
  strata = std::move(form.StrataList);
  return true;
}

bool TFenceDiagramForm::RunScaleBarDialog(SScaleBar& scaleBar) {
  const std::optional<SScaleBar> edited = EditScaleBar(scaleBar, this);
  if (!edited) return false;
  scaleBar = *edited;
  return true;
}

bool TFenceDiagramForm::RunTemplateNameDialog(QString& name) {
  // The name dialog needs the program database by reference, so the pointer is tested before it is
  // dereferenced.
  if (!Doc().Project.CordwaneDB) return false;
  const std::optional<QString> chosen = AskTemplateName(*Doc().Project.CordwaneDB, this);
  if (!chosen) return false;
  name = *chosen;
  return true;
}

bool TFenceDiagramForm::RunKeyMapDialog(SKeyMap& keyMap) {
  const std::optional<SKeyMap> edited = EditKeyMap(keyMap, this);
  if (!edited) return false;
  keyMap = *edited;
  return true;
}
