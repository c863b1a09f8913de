#pragma once
// The point grid of the polyline and water-level dialogs and the controls
// around it that both build the same way.
#include "editor/PolyLineClass.h"

#include <QString>
#include <vector>

class QHBoxLayout;
class QPushButton;
class QTableWidget;
class QWidget;
class TEditPenDialog;
class TPenPreview;
class TRecordNavigator;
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

// The buttons that step through the lines and add or remove one, as both
// dialogs show them.
TRecordNavigator* MakeNavigator(QWidget* parent);
// The buttons that insert or remove a point, and the grid with those two
// buttons beside it.
QPushButton* MakeInsertPointButton(QWidget* parent);
QPushButton* MakeDeletePointButton(QWidget* parent);
QHBoxLayout* PointGridRow(QTableWidget& grid, QPushButton& insertPoint, QPushButton& deletePoint);

// Lets the user edit pen and shows the result in preview.
void EditLinePen(TEditPenDialog& dialog, TVornPen& pen, TPenPreview& preview);
// Moves a dialog to the middle of the primary screen.
void CenterOnScreen(QWidget& dialog);
} // namespace linegrid
