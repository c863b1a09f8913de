/*
 * Runs the Edit Polylines dialog, in which the grid is a text view of one entry of Polylines.
 * Opening, stepping and changing points end in ShowPolyline, which redraws from the list, while
 * StorePolyline goes the other way, from grid text to list. Ok, stepping and adding a polyline go
 * ahead only when that read succeeds. CurrentPolyline picks the entry, and SelectedRow the point
 * that the point buttons act on.
 */
#include "editor/PolylineForm.h"

#include "editor/LineGrid.h"

#include "Dialogs.h"
#include "Help.h"
#include "EditPenDialog.h"
#include "FloatEdit.h"
#include "PenPreview.h"
#include "RecordNavigator.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>


using namespace linegrid;
using namespace recordstep;

TPolylineForm::TPolylineForm(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("PolylineForm"));
  setWindowTitle(QStringLiteral("Edit Polylines"));
  // Gives a title bar without a close button, so the user leaves through Ok, Cancel or the Escape
  // key.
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
  Navigator = MakeNavigator(this);
  // These members are aliases of the navigator's own buttons, so adding the navigator to the
  // layout places them all.
  StartBtn = Navigator->StartBtn;
  PrevBtn = Navigator->PrevBtn;
  NextBtn = Navigator->NextBtn;
  EndBtn = Navigator->EndBtn;
  InsertBtn = Navigator->InsertBtn;
  DeleteBtn = Navigator->DeleteBtn;
  OkBtn = new QPushButton(QStringLiteral("Ok"), this);
  OkBtn->setToolTip(QStringLiteral("Press to save changes and exit"));
  OkBtn->setDefault(true);
  CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
  CancelBtn->setToolTip(QStringLiteral("Press to exit without saving changes"));
  HelpBtn = new QPushButton(QStringLiteral("Help"), this);
  HelpBtn->setToolTip(QStringLiteral("Press for more information on using this form"));
  EditPenDialog = new TEditPenDialog(this);

  auto* nav = new QHBoxLayout;
  nav->addWidget(Navigator);
  nav->addStretch();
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
  main->addLayout(PointGridRow(*Grid, *InsertPointBtn, *DeletePointBtn), 1);
  main->addLayout(style);
  main->addLayout(buttons);

  connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
  connect(CancelBtn, &QPushButton::clicked, this, [this] { reject(); });
  connect(HelpBtn, &QPushButton::clicked, this, [this] { HelpBtnClick(); });
  connect(StartBtn, &QAbstractButton::clicked, this, [this] { StartBtnClick(); });
  connect(PrevBtn, &QAbstractButton::clicked, this, [this] { PrevBtnClick(); });
  connect(NextBtn, &QAbstractButton::clicked, this, [this] { NextBtnClick(); });
  connect(EndBtn, &QAbstractButton::clicked, this, [this] { EndBtnClick(); });
  connect(InsertBtn, &QAbstractButton::clicked, this, [this] { InsertBtnClick(); });
  connect(DeleteBtn, &QAbstractButton::clicked, this, [this] { DeleteBtnClick(); });
  connect(InsertPointBtn, &QPushButton::clicked, this, [this] { InsertPointBtnClick(); });
  connect(DeletePointBtn, &QPushButton::clicked, this, [this] { DeletePointBtnClick(); });
  connect(LineStyleBtn, &QPushButton::clicked, this, [this] { LineStyleBtnClick(); });
  connect(Grid, &QTableWidget::currentCellChanged, this, [this](int row, int col, int, int) {
    // Refills can move or drop the current cell as well; filling_ keeps them from altering
    // SelectedRow.
    if (row >= 0 && !filling_) GridSelectCell(col, row);
  });
  connect(Grid, &QTableWidget::cellChanged, this, [this](int row, int col) {
    if (!filling_) GridSetEditText(col, row);
  });
  // Passing the form as context ends the connection when the form is destroyed, which matters
  // because qApp lives longer.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
    const auto inGrid = [this](QWidget* w) { return w && (w == Grid || Grid->isAncestorOf(w)); };
    if (inGrid(old) && !inGrid(now)) GridExit();
  });

  // The signals are already connected and filling_ is false, so writing the header sets
  // SelectedRow to 0, the value it starts with.
  Grid->setRowCount(1);
  WriteHeader(*Grid);
}

TPolylineForm::~TPolylineForm() = default;

// Each show reloads the grid, so the caller must fill Polylines and CurrentPolyline beforehand.
void TPolylineForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  CenterOnScreen(*this);
  FormActivate();
}

void TPolylineForm::FormActivate() { ShowPolyline(); }

void TPolylineForm::ShowDefaultPen() { LinePreview->SetPen(TVornPen{clBlack, psSolid, 1}); }

void TPolylineForm::ShowPolyline() {
  filling_ = true;
  if (Polylines.empty()) {
    ResetGrid(*Grid, QStringLiteral("Point 1"), QString());
    ShowDefaultPen();
  } else {
    // An index outside the list, such as 5 with three polylines, becomes 0 before it is used.
    if (CurrentPolyline < 0 || CurrentPolyline >= int(Polylines.size())) CurrentPolyline = 0;
    const SRealPolyline& line = Polylines[std::size_t(CurrentPolyline)];
    ShowPoints(*Grid, line.Points);
    LinePreview->SetPen(line.Pen);
  }
  filling_ = false;
}

bool TPolylineForm::StorePolyline() {
  std::vector<SDoublePoints> points;
  if (!ReadPoints(*Grid, points)) return false;
  if (CurrentPolyline >= 0 && CurrentPolyline < int(Polylines.size()))
    Polylines[std::size_t(CurrentPolyline)].Points = std::move(points);
  return true;
}

// On a bad row the form stays open with the text as typed, after ReadPoints has told the user
// which row it is.
void TPolylineForm::OkBtnClick() {
  if (StorePolyline()) accept();
}

// When storing fails, the index and the grid stay as they are, so the user can correct the row and
// step again.
void TPolylineForm::StepTo(Step step) {
  if (!StorePolyline()) return;
  CurrentPolyline = StepIndex(CurrentPolyline, int(Polylines.size()), step);
  ShowPolyline();
}

void TPolylineForm::StartBtnClick() { StepTo(Step::First); }
void TPolylineForm::PrevBtnClick() { StepTo(Step::Prev); }
void TPolylineForm::NextBtnClick() { StepTo(Step::Next); }
void TPolylineForm::EndBtnClick() { StepTo(Step::Last); }

// The grid is set up by hand because ShowPolyline would show only the header for a line without
// points. The 0 texts have to be replaced before the new line can be stored.
void TPolylineForm::InsertBtnClick() {
  if (!StorePolyline()) return;
  Polylines.push_back(SRealPolyline{});
  CurrentPolyline = int(Polylines.size()) - 1;
  filling_ = true;
  ResetGrid(*Grid, QStringLiteral("Point 1"), QStringLiteral("0"));
  filling_ = false;
  ShowDefaultPen();
}

void TPolylineForm::DeleteBtnClick() {
  if (Polylines.empty()) return;
  if (CurrentPolyline < 0 || CurrentPolyline >= int(Polylines.size())) CurrentPolyline = 0;
  RemoveBySwap(Polylines, CurrentPolyline);
  // With the last polyline gone only the header row is left, which StorePolyline accepts, so Ok
  // can hand back an empty list.
  if (Polylines.empty()) {
    filling_ = true;
    Grid->clearContents();
    Grid->setRowCount(1);
    WriteHeader(*Grid);
    filling_ = false;
    ShowDefaultPen();
    return;
  }
  // Takes the index of the removed line and the size after removal; an empty list has already
  // returned above.
  CurrentPolyline = IndexAfterDelete(CurrentPolyline, int(Polylines.size()));
  ShowPolyline();
}

// Row r shows point r - 1: with row 3 selected, the new point at 0, 0 becomes points[2] and the
// old one moves to row 4. With the header row selected nothing is inserted.
void TPolylineForm::InsertPointBtnClick() {
  if (CurrentPolyline >= 0 && CurrentPolyline < int(Polylines.size())) {
    auto& points = Polylines[std::size_t(CurrentPolyline)].Points;
    if (SelectedRow >= 1 && SelectedRow <= int(points.size()))
      points.insert(points.begin() + (SelectedRow - 1), SDoublePoints{0.0, 0.0});
  }
  ShowPolyline();
}

// SelectedRow does not move, so pressing again removes the point that slid into the same row. Once
// the row lies past the end, nothing is removed.
void TPolylineForm::DeletePointBtnClick() {
  if (CurrentPolyline >= 0 && CurrentPolyline < int(Polylines.size())) {
    auto& points = Polylines[std::size_t(CurrentPolyline)].Points;
    if (SelectedRow >= 1 && SelectedRow <= int(points.size())) points.erase(points.begin() + (SelectedRow - 1));
  }
  ShowPolyline();
}

void TPolylineForm::LineStyleBtnClick() {
  if (Polylines.empty()) return;
  if (CurrentPolyline < 0 || CurrentPolyline >= int(Polylines.size())) return;
  // The pen is lent from the form's own list, so closing the form with Cancel leaves it to the
  // caller to ignore the change.
  EditLinePen(*EditPenDialog, Polylines[std::size_t(CurrentPolyline)].Pen, *LinePreview);
}

void TPolylineForm::GridExit() {
  filling_ = true;
  // Starts at 1 because the header's X is text too and would otherwise be checked as a number.
  for (int r = 1; r < Grid->rowCount(); ++r) {
    double v = 0.0;
    if (!ParseCoordinate(Cell(*Grid, 1, r), v)) SetCell(*Grid, 1, r, QStringLiteral("0"));
  }
  filling_ = false;
}

void TPolylineForm::GridSelectCell(int, int row) { SelectedRow = row; }

void TPolylineForm::GridSetEditText(int, int row) { SelectedRow = row; }

void TPolylineForm::HelpBtnClick() { plat::ShowHelpContents(); }
