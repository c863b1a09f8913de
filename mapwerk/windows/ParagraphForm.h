#pragma once
// The table dialog of the map's paragraph texts ("Paragraph Text"): the
// rich text of one paragraph at a time in an editor with its tool bar, the
// frame of the text box in map units, background colour and an optional
// frame. The text is kept as RTF, the form the map draws from.
#include "MapTableDialog.h"
#include "ParagraphClass.h"
#include "Prefer.h"

class QAction;
class QComboBox;
class QFontComboBox;
class QLabel;
class QSpinBox;
class QTableWidget;
class QTextEdit;
class QToolBar;
class QToolButton;
class TRadioGroup;
class TShape;

namespace mapwerk {

class TParagraphForm : public TMapTableDialogOf<SParaTextDouble> {
public:
  // pageSwitch adds the sixth grid row "Page".
  explicit TParagraphForm(QWidget* owner = nullptr, bool pageSwitch = false);

  // Its sixteen custom colours seed the colour chooser.
  TPrefer Prefs;

  QTextEdit* Text;
  QToolBar* WPToolBar1;
  QFontComboBox* FontName;
  QComboBox* FontSize;
  QComboBox* FontColor;
  QAction* BoldAction;
  QAction* ItalicAction;
  QAction* UnderlineAction;
  QAction* SuperscriptAction;
  QAction* SubscriptAction;
  QAction* AlignLeftAction;
  QAction* AlignRightAction;
  QAction* AlignCenterAction;
  QAction* ReplaceAction;
  QToolButton* SymbolBtn;
  QPushButton* BackgroundColorBtn;
  TShape* BackgroundColorRect;
  TRadioGroup* Frame; // "No", "Yes"
  QLabel* WidthLabel;
  QSpinBox* Width;
  QPushButton* FrameColorBtn;
  TShape* FrameColorRect;

  void FormActivate() override;
  void ShowCurrentRow() override;
  bool StoreCurrentRow() override;
  void BackgroundColorBtnClick();
  void FrameColorBtnClick();
  void FrameClick();
  void SymbolBtnClick();
  void ReplaceClick();

protected:
  void AppendNew() override;
  void ShowEmpty() override;

private:
  void showBlank();
  void syncFormatControls();
};

// The symbol chooser of the paragraph editor: the characters of a font in a
// table; OK puts the chosen one at the text cursor.
class TMapSymbolForm : public QDialog {
public:
  explicit TMapSymbolForm(const QString& fontFamily, QWidget* owner = nullptr);
  QTableWidget* Symbols;
  QPushButton* OkBtn;
  QPushButton* CancelBtn;
  QString Chosen() const;
  void Choose(QChar c);
};

} // namespace mapwerk
