/*
 * Edits a list of type and value lines in a two-column grid. EditSectionHeaderLines copies the
 * caller's list into Headers, and showing the dialog fills the grid from it. The row commands then
 * change only the grid, while Headers keeps the lines as they were at opening. OK checks the grid
 * and rebuilds Headers, which the caller's list receives only after that.
 */
#include "HeaderFooterForm.h"

#include "DialogButtons.h"
#include "Dialogs.h"
#include "Help.h"
#include "RecordNavigator.h"
#include "StringGrid.h"
#include "EditDataTypeForm.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>

namespace {
enum Column { TypeCol = 0, ValueCol = 1 };
} // namespace

THeaderFooterForm::THeaderFooterForm(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("HeaderFooterForm"));
  setWindowTitle(QStringLiteral("Cross Section Data"));
  setModal(true);

  HeaderGrid = new TStringGrid(2, 1, this, 1, 0);
  HeaderGrid->setObjectName(QStringLiteral("HeaderGrid"));
  HeaderGrid->setColumnWidth(TypeCol, 160);
  HeaderGrid->setColumnWidth(ValueCol, 260);
  HeaderGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  HeaderGrid->setMinimumSize(430, 220);
  TRecordNavigator::Options nav;
  nav.Hints = {QStringLiteral("Move to first header line"), QStringLiteral("Move to previous header line"),
               QStringLiteral("Move to next header line"),  QStringLiteral("Move to the last header line"),
               QStringLiteral("Insert a new header line"),  QStringLiteral("Delete this header line")};
  nav.ToolButtons = true;
  nav.NoFocus = true;
  nav.RowLayout = true;
  auto* rows = new TRecordNavigator(nav, this);
  StartBtn = rows->StartBtn;
  PrevBtn = rows->PrevBtn;
  NextBtn = rows->NextBtn;
  EndBtn = rows->EndBtn;
  InsertBtn = rows->InsertBtn;
  DeleteBtn = rows->DeleteBtn;
  EditTypeBtn = MakeDialogButton(QStringLiteral("Edit Data Type"), "EditTypeBtn", this);
  EditTypeBtn->setToolTip(QStringLiteral("Press to change the type of data for this line"));
  const TDialogButtons buttons = MakeDialogButtons(this, QStringLiteral("OK"));
  OkBtn = buttons.Ok;
  CancelBtn = buttons.Cancel;
  HelpBtn = buttons.Help;

  auto* tools = new QHBoxLayout;
  tools->addWidget(rows);
  tools->addStretch();
  tools->addWidget(EditTypeBtn);
  auto* all = new QVBoxLayout(this);
  all->addLayout(tools);
  all->addWidget(HeaderGrid, 1);
  all->addLayout(DialogButtonRow(buttons));

  connect(StartBtn, &QAbstractButton::clicked, this, &THeaderFooterForm::StartBtnClick);
  connect(PrevBtn, &QAbstractButton::clicked, this, &THeaderFooterForm::PrevBtnClick);
  connect(NextBtn, &QAbstractButton::clicked, this, &THeaderFooterForm::NextBtnClick);
  connect(EndBtn, &QAbstractButton::clicked, this, &THeaderFooterForm::EndBtnClick);
  connect(InsertBtn, &QAbstractButton::clicked, this, &THeaderFooterForm::InsertBtnClick);
  connect(DeleteBtn, &QAbstractButton::clicked, this, &THeaderFooterForm::DeleteBtnClick);
  connect(EditTypeBtn, &QPushButton::clicked, this, &THeaderFooterForm::EditTypeBtnClick);
  connect(OkBtn, &QPushButton::clicked, this, &THeaderFooterForm::OkBtnClick);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(HelpBtn, &QPushButton::clicked, this, &THeaderFooterForm::HelpBtnClick);
}

void THeaderFooterForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A spontaneous show event comes from the window system, for example when a minimised window is
  // restored. Refilling the grid then would throw away the user's edits.
  if (!event->spontaneous()) FormActivate();
}

void THeaderFooterForm::FormActivate() {
  const int count = int(Headers.size());
  // Dropping all rows first removes the old cell contents. One row is then kept even for an empty
  // list, so there is a row to work on.
  HeaderGrid->setRowCount(0);
  HeaderGrid->SetRowCount(std::max(1, count));
  for (int i = 0; i < count; ++i) {
    HeaderGrid->SetCell(TypeCol, i, Headers[std::size_t(i)].Type);
    HeaderGrid->SetCell(ValueCol, i, Headers[std::size_t(i)].Value);
  }
  // setCurrentCell takes the row first, whereas SetCell and Cell take the column first.
  HeaderGrid->setCurrentCell(0, ValueCol);
}

// Qt reports -1 when no cell is current, which counts as the first row here.
int THeaderFooterForm::CurrentRow() const { return std::max(0, HeaderGrid->currentRow()); }

void THeaderFooterForm::SetCurrentRow(int row) {
  // The clamp lets the row commands pass numbers one step outside the grid: with 3 rows, Next on
  // row 2 asks for 3 and stays on 2. It needs at least one row, since std::clamp requires its
  // lower bound not to exceed the upper.
  HeaderGrid->setCurrentCell(std::clamp(row, 0, HeaderGrid->rowCount() - 1), ValueCol);
}

void THeaderFooterForm::StartBtnClick() { SetCurrentRow(0); }
void THeaderFooterForm::PrevBtnClick() { SetCurrentRow(CurrentRow() - 1); }
void THeaderFooterForm::NextBtnClick() { SetCurrentRow(CurrentRow() + 1); }
void THeaderFooterForm::EndBtnClick() { SetCurrentRow(HeaderGrid->rowCount() - 1); }

bool THeaderFooterForm::AskDataType(QString& type) {
  TEditDataTypeForm form(this);
  // The data types of the lines as they were when the dialog was opened.
  for (const SFenceHeader& h : Headers) form.DataTypeCombo->addItem(h.Type);
  // Set after the items are added, because adding the first item to an empty combo box puts that
  // item's text into the edit field.
  form.DataTypeCombo->setEditText(HeaderGrid->Cell(TypeCol, CurrentRow()));
  if (plat::ShowModal(form) != plat::mrOk) return false;
  type = form.ChosenDataType();
  return true;
}

// Adds a line below the current one. The type is asked for first, so a cancel leaves the grid as
// it was.
void THeaderFooterForm::InsertBtnClick() {
  QString type;
  if (!AskDataType(type)) return;
  const int current = CurrentRow();
  const int last = HeaderGrid->rowCount();
  HeaderGrid->SetRowCount(last + 1);
  // Rows move down starting at the bottom, so each is copied before it is overwritten. With 3 rows
  // and row 0 current, row 2 goes to 3, row 1 goes to 2, and the new line takes row 1.
  for (int r = last; r > current + 1; --r)
    for (int c = TypeCol; c <= ValueCol; ++c) HeaderGrid->SetCell(c, r, HeaderGrid->Cell(c, r - 1));
  const int added = std::min(current + 1, last);
  HeaderGrid->SetCell(TypeCol, added, type);
  HeaderGrid->SetCell(ValueCol, added, QString());
  SetCurrentRow(added);
  HeaderGrid->setFocus();
}

// Closes the gap by copying each later row up by one, top to bottom, and then drops the surplus
// last row.
void THeaderFooterForm::DeleteBtnClick() {
  const int current = CurrentRow();
  const int last = HeaderGrid->rowCount() - 1;
  if (last <= 0) {
    // The only row is cleared instead.
    HeaderGrid->SetCell(TypeCol, 0, QString());
    HeaderGrid->SetCell(ValueCol, 0, QString());
    return;
  }
  for (int r = current; r < last; ++r)
    for (int c = TypeCol; c <= ValueCol; ++c) HeaderGrid->SetCell(c, r, HeaderGrid->Cell(c, r + 1));
  HeaderGrid->setRowCount(last);
  // After the last row is deleted this number is one too high, and SetCurrentRow brings it back to
  // the new last row.
  SetCurrentRow(current);
}

void THeaderFooterForm::EditTypeBtnClick() {
  QString type;
  if (AskDataType(type)) HeaderGrid->SetCell(TypeCol, CurrentRow(), type);
}

void THeaderFooterForm::OkBtnClick() {
  const int rows = HeaderGrid->rowCount();
  // Compares every pair of rows by exact text, so "Depth" and "depth" may stand together, but two
  // rows with an empty type count as duplicates. On a match the dialog stays open and Headers is
  // unchanged.
  for (int a = 0; a < rows; ++a)
    for (int b = a + 1; b < rows; ++b)
      if (HeaderGrid->Cell(TypeCol, a) == HeaderGrid->Cell(TypeCol, b)) {
        plat::MessageBox(QStringLiteral("All data types must be unique. Edit or delete duplicate data types."),
                         QStringLiteral("Error - Duplicate Data Types"), plat::MB_OK | plat::MB_ICONERROR, this);
        return;
      }
  std::vector<SFenceHeader> lines;
  for (int r = 0; r < rows; ++r) {
    const QString type = HeaderGrid->Cell(TypeCol, r);
    // A row without a type is dropped along with its value.
    if (type.isEmpty()) continue;
    const QString value = HeaderGrid->Cell(ValueCol, r);
    // A value containing "[CH]" anywhere is stored as an empty text, but its line is kept.
    lines.push_back({type, value.contains(QLatin1String("[CH]")) ? QString() : value});
  }
  Headers = std::move(lines);
  plat::SetModalResult(*this, plat::mrOk);
}

void THeaderFooterForm::HelpBtnClick() { plat::ShowHelpContext(HelpContext); }

bool EditSectionHeaderLines(std::vector<SFenceHeader>& headers, QWidget* owner) {
  THeaderFooterForm form(owner);
  // The form works on its own copy, so a cancel leaves the caller's list untouched.
  form.Headers = headers;
  if (plat::ShowModal(form) != plat::mrOk) return false;
  headers = std::move(form.Headers);
  return true;
}
