/*
 * Builds the formatting bar and ties it to one text edit. The constructor only creates the
 * controls; BindTo stores the editor and connects them. A user's choice becomes a character format
 * holding one property, which merge applies to the editor. In the other direction, the editor's
 * format and cursor signals run SyncFormatControls, which sets the controls from the text. The two
 * directions do not loop, because the handlers listen to triggered and activated signals, which
 * setting a control from code does not emit.
 */
#include "RichTextToolBar.h"

#include "Color.h"
#include "Dialogs.h"
#include "SymbolForm.h"
#include "Units.h"

#include <QAction>
#include <QComboBox>
#include <QFontComboBox>
#include <QIcon>
#include <QPixmap>
#include <QSignalBlocker>
#include <QTextDocument>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>

namespace {

// The colours of the font colour list.
const TColor kFontColors[] = {clBlack, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0x808080,
                              0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, clWhite};

} // namespace

// Controls that the options leave out keep their null pointers from the header, so code using
// FontColor, FontColorAction, ReplaceAction or SpellCheckBtn must test them first. Exactly one of
// FontColor and FontColorAction is made.
TRichTextToolBar::TRichTextToolBar(const Options& options, QWidget* parent)
    : QToolBar(parent), smallestSize_(options.SmallestSize) {
  FontName = new QFontComboBox(this);
  FontName->setObjectName(QStringLiteral("FontName"));
  if (options.FontNameMaxWidth > 0) FontName->setMaximumWidth(options.FontNameMaxWidth);
  addWidget(FontName);
  FontSize = new QComboBox(this);
  FontSize->setObjectName(QStringLiteral("FontSize"));
  FontSize->setEditable(true);
  for (int size : options.FontSizes) FontSize->addItem(QString::number(size));
  addWidget(FontSize);
  if (options.ColorList) {
    FontColor = new QComboBox(this);
    FontColor->setObjectName(QStringLiteral("FontColor"));
    for (TColor c : kFontColors) {
      QPixmap swatch(14, 14);
      swatch.fill(plat::ToQColor(c));
      // The entry shows only a swatch and no text; the colour travels as item data, which the
      // handler in BindTo reads back.
      FontColor->addItem(QIcon(swatch), QString(), int(c));
    }
    addWidget(FontColor);
  } else {
    FontColorAction = addAction(QStringLiteral("A"));
    FontColorAction->setToolTip(QStringLiteral("Font color"));
    addSeparator();
  }
  // Makes a checkable action and appends it at once, so the order of the calls below is the order
  // on the bar.
  auto toggle = [this](const QString& text, const QString& hint) {
    QAction* a = addAction(text);
    a->setToolTip(hint);
    a->setCheckable(true);
    return a;
  };
  BoldAction = toggle(QStringLiteral("B"), QStringLiteral("Bold"));
  ItalicAction = toggle(QStringLiteral("I"), QStringLiteral("Italic"));
  UnderlineAction = toggle(QStringLiteral("U"), QStringLiteral("Underline"));
  SuperscriptAction = toggle(QStringLiteral("x\u00B2"), QStringLiteral("Superscript"));
  SubscriptAction = toggle(QStringLiteral("x\u2082"), QStringLiteral("Subscript"));
  addSeparator();
  AlignLeftAction = toggle(QStringLiteral("L"), QStringLiteral("Align left"));
  if (options.CenterBeforeRight) {
    AlignCenterAction = toggle(QStringLiteral("C"), QStringLiteral("Center"));
    AlignRightAction = toggle(QStringLiteral("R"), QStringLiteral("Align right"));
  } else {
    AlignRightAction = toggle(QStringLiteral("R"), QStringLiteral("Align right"));
    AlignCenterAction = toggle(QStringLiteral("C"), QStringLiteral("Center"));
  }
  addSeparator();
  CopyAction = addAction(QStringLiteral("Copy"));
  CutAction = addAction(QStringLiteral("Cut"));
  PasteAction = addAction(QStringLiteral("Paste"));
  SelectAllAction = addAction(QStringLiteral("All"));
  SelectAllAction->setToolTip(QStringLiteral("Select all"));
  if (options.Replace) ReplaceAction = addAction(QStringLiteral("Replace"));
  SymbolBtn = new QToolButton(this);
  SymbolBtn->setObjectName(QStringLiteral("SymbolBtn"));
  SymbolBtn->setText(QStringLiteral("\u03A9"));
  SymbolBtn->setToolTip(QStringLiteral("Insert a symbol"));
  addWidget(SymbolBtn);
  if (options.SpellCheck) {
    SpellCheckBtn = new QToolButton(this);
    SpellCheckBtn->setObjectName(QStringLiteral("SpellCheckBtn"));
    SpellCheckBtn->setText(QStringLiteral("ABC"));
    SpellCheckBtn->setToolTip(QStringLiteral("Check spelling in paragraph"));
    addWidget(SpellCheckBtn);
  }
}

// Merging changes only the properties set in the given format, so making text bold keeps its font
// and colour. The focus then goes back to the editor so that typing can go on. An editor must be
// bound, as there is no null check here.
void TRichTextToolBar::merge(const QTextCharFormat& format) {
  editor_->mergeCurrentCharFormat(format);
  editor_->setFocus();
}

// Call this once, after construction and with a non-null editor: each call adds another set of
// connections. The bar does not own the editor. SymbolBtn, ReplaceAction and SpellCheckBtn are not
// connected here. The controls first follow the text at the editor's next format or cursor signal,
// or when SyncFormatControls is called.
void TRichTextToolBar::BindTo(QTextEdit* editor) {
  editor_ = editor;
  connect(FontName, &QFontComboBox::textActivated, this, [this](const QString& family) {
    QTextCharFormat f;
    f.setFontFamilies({family});
    merge(f);
  });
  connect(FontSize, &QComboBox::textActivated, this, [this](const QString& text) {
    // Text that is not a number counts as 0 and is dropped like a size that is too small. With
    // SmallestSize 6, a size of 5 is ignored and 6 is applied.
    const double size = TextToNumber(text).value_or(0.0);
    if (size <= 0 || size < smallestSize_) return;
    QTextCharFormat f;
    f.setFontPointSize(size);
    merge(f);
  });
  if (FontColor) {
    connect(FontColor, &QComboBox::activated, this, [this](int index) {
      QTextCharFormat f;
      f.setForeground(plat::ToQColor(TColor(FontColor->itemData(index).toInt())));
      merge(f);
    });
  }
  if (FontColorAction) {
    connect(FontColorAction, &QAction::triggered, this, [this] {
      // The chooser opens on the current text colour; when it returns no colour, the text stays as
      // it is.
      if (const auto chosen = plat::ChooseColor(plat::FromQColor(editor_->textColor()), parentWidget())) {
        QTextCharFormat f;
        f.setForeground(plat::ToQColor(*chosen));
        merge(f);
      }
    });
  }
  connect(BoldAction, &QAction::triggered, this, [this](bool on) {
    QTextCharFormat f;
    f.setFontWeight(on ? QFont::Bold : QFont::Normal);
    merge(f);
  });
  connect(ItalicAction, &QAction::triggered, this, [this](bool on) {
    QTextCharFormat f;
    f.setFontItalic(on);
    merge(f);
  });
  connect(UnderlineAction, &QAction::triggered, this, [this](bool on) {
    QTextCharFormat f;
    f.setFontUnderline(on);
    merge(f);
  });
  // Superscript and subscript are two values of one property, the vertical alignment, so turning
  // one on replaces the other, and turning either off gives normal text.
  connect(SuperscriptAction, &QAction::triggered, this, [this](bool on) {
    QTextCharFormat f;
    f.setVerticalAlignment(on ? QTextCharFormat::AlignSuperScript : QTextCharFormat::AlignNormal);
    merge(f);
  });
  connect(SubscriptAction, &QAction::triggered, this, [this](bool on) {
    QTextCharFormat f;
    f.setVerticalAlignment(on ? QTextCharFormat::AlignSubScript : QTextCharFormat::AlignNormal);
    merge(f);
  });
  // Alignment belongs to the paragraph, not to the character format, so it does not go through
  // merge. The explicit sync is needed because a click toggles just the clicked button: it checks
  // the new alignment and clears the old one, and it checks again a button that was clicked while
  // already on.
  auto align = [this](Qt::Alignment a) {
    editor_->setAlignment(a);
    SyncFormatControls();
  };
  connect(AlignLeftAction, &QAction::triggered, this, [align] { align(Qt::AlignLeft); });
  connect(AlignCenterAction, &QAction::triggered, this, [align] { align(Qt::AlignHCenter); });
  connect(AlignRightAction, &QAction::triggered, this, [align] { align(Qt::AlignRight); });
  connect(CopyAction, &QAction::triggered, editor_, &QTextEdit::copy);
  connect(CutAction, &QAction::triggered, editor_, &QTextEdit::cut);
  connect(PasteAction, &QAction::triggered, editor_, &QTextEdit::paste);
  connect(SelectAllAction, &QAction::triggered, editor_, &QTextEdit::selectAll);
  connect(editor_, &QTextEdit::currentCharFormatChanged, this, [this] { SyncFormatControls(); });
  connect(editor_, &QTextEdit::cursorPositionChanged, this, [this] { SyncFormatControls(); });
}

void TRichTextToolBar::SyncFormatControls() {
  if (!editor_) return;
  const QTextCharFormat f = editor_->currentCharFormat();
  // Weights heavier than bold also show as bold.
  BoldAction->setChecked(f.fontWeight() >= QFont::Bold);
  ItalicAction->setChecked(f.fontItalic());
  UnderlineAction->setChecked(f.fontUnderline());
  SuperscriptAction->setChecked(f.verticalAlignment() == QTextCharFormat::AlignSuperScript);
  SubscriptAction->setChecked(f.verticalAlignment() == QTextCharFormat::AlignSubScript);
  const Qt::Alignment a = editor_->alignment();
  // Left is the fallback: it is checked whenever the paragraph is neither centred nor
  // right-aligned, which includes justified text.
  AlignLeftAction->setChecked(!(a & (Qt::AlignHCenter | Qt::AlignRight)));
  AlignCenterAction->setChecked(a & Qt::AlignHCenter);
  AlignRightAction->setChecked(a & Qt::AlignRight);
  // The font of the text at the cursor: its own family and size, or the
  // document's where the text names none.
  const QFont base = editor_->document()->defaultFont();
  // The first family of the list is shown; value(0) gives an empty string when the format names
  // none.
  QString family = f.fontFamilies().toStringList().value(0);
  if (family.isEmpty()) family = base.family();
  const double size = f.fontPointSize() > 0 ? f.fontPointSize() : base.pointSizeF();
  {
    // Keeps the font box from sending signals while its text only mirrors the editor.
    const QSignalBlocker quiet(FontName);
    FontName->setEditText(family);
  }
  // A default font set in pixels reports a point size of -1; the size box then keeps its text.
  if (size > 0) FontSize->setEditText(QString::number(size));
}

// Does nothing without an editor, when the dialog is cancelled, or when no usable character is
// chosen. Inserting replaces a selection if there is one.
void TRichTextToolBar::InsertSymbol() {
  if (!editor_) return;
  TSymbolForm form(editor_->currentFont().family(), parentWidget());
  if (plat::ShowModal(form) != plat::mrOk) return;
  const QString symbol = form.Chosen();
  if (!symbol.isEmpty()) editor_->textCursor().insertText(symbol);
}
