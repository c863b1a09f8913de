#pragma once
// The lines dialog "Edit Lines": edits a copy of a page's line list one line
// at a time (end points in page units, pen, optional arrowhead).
//
// The caller fills Lines and LineIndex, runs the form through
// plat::ShowModal and, on mrOk, takes Lines back.
#include "LinePositionGrid.h"
#include "PageObjectRecords.h"

#include <QDialog>
#include <vector>

class QAbstractButton;
class QLabel;
class QPushButton;
class QSpinBox;
class TRecordNavigator;
class TEditPenDialog;
class TPenPreview;
class TRadioGroup;
namespace recordstep {
enum class Step;
}

class TAddLineForm : public QDialog {
  Q_OBJECT
public:
  explicit TAddLineForm(QWidget* owner = nullptr);

  std::vector<SLine> Lines;
  int LineIndex = 0;

  TLinePositionGrid* PositionGrid;
  TRadioGroup* Orientation;  // "Diagonal", "Horizontal", "Vertical"
  QPushButton* LineStyleBtn;
  TPenPreview* LinePreview;
  TRadioGroup* ArrowHead;    // "No", "Yes"
  TRadioGroup* ArrowPosition; // "End", "Start"
  QLabel* ArrowSizeLabel;
  QSpinBox* ArrowSize;
  TRecordNavigator* Navigator;
  QAbstractButton* StartBtn;
  QAbstractButton* PrevBtn;
  QAbstractButton* NextBtn;
  QAbstractButton* EndBtn;
  QAbstractButton* InsertBtn;
  QAbstractButton* DeleteBtn;
  QPushButton* OkBtn;
  QPushButton* CancelBtn;
  QPushButton* HelpBtn;
  TEditPenDialog* EditPenDialog;

  void ShowLine();
  bool StoreLine();

  void FormActivate();
  void OkBtnClick();
  void StartBtnClick();
  void PrevBtnClick();
  void NextBtnClick();
  void EndBtnClick();
  void InsertBtnClick();
  void DeleteBtnClick();
  void OrientationClick();
  void ArrowHeadClick();
  void LineStyleBtnClick();
  void HelpBtnClick();

protected:
  void showEvent(QShowEvent* event) override;

private:
  bool hasLine() const { return LineIndex >= 0 && LineIndex < int(Lines.size()); }
  void showPen(const TVornPen& pen);
  void showDefaults();
  // Stores the shown line and shows the one the step leads to.
  void stepTo(recordstep::Step step);
};
