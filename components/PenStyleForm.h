#pragma once
// The "Line Properties" form the pen dialog (TEditPenDialog) shows: edits
// one TVornPen (colour, line style, thickness) and writes the choice back
// when the user presses OK.
#include "HelpContexts.h"
#include "VornPen.h"

#include <QDialog>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QSlider;
class TPenPreview;
class TShape;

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
