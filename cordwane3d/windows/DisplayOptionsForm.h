#pragma once
// The 3D view's "Display Options" dialog: edits a copy of the view's display
// options (grid and axis labels, label fonts, section-label position,
// borehole, symbol and background colours, symbol size, outline pens).
//
// Use: copy the view's record into Options, run the form with
// plat::ShowModal and, on mrOk, copy Options back. Fonts and switches reach
// Options only through OK; Cancel leaves the caller's record untouched
// whatever was chosen meanwhile.
#include "Canvas.h"
#include "DisplayOptions.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TPenPreview;
class TShape;

namespace fence3d {

class TDisplayOptionsForm : public QDialog {
  Q_OBJECT
public:
  explicit TDisplayOptionsForm(QWidget* owner = nullptr);

  tagDisplayOptions Options;

  // Sets the controls from Options; runs when the form is shown.
  void FormActivate();
  void OkBtnClick();
  void ShowGridClick();
  void ElevAxisClick();
  void XSecNoneClick();
  void BackgroundBtnClick();
  void BoreholeColourBtnClick();
  void SymbolColorBtnClick();
  void BoreholeLineBtnClick();
  void StrataLineBtnClick();
  void AxesFontBtnClick();
  void BoreholeFontBtnClick();
  void XSecLabelFontBtnClick();
  void BitBtn1Click();

  // The fonts the three font buttons show.
  plat::TFont AxesBtnFont, BoreholeBtnFont, XSecLabelBtnFont;

  QGroupBox* GroupBox1;
  QCheckBox* ShowGrid;
  QCheckBox* LowerXLabel;
  QCheckBox* UpperXLabel;
  QCheckBox* LowerZLabel;
  QCheckBox* UpperZLabel;
  QCheckBox* ElevAxis;
  QCheckBox* ElevLabel;
  QPushButton* AxesFontBtn;
  QPushButton* BackgroundBtn;
  TShape* BkColorBox;
  QPushButton* StrataLineBtn;
  TPenPreview* StrataOutlinePreview;
  QGroupBox* GroupBox2;
  QPushButton* BoreholeFontBtn;
  QPushButton* BoreholeColourBtn;
  TShape* BoreholeColorBox;
  QPushButton* BoreholeLineBtn;
  TPenPreview* BoreholeOutlinePreview;
  QPushButton* SymbolColorBtn;
  TShape* SymbolBox;
  QLabel* Label1;
  QSpinBox* SymbolSizeSpin;
  QGroupBox* GroupBox3;
  QRadioButton* XSecTop;
  QRadioButton* XSecBottom;
  QRadioButton* XSecNone;
  QPushButton* XSecLabelFontBtn;
  QPushButton* OkBtn;
  QPushButton* CancelBtn;
  QPushButton* BitBtn1;

protected:
  void showEvent(QShowEvent* event) override;

private:
  // The colour dialog on a swatch, with the record's custom colours; true
  // and the swatch set when the user chose a colour.
  bool ChooseSwatchColour(TShape& swatch);
  // The line-properties dialog on an outline pen; true when confirmed.
  bool EditOutline(TVornPen& pen, TPenPreview& preview);
  void ChooseFont(plat::TFont& font, QPushButton& button);
};

// Shows an outline pen in a preview: its colour at its width, white when the
// width is 0 (no line).
void ShowOutline(TPenPreview& preview, const TVornPen& pen);

// A font button's font from a stored logical font and its colour (size in
// points from the height's magnitude), and back: the face, the negated
// point size, weight 700 or 400, italic and underline 1 or 0; the other
// members of `font` stay.
plat::TFont ButtonFontFromLogFont(const LOGFONTA& font, TColor colour);
void LogFontFromButtonFont(const plat::TFont& button, LOGFONTA& font, TColor& colour);

} // namespace fence3d
