#pragma once
// The 3D view's "Line Properties" dialog: the colour and thickness (0 to 5)
// of one outline. The pen's line style is neither shown nor changed; a
// thickness of 0 means no line and shows as a white sample.
//
// Use: SetLineStyle with the pen's colour and width, run it with
// plat::ShowModal and, on mrOk, GetLineStyle into the pen.
#include "Color.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QSlider;
class TPenPreview;
class TShape;

namespace fence3d {

class TLineStyleForm : public QDialog {
  Q_OBJECT
public:
  explicit TLineStyleForm(QWidget* owner = nullptr);

  void SetLineStyle(TColor colour, int width);
  void GetLineStyle(TColor& colour, int& width) const;

  // The sample takes the swatch colour while the thickness is above 0, else white.
  void UpdatePreviewColour();
  void LineThicknessChange();
  // Opens the colour dialog on the swatch colour; Cancel keeps it.
  void ColourBtnClick();
  void BitBtn1Click();

  QSlider* LineThickness;
  QLabel* ThicknessLabel;  // "Thickness"
  QLabel* MinLabel;
  QLabel* MaxLabel;
  TShape* ColourPreview;
  QPushButton* ColourBtn;
  TPenPreview* LinePreview;
  QPushButton* OkBtn;
  QPushButton* CancelBtn;
  QPushButton* BitBtn1;

protected:
  void showEvent(QShowEvent* event) override;
};

} // namespace fence3d
