#pragma once
// The pen dialog: edits one TVornPen (colour, line style, thickness) on the
// "Line Properties" form (TPenStyleForm) and writes the choice back when the
// user presses OK.
#include "VornPen.h"

#include <QObject>

class TPenPreview;

// Non-visual pen dialog. Set Pen before every Execute; the dialog never owns it.
class TEditPenDialog : public QObject {
  Q_OBJECT
public:
  explicit TEditPenDialog(QObject* owner = nullptr) : QObject(owner) {}
  TVornPen* Pen = nullptr;
  // Shows the form; true when the user closed it with OK (the record then
  // holds the choice). Without a Pen nothing is shown and the result is false.
  bool Execute();
};

// Shows a pen in a preview: colour, width and style.
void ShowPen(TPenPreview& preview, const TVornPen& pen);
// Lets the user edit pen in the pen dialog, then shows it in preview (in
// either case).
void EditPen(TEditPenDialog& dialog, TVornPen& pen, TPenPreview& preview);
