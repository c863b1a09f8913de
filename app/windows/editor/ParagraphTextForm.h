#pragma once
// The paragraph-text dialog "Paragraph Text": edits a copy of a page's
// paragraph list one paragraph at a time: its rich text, its position in page
// units, its background colour and an optional frame.
//
// The caller fills Paragraphs and ParagraphIndex (and Settings for the
// spelling dictionary), runs the form through plat::ShowModal and, on mrOk,
// takes Paragraphs back.
#include "PageObjectRecords.h"

#include <QByteArray>
#include <QDialog>
#include <QStringList>
#include <functional>
#include <vector>

class QAbstractButton;
class QLabel;
class QPushButton;
class QSpinBox;
class QTextEdit;
class QToolButton;
class TRecordNavigator;
class TRadioGroup;
class TRichTextToolBar;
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
  TRichTextToolBar* WPToolBar1;
  QToolButton* SymbolBtn;     // on WPToolBar1
  QToolButton* SpellCheckBtn; // on WPToolBar1
  TStringGrid* Grid;
  TRadioGroup* Frame;  // "No", "Yes"
  QLabel* WidthLabel;
  QSpinBox* Width;
  QPushButton* FrameColorBtn;
  TShape* FrameColorRect;
  QPushButton* BackgroundColorBtn;
  TShape* BackgroundColorRect;
  TRecordNavigator* Navigator;
  QAbstractButton* StartBtn;
  QAbstractButton* PrevBtn;
  QAbstractButton* NextBtn;
  QAbstractButton* EndBtn;
  QAbstractButton* InsertBtn;
  QAbstractButton* DeleteBtn;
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
  // The shown paragraph's text is too large to edit: it is kept as stored.
  bool textKept_ = false;
  // The shown text as the editor wrote it when it was shown: while it writes
  // the same, the stored text is stored again as it came.
  QByteArray shownAsWritten_;
  void showText(const QString& stored);
  void showBlank();
  void moveTo(int index);
  // Stores the shown paragraph and shows the one the step leads to.
  void stepTo(recordstep::Step step);
};
