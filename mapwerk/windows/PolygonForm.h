#pragma once
// The table dialog of the map's polygons ("Edit Polygons"): the shared vertex
// grid and pen, and the fill colour.
#include "PolyTableForm.h"
#include "PolygonClass.h"
#include "Prefer.h"

class QPushButton;
class TShape;

namespace mapwerk {

class TPolygonForm : public TPolyTableForm<SRealPolygon> {
public:
  explicit TPolygonForm(QWidget* owner = nullptr);
  static int SelectedRow;
  int& SelectedPointRow() override { return SelectedRow; }

  TPrefer Prefs;
  TShape* FillColorRect;
  QPushButton* FillColorBtn;
  void FillColorBtnClick();

protected:
  void showFill(const SRealPolygon* polygon) override;
  void storeFill(SRealPolygon& polygon) override;
  void newFill(SRealPolygon& polygon) override;
};

} // namespace mapwerk
