/*
 * Lets the user edit a list of polylines one at a time, as a table of X and Y text plus a pen. The
 * linegrid helpers convert between the grid and a vector of points; TPolylineForm keeps the list
 * and decides when to convert. ShowPolyline copies the current line into the grid and
 * StorePolyline reads it back; stepping, adding a line and Ok store first and stop when the text
 * cannot be read. While a handler refills the grid, filling_ keeps those writes from counting as
 * the user's.
 */
#include "editor/PolyLineForm.h"

#include "Dialogs.h"
#include "Help.h"
#include "FloatEdit.h"
#include "EditPenDialog.h"
#include "PenPreview.h"

#include <QApplication>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace linegrid {

// Arguments run column then row, the reverse of Qt's item(row, col). A cell that was never written
// has no item and reads as empty text.
QString Cell(const QTableWidget& grid, int col, int row) {
  const QTableWidgetItem* item = grid.item(row, col);
  return item ? item->text() : QString();
}

// Grows the rows when needed but not the columns, so SetUpGrid must have run first. Writing text
// fires cellChanged, which is why the form raises filling_ around its refills.
void SetCell(QTableWidget& grid, int col, int row, const QString& text) {
  if (row >= grid.rowCount()) grid.setRowCount(row + 1);
  QTableWidgetItem* item = grid.item(row, col);
  if (!item) {
    item = new QTableWidgetItem;
    // The grid takes ownership of the item here.
    grid.setItem(row, col, item);
  }
  item->setText(text);
  // The header row and the label column are read-only; the X and Y cells of point rows keep the
  // editable flag a new item starts with.
  if (row == 0 || col == 0) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
}

QString FormatCoordinate(double v) {
  QLocale locale;
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  return locale.toString(v, 'f', 2);
}

bool ParseCoordinate(const QString& text, double& v) { return TFloatEdit::Parse(text.trimmed(), v); }

// Besides no text at all, only the exact text 0 counts as empty: it is the filler that
// InsertBtnClick and GridExit write. A real zero from FormatCoordinate has decimals and passes.
bool IsEmptyCell(const QString& text) { return text.isEmpty() || text == QLatin1String("0"); }

// Sets the three columns the other helpers count on: label, X and Y. Qt's own headers are hidden
// because row 0 serves as the header.
void SetUpGrid(QTableWidget& grid) {
  grid.setColumnCount(3);
  grid.horizontalHeader()->hide();
  grid.verticalHeader()->hide();
  for (int c = 0; c < 3; ++c) grid.setColumnWidth(c, 80);
  grid.verticalHeader()->setDefaultSectionSize(18);
  grid.setToolTip(QStringLiteral("Position of the polygon"));
  grid.setTabKeyNavigation(true);
  grid.setEditTriggers(QAbstractItemView::AllEditTriggers);
  grid.setSelectionMode(QAbstractItemView::SingleSelection);
}

void WriteHeader(QTableWidget& grid) {
  if (grid.rowCount() < 1) grid.setRowCount(1);
  SetCell(grid, 0, 0, QStringLiteral("Border"));
  SetCell(grid, 1, 0, QStringLiteral("X"));
  SetCell(grid, 2, 0, QStringLiteral("Y"));
}

// Rebuilds the grid with one row more than there are points: three points give four rows, and row
// 3 shows points[2]. An empty list leaves the header row alone.
void ShowPoints(QTableWidget& grid, const std::vector<SDoublePoints>& points) {
  // This drops the header texts too, so WriteHeader has to run again at the end.
  grid.clearContents();
  grid.setRowCount(int(points.size()) + 1);
  for (int r = 1; r <= int(points.size()); ++r) {
    SetCell(grid, 0, r, QStringLiteral("Point ") + QString::number(r));
    SetCell(grid, 1, r, FormatCoordinate(points[std::size_t(r) - 1].X));
    SetCell(grid, 2, r, FormatCoordinate(points[std::size_t(r) - 1].Y));
  }
  WriteHeader(grid);
}

// Collects the rows in a local vector and hands it over only when every row is good, so a failure
// leaves the caller's points as they were. The first bad row is named in a message box and ends
// the reading. A grid with just the header row gives an empty list and true.
bool ReadPoints(const QTableWidget& grid, std::vector<SDoublePoints>& points) {
  std::vector<SDoublePoints> read;
  for (int r = 1; r < grid.rowCount(); ++r) {
    const QString x = Cell(grid, 1, r), y = Cell(grid, 2, r);
    const QString row = QStringLiteral("Point ") + QString::number(r);
    if (IsEmptyCell(x) || IsEmptyCell(y)) {
      plat::MessageBox(row + QStringLiteral(" has empty elements!! Cannot continue saving!!"), QStringLiteral("Error"),
                       plat::MB_OK | plat::MB_ICONERROR);
      return false;
    }
    SDoublePoints p;
    if (!ParseCoordinate(x, p.X) || !ParseCoordinate(y, p.Y)) {
      plat::MessageBox(row + QStringLiteral(" has an element that is not a number!! Cannot continue saving!!"),
                       QStringLiteral("Error"), plat::MB_OK | plat::MB_ICONERROR);
      return false;
    }
    read.push_back(p);
  }
  points = std::move(read);
  return true;
}

// Leaves the header and a single point row whose X and Y both get the same value. When that is 0
// or no text, ReadPoints refuses the row until the user types coordinates.
void ResetGrid(QTableWidget& grid, const QString& label, const QString& value) {
  grid.clearContents();
  grid.setRowCount(2);
  WriteHeader(grid);
  SetCell(grid, 0, 1, label);
  SetCell(grid, 1, 1, value);
  SetCell(grid, 2, 1, value);
}

namespace {

// The parent owns the button. With no focus policy, a click leaves the keyboard focus where it is
// and so does not set off GridExit.
QToolButton* NavButton(QWidget* parent, const QString& text, const QString& hint) {
  auto* b = new QToolButton(parent);
  b->setText(text);
  b->setToolTip(hint);
  b->setFocusPolicy(Qt::NoFocus);
  return b;
}

QPushButton* PointButton(QWidget* parent, const QString& text, const QString& hint) {
  auto* b = new QPushButton(text, parent);
  b->setToolTip(hint);
  b->setFocusPolicy(Qt::NoFocus);
  return b;
}

} // namespace

NavButtons MakeNavButtons(QWidget* parent) {
  NavButtons b;
  b.Start = NavButton(parent, QStringLiteral("|<"), QStringLiteral("Display first polygon"));
  b.Prev = NavButton(parent, QStringLiteral("<"), QStringLiteral("Display previous polygon"));
  b.Next = NavButton(parent, QStringLiteral(">"), QStringLiteral("Display next polygon"));
  b.End = NavButton(parent, QStringLiteral(">|"), QStringLiteral("Display last polygon"));
  b.Insert = NavButton(parent, QStringLiteral("+"), QStringLiteral("Add a new polygon"));
  b.Delete = NavButton(parent, QStringLiteral("-"), QStringLiteral("Delete this polygon"));
  return b;
}

// The returned layout has no parent yet; it belongs to whichever layout the caller adds it to.
QHBoxLayout* NavRow(const NavButtons& buttons) {
  auto* row = new QHBoxLayout;
  for (QToolButton* b : {buttons.Start, buttons.Prev, buttons.Next, buttons.End, buttons.Insert, buttons.Delete})
    row->addWidget(b);
  row->addStretch();
  return row;
}

QPushButton* MakeInsertPointButton(QWidget* parent) {
  return PointButton(parent, QStringLiteral("+"), QStringLiteral("Insert point into the polyline"));
}

QPushButton* MakeDeletePointButton(QWidget* parent) {
  return PointButton(parent, QStringLiteral("-"), QStringLiteral("Delete point from the polyline"));
}

// The dialog borrows a pointer to the caller's pen. It is cleared afterwards because the pen sits
// in a vector element, which a later insert or delete can move.
void EditLinePen(TEditPenDialog& dialog, TVornPen& pen, TPenPreview& preview) {
  dialog.Pen = &pen;
  dialog.Execute();
  dialog.Pen = nullptr;
  preview.SetPen(pen);
}

// Takes half the dialog's size from the middle of the free screen area: with 1920 by 1040 free
// from 0,0 and a dialog of 321 by 314, 959,519 less 160,156 gives 799,363. Without a primary
// screen the dialog stays put.
void CenterOnScreen(QWidget& dialog) {
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    dialog.move(screen->availableGeometry().center() - dialog.rect().center());
}

} // namespace linegrid

using namespace linegrid;
using namespace recordstep;

TPolylineForm::TPolylineForm(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("PolylineForm"));
  setWindowTitle(QStringLiteral("Edit Polylines"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  resize(321, 314);

  Grid = new QTableWidget(this);
  SetUpGrid(*Grid);
  Grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  InsertPointBtn = MakeInsertPointButton(this);
  DeletePointBtn = MakeDeletePointButton(this);
  LineStyleBtn = new QPushButton(QStringLiteral("Line Style"), this);
  LineStyleBtn->setToolTip(QStringLiteral("Press to change the line style of the border"));
  LinePreview = new TPenPreview(this);
  const NavButtons navButtons = MakeNavButtons(this);
  StartBtn = navButtons.Start;
  PrevBtn = navButtons.Prev;
  NextBtn = navButtons.Next;
  EndBtn = navButtons.End;
  InsertBtn = navButtons.Insert;
  DeleteBtn = navButtons.Delete;
  OkBtn = new QPushButton(QStringLiteral("Ok"), this);
  OkBtn->setToolTip(QStringLiteral("Press to save changes and exit"));
  OkBtn->setDefault(true);
  CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
  CancelBtn->setToolTip(QStringLiteral("Press to exit without saving changes"));
  HelpBtn = new QPushButton(QStringLiteral("Help"), this);
  HelpBtn->setToolTip(QStringLiteral("Press for more information on using this form"));
  EditPenDialog = new TEditPenDialog(this);

  QHBoxLayout* nav = NavRow(navButtons);
  auto* side = new QVBoxLayout;
  side->addWidget(InsertPointBtn);
  side->addWidget(DeletePointBtn);
  side->addStretch();
  auto* middle = new QHBoxLayout;
  middle->addWidget(Grid, 1);
  middle->addLayout(side);
  auto* style = new QHBoxLayout;
  style->addWidget(LineStyleBtn);
  style->addWidget(LinePreview, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OkBtn);
  buttons->addWidget(CancelBtn);
  buttons->addWidget(HelpBtn);
  auto* main = new QVBoxLayout(this);
  main->addLayout(nav);
  main->addLayout(middle, 1);
  main->addLayout(style);
  main->addLayout(buttons);

  connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
  connect(CancelBtn, &QPushButton::clicked, this, [this] { reject(); });
  connect(HelpBtn, &QPushButton::clicked, this, [this] { HelpBtnClick(); });
  connect(StartBtn, &QToolButton::clicked, this, [this] { StartBtnClick(); });
  connect(PrevBtn, &QToolButton::clicked, this, [this] { PrevBtnClick(); });
  connect(NextBtn, &QToolButton::clicked, this, [this] { NextBtnClick(); });
  connect(EndBtn, &QToolButton::clicked, this, [this] { EndBtnClick(); });
  connect(InsertBtn, &QToolButton::clicked, this, [this] { InsertBtnClick(); });
  connect(DeleteBtn, &QToolButton::clicked, this, [this] { DeleteBtnClick(); });
  connect(InsertPointBtn, &QPushButton::clicked, this, [this] { InsertPointBtnClick(); });
  connect(DeletePointBtn, &QPushButton::clicked, this, [this] { DeletePointBtnClick(); });
  connect(LineStyleBtn, &QPushButton::clicked, this, [this] { LineStyleBtnClick(); });
  // Qt passes row then column, while the handlers take column then row. Row -1 means there is no
  // current cell, and SelectedRow then keeps its last value.
  connect(Grid, &QTableWidget::currentCellChanged, this, [this](int row, int col, int, int) {
    if (row >= 0 && !filling_) GridSelectCell(col, row);
  });
  connect(Grid, &QTableWidget::cellChanged, this, [this](int row, int col) {
    if (!filling_) GridSetEditText(col, row);
  });
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
    // A cell's editor is a child of the grid, so moving between the grid and its editor does not
    // count as leaving.
    const auto inGrid = [this](QWidget* w) { return w && (w == Grid || Grid->isAncestorOf(w)); };
    if (inGrid(old) && !inGrid(now)) GridExit();
  });

  Grid->setRowCount(1);
  WriteHeader(*Grid);
}

TPolylineForm::~TPolylineForm() = default;

void TPolylineForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  CenterOnScreen(*this);
  FormActivate();
}

void TPolylineForm::FormActivate() { ShowPolyline(); }

void TPolylineForm::ShowDefaultPen() { LinePreview->SetPen(TVornPen{clBlack, psSolid, 1}); }

// Redraws from Polylines, whatever text the grid holds. An empty list shows one blank point row
// and the default pen.
void TPolylineForm::ShowPolyline() {
  filling_ = true;
  if (Polylines.empty()) {
    ResetGrid(*Grid, QStringLiteral("Point 1"), QString());
    ShowDefaultPen();
  } else {
    if (CurrentPolyline < 0 || CurrentPolyline >= int(Polylines.size())) CurrentPolyline = 0;
    const SRealPolyline& line = Polylines[std::size_t(CurrentPolyline)];
    ShowPoints(*Grid, line.Points);
    LinePreview->SetPen(line.Pen);
  }
  filling_ = false;
}

// False means a row could not be read and nothing was changed. With no current polyline the points
// are read and dropped, and the result is still true.
bool TPolylineForm::StorePolyline() {
  std::vector<SDoublePoints> points;
  if (!ReadPoints(*Grid, points)) return false;
  if (CurrentPolyline >= 0 && CurrentPolyline < int(Polylines.size()))
    Polylines[std::size_t(CurrentPolyline)].Points = std::move(points);
  return true;
}

void TPolylineForm::OkBtnClick() {
  if (StorePolyline()) accept();
}

// Stores before moving, because CurrentPolyline still names the line the grid shows; after the
// index changes, the same text would land in another line.
void TPolylineForm::StepTo(Step step) {
  if (!StorePolyline()) return;
  CurrentPolyline = StepIndex(CurrentPolyline, int(Polylines.size()), step);
  ShowPolyline();
}

void TPolylineForm::StartBtnClick() { StepTo(Step::First); }
void TPolylineForm::PrevBtnClick() { StepTo(Step::Prev); }
void TPolylineForm::NextBtnClick() { StepTo(Step::Next); }
void TPolylineForm::EndBtnClick() { StepTo(Step::Last); }

void TPolylineForm::InsertBtnClick() {
  if (!StorePolyline()) return;
  Polylines.push_back(SRealPolyline{});
  CurrentPolyline = int(Polylines.size()) - 1;
  filling_ = true;
  ResetGrid(*Grid, QStringLiteral("Point 1"), QStringLiteral("0"));
  filling_ = false;
  ShowDefaultPen();
}

// The grid is not stored first, so a line with unreadable text can still be deleted.
void TPolylineForm::DeleteBtnClick() {
  if (Polylines.empty()) return;
  if (CurrentPolyline < 0 || CurrentPolyline >= int(Polylines.size())) CurrentPolyline = 0;
  RemoveBySwap(Polylines, CurrentPolyline);
  if (Polylines.empty()) {
    filling_ = true;
    Grid->clearContents();
    Grid->setRowCount(1);
    WriteHeader(*Grid);
    filling_ = false;
    ShowDefaultPen();
    return;
  }
  CurrentPolyline = IndexAfterDelete(CurrentPolyline, int(Polylines.size()));
  ShowPolyline();
}

// The range check matters because SelectedRow is kept through refills and may lie past the end of
// a shorter line.
void TPolylineForm::InsertPointBtnClick() {
  if (CurrentPolyline >= 0 && CurrentPolyline < int(Polylines.size())) {
    auto& points = Polylines[std::size_t(CurrentPolyline)].Points;
    if (SelectedRow >= 1 && SelectedRow <= int(points.size()))
      points.insert(points.begin() + (SelectedRow - 1), SDoublePoints{0.0, 0.0});
  }
  ShowPolyline();
}

void TPolylineForm::DeletePointBtnClick() {
  if (CurrentPolyline >= 0 && CurrentPolyline < int(Polylines.size())) {
    auto& points = Polylines[std::size_t(CurrentPolyline)].Points;
    if (SelectedRow >= 1 && SelectedRow <= int(points.size())) points.erase(points.begin() + (SelectedRow - 1));
  }
  ShowPolyline();
}

// The pen changes straight in the form's list, without waiting for StorePolyline, which handles
// only points.
void TPolylineForm::LineStyleBtnClick() {
  if (Polylines.empty()) return;
  if (CurrentPolyline < 0 || CurrentPolyline >= int(Polylines.size())) return;
  EditLinePen(*EditPenDialog, Polylines[std::size_t(CurrentPolyline)].Pen, *LinePreview);
}

// Puts 0 in place of X text that does not parse. ReadPoints still refuses that row, so the bad
// entry is not stored as a zero.
void TPolylineForm::GridExit() {
  filling_ = true;
  for (int r = 1; r < Grid->rowCount(); ++r) {
    double v = 0.0;
    if (!ParseCoordinate(Cell(*Grid, 1, r), v)) SetCell(*Grid, 1, r, QStringLiteral("0"));
  }
  filling_ = false;
}

void TPolylineForm::GridSelectCell(int, int row) { SelectedRow = row; }

void TPolylineForm::GridSetEditText(int, int row) { SelectedRow = row; }

void TPolylineForm::HelpBtnClick() { plat::ShowHelpContents(); }
