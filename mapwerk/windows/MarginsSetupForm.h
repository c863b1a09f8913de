#pragma once
// The "Margins Setup" dialog: the four page margins of the map picture, each
// a whole percentage from 0 to 25. OK writes them into the caller's four
// values; Cancel writes nothing.
#include <QDialog>

class QSpinBox;
class QPushButton;

namespace mapwerk {

class TMarginsSetupForm : public QDialog {
  Q_OBJECT
public:
  explicit TMarginsSetupForm(QWidget* owner = nullptr);

  // The caller's margins, in the order left, top, right, bottom.
  int* MarginLeft = nullptr;
  int* MarginTop = nullptr;
  int* MarginRight = nullptr;
  int* MarginBottom = nullptr;
  void SetMarginsRec(int& left, int& top, int& right, int& bottom);

  QSpinBox* LeftSpin;
  QSpinBox* TopSpin;
  QSpinBox* RightSpin;
  QSpinBox* BottomSpin;
  QPushButton* Ok;
  QPushButton* Cancel;
  QPushButton* Help;

  // Shows the caller's margins (on every showing).
  void FormActivate();
  void OkClick();

protected:
  void showEvent(QShowEvent* event) override;
};

// The dialog while it is shown; nullptr otherwise.
extern TMarginsSetupForm* MarginsSetupForm;

// Shows the dialog on the four margins; the result is mrOk after OK (the
// margins then hold the user's values), another result otherwise.
int RunMarginsSetupDialog(int& left, int& top, int& right, int& bottom, QWidget* owner = nullptr);

} // namespace mapwerk
