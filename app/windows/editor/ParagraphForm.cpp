/*
 * Runs a dialog that edits a list of paragraphs, and the character table it opens for inserting a
 * symbol. The controls hold one paragraph at a time: ShowParagraph copies the record at
 * ParagraphIndex into them and StoreParagraph copies them back. Stepping, adding and Ok store
 * first and stop when the store returns false. A store may also remove the paragraph, so
 * ParagraphIndex and the list size have to be read again after it. Toolbar actions format the text
 * directly, and syncFormatControls keeps the buttons in line with the text cursor.
 */
#include "editor/ParagraphForm.h"

#include "Dialogs.h"
#include "Help.h"
#include "PenDialog.h"
#include "Prefer.h"
#include "Rtf.h"
#include "Units.h"
#include "editor/PageObjectFormParts.h"
#include "RecordStepping.h"
#include "strataform/StrataFormSpell.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFontComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <climits>

using namespace recordstep;

namespace {

// Row order of the position grid: name i stands in row i + 1, below the heading row. ShowParagraph
// and StoreParagraph address the rows by number in this same order, with Right in row 2 and Top in
// row 3, so a reordering here has to be made there too.
const char* const RowNames[] = {"Left", "Right", "Top", "Bottom"};

// The stored text of a paragraph as the bytes it was written with.
QByteArray StoredBytes(const QString& text) {
  // StoreParagraph turns each RTF byte into one character, so text with no character above 0xFF
  // goes back to the same bytes through toLatin1. A single character beyond that range switches
  // the whole text to UTF-8: U+00E9 alone gives the byte E9, but next to U+20AC it becomes C3 A9.
  const bool bytes = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() <= 0xFF; });
  return bytes ? text.toLatin1() : text.toUtf8();
}

} // namespace

// ---- the paragraph dialog ---------------------------------------------------

TParagraphTextForm::TParagraphTextForm(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  // These window flags give a title without a close button, so the user leaves through Ok, Cancel
  // or Escape. The dialog's own controls sit at fixed coordinates with no layout behind them, so a
  // control that is moved or enlarged has to be fitted within this size by hand.
  setObjectName(QStringLiteral("ParagraphTextForm"));
  setWindowTitle(QStringLiteral("Paragraph Text"));
  setFixedSize(560, 420);

  WPToolBar1 = new QToolBar(this);
  WPToolBar1->setObjectName(QStringLiteral("WPToolBar1"));
  WPToolBar1->setGeometry(8, 4, 544, 30);
  FontName = new QFontComboBox(WPToolBar1);
  FontName->setObjectName(QStringLiteral("FontName"));
  WPToolBar1->addWidget(FontName);
  FontSize = new QComboBox(WPToolBar1);
  FontSize->setObjectName(QStringLiteral("FontSize"));
  FontSize->setEditable(true);
  for (int size : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
    FontSize->addItem(QString::number(size));
  WPToolBar1->addWidget(FontSize);
  FontColorAction = WPToolBar1->addAction(QStringLiteral("A"));
  FontColorAction->setToolTip(QStringLiteral("Font color"));
  WPToolBar1->addSeparator();
  // A click flips the check mark of such an action first and then passes the new state to
  // triggered, which the character format handlers below receive as on.
  auto toggle = [this](const QString& text, const QString& hint) {
    QAction* a = WPToolBar1->addAction(text);
    a->setToolTip(hint);
    a->setCheckable(true);
    return a;
  };
  BoldAction = toggle(QStringLiteral("B"), QStringLiteral("Bold"));
  ItalicAction = toggle(QStringLiteral("I"), QStringLiteral("Italic"));
  UnderlineAction = toggle(QStringLiteral("U"), QStringLiteral("Underline"));
  SuperscriptAction = toggle(QStringLiteral("x\u00B2"), QStringLiteral("Superscript"));
  SubscriptAction = toggle(QStringLiteral("x\u2082"), QStringLiteral("Subscript"));
  WPToolBar1->addSeparator();
  AlignLeftAction = toggle(QStringLiteral("L"), QStringLiteral("Align left"));
  AlignCenterAction = toggle(QStringLiteral("C"), QStringLiteral("Center"));
  AlignRightAction = toggle(QStringLiteral("R"), QStringLiteral("Align right"));
  WPToolBar1->addSeparator();
  QAction* copy = WPToolBar1->addAction(QStringLiteral("Copy"));
  QAction* cut = WPToolBar1->addAction(QStringLiteral("Cut"));
  QAction* paste = WPToolBar1->addAction(QStringLiteral("Paste"));
  QAction* selectAll = WPToolBar1->addAction(QStringLiteral("All"));
  selectAll->setToolTip(QStringLiteral("Select all"));
  SymbolBtn = new QToolButton(WPToolBar1);
  SymbolBtn->setObjectName(QStringLiteral("SymbolBtn"));
  SymbolBtn->setText(QStringLiteral("\u03A9"));
  SymbolBtn->setToolTip(QStringLiteral("Insert a symbol"));
  WPToolBar1->addWidget(SymbolBtn);
  SpellCheckBtn = new QToolButton(WPToolBar1);
  SpellCheckBtn->setObjectName(QStringLiteral("SpellCheckBtn"));
  SpellCheckBtn->setText(QStringLiteral("ABC"));
  SpellCheckBtn->setToolTip(QStringLiteral("Check spelling in paragraph"));
  WPToolBar1->addWidget(SpellCheckBtn);

  Text = new QTextEdit(this);
  Text->setObjectName(QStringLiteral("Text"));
  Text->setAcceptRichText(true);
  Text->setGeometry(8, 38, 544, 200);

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
  // A spin box is limited to 0 to 99 unless told otherwise and clamps what it is given. A stored
  // width of 150 would then be shown as 99 and written back as 99 by the next store.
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

  StartBtn = FormButton(this, "StartBtn", QStringLiteral("|<"), QStringLiteral("Display the first paragraph"), 8, 352, 30);
  PrevBtn = FormButton(this, "PrevBtn", QStringLiteral("<"), QStringLiteral("Display the previous paragraph"), 40, 352, 30);
  NextBtn = FormButton(this, "NextBtn", QStringLiteral(">"), QStringLiteral("Display the next paragraph"), 72, 352, 30);
  EndBtn = FormButton(this, "EndBtn", QStringLiteral(">|"), QStringLiteral("Display the last paragraph"), 104, 352, 30);
  InsertBtn = FormButton(this, "InsertBtn", QStringLiteral("+"), QStringLiteral("Add a new paragraph"), 144, 352, 30);
  DeleteBtn = FormButton(this, "DeleteBtn", QStringLiteral("-"), QStringLiteral("Delete this paragraph"), 176, 352, 30);

  OkBtn = FormButton(this, "OkBtn", QStringLiteral("Ok"), QString(), 240, 388);
  OkBtn->setDefault(true);
  CancelBtn = FormButton(this, "CancelBtn", QStringLiteral("Cancel"), QString(), 325, 388);
  HelpBtn = FormButton(this, "HelpBtn", QStringLiteral("Help"), QString(), 410, 388);

  // The radio group reports a click through this callback member and not through a Qt signal, so
  // it is assigned where the others are connected.
  Frame->OnClick = [this] { FrameClick(); };
  connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
  // Cancel does not roll Paragraphs back: what was stored while stepping, added or deleted stays
  // in this form's list. The caller's data is unaffected only because the list is taken back on
  // mrOk alone.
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

  // The formatting toolbar works on the selection (or the typing position).
  auto merge = [this](const QTextCharFormat& f) {
    // Merging changes just the properties set in f, so a selection of mixed sizes keeps its sizes
    // when it is made bold. The focus goes back to the text so that typing can go on after a
    // choice in the toolbar.
    Text->mergeCurrentCharFormat(f);
    Text->setFocus();
  };
  connect(FontName, &QFontComboBox::textActivated, this, [merge](const QString& family) {
    QTextCharFormat f;
    f.setFontFamilies({family});
    merge(f);
  });
  connect(FontSize, &QComboBox::textActivated, this, [merge](const QString& text) {
    bool ok = false;
    const double size = text.toDouble(&ok);
    // The size box is editable, so anything can arrive here: 10.5 is accepted, while abc, 0 and -3
    // leave the format as it is.
    if (!ok || size <= 0) return;
    QTextCharFormat f;
    f.setFontPointSize(size);
    merge(f);
  });
  connect(FontColorAction, &QAction::triggered, this, [this, merge] {
    // When no colour was chosen the result is empty and the text keeps its colour.
    if (const auto chosen = plat::ChooseColor(plat::FromQColor(Text->textColor()), this)) {
      QTextCharFormat f;
      f.setForeground(plat::ToQColor(*chosen));
      merge(f);
    }
  });
  connect(BoldAction, &QAction::triggered, this, [merge](bool on) {
    QTextCharFormat f;
    f.setFontWeight(on ? QFont::Bold : QFont::Normal);
    merge(f);
  });
  connect(ItalicAction, &QAction::triggered, this, [merge](bool on) {
    QTextCharFormat f;
    f.setFontItalic(on);
    merge(f);
  });
  connect(UnderlineAction, &QAction::triggered, this, [merge](bool on) {
    QTextCharFormat f;
    f.setFontUnderline(on);
    merge(f);
  });
  // Superscript and subscript are two values of one property, so switching one on replaces the
  // other, and switching either off returns to the normal line. syncFormatControls then clears the
  // mark of the one replaced.
  connect(SuperscriptAction, &QAction::triggered, this, [merge](bool on) {
    QTextCharFormat f;
    f.setVerticalAlignment(on ? QTextCharFormat::AlignSuperScript : QTextCharFormat::AlignNormal);
    merge(f);
  });
  connect(SubscriptAction, &QAction::triggered, this, [merge](bool on) {
    QTextCharFormat f;
    f.setVerticalAlignment(on ? QTextCharFormat::AlignSubScript : QTextCharFormat::AlignNormal);
    merge(f);
  });
  // Alignment belongs to the block and not to the character format, so changing it does not send
  // currentCharFormatChanged, and the marks are synchronised here directly. This also covers a
  // click on the alignment already in force: the click unchecks the action, and the call checks it
  // again.
  connect(AlignLeftAction, &QAction::triggered, this, [this] { Text->setAlignment(Qt::AlignLeft); syncFormatControls(); });
  connect(AlignCenterAction, &QAction::triggered, this, [this] { Text->setAlignment(Qt::AlignHCenter); syncFormatControls(); });
  connect(AlignRightAction, &QAction::triggered, this, [this] { Text->setAlignment(Qt::AlignRight); syncFormatControls(); });
  connect(copy, &QAction::triggered, Text, &QTextEdit::copy);
  connect(cut, &QAction::triggered, Text, &QTextEdit::cut);
  connect(paste, &QAction::triggered, Text, &QTextEdit::paste);
  connect(selectAll, &QAction::triggered, Text, &QTextEdit::selectAll);
  // Both signals are needed. Moving between two blocks with the same character format but
  // different alignment reports only a new cursor position, while making the typing position bold
  // reports only a new format.
  connect(Text, &QTextEdit::currentCharFormatChanged, this, [this] { syncFormatControls(); });
  connect(Text, &QTextEdit::cursorPositionChanged, this, [this] { syncFormatControls(); });
}

// Sets the toolbar from the format at the text cursor. The handlers listen to triggered and
// textActivated, which setChecked and setEditText do not send, so this update cannot loop back and
// change the text.
void TParagraphTextForm::syncFormatControls() {
  const QTextCharFormat f = Text->currentCharFormat();
  BoldAction->setChecked(f.fontWeight() >= QFont::Bold);
  ItalicAction->setChecked(f.fontItalic());
  UnderlineAction->setChecked(f.fontUnderline());
  SuperscriptAction->setChecked(f.verticalAlignment() == QTextCharFormat::AlignSuperScript);
  SubscriptAction->setChecked(f.verticalAlignment() == QTextCharFormat::AlignSubScript);
  const Qt::Alignment a = Text->alignment();
  // Left is marked whenever the block is neither centred nor right aligned, so justified text
  // counts as left here.
  AlignLeftAction->setChecked(!(a & (Qt::AlignHCenter | Qt::AlignRight)));
  AlignCenterAction->setChecked(a & Qt::AlignHCenter);
  AlignRightAction->setChecked(a & Qt::AlignRight);
  // The point size is 0 when the format does not set one; the box then keeps the number it showed
  // before.
  if (f.fontPointSize() > 0) FontSize->setEditText(QString::number(f.fontPointSize()));
}

// The controls are filled when the form is shown and not in the constructor, because the caller
// sets Paragraphs and ParagraphIndex between the two.
void TParagraphTextForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
}

// Puts the starting values of a new paragraph into the controls alone: white background and a
// black frame of width 1. The record itself stays untouched until StoreParagraph. The blank
// position cells matter, since a store that finds them still blank drops the paragraph again.
void TParagraphTextForm::showBlank() {
  Text->clear();
  BackgroundColorRect->SetBrushColor(clWhite);
  Frame->SetItemIndex(1);
  Width->setValue(1);
  FrameColorRect->SetBrushColor(clBlack);
  for (int row = 1; row <= 4; ++row) Grid->SetCell(1, row, QString());
  FrameClick();
}

void TParagraphTextForm::FormActivate() {
  // An empty list gets one record to edit, because StoreParagraph writes nothing when
  // ParagraphIndex points at no record. If the user leaves the position blank and presses Ok, the
  // store deletes this record and the caller gets an empty list back.
  if (Paragraphs.empty()) {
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
  plat::ReadRtf(StoredBytes(p.Text), *Text->document());
  Grid->SetCell(1, 1, HundredthsText(p.Left));
  Grid->SetCell(1, 2, HundredthsText(p.Right));
  Grid->SetCell(1, 3, HundredthsText(p.Top));
  Grid->SetCell(1, 4, HundredthsText(p.Bottom));
  BackgroundColorRect->SetBrushColor(p.BGColor);
  Frame->SetItemIndex(p.Frame ? 1 : 0);
  Width->setValue(p.FrameWidth);
  FrameColorRect->SetBrushColor(p.FrameColor);
  // The frame controls are shown or hidden to match the choice just set from the record.
  FrameClick();
}

// Counts the position cells that are not blank and decides by that number. With four the record is
// written. With one to three the user is asked, and Yes returns false with the record unchanged.
// With none, or after No, the paragraph is deleted and the result is still true, so callers go on,
// perhaps with an empty list.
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
    // The whole document is written as RTF again at each store, edited or not. fromLatin1 keeps
    // each byte as one character, which StoredBytes relies on at the next show.
    p.Text = QString::fromLatin1(plat::WriteRtf(*Text->document()));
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
  // Deleting also moves the controls on to another paragraph or to blank ones, so the caller must
  // not assume that ParagraphIndex still means the paragraph it started from.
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
  // The empty list has to be handled before this line, since an upper bound of -1 below the lower
  // bound of 0 is not allowed for std::clamp. With two paragraphs left, index 2 becomes 1.
  ParagraphIndex = std::clamp(index, 0, int(Paragraphs.size()) - 1);
  ShowParagraph();
}

// CanStep comes first, so a step that leads nowhere neither stores nor asks about the position.
// The target is worked out after the store from the current index and size, as the store may have
// removed a paragraph.
void TParagraphTextForm::stepTo(Step step) {
  if (!CanStep(ParagraphIndex, int(Paragraphs.size()), step) || !StoreParagraph()) return;
  moveTo(StepIndex(ParagraphIndex, int(Paragraphs.size()), step));
}

void TParagraphTextForm::StartBtnClick() { stepTo(Step::First); }
void TParagraphTextForm::PrevBtnClick() { stepTo(Step::Prev); }
void TParagraphTextForm::NextBtnClick() { stepTo(Step::Next); }
void TParagraphTextForm::EndBtnClick() { stepTo(Step::Last); }

// Pressing this twice does not pile up empty records: the second press finds the new paragraph's
// cells blank, the store deletes it, and a fresh one is appended. New paragraphs go to the end of
// the list, wherever the user was.
void TParagraphTextForm::InsertBtnClick() {
  if (!StoreParagraph()) return;
  Paragraphs.push_back(SParaText{});
  ParagraphIndex = int(Paragraphs.size()) - 1;
  showBlank();
}

void TParagraphTextForm::DeleteBtnClick() {
  if (Paragraphs.empty()) return;
  if (ParagraphIndex < 0 || ParagraphIndex >= int(Paragraphs.size())) ParagraphIndex = 0;
  // The result of DeleteRecord tells whether a paragraph is left to show at ParagraphIndex;
  // otherwise the controls are blanked.
  if (DeleteRecord(Paragraphs, ParagraphIndex))
    ShowParagraph();
  else
    showBlank();
}

// The coloured shape holds the pending choice; the record takes its colour from there at the next
// store.
void TParagraphTextForm::BackgroundColorBtnClick() {
  ChooseShapeColor(*BackgroundColorRect, this);
}

void TParagraphTextForm::FrameColorBtnClick() {
  ChooseShapeColor(*FrameColorRect, this);
}

// Hiding the controls does not reset them. Width and colour are stored even with the frame set to
// No, so they are back when it is set to Yes again.
void TParagraphTextForm::FrameClick() {
  const bool yes = Frame->ItemIndex() == 1;
  WidthLabel->setVisible(yes);
  Width->setVisible(yes);
  FrameColorRect->setVisible(yes);
  FrameColorBtn->setVisible(yes);
}

void TParagraphTextForm::SymbolBtnClick() {
  TSymbolForm form(Text->currentFont().family(), this);
  if (plat::ShowModal(form) != plat::mrOk) return;
  const QString symbol = form.Chosen();
  // insertText replaces a selection, if there is one. An empty result means that no cell, or a
  // disabled one, was current when the table was accepted.
  if (!symbol.isEmpty()) Text->textCursor().insertText(symbol);
}

void TParagraphTextForm::SpellCheckBtnClick() {
  const QString setting = Settings ? Settings->Dictionary : QStringLiteral("English.dct");
  // The words are corrected in a copy of the text, which replaces the text
  // only when something was changed.
  QTextDocument copy;
  // Writing and reading RTF carries the formatting over to the copy along with the words.
  plat::ReadRtf(plat::WriteRtf(*Text->document()), copy);
  const QString before = copy.toPlainText();
  SpellCheckDocument(copy, setting, this);
  // Returning here leaves the undo history and the cursor of the text alone; the replacement below
  // clears the document and loses both.
  if (copy.toPlainText() == before) return;
  const QByteArray stream = plat::WriteRtf(copy);
  Text->clear();
  plat::ReadRtf(stream, *Text->document());
}

void TParagraphTextForm::HelpBtnClick() { plat::ShowHelpContext(plat::HelpContext::ParagraphText); }

// ---- symbol dialog ------------------------------------------------------------

TSymbolForm::TSymbolForm(const QString& fontFamily, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("SymbolForm"));
  setWindowTitle(QStringLiteral("Symbol"));
  setFixedSize(420, 300);
  constexpr int columns = 16;
  constexpr int first = 0x20, last = 0xFF;
  // The row count is rounded up: (255 - 32 + 16) / 16 is 14, which holds the 224 codes from 0x20
  // to 0xFF exactly.
  Symbols = new QTableWidget((last - first + columns) / columns, columns, this);
  Symbols->setObjectName(QStringLiteral("Symbols"));
  Symbols->setGeometry(8, 8, 404, 246);
  Symbols->horizontalHeader()->hide();
  Symbols->verticalHeader()->hide();
  Symbols->horizontalHeader()->setDefaultSectionSize(24);
  Symbols->verticalHeader()->setDefaultSectionSize(24);
  Symbols->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Symbols->setSelectionMode(QAbstractItemView::SingleSelection);
  QFont font(fontFamily);
  for (int code = first; code <= last; ++code) {
    auto* item = new QTableWidgetItem(QString(QChar(code)));
    item->setFont(font);
    item->setTextAlignment(Qt::AlignCenter);
    // Codes 0x7F to 0x9F are control characters with nothing to show. Their cells stay in place,
    // so the position of the later codes can still be calculated, but they are disabled and Chosen
    // passes them over.
    if (code == 0x7F || (code >= 0x80 && code < 0xA0)) item->setFlags(Qt::NoItemFlags);
    // Code 0x41 is 33 places after 0x20 and lands in row 2, column 1. Choose does the same
    // calculation with 0x20 and 16 written out, so it has to change together with these constants.
    Symbols->setItem((code - first) / columns, (code - first) % columns, item);
  }
  OkBtn = FormButton(this, "OkBtn", QStringLiteral("OK"), QString(), 250, 264);
  OkBtn->setDefault(true);
  CancelBtn = FormButton(this, "CancelBtn", QStringLiteral("Cancel"), QString(), 335, 264);
  connect(OkBtn, &QPushButton::clicked, this, [this] { plat::SetModalResult(*this, plat::mrOk); });
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  // A double click accepts the table just as OK does.
  connect(Symbols, &QTableWidget::cellDoubleClicked, this, [this] { plat::SetModalResult(*this, plat::mrOk); });
}

QString TSymbolForm::Chosen() const {
  const QTableWidgetItem* item = Symbols->currentItem();
  return item && (item->flags() & Qt::ItemIsEnabled) ? item->text() : QString();
}

void TSymbolForm::Choose(QChar c) {
  const int code = c.unicode() - 0x20;
  // Characters below the first code of the table have no cell, and the current choice stays as it
  // was.
  if (code < 0) return;
  Symbols->setCurrentCell(code / 16, code % 16);
}
