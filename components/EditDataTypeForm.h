#pragma once
// "Edit Data Type": picks one of the data types of a section's header lines
// or names a new one. The "Cross Section Data" dialog fills the list and
// reads the choice.
#include "HelpContexts.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

class TEditDataTypeForm : public QDialog {
  Q_OBJECT
public:
  explicit TEditDataTypeForm(QWidget* owner = nullptr);

  static constexpr plat::HelpContext HelpContext = plat::HelpContext::SectionHeaderLines;

  QComboBox* DataTypeCombo;    // "Select Data Type:"; a list with an editable text
  QLineEdit* NewDataTypeEdit;  // "Add New Data Type:"
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
  QPushButton* HelpBtn;

  // The chosen data type: the new one when it was typed, else the list's text.
  QString ChosenDataType() const;
  void HelpBtnClick();
};
