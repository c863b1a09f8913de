#pragma once
// The "Drawing Order" dialog: reorders the strata of one type at a time.
// Strata of one type are painted in list order, so a later stratum covers an
// earlier one of its type; the list order is also what the section stores.
//
// Use: fill WorkingStrata with a copy of the section's strata list, run the
// form with plat::ShowModal and, when it returns mrOk, take WorkingStrata
// back as the section's list. Cancel leaves the caller's list as it was.
//
// Up and Down exchange whole records (a stratum's drawing region moves with
// it); hidden strata are neither listed nor moved.
#include "HelpContexts.h"
#include "StrataRecords.h"

#include <QDialog>
#include <vector>

class QComboBox;
class QListWidget;
class QPushButton;
class QToolButton;

class TDrawingOrderForm : public QDialog {
  Q_OBJECT
public:
  explicit TDrawingOrderForm(QWidget* owner = nullptr);

  static constexpr plat::HelpContext HelpContext = plat::HelpContext::DrawingOrder;

  // Copy of the section's strata in drawing order; filled by the caller
  // before showing, read back after OK.
  std::vector<StrataStruct> WorkingStrata;
  // For each row of StrataNames, the position in WorkingStrata of the
  // stratum the row shows. Made when the form is shown, dropped when it closes.
  std::vector<int> ListToStrata;

  QComboBox* StrataType;    // "Layer" .. "Alteration Zone" (row = stratum type 0..4)
  QListWidget* StrataNames; // the listed strata of the chosen type
  QToolButton* UpBtn;
  QToolButton* DownBtn;
  QPushButton* OkBtn;
  QPushButton* CancelBtn;
  QPushButton* BitBtn1;     // help

  void FormShow();
  void FormClose();
  void StrataTypeChange();
  void UpBtnClick();
  void DownBtnClick();
  void BitBtn1Click();

protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

private:
  void Exchange(int row, int otherRow);
};
