#pragma once
// The "Well Symbols" picker: the 80 well symbols of the symbol font, the
// character codes 43 to 122, in 8 rows of 10.
#include <QDialog>

class QPushButton;
class QTableWidget;

namespace mapwerk {

class TWellSymbolForm : public QDialog {
  Q_OBJECT
public:
  explicit TWellSymbolForm(QWidget* owner = nullptr);

  QTableWidget* SymbolGrid;
  QPushButton* OkBtn;
  QPushButton* CancelBtn;
  QPushButton* HelpBtn;

  // The cell of a symbol index (code - 43): row index div 10, column index mod 10.
  void SetCurrentIndex(int index);
  // The code of the current cell: row x 10 + column + 43.
  int CurrentCode() const;
};

// The symbol index of a character code: code - 43 when that lies from 1 to
// 79, else 0.
int SymbolIndexOfCode(int code);

} // namespace mapwerk
