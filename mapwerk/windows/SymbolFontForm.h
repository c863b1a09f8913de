#pragma once
// The "Symbol Font Properties" dialog: colour and point size of the font in
// which the map draws borehole symbols, and of the font for selected
// boreholes' symbols. The two colours must differ.
#include "CustomColors.h"
#include "Prefer.h"
#include "VornFont.h"

#include <QDialog>

class QComboBox;
class QPushButton;
class TShape;

namespace mapwerk {

class TSymbolFontForm : public QDialog {
  Q_OBJECT
public:
  explicit TSymbolFontForm(QWidget* owner = nullptr);

  // Filled by the caller before showing, read back after OK.
  TVornFont SymbolFont;
  TVornFont SelSymbolFont;
  TPrefer Prefs; // only its custom colours are used (and updated)

  QComboBox* FontSize;
  QPushButton* ColorBtn;
  TShape* ColorRect;
  QComboBox* SelFontSize;
  QPushButton* SelColorBtn;
  TShape* SelColorRect;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
  QPushButton* HelpBtn;

  void FormActivate();
  void ColorBtnClick();
  void SelColorBtnClick();
  void OKBtnClick();
  void HelpBtnClick();

  // The point size typed in a size box: leading blanks, an optional sign,
  // digits; no digits read as 0. A size that is not even from 6 to 20 gives
  // the fallback.
  static int SizeFromText(const QString& text, int fallback);

protected:
  void showEvent(QShowEvent* event) override;

private:
  void chooseColor(TShape* rect);
};

// Shows the form modally; true after OK, with both fonts (colour and size)
// and the settings copy (its custom colours) updated. After Cancel nothing
// is changed.
bool EditSymbolFonts(TVornFont& symbolFont, TVornFont& selSymbolFont, TPrefer& settings, QWidget* owner = nullptr);


} // namespace mapwerk
