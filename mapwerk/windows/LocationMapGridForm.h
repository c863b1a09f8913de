#pragma once
// The "Location Map Setup" dialog: scale and units, the saved extent, grid,
// axes, the pens and label font of the section paths and the label offset.
// It works on copies of the map transform and of the path collection, which
// the caller takes back after OK; it can also fit a scale and an extent to
// the boreholes and paths.
#include "CrossSectionClass.h"
#include "MapRecords.h"
#include "MapClass.h"

#include <QDialog>
#include <vector>

class QLabel;
class QPushButton;
class QLineEdit;
class QTabWidget;
class TFloatEdit;
class TPenPreview;
class TRadioGroup;
class TEditPenDialog;

namespace mapwerk {

class TMapImage;

class TLocationMapGridForm : public QDialog {
  Q_OBJECT
public:
  TLocationMapGridForm(QWidget* owner, TMapImage* drawingImage, TMapClass map, plat::TRect plotRect,
                       std::vector<SLog> boreholes);

  // The copies the dialog edits.
  TMapClass MapData;
  TCrossSectionClass PathData; // filled by the caller after construction
  plat::TRect PlotRect;
  std::vector<SLog> Boreholes;
  TMapImage* DrawingImage = nullptr;

  QTabWidget* PageControl;
  // "Scale /Units"
  TRadioGroup* InputUnitsGroup;
  TRadioGroup* DisplayUnitsGroup;
  TRadioGroup* ScaleType;
  QLabel* ScaleLabel;
  TFloatEdit* MapScale;
  QLabel* UnitsLabel;
  QPushButton* AutoScale;
  // "Grid /  Map "
  TRadioGroup* ShowLocationMapGroup;
  QLabel* MapHMinLabel;
  QLabel* MapHMaxLabel;
  QLabel* MapVMinLabel;
  QLabel* MapVMaxLabel;
  TFloatEdit* MinHorValue;
  TFloatEdit* MaxHorValue;
  TFloatEdit* MinVertValue;
  TFloatEdit* MaxVertValue;
  TRadioGroup* GridGroup;
  QLabel* HorzLabel;
  QLabel* VertLabel;
  TFloatEdit* HorSpacing;
  TFloatEdit* VertSpacing;
  QPushButton* GridLineStyleBtn;
  TPenPreview* GridLinePreview;
  // "Axis"
  TRadioGroup* HorAxisGroup;
  QLabel* HorMinTicLabel;
  QLabel* HorMaxTicLabel;
  TFloatEdit* HorMinTic;
  TFloatEdit* HorMajTic;
  TRadioGroup* VertAxisGroup;
  QLabel* VertMinTicLabel;
  QLabel* VertMaxTicLabel;
  TFloatEdit* VertMinTic;
  TFloatEdit* VertMajTic;
  QPushButton* AxisLineStyleBtn;
  TPenPreview* AxisLinePreview;
  QPushButton* AxisFontBtn;
  // "Fence Line"
  QPushButton* SelectedFenceBtn;
  TPenPreview* SelectedFenceLinePreview;
  QPushButton* FenceLineBtn;
  TPenPreview* FenceLinePreview;
  TFloatEdit* xOffset;
  QPushButton* FenceFontBtn;
  // "DXF"
  QPushButton* DXFFileBtn;
  QLineEdit* DXFFile;

  QPushButton* OkBtn;
  QPushButton* Cancel;
  QPushButton* HelpBtn;
  TEditPenDialog* EditPenDialog;

  // The fonts chosen on the two font buttons (colour kept from the record).
  TVornFont AxisFontRec;
  TVornFont FenceFontRec;

  void FormActivate();
  void FillControls();
  void StoreControls();
  void OkBtnClick();
  void AutoScaleClick();
  // The rounded fit scale for an extent, by the current scale setting and units.
  double FitScale(double minX, double maxX, double minY, double maxY);
  void SetDefaultSpacings();
  void ScaleTypeClick();
  void InputUnitsGroupClick();
  void ShowLocationMapGroupClick();
  void GridGroupClick();
  void AxisGroupClick();
  void EditPen(TVornPen& pen, TPenPreview* preview);
  void ChooseFont(QPushButton* button, TVornFont& font);

  // The scale rounding: one digit as is, two digits with the fraction, three
  // to nine digits down to the two leading digits.
  static double RoundScale(double scale);

protected:
  void showEvent(QShowEvent* event) override;
};

// Runs the setup dialog for the map window's command: on OK the document
// takes an undo snapshot and the edited settings, the view returns to the
// saved extent at the stored scale and the map is redrawn.
class TDataMod;
bool RunLocationMapSetup(QWidget* owner, TDataMod& document, TMapImage& panel, SOutputScale outputScale);

} // namespace mapwerk
