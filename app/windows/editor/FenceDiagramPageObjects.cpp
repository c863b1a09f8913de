// Page-object editing on the section page (picking, hovering, moving and
// resizing existing objects, placing new ones), as the mouse tools hand it
// over in page hundredths, through the window's page-object tool. Polylines
// and water levels (placement modes 5 and 6) are drawn point by point by
// their own objects.
#include "editor/FenceDiagramForm.h"

#include "Canvas.h"
#include "Dialogs.h"
#include "editor/LogBitmapsForm.h"
#include "editor/AddLineForm.h"
#include "editor/PageObjectMouse.h"
#include "editor/ParagraphTextForm.h"
#include "editor/PolyLineClass.h"
#include "editor/PolyLineSeams.h"
#include "editor/RectangleForm.h"
#include "editor/WaterLevelClass.h"

#include <QPainter>

namespace {

// Opens a list dialog on `list` at `index`; on OK the list takes the dialog's.
template <class Form, class List>
bool RunListDialog(Form& form, List& list, List& formList, int& formIndex, int index) {
  formList = list;
  formIndex = index;
  if (plat::ShowModal(form) != plat::mrOk) return false;
  list = std::move(formList);
  return true;
}

} // namespace

TPageObjectMouse& TFenceDiagramForm::PageObjectTool() {
  if (pageObjects_) return *pageObjects_;
  TPageObjectHost host;
  host.SetCursor = [this](Qt::CursorShape shape) {
    if (QWidget* page = Overlay ? Overlay->parentWidget() : nullptr) page->setCursor(shape);
  };
  host.SetStatusText = [this](const QString& text) { SetStatusText(0, text); };
  host.UpdateOverlay = [this] {
    if (Overlay) Overlay->update();
  };
  host.CaptureMouse = [this](bool capture) {
    QWidget* page = Overlay ? Overlay->parentWidget() : nullptr;
    if (!page) return;
    if (capture)
      page->grabMouse();
    else
      page->releaseMouse();
  };
  host.RepaintPage = [this] { RepaintPage(); };
  // The tool takes its snapshots at the press; whether a change follows is
  // known at the release or when the new object's dialog ends.
  host.SaveUndoState = [this] { TakeUndoSnapshot(); };
  host.EditObject = [this](TPageObjectKind kind, int index) {
    switch (kind) {
    case TPageObjectKind::Paragraph: EditParagraphs(index); break;
    case TPageObjectKind::Bitmap: EditBitmaps(index); break;
    case TPageObjectKind::Line: EditLines(index); break;
    case TPageObjectKind::Rectangle: EditRectangles(index); break;
    case TPageObjectKind::TitleBar: TitleBarBtnClick(); break;
    case TPageObjectKind::Legend: LegendBtnClick(); break;
    case TPageObjectKind::LocationMap: LocationMapItemClick(); break;
    default: break;
    }
  };
  host.CompleteNewObject = [this](TPageObjectKind kind, int index) -> bool {
    // A template being designed takes the object into its own lists.
    CrossSection& doc = Doc();
    const bool designing = EditMode == 2;
    auto& paragraphs = designing ? doc.Template.Paragraphs : doc.Paragraphs;
    auto& bitmaps = designing ? doc.Template.Bitmaps : doc.Bitmaps;
    auto& lines = designing ? doc.Template.Lines : doc.Lines;
    auto& rectangles = designing ? doc.Template.Rectangles : doc.Rectangles;
    bool added = false;
    switch (kind) {
    case TPageObjectKind::Paragraph: {
      TParagraphTextForm form(this);
      form.Settings = View.Settings;
      added = RunListDialog(form, paragraphs, form.Paragraphs, form.ParagraphIndex, index);
      break;
    }
    case TPageObjectKind::Bitmap: {
      TLogBitmapsForm form(this);
      form.BitmapFolder = View.BitmapFolder;
      added = RunListDialog(form, bitmaps, form.Bitmaps, form.BitmapIndex, index);
      break;
    }
    case TPageObjectKind::Line: {
      TAddLineForm form(this);
      added = RunListDialog(form, lines, form.Lines, form.LineIndex, index);
      break;
    }
    case TPageObjectKind::Rectangle: {
      TRectangleForm form(this);
      added = RunListDialog(form, rectangles, form.Rectangles, form.CurrentRectangle, index);
      break;
    }
    default: break;
    }
    if (added) MarkUnsaved();
    return added;
  };
  host.EndPlacement = [this] {
    PlacementMode = 0;
    if (QWidget* page = Overlay ? Overlay->parentWidget() : nullptr) page->setCursor(Qt::ArrowCursor);
  };
  pageObjects_ = std::make_unique<TPageObjectMouse>(View, std::move(host));
  return *pageObjects_;
}

void TFenceDiagramForm::SyncObjectFlags() {
  ObjectSizing = pageObjects_ && pageObjects_->ObjectSizing;
  ObjectMoving = pageObjects_ && pageObjects_->ObjectMoving;
}

void TFenceDiagramForm::PickPageObject(int px, int py) {
  PageObjectTool().PickPageObject(px, py);
  SyncObjectFlags();
}

void TFenceDiagramForm::HoverPageObject(int px, int py) { PageObjectTool().HoverPageObject(px, py); }

void TFenceDiagramForm::TrackObjectSizing(int px, int py) { PageObjectTool().TrackObjectSizing(px, py); }

void TFenceDiagramForm::TrackObjectMove(int px, int py) { PageObjectTool().TrackObjectMove(px, py); }

// A press and release that left the object where it was (or as large as
// it was) changed nothing: the press's snapshot goes, the section is not
// marked.
void TFenceDiagramForm::EndObjectSizing(int px, int py) {
  PageObjectTool().EndObjectSizing(px, py);
  SyncObjectFlags();
  EndObjectDrag();
}

void TFenceDiagramForm::EndObjectMove(int px, int py) {
  PageObjectTool().EndObjectMove(px, py);
  SyncObjectFlags();
  EndObjectDrag();
}

void TFenceDiagramForm::EndObjectDrag() {
  const std::size_t steps = UndoList.size();
  DropUnchangedUndoStep();
  if (UndoList.size() == steps) MarkUnsaved();
}

TPolyLineClass* TFenceDiagramForm::PlacedLineObject() {
  if (PlacementMode == 5) return PolylineObjectOf(View);
  if (PlacementMode == 6) return WaterLevelObjectOf(View);
  return nullptr;
}

void TFenceDiagramForm::AddPageObjectMouseDown(int px, int py) {
  if (TPolyLineClass* line = PlacedLineObject()) {
    AddLineObjectPoint(View, *line, MouseX, MouseY);
    return;
  }
  if (PlacementMode >= 1 && PlacementMode <= 4) PageObjectTool().AddPageObjectMouseDown(PlacementMode, px, py);
  SyncObjectFlags();
}

void TFenceDiagramForm::AddPageObjectMouseMove(int px, int py) {
  if (TPolyLineClass* line = PlacedLineObject()) {
    if (line->Adding) line->AddingMouseMove(MouseX, MouseY);
    return;
  }
  if (PlacementMode >= 1 && PlacementMode <= 4) PageObjectTool().AddPageObjectMouseMove(PlacementMode, px, py);
}

void TFenceDiagramForm::AddPageObjectMouseUp(int px, int py) {
  if (TPolyLineClass* line = PlacedLineObject()) {
    if (line->Adding) line->AddingMouseUp(MouseX, MouseY);
    return;
  }
  if (PlacementMode >= 1 && PlacementMode <= 4) PageObjectTool().AddPageObjectMouseUp(PlacementMode, px, py);
  SyncObjectFlags();
}

void TFenceDiagramForm::DrawToolFeedback(QPainter& painter) {
  plat::Canvas canvas(painter);
  if (TWaterLevelClass* w = WaterLevelObjectOf(View)) w->DrawFeedback(canvas);
  if (TPolyLineClass* p = PolylineObjectOf(View)) p->DrawFeedback(canvas);
  if (pageObjects_) pageObjects_->DrawFeedback(canvas);
}
