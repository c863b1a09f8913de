/*
 * Runs a dialog that edits a list of paragraphs through one set of controls. ShowParagraph loads
 * the record at ParagraphIndex and StoreParagraph writes it back; stepping, adding and Ok store
 * first and stay where they are when that fails. The text has extra state: showText remembers how
 * the document looks as RTF right after loading and whether reading it was refused, and
 * StoreParagraph uses both to decide whether the stored text is replaced. The toolbar and the
 * navigator supply their own buttons, which are connected to the handlers here.
 */
#include "editor/ParagraphTextForm.h"

#include "Dialogs.h"
#include "Help.h"
#include "Shape.h"
#include "Prefer.h"
#include "Rtf.h"
#include "Units.h"
#include "editor/PageObjectFormParts.h"
#include "RecordStepping.h"
#include "RecordNavigator.h"
#include "RichTextToolBar.h"
#include "SpellCheckForm.h"

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <climits>

using namespace recordstep;

namespace {

// Grid rows 1 to 4 in order. The loading and storing code uses the row numbers directly, so Right
// before Top has to hold in all three places.
const char* const RowNames[] = {"Left", "Right", "Top", "Bottom"};

} // namespace

// ---- the paragraph dialog ---------------------------------------------------

TParagraphTextForm::TParagraphTextForm(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("ParagraphTextForm"));
  setWindowTitle(QStringLiteral("Paragraph Text"));
  setFixedSize(560, 420);

  TRichTextToolBar::Options bar;
  // The options are complete before the toolbar is built, since its constructor takes them.
  bar.FontSizes = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
  bar.SpellCheck = true;
  WPToolBar1 = new TRichTextToolBar(bar, this);
  WPToolBar1->setObjectName(QStringLiteral("WPToolBar1"));
  WPToolBar1->setGeometry(8, 4, 544, 30);
  // These point to the toolbar's own buttons and are not separate controls. Their clicks are
  // connected below, so both must exist by then.
  SymbolBtn = WPToolBar1->SymbolBtn;
  SpellCheckBtn = WPToolBar1->SpellCheckBtn;

  Text = new QTextEdit(this);
  Text->setObjectName(QStringLiteral("Text"));
  Text->setAcceptRichText(true);
  Text->setGeometry(8, 38, 544, 200);
  // Binding comes after the text control is created, as the toolbar needs it to work on.
  WPToolBar1->BindTo(Text);

  Grid = new TStringGrid(2, 5, this);
  Grid->setObjectName(QStringLiteral("Grid"));
  Grid->setGeometry(8, 246, 164, 95);
  Grid->SetCell(0, 0, QStringLiteral("Border"));
  Grid->SetCell(1, 0, QStringLiteral("Position"));
  for (int i = 0; i < 4; ++i) Grid->SetCell(0, i + 1, QLatin1String(RowNames[i]));

  Frame = new TRadioGroup(QStringLiteral("Frame"), {QStringLiteral("No"), QStringLiteral("Yes")}, this);
  Frame->setObjectName(QStringLiteral("Frame"));
  Frame->setToolTip(QStringLiteral("Select yes to display a frame around the text"));
  Frame->setGeometry(184, 246, 80, 60);
  WidthLabel = new QLabel(QStringLiteral("Frame Width:"), this);
  WidthLabel->setObjectName(QStringLiteral("WidthLabel"));
  WidthLabel->setGeometry(274, 250, 80, 20);
  Width = new QSpinBox(this);
  Width->setObjectName(QStringLiteral("Width"));
  // The default limits of 0 to 99 would clamp a stored width, and the next store would write the
  // clamped number back.
  Width->setRange(INT_MIN, INT_MAX);
  Width->setGeometry(356, 248, 60, 22);
  FrameColorRect = new TShape(this);
  FrameColorRect->setObjectName(QStringLiteral("FrameColorRect"));
  FrameColorRect->setGeometry(274, 278, 28, 25);
  FrameColorBtn = FormButton(this, "FrameColorBtn", QStringLiteral("Frame Color"),
                         QStringLiteral("Press to change the color of the frame"), 308, 278, 100);
  BackgroundColorRect = new TShape(this);
  BackgroundColorRect->setObjectName(QStringLiteral("BackgroundColorRect"));
  BackgroundColorRect->setGeometry(274, 310, 28, 25);
  BackgroundColorBtn = FormButton(this, "BackgroundColorBtn", QStringLiteral("Background Color"),
                              QStringLiteral("Press to change the background color of the paragraph text"), 308, 310,
                              100);

  TRecordNavigator::Options nav;
  // The hints follow the order of the buttons: first, previous, next, last, add, delete.
  nav.Hints = {QStringLiteral("Display the first paragraph"), QStringLiteral("Display the previous paragraph"),
               QStringLiteral("Display the next paragraph"), QStringLiteral("Display the last paragraph"),
               QStringLiteral("Add a new paragraph"), QStringLiteral("Delete this paragraph")};
  Navigator = new TRecordNavigator(nav, this);
  Navigator->move(8, 352);
  StartBtn = Navigator->StartBtn;
  PrevBtn = Navigator->PrevBtn;
  NextBtn = Navigator->NextBtn;
  EndBtn = Navigator->EndBtn;
  InsertBtn = Navigator->InsertBtn;
  DeleteBtn = Navigator->DeleteBtn;

  OkBtn = FormButton(this, "OkBtn", QStringLiteral("Ok"), QString(), 240, 388);
  OkBtn->setDefault(true);
  CancelBtn = FormButton(this, "CancelBtn", QStringLiteral("Cancel"), QString(), 325, 388);
  HelpBtn = FormButton(this, "HelpBtn", QStringLiteral("Help"), QString(), 410, 388);

  Frame->OnClick = [this] { FrameClick(); };
  connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
  // Changes already stored in Paragraphs remain there after Cancel, so the list may be taken over
  // only when the form ends with mrOk.
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(HelpBtn, &QPushButton::clicked, this, [this] { HelpBtnClick(); });
  connect(StartBtn, &QPushButton::clicked, this, [this] { StartBtnClick(); });
  connect(PrevBtn, &QPushButton::clicked, this, [this] { PrevBtnClick(); });
  connect(NextBtn, &QPushButton::clicked, this, [this] { NextBtnClick(); });
  connect(EndBtn, &QPushButton::clicked, this, [this] { EndBtnClick(); });
  connect(InsertBtn, &QPushButton::clicked, this, [this] { InsertBtnClick(); });
  connect(DeleteBtn, &QPushButton::clicked, this, [this] { DeleteBtnClick(); });
  connect(FrameColorBtn, &QPushButton::clicked, this, [this] { FrameColorBtnClick(); });
  connect(BackgroundColorBtn, &QPushButton::clicked, this, [this] { BackgroundColorBtnClick(); });
  connect(SymbolBtn, &QToolButton::clicked, this, [this] { SymbolBtnClick(); });
  connect(SpellCheckBtn, &QToolButton::clicked, this, [this] { SpellCheckBtnClick(); });
}

void TParagraphTextForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
}

// Loads the stored text and sets the two values that StoreParagraph checks later. A message from
// the reader means the text cannot be edited here: it becomes read-only and is kept as stored,
// while position, colours and frame can still be changed.
void TParagraphTextForm::showText(const QString& stored) {
  const QString refused = plat::ReadRtfForEditing(plat::RichTextBytes(stored), *Text->document());
  // Unless it is changed, the stored text is stored again as it was.
  shownAsWritten_ = plat::WriteRtf(*Text->document());
  textKept_ = !refused.isEmpty();
  Text->setReadOnly(textKept_);
  if (textKept_)
    plat::MessageBox(refused, QStringLiteral("Warning - Paragraph Text"), plat::MB_OK | plat::MB_ICONWARNING, this);
}

// Besides setting the starting values, this undoes what showText may have left behind: after a
// refused text the control would otherwise stay read-only and the new text would not be stored.
void TParagraphTextForm::showBlank() {
  textKept_ = false;
  Text->setReadOnly(false);
  Text->clear();
  shownAsWritten_.clear();
  BackgroundColorRect->SetBrushColor(clWhite);
  Frame->SetItemIndex(1);
  Width->setValue(1);
  FrameColorRect->SetBrushColor(clBlack);
  for (int row = 1; row <= 4; ++row) Grid->SetCell(1, row, QString());
  FrameClick();
}

void TParagraphTextForm::FormActivate() {
  if (Paragraphs.empty()) {
    // The record is needed for StoreParagraph to have a place to write to; it is deleted again if
    // the position is left blank.
    Paragraphs.push_back(SParaText{});
    ParagraphIndex = 0;
    showBlank();
    return;
  }
  if (ParagraphIndex < 0 || ParagraphIndex >= int(Paragraphs.size())) ParagraphIndex = 0;
  ShowParagraph();
}

void TParagraphTextForm::ShowParagraph() {
  if (ParagraphIndex < 0 || ParagraphIndex >= int(Paragraphs.size())) return;
  const SParaText& p = Paragraphs[ParagraphIndex];
  showText(p.Text);
  Grid->SetCell(1, 1, HundredthsText(p.Left));
  Grid->SetCell(1, 2, HundredthsText(p.Right));
  Grid->SetCell(1, 3, HundredthsText(p.Top));
  Grid->SetCell(1, 4, HundredthsText(p.Bottom));
  BackgroundColorRect->SetBrushColor(p.BGColor);
  Frame->SetItemIndex(p.Frame ? 1 : 0);
  Width->setValue(p.FrameWidth);
  FrameColorRect->SetBrushColor(p.FrameColor);
  FrameClick();
}

// Returns false in two cases, both with the record unchanged: the new text is refused, or the user
// wants to complete the position. Blank cells, or No to the question, delete the paragraph and
// return true.
bool TParagraphTextForm::StoreParagraph() {
  // Without a paragraph there is nothing to write.
  if (ParagraphIndex < 0 || ParagraphIndex >= int(Paragraphs.size())) return true;
  QString cells[4];
  int filled = 0;
  for (int i = 0; i < 4; ++i) {
    cells[i] = Grid->Cell(1, i + 1);
    if (!cells[i].trimmed().isEmpty()) ++filled;
  }
  if (filled == 4) {
    SParaText& p = Paragraphs[ParagraphIndex];
    // A changed text is stored only when the dialog could edit it again.
    const QByteArray written = textKept_ ? QByteArray() : plat::WriteRtf(*Text->document());
    // The text is replaced when it was changed, or when the record has none yet, so that an
    // untouched empty paragraph also receives valid RTF. Otherwise the stored characters remain
    // exactly as they were.
    if (!textKept_ && (written != shownAsWritten_ || p.Text.isEmpty())) {
      // The check comes before the first assignment to p, so a refusal does not leave a
      // half-written record with a new position and the old text.
      const QString refused = plat::RefusalToStoreRtf(written);
      if (!refused.isEmpty()) {
        plat::MessageBox(refused, QStringLiteral("Error - Paragraph Text"), plat::MB_OK | plat::MB_ICONERROR, this);
        Text->setFocus();
        return false;
      }
      p.Text = QString::fromLatin1(written);
    }
    p.Left = TextToHundredths(cells[0], p.Left);
    p.Right = TextToHundredths(cells[1], p.Right);
    p.Top = TextToHundredths(cells[2], p.Top);
    p.Bottom = TextToHundredths(cells[3], p.Bottom);
    p.BGColor = BackgroundColorRect->BrushColor();
    p.Frame = Frame->ItemIndex() == 1;
    p.FrameWidth = Width->value();
    p.FrameColor = FrameColorRect->BrushColor();
    return true;
  }
  if (filled > 0) {
    const int answer = plat::MessageBox(
        QStringLiteral("The location of the paragraph text has not been completely entered. Correct entry?"),
        QStringLiteral("Error - Location not entered"), plat::MB_YESNO | plat::MB_ICONERROR, this);
    if (answer == plat::IDYES) return false;
  }
  DeleteBtnClick();
  return true;
}

void TParagraphTextForm::OkBtnClick() {
  if (!StoreParagraph()) return;
  plat::SetModalResult(*this, plat::mrOk);
}

void TParagraphTextForm::moveTo(int index) {
  // A store may have dropped the paragraph: stay within the list.
  if (Paragraphs.empty()) return;
  // Keeps the index usable when the store has shortened the list: a target of 3 with three
  // paragraphs left becomes 2.
  ParagraphIndex = std::clamp(index, 0, int(Paragraphs.size()) - 1);
  ShowParagraph();
}

// A step that is not possible ends before the store, so it raises no messages. The index and size
// are read again for StepIndex because the store may have deleted a paragraph.
void TParagraphTextForm::stepTo(Step step) {
  if (!CanStep(ParagraphIndex, int(Paragraphs.size()), step) || !StoreParagraph()) return;
  moveTo(StepIndex(ParagraphIndex, int(Paragraphs.size()), step));
}

void TParagraphTextForm::StartBtnClick() { stepTo(Step::First); }
void TParagraphTextForm::PrevBtnClick() { stepTo(Step::Prev); }
void TParagraphTextForm::NextBtnClick() { stepTo(Step::Next); }
void TParagraphTextForm::EndBtnClick() { stepTo(Step::Last); }

// The store may delete the shown paragraph, so the new index is taken from the size after the
// append.
void TParagraphTextForm::InsertBtnClick() {
  if (!StoreParagraph()) return;
  Paragraphs.push_back(SParaText{});
  ParagraphIndex = int(Paragraphs.size()) - 1;
  showBlank();
}

void TParagraphTextForm::DeleteBtnClick() {
  if (Paragraphs.empty()) return;
  if (ParagraphIndex < 0 || ParagraphIndex >= int(Paragraphs.size())) ParagraphIndex = 0;
  if (DeleteRecord(Paragraphs, ParagraphIndex))
    ShowParagraph();
  else
    showBlank();
}

void TParagraphTextForm::BackgroundColorBtnClick() {
  ChooseShapeColor(*BackgroundColorRect, this);
}

void TParagraphTextForm::FrameColorBtnClick() {
  ChooseShapeColor(*FrameColorRect, this);
}

// Only visibility changes; width and colour keep their values and are stored for either choice.
void TParagraphTextForm::FrameClick() {
  const bool yes = Frame->ItemIndex() == 1;
  WidthLabel->setVisible(yes);
  Width->setVisible(yes);
  FrameColorRect->setVisible(yes);
  FrameColorBtn->setVisible(yes);
}

void TParagraphTextForm::SymbolBtnClick() { WPToolBar1->InsertSymbol(); }

void TParagraphTextForm::SpellCheckBtnClick() {
  const QString setting = Settings ? Settings->Dictionary : QStringLiteral("English.dct");
  // The words are corrected in a copy of the text, which replaces the text
  // only when something was changed.
  QTextDocument copy;
  plat::ReadRtf(plat::WriteRtf(*Text->document()), copy);
  const QString before = copy.toPlainText();
  SpellCheckDocument(copy, setting, this);
  // Only the words are compared. With no correction made, the text keeps its undo history and its
  // cursor.
  if (copy.toPlainText() == before) return;
  const QByteArray stream = plat::WriteRtf(copy);
  // The document is replaced but shownAsWritten_ is not, so the corrected text counts as changed
  // at the next store.
  Text->clear();
  plat::ReadRtf(stream, *Text->document());
}

void TParagraphTextForm::HelpBtnClick() { plat::ShowHelpContext(plat::HelpContext::ParagraphText); }
