#pragma once
// The rectangle dialog "Edit Rectangle": edits a copy of a page's rectangle
// list one rectangle at a time (sides in page units, border pen, fill).
//
// The caller fills Rectangles and CurrentRectangle, runs the form through
// plat::ShowModal and, on mrOk, takes Rectangles back.
#include "PageObjectRecords.h"

#include <QDialog>
#include <vector>

class QAbstractButton;
class QCheckBox;
class QPushButton;
class QToolButton;
class TRecordNavigator;
class TEditPenDialog;
class TPenPreview;
class TShape;
class TStringGrid;
namespace recordstep {
enum class Step;
}

class TRectangleForm : public QDialog {
  Q_OBJECT
public:
  explicit TRectangleForm(QWidget* owner = nullptr);

  std::vector<SRectangle> Rectangles;
  int CurrentRectangle = 0;

  TStringGrid* Grid;
  QCheckBox* FillRectBox;
  TShape* FillColorRect;
  QPushButton* FillColorBtn;
  TPenPreview* LinePreview;
  QPushButton* LineStyleBtn;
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

  void ShowRectangle();
  bool StoreRectangle();

  void FormActivate();
  void OkBtnClick();
  void LineStyleBtnClick();
  void FillColorBtnClick();
  void StartBtnClick();
  void PrevBtnClick();
  void NextBtnClick();
  void EndBtnClick();
  void InsertBtnClick();
  void DeleteBtnClick();
  void HelpBtnClick();

protected:
  void showEvent(QShowEvent* event) override;

private:
  void showDefaults();
  // Stores the shown rectangle and shows the one the step leads to.
  void stepTo(recordstep::Step step);
};
