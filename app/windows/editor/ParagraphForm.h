#pragma once
// The paragraph-text dialog "Paragraph Text": edits a copy of a page's
// paragraph list one paragraph at a time: its rich text, its position in page
// units, its background colour and an optional frame.
//
// The caller fills Paragraphs and ParagraphIndex (and Settings for the
// spelling dictionary), runs the form through plat::ShowModal and, on mrOk,
// takes Paragraphs back.
#include "PageObjectRecords.h"

#include <QDialog>
#include <QStringList>
#include <functional>
#include <vector>

class QAction;
class QComboBox;
class QFontComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QTextEdit;
class QToolBar;
class QToolButton;
class TRadioGroup;
class TShape;
class TStringGrid;
namespace recordstep {
enum class Step;
}
struct TPrefer;

class TParagraphTextForm : public QDialog {
  Q_OBJECT
public:
  explicit TParagraphTextForm(QWidget* owner = nullptr);

  std::vector<SParaText> Paragraphs;
  int ParagraphIndex = 0;
  // The program's settings (spelling dictionary); null: the defaults.
  const TPrefer* Settings = nullptr;

  QTextEdit* Text;
  QToolBar* WPToolBar1;
  QFontComboBox* FontName;
  QComboBox* FontSize;
  QAction* FontColorAction;
  QAction* BoldAction;
  QAction* ItalicAction;
  QAction* UnderlineAction;
  QAction* SuperscriptAction;
  QAction* SubscriptAction;
  QAction* AlignLeftAction;
  QAction* AlignRightAction;
  QAction* AlignCenterAction;
  QToolButton* SymbolBtn;
  QToolButton* SpellCheckBtn;
  TStringGrid* Grid;
  TRadioGroup* Frame;  // "No", "Yes"
  QLabel* WidthLabel;
  QSpinBox* Width;
  QPushButton* FrameColorBtn;
  TShape* FrameColorRect;
  QPushButton* BackgroundColorBtn;
  TShape* BackgroundColorRect;
  QPushButton* StartBtn;
  QPushButton* PrevBtn;
  QPushButton* NextBtn;
  QPushButton* EndBtn;
  QPushButton* InsertBtn;
  QPushButton* DeleteBtn;
  QPushButton* OkBtn;
  QPushButton* CancelBtn;
  QPushButton* HelpBtn;

  // The current paragraph into the controls.
  void ShowParagraph();
  void ShowCurrentParagraph() { ShowParagraph(); }
  // Checks the position cells and writes the controls into the current
  // paragraph; false when the user chose to correct the position.
  bool StoreParagraph();

  void FormActivate();
  void OkBtnClick();
  void StartBtnClick();
  void PrevBtnClick();
  void NextBtnClick();
  void EndBtnClick();
  void InsertBtnClick();
  void DeleteBtnClick();
  void BackgroundColorBtnClick();
  void FrameColorBtnClick();
  void FrameClick();
  void SymbolBtnClick();
  void SpellCheckBtnClick();
  void HelpBtnClick();

protected:
  void showEvent(QShowEvent* event) override;

private:
  void showBlank();
  void moveTo(int index);
  // Stores the shown paragraph and shows the one the step leads to.
  void stepTo(recordstep::Step step);
  void syncFormatControls();
};

// The symbol dialog of the paragraph editor: a table of the characters of a
// font; OK inserts the chosen one at the text cursor.
class TSymbolForm : public QDialog {
  Q_OBJECT
public:
  explicit TSymbolForm(const QString& fontFamily, QWidget* owner = nullptr);
  QTableWidget* Symbols;
  QPushButton* OkBtn;
  QPushButton* CancelBtn;
  // The chosen character; empty when none.
  QString Chosen() const;
  // Chooses a character (as a click on its cell).
  void Choose(QChar c);
};
