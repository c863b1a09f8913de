#pragma once
// The 3D view's display options: grid and axis switches, the label fonts
// with their colours, the borehole symbol colour and font, the cylinder and
// background colours, the outline pens, the colour dialog's custom colours
// and where the section labels stand. One record per view; the project's
// SceneState row keeps it between openings (the custom colours and the
// symbol colour excepted).
#include "Color.h"
#include "LogFont.h"
#include "VornPen.h"

#include <QString>
#include <array>

struct tagDisplayOptions {
  // Set once the user has confirmed the Display Options dialog; while clear,
  // the view derives the grid and axis switches from the template's axes.
  bool InitialState = false;
  bool ShowGrid = false;
  bool LowerXLabels = false;
  bool UpperXLabels = false;
  bool LowerZLabels = false;
  bool UpperZLabels = false;
  bool ElevAxis = false;
  bool ElevLabels = false;
  LOGFONTA AxesFont;
  TColor AxesFontColor = clBlack;
  LOGFONTA BoreholeFont;
  TColor BoreholeFontColor = clBlack;
  TColor BoreholeSymbolColor = clBlack;
  // Only its height (the negated symbol size) is edited.
  LOGFONTA BoreholeSymbolFont;
  // True exactly when BoreholeOutline's width is not 0.
  bool ShowBoreholeOutline = false;
  TColor BoreholeColor = clBlack;
  TColor BackgroundColor = clBlack;
  TVornPen BoreholeOutline;  // colour and width (the style is not used)
  TVornPen StrataOutline;
  // The colour dialog's custom colours, kept while the view is open.
  std::array<QString, 16> CustomColors;
  LOGFONTA XSecLabelFont;
  TColor XSecLabelFontColor = clBlack;
  int XSecLabelPos = 0;  // 0 none, 1 above the panel top, 2 below its bottom
};
