#pragma once
// "Customize Text Column": orientation, justification, vertical alignment
// and font of a text-like slot of a template. Works on copies the caller
// fills before plat::ShowModal and reads back after mrOk.
#include "VornFont.h"

#include <QDialog>
#include <QString>

class QButtonGroup;
class QGroupBox;
class QPushButton;
class QToolButton;
class TFontButton;
class TRadioGroup;

class TTextColumnForm : public QDialog {
  Q_OBJECT
public:
  explicit TTextColumnForm(QWidget* owner = nullptr);

  int Orientation = 8;  // 8 horizontal, 9 vertical
  int HAlign = 1;       // 6 left, 1 centre, 2 right
  int VAlign = 4;       // 3 top, 4 middle, 5 bottom
  QString Kind;         // the slot's kind text

  TRadioGroup* OrientationGroup;
  QGroupBox* JustificationGroup;
  QToolButton* LeftAlignBtn;
  QToolButton* CenterAlignBtn;
  QToolButton* RightAlignBtn;
  TFontButton* FontBtn;
  QGroupBox* VertAlignGroup;
  QToolButton* TopBtn;
  QToolButton* MiddleBtn;
  QToolButton* BottomBtn;
  QPushButton* OkBtn;
  QPushButton* CancelBtn;
  QPushButton* HelpBtn;

  void FormActivate();
  void OkBtnClick();
  void FontBtnClick();
  void HelpBtnClick();

protected:
  void showEvent(QShowEvent* event) override;

private:
  QButtonGroup* hGroup_;
  QButtonGroup* vGroup_;
};

// Runs "Customize Text Column" for one slot; on OK writes back the three
// codes and the column font and returns true.
bool EditTextColumn(QWidget* parent, const QString& kind, int& orientation, int& hAlign, int& vAlign,
                    TVornFont& columnFont);
