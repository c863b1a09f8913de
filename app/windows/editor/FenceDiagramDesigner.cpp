// Template mode's mouse: the add tools place the template's own page
// objects, otherwise the template designer picks, moves and resizes the
// template's blocks and objects; every pointer move shows the position
// under it.
#include "editor/FenceDiagramForm.h"

#include "Dialogs.h"
#include "editor/PageObjectMouse.h"
#include "editor/TemplateDesigner.h"

#include <QAction>
#include <QWidget>

// Converts pointer pixels to page coordinates and hands them to one of two receivers: the
// page-object add methods while PlacementMode is nonzero, or the template designer while it is
// zero. The designer is built on first use and kept in designer_; its callbacks capture this form,
// so the form has to outlive it. During a drag, IsSizing and then IsMoving decide which tracking
// or ending method gets the event. Edits come back through EditElement, which opens a list dialog
// or triggers a menu action.
TTemplateDesigner& TFenceDiagramForm::Designer() {
  if (designer_) return *designer_;
  TTemplateDesignerHost host;
  host.SetCursor = [this](Qt::CursorShape shape) { SetImageCursor(shape); };
  host.SetStatusText = [this](const QString& text) { SetStatusText(0, text); };
  host.RepaintPage = [this] { RepaintPage(); };
  host.SaveUndoState = [this] { SaveUndoState(); };
  host.EditElement = [this](TPageObjectKind kind, int index) {
    const auto command = [this](const char* item) {
      // A name that is not found is skipped silently, so renaming one of these menu items would
      // make its block's edit do nothing. TitleBarTemItem, LegendTemItem and StyleItem get their
      // handlers in BindEditCommands.
      if (QAction* action = MenuItem(QString::fromLatin1(item))) action->trigger();
    };
    switch (kind) {
    case TPageObjectKind::Paragraph: EditTemParagraphs(index); break;
    case TPageObjectKind::Bitmap: EditTemBitmaps(index); break;
    case TPageObjectKind::Line: EditTemLines(index); break;
    case TPageObjectKind::Rectangle: EditTemRectangles(index); break;
    // The blocks' dialogs are the template menu's own commands.
    case TPageObjectKind::TitleBar: command("TitleBarTemItem"); break;
    case TPageObjectKind::Legend: command("LegendTemItem"); break;
    case TPageObjectKind::SectionArea: command("StyleItem"); break;
    case TPageObjectKind::ScaleBar: command("ScaleBarTemItem"); break;
    case TPageObjectKind::LocationMap: command("LocationMapTemItem"); break;
    default: break;
    }
  };
  host.Refuse = [this](const QString& caption, const QString& text) {
    plat::MessageBox(text, caption, plat::MB_OK | plat::MB_ICONERROR, this);
  };
  designer_ = std::make_unique<TTemplateDesigner>(View, PageObjectTool(), std::move(host));
  return *designer_;
}

bool TFenceDiagramForm::PageDragInProgress() const {
  // A null pageObjects_ means that no drag can be under way, and the test keeps the flags from
  // being read through it.
  return pageObjects_ && (pageObjects_->ObjectSizing || pageObjects_->ObjectMoving || pageObjects_->AddButtonDown);
}

// The add tools of the template page: paragraph, bitmap, line, rectangle.
static bool TemplateAddTool(std::uint8_t mode) { return mode >= 1 && mode <= 4; }

void TFenceDiagramForm::TemMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
  if (button != Qt::LeftButton) return;
  const int px = View.Geo.FromPixToPageX(x);
  const int py = View.Geo.FromPixToPageY(y);
  // A nonzero mode outside 1 to 4 swallows the press: mode 5 adds nothing here and also keeps the
  // designer from picking an object.
  if (PlacementMode != 0) {
    if (TemplateAddTool(PlacementMode)) AddPageObjectMouseDown(px, py);
    return;
  }
  Designer().TemEditButtonDown(px, py);
}

void TFenceDiagramForm::TemMouseMove(Qt::KeyboardModifiers, int x, int y) {
  const int px = View.Geo.FromPixToPageX(x);
  const int py = View.Geo.FromPixToPageY(y);
  TTemplateDesigner& designer = Designer();
  if (PlacementMode != 0) {
    if (TemplateAddTool(PlacementMode)) AddPageObjectMouseMove(px, py);
  } else if (designer.IsSizing()) {
    designer.TemTrackSizing(px, py);
  } else if (designer.IsMoving()) {
    designer.TemTrackMove(px, py);
  } else {
    designer.TemEditMouseMove(px, py);
  }
  // Reached in each branch, even for a placement mode that ignores the move. PositionText takes
  // the raw pixels, not px and py.
  SetStatusText(1, PositionText(x, y));
}

void TFenceDiagramForm::TemMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
  if (button != Qt::LeftButton) return;
  const int px = View.Geo.FromPixToPageX(x);
  const int py = View.Geo.FromPixToPageY(y);
  TTemplateDesigner& designer = Designer();
  if (PlacementMode != 0) {
    if (TemplateAddTool(PlacementMode)) AddPageObjectMouseUp(px, py);
  } else if (designer.IsSizing()) {
    // Sizing is tested before moving, as in TemMouseMove, so a drag ends in the same state that
    // tracked it. A release with neither active does nothing.
    designer.TemEndSizing(px, py);
  } else if (designer.IsMoving()) {
    designer.TemEndMove(px, py);
  }
}
