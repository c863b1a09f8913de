#pragma once
// Small dialogs of the editor window's own commands.
#include "shell/CrossSecNameForm.h"

#include <QDialog>

class TFloatEdit;
class QPushButton;

// "Map Extents": the horizontal and vertical extents of the section's
// location-map block, in map units.
class TMapExtentsForm : public QDialog {
  Q_OBJECT
public:
  explicit TMapExtentsForm(QWidget* owner = nullptr);

  TFloatEdit* MinHorValue;
  TFloatEdit* MaxHorValue;
  TFloatEdit* MinVertValue;
  TFloatEdit* MaxVertValue;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;

  // The boxes show the values with two decimals; after OK they hold the
  // values the user left in them.
  void SetExtents(double eMin, double eMax, double nMin, double nMax);
  void GetExtents(double& eMin, double& eMax, double& nMin, double& nMax) const;
};
