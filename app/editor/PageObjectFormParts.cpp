/*
 * Supplies shared pieces for dialogs that edit page objects: a text grid, number texts, a button
 * maker, and helpers for pens and colours. The grid reports edits through OnSetEditText, and
 * filling_ keeps its own writes from being reported as the user's. The pen and colour helpers
 * change the object passed by reference, and the preview is refreshed from the pen after an edit.
 */
#include "editor/PageObjectFormParts.h"

#include "Dialogs.h"
#include "PenDialog.h"
#include "PenPreview.h"

#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

TStringGrid::TStringGrid(int columns, int rows, QWidget* parent) : QTableWidget(rows, columns, parent) {
  horizontalHeader()->hide();
  verticalHeader()->hide();
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setTabKeyNavigation(true);
  verticalHeader()->setDefaultSectionSize(18);
  horizontalHeader()->setDefaultSectionSize(80);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) prepare(r, c);
  visibleRows_ = rows;
  connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    if (filling_ || !OnSetEditText) return;
    if (item->row() == 0 || item->column() == 0) return;
    OnSetEditText(item->column(), item->row(), item->text());
  });
}

void TStringGrid::prepare(int row, int column) {
  if (item(row, column)) return;
  auto* it = new QTableWidgetItem();
  if (row == 0 || column == 0) {
    // Enabled alone, without the editable and selectable flags, makes the cell a fixed caption.
    it->setFlags(Qt::ItemIsEnabled);
    it->setBackground(palette().button());
  }
  // Saved and put back rather than set to false, so a call made while filling is already on does
  // not end it early.
  const bool was = filling_;
  filling_ = true;
  setItem(row, column, it);
  filling_ = was;
}

QString TStringGrid::Cell(int column, int row) const {
  const QTableWidgetItem* it = item(row, column);
  return it ? it->text() : QString();
}

void TStringGrid::SetCell(int column, int row, const QString& text) {
  if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount()) return;
  prepare(row, column);
  const bool was = filling_;
  filling_ = true;
  item(row, column)->setText(text);
  filling_ = was;
}

void TStringGrid::SetVisibleRows(int rows, int height) {
  visibleRows_ = rows;
  for (int r = 0; r < rowCount(); ++r) setRowHidden(r, r >= rows);
  resize(width(), height);
}

QString GeneralText(double value) { return QString::number(value, 'g', 15); }

// Fifteen digits hide binary rounding: 35 x 0.01 computes as 0.35000000000000003 and shows as
// 0.35.
QString HundredthsText(int hundredths) { return GeneralText(hundredths * 0.01); }

QPushButton* FormButton(QWidget* parent, const char* name, const QString& text, const QString& hint, int x, int y,
                        int w) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(QLatin1String(name));
  if (!hint.isEmpty()) b->setToolTip(hint);
  b->setGeometry(x, y, w, 25);
  b->setAutoDefault(false);
  return b;
}

void ShowPen(TPenPreview& preview, const TVornPen& pen) {
  preview.SetPenColor(pen.Color);
  preview.SetPenWidth(pen.Width);
  preview.SetPenStyle(pen.Style);
}

void EditPen(TEditPenDialog& dialog, TVornPen& pen, TPenPreview& preview) {
  dialog.Pen = &pen;
  dialog.Execute();
  // Cleared so the dialog keeps no pointer to a pen that may be gone by its next use.
  dialog.Pen = nullptr;
  ShowPen(preview, pen);
}

void ChooseShapeColor(TShape& shape, QWidget* owner) {
  // No colour chosen means an empty result, and the sample keeps its brush.
  if (const std::optional<TColor> chosen = plat::ChooseColor(shape.BrushColor(), owner)) shape.SetBrushColor(*chosen);
}
