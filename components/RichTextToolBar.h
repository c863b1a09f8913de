#pragma once
// The formatting tool bar of the rich-text editors: font name, size and
// colour; bold, italic, underline, superscript, subscript; left, centre and
// right alignment (and, as the dialog asks, justified); copy, cut, paste,
// select all; and, as the dialog asks, replace, the symbol dialog and the
// spell check. It works on the selection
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
    // A fourth alignment button, justified (AlignJustifyAction), after the
    // other three.
    bool Justify = false;
    // A "Replace" button (ReplaceAction) after select all; the dialog
    // connects it.
    bool Replace = false;
    // The symbol button (SymbolBtn).
    bool Symbol = true;
    // A spell-check button (SpellCheckBtn) after the symbol button; the
    // dialog connects it.
    bool SpellCheck = false;
    // With nothing selected a format goes to the word at the text cursor
    // (and to what is typed there), not only to what is typed.
    bool WordWithoutSelection = false;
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
  QAction* AlignJustifyAction = nullptr;
  QAction* CopyAction;
  QAction* CutAction;
  QAction* PasteAction;
  QAction* SelectAllAction;
  QAction* ReplaceAction = nullptr;
  QToolButton* SymbolBtn = nullptr;
  QToolButton* SpellCheckBtn = nullptr;
  // The spell-check button's place on the bar, for a dialog that puts its
  // own buttons before it.
  QAction* SpellCheckItem = nullptr;

  // Runs the symbol dialog on the editor's font and puts the chosen
  // character at the text cursor.
  void InsertSymbol();
  // Sets the buttons and the size from the format at the text cursor.
  void SyncFormatControls();

private:
  void merge(const class QTextCharFormat& format);
  QTextEdit* editor_ = nullptr;
  double smallestSize_ = 0;
  bool wordWithoutSelection_ = false;
};
