/*
 * Edits a template's title bar and its header rows on working copies held by the form.
 * EditTemplateTitleBar fills the copies, the first show loads them into the controls, and OK runs
 * StoreControls, which checks the block position before it writes anything back. The header grid
 * is itself the working list while the dialog is open: inserting and deleting move cell texts, and
 * Headers changes only on OK. The caller's data is replaced only after mrOk.
 */
#include "templates/TemplateHeaderForm.h"

#include "DialogButtons.h"
#include "Dialogs.h"
#include "EditPenDialog.h"
#include "Help.h"
#include "PenPreview.h"
#include "RecordNavigator.h"
#include "Shape.h"
#include "StringGrid.h"
#include "Units.h"
#include "coldialogs/FontButton.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Row 0 of both grids holds the headings, so the data rows count from 1. LoadControls and
// StoreControls address the cells through the same constants, which keeps reading and writing in
// step.
enum Column { TitleCol = 0, LeftCol = 1, TopCol = 2 };
enum BlockRow { LeftRow = 1, RightRow = 2, TopRow = 3, BottomRow = 4 };

// A number cell as the position check reads it: not a number counts 0.
double CellNumber(const QString& text) { return TextToDoubleOr(text, 0.0); }

QToolButton* JustifyButton(QWidget* parent, const char* name, const char* text, const char* hint) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setText(QString::fromLatin1(text));
  b->setToolTip(QString::fromLatin1(hint));
  b->setCheckable(true);
  return b;
}

} // namespace

TTemplateHeaderForm::TTemplateHeaderForm(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("TemplateHeaderForm"));
  setWindowTitle(QStringLiteral("Template Title Bar"));
  setModal(true);
  // A starting frame for a form whose TitleBar is not filled from outside; EditTemplateTitleBar
  // replaces the whole record before showing.
  TitleBar.Frame = {clBlack, psSolid, 1};

  Pages = new QTabWidget(this);
  HeaderSheet = new QWidget(Pages);
  HeaderSheet->setObjectName(QStringLiteral("HeaderSheet"));
  Layout = new QWidget(Pages);
  Layout->setObjectName(QStringLiteral("Layout"));
  Pages->addTab(HeaderSheet, QStringLiteral("Titles"));
  Pages->addTab(Layout, QStringLiteral("Layout"));

  // ---- Titles
  HeaderGrid = new TStringGrid(3, 2, HeaderSheet, 0, 1);
  HeaderGrid->setObjectName(QStringLiteral("HeaderGrid"));
  HeaderGrid->SetCell(TitleCol, 0, QStringLiteral("Title"));
  HeaderGrid->SetCell(LeftCol, 0, QStringLiteral("Left"));
  HeaderGrid->SetCell(TopCol, 0, QStringLiteral("Top"));
  HeaderGrid->setColumnWidth(TitleCol, 220);
  HeaderGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  HeaderGrid->setMinimumSize(400, 200);
  TRecordNavigator::Options nav;
  nav.Hints = {QStringLiteral("Move to the first header line"), QStringLiteral("Move to the previous header line"),
               QStringLiteral("Move to the next header line"),  QStringLiteral("Move to the last header line"),
               QStringLiteral("Add a new header line"),         QStringLiteral("Delete this header line")};
  nav.ToolButtons = true;
  nav.NoFocus = true;
  nav.RowLayout = true;
  auto* rows = new TRecordNavigator(nav, HeaderSheet);
  StartBtnH1 = rows->StartBtn;
  PrevBtnH1 = rows->PrevBtn;
  NextBtnH1 = rows->NextBtn;
  EndBtnH1 = rows->EndBtn;
  InsertBtnH1 = rows->InsertBtn;
  DeleteBtnH1 = rows->DeleteBtn;
  // The two arrays are matched by position, so a change to the order of one needs the same change
  // in the other.
  const char* names[] = {"StartBtnH1", "PrevBtnH1", "NextBtnH1", "EndBtnH1", "InsertBtnH1", "DeleteBtnH1"};
  QAbstractButton* buttons[] = {StartBtnH1, PrevBtnH1, NextBtnH1, EndBtnH1, InsertBtnH1, DeleteBtnH1};
  for (int i = 0; i < 6; ++i) buttons[i]->setObjectName(QString::fromLatin1(names[i]));
  auto* titles = new QVBoxLayout(HeaderSheet);
  titles->addWidget(rows);
  titles->addWidget(HeaderGrid, 1);

  // ---- Layout
  HeaderColorRect = new TShape(Layout);
  HeaderColorRect->setFixedSize(40, 20);
  HeaderColorBtn = MakeDialogButton(QStringLiteral("Color"), "HeaderColorBtn", Layout);
  HeaderLinePreview = new TPenPreview(Layout);
  HeaderLinePreview->setFixedSize(60, 20);
  HeaderLineBtn = MakeDialogButton(QStringLiteral("Line Style"), "HeaderLineBtn", Layout);
  TitleFontBtn = new TFontButton(QStringLiteral("Main Title Font"), Layout);
  TitleFontBtn->setObjectName(QStringLiteral("TitleFontBtn"));
  HeadingFontBtn = new TFontButton(QStringLiteral("Title Font"), Layout);
  HeadingFontBtn->setObjectName(QStringLiteral("HeadingFontBtn"));
  DataFontBtn = new TFontButton(QStringLiteral("Data Font"), Layout);
  DataFontBtn->setObjectName(QStringLiteral("DataFontBtn"));
  HeaderBlockGrid = new TStringGrid(2, 5, Layout, 1, 1);
  HeaderBlockGrid->setObjectName(QStringLiteral("HeaderBlockGrid"));
  HeaderBlockGrid->setToolTip(QStringLiteral("Position of the header block"));
  HeaderBlockGrid->SetCell(0, 0, QStringLiteral("Border"));
  HeaderBlockGrid->SetCell(1, 0, QStringLiteral("Position"));
  HeaderBlockGrid->SetCell(0, LeftRow, QStringLiteral("Left"));
  HeaderBlockGrid->SetCell(0, RightRow, QStringLiteral("Right"));
  HeaderBlockGrid->SetCell(0, TopRow, QStringLiteral("Top"));
  HeaderBlockGrid->SetCell(0, BottomRow, QStringLiteral("Bottom"));
  // Room for two columns of 80 and five rows of 18 with 4 pixels to spare each way: 164 by 94.
  HeaderBlockGrid->setFixedSize(2 * 80 + 4, 5 * 18 + 4);
  Justification = new QGroupBox(QStringLiteral("Justification"), Layout);
  HeaderLeftBtn = JustifyButton(Justification, "HeaderLeftBtn", "Left", "Left justify the headers");
  HeaderRightBtn = JustifyButton(Justification, "HeaderRightBtn", "Right", "Right justify the headers");
  auto* group = new QButtonGroup(this);
  // Being exclusive, the group unchecks one button when the other is checked. That is why
  // StoreControls needs to read only HeaderLeftBtn.
  group->setExclusive(true);
  group->addButton(HeaderLeftBtn);
  group->addButton(HeaderRightBtn);
  auto* justify = new QHBoxLayout(Justification);
  justify->addWidget(HeaderLeftBtn);
  justify->addWidget(HeaderRightBtn);
  ShowHeader = new QCheckBox(QStringLiteral("Show Title Bar"), Layout);
  ShowHeader->setObjectName(QStringLiteral("ShowHeader"));

  auto* layout = new QGridLayout(Layout);
  layout->addWidget(HeaderBlockGrid, 0, 0, 3, 1);
  layout->addWidget(HeaderColorBtn, 0, 1);
  layout->addWidget(HeaderColorRect, 0, 2);
  layout->addWidget(HeaderLineBtn, 1, 1);
  layout->addWidget(HeaderLinePreview, 1, 2);
  layout->addWidget(Justification, 2, 1, 1, 2);
  layout->addWidget(TitleFontBtn, 3, 0);
  layout->addWidget(HeadingFontBtn, 3, 1);
  layout->addWidget(DataFontBtn, 3, 2);
  layout->addWidget(ShowHeader, 4, 0);

  const TDialogButtons dialogButtons = MakeDialogButtons(this, QStringLiteral("OK"));
  OkBtn = dialogButtons.Ok;
  CancelBtn = dialogButtons.Cancel;
  HelpBtn = dialogButtons.Help;
  auto* all = new QVBoxLayout(this);
  all->addWidget(Pages);
  all->addLayout(DialogButtonRow(dialogButtons));

  connect(StartBtnH1, &QAbstractButton::clicked, this, &TTemplateHeaderForm::StartBtnH1Click);
  connect(PrevBtnH1, &QAbstractButton::clicked, this, &TTemplateHeaderForm::PrevBtnH1Click);
  connect(NextBtnH1, &QAbstractButton::clicked, this, &TTemplateHeaderForm::NextBtnH1Click);
  connect(EndBtnH1, &QAbstractButton::clicked, this, &TTemplateHeaderForm::EndBtnH1Click);
  connect(InsertBtnH1, &QAbstractButton::clicked, this, &TTemplateHeaderForm::InsertBtnH1Click);
  connect(DeleteBtnH1, &QAbstractButton::clicked, this, &TTemplateHeaderForm::DeleteBtnH1Click);
  connect(HeaderColorBtn, &QPushButton::clicked, this, &TTemplateHeaderForm::HeaderColorBtnClick);
  connect(HeaderLineBtn, &QPushButton::clicked, this, &TTemplateHeaderForm::HeaderLineBtnClick);
  connect(TitleFontBtn, &QPushButton::clicked, this, &TTemplateHeaderForm::TitleFontBtnClick);
  connect(HeadingFontBtn, &QPushButton::clicked, this, &TTemplateHeaderForm::HeadingFontBtnClick);
  connect(DataFontBtn, &QPushButton::clicked, this, &TTemplateHeaderForm::DataFontBtnClick);
  // The clicked signal is not sent by setChecked, so loading the box does not run ShowHeaderClick;
  // FormActivate calls UpdateVisibility itself for that reason.
  connect(ShowHeader, &QCheckBox::clicked, this, &TTemplateHeaderForm::ShowHeaderClick);
  connect(OkBtn, &QPushButton::clicked, this, &TTemplateHeaderForm::OkBtnClick);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(HelpBtn, &QPushButton::clicked, this, &TTemplateHeaderForm::HelpBtnClick);
}

void TTemplateHeaderForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Loads only when the program shows the dialog. A show event from the window system, such as a
  // restore, would otherwise reload the controls and lose unsaved edits.
  if (!event->spontaneous()) FormActivate();
}

void TTemplateHeaderForm::FormActivate() {
  // Loading comes first because UpdateVisibility reads the state of the ShowHeader box, which
  // LoadControls sets.
  LoadControls();
  UpdateVisibility();
}

// Without a current cell the grid reports row -1, and 0 is the heading row; both count as the
// first data row, so row commands never act on the headings.
int TTemplateHeaderForm::CurrentRow() const { return std::max(1, HeaderGrid->currentRow()); }
int TTemplateHeaderForm::LastRow() const { return HeaderGrid->rowCount() - 1; }

void TTemplateHeaderForm::SetCurrentRow(int row) {
  const int column = std::max(0, HeaderGrid->currentColumn());
  // Clamping lets the navigation buttons ask for a row past either end: Previous on row 1 asks for
  // 0 and stays on 1. It needs LastRow() to be at least 1, which holds because loading and
  // deleting both leave one data row in place. The column is kept, so moving up or down stays in
  // the same field.
  HeaderGrid->setCurrentCell(std::clamp(row, 1, LastRow()), column);
}

void TTemplateHeaderForm::LoadControls() {
  const int count = int(Headers.size());
  // Cutting the grid back to its heading row first drops the old data rows, so no earlier text is
  // left behind when fewer headers are loaded.
  HeaderGrid->setRowCount(1);
  // One row more than the headers, for the headings, and never fewer than two: three headers give
  // 4 rows, and an empty list still gives one blank row to type in.
  HeaderGrid->SetRowCount(std::max(2, count + 1));
  for (int i = 0; i < count; ++i) {
    const STitleHeaders& h = Headers[std::size_t(i)];
    HeaderGrid->SetCell(TitleCol, i + 1, h.Header);
    HeaderGrid->SetCell(LeftCol, i + 1, HundredthsText(h.X));
    HeaderGrid->SetCell(TopCol, i + 1, HundredthsText(h.Y));
  }
  // The row comes first here, whereas SetCell takes the column first; this selects the "Left" cell
  // of the first data row.
  HeaderGrid->setCurrentCell(1, 1);

  HeaderColorRect->SetBrushColor(TitleBar.BKColor);
  ShowPen(*HeaderLinePreview, TitleBar.Frame);
  HeaderLeftBtn->setChecked(TitleBar.HeaderAlignLeft);
  HeaderRightBtn->setChecked(!TitleBar.HeaderAlignLeft);
  TitleFontBtn->SetFromLogFont(TitleBar.TitleFont, TitleBar.TitleFontColor);
  HeadingFontBtn->SetFromLogFont(TitleBar.HeadingFont, TitleBar.HeadingFontColor);
  DataFontBtn->SetFromLogFont(TitleBar.DataFont, TitleBar.DataFontColor);
  HeaderBlockGrid->SetCell(1, LeftRow, HundredthsText(TitleBar.Rect.Left));
  HeaderBlockGrid->SetCell(1, RightRow, HundredthsText(TitleBar.Rect.Right));
  HeaderBlockGrid->SetCell(1, TopRow, HundredthsText(TitleBar.Rect.Top));
  HeaderBlockGrid->SetCell(1, BottomRow, HundredthsText(TitleBar.Rect.Bottom));
  ShowHeader->setChecked(TitleBar.Visible);
}

// With the title bar switched off, only the ShowHeader box and the dialog buttons remain, so the
// bar can be switched on again. Hidden controls keep their contents, and StoreControls still reads
// and checks them.
void TTemplateHeaderForm::UpdateVisibility() {
  const bool shown = ShowHeader->isChecked();
  Pages->setTabVisible(Pages->indexOf(HeaderSheet), shown);
  for (QWidget* w : {static_cast<QWidget*>(HeaderBlockGrid), static_cast<QWidget*>(HeaderColorBtn),
                     static_cast<QWidget*>(HeaderColorRect), static_cast<QWidget*>(HeaderLineBtn),
                     static_cast<QWidget*>(HeaderLinePreview), static_cast<QWidget*>(TitleFontBtn),
                     static_cast<QWidget*>(HeadingFontBtn), static_cast<QWidget*>(DataFontBtn),
                     static_cast<QWidget*>(Justification)})
    w->setVisible(shown);
}

void TTemplateHeaderForm::ShowHeaderClick() {
  UpdateVisibility();
  // The box sits on this page, so the user stays beside it when the "Titles" tab appears or
  // disappears.
  Pages->setCurrentWidget(Layout);
}

void TTemplateHeaderForm::StartBtnH1Click() { SetCurrentRow(1); }
void TTemplateHeaderForm::PrevBtnH1Click() { SetCurrentRow(CurrentRow() - 1); }
void TTemplateHeaderForm::NextBtnH1Click() { SetCurrentRow(CurrentRow() + 1); }
void TTemplateHeaderForm::EndBtnH1Click() { SetCurrentRow(LastRow()); }

void TTemplateHeaderForm::InsertBtnH1Click() {
  const int current = CurrentRow();
  HeaderGrid->SetRowCount(HeaderGrid->rowCount() + 1);
  // Copies from the bottom up so that each row is read before it is overwritten. With data rows 1
  // to 3 and row 1 current, the grid grows to row 4, row 3 goes to 4 and row 2 to 3; the loop ends
  // there and row 2 is free for the new entry.
  for (int r = LastRow(); r > current + 1; --r)
    for (int c = TitleCol; c <= TopCol; ++c) HeaderGrid->SetCell(c, r, HeaderGrid->Cell(c, r - 1));
  const int added = current + 1;
  // The title must be cleared because this row still holds the text that was just copied down. If
  // it is left empty, StoreControls skips the row, so an unused insertion adds no header.
  HeaderGrid->SetCell(TitleCol, added, QString());
  HeaderGrid->SetCell(LeftCol, added, QStringLiteral("0."));
  HeaderGrid->SetCell(TopCol, added, QStringLiteral("0."));
  SetCurrentRow(added);
}

void TTemplateHeaderForm::DeleteBtnH1Click() {
  const int current = CurrentRow();
  const int last = LastRow();
  // Closes the gap from the top down, the reverse of inserting. With rows A, B, C and row 2
  // current, C is copied over B, the old row 3 is blanked and then cut off, which leaves A and C.
  for (int r = current; r < last; ++r)
    for (int c = TitleCol; c <= TopCol; ++c) HeaderGrid->SetCell(c, r, HeaderGrid->Cell(c, r + 1));
  for (int c = TitleCol; c <= TopCol; ++c) HeaderGrid->SetCell(c, last, QString());
  // The only row left stays, blank.
  if (last > 1) HeaderGrid->setRowCount(last);
  // When the bottom row was deleted, current is now one too high and is clamped to the new last
  // row.
  SetCurrentRow(current);
}

void TTemplateHeaderForm::HeaderColorBtnClick() {
  // Only the colour sample changes here, and it is what StoreControls reads on OK. A chooser that
  // returns nothing leaves it as it was.
  if (const std::optional<TColor> chosen = plat::ChooseColor(HeaderColorRect->BrushColor(), this))
    HeaderColorRect->SetBrushColor(*chosen);
}

void TTemplateHeaderForm::HeaderLineBtnClick() {
  TEditPenDialog dialog(this);
  // StoreControls has no step for the frame, so a new pen has to reach TitleBar.Frame here.
  // Cancelling the form still drops it, because TitleBar is a copy.
  EditPen(dialog, TitleBar.Frame, *HeaderLinePreview);
}

void TTemplateHeaderForm::TitleFontBtnClick() { TitleFontBtn->ChooseFont(); }
void TTemplateHeaderForm::HeadingFontBtnClick() { HeadingFontBtn->ChooseFont(); }
void TTemplateHeaderForm::DataFontBtnClick() { DataFontBtn->ChooseFont(); }

bool TTemplateHeaderForm::StoreControls() {
  const QString left = HeaderBlockGrid->Cell(1, LeftRow), right = HeaderBlockGrid->Cell(1, RightRow);
  const QString top = HeaderBlockGrid->Cell(1, TopRow), bottom = HeaderBlockGrid->Cell(1, BottomRow);
  // The check comes before the first write, so a refused position leaves both working copies as
  // they were and the dialog open. Equal borders are refused too: left 2 with right 2 would give a
  // block without width.
  if (left.isEmpty() || right.isEmpty() || top.isEmpty() || bottom.isEmpty() ||
      CellNumber(right) <= CellNumber(left) || CellNumber(bottom) <= CellNumber(top)) {
    plat::MessageBox(QStringLiteral("The location of the header block has not been entered properly."),
                     QStringLiteral("Error - Header Block Location"), plat::MB_OK | plat::MB_ICONERROR, this);
    return false;
  }

  // The rows with a title, in grid order; a number cell that is empty or not
  // a number keeps what the row at the same place of the list had.
  std::vector<STitleHeaders> kept;
  for (int r = 1; r <= LastRow(); ++r) {
    const QString title = HeaderGrid->Cell(TitleCol, r);
    if (title.isEmpty()) continue;
    // The fallback goes by the place among the kept rows, not by the grid row. If row 2 has no
    // title, row 3 becomes entry 1 and takes missing numbers from Headers[1]. Entries beyond the
    // old list fall back to a default STitleHeaders.
    const std::size_t i = kept.size();
    const STitleHeaders old = i < Headers.size() ? Headers[i] : STitleHeaders{};
    STitleHeaders h;
    h.Header = title;
    h.X = TextToHundredths(HeaderGrid->Cell(LeftCol, r), old.X);
    h.Y = TextToHundredths(HeaderGrid->Cell(TopCol, r), old.Y);
    kept.push_back(h);
  }
  // Replaced only after the loop, which still reads the old entries for its fallbacks.
  Headers = std::move(kept);

  TitleBar.BKColor = HeaderColorRect->BrushColor();
  // The present border is passed as the fallback for text that does not convert.
  TitleBar.Rect.Left = TextToHundredths(left, TitleBar.Rect.Left);
  TitleBar.Rect.Right = TextToHundredths(right, TitleBar.Rect.Right);
  TitleBar.Rect.Top = TextToHundredths(top, TitleBar.Rect.Top);
  TitleBar.Rect.Bottom = TextToHundredths(bottom, TitleBar.Rect.Bottom);
  TitleBar.HeaderAlignLeft = HeaderLeftBtn->isChecked();
  TitleFontBtn->StoreToLogFont(TitleBar.TitleFont, TitleBar.TitleFontColor);
  HeadingFontBtn->StoreToLogFont(TitleBar.HeadingFont, TitleBar.HeadingFontColor);
  DataFontBtn->StoreToLogFont(TitleBar.DataFont, TitleBar.DataFontColor);
  TitleBar.Visible = ShowHeader->isChecked();
  return true;
}

void TTemplateHeaderForm::OkBtnClick() {
  // The dialog ends only when everything was stored, so mrOk tells EditTemplateTitleBar that the
  // copies are complete.
  if (StoreControls()) plat::SetModalResult(*this, plat::mrOk);
}

void TTemplateHeaderForm::HelpBtnClick() { plat::ShowHelpContext(HelpContext); }

bool EditTemplateTitleBar(STitle& titleBar, std::vector<STitleHeaders>& headers, QWidget* owner) {
  TTemplateHeaderForm form(owner);
  form.TitleBar = titleBar;
  form.Headers = headers;
  if (plat::ShowModal(form) != plat::mrOk) return false;
  titleBar = form.TitleBar;
  // The form is about to be destroyed, so its rows can be moved out instead of copied.
  headers = std::move(form.Headers);
  return true;
}
