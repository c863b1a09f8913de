#pragma once
// The paper controls of the template page dialogs ("Page Layout" and the
// "Page Setup" page of "New Template"): the size list, width, height, unit
// and orientation of a page record.
#include "TemplateRecords.h"

#include <QWidget>

class QComboBox;
class TFloatEdit;
class TRadioGroup;

class TPaperSizeBox : public QWidget {
  Q_OBJECT
public:
  explicit TPaperSizeBox(QWidget* parent = nullptr);

  QComboBox* PageSizeCombo;    // "Letter", "Legal", "Executive", "A4", "Ledger", "Custom"
  TFloatEdit* PaperWidth;
  TFloatEdit* PaperHeight;
  QComboBox* PaperUnitsCombo;  // "mm", "in"
  TRadioGroup* Orientation;    // "Landscape", "Portrait"

  // Shows a page: its size type (Custom for any code beyond the standard
  // sizes), width, height, unit and orientation. The width, height and
  // unit stay editable.
  void ShowPage(const SPage& page);
  // A choice in the size list: a standard size fills in its width, height
  // and unit and locks them; "Custom" unlocks them at 0 by 0 mm.
  void PageSizeComboChange();
  // The page the controls show.
  SPage ShownPage() const;
  // False, after the message "Error - Page Size", when the width or the
  // height is not a size a page can be laid out at (each from 1 cm to 10 m).
  bool CheckPage(QWidget* owner) const;

private:
  void SetSizeLocked(bool locked);
};
