#pragma once
// The table dialog of the map's paragraph texts ("Paragraph Text"): the
// rich text of one paragraph at a time in an editor with its tool bar, the
// frame of the text box in map units, background colour and an optional
// frame. The text is kept as RTF, the form the map draws from.
#include "MapTableDialogOf.h"
#include "ParagraphClass.h"
#include "Prefer.h"

#include <QByteArray>

class QLabel;
class QSpinBox;
class QTextEdit;
class QToolButton;
class TRadioGroup;
class TRichTextToolBar;
class TShape;

namespace mapwerk {

class TParagraphForm : public TMapTableDialogOf<SParaTextDouble> {
public:
  // pageSwitch adds the sixth grid row "Page".
  explicit TParagraphForm(QWidget* owner = nullptr, bool pageSwitch = false);

  // Its sixteen custom colours seed the colour chooser.
  TPrefer Prefs;

  QTextEdit* Text;
  TRichTextToolBar* WPToolBar1;
  QToolButton* SymbolBtn; // on WPToolBar1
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
  // The shown row's text is too large to edit: it is kept as stored.
  bool textKept_ = false;
  // The shown text as the editor wrote it when it was shown: while it writes
  // the same, the stored text is stored again as it came.
  QByteArray shownAsWritten_;
  void showBlank();
};

} // namespace mapwerk
