#include "ParagraphForm.h"

#include "Dialogs.h"
#include "PenDialog.h"
#include "RadioGroup.h"
#include "Rtf.h"
#include "StringGrid.h"

#include <QAction>
#include <QComboBox>
#include <QFontComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

namespace mapwerk {

namespace {

const char* const RowNames[] = {"Left", "Right", "Top", "Bottom", "Page"};

// The stored text as the bytes it was written with.
QByteArray StoredBytes(const QString& text) {
  const bool bytes = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() <= 0xFF; });
  return bytes ? text.toLatin1() : text.toUtf8();
}

QPushButton* Button(QWidget* parent, const char* name, const QString& text, const QString& hint, QRect geometry) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(QLatin1String(name));
  b->setToolTip(hint);
  b->setGeometry(geometry);
  b->setAutoDefault(false);
  return b;
}

// The colours of the font colour list.
const TColor kFontColors[] = {clBlack, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0x808080,
                              0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, clWhite};

// A small form asking for the text to find and its replacement.
class ReplaceForm : public QDialog {
public:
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

  WPToolBar1 = new QToolBar(this);
  WPToolBar1->setObjectName(QStringLiteral("WPToolBar1"));
  WPToolBar1->setGeometry(8, 4, 584, 30);
  FontName = new QFontComboBox(WPToolBar1);
  FontName->setObjectName(QStringLiteral("FontName"));
  FontName->setMaximumWidth(150);
  WPToolBar1->addWidget(FontName);
  FontSize = new QComboBox(WPToolBar1);
  FontSize->setObjectName(QStringLiteral("FontSize"));
  FontSize->setEditable(true);
  for (int size : {6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
    FontSize->addItem(QString::number(size));
  WPToolBar1->addWidget(FontSize);
  FontColor = new QComboBox(WPToolBar1);
  FontColor->setObjectName(QStringLiteral("FontColor"));
  for (TColor c : kFontColors) {
    QPixmap swatch(14, 14);
    swatch.fill(plat::ToQColor(c));
    FontColor->addItem(QIcon(swatch), QString(), int(c));
  }
  WPToolBar1->addWidget(FontColor);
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
  AlignRightAction = toggle(QStringLiteral("R"), QStringLiteral("Align right"));
  AlignCenterAction = toggle(QStringLiteral("C"), QStringLiteral("Center"));
  WPToolBar1->addSeparator();
  QAction* copy = WPToolBar1->addAction(QStringLiteral("Copy"));
  QAction* cut = WPToolBar1->addAction(QStringLiteral("Cut"));
  QAction* paste = WPToolBar1->addAction(QStringLiteral("Paste"));
  QAction* selectAll = WPToolBar1->addAction(QStringLiteral("All"));
  selectAll->setToolTip(QStringLiteral("Select all"));
  ReplaceAction = WPToolBar1->addAction(QStringLiteral("Replace"));
  SymbolBtn = new QToolButton(WPToolBar1);
  SymbolBtn->setObjectName(QStringLiteral("SymbolBtn"));
  SymbolBtn->setText(QStringLiteral("\u03A9"));
  SymbolBtn->setToolTip(QStringLiteral("Insert a symbol"));
  WPToolBar1->addWidget(SymbolBtn);

  Text = new QTextEdit(this);
  Text->setObjectName(QStringLiteral("Text"));
  Text->setAcceptRichText(true);
  Text->setLineWrapMode(QTextEdit::WidgetWidth);
  Text->setTabChangesFocus(false);
  Text->document()->setDefaultFont(QFont(QStringLiteral("Arial"), 11));
  Text->setGeometry(8, 38, 380, 310);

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

  Frame->OnClick = [this] { FrameClick(); };
  connect(BackgroundColorBtn, &QPushButton::clicked, this, [this] { BackgroundColorBtnClick(); });
  connect(FrameColorBtn, &QPushButton::clicked, this, [this] { FrameColorBtnClick(); });
  connect(SymbolBtn, &QToolButton::clicked, this, [this] { SymbolBtnClick(); });
  connect(ReplaceAction, &QAction::triggered, this, [this] { ReplaceClick(); });

  // The tool bar works on the selection (or the typing position).
  auto merge = [this](const QTextCharFormat& f) {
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
    if (!ok || size < 6) return;
    QTextCharFormat f;
    f.setFontPointSize(size);
    merge(f);
  });
  connect(FontColor, &QComboBox::activated, this, [this, merge](int index) {
    QTextCharFormat f;
    f.setForeground(plat::ToQColor(TColor(FontColor->itemData(index).toInt())));
    merge(f);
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
  connect(AlignLeftAction, &QAction::triggered, this, [this] { Text->setAlignment(Qt::AlignLeft); syncFormatControls(); });
  connect(AlignCenterAction, &QAction::triggered, this, [this] { Text->setAlignment(Qt::AlignHCenter); syncFormatControls(); });
  connect(AlignRightAction, &QAction::triggered, this, [this] { Text->setAlignment(Qt::AlignRight); syncFormatControls(); });
  connect(copy, &QAction::triggered, Text, &QTextEdit::copy);
  connect(cut, &QAction::triggered, Text, &QTextEdit::cut);
  connect(paste, &QAction::triggered, Text, &QTextEdit::paste);
  connect(selectAll, &QAction::triggered, Text, &QTextEdit::selectAll);
  connect(Text, &QTextEdit::currentCharFormatChanged, this, [this] { syncFormatControls(); });
  connect(Text, &QTextEdit::cursorPositionChanged, this, [this] { syncFormatControls(); });
  WatchGridExit();
}

void TParagraphForm::syncFormatControls() {
  const QTextCharFormat f = Text->currentCharFormat();
  BoldAction->setChecked(f.fontWeight() >= QFont::Bold);
  ItalicAction->setChecked(f.fontItalic());
  UnderlineAction->setChecked(f.fontUnderline());
  SuperscriptAction->setChecked(f.verticalAlignment() == QTextCharFormat::AlignSuperScript);
  SubscriptAction->setChecked(f.verticalAlignment() == QTextCharFormat::AlignSubScript);
  const Qt::Alignment a = Text->alignment();
  AlignLeftAction->setChecked(!(a & (Qt::AlignHCenter | Qt::AlignRight)));
  AlignCenterAction->setChecked(a & Qt::AlignHCenter);
  AlignRightAction->setChecked(a & Qt::AlignRight);
  if (f.fontPointSize() > 0) FontSize->setEditText(QString::number(f.fontPointSize()));
}

void TParagraphForm::FrameClick() {
  const bool on = Frame->ItemIndex() == 1;
  WidthLabel->setVisible(on);
  Width->setVisible(on);
  FrameColorRect->setVisible(on);
  FrameColorBtn->setVisible(on);
}

void TParagraphForm::showBlank() {
  Text->clear();
  BackgroundColorRect->SetBrushColor(clWhite);
  Frame->SetItemIndex(1);
  FrameClick();
  Width->setValue(1);
  FrameColorRect->SetBrushColor(clBlack);
  for (int row = 1; row <= 4; ++row) Grid->SetCell(1, row, QString());
}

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
  plat::ReadRtf(StoredBytes(p->pText), *Text->document());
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

bool TParagraphForm::StoreCurrentRow() {
  SParaTextDouble* p = Current();
  if (!p) return true;
  int filled = 0;
  for (int row = 1; row <= 4; ++row)
    if (!Grid->Cell(1, row).isEmpty()) ++filled;
  if (filled == 4) {
    double v[4];
    for (int row = 1; row <= 4; ++row)
      if (!ReadReal(Grid->Cell(1, row), v[row - 1])) return false;
    p->pText = QString::fromLatin1(plat::WriteRtf(*Text->document()));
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
  if (filled > 0 &&
      plat::MessageBox(
          QStringLiteral("The location of the paragraph text has not been completely entered. Correct entry?"),
          QStringLiteral("Error - Location not entered"), plat::MB_YESNO | plat::MB_ICONERROR, this) == plat::IDYES)
    return false;
  // An unplaced paragraph does not survive a store.
  DeleteBtnClick();
  return true;
}

void TParagraphForm::AppendNew() {
  SParaTextDouble p;
  p.pText = QString();
  Items.push_back(p);
  CurrentIndex = Count() - 1;
  showBlank();
}

void TParagraphForm::ShowEmpty() { showBlank(); }

void TParagraphForm::BackgroundColorBtnClick() {
  ChooseSwatchColor(*BackgroundColorRect, Prefs.CustomColors, this);
}

void TParagraphForm::FrameColorBtnClick() { ChooseSwatchColor(*FrameColorRect, Prefs.CustomColors, this); }

void TParagraphForm::SymbolBtnClick() {
  TMapSymbolForm form(Text->currentFont().family(), this);
  if (plat::ShowModal(form) != plat::mrOk) return;
  const QString c = form.Chosen();
  if (!c.isEmpty()) Text->textCursor().insertText(c);
}

void TParagraphForm::ReplaceClick() {
  ReplaceForm form(this);
  form.Find->setText(Text->textCursor().selectedText());
  if (plat::ShowModal(form) != plat::mrOk || form.Find->text().isEmpty()) return;
  QTextDocument* doc = Text->document();
  QTextCursor edit(doc);
  edit.beginEditBlock();
  QTextCursor found = doc->find(form.Find->text());
  while (!found.isNull()) {
    found.insertText(form.With->text());
    found = doc->find(form.Find->text(), found);
  }
  edit.endEditBlock();
}

// ---- symbol chooser ---------------------------------------------------------

TMapSymbolForm::TMapSymbolForm(const QString& fontFamily, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("SymbolForm"));
  setWindowTitle(QStringLiteral("Symbol"));
  setFixedSize(420, 300);
  constexpr int columns = 16;
  constexpr int first = 0x20, last = 0xFF;
  Symbols = new QTableWidget((last - first + columns) / columns, columns, this);
  Symbols->setObjectName(QStringLiteral("Symbols"));
  Symbols->setGeometry(8, 8, 404, 246);
  Symbols->horizontalHeader()->hide();
  Symbols->verticalHeader()->hide();
  Symbols->horizontalHeader()->setDefaultSectionSize(24);
  Symbols->verticalHeader()->setDefaultSectionSize(24);
  Symbols->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Symbols->setSelectionMode(QAbstractItemView::SingleSelection);
  const QFont font(fontFamily);
  for (int code = first; code <= last; ++code) {
    auto* item = new QTableWidgetItem(QString(QChar(code)));
    item->setFont(font);
    item->setTextAlignment(Qt::AlignCenter);
    if (code == 0x7F || (code >= 0x80 && code < 0xA0)) item->setFlags(Qt::NoItemFlags);
    Symbols->setItem((code - first) / columns, (code - first) % columns, item);
  }
  OkBtn = Button(this, "OkBtn", QStringLiteral("OK"), QString(), QRect(250, 264, 75, 25));
  OkBtn->setDefault(true);
  CancelBtn = Button(this, "CancelBtn", QStringLiteral("Cancel"), QString(), QRect(335, 264, 75, 25));
  connect(OkBtn, &QPushButton::clicked, this, [this] { plat::SetModalResult(*this, plat::mrOk); });
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(Symbols, &QTableWidget::cellDoubleClicked, this, [this] { plat::SetModalResult(*this, plat::mrOk); });
}

QString TMapSymbolForm::Chosen() const {
  const QTableWidgetItem* item = Symbols->currentItem();
  return item && (item->flags() & Qt::ItemIsEnabled) ? item->text() : QString();
}

void TMapSymbolForm::Choose(QChar c) {
  const int code = c.unicode() - 0x20;
  if (code < 0 || code > 0xFF - 0x20) return;
  Symbols->setCurrentCell(code / 16, code % 16);
}

} // namespace mapwerk
