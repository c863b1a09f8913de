#pragma once
// The formatting tool bar of the rich-text editors: font name, size and
// colour; bold, italic, underline, superscript, subscript; left, centre and
// right alignment; copy, cut, paste, select all; and, as the dialog asks,
// replace, the symbol dialog and the spell check. It works on the selection
// (or the typing position) of the editor it is bound to and shows that
// text's format.
#include <QToolBar>
#include <vector>

class QAction;
class QComboBox;
class QFontComboBox;
class QTextEdit;
class QToolButton;

class TRichTextToolBar : public QToolBar {
  Q_OBJECT
public:
  struct Options {
    // The sizes offered in the size list; a typed size below SmallestSize
    // (or not above 0) is not applied.
    std::vector<int> FontSizes;
    double SmallestSize = 0;
    // The widest the font-name list may grow (0: no limit).
    int FontNameMaxWidth = 0;
    // true: a list of sixteen colours (FontColor); false: a button that opens
    // the colour chooser (FontColorAction), followed by a separator.
    bool ColorList = false;
    // The order of the alignment buttons: left, centre, right, or left,
    // right, centre.
    bool CenterBeforeRight = true;
    // A "Replace" button (ReplaceAction) after select all; the dialog
    // connects it.
    bool Replace = false;
    // A spell-check button (SpellCheckBtn) after the symbol button; the
    // dialog connects it.
    bool SpellCheck = false;
  };

  TRichTextToolBar(const Options& options, QWidget* parent = nullptr);

  // Binds the bar to its editor: the buttons act on it and follow its format.
  void BindTo(QTextEdit* editor);
  QTextEdit* Editor() const { return editor_; }

  QFontComboBox* FontName;
  QComboBox* FontSize;
  QAction* FontColorAction = nullptr; // with the colour chooser
  QComboBox* FontColor = nullptr;     // with the colour list
  QAction* BoldAction;
  QAction* ItalicAction;
  QAction* UnderlineAction;
  QAction* SuperscriptAction;
  QAction* SubscriptAction;
  QAction* AlignLeftAction;
  QAction* AlignRightAction;
  QAction* AlignCenterAction;
  QAction* CopyAction;
  QAction* CutAction;
  QAction* PasteAction;
  QAction* SelectAllAction;
  QAction* ReplaceAction = nullptr;
  QToolButton* SymbolBtn;
  QToolButton* SpellCheckBtn = nullptr;

  // Runs the symbol dialog on the editor's font and puts the chosen
  // character at the text cursor.
  void InsertSymbol();
  // Sets the buttons and the size from the format at the text cursor.
  void SyncFormatControls();

private:
  void merge(const class QTextCharFormat& format);
  QTextEdit* editor_ = nullptr;
  double smallestSize_ = 0;
};
