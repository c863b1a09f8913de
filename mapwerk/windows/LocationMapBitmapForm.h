#pragma once
// The table dialog of the map's pictures ("Bitmap Information"): the
// picture's file, its centre and size in map units, a preview and the frame
// that centre and size give. The file name "0" means no file.
#include "BitmapClass.h"
#include "MapTableDialogOf.h"

#include <QRect>

class QFrame;
class QLabel;
class QLineEdit;
class QTabWidget;

namespace mapwerk {

// Where the preview of a picture of w x h pixels goes in a box of
// boxW x boxH: unscaled and centred when it fits into the box less 4
// pixels, otherwise stretched to that size keeping its proportions.
QRect FitPreviewRect(int boxW, int boxH, int w, int h);

class TLocationMapBitmapForm : public TMapTableDialogOf<SDBitmap> {
public:
  explicit TLocationMapBitmapForm(QWidget* owner = nullptr);

  QTabWidget* PageControl;
  QLineEdit* FileName;
  QPushButton* FileNameBtn;
  QFrame* ScrollBox1;
  QLabel* PreviewImage;
  QLabel* ValueLeft;
  QLabel* ValueRight;
  QLabel* ValueTop;
  QLabel* ValueBottom;

  // The chooser's filter.
  static QString PictureFilter();

  void ShowCurrentRow() override;
  bool StoreCurrentRow() override;
  void FileNameBtnClick();
  // After an edit of a cell: the value labels from the cells.
  void GridSetEditText();
  void FitPreview();
  // Loads the named file into the preview; reports a file that is not a
  // readable picture. A name of "0" (or none) loads nothing.
  bool LoadPreview(const QString& fileName);

protected:
  void AppendNew() override;
  void ShowEmpty() override;

private:
  void emptyCells();
};

} // namespace mapwerk
