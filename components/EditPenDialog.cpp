/*
 * Runs the pen form modally on a record owned by the caller, then shows that record in a preview.
 */
#include "EditPenDialog.h"

#include "Dialogs.h"
#include "PenPreview.h"
#include "PenStyleForm.h"

#include <memory>

bool TEditPenDialog::Execute() {
  if (!Pen) return false;
  bool ok = false;
  // An exception counts as a cancel, and the shared form pointer is cleared below on that path
  // too.
  try {
    auto form = std::make_unique<TPenStyleForm>();
    PenStyleForm = form.get();
    form->Pen = Pen;
    ok = plat::ShowModal(*form) == plat::mrOk;
  } catch (...) {
    ok = false;
  }
  PenStyleForm = nullptr;
  return ok;
}

void ShowPen(TPenPreview& preview, const TVornPen& pen) {
  preview.SetPenColor(pen.Color);
  preview.SetPenWidth(pen.Width);
  preview.SetPenStyle(pen.Style);
}

void EditPen(TEditPenDialog& dialog, TVornPen& pen, TPenPreview& preview) {
  dialog.Pen = &pen;
  dialog.Execute();
  dialog.Pen = nullptr;
  ShowPen(preview, pen);
}
