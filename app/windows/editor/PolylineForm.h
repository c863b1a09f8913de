#pragma once
// "Edit Polylines": the points of one polyline as a table of X and Y and its
// line style, on a copy of the section's polyline list, one polyline at a
// time, with polylines and points added and removed. The caller fills
// Polylines and CurrentPolyline, shows the form through plat::ShowModal and
// takes Polylines back on OK.
//
// The controls are public so that callers and tests can work them as a user
// would. The grid's row 0 is its header row ("Border", "X", "Y"); point row
// r (from 1) holds "Point r" and point r - 1.
#include "editor/PolyLineClass.h"
#include "RecordStepping.h"

#include <QDialog>
#include <vector>

class QHBoxLayout;
class QPushButton;
class QTableWidget;
class QToolButton;
class QWidget;
class TEditPenDialog;
class TPenPreview;
struct TVornPen;

// The point grid both line dialogs share: cells by (column, row) with the
// header in row 0, values written with two decimals in the user's notation.
namespace linegrid {
QString Cell(const QTableWidget& grid, int col, int row);
void SetCell(QTableWidget& grid, int col, int row, const QString& text);
// Two decimals, the user's decimal separator, no group separators.
QString FormatCoordinate(double v);
// A cell's number ("." or the user's separator); false when it is none.
bool ParseCoordinate(const QString& text, double& v);
// A cell that counts as empty: no text or exactly "0".
bool IsEmptyCell(const QString& text);
// Sets up the grid: 3 columns 80 wide, rows 18 high, no own headers.
void SetUpGrid(QTableWidget& grid);
// Writes the header row and one row per point.
void ShowPoints(QTableWidget& grid, const std::vector<SDoublePoints>& points);
void WriteHeader(QTableWidget& grid);
// Checks every point row and reads the points. Shows the message of the
// first bad row and returns false.
bool ReadPoints(const QTableWidget& grid, std::vector<SDoublePoints>& points);
// Empties the grid to the header row and one row: label, value, value.
void ResetGrid(QTableWidget& grid, const QString& label, const QString& value);

// The buttons that step through the lines and add or remove one, and the
// buttons that insert or remove a point, as both dialogs show them.
struct NavButtons {
  QToolButton* Start;
  QToolButton* Prev;
  QToolButton* Next;
  QToolButton* End;
  QToolButton* Insert;
  QToolButton* Delete;
};
NavButtons MakeNavButtons(QWidget* parent);
// The six buttons in a row, then a stretch.
QHBoxLayout* NavRow(const NavButtons& buttons);
QPushButton* MakeInsertPointButton(QWidget* parent);
QPushButton* MakeDeletePointButton(QWidget* parent);

// Lets the user edit pen and shows the result in preview.
void EditLinePen(TEditPenDialog& dialog, TVornPen& pen, TPenPreview& preview);
// Moves a dialog to the middle of the primary screen.
void CenterOnScreen(QWidget& dialog);
} // namespace linegrid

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
  QToolButton* StartBtn;
  QToolButton* PrevBtn;
  QToolButton* NextBtn;
  QToolButton* EndBtn;
  QToolButton* InsertBtn;
  QToolButton* DeleteBtn;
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
