/*
 * Edits the settings of a location map block in a modal dialog. EditKeyMap puts a copy of the
 * caller's settings into the form; showing the form loads the controls from KeyMap, and OK checks
 * the block's geometry and writes the controls back. Colors wait in form members and fonts in
 * their buttons until OK, while the three line styles are edited directly inside KeyMap. That is
 * why cancelling has to discard the whole KeyMap, which EditKeyMap does by returning nothing.
 */
#include "templates/KeyMapForm.h"

#include "Dialogs.h"
#include "FontRec.h"
#include "Help.h"
#include "EditPenDialog.h"
#include "PenPreview.h"
#include "Units.h"
#include "DialogButtons.h"
#include "coldialogs/FontButton.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cstdlib>

namespace {

constexpr plat::HelpContext kHelpContext = plat::HelpContext::KeyMapBlock;
// Row numbers in Grid, whose row 0 holds the headings, so the values start at 1 and end with
// MarginRow at 5. The order must match the captions that the constructor puts in column 0.
enum GridRow { LeftRow = 1, RightRow, TopRow, BottomRow, MarginRow };
// TitleGrid has no heading row, so its numbering starts at 0.
enum TitleRow { XRow = 0, YRow = 1 };

// Makes a caption cell: with ItemIsEnabled as its sole flag, it can be neither edited nor
// selected. The table that receives it through setItem becomes its owner.
QTableWidgetItem* FixedItem(const QString& text) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsEnabled);
  return item;
}

QFrame* ColorShape(QWidget* parent) {
  auto* f = new QFrame(parent);
  f->setFixedSize(40, 20);
  // Without the automatic fill the frame would not paint the Window color that ShowColor sets in
  // its palette.
  f->setAutoFillBackground(true);
  f->setFrameShape(QFrame::Box);
  return f;
}

void ShowColor(QFrame* shape, TColor color) {
  QPalette p = shape->palette();
  p.setColor(QPalette::Window, plat::ToQColor(color));
  shape->setPalette(p);
}

// Returns the converted font by value, so that FormActivate can pass a stored record straight to
// SetButtonFont.
plat::TFont FontOfRec(const TVornFont& rec) {
  plat::TFont f;
  FontFromFontRec(rec, f);
  return f;
}

QCheckBox* Check(QWidget* parent, const char* caption) { return new QCheckBox(QString::fromLatin1(caption), parent); }

} // namespace

TKeyMapForm::TKeyMapForm(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("KeyMapForm"));
  setWindowTitle(QStringLiteral("Location Map"));
  setModal(true);

  ShowMap = Check(this, "Show Location Map");
  DataPanel = new QWidget(this);
  Grid = new QTableWidget(6, 2, DataPanel);
  Grid->horizontalHeader()->hide();
  Grid->verticalHeader()->hide();
  Grid->setItem(0, 0, FixedItem(QStringLiteral("Border")));
  Grid->setItem(0, 1, FixedItem(QStringLiteral("Position")));
  const char* rows[] = {"Left", "Right", "Top", "Bottom", "Margin"};
  // Row r takes caption r - 1, as the headings fill row 0: row 1 gets "Left" and row 5 gets
  // "Margin". The empty items in column 1 are needed because SetCell writes to an existing item
  // and creates none.
  for (int r = 1; r <= 5; ++r) {
    Grid->setItem(r, 0, FixedItem(QString::fromLatin1(rows[r - 1])));
    Grid->setItem(r, 1, new QTableWidgetItem);
  }
  // Leaves room for all six rows plus 4 pixels; with rows 30 high that is 184.
  Grid->setMinimumSize(200, 6 * Grid->rowHeight(0) + 4);
  auto* titleLabel = new QLabel(QStringLiteral("Title:"), DataPanel);
  Title = new QLineEdit(DataPanel);
  titleLabel->setBuddy(Title);
  TitleGrid = new QTableWidget(2, 2, DataPanel);
  TitleGrid->horizontalHeader()->hide();
  TitleGrid->verticalHeader()->hide();
  TitleGrid->setItem(XRow, 0, FixedItem(QStringLiteral("X")));
  TitleGrid->setItem(YRow, 0, FixedItem(QStringLiteral("Y")));
  TitleGrid->setItem(XRow, 1, new QTableWidgetItem);
  TitleGrid->setItem(YRow, 1, new QTableWidgetItem);
  TitleGrid->setMinimumSize(200, 2 * TitleGrid->rowHeight(0) + 4);
  TitleFontBtn = new TFontButton(QStringLiteral("Title Font"), DataPanel);
  FillColorBtn = new QPushButton(QStringLiteral("Fill Color"), DataPanel);
  FillColorRect = ColorShape(DataPanel);
  LineBtn = new QPushButton(QStringLiteral("Line Style"), DataPanel);
  LinePreview = new TPenPreview(DataPanel);
  LinePreview->setFixedSize(60, 20);

  auto* panel = new QGridLayout(DataPanel);
  panel->addWidget(Grid, 0, 0, 4, 1);
  panel->addWidget(titleLabel, 0, 1);
  panel->addWidget(Title, 0, 2, 1, 2);
  panel->addWidget(TitleGrid, 1, 1, 1, 3);
  panel->addWidget(TitleFontBtn, 2, 1);
  panel->addWidget(FillColorBtn, 3, 1);
  panel->addWidget(FillColorRect, 3, 2);
  panel->addWidget(LineBtn, 4, 1);
  panel->addWidget(LinePreview, 4, 2);

  auto* showBox = new QGroupBox(this);
  ShowAllBoreholes = Check(showBox, "Show All Boreholes");
  ShowSelectedBoreholes = Check(showBox, "Show Selected Boreholes");
  ShowPath = Check(showBox, "Show Current Cross Section");
  ShowAllPaths = Check(showBox, "Show All Cross Sections");
  ShowRects = Check(showBox, "Show Rectangles");
  ShowEllipses = Check(showBox, "Show Ellipses");
  ShowLines = Check(showBox, "Show Lines");
  ShowPolylines = Check(showBox, "Show Polylines");
  ShowPolygons = Check(showBox, "Show Polygons");
  ShowGrid = Check(showBox, "Show Grid");
  ShowAxis = Check(showBox, "Show Axis");
  auto* shows = new QGridLayout(showBox);
  const QCheckBox* order[] = {ShowAllBoreholes, ShowSelectedBoreholes, ShowPath,  ShowAllPaths,
                              ShowRects,        ShowEllipses,          ShowLines, ShowPolylines,
                              ShowPolygons,     ShowGrid,              ShowAxis};
  // Fills two columns row by row: entry 3 lands in row 1, column 1, and the eleventh entry (i =
  // 10) stands alone in row 5. A new check box must be added to the array and to the loop's limit.
  for (int i = 0; i < 11; ++i) shows->addWidget(const_cast<QCheckBox*>(order[i]), i / 2, i % 2);

  // Builds one group for borehole symbols and returns its box. The widget pointers are passed by
  // reference, so the same code fills either the plain or the Sel members of the form.
  auto boreholeBox = [this](const char* caption, QSpinBox*& size, QPushButton*& colorBtn, QFrame*& rect,
                            TFontButton*& fontBtn) {
    auto* box = new QGroupBox(QString::fromLatin1(caption), this);
    size = new QSpinBox(box);
    // The spin box also clamps values set by code: a stored size of 1500 would show as 1000, and
    // OK would store 1000 if the map is shown.
    size->setRange(0, 1000);
    colorBtn = new QPushButton(QStringLiteral("Color"), box);
    rect = ColorShape(box);
    fontBtn = new TFontButton(QStringLiteral("Label Font"), box);
    auto* l = new QHBoxLayout(box);
    l->addWidget(size);
    l->addWidget(colorBtn);
    l->addWidget(rect);
    l->addWidget(fontBtn);
    return box;
  };
  QGroupBox* unselected =
      boreholeBox("Unselected Boreholes", SymbolSize, SymbolColorBtn, SymbolColorRect, LabelFontBtn);
  // The object name can be set only now, as the call above creates the spin box.
  SymbolSize->setObjectName(QStringLiteral("SymbolSize"));
  QGroupBox* selected =
      boreholeBox("Selected Boreholes", SelSymbolSize, SelSymbolColorBtn, SelSymbolColorRect, SelLabelFontBtn);
  SelSymbolSize->setObjectName(QStringLiteral("SelSymbolSize"));

  // Does the same for a cross section group, filling in the line button, its pen preview and the
  // label font button.
  auto pathBox = [this](const char* caption, QPushButton*& lineBtn, TPenPreview*& preview, TFontButton*& fontBtn) {
    auto* box = new QGroupBox(QString::fromLatin1(caption), this);
    lineBtn = new QPushButton(QStringLiteral("Line "), box);
    preview = new TPenPreview(box);
    preview->setFixedSize(60, 20);
    fontBtn = new TFontButton(QStringLiteral("Label Font"), box);
    auto* l = new QHBoxLayout(box);
    l->addWidget(lineBtn);
    l->addWidget(preview);
    l->addWidget(fontBtn);
    return box;
  };
  QGroupBox* current = pathBox("Current Cross Section", PathLineBtn, PathLinePreview, CurXSectionLabelFontBtn);
  QGroupBox* others = pathBox("Other Cross Sections", XSectionLineStyle, XSectionPreview, AllXSectionLabelFontBtn);

  const TDialogButtons buttonSet = MakeDialogButtons(this, QStringLiteral("OK"));
  OKBtn = buttonSet.Ok;
  CancelBtn = buttonSet.Cancel;
  HelpBtn = buttonSet.Help;

  auto* all = new QVBoxLayout(this);
  all->addWidget(ShowMap);
  all->addWidget(DataPanel);
  all->addWidget(showBox);
  all->addWidget(unselected);
  all->addWidget(selected);
  all->addWidget(current);
  all->addWidget(others);
  all->addLayout(DialogButtonRow(buttonSet));

  // The clicked signal comes from the user's action and not from setChecked, so FormActivate has
  // to call ShowMapClick itself after loading the box.
  connect(ShowMap, &QCheckBox::clicked, this, &TKeyMapForm::ShowMapClick);
  connect(SymbolColorBtn, &QPushButton::clicked, this, &TKeyMapForm::SymbolColorBtnClick);
  connect(SelSymbolColorBtn, &QPushButton::clicked, this, &TKeyMapForm::SelSymbolColorBtnClick);
  connect(FillColorBtn, &QPushButton::clicked, this, &TKeyMapForm::FillColorBtnClick);
  connect(LineBtn, &QPushButton::clicked, this, &TKeyMapForm::LineBtnClick);
  connect(PathLineBtn, &QPushButton::clicked, this, &TKeyMapForm::PathLineBtnClick);
  connect(XSectionLineStyle, &QPushButton::clicked, this, &TKeyMapForm::XSectionLineStyleClick);
  connect(TitleFontBtn, &QPushButton::clicked, this, &TKeyMapForm::TitleFontBtnClick);
  connect(LabelFontBtn, &QPushButton::clicked, this, &TKeyMapForm::LabelFontBtnClick);
  connect(SelLabelFontBtn, &QPushButton::clicked, this, &TKeyMapForm::SelLabelFontBtnClick);
  connect(CurXSectionLabelFontBtn, &QPushButton::clicked, this, &TKeyMapForm::CurXSectionLabelFontBtnClick);
  connect(AllXSectionLabelFontBtn, &QPushButton::clicked, this, &TKeyMapForm::AllXSectionLabelFontBtnClick);
  connect(OKBtn, &QPushButton::clicked, this, &TKeyMapForm::OKBtnClick);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(HelpBtn, &QPushButton::clicked, this, &TKeyMapForm::HelpBtnClick);
}

// Reads the value column. A table may hold no item for a cell, and this then counts as empty text.
QString TKeyMapForm::Cell(QTableWidget* grid, int row) const {
  const QTableWidgetItem* item = grid->item(row, 1);
  return item ? item->text() : QString();
}

// Needs an item in column 1 of the given row; the constructor creates one for each row named in
// GridRow and TitleRow.
void TKeyMapForm::SetCell(QTableWidget* grid, int row, const QString& text) { grid->item(row, 1)->setText(text); }

// Reloads the controls each time the form is shown, so KeyMap must be filled in before that.
void TKeyMapForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
}

// Copies KeyMap into the controls and the working colors. OKBtnClick is its counterpart: a setting
// added here needs a matching line there, except for the pens, which are changed in KeyMap itself.
void TKeyMapForm::FormActivate() {
  const SKeyMap& k = KeyMap;
  ShowMap->setChecked(k.Visible);
  SetCell(Grid, LeftRow, HundredthsText(k.Rect.Left));
  SetCell(Grid, RightRow, HundredthsText(k.Rect.Right));
  SetCell(Grid, TopRow, HundredthsText(k.Rect.Top));
  SetCell(Grid, BottomRow, HundredthsText(k.Rect.Bottom));
  SetCell(Grid, MarginRow, HundredthsText(k.Margin));
  Title->setText(k.Title);
  SetCell(TitleGrid, XRow, HundredthsText(k.TitleX));
  SetCell(TitleGrid, YRow, HundredthsText(k.TitleY));
  TitleFontBtn->SetFromLogFont(k.TitleFont, k.TitleFontColor);
  // The member is a working copy that the color button changes; KeyMap keeps the old color until
  // OK.
  FillColor = k.FillColor;
  ShowColor(FillColorRect, FillColor);
  // The preview just displays the pen; the pen being edited is the one in KeyMap.
  LinePreview->SetPen(k.Border);
  ShowAllBoreholes->setChecked(k.ShowAllBoreholes);
  ShowSelectedBoreholes->setChecked(k.ShowSelectedBoreholes);
  ShowPath->setChecked(k.ShowPath);
  ShowAllPaths->setChecked(k.ShowAllPaths);
  ShowRects->setChecked(k.ShowRects);
  ShowEllipses->setChecked(k.ShowEllipses);
  ShowLines->setChecked(k.ShowLines);
  ShowPolylines->setChecked(k.ShowPolylines);
  ShowPolygons->setChecked(k.ShowPolygons);
  ShowGrid->setChecked(k.ShowGrid);
  ShowAxis->setChecked(k.ShowAxis);
  SymbolSize->setValue(k.SymbolSize);
  SymbolColor = k.SymbolColor;
  ShowColor(SymbolColorRect, SymbolColor);
  LabelFontBtn->SetFromLogFont(k.LabelFont, k.LabelFontColor);
  SelSymbolSize->setValue(k.SelSymbolSize);
  SelSymbolColor = k.SelSymbolColor;
  ShowColor(SelSymbolColorRect, SelSymbolColor);
  SelLabelFontBtn->SetFromLogFont(k.SelLabelFont, k.SelLabelFontColor);
  PathLinePreview->SetPen(k.PathLine);
  // The cross section label fonts are kept as font records with no separate color field, unlike
  // the title and borehole fonts, so they take another route to their buttons.
  CurXSectionLabelFontBtn->SetButtonFont(FontOfRec(k.CurXSectLabelFont));
  XSectionPreview->SetPen(k.OtherPathLine);
  AllXSectionLabelFontBtn->SetButtonFont(FontOfRec(k.AllXSectLabelFont));
  // Brings the panel in line with the check box loaded above.
  ShowMapClick();
}

// Hides the position, title, fill and border controls when the map is off. The hidden controls
// keep their contents, so ticking the box again brings back what was typed. The other groups stay
// visible.
void TKeyMapForm::ShowMapClick() { DataPanel->setVisible(ShowMap->isChecked()); }

// Checks first and writes afterwards: both error returns come before the first assignment to k, so
// a refused entry leaves the stored block as it was and the dialog open. With the map switched
// off, the geometry is neither checked nor stored.
void TKeyMapForm::OKBtnClick() {
  SKeyMap& k = KeyMap;
  if (ShowMap->isChecked()) {
    // The block as it would be stored: it must have a size, and room for
    // the map inside its margin.
    TRect r;
    // Each edge is read into a local rectangle, with the stored value passed along as the second
    // argument.
    r.Left = TextToHundredths(Cell(Grid, LeftRow), k.Rect.Left);
    r.Right = TextToHundredths(Cell(Grid, RightRow), k.Rect.Right);
    r.Top = TextToHundredths(Cell(Grid, TopRow), k.Rect.Top);
    r.Bottom = TextToHundredths(Cell(Grid, BottomRow), k.Rect.Bottom);
    const int margin = TextToHundredths(Cell(Grid, MarginRow), k.Margin);
    // Equal edges are refused too, since the block would have no width or height. Top must be the
    // smaller number, so vertical positions grow downward.
    if (r.Right <= r.Left || r.Bottom <= r.Top) {
      plat::MessageBox(QStringLiteral("The location of the location map block has not been entered properly."),
                       QStringLiteral("Error - Location Map Location"), plat::MB_OK | plat::MB_ICONERROR, this);
      return;
    }
    // The margin is taken off on both sides, so twice its value must stay below each dimension.
    // For a width of 400, a margin of 200 gives 400 and is refused, while 199 gives 398 and
    // passes. The factor 2.0 makes the product a double, so a huge margin cannot overflow an int.
    if (margin < 0 || 2.0 * margin >= r.Width() || 2.0 * margin >= r.Height()) {
      plat::MessageBox(QStringLiteral("The margin of the location map must be at least 0 and less than half the "
                                      "width and half the height of its block."),
                       QStringLiteral("Error - Location Map Margin"), plat::MB_OK | plat::MB_ICONERROR, this);
      return;
    }
    k.Rect = r;
    k.Margin = margin;
  }
  k.Visible = ShowMap->isChecked();
  // With the map off, just the Visible flag changes here and the other settings keep their values,
  // ready for when the map is switched on again. Edits made in the groups that stay visible are
  // then not stored, apart from the line styles. Those are missing from the list below because
  // their buttons have already changed them in KeyMap.
  if (k.Visible) {
    k.Title = Title->text();
    k.TitleX = TextToHundredths(Cell(TitleGrid, XRow), k.TitleX);
    k.TitleY = TextToHundredths(Cell(TitleGrid, YRow), k.TitleY);
    TitleFontBtn->StoreToLogFont(k.TitleFont, k.TitleFontColor);
    k.FillColor = FillColor;
    k.ShowAllBoreholes = ShowAllBoreholes->isChecked();
    k.ShowSelectedBoreholes = ShowSelectedBoreholes->isChecked();
    k.ShowPath = ShowPath->isChecked();
    k.ShowAllPaths = ShowAllPaths->isChecked();
    k.ShowRects = ShowRects->isChecked();
    k.ShowEllipses = ShowEllipses->isChecked();
    k.ShowLines = ShowLines->isChecked();
    k.ShowPolylines = ShowPolylines->isChecked();
    k.ShowPolygons = ShowPolygons->isChecked();
    k.ShowGrid = ShowGrid->isChecked();
    k.ShowAxis = ShowAxis->isChecked();
    k.SymbolSize = SymbolSize->value();
    k.SymbolColor = SymbolColor;
    LabelFontBtn->StoreToLogFont(k.LabelFont, k.LabelFontColor);
    k.SelSymbolSize = SelSymbolSize->value();
    k.SelSymbolColor = SelSymbolColor;
    SelLabelFontBtn->StoreToLogFont(k.SelLabelFont, k.SelLabelFontColor);
    FontRecFromFont(k.CurXSectLabelFont, CurXSectionLabelFontBtn->ButtonFont());
    FontRecFromFont(k.AllXSectLabelFont, AllXSectionLabelFontBtn->ButtonFont());
  }
  plat::SetModalResult(*this, plat::mrOk);
}

// An empty result leaves both the color and its swatch alone. A chosen color goes to the working
// member, and OKBtnClick moves it to KeyMap. The other two color buttons follow the same pattern.
void TKeyMapForm::SymbolColorBtnClick() {
  if (const std::optional<TColor> c = plat::ChooseColor(SymbolColor, this)) {
    SymbolColor = *c;
    ShowColor(SymbolColorRect, SymbolColor);
  }
}

void TKeyMapForm::SelSymbolColorBtnClick() {
  if (const std::optional<TColor> c = plat::ChooseColor(SelSymbolColor, this)) {
    SelSymbolColor = *c;
    ShowColor(SelSymbolColorRect, SelSymbolColor);
  }
}

void TKeyMapForm::FillColorBtnClick() {
  if (const std::optional<TColor> c = plat::ChooseColor(FillColor, this)) {
    FillColor = *c;
    ShowColor(FillColorRect, FillColor);
  }
}

// Gives the pen dialog a pointer to the border pen inside KeyMap, so changes land there without
// waiting for OK. The preview is refreshed from KeyMap however the dialog ended, and so shows what
// is really held.
void TKeyMapForm::LineBtnClick() {
  TEditPenDialog dialog(this);
  dialog.Pen = &KeyMap.Border;
  dialog.Execute();
  LinePreview->SetPen(KeyMap.Border);
}

// Works like LineBtnClick, on the pen of the current cross section.
void TKeyMapForm::PathLineBtnClick() {
  TEditPenDialog dialog(this);
  dialog.Pen = &KeyMap.PathLine;
  dialog.Execute();
  PathLinePreview->SetPen(KeyMap.PathLine);
}

// The same again for the pen shared by the other cross sections.
void TKeyMapForm::XSectionLineStyleClick() {
  TEditPenDialog dialog(this);
  dialog.Pen = &KeyMap.OtherPathLine;
  dialog.Execute();
  XSectionPreview->SetPen(KeyMap.OtherPathLine);
}

// The font buttons hold their fonts themselves; KeyMap receives them when OKBtnClick reads the
// buttons.
void TKeyMapForm::TitleFontBtnClick() { TitleFontBtn->ChooseFont(); }
void TKeyMapForm::LabelFontBtnClick() { LabelFontBtn->ChooseFont(); }
void TKeyMapForm::SelLabelFontBtnClick() { SelLabelFontBtn->ChooseFont(); }
void TKeyMapForm::CurXSectionLabelFontBtnClick() { CurXSectionLabelFontBtn->ChooseFont(); }
void TKeyMapForm::AllXSectionLabelFontBtnClick() { AllXSectionLabelFontBtn->ChooseFont(); }

void TKeyMapForm::HelpBtnClick() { plat::ShowHelpContext(kHelpContext); }

// Runs the dialog on a copy and returns the edited settings, or nothing if it ends with any result
// but mrOk. The caller's settings are never touched, and a cancelled form takes its pen changes
// with it.
std::optional<SKeyMap> EditKeyMap(const SKeyMap& keyMap, QWidget* owner) {
  TKeyMapForm form(owner);
  // Must come before ShowModal, because showing the form is what loads the controls.
  form.KeyMap = keyMap;
  if (plat::ShowModal(form) != plat::mrOk) return std::nullopt;
  return form.KeyMap;
}
