#pragma once
// "Cross Section Scales": a section's units, its top and bottom elevations
// (each fixed or fitted to the data), its horizontal and vertical scales,
// scale units and scale-bar length, edited on a working copy of the
// section's header.
#include "SectionRecords.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QComboBox;
class QPushButton;
class TFloatEdit;

class TCrossSectionDataForm : public QDialog {
  Q_OBJECT
public:
  explicit TCrossSectionDataForm(QWidget* owner = nullptr);

  // Filled by the caller before showing, read back after OK.
  DataOptions WorkingOptions;
  bool IgnoreBestFitClick = false;
  bool Activating = false;

  QComboBox* XSecUnitsCombo;
  TFloatEdit* TopElev;
  QCheckBox* TopBFit;
  TFloatEdit* BottomElev;
  QCheckBox* BottomBFit;
  TFloatEdit* HorzScale;
  TFloatEdit* VertScale;
  QComboBox* ScaleUnitsCombo;
  TFloatEdit* ScaleBarLength;
  QPushButton* OKBtn;
  QPushButton* CANCELBtn;
  QPushButton* HelpBtn;

  void FormActivate();
  void BFitClick(QCheckBox* sender);
  void OKBtnClick();
  void HelpBtnClick();

protected:
  void showEvent(QShowEvent* event) override;
};

// The section's Scales command: shows the dialog on a copy of the header;
// the edited header after OK (best-fit elevations refitted), nothing after
// Cancel.
std::optional<DataOptions> AskCrossSectionScales(const DataOptions& options, QWidget* owner = nullptr);
