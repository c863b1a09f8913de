#pragma once
// The shading question: when a boundary is snapped to points on different
// axes the program cannot tell on which side to shade, and asks. "Left"
// ends the form with 1, "Right" with 2; closing it otherwise counts as
// "Right".
#include <QDialog>

class QLabel;
class QPushButton;

namespace shell {

class TMessageLeftRightForm : public QDialog {
  Q_OBJECT
public:
  explicit TMessageLeftRightForm(QWidget* owner = nullptr);

  QLabel* Panel1;       // the picture beside the question
  QLabel* MessageText;
  QPushButton* LeftBtn;   // result 1
  QPushButton* RightBtn;  // result 2

protected:
  void showEvent(QShowEvent* event) override;
};

// Asks the question: 1 shade to the left, 2 to the right.
int AskShadeDirection(QWidget* owner = nullptr);

} // namespace shell
