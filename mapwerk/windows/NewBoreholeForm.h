#pragma once
// The "New Borehole" entry form, as the add-borehole tool uses it: the caller
// fills the entry (ID, position, depth, elevation and well-symbol code), the
// form shows it and, on OK, writes the user's values back.
#include "BoreholeClass.h"

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class TFloatEdit;

namespace mapwerk {

class TNewBoreholeForm : public QDialog {
  Q_OBJECT
public:
  explicit TNewBoreholeForm(QWidget* owner = nullptr);

  QLineEdit* BoreholeID;
  TFloatEdit* XCoord;
  TFloatEdit* YCoord;
  TFloatEdit* Depth;
  TFloatEdit* Elevation;
  QLabel* SymbolText;
  QPushButton* WellSymbolBtn;
  QPushButton* OkBtn;
  QPushButton* CancelBtn;
  QPushButton* HelpBtn;
  int SymbolCode = 43; // character code of the chosen well symbol

  // Shows the symbol of SymbolCode in the sample.
  void ShowSymbol();
  // Picks a well symbol in the "Well Symbols" picker.
  void WellSymbolBtnClick();
};

// Shows the form modally on the entry; true after OK (the entry then holds
// the trimmed ID and the values entered).
bool RunNewBoreholeForm(SNewBorehole& entry, QWidget* owner = nullptr);

} // namespace mapwerk
