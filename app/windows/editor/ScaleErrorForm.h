#pragma once
// The question the scale fitting asks when the section does not fit into
// its frame at the chosen scale: reset the scale, or crop the section
// (horizontal scale) / set the bottom elevation (vertical scale).
#include <QDialog>

class QLabel;
class QPushButton;
namespace strata {
class TStrataGeometry;
enum class ScaleAxis;
}

class TScaleErrorForm : public QDialog {
  Q_OBJECT
public:
  explicit TScaleErrorForm(QWidget* owner = nullptr);

  // Set by the caller before showing: false asks about the horizontal
  // scale, true about the vertical one.
  bool VerticalScale = false;

  QLabel* HorizontalText;
  QLabel* VerticalText;
  QPushButton* ResetBtn;   // "Reset Scale": OK
  QPushButton* CropBtn;    // "Crop Cross Section": Cancel
  QPushButton* BottomBtn;  // "Set Bottom Elevation": Cancel

  void FormActivate();

protected:
  void showEvent(QShowEvent* event) override;
};

// Asks the question for one axis: 1 "Reset Scale", 2 the other answer
// (also when the window is closed).
int AskScaleError(strata::ScaleAxis axis, QWidget* owner = nullptr);
// Makes the dialog the geometry's scale question.
void InstallScaleErrorQuestion(strata::TStrataGeometry& geometry, QWidget* owner = nullptr);
