/*
 * Runs the modal dialog for a template's legend block and the strata it lists, working on the
 * form's own Legend and StrataList. Showing the form fills the controls and the two strata lists
 * from those copies, and the list buttons hand their work to a shared helper that moves entries
 * between them. OK checks the positions, writes the controls back into Legend and rebuilds
 * StrataList from the included list, looking up each look in the program database. The caller's
 * records change only after that succeeds, so both copies must be set before the form is shown.
 */
#include "templates/LegendTemForm.h"

#include "Database.h"
#include "DialogButtons.h"
#include "Dialogs.h"
#include "EditPenDialog.h"
#include "FloatEdit.h"
#include "Help.h"
#include "IntegerEdit.h"
#include "PenPreview.h"
#include "Shape.h"
#include "SqlText.h"
#include "StringGrid.h"
#include "Units.h"
#include "coldialogs/FontButton.h"
#include "LegendStrataLists.h"
#include "model/StrataLook.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Rows of LegendGrid start at 1 because row 0 holds the "Border" and "Position" headings.
enum BlockRow { LeftRow = 1, RightRow = 2, TopRow = 3, BottomRow = 4 };
// TitlePosition has no heading row, so its rows start at 0.
enum TitleRow { XRow = 0, YRow = 1 };

// A position cell as the checks read it: not a number counts 0.
double CellNumber(const QString& text) { return TextToDoubleOr(text, 0.0); }

// The buddy is passed in as a finished widget, so the fields have to be created before the layout
// code that labels them.
QLabel* Label(const char* text, QWidget* buddy, QWidget* parent) {
  auto* l = new QLabel(QString::fromLatin1(text), parent);
  l->setBuddy(buddy);
  return l;
}

} // namespace

// The database pointer is only kept, not owned, and may be null; the form then still edits the
// layout and the strata already in the legend.
TLegendTemForm::TLegendTemForm(plat::Database* programDb, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), CordwaneDB(programDb) {
  setObjectName(QStringLiteral("LegendTemForm"));
  setWindowTitle(QStringLiteral("Template Legend"));
  setModal(true);

  Pages = new QTabWidget(this);
  LayoutPage = new QWidget(Pages);
  StrataPage = new QWidget(Pages);
  Pages->addTab(LayoutPage, QStringLiteral("Layout"));
  Pages->addTab(StrataPage, QStringLiteral("Strata"));

  // ---- Layout
  QWidget* l = LayoutPage;
  ShowLegend = new QCheckBox(QStringLiteral("Show Legend"), l);
  ShowLegend->setObjectName(QStringLiteral("ShowLegend"));
  Title = new QLineEdit(l);
  Title->setObjectName(QStringLiteral("Title"));
  TitlePosition = new TStringGrid(2, 2, l, 1, 0);
  TitlePosition->setObjectName(QStringLiteral("TitlePosition"));
  TitlePosition->SetCell(0, XRow, QStringLiteral("X"));
  TitlePosition->SetCell(0, YRow, QStringLiteral("Y"));
  TitlePosition->setFixedSize(2 * 80 + 4, 2 * 18 + 4);
  TitleFontBtn = new TFontButton(QStringLiteral("Title Font"), l);
  TitleFontBtn->setObjectName(QStringLiteral("TitleFontBtn"));
  ShowNames = new QCheckBox(QStringLiteral("Show Strata Names"), l);
  ShowNames->setObjectName(QStringLiteral("ShowNames"));
  NameFontBtn = new TFontButton(QStringLiteral("Name Font"), l);
  NameFontBtn->setObjectName(QStringLiteral("NameFontBtn"));
  NumberOfColumns = new TIntegerEdit(l);
  NumberOfColumns->setObjectName(QStringLiteral("NumberOfColumns"));
  ColumnWidth = new TFloatEdit(l);
  ColumnWidth->setObjectName(QStringLiteral("ColumnWidth"));
  SymbolHeight = new TIntegerEdit(l);
  SymbolHeight->setObjectName(QStringLiteral("SymbolHeight"));
  SymbolWidth = new TIntegerEdit(l);
  SymbolWidth->setObjectName(QStringLiteral("SymbolWidth"));
  ColorBtn = MakeDialogButton(QStringLiteral("Color"), "ColorBtn", l);
  ColorRect = new TShape(l);
  ColorRect->setFixedSize(40, 20);
  LineBtn = MakeDialogButton(QStringLiteral("Line Style"), "LineBtn", l);
  LinePreview = new TPenPreview(l);
  LinePreview->setFixedSize(60, 20);
  LegendGrid = new TStringGrid(2, 5, l, 1, 1);
  LegendGrid->setObjectName(QStringLiteral("LegendGrid"));
  LegendGrid->SetCell(0, 0, QStringLiteral("Border"));
  LegendGrid->SetCell(1, 0, QStringLiteral("Position"));
  LegendGrid->SetCell(0, LeftRow, QStringLiteral("Left"));
  LegendGrid->SetCell(0, RightRow, QStringLiteral("Right"));
  LegendGrid->SetCell(0, TopRow, QStringLiteral("Top"));
  LegendGrid->SetCell(0, BottomRow, QStringLiteral("Bottom"));
  // Two columns at 80 and five rows at 18, plus 4 each way, give 164 by 94; a further row would
  // need this size raised with it.
  LegendGrid->setFixedSize(2 * 80 + 4, 5 * 18 + 4);

  auto* layout = new QGridLayout(l);
  layout->addWidget(ShowLegend, 0, 0);
  // The grid spans rows 1 to 4 of the first column, beside the title, name and colour controls, so
  // a row added among those shifts the span too.
  layout->addWidget(LegendGrid, 1, 0, 4, 1);
  layout->addWidget(Label("Title:", Title, l), 1, 1);
  layout->addWidget(Title, 1, 2, 1, 2);
  layout->addWidget(TitlePosition, 2, 1, 1, 2);
  layout->addWidget(TitleFontBtn, 2, 3);
  layout->addWidget(ShowNames, 3, 1, 1, 2);
  layout->addWidget(NameFontBtn, 3, 3);
  layout->addWidget(ColorBtn, 4, 1);
  layout->addWidget(ColorRect, 4, 2);
  layout->addWidget(LineBtn, 5, 1);
  layout->addWidget(LinePreview, 5, 2);
  layout->addWidget(Label("Number of Columns:", NumberOfColumns, l), 6, 0);
  layout->addWidget(NumberOfColumns, 6, 1);
  layout->addWidget(Label("Column Width:", ColumnWidth, l), 6, 2);
  layout->addWidget(ColumnWidth, 6, 3);
  layout->addWidget(Label("Symbol Height:", SymbolHeight, l), 7, 0);
  layout->addWidget(SymbolHeight, 7, 1);
  layout->addWidget(Label("Symbol Width:", SymbolWidth, l), 7, 2);
  layout->addWidget(SymbolWidth, 7, 3);

  // ---- Strata
  QWidget* s = StrataPage;
  const TLegendListControls lists = MakeLegendListControls(s, QStringLiteral("Strata In Legend Template:"));
  AvailList = lists.AvailList;
  IncList = lists.IncList;
  ToLegendBtn = lists.ToLegendBtn;
  FromLegendBtn = lists.FromLegendBtn;
  UpBtn = lists.UpBtn;
  DownBtn = lists.DownBtn;
  s->setLayout(lists.Layout);
  // The helper is given the widgets and both vectors, so it can be built only once
  // MakeLegendListControls has returned them. FillLists and the button handlers depend on it being
  // there.
  lists_ = std::make_unique<TLegendStrataLists>(AvailList, IncList, ToLegendBtn, FromLegendBtn, UpBtn, DownBtn,
                                                Available, Included);

  const TDialogButtons buttons = MakeDialogButtons(this, QStringLiteral("Ok"));
  OkBtn = buttons.Ok;
  CancelBtn = buttons.Cancel;
  HelpBtn = buttons.Help;
  auto* all = new QVBoxLayout(this);
  all->addWidget(Pages);
  all->addLayout(DialogButtonRow(buttons));

  connect(ToLegendBtn, &QToolButton::clicked, this, &TLegendTemForm::ToLegendBtnClick);
  connect(FromLegendBtn, &QToolButton::clicked, this, &TLegendTemForm::FromLegendBtnClick);
  connect(UpBtn, &QToolButton::clicked, this, &TLegendTemForm::UpBtnClick);
  connect(DownBtn, &QToolButton::clicked, this, &TLegendTemForm::DownBtnClick);
  connect(TitleFontBtn, &QPushButton::clicked, this, &TLegendTemForm::TitleFontBtnClick);
  connect(NameFontBtn, &QPushButton::clicked, this, &TLegendTemForm::NameFontBtnClick);
  connect(ColorBtn, &QPushButton::clicked, this, &TLegendTemForm::ColorBtnClick);
  connect(LineBtn, &QPushButton::clicked, this, &TLegendTemForm::LineBtnClick);
  connect(OkBtn, &QPushButton::clicked, this, &TLegendTemForm::OkBtnClick);
  // Cancel goes straight to reject and skips ApplyChanges, so nothing is checked and the form's
  // copies are simply dropped by EditTemplateLegend.
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(HelpBtn, &QPushButton::clicked, this, &TLegendTemForm::HelpBtnClick);
}

// Defined here rather than in the header because the unique_ptr needs the complete
// TLegendStrataLists to delete it, and the header only forward declares that class.
TLegendTemForm::~TLegendTemForm() = default;

void TLegendTemForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous show events come from the window system, for instance when a minimised window is
  // restored. Refilling on those would throw away what the user has typed, so only the program's
  // own show fills the form.
  if (!event->spontaneous()) FormActivate();
}

void TLegendTemForm::FormActivate() {
  FillControls();
  FillLists();
  // Runs after the lists are filled, since the button states are worked out from the lists.
  UpdateButtons();
  Pages->setCurrentWidget(LayoutPage);
}

void TLegendTemForm::FillControls() {
  const SLegend& g = Legend;
  LegendGrid->SetCell(1, LeftRow, HundredthsText(g.Rect.Left));
  LegendGrid->SetCell(1, RightRow, HundredthsText(g.Rect.Right));
  LegendGrid->SetCell(1, TopRow, HundredthsText(g.Rect.Top));
  LegendGrid->SetCell(1, BottomRow, HundredthsText(g.Rect.Bottom));
  // Mind the argument order: SetCell takes the column first, while setCurrentCell takes the row
  // first.
  LegendGrid->setCurrentCell(LeftRow, 1);
  ColorRect->SetBrushColor(g.BKColor);
  // The preview only shows the pen. The frame itself stays in Legend.Frame, where LineBtnClick
  // edits it, which is why ApplyChanges does not read it back from a control.
  ShowPen(*LinePreview, g.Frame);
  Title->setText(g.Title);
  TitlePosition->SetCell(1, XRow, HundredthsText(g.TitleX));
  TitlePosition->SetCell(1, YRow, HundredthsText(g.TitleY));
  TitlePosition->setCurrentCell(XRow, 1);
  TitleFontBtn->SetFromLogFont(g.TitleFont, g.TitleFontColor);
  NameFontBtn->SetFromLogFont(g.NameFont, g.NameFontColor);
  ShowNames->setChecked(g.ShowName);
  NumberOfColumns->WriteValue(g.NumberOfColumns);
  // Stored in hundredths and shown in whole units: 250 appears as 2.5. ApplyChanges multiplies by
  // 100 to reverse it.
  ColumnWidth->WriteValue(g.ColumnWidth * 0.01);
  SymbolWidth->WriteValue(g.SymbolWidth);
  SymbolHeight->WriteValue(g.SymbolHeight);
  ShowLegend->setChecked(g.Visible);
}

// Rebuilds both lists from scratch, the included one first, because the available one leaves out
// names that are already listed.
void TLegendTemForm::FillLists() {
  // The legend's strata by their place in it.
  Included.clear();
  IncList->clear();
  std::vector<const StrataStruct*> placed;
  for (const StrataStruct& s : StrataList)
    if (s.IndexForLegend != -1) placed.push_back(&s);
  // One slot per placed stratum, so every misplaced one is sure to find a free slot later. With
  // places 0, 2 and 2, the first two fill slots 0 and 2, and the third goes to slot 1.
  Included.resize(placed.size());
  std::vector<bool> filled(placed.size(), false);
  std::vector<const StrataStruct*> misplaced;
  for (const StrataStruct* s : placed) {
    const int at = s->IndexForLegend;
    // The range test must come before the look into filled, as a stored place may be negative or
    // past the end.
    if (at >= 0 && at < int(placed.size()) && !filled[std::size_t(at)]) {
      Included[std::size_t(at)] = TIncluded(s->StrataName, false, at);
      filled[std::size_t(at)] = true;
    } else {
      misplaced.push_back(s);
    }
  }
  // A place outside the legend or taken twice: the stratum fills the first
  // free place, so no chosen stratum is lost.
  for (const StrataStruct* s : misplaced)
    for (std::size_t i = 0; i < filled.size(); ++i)
      if (!filled[i]) {
        Included[i] = TIncluded(s->StrataName, false, int(i));
        filled[i] = true;
        break;
      }
  for (const TIncluded& inc : Included) IncList->addItem(inc.StrataName);

  Available.clear();
  AvailList->clear();
  // Without a database the included strata are still shown and can be reordered; only the
  // available list stays empty.
  if (!CordwaneDB) return;
  try {
    plat::Query q(CordwaneDB, QStringLiteral("SELECT StrataName FROM Strata") + QLatin1String(plat::TableOrderClause));
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
      const QString name = q.AsString("StrataName");
      if (lists_->Listed(name)) continue;
      // Vector and list box grow together, so a row number in one is valid in the other, even if a
      // read error ends the loop early.
      Available.emplace_back(name, false);
      AvailList->addItem(name);
    }
  } catch (const plat::EDatabaseError& e) {
    plat::MessageBox(QStringLiteral("Error reading Strata. ") + e.Message(), QStringLiteral("Error"),
                     plat::MB_OK | plat::MB_ICONERROR, this);
  }
}

// These handlers only forward to the helper, which changes the boxes and the vectors together.
// Changing a list box directly would break their row-for-row match.
void TLegendTemForm::UpdateButtons() { lists_->UpdateButtons(); }
void TLegendTemForm::ToLegendBtnClick() { lists_->ToLegend(); }
void TLegendTemForm::FromLegendBtnClick() { lists_->FromLegend(); }
void TLegendTemForm::UpBtnClick() { lists_->Up(); }
void TLegendTemForm::DownBtnClick() { lists_->Down(); }

void TLegendTemForm::TitleFontBtnClick() { TitleFontBtn->ChooseFont(); }
void TLegendTemForm::NameFontBtnClick() { NameFontBtn->ChooseFont(); }

void TLegendTemForm::ColorBtnClick() {
  // An empty result leaves the colour as it was. The shape itself holds the chosen colour until
  // ApplyChanges reads it.
  if (const std::optional<TColor> chosen = plat::ChooseColor(ColorRect->BrushColor(), this))
    ColorRect->SetBrushColor(*chosen);
}

void TLegendTemForm::LineBtnClick() {
  TEditPenDialog dialog(this);
  // Works on Legend.Frame at once rather than at OK. Cancel still discards the change, because
  // Legend is the form's copy.
  EditPen(dialog, Legend.Frame, *LinePreview);
}

bool TLegendTemForm::ApplyChanges() {
  const QString left = LegendGrid->Cell(1, LeftRow), right = LegendGrid->Cell(1, RightRow);
  const QString top = LegendGrid->Cell(1, TopRow), bottom = LegendGrid->Cell(1, BottomRow);
  // Equal edges are refused as well as reversed ones: left 1.5 with right 1.5 fails, and so does
  // top 3 with bottom 2, since positions grow downwards.
  if (left.isEmpty() || right.isEmpty() || top.isEmpty() || bottom.isEmpty() ||
      CellNumber(right) <= CellNumber(left) || CellNumber(bottom) <= CellNumber(top)) {
    plat::MessageBox(QStringLiteral("The location of the legend block has not been entered properly."),
                     QStringLiteral("Error - Leader Block Location"), plat::MB_OK | plat::MB_ICONERROR, this);
    return false;
  }
  const QString x = TitlePosition->Cell(1, XRow), y = TitlePosition->Cell(1, YRow);
  // A legend without a title may leave its position blank; the coordinates are required only when
  // there is title text.
  if (!Title->text().isEmpty() && (x.isEmpty() || y.isEmpty())) {
    plat::MessageBox(QStringLiteral("The location of the legend title has not been entered properly."),
                     QStringLiteral("Error - Legend Title Location"), plat::MB_OK | plat::MB_ICONERROR, this);
    return false;
  }

  SLegend& g = Legend;
  // Writing starts only after both checks have passed, so a refused entry leaves Legend and
  // StrataList untouched.
  g.BKColor = ColorRect->BrushColor();
  g.Rect.Left = TextToHundredths(left, g.Rect.Left);
  g.Rect.Right = TextToHundredths(right, g.Rect.Right);
  g.Rect.Top = TextToHundredths(top, g.Rect.Top);
  g.Rect.Bottom = TextToHundredths(bottom, g.Rect.Bottom);
  g.TitleX = TextToHundredths(x, g.TitleX);
  g.TitleY = TextToHundredths(y, g.TitleY);
  g.Title = Title->text();
  TitleFontBtn->StoreToLogFont(g.TitleFont, g.TitleFontColor);
  NameFontBtn->StoreToLogFont(g.NameFont, g.NameFontColor);
  g.ShowName = ShowNames->isChecked();
  g.NumberOfColumns = NumberOfColumns->Value();
  // Rounded because the product can fall just short of a whole number: 0.29 * 100.0 is slightly
  // under 29 in floating point, and cutting it off would store 28.
  g.ColumnWidth = RoundToInt(ColumnWidth->Value() * 100.0);
  g.SymbolWidth = SymbolWidth->Value();
  g.SymbolHeight = SymbolHeight->Value();
  g.Visible = ShowLegend->isChecked();

  // The legend strata, in list order, with the look the program database
  // stores for each name (a blank symbol for a name it no longer holds).
  std::vector<StrataStruct> strata;
  for (std::size_t i = 0; i < Included.size(); ++i) {
    StrataStruct s;
    s.StrataName = Included[i].StrataName;
    s.StrataLoc = Included[i].FromProject;
    s.Hidden = true;
    s.OnlyForLegend = true;
    // Numbering by list position closes gaps and duplicates in the old places, so the next
    // FillLists finds each stratum in its own slot.
    s.IndexForLegend = int(i);
    if (CordwaneDB) {
      try {
        ReadStrataDefinition(*CordwaneDB, s.StrataName, s);
      } catch (const plat::EDatabaseError& e) {
        // Caught per stratum, so a failed read is reported and the entry is still added below; the
        // legend keeps its length and order.
        plat::MessageBox(QStringLiteral("Error reading Strata. ") + e.Message(), QStringLiteral("Error"),
                         plat::MB_OK | plat::MB_ICONERROR, this);
      }
    }
    strata.push_back(std::move(s));
  }
  // Replaces the whole vector, so earlier records go too, including those whose IndexForLegend was
  // -1 and which were never listed.
  StrataList = std::move(strata);
  return true;
}

void TLegendTemForm::OkBtnClick() {
  // When ApplyChanges refuses, no modal result is set and the dialog stays open for the user to
  // correct the position.
  if (ApplyChanges()) plat::SetModalResult(*this, plat::mrOk);
}

void TLegendTemForm::HelpBtnClick() { plat::ShowHelpContext(HelpContext); }

bool EditTemplateLegend(SLegend& legend, std::vector<StrataStruct>& legendStrata, plat::Database* programDb,
                        QWidget* owner) {
  TLegendTemForm form(programDb, owner);
  // Both copies must be in place before ShowModal, because showing the form is what fills the
  // controls from them.
  form.Legend = legend;
  form.StrataList = legendStrata;
  if (plat::ShowModal(form) != plat::mrOk) return false;
  legend = form.Legend;
  // Moving is fine here because the form is destroyed on return and does not use its list again.
  legendStrata = std::move(form.StrataList);
  return true;
}
