/*
 * Edits the borehole table of a project's log database in a grid and writes it back on OK. The
 * show event runs LoadGrid, so CurrentDb must be set before the dialog is shown. Edits stay in the
 * grid until OkBtnClick, which first checks the borehole IDs and then saves the rows in one
 * transaction. LodrinDB is shared by loading and saving: LoadGrid leaves it open and SaveRows
 * closes it after success. A symbol is held in its cell as one character, whose code is the stored
 * value.
 */
#include "WellDataForm.h"

#include "ColumnListClass.h"
#include "Dialogs.h"
#include "Help.h"
#include "RecordNavigator.h"
#include "WellSymbolForm.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdint>

namespace mapwerk {

namespace {
constexpr plat::HelpContext kHelpContext = plat::HelpContext::MapWellData;
constexpr int kSymbolColumn = 7;
const char* const kErrorCaption = "Error - Borehole IDs";

// A cell that is not editable keeps just the enabled flag, so it cannot be selected either.
QTableWidgetItem* Cell(const QString& text, bool editable = true) {
  auto* item = new QTableWidgetItem(text);
  if (!editable) item->setFlags(Qt::ItemIsEnabled);
  return item;
}

// The symbol code of a cell: its first character as a signed 8-bit value.
int SymbolCodeOf(const QString& text) {
  if (text.isEmpty()) return 0;
  // "A" gives 65, while the character 233 gives -23. A character outside Latin-1 counts as 0, as
  // an empty cell does.
  return int(std::int8_t(std::uint8_t(text.at(0).toLatin1())));
}

// The way back from SymbolCodeOf: the mask turns -23 into 233 again. Code 0 becomes an empty text,
// which SymbolCodeOf reads as 0.
QString SymbolText(int code) {
  const int c = code & 0xFF;
  return c == 0 ? QString() : QString(QChar(c));
}

// The usual widths of the columns.
constexpr int kColumnWidths[8] = {85, 56, 54, 54, 23, 55, 23, 55};

} // namespace

TWellDataForm::TWellDataForm(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("WellDataForm"));
  setWindowTitle(QStringLiteral("Well Data"));

  Grid = new QTableWidget(1, 8, this);
  Grid->setObjectName(QStringLiteral("Grid"));
  Grid->setHorizontalHeaderLabels({QStringLiteral("Borehole ID"), QStringLiteral("X"), QStringLiteral("Y"),
                                   QStringLiteral("Depth"), QString(), QStringLiteral("Elevation"), QString(),
                                   QStringLiteral("Symbol")});
  for (int c = 0; c < 8; ++c) Grid->setColumnWidth(c, kColumnWidths[c]);
  Grid->verticalHeader()->hide();
  Grid->verticalHeader()->setDefaultSectionSize(18);
  Grid->setSelectionMode(QAbstractItemView::SingleSelection);
  Grid->setTabKeyNavigation(true);
  Grid->setEditTriggers(QAbstractItemView::AllEditTriggers);

  // The button is a child of the viewport because GridSelectCell places it with visualRect, which
  // gives viewport coordinates.
  SymbolBtn = new QPushButton(QStringLiteral("Symbol"), Grid->viewport());
  SymbolBtn->setObjectName(QStringLiteral("SymbolBtn"));
  SymbolBtn->hide();

  EditPanel = new QWidget(this);
  EditPanel->setObjectName(QStringLiteral("EditPanel"));
  TRecordNavigator::Options navOptions;
  navOptions.Hints = {QStringLiteral("Display first line"), QStringLiteral("Display previous line"),
                      QStringLiteral("Display next line"),  QStringLiteral("Display last line"),
                      QStringLiteral("Add a new line"),     QStringLiteral("Delete this line")};
  navOptions.ToolButtons = true;
  navOptions.Flat = true;
  navOptions.NoFocus = true;
  navOptions.RowLayout = true;
  Navigator = new TRecordNavigator(navOptions, EditPanel);
  StartBtn = Navigator->StartBtn;
  PrevBtn = Navigator->PrevBtn;
  NextBtn = Navigator->NextBtn;
  EndBtn = Navigator->EndBtn;
  InsertBtn = Navigator->InsertBtn;
  DeleteBtn = Navigator->DeleteBtn;
  InsertBtn->hide(); // the dialog offers no row insertion or deletion
  DeleteBtn->hide();
  auto* nav = new QHBoxLayout(EditPanel);
  nav->setContentsMargins(0, 0, 0, 0);
  nav->addWidget(Navigator);
  nav->addStretch();

  OkBtn = new QPushButton(QStringLiteral("OK"), this);
  OkBtn->setObjectName(QStringLiteral("OkBtn"));
  OkBtn->setDefault(true);
  CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  HelpBtn = new QPushButton(QStringLiteral("Help"), this);
  HelpBtn->setObjectName(QStringLiteral("HelpBtn"));
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(EditPanel);
  buttons->addStretch();
  buttons->addWidget(OkBtn);
  buttons->addWidget(CancelBtn);
  buttons->addWidget(HelpBtn);
  auto* v = new QVBoxLayout(this);
  v->addWidget(Grid);
  v->addLayout(buttons);
  resize(460, 360);

  connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(HelpBtn, &QPushButton::clicked, this, [] { plat::ShowHelpContext(kHelpContext); });
  connect(SymbolBtn, &QPushButton::clicked, this, [this] { SymbolBtnClick(); });
  // The previous column is passed on because GridSelectCell needs the direction of travel to step
  // over the unit cells.
  connect(Grid, &QTableWidget::currentCellChanged, this, [this](int row, int column, int, int previousColumn) {
    GridSelectCell(row, column, previousColumn);
  });
  // Moves to a row and keeps the column, or takes column 0 if there is no current cell. The empty
  // grid is left out first, since clamp would get an upper limit of -1 below its lower limit of 0.
  // The connects below capture it by value because this local is gone once the constructor ends.
  auto go = [this](int row) {
    if (Grid->rowCount() == 0) return;
    Grid->setCurrentCell(std::clamp(row, 0, Grid->rowCount() - 1), std::max(0, Grid->currentColumn()));
  };
  connect(StartBtn, &QAbstractButton::clicked, this, [go] { go(0); });
  connect(PrevBtn, &QAbstractButton::clicked, this, [this, go] {
    if (Grid->currentRow() > 0) go(Grid->currentRow() - 1);
  });
  connect(NextBtn, &QAbstractButton::clicked, this, [this, go] {
    if (Grid->currentRow() < Grid->rowCount() - 1) go(Grid->currentRow() + 1);
  });
  connect(EndBtn, &QAbstractButton::clicked, this, [this, go] { go(Grid->rowCount() - 1); });
}

TWellDataForm::~TWellDataForm() = default;

void TWellDataForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Loaded when the dialog is shown; the nested symbol picker does not
  // reload it, so cell edits stay.
  if (event->spontaneous()) return;
  // Qt does not support exceptions leaving an event handler, so a failed load must end here.
  try {
    LoadGrid();
  } catch (const std::exception& e) {
    // The rows read so far stay in the grid.
    plat::MessageBox(QStringLiteral("Error reading Borehole table. ") + QString::fromLocal8Bit(e.what()),
                     QStringLiteral("Error - Well Data"), plat::MB_OK | plat::MB_ICONERROR, this);
  }
}

// The project number becomes part of a file name: "1024" gives "1024lodrin.mdb" in the project
// directory. Numbers that are empty, dots or contain a path separator give an empty path, which
// LoadGrid and SaveRows both treat as no database.
QString TWellDataForm::LogDatabasePath() const {
  const QString id = CurrentDb.ProjectNumber;
  if (id.isEmpty() || id == QLatin1String(".") || id == QLatin1String("..") || id.contains(u'/') ||
      id.contains(u'\\'))
    return QString();
  return QDir(CurrentDb.Directory).filePath(id + QStringLiteral("lodrin.mdb"));
}

// Writes up to 15 significant digits with the locale's decimal sign and no group separators, so
// 1234567.25 stays one plain run of digits. TextToNumber tries the same locale first when it reads
// the cell back.
QString TWellDataForm::numberText(double value) const {
  QLocale locale;
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  return locale.toString(value, 'g', 15);
}

void TWellDataForm::LoadGrid() {
  // Going to zero rows drops the old cells. The single blank row is what remains if there is no
  // database file.
  Grid->setRowCount(0);
  Grid->setRowCount(1);
  const QString path = LogDatabasePath();
  if (path.isEmpty() || !QFileInfo::exists(path)) return;
  // Closed first because the connection may still be open from an earlier showing.
  LodrinDB.Close();
  LodrinDB.SetFileName(path);
  LodrinDB.Open();
  plat::Query table(&LodrinDB, QStringLiteral("SELECT * FROM Borehole") + QLatin1String(plat::TableOrderClause));
  table.Open();
  TColumnListClass columns(table);
  // A table may lack the unit columns, so they are looked up once before the loop. The tests in
  // the loop ask for a unit value just when its column exists. Without the column, or with a value
  // other than 1, the unit is feet.
  const bool depthUnits = columns.ColumnExists(QStringLiteral("DepthUnits"));
  const bool elevUnits = columns.ColumnExists(QStringLiteral("ElevUnits"));
  QFont symbolFont(QStringLiteral("Vorn Symbols"));
  symbolFont.setPointSize(18);
  // During the loop the grid has one row more than the records read, ready for the next one.
  int row = 0;
  for (table.First(); !table.Eof(); table.Next()) {
    Grid->setItem(row, 0, Cell(table.AsString(QStringLiteral("BoreholeNumber"))));
    Grid->setItem(row, 1, Cell(numberText(table.AsFloat(QStringLiteral("X-Coord")))));
    Grid->setItem(row, 2, Cell(numberText(table.AsFloat(QStringLiteral("Y-Coord")))));
    Grid->setItem(row, 3, Cell(numberText(table.AsFloat(QStringLiteral("Depth")))));
    const bool depthMetres = depthUnits && table.AsInteger(QStringLiteral("DepthUnits")) == 1;
    Grid->setItem(row, 4, Cell(depthMetres ? QStringLiteral("m") : QStringLiteral("ft"), false));
    Grid->setItem(row, 5, Cell(numberText(table.AsFloat(QStringLiteral("Elevation")))));
    const bool elevMetres = elevUnits && table.AsInteger(QStringLiteral("ElevUnits")) == 1;
    Grid->setItem(row, 6, Cell(elevMetres ? QStringLiteral("m") : QStringLiteral("ft"), false));
    QTableWidgetItem* symbol = Cell(SymbolText(table.AsInteger(QStringLiteral("WellSymbol"))));
    symbol->setFont(symbolFont);
    Grid->setItem(row, kSymbolColumn, symbol);
    ++row;
    Grid->setRowCount(row + 1);
  }
  table.Close();
  // Takes away the spare row: three records leave four rows, cut to three. With no records the one
  // blank row stays.
  if (Grid->rowCount() > 1) Grid->setRowCount(Grid->rowCount() - 1);
  FitColumns();
}

void TWellDataForm::FitColumns() {
  // Each column as wide as its heading and its widest entry (a map
  // coordinate has seven digits before its decimals), never narrower than
  // its usual width; the dialog widens to show them all.
  int total = 0;
  for (int c = 0; c < Grid->columnCount(); ++c) {
    int width = std::max(kColumnWidths[c], Grid->horizontalHeader()->sectionSizeHint(c));
    for (int r = 0; r < Grid->rowCount(); ++r)
      if (Grid->item(r, c)) width = std::max(width, Grid->sizeHintForIndex(Grid->model()->index(r, c)).width());
    Grid->setColumnWidth(c, width);
    total += width;
  }
  // Besides the columns, the dialog needs room for the layout margins, the grid's frame on both
  // sides and the vertical scroll bar, which is counted whether it shows or not. The dialog is
  // widened if needed but not made narrower.
  const QMargins margins = layout() ? layout()->contentsMargins() : QMargins();
  const int wanted = total + margins.left() + margins.right() + 2 * Grid->frameWidth() +
                     Grid->verticalScrollBar()->sizeHint().width();
  if (width() < wanted) resize(wanted, height());
}

void TWellDataForm::GridSelectCell(int row, int column, int previousColumn) {
  if (column == 4 || column == 6) {
    // The unit cells cannot be selected: go on to the next cell in the
    // direction of travel.
    Grid->setCurrentCell(row, previousColumn > column ? column - 1 : column + 1);
    return;
  }
  if (column == kSymbolColumn && row >= 0) {
    const QRect r = Grid->visualRect(Grid->model()->index(row, column));
    SymbolBtn->setGeometry(r.left() + 2, r.top() + 2, r.width(), r.height());
    SymbolBtn->show();
    SymbolBtn->raise();
  } else {
    SymbolBtn->hide();
  }
}

// Reads the current cell, whatever its column. It fits the symbol button, which is shown while the
// current cell is in the symbol column.
int TWellDataForm::SymbolIndex() const {
  const QTableWidgetItem* item = Grid->currentItem();
  return SymbolIndexOfCode(SymbolCodeOf(item ? item->text() : QString()));
}

void TWellDataForm::SymbolBtnClick() {
  const int row = Grid->currentRow();
  // Without a current row there is no cell to take the symbol.
  if (row < 0) return;
  TWellSymbolForm picker(this);
  picker.SetCurrentIndex(SymbolIndex());
  if (plat::ShowModal(picker) != plat::mrOk) return;
  QTableWidgetItem* item = Grid->item(row, kSymbolColumn);
  // The blank row of an empty table has no items yet, so one is made here.
  if (!item) {
    item = Cell(QString());
    Grid->setItem(row, kSymbolColumn, item);
  }
  // Just the text changes, so a loaded cell keeps its symbol font.
  item->setText(QString(QChar(picker.CurrentCode())));
}

// Returns the first matching row counted from 1, ignoring case. The column heading counts as row
// 0, and -1 means not found.
int TWellDataForm::FindIdRow(const QString& id) const {
  if (id.compare(QStringLiteral("Borehole ID"), Qt::CaseInsensitive) == 0) return 0;
  for (int r = 0; r < Grid->rowCount(); ++r) {
    const QTableWidgetItem* item = Grid->item(r, 0);
    if (item && item->text().compare(id, Qt::CaseInsensitive) == 0) return r + 1;
  }
  return -1;
}

// Goes from the bottom up while FindIdRow finds the topmost match, so a repeat is met at its lower
// row. With IDs A, B, a, row 3 finds row 1 and the message names rows 1 and 3. A row without an ID
// is refused as well, including the single blank row of an empty table.
bool TWellDataForm::ValidateBoreholeIds() {
  for (int r = Grid->rowCount(); r >= 1; --r) {
    const QTableWidgetItem* item = Grid->item(r - 1, 0);
    const QString id = item ? item->text() : QString();
    if (id.trimmed().isEmpty()) {
      plat::MessageBox(QStringLiteral("The Borehole ID cannot be of zero length."), QLatin1String(kErrorCaption),
                       plat::MB_OK | plat::MB_ICONERROR, this);
      return false;
    }
    const int found = FindIdRow(id);
    // Finding its own row means that no row above has the same ID.
    if (found > 0 && found != r) {
      plat::MessageBox(QStringLiteral("The Borehole IDs are not unique. Rows %1 and %2 have the same Borehole Name.")
                           .arg(found)
                           .arg(r),
                       QLatin1String(kErrorCaption), plat::MB_OK | plat::MB_ICONERROR, this);
      return false;
    }
  }
  return true;
}

// Blank text gives 0, not the fallback. Text the user's locale cannot read gets a second try with
// the point as decimal sign, and the fallback is used when both fail.
double TWellDataForm::TextToNumber(const QString& text, double fallback) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return 0.0;
  bool ok = false;
  double v = QLocale().toDouble(t, &ok);
  if (!ok) v = QLocale::c().toDouble(t, &ok);
  return ok ? v : fallback;
}

// Uses the connection SaveRows has opened. The ID goes in as a parameter, so quotes in it need no
// escaping.
bool TWellDataForm::BoreholeExists(const QString& id) {
  try {
    plat::Query count(&LodrinDB, QStringLiteral("SELECT Count(*) AS Total FROM Borehole WHERE BoreholeNumber = :ID"));
    count.SetParam(QStringLiteral("ID"), id);
    count.Open();
    return count.AsInteger(QStringLiteral("Total")) != 0;
  } catch (const plat::EDatabaseError&) {
    return false; // a failing count counts as "does not exist"
  }
}

// Returns true once the rows are committed. On failure it shows the message itself and returns
// false, so the caller just has to keep the dialog open.
bool TWellDataForm::SaveRows() {
  auto text = [this](int row, int column) {
    const QTableWidgetItem* item = Grid->item(row, column);
    return item ? item->text() : QString();
  };
  const QString pid = CurrentDb.ProjectNumber;
  try {
    const QString path = LogDatabasePath();
    // Thrown as a database error so that a missing file is reported by the handler below, like a
    // failing query.
    if (path.isEmpty() || !QFileInfo::exists(path))
      throw plat::EDatabaseError(QStringLiteral("The borehole-log database of the project was not found."));
    // The connection left open by LoadGrid is used again if it still points to this project's
    // file.
    if (!LodrinDB.Connected() || LodrinDB.FileName() != path) LodrinDB.Open(path);
    // The rows share one transaction, and Commit is reached after the last of them has gone
    // through. An exception on the way skips it.
    plat::Transaction transaction(LodrinDB);
    for (int r = 0; r < Grid->rowCount(); ++r) {
      const QString id = text(r, 0);
      const int symbol = SymbolCodeOf(text(r, kSymbolColumn));
      // An ID the table already holds is updated in place. Any other, such as a newly typed one,
      // becomes a new record.
      if (BoreholeExists(id)) {
        plat::Query update(&LodrinDB,
                           QStringLiteral("UPDATE Borehole SET ProjectNumber = :P, BoreholeNumber = :ID, "
                                          "[X-Coord] = :X, [Y-Coord] = :Y, Elevation = :E, WellSymbol = :S, "
                                          "Depth = :D WHERE ProjectNumber = :P AND BoreholeNumber = :ID"));
        update.SetParam(QStringLiteral("P"), pid);
        update.SetParam(QStringLiteral("ID"), id);
        update.SetParam(QStringLiteral("X"), TextToNumber(text(r, 1), 0.0));
        update.SetParam(QStringLiteral("Y"), TextToNumber(text(r, 2), 0.0));
        update.SetParam(QStringLiteral("E"), TextToNumber(text(r, 5), 0.0));
        update.SetParam(QStringLiteral("S"), symbol);
        update.SetParam(QStringLiteral("D"), TextToNumber(text(r, 3), 0.0)); // as shown, whatever the units
        update.ExecSQL();
      } else {
        double depth = TextToNumber(text(r, 3), 0.0);
        const QString depthUnit = text(r, 4), elevUnit = text(r, 6);
        // A new record's depth is brought to the unit of its elevation when the two differ: 100 ft
        // beside an elevation in metres is stored as 30.48, and 10 m beside one in feet as 32.8.
        // With equal units, or with the empty unit cells of a blank row, the depth is stored as
        // typed.
        if (depthUnit == QLatin1String("ft") && elevUnit == QLatin1String("m")) depth *= 0.3048;
        else if (depthUnit == QLatin1String("m") && elevUnit == QLatin1String("ft")) depth *= 3.28;
        plat::Query insert(&LodrinDB,
                           QStringLiteral("INSERT INTO Borehole (ProjectNumber, BoreholeNumber, WellSymbol, "
                                          "[X-Coord], [Y-Coord], Elevation, Depth) VALUES (:P, :ID, :S, :X, :Y, :E, :D)"));
        insert.SetParam(QStringLiteral("P"), pid);
        insert.SetParam(QStringLiteral("ID"), id);
        insert.SetParam(QStringLiteral("S"), symbol);
        insert.SetParam(QStringLiteral("X"), TextToNumber(text(r, 1), 0.0));
        insert.SetParam(QStringLiteral("Y"), TextToNumber(text(r, 2), 0.0));
        insert.SetParam(QStringLiteral("E"), TextToNumber(text(r, 5), 0.0));
        insert.SetParam(QStringLiteral("D"), depth);
        insert.ExecSQL();
      }
    }
    transaction.Commit();
  } catch (const plat::EDatabaseError& e) {
    // Database errors have their own handler so that the message can start with the error's class
    // name.
    plat::MessageBox(QLatin1String(plat::EDatabaseError::ClassName()) + e.Message(), QStringLiteral("Error - Well Data"),
                     plat::MB_OK | plat::MB_ICONERROR, this);
    return false;
  } catch (const std::exception& e) {
    plat::MessageBox(QString::fromLocal8Bit(e.what()), QStringLiteral("Error - Well Data"),
                     plat::MB_OK | plat::MB_ICONERROR, this);
    return false;
  }
  // Closed after success. After a failure the dialog stays open, and the next OK goes through the
  // connection test above again.
  LodrinDB.Close();
  return true;
}

// The IDs are checked first because SaveRows uses them to choose between updating and inserting.
// If either step fails, accept is not reached and the edits stay in the grid.
void TWellDataForm::OkBtnClick() {
  if (!ValidateBoreholeIds()) return;
  if (!SaveRows()) return;
  accept();
}

// The database details must be in place before ShowModal, since showing the form loads the grid.
// The modal result goes back to the caller unchanged.
int RunWellDataDialog(const TCurrentDb& currentDb, const TPrefer& prefs, QWidget* owner) {
  TWellDataForm form(owner);
  form.CurrentDb = currentDb;
  form.Prefer = prefs;
  return plat::ShowModal(form);
}

} // namespace mapwerk
