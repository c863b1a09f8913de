#pragma once
// What the table dialogs of the map's polylines and polygons share: one
// object at a time, one grid row per vertex, the pen. Insert Point and Delete
// Point work on the vertex of the grid row the user selected last.
#include "MapTableDialogOf.h"
#include "PolygonClass.h"
#include "PolyLineClass.h"
#include "Prefer.h"

class TEditPenDialog;
class TPenPreview;
class TShape;

namespace mapwerk {

// The vertex grid, pen and vertex buttons both dialogs share. Record is
// SRealPolyline or SRealPolygon (vertex list Points, pen Pen).
template <class Record> class TPolyTableForm : public TMapTableDialogOf<Record> {
public:
  TPenPreview* LinePreview;
  QPushButton* LineStyleBtn;
  QPushButton* InsertPointBtn;
  QPushButton* DeletePointBtn;
  TEditPenDialog* EditPenDialog;

  void ShowCurrentRow() override;
  bool StoreCurrentRow() override;
  void LineStyleBtnClick();
  void InsertPointBtnClick();
  void DeletePointBtnClick();
  void GridSelectCell(int column, int row);
  // The grid row the vertex buttons act on.
  virtual int& SelectedPointRow() = 0;

protected:
  TPolyTableForm(QWidget* owner, const QString& caption, plat::HelpContext helpContext);
  void AppendNew() override;
  void ShowEmpty() override;
  // The polygon's fill swatch: shown, taken by the store, set by Insert.
  virtual void showFill(const Record*) {}
  virtual void storeFill(Record&) {}
  virtual void newFill(Record&) {}
  // Takes the cells that hold numbers into the object's vertices.
  void takeCellEdits(Record& object);
};

} // namespace mapwerk
