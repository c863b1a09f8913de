// The strata dialog's two boundary pages: the working list of segments, the
// source of each line (own points or another stratum's line), the point
// grids and the two boundary pens.
#include "strataform/StrataForm.h"

#include "EditPenDialog.h"
#include "IntegerEdit.h"
#include "RecordNavigator.h"
#include "Units.h"
#include "strata/StrataGeometry.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

QToolButton* Tool(QWidget* owner, const QString& name, QStyle::StandardPixmap icon, const char* hint) {
  auto* b = new QToolButton(owner);
  b->setObjectName(name);
  b->setIcon(owner->style()->standardIcon(icon));
  b->setToolTip(QLatin1String(hint));
  return b;
}

TIntegerEdit* NumberBox(QWidget* owner, const QString& name) {
  auto* box = new TIntegerEdit(owner);
  box->setObjectName(name);
  box->setReadOnly(true);
  box->setFixedWidth(48);
  QPalette pal = box->palette();
  pal.setColor(QPalette::Base, QApplication::palette().color(QPalette::ToolTipBase));
  box->setPalette(pal);
  box->WriteValue(0);
  return box;
}

// The data role of a row's first cell that holds the point the row shows.
constexpr int kPointRole = Qt::UserRole + 1;

QString CellText(const QTableWidget* grid, int row, int column) {
  const QTableWidgetItem* item = grid->item(row, column);
  return item ? item->text() : QString();
}

void SetCellText(QTableWidget* grid, int row, int column, const QString& text) {
  if (QTableWidgetItem* item = grid->item(row, column))
    item->setText(text);
  else
    grid->setItem(row, column, new QTableWidgetItem(text));
}

// Ends an open cell editor so that its text is in the grid.
void CommitEdit(QTableWidget* grid) {
  const int row = grid->currentRow();
  const int column = grid->currentColumn();
  // Moving the current cell closes the editor and takes its text.
  grid->setCurrentIndex(QModelIndex());
  if (row >= 0) grid->setCurrentCell(row, std::max(column, 0));
}

// A typed number ("." or "," as the decimal point).
bool ReadNumber(const QString& text, double& value) {
  const std::optional<double> v = TextToNumber(text);
  if (v) value = *v;
  return v.has_value();
}

} // namespace

// ---------------------------------------------------------------------------
// Grid numbers

QString TStrataForm::FormatGridNumber(const QString& text, int decimals) {
  if (decimals < 0 || decimals > 5) decimals = 2;
  double value = 0.0;
  if (text.trimmed().isEmpty() || !ReadNumber(text, value)) return QStringLiteral("0");
  const float single = float(value);
  return QString::number(double(single), 'f', decimals);
}

double TStrataForm::ParseGridNumber(const QString& text, int decimals) {
  double scale = 100.0;
  if (decimals >= 1 && decimals <= 5) scale = std::pow(10.0, decimals);
  double value = 0.0;
  if (text.trimmed().isEmpty() || !ReadNumber(text, value)) return 0.0;
  const float single = float(value);
  return std::floor(double(single) * scale + 0.5) / scale;
}

// ---------------------------------------------------------------------------
// Building a page

QWidget* TStrataForm::BuildBoundaryPage(Side& s, bool top) {
  auto* page = new QWidget;
  s.IsTop = top;
  s.Seg = NumberBox(page, top ? QStringLiteral("TopSeg") : QStringLiteral("BottomSeg"));
  s.PrevSeg = Tool(page, top ? QStringLiteral("PrevTopSegBtn") : QStringLiteral("PrevBottomSegBtn"),
                   QStyle::SP_MediaSeekBackward, "Display previous rectangle");
  s.NextSeg = Tool(page, top ? QStringLiteral("NextTopSegBtn") : QStringLiteral("NextBottomSegBtn"),
                   QStyle::SP_MediaSeekForward, "Display next rectangle");
  s.AddSeg = Tool(page, top ? QStringLiteral("AddSegBtn") : QStringLiteral("InsertBottomSegBtn"),
                  QStyle::SP_FileDialogNewFolder, "Add a new rectangle");
  s.DeleteSeg = Tool(page, top ? QStringLiteral("DeleteSegBtn") : QStringLiteral("DeleteBottomSegBtn"),
                     QStyle::SP_TrashIcon, "Delete a rectangle");

  s.SnapPanel = new QFrame(page);
  s.SnapPanel->setObjectName(top ? QStringLiteral("TopSnapPanel") : QStringLiteral("BottomSnapPanel"));
  s.SnapPanel->setFrameShape(QFrame::StyledPanel);
  s.SnapCombo = new QComboBox(s.SnapPanel);
  s.SnapCombo->setObjectName(top ? QStringLiteral("TopSnapCombo") : QStringLiteral("BottomSnapCombo"));
  s.SnapCombo->setEditable(true);
  s.SnapCombo->setInsertPolicy(QComboBox::NoInsert);
  s.SnapCombo->setMinimumWidth(160);
  s.IndexLabel = new QLabel(QStringLiteral("Segment:"), s.SnapPanel);
  s.IndexLabel->setObjectName(top ? QStringLiteral("TopIndexLabel") : QStringLiteral("BottomIndexLabel"));
  s.SnapIndex = NumberBox(s.SnapPanel, top ? QStringLiteral("TopSnapIndex") : QStringLiteral("BottomSnapIndex"));
  s.PrevSnap = Tool(s.SnapPanel, top ? QStringLiteral("PrevTopSnapSeg") : QStringLiteral("PrevBottomSnapSeg"),
                    QStyle::SP_MediaSeekBackward, "Display previous rectangle");
  s.NextSnap = Tool(s.SnapPanel, top ? QStringLiteral("NextTopSnapSeg") : QStringLiteral("NextBottomSnapSeg"),
                    QStyle::SP_MediaSeekForward, "Display next rectangle");
  s.SnapNote = new QLabel(s.SnapPanel);
  s.SnapNote->setObjectName(top ? QStringLiteral("TopSnapNote") : QStringLiteral("BottomSnapNote"));
  s.SnapNote->setWordWrap(true);
  s.SnapNote->hide();
  {
    auto* l = new QGridLayout(s.SnapPanel);
    l->addWidget(new QLabel(QStringLiteral("Use Strata:"), s.SnapPanel), 0, 0);
    l->addWidget(s.SnapCombo, 0, 1, 1, 4);
    l->addWidget(s.IndexLabel, 1, 0);
    l->addWidget(s.SnapIndex, 1, 1);
    l->addWidget(s.PrevSnap, 1, 2);
    l->addWidget(s.NextSnap, 1, 3);
    l->addWidget(s.SnapNote, 2, 0, 1, 5);
    l->setColumnStretch(4, 1);
  }

  s.Line = new QPushButton(QStringLiteral("Line"), page);
  s.Line->setObjectName(top ? QStringLiteral("LineBoundary") : QStringLiteral("BottomLineBoundary"));
  s.Line->setAutoDefault(false);

  s.Panel = new QFrame(page);
  s.Panel->setObjectName(top ? QStringLiteral("TopPanel") : QStringLiteral("BottomPanel"));
  s.Grid = new QTableWidget(1, 2, s.Panel);
  s.Grid->setObjectName(top ? QStringLiteral("BoundaryGrid") : QStringLiteral("BottomBoundaryGrid"));
  s.Grid->setColumnWidth(0, 83);
  s.Grid->setColumnWidth(1, 82);
  s.Grid->verticalHeader()->hide();
  s.Grid->verticalHeader()->setDefaultSectionSize(18);
  s.Grid->verticalHeader()->setMinimumSectionSize(1);
  s.Grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  s.Grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  s.Grid->setSelectionMode(QAbstractItemView::SingleSelection);
  s.Grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
  s.Grid->setTabKeyNavigation(true);
  s.Grid->setMinimumSize(83 + 82 + 24, 150);
  TRecordNavigator::Options navOptions;
  navOptions.Hints = {QStringLiteral("Display first rectangle"), QStringLiteral("Display previous rectangle"),
                      QStringLiteral("Display next rectangle"),  QStringLiteral("Display last rectangle"),
                      QStringLiteral("Add a new rectangle"),     QStringLiteral("Delete a rectangle")};
  navOptions.Faces = TRecordNavigator::Face::Icons;
  navOptions.ToolButtons = true;
  navOptions.RowLayout = true;
  s.Nav = new TRecordNavigator(navOptions, s.Panel);
  if (!top)
    for (QAbstractButton* b : {s.Nav->StartBtn, s.Nav->PrevBtn, s.Nav->NextBtn, s.Nav->EndBtn, s.Nav->InsertBtn,
                               s.Nav->DeleteBtn})
      b->setObjectName(QStringLiteral("Bottom") + b->objectName());
  {
    auto* l = new QVBoxLayout(s.Panel);
    l->addWidget(s.Grid, 1);
    auto* nav = new QHBoxLayout;
    nav->addWidget(s.Nav);
    nav->addStretch();
    l->addLayout(nav);
  }

  auto* segRow = new QHBoxLayout;
  segRow->addWidget(new QLabel(QStringLiteral("Segment:"), page));
  for (QWidget* w : {static_cast<QWidget*>(s.Seg), static_cast<QWidget*>(s.PrevSeg),
                     static_cast<QWidget*>(s.NextSeg), static_cast<QWidget*>(s.AddSeg),
                     static_cast<QWidget*>(s.DeleteSeg)})
    segRow->addWidget(w);
  segRow->addStretch();
  segRow->addWidget(s.Line);
  auto* l = new QVBoxLayout(page);
  l->addLayout(segRow);
  l->addWidget(s.SnapPanel);
  l->addWidget(s.Panel, 1);

  // The named members.
  if (top) {
    TopSeg = s.Seg; PrevTopSegBtn = s.PrevSeg; NextTopSegBtn = s.NextSeg; AddSegBtn = s.AddSeg;
    DeleteSegBtn = s.DeleteSeg; TopSnapPanel = s.SnapPanel; TopSnapCombo = s.SnapCombo;
    TopIndexLabel = s.IndexLabel; TopSnapIndex = s.SnapIndex; PrevTopSnapSeg = s.PrevSnap;
    NextTopSnapSeg = s.NextSnap; TopSnapNote = s.SnapNote; LineBoundary = s.Line; TopPanel = s.Panel;
    BoundaryGrid = s.Grid;
    StartBtn = s.Nav->StartBtn; PrevBtn = s.Nav->PrevBtn; NextBtn = s.Nav->NextBtn; EndBtn = s.Nav->EndBtn;
    InsertBtn = s.Nav->InsertBtn; DeleteBtn = s.Nav->DeleteBtn;
  } else {
    BottomSeg = s.Seg; PrevBottomSegBtn = s.PrevSeg; NextBottomSegBtn = s.NextSeg;
    InsertBottomSegBtn = s.AddSeg; DeleteBottomSegBtn = s.DeleteSeg; BottomSnapPanel = s.SnapPanel;
    BottomSnapCombo = s.SnapCombo; BottomIndexLabel = s.IndexLabel; BottomSnapIndex = s.SnapIndex;
    PrevBottomSnapSeg = s.PrevSnap; NextBottomSnapSeg = s.NextSnap; BottomSnapNote = s.SnapNote;
    BottomLineBoundary = s.Line; BottomPanel = s.Panel; BottomBoundaryGrid = s.Grid; BottomStartBtn = s.Nav->StartBtn;
    BottomPrevBtn = s.Nav->PrevBtn; BottomNextBtn = s.Nav->NextBtn; BottomEndBtn = s.Nav->EndBtn;
    BottomInsertBtn = s.Nav->InsertBtn; BottomDeleteBtn = s.Nav->DeleteBtn;
  }

  if (top) {
    connect(s.PrevSeg, &QToolButton::clicked, this, &TStrataForm::PrevTopSegBtnClick);
    connect(s.NextSeg, &QToolButton::clicked, this, &TStrataForm::NextTopSegBtnClick);
    connect(s.SnapCombo, &QComboBox::currentTextChanged, this, [this] { TopSnapComboChange(); });
    connect(s.PrevSnap, &QToolButton::clicked, this, &TStrataForm::PrevTopSnapSegClick);
    connect(s.NextSnap, &QToolButton::clicked, this, &TStrataForm::NextTopSnapSegClick);
    connect(s.Nav->StartBtn, &QAbstractButton::clicked, this, &TStrataForm::StartBtnClick);
    connect(s.Nav->PrevBtn, &QAbstractButton::clicked, this, &TStrataForm::PrevBtnClick);
    connect(s.Nav->NextBtn, &QAbstractButton::clicked, this, &TStrataForm::NextBtnClick);
    connect(s.Nav->EndBtn, &QAbstractButton::clicked, this, &TStrataForm::EndBtnClick);
    connect(s.Nav->InsertBtn, &QAbstractButton::clicked, this, &TStrataForm::InsertBtnClick);
    connect(s.Nav->DeleteBtn, &QAbstractButton::clicked, this, &TStrataForm::DeleteBtnClick);
    connect(s.Line, &QPushButton::clicked, this, &TStrataForm::LineBoundaryClick);
  } else {
    connect(s.PrevSeg, &QToolButton::clicked, this, &TStrataForm::PrevBottomSegBtnClick);
    connect(s.NextSeg, &QToolButton::clicked, this, &TStrataForm::NextBottomSegBtnClick);
    connect(s.SnapCombo, &QComboBox::currentTextChanged, this, [this] { BottomSnapComboChange(); });
    connect(s.PrevSnap, &QToolButton::clicked, this, &TStrataForm::PrevBottomSnapSegClick);
    connect(s.NextSnap, &QToolButton::clicked, this, &TStrataForm::NextBottomSnapSegClick);
    connect(s.Nav->StartBtn, &QAbstractButton::clicked, this, &TStrataForm::BottomStartBtnClick);
    connect(s.Nav->PrevBtn, &QAbstractButton::clicked, this, &TStrataForm::BottomPrevBtnClick);
    connect(s.Nav->NextBtn, &QAbstractButton::clicked, this, &TStrataForm::BottomNextBtnClick);
    connect(s.Nav->EndBtn, &QAbstractButton::clicked, this, &TStrataForm::BottomEndBtnClick);
    connect(s.Nav->InsertBtn, &QAbstractButton::clicked, this, &TStrataForm::BottomInsertBtnClick);
    connect(s.Nav->DeleteBtn, &QAbstractButton::clicked, this, &TStrataForm::BottomDeleteBtnClick);
    connect(s.Line, &QPushButton::clicked, this, &TStrataForm::LineBottomBoundaryClick);
  }
  connect(s.AddSeg, &QToolButton::clicked, this, &TStrataForm::AddSegBtnClick);
  connect(s.DeleteSeg, &QToolButton::clicked, this, &TStrataForm::DeleteSegBtnClick);
  return page;
}

// ---------------------------------------------------------------------------
// Page state

void TStrataForm::EnablePointEditor(Side& s, bool enable) {
  s.Panel->setEnabled(enable);
  QPalette pal = s.Grid->palette();
  const QColor colour = QApplication::palette().color(enable ? QPalette::Base : QPalette::Button);
  for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    pal.setColor(g, QPalette::Base, colour);
  s.Grid->setPalette(pal);
}

void TStrataForm::EnableTopPointEditor(bool enable) { EnablePointEditor(*Top_, enable); }
void TStrataForm::EnableBottomPointEditor(bool enable) { EnablePointEditor(*Bottom_, enable); }

void TStrataForm::ShowSnapIndex(Side& s, bool visible, bool withSteps) {
  s.SnapIndex->setVisible(visible);
  s.IndexLabel->setVisible(visible);
  if (withSteps) {
    s.PrevSnap->setVisible(visible);
    s.NextSnap->setVisible(visible);
  }
  ShowSource(s);
}

// The stratum a source box names; names are unique, and of two alike the
// last counts.
const StrataStruct* TStrataForm::SourceStratum(const QString& name) const {
  const QString wanted = name.trimmed();
  const StrataStruct* source = nullptr;
  for (const StrataStruct& st : StrataList)
    if (SameStrataName(st.StrataName.trimmed(), wanted)) source = &st;
  return source;
}

// The line a page's source box and source segment name: a top line borrows
// the source's bottom line, a bottom line its top line. Source segments are
// numbered from 1, as the stratum's own segments are. Null when there is no
// such line, and `missing` then says why: no stratum of the name, no segment
// of the number (a reference stored so, or a stratum whose segments went), a
// stratum of one line asked for its bottom line, or a line without points.
const std::vector<MyPoint>* TStrataForm::NamedLine(const Side& s, QString& missing) {
  const QString name = s.SnapCombo->currentText().trimmed();
  const StrataStruct* source = SourceStratum(name);
  if (!source) {
    missing = QStringLiteral("There is no stratum named ") + name + QStringLiteral(".");
    return nullptr;
  }
  // The edited stratum's segments are the working ones.
  const std::vector<TFullBoundary>& segments = source == Edited() ? WorkingSegments : source->Segments;
  const int number = s.SnapIndex->Value();
  if (number < 1 || number > int(segments.size())) {
    missing = source->StrataName + QStringLiteral(" has no segment ") + QString::number(number) + QStringLiteral(".");
    return nullptr;
  }
  if (s.IsTop && !HasBottomLines(source->StrataType)) {
    missing = source->StrataName + QStringLiteral(" is ") + OneLineKindText(source->StrataType) +
              QStringLiteral(" and has no bottom line.");
    return nullptr;
  }
  const TBoundary& line = s.IsTop ? segments[size_t(number - 1)].Bottom : segments[size_t(number - 1)].Top;
  if (line.Points.empty() && !line.IsBorrowed()) {
    missing = source->StrataName + QStringLiteral(" has no ") +
              (s.IsTop ? QStringLiteral("bottom") : QStringLiteral("top")) + QStringLiteral(" line in segment ") +
              QString::number(number) + QStringLiteral(".");
    return nullptr;
  }
  return &line.Points;
}

// While the page shows a borrowed line: the points of the line named, greyed
// in the grid, and below the box why nothing will be drawn of it. Only a
// layer (and the ground surface) is drawn with the lines it borrows; a
// stratum of one line is drawn from points of its own alone.
void TStrataForm::ShowSource(Side& s) {
  QString missing;
  if (!s.SnapIndex->isHidden() && !s.SnapCombo->currentText().trimmed().isEmpty()) {
    const std::vector<MyPoint>* points = NamedLine(s, missing);
    ShowRows(s, points ? RowsOf(*points) : std::vector<GridRow>{});
    const int type = Type->currentIndex();
    if (type >= 0 && !HasBottomLines(StrataKind(type))) {
      const StrataStruct* edited = Edited();
      const QString name = EditMode && edited ? edited->StrataName : NameEdit->text().trimmed();
      missing = name + QStringLiteral(" is ") + OneLineKindText(StrataKind(type)) +
                QStringLiteral(" and cannot use another stratum's line.");
    }
  }
  s.SnapNote->setText(missing);
  s.SnapNote->setVisible(!missing.isEmpty());
}

QString TStrataForm::ShownCoordinate(double value) {
  return FormatGridNumber(QString::number(value, 'g', 15), 2);
}

std::vector<TStrataForm::GridRow> TStrataForm::RowsOf(const std::vector<MyPoint>& points) {
  std::vector<GridRow> rows;
  rows.reserve(points.size());
  for (const MyPoint& p : points) rows.push_back({ShownCoordinate(p.X), ShownCoordinate(p.Y), p});
  return rows;
}

std::vector<TStrataForm::GridRow> TStrataForm::GridRows(const Side& s) const {
  std::vector<GridRow> rows;
  for (int r = 0; r < s.Grid->rowCount(); ++r) {
    GridRow row{CellText(s.Grid, r, 0), CellText(s.Grid, r, 1), std::nullopt};
    if (const QTableWidgetItem* item = s.Grid->item(r, 0); item && item->data(kPointRole).isValid())
      row.Point = item->data(kPointRole).value<MyPoint>();
    rows.push_back(std::move(row));
  }
  return rows;
}

// One data row per row given; none gives one empty row. A row shown from a
// point carries that point in its first cell.
void TStrataForm::ShowRows(Side& s, const std::vector<GridRow>& rows) {
  s.Grid->clearContents();
  s.Grid->setRowCount(std::max<int>(1, int(rows.size())));
  for (int r = 0; r < int(rows.size()); ++r) {
    const GridRow& row = rows[size_t(r)];
    SetCellText(s.Grid, r, 0, row.X);
    SetCellText(s.Grid, r, 1, row.Y);
    if (row.Point) s.Grid->item(r, 0)->setData(kPointRole, QVariant::fromValue(*row.Point));
  }
}

int TStrataForm::SourceIndexOf(const Side& s, const QString& name) const {
  const QString wanted = name.trimmed();
  for (int i = 0; i < s.SnapCombo->count(); ++i)
    if (SameStrataName(s.SnapCombo->itemText(i).trimmed(), wanted)) return i;
  return 99999;
}

int TStrataForm::TopSourceIndexOf(const QString& name) const { return SourceIndexOf(*Top_, name); }
int TStrataForm::BottomSourceIndexOf(const QString& name) const { return SourceIndexOf(*Bottom_, name); }

void TStrataForm::SelectDataRow(Side& s, int row) {
  if (row >= 0 && row < s.Grid->rowCount()) s.Grid->setCurrentCell(row, std::max(s.Grid->currentColumn(), 0));
}

// A brand-new stratum has no segment until the first Add.
void TStrataForm::ResetPagesForNewStratum() {
  for (Side* s : {Top_, Bottom_}) {
    s->OwnRows.reset();
    s->Seg->WriteValue(0);
    EnablePointEditor(*s, false);
    s->SnapPanel->hide();
  }
}

// ---------------------------------------------------------------------------
// Showing and storing a line

void TStrataForm::ShowSegment(Side& s) {
  if (WorkingSegments.empty()) {
    // A stratum without segments shows no line, not the one of the stratum
    // shown before.
    s.OwnRows.reset();
    ShowSnapIndex(s, false, true);
    ShowRows(s, {});
    return;
  }
  const int n = s.Seg->Value();
  if (n < 1 || n > int(WorkingSegments.size())) {
    EnablePointEditor(s, false);
    return;
  }
  const TBoundary& line = s.LineOf(WorkingSegments[size_t(n - 1)]);
  if (!line.IsBorrowed()) {
    {
      const QSignalBlocker quiet(s.SnapCombo);
      s.SnapCombo->setCurrentIndex(s.SnapCombo->count() > 0 ? 0 : -1);
      s.SnapCombo->setEditText(QString());
    }
    s.OwnRows.reset();
    ShowSnapIndex(s, false, true);
    EnablePointEditor(s, true);
    ShowRows(s, RowsOf(line.Points));
    SelectDataRow(s, 0);
  } else {
    {
      const QSignalBlocker quiet(s.SnapCombo);
      const int index = SourceIndexOf(s, line.UseThis);
      if (index != 99999) {
        s.SnapCombo->setCurrentIndex(index);
      } else {
        // A source the list does not offer (a hidden stratum) stays as
        // written, so storing keeps it.
        s.SnapCombo->setCurrentIndex(-1);
        s.SnapCombo->setEditText(line.UseThis);
      }
    }
    s.SnapIndex->WriteValue(line.UseThisIndex + 1);
    // The grid shows the line named; the line's working copy is what going
    // back to points of its own starts from.
    s.OwnRows = RowsOf(line.Points);
    ShowSnapIndex(s, true, true);
    EnablePointEditor(s, false);
  }
}

void TStrataForm::ShowTopSegment() { ShowSegment(*Top_); }
void TStrataForm::ShowBottomSegment() { ShowSegment(*Bottom_); }

void TStrataForm::StoreSegment(Side& s) {
  CommitEdit(s.Grid);
  const int n = s.Seg->Value();
  const QString source = s.SnapCombo->currentText();
  const int rows = s.Grid->rowCount();
  // A stratum without segments gets its first one from whichever page
  // names a line for it, a source or points of its own, so that neither
  // page's choice is lost.
  if (WorkingSegments.empty() && n == 1 && (!source.isEmpty() || rows >= 2)) {
    WorkingSegments.emplace_back();
    WorkingOrigins.push_back(-1);
  }
  const bool exists = n >= 1 && n <= int(WorkingSegments.size());
  if (source.isEmpty()) {
    if (!exists) return;
    TBoundary& line = s.LineOf(WorkingSegments[size_t(n - 1)]);
    line.UseThis.clear();
    line.UseThisIndex = 0;
    if (rows < 2) return;
    // A row shown from a point is that point: a coordinate whose cell still
    // shows the text written for it keeps its full value, and the point keeps
    // its snap state wherever rows were inserted or deleted around it. A
    // typed coordinate is read with two decimals; a new row is a new point.
    std::vector<MyPoint> points;
    points.reserve(size_t(rows));
    for (const GridRow& row : GridRows(s)) {
      MyPoint p = row.Point.value_or(MyPoint{});
      if (!row.Point || row.X != ShownCoordinate(p.X)) p.X = ParseGridNumber(row.X, 2);
      if (!row.Point || row.Y != ShownCoordinate(p.Y)) p.Y = ParseGridNumber(row.Y, 2);
      points.push_back(std::move(p));
    }
    line.Points = std::move(points);
    return;
  }
  if (exists) {
    TBoundary& line = s.LineOf(WorkingSegments[size_t(n - 1)]);
    line.UseThis = source;
    line.UseThisIndex = std::max(s.SnapIndex->Value() - 1, 0);
  }
}

void TStrataForm::StoreTopSegment() { StoreSegment(*Top_); }
void TStrataForm::StoreBottomSegment() { StoreSegment(*Bottom_); }

// ---------------------------------------------------------------------------
// Segment steps, add and delete

void TStrataForm::StepSegment(Side& s, int delta) {
  const int n = s.Seg->Value();
  if (delta < 0 ? n <= 1 : int(WorkingSegments.size()) <= n) return;
  StoreSegment(s);
  s.Seg->WriteValue(n + delta);
  ShowSegment(s);
}

void TStrataForm::PrevTopSegBtnClick() { StepSegment(*Top_, -1); }
void TStrataForm::PrevBottomSegBtnClick() { StepSegment(*Bottom_, -1); }
void TStrataForm::NextTopSegBtnClick() { StepSegment(*Top_, 1); }
void TStrataForm::NextBottomSegBtnClick() { StepSegment(*Bottom_, 1); }

void TStrataForm::AddSegBtnClick() {
  StoreTopSegment();
  StoreBottomSegment();
  WorkingSegments.emplace_back();
  WorkingOrigins.push_back(-1);
  const int count = int(WorkingSegments.size());
  for (Side* s : {Top_, Bottom_}) {
    s->Seg->WriteValue(count);
    s->OwnRows.reset();
    ShowRows(*s, {});
    EnablePointEditor(*s, true);
    s->SnapPanel->show();
    {
      const QSignalBlocker quiet(s->SnapCombo);
      s->SnapCombo->setCurrentIndex(s->SnapCombo->count() > 0 ? 0 : -1);
      s->SnapCombo->setEditText(QString());
    }
    SnapComboChange(*s);
  }
}

// Removes the segment the top page shows. Both pages are stored first and
// shown again afterwards, so that no page keeps showing a line of a
// segment that moved or went away (the next store would write it into the
// wrong segment).
void TStrataForm::DeleteSegBtnClick() {
  if (WorkingSegments.empty()) return;
  const int n = Top_->Seg->Value();
  if (n < 1 || n > int(WorkingSegments.size())) return;
  StoreTopSegment();
  StoreBottomSegment();
  // The stratum's own lines that borrow a line of the segment take it over
  // as their own, and those naming a later segment follow it; the other
  // strata follow when the segments are taken into the stratum.
  {
    std::vector<StrataStruct> own(1);
    if (const StrataStruct* edited = Edited()) own[0].StrataName = edited->StrataName;
    own[0].Segments = std::move(WorkingSegments);
    strata::TStrataGeometry::RemoveSegment(own, 0, n - 1);
    WorkingSegments = std::move(own[0].Segments);
  }
  if (n - 1 < int(WorkingOrigins.size())) WorkingOrigins.erase(WorkingOrigins.begin() + (n - 1));
  if (WorkingSegments.empty()) {
    for (Side* s : {Top_, Bottom_}) {
      ShowRows(*s, {});
      {
        const QSignalBlocker quiet(s->SnapCombo);
        s->SnapCombo->setCurrentIndex(s->SnapCombo->count() > 0 ? 0 : -1);
        s->SnapCombo->setEditText(QString());
      }
    }
    ResetPagesForNewStratum();
    return;
  }
  const int count = int(WorkingSegments.size());
  for (Side* s : {Top_, Bottom_}) {
    const int shown = s->Seg->Value();
    // The bottom page keeps its segment when it showed one before the deleted one.
    int next = s == Top_ ? std::min(n, count) : (shown > n ? shown - 1 : std::min(shown, count));
    s->Seg->WriteValue(std::max(next, 1));
    ShowSegment(*s);
  }
}

// ---------------------------------------------------------------------------
// Line sources

// A source chosen: the grid shows the line it names, and keeps the rows it
// showed so that choosing the empty entry again gives them back.
void TStrataForm::SnapComboChange(Side& s) {
  if (!s.SnapCombo->currentText().isEmpty()) {
    if (!s.OwnRows) {
      CommitEdit(s.Grid);
      s.OwnRows = GridRows(s);
    }
    EnablePointEditor(s, false);
    s.SnapIndex->WriteValue(1);
    ShowSnapIndex(s, true, false);
  } else {
    ShowSnapIndex(s, false, false);
    if (s.OwnRows) {
      ShowRows(s, *s.OwnRows);
      s.OwnRows.reset();
    }
    EnablePointEditor(s, true);
    SelectDataRow(s, 0);
  }
}

void TStrataForm::TopSnapComboChange() { SnapComboChange(*Top_); }
void TStrataForm::BottomSnapComboChange() { SnapComboChange(*Bottom_); }

void TStrataForm::PrevSnapSeg(Side& s) {
  if (s.SnapIndex->Value() > 1) s.SnapIndex->WriteValue(1);
  ShowSource(s);
}

void TStrataForm::NextSnapSeg(Side& s) {
  if (StrataList.empty()) return;
  const StrataStruct* source = SourceStratum(s.SnapCombo->currentText());
  if (!source) source = &StrataList.front();
  const int number = s.SnapIndex->Value();
  if (number < int(source->Segments.size())) s.SnapIndex->WriteValue(number + 1);
  ShowSource(s);
}

void TStrataForm::PrevTopSnapSegClick() { PrevSnapSeg(*Top_); }
void TStrataForm::PrevBottomSnapSegClick() { PrevSnapSeg(*Bottom_); }
void TStrataForm::NextTopSnapSegClick() { NextSnapSeg(*Top_); }
void TStrataForm::NextBottomSnapSegClick() { NextSnapSeg(*Bottom_); }

// ---------------------------------------------------------------------------
// Point rows

void TStrataForm::StartBtnClick() { SelectDataRow(*Top_, 0); }
void TStrataForm::BottomStartBtnClick() { SelectDataRow(*Bottom_, 0); }
void TStrataForm::PrevBtnClick() {
  if (BoundaryGrid->currentRow() > 0) SelectDataRow(*Top_, BoundaryGrid->currentRow() - 1);
}
void TStrataForm::BottomPrevBtnClick() {
  if (BottomBoundaryGrid->currentRow() > 0) SelectDataRow(*Bottom_, BottomBoundaryGrid->currentRow() - 1);
}
void TStrataForm::NextBtnClick() { SelectDataRow(*Top_, BoundaryGrid->currentRow() + 1); }
void TStrataForm::BottomNextBtnClick() { SelectDataRow(*Bottom_, BottomBoundaryGrid->currentRow() + 1); }
void TStrataForm::EndBtnClick() { SelectDataRow(*Top_, BoundaryGrid->rowCount() - 1); }
void TStrataForm::BottomEndBtnClick() { SelectDataRow(*Bottom_, BottomBoundaryGrid->rowCount() - 1); }

// Top page: the blank row goes below the current one and becomes current.
void TStrataForm::InsertBtnClick() {
  CommitEdit(BoundaryGrid);
  const int row = BoundaryGrid->currentRow() + 1;
  BoundaryGrid->insertRow(row);
  SelectDataRow(*Top_, row);
}

// Bottom page: the blank row takes the current position.
void TStrataForm::BottomInsertBtnClick() {
  CommitEdit(BottomBoundaryGrid);
  const int row = std::max(BottomBoundaryGrid->currentRow(), 0);
  BottomBoundaryGrid->insertRow(row);
  SelectDataRow(*Bottom_, row);
}

void TStrataForm::DeleteBtnClick() {
  CommitEdit(BoundaryGrid);
  const int row = BoundaryGrid->currentRow();
  if (BoundaryGrid->rowCount() <= 1 || row < 0) return;
  BoundaryGrid->removeRow(row);
  SelectDataRow(*Top_, std::min(row, BoundaryGrid->rowCount() - 1));
}

void TStrataForm::BottomDeleteBtnClick() {
  CommitEdit(BottomBoundaryGrid);
  const int row = BottomBoundaryGrid->currentRow();
  if (BottomBoundaryGrid->rowCount() <= 1 || row < 0) return;
  BottomBoundaryGrid->removeRow(row);
  SelectDataRow(*Bottom_, std::min(row, BottomBoundaryGrid->rowCount() - 1));
}

// ---------------------------------------------------------------------------
// Pens

void TStrataForm::EditPen(bool top) {
  StrataStruct* s = Edited();
  if (!s) return;
  TEditPenDialog dialog;
  dialog.Pen = top ? &s->BP : &s->BBP;
  dialog.Execute();
}

void TStrataForm::LineBoundaryClick() { EditPen(true); }
void TStrataForm::LineBottomBoundaryClick() { EditPen(false); }
