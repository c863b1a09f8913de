#pragma once
// The display options of one 3D view: which grid and axis labels are shown,
// the label fonts with their colours, the borehole and background colours,
// the outline pens, the custom colours of the colour dialog and where the
// section labels stand. The view holds one; the display-options dialog edits
// a copy. Filled from the preferences and the template before the project's
// stored state overwrites what it holds.
#include "Color.h"
#include "LogFont.h"
#include "VornPen.h"

#include <QString>
#include <array>
#include <cstdint>

struct tagDisplayOptions {
  // Set once the user confirmed the display-options dialog; while clear the
  // grid switches follow the template's axes when the view opens.
  bool InitialState = false;
  bool ShowGrid = false;
  bool LowerXLabels = false;
  bool UpperXLabels = false;
  bool LowerZLabels = false;
  bool UpperZLabels = false;
  bool ElevAxis = false;
  bool ElevLabels = false;
  LOGFONT AxesFont;
  TColor AxesFontColor = 0;
  LOGFONT BoreholeFont;
  TColor BoreholeFontColor = 0;
  TColor BoreholeSymbolColor = 0;
  LOGFONT BoreholeSymbolFont; // only its height (the negated symbol size) is edited
  bool ShowBoreholeOutline = false; // true exactly when BoreholeOutline.Width is not 0
  TColor BoreholeColor = 0;
  TColor BackgroundColor = 0;
  TVornPen BoreholeOutline; // colour and width (the style is not used)
  TVornPen StrataOutline;
  std::array<QString, 16> CustomColors; // kept while the view is open, never stored
  LOGFONT XSecLabelFont;
  TColor XSecLabelFontColor = 0;
  std::int32_t XSecLabelPos = 0; // 0 none, 1 top, 2 bottom
};
