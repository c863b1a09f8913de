#pragma once
// The table dialog of the map's north arrows ("North Arrow "): the arrow's
// centre in the grid, its type in a 3 x 3 picker (codes 1 to 9 row by row;
// designs 1 to 7 are the characters 37 to 43 of "Vorn Symbols"), its size
// and azimuth, and a preview of the arrow turned by its azimuth.
#include "MapTableDialogOf.h"
#include "NorthArrowClass.h"
#include "Prefer.h"

class QLabel;
class QSpinBox;

namespace mapwerk {

// The font and character of an arrow design.
QString NorthArrowFontName();
QChar NorthArrowGlyph(int code);

class TNorthArrowForm : public TMapTableDialogOf<SArrow> {
public:
  explicit TNorthArrowForm(QWidget* owner = nullptr);

  TPrefer Prefs; // handed over by the collection; not used here

  TStringGrid* StringGrid1; // the type picker
  QLabel* PreviewImage;
  QSpinBox* Azimuth;        // 0 .. 360
  QSpinBox* NorthArrowSize; // 0 .. 1000
  // The picker cell remembered last.
  int SelectedRow = 0;
  int SelectedCol = 0;

  void FormActivate() override;
  void ShowCurrentRow() override;
  bool StoreCurrentRow() override;
  void StringGrid1SelectCell(int column, int row);
  void NorthArrowSizebChange();
  void AzimuthChange();
  void DrawArrowPreview();
  // The code of the remembered picker cell.
  int SelectedCode() const { return 3 * SelectedRow + SelectedCol + 1; }
  // The preview as last drawn.
  QImage PreviewPicture() const;

protected:
  void AppendNew() override;
  void ShowEmpty() override;

private:
  void emptyCells();
  bool showing_ = false;
};

} // namespace mapwerk
