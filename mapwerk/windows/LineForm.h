#pragma once
// The table dialog of the map's lines ("Edit Lines"): the two end points in
// PositionGrid, the pen, and the arrow-head with its end and size.
#include "LineClass.h"
#include "LinePositionGrid.h"
#include "MapTableDialogOf.h"

class QLabel;
class QSpinBox;
class QTabWidget;
class TEditPenDialog;
class TPenPreview;
class TRadioGroup;

namespace mapwerk {

class TLineForm : public TMapTableDialogOf<SLocLine> {
public:
  explicit TLineForm(QWidget* owner = nullptr);

  QTabWidget* PageControl;
  // Column 1 x, column 2 y; row 1 the start, row 2 the end.
  TLinePositionGrid* PositionGrid;
  TRadioGroup* Orientation;   // "Diagonal", "Horizontal", "Vertical"
  TRadioGroup* ArrowHead;     // "No", "Yes"
  TRadioGroup* ArrowPosition; // "End", "Start"
  QSpinBox* ArrowSize;
  QLabel* ArrowSizeLabel;
  TPenPreview* LinePreview;
  QPushButton* LineStyleBtn;
  TEditPenDialog* EditPenDialog;

  void FormActivate() override;
  void ShowCurrentRow() override;
  bool StoreCurrentRow() override;
  void OkBtnClick() override;
  void LineStyleBtnClick();
  // The user chose an orientation: "Horizontal" gives the end the start's
  // y, "Vertical" the start's x.
  void OrientationClick();

protected:
  void AppendNew() override;
  void ShowEmpty() override;

private:
  void showOrientation();
  void showArrow(bool arrow, int position, int size);
};

} // namespace mapwerk
