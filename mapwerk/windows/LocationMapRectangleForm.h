#pragma once
// The table dialog of the map's rectangles ("Edit Rectangles"), which the
// ellipses' dialog shares: one record at a time, its frame in map units in
// the grid, the border pen and the fill colour.
#include "MapTableDialogOf.h"
#include "Prefer.h"
#include "RectangleClass.h"

class QTabWidget;
class TEditPenDialog;
class TPenPreview;
class TShape;

namespace mapwerk {

class TLocationMapRectangleForm : public TMapTableDialogOf<SDRectangle> {
public:
  explicit TLocationMapRectangleForm(QWidget* owner = nullptr);

  // Its custom colours seed the colour chooser (the rectangle collection
  // leaves them empty).
  TPrefer Prefs;

  QTabWidget* PageControl;
  TPenPreview* LinePreview;
  QPushButton* LineStyleBtn;
  TShape* FillColorRect;
  QPushButton* FillColorBtn;
  TEditPenDialog* EditPenDialog;

  void ShowCurrentRow() override;
  bool StoreCurrentRow() override;
  void LineStyleBtnClick();
  void FillColorBtnClick();

protected:
  // noun: "rectangle" or "ellipse"; page: the tab page's caption.
  TLocationMapRectangleForm(QWidget* owner, const QString& caption, const QString& page, const QString& noun,
                            plat::HelpContext helpContext);
  void AppendNew() override;
  void ShowEmpty() override;

private:
  void showDefaults();
};

} // namespace mapwerk
