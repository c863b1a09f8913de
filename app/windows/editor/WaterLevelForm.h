#pragma once
// "Water Level Information": the points of one water-level line as a table
// of X and Y, its line style, whether the line and its symbol are shown, and
// the symbol's position, size, pen width, colour and kind, on copies of the
// water-level object's two lists, one water level at a time. The caller
// fills Lines, Levels and CurrentLevel, shows the form through
// plat::ShowModal and takes both lists back on OK.
//
// The controls are public so that callers and tests can work them as a user
// would.
#include "editor/WaterLevelClass.h"

#include <QDialog>
#include <vector>

class QAbstractButton;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;
class QWidget;
class TEditPenDialog;
class TPenPreview;
class TRecordNavigator;
class TShape;
namespace recordstep {
enum class Step;
}

class TWaterLevelForm : public QDialog {
  Q_OBJECT
public:
  explicit TWaterLevelForm(QWidget* owner = nullptr);
  ~TWaterLevelForm() override;

  int SelectedRow = 0;
  int CurrentLevel = 0;
  std::vector<SRealPolyline> Lines;
  std::vector<SWaterLevel> Levels;

  QCheckBox* ShowWaterLevel;
  QWidget* WaterLevelPanel;
  QTableWidget* Grid;
  QPushButton* InsertPointBtn;
  QPushButton* DeletePointBtn;
  QPushButton* LineStyleBtn;
  TPenPreview* LinePreview;
  QLabel* LocationLabel;
  QSpinBox* LocationPercent;
  QCheckBox* ShowSymbol;
  QPushButton* ForegroundColorBtn;
  TShape* ForegroundColorRect;
  QSpinBox* SymLineWidth;
  QSpinBox* SymSize;
  QLabel* WaterLevelImage;
  QRadioButton* WaterLevelBtn;
  QLabel* WaterStrikeImage;
  QRadioButton* WaterStrikeBtn;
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

  // A water level is shown (false after the last one was deleted).
  bool HasCurrentLevel() const { return CurrentLevel >= 0 && CurrentLevel < int(Lines.size()); }
  void ShowCurrentLevel();
  bool StoreCurrentLevel();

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
  void ForegroundColorBtnClick();
  void ShowWaterLevelClick();

protected:
  void showEvent(QShowEvent* event) override;

private:
  // The header row and one row: label, value, value; the pen preview black.
  void ResetGrid(const QString& label, const QString& value);
  void Relabel();
  // Stores the shown water level and shows the one the step leads to.
  void StepTo(recordstep::Step step);
  void DrawSamples();
  bool filling_ = false;
};
