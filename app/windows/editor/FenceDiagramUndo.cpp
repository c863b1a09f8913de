// Undo snapshots of the editor window.
#include "editor/FenceDiagramUndo.h"

#include "drawing/FenceView.h"
#include "editor/FenceDiagramForm.h"
#include "editor/PolyLineSeams.h"
#include "MessageNumbers.h"

#include <QAction>
#include <QComboBox>

TXSectionBackup TakeSnapshot(TFenceView& view) {
  const CrossSection& d = view.Doc;
  TXSectionBackup b;
  b.PageTemplate = d.Template;
  b.PathPoints = d.SectionPath;
  b.SectionOptions = d.DataOptions;
  b.StrataList = d.Strata;  // copies carry no hit regions
  b.LegendStrataList = d.LegendStrata;
  b.ProjectStrataList = d.ProjectStrataList;
  b.HoleList = d.Boreholes;
  if (const TPolyLineClass* lines = PolylineObjectOf(view)) b.PolylineData = lines->GetPolylines();
  if (const TWaterLevelClass* levels = WaterLevelObjectOf(view)) b.WaterLevelData = levels->GetWaterLevelBackUp();
  b.ScrollPageRect = view.Geo.LastPageRect;
  b.WorldExtents = d.WorldExtents;
  b.ParagraphList = d.Paragraphs;
  b.BitmapList = d.Bitmaps;
  b.LineList = d.Lines;
  b.RectangleList = d.Rectangles;
  b.HeaderList = d.FenceHeaders;
  b.HoleLocationList = d.KeyMapBoreholes;
  b.EditLine = view.Geo.EditLine;
  return b;
}

void RestoreSnapshot(TFenceView& view, const TXSectionBackup& b) {
  CrossSection& d = view.Doc;
  d.Template = b.PageTemplate;
  d.SectionPath = b.PathPoints;
  d.DataOptions = b.SectionOptions;
  d.Strata = b.StrataList;
  d.LegendStrata = b.LegendStrataList;
  d.ProjectStrataList = b.ProjectStrataList;
  d.Boreholes = b.HoleList;
  if (TPolyLineClass* lines = PolylineObjectOf(view)) lines->SetPolylines(b.PolylineData);
  if (TWaterLevelClass* levels = WaterLevelObjectOf(view)) levels->SetWaterLevelBackUp(b.WaterLevelData);
  view.Geo.LastPageRect = b.ScrollPageRect;
  d.WorldExtents = b.WorldExtents;
  d.Paragraphs = b.ParagraphList;
  d.Bitmaps = b.BitmapList;
  d.Lines = b.LineList;
  d.Rectangles = b.RectangleList;
  d.FenceHeaders = b.HeaderList;
  d.KeyMapBoreholes = b.HoleLocationList;
  view.Geo.EditLine = b.EditLine;
  view.SyncSites();
}

bool SameAsSnapshot(TFenceView& view, const TXSectionBackup& b) {
  const CrossSection& d = view.Doc;
  const TPolyLineClass* lines = PolylineObjectOf(view);
  const TWaterLevelClass* levels = WaterLevelObjectOf(view);
  return d.Template == b.PageTemplate && d.SectionPath == b.PathPoints && d.DataOptions == b.SectionOptions &&
         d.Strata == b.StrataList && d.LegendStrata == b.LegendStrataList &&
         d.ProjectStrataList == b.ProjectStrataList && d.Boreholes == b.HoleList &&
         (!lines || lines->GetPolylines() == b.PolylineData) &&
         (!levels || levels->GetWaterLevelBackUp() == b.WaterLevelData) && d.WorldExtents == b.WorldExtents &&
         d.Paragraphs == b.ParagraphList && d.Bitmaps == b.BitmapList && d.Lines == b.LineList &&
         d.Rectangles == b.RectangleList && d.FenceHeaders == b.HeaderList &&
         d.KeyMapBoreholes == b.HoleLocationList;
}

// ---------------------------------------------------------------------------
// The window's commands

void TFenceDiagramForm::TakeUndoSnapshot() {
  UndoList.push_back(TakeSnapshot(View));
  LastStepMark.reset();
  SetSecUndoEnabled(true);
}

void TFenceDiagramForm::SaveUndoState() {
  const bool savedBefore = Saved;
  const int marksBefore = UnsavedMarks;
  TakeUndoSnapshot();
  // Every command takes its snapshot just before it writes its change, and
  // only once the user has confirmed it (a cancelled dialog takes none).
  MarkUnsaved();
  LastStepMark = TStepMark{UndoList.size(), savedBefore, marksBefore, UnsavedMarks};
}

void TFenceDiagramForm::DropLastUndoStep() {
  if (UndoList.empty()) return;
  const std::size_t last = UndoList.size() - 1;
  if (DrawingStart) std::erase(DrawingStart->OwnSnapshots, last);
  UndoList.pop_back();
  SetSecUndoEnabled(!UndoList.empty());
  // Nothing else has marked the document since the snapshot did: it is as
  // saved as it was before.
  if (LastStepMark && LastStepMark->Depth == last + 1 && LastStepMark->MarksAfter == UnsavedMarks) {
    UnsavedMarks = LastStepMark->MarksBefore;
    Saved = LastStepMark->SavedBefore;
    if (Saved) SetStatusText(2, QString());
  }
  LastStepMark.reset();
  if (StepSnapshotDepth > UndoList.size()) StepSnapshotDepth = 0;
}

void TFenceDiagramForm::DropUnchangedUndoStep() {
  if (!UndoList.empty() && SameAsSnapshot(View, UndoList.back())) DropLastUndoStep();
}

void TFenceDiagramForm::DropStepSnapshot() {
  if (StepSnapshotDepth != 0 && StepSnapshotDepth == UndoList.size()) DropLastUndoStep();
  StepSnapshotDepth = 0;
}

void TFenceDiagramForm::UndoLastChange(QObject*) {
  if (UndoList.empty()) {
    SetSecUndoEnabled(false);
    return;
  }
  // The stratum chosen for editing, by name: its place in the list may be
  // another one in the restored document, or it may not be there at all.
  const QString chosen = ChosenStrataName();
  // What the document is stored as is no change to undo: a Save As or a
  // new template password made since the snapshot stays.
  const QString name = Doc().DataOptions.NameID;
  const QString templateName = Doc().Template.Name;
  const QString password = Doc().Template.Password;
  RestoreSnapshot(View, UndoList.back());
  Doc().DataOptions.NameID = name;
  if (EditMode == 2) {
    Doc().Template.Name = templateName;
    Doc().Template.Password = password;
  }
  EditLineBackup = View.Geo.EditLine;
  UndoList.pop_back();
  // With the last change taken back there is nothing left to undo.
  SetSecUndoEnabled(!UndoList.empty());
  // The snapshot a step of a boundary edit took is gone: Cancel has none
  // to take back.
  LastStepMark.reset();
  StepSnapshotDepth = 0;
  // The document is no longer what was last saved.
  MarkUnsaved();
  if (EditMode == 1)
    ShowRestoredStrata(chosen);  // repaints
  else
    RepaintPage();
}

QString TFenceDiagramForm::ChosenStrataName() const {
  if (EditMode != 1 || StrataPosition() <= 0) return QString();
  const int i = GetStrataNamesIndex(StrataPosition());
  return i >= 0 && i < int(Doc().Strata.size()) ? Doc().Strata[std::size_t(i)].StrataName : QString();
}

// The strata list, its selection and the quickbar from the restored
// document: the chosen stratum stays chosen where it is still there,
// otherwise nothing is chosen and an edit of its boundaries ends.
void TFenceDiagramForm::ShowRestoredStrata(const QString& chosen) {
  CreateStrataList();
  int position = 0;
  if (!chosen.isEmpty()) {
    const auto& strata = Doc().Strata;
    for (std::size_t i = 0; i < strata.size(); ++i)
      if (!strata[i].Hidden && SameStrataName(strata[i].StrataName, chosen)) {
        position = ReverseStrataNamesIndex(int(i));
        break;
      }
  }
  if (StrataCombo) {
    const QSignalBlocker block(StrataCombo);
    StrataCombo->setCurrentIndex(position);
  }
  View.Geo.StrataNames.ItemIndex = position;
  if (position == 0 && BoundaryEditState != 5) {
    DeleteSegmentRegions();
    BoundaryEditState = 5;
    FinishBoundaryEdit();
    LastEditStep = 0;
    DrawingStart.reset();
  }
  StrataNamesChange(nullptr);  // repaints the page unless a load is under way
  if (Loading) RepaintPage();
  ShowStrataOnQuickbar();
}
