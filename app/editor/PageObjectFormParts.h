#pragma once
#include "RadioGroup.h"
// Pieces the page-object dialogs share: a string grid with a fixed header
// row and column addressed as Cells(column, row), and the conversions of
// page positions (hundredths of a page unit) to and from the texts the
// dialogs show.
#include <QGroupBox>
#include <QList>
#include <QRadioButton>
#include <QString>
#include <QStringList>
#include <QTableWidget>
#include <functional>

class QPushButton;
class QWidget;
class TEditPenDialog;
class TPenPreview;
class TShape;
struct TVornPen;

// A grid of texts. Row 0 and column 0 are fixed captions; the other cells
// are edited in place.
class TStringGrid : public QTableWidget {
  Q_OBJECT
public:
  TStringGrid(int columns, int rows, QWidget* parent = nullptr);
  QString Cell(int column, int row) const;
  void SetCell(int column, int row, const QString& text);
  // Shows the first `rows` rows (fixed row included) and hides the others,
  // which keep their texts; the grid's height follows.
  void SetVisibleRows(int rows, int height);
  int VisibleRows() const { return visibleRows_; }
  // Called after the user changed the text of a cell.
  std::function<void(int column, int row, const QString& text)> OnSetEditText;

private:
  void prepare(int row, int column);
  bool filling_ = false;
  int visibleRows_ = 0;
};



// A stored position v in hundredths as the dialogs show it: v x 0.01 as a
// general number (up to 15 significant digits, no trailing zeros).
QString HundredthsText(int hundredths);
// A general number text of a value.
QString GeneralText(double value);

// A push button of the page-object dialogs: object name, caption, hint (none
// when empty), place and width, 25 high, never the default by focus.
QPushButton* FormButton(QWidget* parent, const char* name, const QString& text, const QString& hint, int x, int y,
                        int w = 75);

// Shows a pen in a preview: colour, width and style.
void ShowPen(TPenPreview& preview, const TVornPen& pen);
// Lets the user edit pen in the pen dialog, then shows it in preview.
void EditPen(TEditPenDialog& dialog, TVornPen& pen, TPenPreview& preview);
// Lets the user choose the colour of a colour sample.
void ChooseShapeColor(TShape& shape, QWidget* owner);
