#pragma once
// "Map Extents": the four map extents of a section's location-map block
// (minimum and maximum horizontal and vertical map values), typed freely.
#include <QDialog>

class QPushButton;
class TFloatEdit;
struct DataOptions;

class TMapExtentsForm : public QDialog {
  Q_OBJECT
public:
  explicit TMapExtentsForm(QWidget* owner = nullptr);

  TFloatEdit* MinHorValue;
  TFloatEdit* MaxHorValue;
  TFloatEdit* MinVertValue;
  TFloatEdit* MaxVertValue;
  QPushButton* OkBtn;
  QPushButton* CancelBtn;
  QPushButton* HelpBtn;

protected:
  void showEvent(QShowEvent* event) override;
};

// The location-map command: shows the section's Emin, Emax, Nmin and Nmax
// with two decimals; on OK stores the four boxes' values into them (an
// extent whose box still shows its text keeps its full value) and returns
// true; Cancel changes nothing.
bool EditMapExtents(DataOptions& options, QWidget* owner = nullptr);
