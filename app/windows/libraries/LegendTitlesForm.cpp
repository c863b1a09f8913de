/*
 * Shows a sheet's layout values as editable texts on two tabs and turns them back into page units.
 * The constructor only builds the controls; the first show runs FormActivate, which divides the
 * positions in Lib by Divisor and writes them into the grids. While the dialog is open, leaving a
 * grid puts "0" in its non-numeric position cells. OkBtnClick then checks the cells, converts them
 * with ToPageUnits and stores them in Lib. Lib is meant to be read only after accept(), since a
 * refused border leaves it partly updated with the dialog still open.
 */
#include "libraries/LegendTitlesForm.h"

#include "Dialogs.h"
#include "EditPenDialog.h"
#include "Help.h"
#include "IntegerEdit.h"
#include "PenPreview.h"
#include "StringGrid.h"
#include "Units.h"
#include "coldialogs/FontButton.h"
#include "editor/PageObjectFormParts.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

namespace {

// The NaN fallback marks a text that cannot be read, so a typed 0 still counts as a number. Blank
// text is refused by its own test.
bool IsNumber(const QString& text) {
  const double v = TextToDoubleOr(text, std::nan(""));
  return !std::isnan(v) && !text.trimmed().isEmpty();
}

// Climbs the parent chain from w, so the grid itself and any child of it, such as a cell editor,
// count as inside. A null w is outside.
bool Within(const QWidget* w, const QWidget* parent) {
  for (; w; w = w->parentWidget())
    if (w == parent) return true;
  return false;
}

} // namespace

// Copies the sheet into Lib and places the controls by fixed coordinates, which the fixed window
// size matches. The grids hold just their headings and row names until FormActivate runs.
TLegendTitlesForm::TLegendTitlesForm(const libraries::SLib& sheet, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), Lib(sheet) {
  setObjectName(QStringLiteral("LegendTitlesForm"));
  setWindowTitle(QStringLiteral("Titles & Layout"));
  setFixedSize(500, 330);
  Pages = new QTabWidget(this);
  Pages->setObjectName(QStringLiteral("PageControl"));
  Pages->setGeometry(8, 8, 484, 270);

  auto* titles = new QWidget;
  Pages->addTab(titles, QStringLiteral("Titles"));
  TitleGrid = new TStringGrid(6, 2, titles);
  TitleGrid->setObjectName(QStringLiteral("TitleGrid"));
  TitleGrid->setToolTip(QStringLiteral("Symbol titles and positions"));
  TitleGrid->setGeometry(4, 4, 470, 230);
  const int widths[] = {120, 143, 48, 50, 47, 47};
  const char* heads[] = {"Type", "Title", "X", "Y", "#Columns", "Width"};
  for (int c = 0; c < 6; ++c) {
    TitleGrid->setColumnWidth(c, widths[c]);
    TitleGrid->SetCell(c, 0, QLatin1String(heads[c]));
  }

  auto* layout = new QWidget;
  Pages->addTab(layout, QStringLiteral("Layout"));
  auto* fonts = new QGroupBox(QStringLiteral("Fonts"), layout);
  fonts->setGeometry(4, 4, 200, 100);
  MainFontBtn = new TFontButton(QStringLiteral("Main Title Font"), fonts);
  MainFontBtn->setObjectName(QStringLiteral("MainFontBtn"));
  MainFontBtn->setToolTip(QStringLiteral("Press to change the font of the main title "));
  MainFontBtn->setGeometry(8, 22, 184, 30);
  TitleFontBtn = new TFontButton(QStringLiteral("Title Font"), fonts);
  TitleFontBtn->setObjectName(QStringLiteral("TitleFontBtn"));
  TitleFontBtn->setToolTip(QStringLiteral("Press to change the font of the symbol titles"));
  TitleFontBtn->setGeometry(8, 60, 184, 30);
  auto* border = new QGroupBox(QStringLiteral("Border"), layout);
  border->setGeometry(212, 4, 260, 200);
  BorderLineBtn = FormButton(border, "BorderLineBtn", QStringLiteral("Line Style"),
                             QStringLiteral("Press to change the line style of the border"), 8, 22, 90);
  PenPreview = new TPenPreview(border);
  PenPreview->setObjectName(QStringLiteral("PenPreview"));
  PenPreview->setGeometry(108, 22, 140, 25);
  BorderGrid = new TStringGrid(2, 5, border);
  BorderGrid->setObjectName(QStringLiteral("BorderGrid"));
  BorderGrid->setToolTip(QStringLiteral("Position of the border"));
  BorderGrid->setGeometry(8, 56, 180, 130);
  BorderGrid->setColumnWidth(0, 64);
  BorderGrid->setColumnWidth(1, 99);
  BorderGrid->SetCell(0, 0, QStringLiteral("Border"));
  BorderGrid->SetCell(1, 0, QStringLiteral("Position"));
  const char* rows[] = {"Left", "Right", "Top", "Bottom"};
  for (int r = 0; r < 4; ++r) BorderGrid->SetCell(0, r + 1, QLatin1String(rows[r]));
  auto* sizeLabel = new QLabel(QStringLiteral("Horizontal Bitmap Size:"), layout);
  sizeLabel->setGeometry(4, 120, 130, 20);
  HorizontalSize = new TIntegerEdit(layout);
  HorizontalSize->setObjectName(QStringLiteral("HorizontalSize"));
  HorizontalSize->setGeometry(140, 120, 60, 22);
  auto* vLabel = new QLabel(QStringLiteral("Vertical Bitmap Size:"), layout);
  vLabel->setGeometry(4, 150, 130, 20);
  VerticalSize = new TIntegerEdit(layout);
  VerticalSize->setObjectName(QStringLiteral("VerticalSize"));
  VerticalSize->setGeometry(140, 150, 60, 22);

  OkBtn = FormButton(this, "OkBtn", QStringLiteral("OK"), QStringLiteral("Press to save changes and exit"), 240, 292);
  OkBtn->setDefault(true);
  CancelBtn = FormButton(this, "CancelBtn", QStringLiteral("Cancel"), QStringLiteral("Press to exit without saving changes"),
                         325, 292);
  HelpBtn = FormButton(this, "HelpBtn", QStringLiteral("Help"),
                       QStringLiteral("Press for more information on using this form"), 410, 292);

  connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(HelpBtn, &QPushButton::clicked, this, [] { plat::ShowHelpContext(plat::HelpContext::TemplateTitleBar); });
  connect(MainFontBtn, &QPushButton::clicked, this, [this] { MainFontBtn->ChooseFont(); });
  connect(TitleFontBtn, &QPushButton::clicked, this, [this] { TitleFontBtn->ChooseFont(); });
  // The pen is edited inside this dialog's copy of the sheet, so OkBtnClick has no pen to store
  // and Cancel drops the change along with the copy.
  connect(BorderLineBtn, &QPushButton::clicked, this, [this] {
    TEditPenDialog dialog(this);
    EditPen(dialog, Lib.BorderPen, *PenPreview);
  });
  // Leaving a grid replaces the texts that are not numbers by "0".
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
    // focusChanged reports focus moves of the whole program, so both ends are tested: going from
    // one cell to another is not leaving. When the program loses the focus, now is null and that
    // does count as leaving.
    if (Within(old, TitleGrid) && !Within(now, TitleGrid)) TitleGridExit();
    if (Within(old, BorderGrid) && !Within(now, BorderGrid)) BorderGridExit();
  });
}

void TLegendTitlesForm::ShowPage(int page) { Pages->setCurrentIndex(page == 0 ? 0 : 1); }

void TLegendTitlesForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The controls are filled on the first show only. Filling them again when the dialog is hidden
  // and shown would overwrite what the user has typed.
  if (!activated_) FormActivate();
  activated_ = true;
}

void TLegendTitlesForm::FormActivate() {
  // Held as a double so that the divisions below keep their fraction: 29 page units give 0.29 with
  // a divisor of 100 and 2.9 with 10, where integer division would give 0 and 2.
  const double D = Divisor();
  HorizontalSize->SetValue(Lib.SymbolWidth);
  VerticalSize->SetValue(Lib.SymbolHeight);
  // One row for the headings, one for the main title and one for each library, so two libraries
  // need four rows. Library i is therefore in row i + 2, which OkBtnClick relies on when it reads
  // the cells back.
  TitleGrid->SetRowCount(int(Lib.Libraries.size()) + 2);
  TitleGrid->SetCell(0, 1, QStringLiteral("Main Title"));
  TitleGrid->SetCell(1, 1, Lib.MainTitle);
  TitleGrid->SetCell(2, 1, GeneralText(Lib.MainTitleX / D));
  TitleGrid->SetCell(3, 1, GeneralText(Lib.MainTitleY / D));
  // Stops at the shorter of the two lists, because a row takes its name from Libraries and its
  // values from Groups.
  for (std::size_t i = 0; i < Lib.Libraries.size() && i < Lib.Groups.size(); ++i) {
    const int row = int(i) + 2;
    const libraries::TSoilSymbol& g = Lib.Groups[i];
    TitleGrid->SetCell(0, row, Lib.Libraries[i].Name + QStringLiteral(" Library"));
    TitleGrid->SetCell(1, row, g.Title);
    TitleGrid->SetCell(2, row, GeneralText(g.X / D));
    TitleGrid->SetCell(3, row, GeneralText(g.Y / D));
    TitleGrid->SetCell(4, row, QString::number(g.Columns));
    TitleGrid->SetCell(5, row, GeneralText(g.ColumnStep / D));
  }
  MainFontBtn->SetFromLogFont(Lib.MainTitleFont, Lib.MainTitleColor);
  TitleFontBtn->SetFromLogFont(Lib.TitleFont, Lib.TitleColor);
  ShowPen(*PenPreview, Lib.BorderPen);
  // The rows run Left, Right, Top, Bottom, matching the names set in the constructor. OkBtnClick
  // reads them by these row numbers.
  BorderGrid->SetCell(1, 1, GeneralText(Lib.Border.Left / D));
  BorderGrid->SetCell(1, 2, GeneralText(Lib.Border.Right / D));
  BorderGrid->SetCell(1, 3, GeneralText(Lib.Border.Top / D));
  BorderGrid->SetCell(1, 4, GeneralText(Lib.Border.Bottom / D));
}

// Covers X, Y and Width; empty cells become "0" as well. The #Columns cell is left as typed and is
// checked only by OkBtnClick.
void TLegendTitlesForm::TitleGridExit() {
  for (int row = 1; row < TitleGrid->rowCount(); ++row)
    for (int col : {2, 3, 5})
      if (!IsNumber(TitleGrid->Cell(col, row))) TitleGrid->SetCell(col, row, QStringLiteral("0"));
}

void TLegendTitlesForm::BorderGridExit() {
  for (int row = 1; row < BorderGrid->rowCount(); ++row)
    if (!IsNumber(BorderGrid->Cell(1, row))) BorderGrid->SetCell(1, row, QStringLiteral("0"));
}

int TLegendTitlesForm::ToPageUnits(const QString& cell) const {
  // The sheet's positions are cut, not rounded, to hundredths of an inch
  // (0.297 in gives 29); a product that is a whole number of hundredths but
  // for the noise of its binary form (0.29 x 100 = 28.999...) keeps that
  // number, so a position shown comes back unchanged.
  const double f = Lib.Units == 0 ? 1.0 : 0.1;
  // Units other than 0 are scaled by 0.1 first, so that one factor of 100 serves both cases: 2.9
  // becomes 0.29 and then 29 page units, the reverse of dividing by 10 in FormActivate. Text that
  // cannot be read counts as 0.
  const std::optional<double> v = TextToNumber(GeneralText(TextToDoubleOr(cell, 0) * f));
  if (!v) return 0;
  const double hundredths = *v * 100.0;
  if (std::abs(hundredths - std::round(hundredths)) < 1e-6) return RoundToInt(hundredths);
  // Converting a double outside the range of int is undefined, so the value is limited first.
  // trunc cuts towards zero, so -29.7 becomes -29.
  return int(std::clamp(std::trunc(hundredths), double(INT_MIN), double(INT_MAX)));
}

// Works in three steps: check the title cells, store the values in Lib, then check and store the
// border. A failed check returns before accept(), so the dialog stays open with the typed texts,
// and the next OK stores the values afresh.
void TLegendTitlesForm::OkBtnClick() {
  // Cells that are not numbers are named rather than taken as 0.
  for (int row = 1; row < TitleGrid->rowCount(); ++row) {
    for (int col : {2, 3, 5}) {
      const QString text = TitleGrid->Cell(col, row);
      // Row 1 is the main title, which has no width, so its column 5 is not checked. An empty cell
      // passes here and is stored as 0 by ToPageUnits.
      if ((row > 1 || col != 5) && !text.trimmed().isEmpty() && !IsNumber(text)) {
        plat::MessageBox(QStringLiteral("\"%1\" in row %2 is not a number.").arg(text).arg(row),
                         QStringLiteral("Error - Titles"), plat::MB_ICONERROR, this);
        return;
      }
    }
    // The main title has no column count either. An empty count is accepted and becomes 0 below.
    const QString columns = TitleGrid->Cell(4, row).trimmed();
    if (row > 1 && !columns.isEmpty() && !IsNumber(columns)) {
      plat::MessageBox(QStringLiteral("\"%1\" in row %2 is not a number of columns.").arg(columns).arg(row),
                       QStringLiteral("Error - Titles"), plat::MB_ICONERROR, this);
      return;
    }
  }
  Lib.SymbolWidth = HorizontalSize->Value();
  Lib.SymbolHeight = VerticalSize->Value();
  Lib.MainTitle = TitleGrid->Cell(1, 1);
  Lib.MainTitleX = ToPageUnits(TitleGrid->Cell(2, 1));
  Lib.MainTitleY = ToPageUnits(TitleGrid->Cell(3, 1));
  for (std::size_t i = 0; i < Lib.Libraries.size() && i < Lib.Groups.size(); ++i) {
    const int row = int(i) + 2;
    libraries::TSoilSymbol& g = Lib.Groups[i];
    g.Title = TitleGrid->Cell(1, row);
    g.X = ToPageUnits(TitleGrid->Cell(2, row));
    g.Y = ToPageUnits(TitleGrid->Cell(3, row));
    // A fraction is cut off, so "2.7" gives 2 columns.
    g.Columns = int(std::trunc(TextToDoubleOr(TitleGrid->Cell(4, row), 0)));
    g.ColumnStep = ToPageUnits(TitleGrid->Cell(5, row));
  }
  MainFontBtn->StoreToLogFont(Lib.MainTitleFont, Lib.MainTitleColor);
  TitleFontBtn->StoreToLogFont(Lib.TitleFont, Lib.TitleColor);
  bool filled = true;
  // An empty border cell is refused, unlike an empty title position, which is taken as 0.
  for (int row = 1; row <= 4; ++row) filled = filled && !BorderGrid->Cell(1, row).trimmed().isEmpty();
  const double l = TextToDoubleOr(BorderGrid->Cell(1, 1), 0), r = TextToDoubleOr(BorderGrid->Cell(1, 2), 0);
  const double t = TextToDoubleOr(BorderGrid->Cell(1, 3), 0), b = TextToDoubleOr(BorderGrid->Cell(1, 4), 0);
  // Compared in the units shown, before conversion. Equal edges are refused too: a left and right
  // of 0.5 leave no width.
  if (!filled || !(r > l) || !(b > t)) {
    plat::MessageBox(QStringLiteral("The location of the border has not been entered properly."),
                     QStringLiteral("Error - Border Location"), plat::MB_ICONERROR, this);
    return;
  }
  // The order here is Left, Top, Right, Bottom, while the grid rows run Left, Right, Top, Bottom;
  // hence the cell rows 1, 3, 2, 4.
  Lib.Border = {ToPageUnits(BorderGrid->Cell(1, 1)), ToPageUnits(BorderGrid->Cell(1, 3)),
                ToPageUnits(BorderGrid->Cell(1, 2)), ToPageUnits(BorderGrid->Cell(1, 4))};
  accept();
}
