#pragma once
// The pen dialog: edits one TVornPen (colour, line style, thickness) on the
// "Line Properties" form and writes the choice back when the user presses OK.
#include "HelpContexts.h"
#include "Color.h"
#include "VornPen.h"

#include <QDialog>
#include <QObject>
#include <QWidget>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QSlider;
class TPenPreview;

// A filled rounded square showing a colour.
class TShape : public QWidget {
  Q_OBJECT
public:
  explicit TShape(QWidget* parent = nullptr) : QWidget(parent) {}
  TColor BrushColor() const { return brushColor_; }
  void SetBrushColor(TColor color);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  TColor brushColor_ = clWhite;
};

// The "Line Properties" form. Its controls are public so that callers and
// tests can work them as a user would.
class TPenStyleForm : public QDialog {
  Q_OBJECT
public:
  explicit TPenStyleForm(QWidget* owner = nullptr);

  // The record being edited; written only by OKBtnClick.
  TVornPen* Pen = nullptr;
  plat::HelpContext HelpContext = plat::HelpContext::LineProperties;

  QFrame* Panel1;
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QLabel* Label4;
  QComboBox* LineStyle;
  QSlider* Thickness;
  QPushButton* EditColor;
  TShape* ColorRect;
  TPenPreview* PenPreview;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
  QPushButton* HelpBtn;

  // Sets the controls from the pen; runs each time the form is shown.
  void FormActivate();
  void LineStyleChange();
  void ThicknessChange();
  void EditColorClick();
  void OKBtnClick();
  void HelpBtnClick();

protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
};

// The form while the pen dialog shows it; nullptr otherwise.
extern TPenStyleForm* PenStyleForm;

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
