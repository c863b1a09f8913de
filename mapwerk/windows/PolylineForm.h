#pragma once
// The table dialog of the map's polylines ("Edit Polylines").
#include "PolyLineClass.h"
#include "PolyTableForm.h"

namespace mapwerk {

class TPolylineForm : public TPolyTableForm<SRealPolyline> {
public:
  explicit TPolylineForm(QWidget* owner = nullptr);
  // One for all polyline dialogs, kept from one opening to the next.
  static int SelectedRow;
  int& SelectedPointRow() override { return SelectedRow; }
};

} // namespace mapwerk
