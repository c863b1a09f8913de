#pragma once
// The start-up choice: help, the last project, an existing project, or
// straight to the main program; and whether to show this again.
#include <QDialog>

class QCheckBox;

class TStartUpForm : public QDialog {
  Q_OBJECT
public:
  enum Result { WizardResult = 101, ExistingResult = 103, OpenLastResult = 104, SkipResult = 105 };
  explicit TStartUpForm(QWidget* parent = nullptr);
  QCheckBox* ShowScreen() const { return showScreen_; }

private:
  QCheckBox* showScreen_ = nullptr;
};

extern TStartUpForm* StartUpForm;
