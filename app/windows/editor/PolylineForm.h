#pragma once
// "Edit Polylines": the points of one polyline as a table of X and Y and its
// line style, on a copy of the section's polyline list, one polyline at a
// time, with polylines and points added and removed. The caller fills
// Polylines and CurrentPolyline, shows the form through plat::ShowModal and
// takes Polylines back on OK.
//
// The controls are public so that callers and tests can work them as a user
// would. The grid's row 0 is its header row ("Border", "X", "Y"); point row
// r (from 1) holds "Point r" and point r - 1 (editor/LineGrid.h).
#include "editor/PolyLineClass.h"
#include "RecordStepping.h"

#include <QDialog>
#include <vector>

class QAbstractButton;
class QPushButton;
class QTableWidget;
class TEditPenDialog;
class TPenPreview;
class TRecordNavigator;

class TPolylineForm : public QDialog {
  Q_OBJECT
public:
  explicit TPolylineForm(QWidget* owner = nullptr);
  ~TPolylineForm() override;

  int CurrentPolyline = 0;
  std::vector<SRealPolyline> Polylines;
  int SelectedRow = 0;

  QTableWidget* Grid;
  QPushButton* InsertPointBtn;
  QPushButton* DeletePointBtn;
  QPushButton* LineStyleBtn;
  TPenPreview* LinePreview;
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

  void ShowPolyline();
  bool StorePolyline();

  void FormActivate();
  void OkBtnClick();
  void StartBtnClick();
  void PrevBtnClick();
  void NextBtnClick();
  void EndBtnClick();
  void InsertBtnClick();
  void DeleteBtnClick();
  void InsertPointBtnClick();
  void DeletePointBtnClick();
  void LineStyleBtnClick();
  void HelpBtnClick();
  void GridExit();
  void GridSelectCell(int col, int row);
  void GridSetEditText(int col, int row);

protected:
  void showEvent(QShowEvent* event) override;

private:
  void ShowDefaultPen();
  // Stores the shown polyline and shows the one the step leads to.
  void StepTo(recordstep::Step step);
  bool filling_ = false;
};
