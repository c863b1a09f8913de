/*
 * Edits a set of water-level lines one at a time, copying the current one between the lists Lines
 * and Levels and the dialog's controls. ShowCurrentLevel fills the controls and StoreCurrentLevel
 * reads them back; stepping, inserting and OK store first and go no further when the store fails.
 * Lines and Levels run in parallel, with CurrentLevel as the common index, and Levels may be the
 * shorter list. The flag filling_ is up while code rewrites the grid, so that SelectedRow follows
 * the user's moves and not the program's.
 */
#include "editor/WaterLevelForm.h"

#include "Canvas.h"
#include "Dialogs.h"
#include "Help.h"
#include "EditPenDialog.h"
#include "Shape.h"
#include "PenPreview.h"
#include "RecordNavigator.h"
#include "RecordStepping.h"
#include "editor/LineGrid.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

using namespace linegrid;
using namespace recordstep;

namespace {

// The parent owns the box. QSpinBox forces later setValue calls into min..max, so a stored value
// outside the range is shown as the nearest limit.
QSpinBox* Spin(QWidget* parent, int min, int max, const QString& hint) {
  auto* s = new QSpinBox(parent);
  s->setRange(min, max);
  s->setToolTip(hint);
  return s;
}

// The sample symbol of a kind, drawn into a picture of the label's size.
QPixmap Sample(int w, int h, TColor fill) {
  // For a 20 by 20 label s is 9 and the centre is (10, 10): the triangle has its tip at the centre
  // and its base from x = 1 to x = 19 along the top edge.
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(plat::ToQColor(clBtnFace));
  {
    // The inner block ends the canvas before the finished image is turned into a pixmap.
    plat::Canvas canvas(&image);
    const int s = int(0.45 * w), cx = int(0.5 * w), cy = int(0.5 * h);
    canvas.Pen().SetColor(clBlue);
    canvas.Brush().Color = fill;
    canvas.Brush().Style = plat::bsSolid;
    QPolygon t;
    t << QPoint(cx, cy) << QPoint(cx + s, 0) << QPoint(cx - s, 0);
    canvas.Polygon(t);
    const struct {
      double k;
      int dy;
    } strokes[] = {{0.8, 0}, {0.5, 3}, {0.2, 6}};
    // Three strokes below the tip, each shorter than the one above: with s = 9 they run from x = 2
    // to 17 at y = 10, from 5 to 14 at y = 13 and from 8 to 11 at y = 16.
    for (const auto& k : strokes) canvas.DrawLine(int(cx - k.k * s), cy + k.dy, int(cx + k.k * s), cy + k.dy);
  }
  return QPixmap::fromImage(image);
}

} // namespace

// Builds the controls, lays them out and connects them, but shows no water level yet: the lists
// are still empty here, and FormActivate fills the controls when the dialog is shown.
TWaterLevelForm::TWaterLevelForm(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("WaterLevelForm"));
  setWindowTitle(QStringLiteral("Water Level Information"));
  resize(355, 441);

  ShowWaterLevel = new QCheckBox(QStringLiteral("Show Water Level"), this);
  WaterLevelPanel = new QWidget(this);
  Grid = new QTableWidget(WaterLevelPanel);
  SetUpGrid(*Grid);
  Grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  InsertPointBtn = MakeInsertPointButton(WaterLevelPanel);
  DeletePointBtn = MakeDeletePointButton(WaterLevelPanel);

  auto* lineGroup = new QGroupBox(QStringLiteral("Water Level"), WaterLevelPanel);
  LineStyleBtn = new QPushButton(QStringLiteral("Line Style"), lineGroup);
  LineStyleBtn->setToolTip(QStringLiteral("Press to change the line style of the border"));
  LinePreview = new TPenPreview(lineGroup);
  LocationLabel = new QLabel(QStringLiteral("Symbol Location:"), lineGroup);
  LocationPercent = Spin(lineGroup, 0, 100,
                         QStringLiteral("Marks the symbol position as a percentage of the width  of the Cross-Section"));
  ShowSymbol = new QCheckBox(QStringLiteral("Show Symbol "), lineGroup);

  auto* symbolGroup = new QGroupBox(QStringLiteral("Symbol "), WaterLevelPanel);
  ForegroundColorBtn = new QPushButton(QStringLiteral("Color"), symbolGroup);
  ForegroundColorBtn->setToolTip(QStringLiteral("Press to change the color of the symbol"));
  ForegroundColorRect = new TShape(symbolGroup);
  ForegroundColorRect->setFixedSize(24, 24);
  SymLineWidth = Spin(symbolGroup, 1, 100, QStringLiteral("Width of line to use when drawing symbol"));
  SymSize = Spin(symbolGroup, 1, 100, QStringLiteral("Size of symbol"));
  WaterLevelImage = new QLabel(symbolGroup);
  WaterLevelImage->setFixedSize(20, 20);
  WaterLevelBtn = new QRadioButton(QStringLiteral("Static Level"), symbolGroup);
  WaterLevelBtn->setToolTip(QStringLiteral("Use symbol for water level"));
  WaterStrikeImage = new QLabel(symbolGroup);
  WaterStrikeImage->setFixedSize(20, 20);
  WaterStrikeBtn = new QRadioButton(QStringLiteral("Dynamic Level"), symbolGroup);
  WaterStrikeBtn->setToolTip(QStringLiteral("Use symbol for water strike"));

  Navigator = MakeNavigator(this);
  // The form's button pointers are shortcuts to the navigator's own buttons; no second set is
  // made.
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

  // Layout.
  auto* lineLayout = new QGridLayout(lineGroup);
  lineLayout->addWidget(LineStyleBtn, 0, 0);
  lineLayout->addWidget(LinePreview, 0, 1);
  lineLayout->addWidget(LocationLabel, 1, 0);
  lineLayout->addWidget(LocationPercent, 1, 1);
  lineLayout->addWidget(ShowSymbol, 2, 0, 1, 2);
  auto* symbolLayout = new QGridLayout(symbolGroup);
  symbolLayout->addWidget(ForegroundColorBtn, 0, 0);
  symbolLayout->addWidget(ForegroundColorRect, 0, 1);
  symbolLayout->addWidget(new QLabel(QStringLiteral("Line Width:"), symbolGroup), 1, 0);
  symbolLayout->addWidget(SymLineWidth, 1, 1);
  symbolLayout->addWidget(new QLabel(QStringLiteral("Symbol Size:"), symbolGroup), 2, 0);
  symbolLayout->addWidget(SymSize, 2, 1);
  auto* kinds = new QGridLayout;
  kinds->addWidget(WaterLevelImage, 0, 0);
  kinds->addWidget(WaterLevelBtn, 0, 1);
  kinds->addWidget(WaterStrikeImage, 1, 0);
  kinds->addWidget(WaterStrikeBtn, 1, 1);
  symbolLayout->addLayout(kinds, 3, 0, 1, 2);
  auto* groups = new QHBoxLayout;
  groups->addWidget(lineGroup);
  groups->addWidget(symbolGroup);
  auto* panelLayout = new QVBoxLayout(WaterLevelPanel);
  panelLayout->setContentsMargins(0, 0, 0, 0);
  panelLayout->addLayout(PointGridRow(*Grid, *InsertPointBtn, *DeletePointBtn), 1);
  panelLayout->addLayout(groups);
  auto* nav = new QHBoxLayout;
  nav->addWidget(Navigator);
  nav->addStretch();
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OkBtn);
  buttons->addWidget(CancelBtn);
  buttons->addWidget(HelpBtn);
  auto* main = new QVBoxLayout(this);
  main->addWidget(ShowWaterLevel);
  main->addLayout(nav);
  main->addWidget(WaterLevelPanel, 1);
  main->addLayout(buttons);

  connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
  connect(HelpBtn, &QPushButton::clicked, this, [] { plat::ShowHelpContents(); });
  connect(CancelBtn, &QPushButton::clicked, this, [this] { reject(); });
  connect(StartBtn, &QAbstractButton::clicked, this, [this] { StartBtnClick(); });
  connect(PrevBtn, &QAbstractButton::clicked, this, [this] { PrevBtnClick(); });
  connect(NextBtn, &QAbstractButton::clicked, this, [this] { NextBtnClick(); });
  connect(EndBtn, &QAbstractButton::clicked, this, [this] { EndBtnClick(); });
  connect(InsertBtn, &QAbstractButton::clicked, this, [this] { InsertBtnClick(); });
  connect(DeleteBtn, &QAbstractButton::clicked, this, [this] { DeleteBtnClick(); });
  connect(InsertPointBtn, &QPushButton::clicked, this, [this] { InsertPointBtnClick(); });
  connect(DeletePointBtn, &QPushButton::clicked, this, [this] { DeletePointBtnClick(); });
  connect(LineStyleBtn, &QPushButton::clicked, this, [this] { LineStyleBtnClick(); });
  connect(ForegroundColorBtn, &QPushButton::clicked, this, [this] { ForegroundColorBtnClick(); });
  connect(ShowWaterLevel, &QCheckBox::clicked, this, [this] { ShowWaterLevelClick(); });
  // Row 0 is the header and gives SelectedRow 0, for which the point buttons do nothing. A row of
  // -1, meaning no current cell, keeps the last selection.
  connect(Grid, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
    if (row >= 0 && !filling_) SelectedRow = row;
  });

  Grid->setRowCount(1);
  WriteHeader(*Grid);
}

// The controls are children of the dialog, so Qt deletes them with it.
TWaterLevelForm::~TWaterLevelForm() = default;

// Runs each time the dialog is shown, so the lists and CurrentLevel have to be filled in before
// that.
void TWaterLevelForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  CenterOnScreen(*this);
  FormActivate();
}

// The panel is enabled after ShowCurrentLevel because that call sets the check box it depends on.
// Setting the box from code does not emit clicked, so ShowWaterLevelClick does not run by itself
// here.
void TWaterLevelForm::FormActivate() {
  SelectedRow = 0;
  ShowCurrentLevel();
  WaterLevelPanel->setEnabled(ShowWaterLevel->isChecked());
  DrawSamples();
}

// The static sample is filled blue; the dynamic one is filled with the button face colour, the
// same as its background, and so looks hollow.
void TWaterLevelForm::DrawSamples() {
  WaterLevelImage->setPixmap(Sample(WaterLevelImage->width(), WaterLevelImage->height(), clBlue));
  WaterStrikeImage->setPixmap(Sample(WaterStrikeImage->width(), WaterStrikeImage->height(), clBtnFace));
}

// Copies the current line and its level into the controls. With no current level the controls stay
// as they are.
void TWaterLevelForm::ShowCurrentLevel() {
  if (!HasCurrentLevel()) return;
  filling_ = true;
  const SRealPolyline& line = Lines[std::size_t(CurrentLevel)];
  ShowPoints(*Grid, line.Points);
  LinePreview->SetPen(line.Pen);
  // A line without an entry in Levels is shown with the default values; the entry itself is made
  // later by StoreCurrentLevel.
  const SWaterLevel level = CurrentLevel < int(Levels.size()) ? Levels[std::size_t(CurrentLevel)] : SWaterLevel{};
  SymSize->setValue(int(std::trunc(level.SymSize)));
  SymLineWidth->setValue(level.SymLineWidth);
  ShowSymbol->setChecked(level.ShowSymbol);
  ShowWaterLevel->setChecked(level.ShowWaterLevel);
  // The box holds whole numbers, so 12.7 percent shows as 12.
  LocationPercent->setValue(int(std::trunc(level.Percent)));
  ForegroundColorRect->SetBrushColor(level.SymColor);
  // Type 0 is the static level; other values select the dynamic one, which StoreCurrentLevel
  // writes as 1.
  WaterLevelBtn->setChecked(level.Type == 0);
  WaterStrikeBtn->setChecked(level.Type != 0);
  WriteHeader(*Grid);
  filling_ = false;
}

// Returns false when the grid cannot be read as points, and the callers then stay on this level.
// The pen is not collected here, because LineStyleBtnClick works on the one in Lines directly.
bool TWaterLevelForm::StoreCurrentLevel() {
  // After the last water level was deleted there is nothing to store into.
  if (!HasCurrentLevel()) return true;
  // The points are read into a local list first, so a failed read leaves the line and its level
  // unchanged.
  std::vector<SDoublePoints> points;
  if (!ReadPoints(*Grid, points)) return false;
  Lines[std::size_t(CurrentLevel)].Points = std::move(points);
  // Fills the gap when Levels is shorter: with one entry and CurrentLevel 2 it grows to three, the
  // middle one holding default values.
  if (int(Levels.size()) <= CurrentLevel) Levels.resize(std::size_t(CurrentLevel) + 1);
  SWaterLevel& level = Levels[std::size_t(CurrentLevel)];
  level.SymSize = float(SymSize->value());
  level.SymLineWidth = SymLineWidth->value();
  level.ShowSymbol = ShowSymbol->isChecked();
  level.Percent = float(LocationPercent->value());
  level.SymColor = ForegroundColorRect->BrushColor();
  level.ShowWaterLevel = ShowWaterLevel->isChecked();
  level.Type = WaterLevelBtn->isChecked() ? 0 : 1;
  return true;
}

void TWaterLevelForm::ResetGrid(const QString& label, const QString& value) {
  filling_ = true;
  // The qualifier is needed: inside the class this member hides the linegrid function of the same
  // name.
  linegrid::ResetGrid(*Grid, label, value);
  filling_ = false;
  LinePreview->SetPen(TVornPen{clBlack, psSolid, 1});
}

void TWaterLevelForm::OkBtnClick() {
  if (StoreCurrentLevel()) accept();
}

// The store comes before CurrentLevel changes, since it writes to the level that CurrentLevel
// names. If it fails, the index and the controls stay where they are.
void TWaterLevelForm::StepTo(Step step) {
  if (!StoreCurrentLevel()) return;
  CurrentLevel = StepIndex(CurrentLevel, int(Lines.size()), step);
  ShowCurrentLevel();
}

void TWaterLevelForm::StartBtnClick() { StepTo(Step::First); }
void TWaterLevelForm::PrevBtnClick() { StepTo(Step::Prev); }
void TWaterLevelForm::NextBtnClick() { StepTo(Step::Next); }
void TWaterLevelForm::EndBtnClick() { StepTo(Step::Last); }

// Appends a level at the end of the lists, wherever the current one stands, and makes it current.
void TWaterLevelForm::InsertBtnClick() {
  if (!StoreCurrentLevel()) return;
  // Brings both lists to one length so that the two new entries share an index: with 3 lines and 1
  // level, Levels grows to 3, both then to 4, and CurrentLevel becomes 3.
  Levels.resize(Lines.size());
  Lines.push_back(SRealPolyline{});
  Levels.push_back(SWaterLevel{});
  CurrentLevel = int(Lines.size()) - 1;
  // Resets just the grid and the pen preview. The other controls keep their values, which the next
  // store writes into the new level.
  ResetGrid(QStringLiteral("Point 1"), QStringLiteral("0"));
}

// Deletes without storing, so unsaved edits of the shown level go with it. An index outside the
// list falls back to the first level.
void TWaterLevelForm::DeleteBtnClick() {
  if (Lines.empty()) return;
  if (!HasCurrentLevel()) CurrentLevel = 0;
  // The same index is removed from both lists, which keeps lines and levels paired only if they
  // are equally long.
  Levels.resize(Lines.size());
  RemoveBySwap(Lines, CurrentLevel);
  RemoveBySwap(Levels, CurrentLevel);
  // With no lines left HasCurrentLevel is false; StoreCurrentLevel then succeeds without reading
  // the grid, and OK still closes the dialog.
  if (Lines.empty()) {
    ResetGrid(QStringLiteral("0"), QStringLiteral("0"));
    return;
  }
  CurrentLevel = IndexAfterDelete(CurrentLevel, int(Lines.size()));
  ShowCurrentLevel();
}

// The row number is also the point number, since row 0 is the header. Inserting and deleting shift
// columns 1 and 2 only, so the labels are renewed afterwards.
void TWaterLevelForm::Relabel() {
  for (int r = 1; r < Grid->rowCount(); ++r) SetCell(*Grid, 0, r, QStringLiteral("Point ") + QString::number(r));
}

// Puts an empty point before the selected one.
void TWaterLevelForm::InsertPointBtnClick() {
  if (SelectedRow < 1) return;
  filling_ = true;
  const int rows = Grid->rowCount();
  Grid->setRowCount(rows + 1);
  // SelectedRow can lie just past the end, because DeletePointBtnClick shrinks the grid while
  // filling_ is up. With 2 rows left and SelectedRow 2 the new point is appended as row 2.
  const int at = std::min(SelectedRow, rows);
  // Goes from the bottom up so that each row is copied before it is overwritten. With two points
  // and SelectedRow 1, row 3 takes row 2, row 2 takes row 1, and row 1 is then blanked.
  for (int r = rows; r > at; --r) {
    SetCell(*Grid, 1, r, Cell(*Grid, 1, r - 1));
    SetCell(*Grid, 2, r, Cell(*Grid, 2, r - 1));
  }
  SetCell(*Grid, 1, at, QString());
  SetCell(*Grid, 2, at, QString());
  Relabel();
  filling_ = false;
}

// Removes the selected point by moving the later ones up a row. The header and a selection past
// the last point are refused.
void TWaterLevelForm::DeletePointBtnClick() {
  const int pointRows = Grid->rowCount() - 1;
  if (SelectedRow < 1 || SelectedRow > pointRows) return;
  filling_ = true;
  if (SelectedRow < pointRows && pointRows > 1)
    for (int r = SelectedRow; r < pointRows; ++r) {
      SetCell(*Grid, 1, r, Cell(*Grid, 1, r + 1));
      SetCell(*Grid, 2, r, Cell(*Grid, 2, r + 1));
    }
  // Setting the row count to pointRows drops the last row, as the count includes the header: three
  // points are 4 rows, and 3 remain. A sole point is blanked instead, so the grid keeps a row to
  // type in.
  if (pointRows > 1) {
    Grid->setRowCount(pointRows);
  } else {
    SetCell(*Grid, 1, 1, QString());
    SetCell(*Grid, 2, 1, QString());
  }
  Relabel();
  filling_ = false;
}

void TWaterLevelForm::LineStyleBtnClick() {
  if (!HasCurrentLevel()) return;
  EditLinePen(*EditPenDialog, Lines[std::size_t(CurrentLevel)].Pen, *LinePreview);
}

// The colour rectangle itself holds the choice until StoreCurrentLevel reads it; a cancelled
// colour dialog changes nothing.
void TWaterLevelForm::ForegroundColorBtnClick() {
  if (const auto chosen = plat::ChooseColor(ForegroundColorRect->BrushColor(), this))
    ForegroundColorRect->SetBrushColor(*chosen);
}

// The check box lies outside the panel and so stays usable while the panel is disabled.
void TWaterLevelForm::ShowWaterLevelClick() { WaterLevelPanel->setEnabled(ShowWaterLevel->isChecked()); }
