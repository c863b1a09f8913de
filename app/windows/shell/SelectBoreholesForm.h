#pragma once
// "Select Boreholes": a check list of the boreholes the map offers for a new
// section. The caller fills BoreholeList before showing; after OK each
// entry's Selected flag holds its check mark. Cancel leaves the list alone.
#include "HoleRecords.h"

#include <QDialog>
#include <vector>

class QListWidget;
class QPushButton;

namespace shell {

class TSelectBoreholesForm : public QDialog {
  Q_OBJECT
public:
  explicit TSelectBoreholesForm(QWidget* owner = nullptr);

  std::vector<SBorehole> BoreholeList;

  QListWidget* BoreHoleBox;  // one check box per entry
  QPushButton* OKBtn;
  QPushButton* CANCELBtn;
  QPushButton* HelpBtn;

  // Fills BoreHoleBox from BoreholeList.
  void FormActivate();
  void OKBtnClick();

protected:
  void showEvent(QShowEvent* event) override;
};

} // namespace shell
