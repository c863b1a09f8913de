/*
 * Edits the map's text paragraphs one record at a time: rich text, box position, background and
 * frame. ShowCurrentRow turns the stored RTF into an editable document and remembers how that
 * document is written back, and StoreCurrentRow compares against this to tell whether the user
 * changed the text. Text that cannot be edited is shown read-only and its stored form is kept.
 * Colours, frame and position stay in the controls until StoreCurrentRow copies them. A paragraph
 * without a full position is either sent back for correction or deleted on storing.
 */
#include "ParagraphForm.h"

#include "Dialogs.h"
#include "Shape.h"
#include "RadioGroup.h"
#include "RichTextToolBar.h"
#include "Rtf.h"
#include "StringGrid.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>

namespace mapwerk {

namespace {

// The first four stand in the order in which StoreCurrentRow reads the rows; "Page" is shown only
// with pageSwitch.
const char* const RowNames[] = {"Left", "Right", "Top", "Bottom", "Page"};

QPushButton* Button(QWidget* parent, const char* name, const QString& text, const QString& hint, QRect geometry) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(QLatin1String(name));
  b->setToolTip(hint);
  b->setGeometry(geometry);
  // QDialog would otherwise let Enter press whichever button has the focus; a button meant for
  // Enter is made the default explicitly.
  b->setAutoDefault(false);
  return b;
}

// A small form asking for the text to find and its replacement.
class ReplaceForm : public QDialog {
public:
  // These flags give a title bar without a close button, so the form is left through its buttons
  // or Esc.
  explicit ReplaceForm(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("ReplaceForm"));
    setWindowTitle(QStringLiteral("Replace"));
    setFixedSize(320, 110);
    auto* l1 = new QLabel(QStringLiteral("Find what:"), this);
    l1->setGeometry(8, 10, 90, 20);
    Find = new QLineEdit(this);
    Find->setObjectName(QStringLiteral("Find"));
    Find->setGeometry(100, 8, 210, 22);
    auto* l2 = new QLabel(QStringLiteral("Replace with:"), this);
    l2->setGeometry(8, 40, 90, 20);
    With = new QLineEdit(this);
    With->setObjectName(QStringLiteral("With"));
    With->setGeometry(100, 38, 210, 22);
    auto* ok = Button(this, "OkBtn", QStringLiteral("OK"), QString(), QRect(150, 74, 75, 25));
    ok->setDefault(true);
    auto* cancel = Button(this, "CancelBtn", QStringLiteral("Cancel"), QString(), QRect(235, 74, 75, 25));
    connect(ok, &QPushButton::clicked, this, [this] { plat::SetModalResult(*this, plat::mrOk); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  }
  QLineEdit* Find;
  QLineEdit* With;
};

} // namespace

TParagraphForm::TParagraphForm(QWidget* owner, bool pageSwitch)
    : TMapTableDialogOf<SParaTextDouble>(owner, QStringLiteral("Paragraph Text"), plat::HelpContext::MapParagraphs) {
  setObjectName(QStringLiteral("ParagraphForm"));
  setToolTip(QStringLiteral("Add paragraph text to the location map "));
  setFixedSize(600, 440);
  GuardedNavigation = true;

  TRichTextToolBar::Options bar;
  bar.FontSizes = {6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
  bar.SmallestSize = 6;
  bar.FontNameMaxWidth = 150;
  bar.ColorList = true;
  bar.CenterBeforeRight = false;
  bar.Replace = true;
  WPToolBar1 = new TRichTextToolBar(bar, this);
  WPToolBar1->setObjectName(QStringLiteral("WPToolBar1"));
  WPToolBar1->setGeometry(8, 4, 584, 30);
  // An alias: the button belongs to the tool bar.
  SymbolBtn = WPToolBar1->SymbolBtn;

  Text = new QTextEdit(this);
  Text->setObjectName(QStringLiteral("Text"));
  Text->setAcceptRichText(true);
  Text->setLineWrapMode(QTextEdit::WidgetWidth);
  Text->setTabChangesFocus(false);
  Text->document()->setDefaultFont(QFont(QStringLiteral("Arial"), 11));
  Text->setGeometry(8, 38, 380, 310);
  WPToolBar1->BindTo(Text);

  // One heading row, four borders and, with pageSwitch, the page row. At 19 pixels a row plus 2,
  // the grid is 97 or 116 high and ends above the colour swatch at 170.
  const int rows = pageSwitch ? 6 : 5;
  Grid = new TStringGrid(2, rows, this);
  Grid->setObjectName(QStringLiteral("Grid"));
  Grid->setGeometry(398, 38, 194, rows * 19 + 2);
  Grid->setToolTip(QStringLiteral("Position of the paragraph text box"));
  Grid->SetCell(0, 0, QStringLiteral("Border"));
  Grid->SetCell(1, 0, QStringLiteral("Position"));
  for (int i = 0; i < rows - 1; ++i) Grid->SetCell(0, i + 1, QLatin1String(RowNames[i]));

  BackgroundColorRect = new TShape(this);
  BackgroundColorRect->setObjectName(QStringLiteral("BackgroundColorRect"));
  BackgroundColorRect->setGeometry(398, 170, 30, 25);
  BackgroundColorBtn = Button(this, "BackgroundColorBtn", QStringLiteral("Background Color"),
                              QStringLiteral("Press to change the background color of the paragraph text"),
                              QRect(436, 170, 156, 25));
  Frame = new TRadioGroup(QStringLiteral("Frame"), {QStringLiteral("No"), QStringLiteral("Yes")}, this);
  Frame->setObjectName(QStringLiteral("Frame"));
  Frame->setToolTip(QStringLiteral("Select yes to display a frame around the text"));
  Frame->setGeometry(398, 204, 194, 50);
  WidthLabel = new QLabel(QStringLiteral("Frame Width:"), this);
  WidthLabel->setObjectName(QStringLiteral("WidthLabel"));
  WidthLabel->setGeometry(398, 262, 90, 22);
  Width = new QSpinBox(this);
  Width->setObjectName(QStringLiteral("Width"));
  Width->setToolTip(QStringLiteral("The line width of the frame around the text"));
  Width->setRange(0, 100);
  Width->setGeometry(492, 262, 60, 22);
  FrameColorRect = new TShape(this);
  FrameColorRect->setObjectName(QStringLiteral("FrameColorRect"));
  FrameColorRect->setGeometry(398, 292, 30, 25);
  FrameColorBtn = Button(this, "FrameColorBtn", QStringLiteral("Frame Color"),
                         QStringLiteral("Press to change the color of the frame"), QRect(436, 292, 156, 25));

  MakeNavigation(this,
                 {QStringLiteral("Display the first paragraph"), QStringLiteral("Display the previous paragraph"),
                  QStringLiteral("Display the next paragraph"), QStringLiteral("Display the last paragraph"),
                  QStringLiteral("Add a new paragraph"), QStringLiteral("Delete this paragraph")},
                 8, 358);
  MakeButtons(340, 404, QStringLiteral("Press to save any changes and exit"),
              QStringLiteral("Press to exit without saving changes"),
              QStringLiteral("Press to display more information on using this form"));

  // The handlers are connected once all the controls exist, since FrameClick touches the width and
  // colour controls.
  Frame->OnClick = [this] { FrameClick(); };
  connect(BackgroundColorBtn, &QPushButton::clicked, this, [this] { BackgroundColorBtnClick(); });
  connect(FrameColorBtn, &QPushButton::clicked, this, [this] { FrameColorBtnClick(); });
  connect(SymbolBtn, &QToolButton::clicked, this, [this] { SymbolBtnClick(); });
  connect(WPToolBar1->ReplaceAction, &QAction::triggered, this, [this] { ReplaceClick(); });

  WatchGridExit();
}

// Hides the frame's width and colour when there is no frame. Their values remain in the controls
// and are still stored, so switching the frame on again brings them back.
void TParagraphForm::FrameClick() {
  const bool on = Frame->ItemIndex() == 1;
  WidthLabel->setVisible(on);
  Width->setVisible(on);
  FrameColorRect->setVisible(on);
  FrameColorBtn->setVisible(on);
}

// Sets the controls for a new paragraph without touching any record. The read-only state must be
// lifted here because the paragraph shown before may have set it.
void TParagraphForm::showBlank() {
  textKept_ = false;
  Text->setReadOnly(false);
  Text->clear();
  // Forgets the earlier paragraph's text, so that it is not taken for the unchanged state of this
  // one.
  shownAsWritten_.clear();
  WPToolBar1->SyncFormatControls();
  BackgroundColorRect->SetBrushColor(clWhite);
  Frame->SetItemIndex(1);
  // Called directly so that the width and colour controls match the choice even if the index was
  // already 1.
  FrameClick();
  Width->setValue(1);
  FrameColorRect->SetBrushColor(clBlack);
  for (int row = 1; row <= 4; ++row) Grid->SetCell(1, row, QString());
}

// With no paragraphs yet, one is added so that there is a record to type into. If its position is
// left empty, storing removes it again without a question.
void TParagraphForm::FormActivate() {
  if (Items.empty()) {
    AppendNew();
  } else {
    ShowCurrentRow();
  }
  Text->setFocus();
}

void TParagraphForm::ShowCurrentRow() {
  const SParaTextDouble* p = Current();
  if (!p) return;
  Text->clear();
  // The result is empty when the text can be edited, otherwise the reason to show the user.
  const QString refused = plat::ReadRtfForEditing(plat::RichTextBytes(p->pText), *Text->document());
  // Unless it is changed, the stored text is stored again as it was.
  shownAsWritten_ = plat::WriteRtf(*Text->document());
  // From here until the next showing, textKept_ tells StoreCurrentRow to leave the stored RTF
  // alone.
  textKept_ = !refused.isEmpty();
  Text->setReadOnly(textKept_);
  // The tool bar shows the font of the text as it was read.
  Text->moveCursor(QTextCursor::Start);
  WPToolBar1->SyncFormatControls();
  if (textKept_)
    plat::MessageBox(refused, QStringLiteral("Warning - Paragraph Text"), plat::MB_OK | plat::MB_ICONWARNING, this);
  Grid->SetCell(1, 1, FixedText(p->Rect.Left));
  Grid->SetCell(1, 2, FixedText(p->Rect.Right));
  Grid->SetCell(1, 3, FixedText(p->Rect.Top));
  Grid->SetCell(1, 4, FixedText(p->Rect.Bottom));
  BackgroundColorRect->SetBrushColor(p->bkgdColor);
  Frame->SetItemIndex(p->Frame ? 1 : 0);
  FrameClick();
  Width->setValue(p->FrameWidth);
  FrameColorRect->SetBrushColor(p->FrameColor);
}

// Returns true when the paragraph was stored or dropped, false when the user has to correct
// something. Numbers and text are checked before the record is written, so a refusal leaves it
// unchanged.
bool TParagraphForm::StoreCurrentRow() {
  SParaTextDouble* p = Current();
  if (!p) return true;
  int filled = 0;
  for (int row = 1; row <= 4; ++row)
    if (!Grid->Cell(1, row).isEmpty()) ++filled;
  // v follows the grid rows: Left, Right, Top, Bottom. A cell that is filled but holds no number
  // stops the store.
  if (filled == 4) {
    double v[4];
    for (int row = 1; row <= 4; ++row)
      if (!ReadReal(Grid->Cell(1, row), v[row - 1])) return false;
    // A changed text is stored only when the dialog could edit it again.
    const QByteArray written = textKept_ ? QByteArray() : plat::WriteRtf(*Text->document());
    // Compares two outputs of the same writer, not the output with the stored RTF, which may be
    // worded differently and yet mean the same. An untouched text thus keeps its stored form. A
    // record with no text yet takes the written document in any case.
    if (!textKept_ && (written != shownAsWritten_ || p->pText.isEmpty())) {
      const QString refused = plat::RefusalToStoreRtf(written);
      if (!refused.isEmpty()) {
        plat::MessageBox(refused, QStringLiteral("Error - Paragraph Text"), plat::MB_OK | plat::MB_ICONERROR, this);
        Text->setFocus();
        return false;
      }
      // Latin-1 maps each byte to one character, so no byte of the RTF is changed.
      p->pText = QString::fromLatin1(written);
    }
    // Position, colours and frame are stored even when the text itself is read-only.
    p->Rect.Left = float(v[0]);
    p->Rect.Right = float(v[1]);
    p->Rect.Top = float(v[2]);
    p->Rect.Bottom = float(v[3]);
    p->bkgdColor = BackgroundColorRect->BrushColor();
    p->FrameColor = FrameColorRect->BrushColor();
    p->Frame = Frame->ItemIndex() == 1;
    p->FrameWidth = Width->value();
    return true;
  }
  // Asks only when one to three borders are filled, for example Left and Top alone. Yes returns to
  // the form; No, or no border at all, goes on to the deletion. The record p points to is not to
  // be used after that.
  if (filled > 0 &&
      plat::MessageBox(
          QStringLiteral("The location of the paragraph text has not been completely entered. Correct entry?"),
          QStringLiteral("Error - Location not entered"), plat::MB_YESNO | plat::MB_ICONERROR, this) == plat::IDYES)
    return false;
  // An unplaced paragraph does not survive a store.
  DeleteBtnClick();
  return true;
}

// The record goes last and becomes the current one, and its empty text makes StoreCurrentRow take
// whatever the editor holds.
void TParagraphForm::AppendNew() {
  SParaTextDouble p;
  p.pText = QString();
  Items.push_back(p);
  CurrentIndex = Count() - 1;
  showBlank();
}

void TParagraphForm::ShowEmpty() { showBlank(); }

// The swatch itself holds the chosen colour until StoreCurrentRow reads it.
void TParagraphForm::BackgroundColorBtnClick() {
  ChooseSwatchColor(*BackgroundColorRect, Prefs.CustomColors, this);
}

void TParagraphForm::FrameColorBtnClick() { ChooseSwatchColor(*FrameColorRect, Prefs.CustomColors, this); }

void TParagraphForm::SymbolBtnClick() { WPToolBar1->InsertSymbol(); }

// Replaces every match from the start of the document, wherever the cursor stands. The selected
// text is offered as the text to find; an empty search text does nothing, while an empty
// replacement deletes the matches.
void TParagraphForm::ReplaceClick() {
  ReplaceForm form(this);
  form.Find->setText(Text->textCursor().selectedText());
  if (plat::ShowModal(form) != plat::mrOk || form.Find->text().isEmpty()) return;
  QTextDocument* doc = Text->document();
  QTextCursor edit(doc);
  // Groups all replacements into one step, so a single undo takes them back together.
  edit.beginEditBlock();
  QTextCursor found = doc->find(form.Find->text());
  while (!found.isNull()) {
    // Afterwards the cursor stands behind the inserted text and the next search starts there.
    // Replacing "map" with "maps" therefore does not find its own result again, and the loop ends.
    found.insertText(form.With->text());
    found = doc->find(form.Find->text(), found);
  }
  edit.endEditBlock();
}

} // namespace mapwerk
