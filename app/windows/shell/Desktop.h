#pragma once
// The main window's toolbar layout and the custom colours every colour
// dialog of the program shares, kept between runs.
#include "CustomColors.h"

#include <QString>
#include <array>

class QMainWindow;
struct TPrefer;

// The colour dialogs' custom colours (QColorDialog's, which plat::ChooseColor
// shows) are the one list every colour dialog shares during a run; the
// block's CustomColors is its stored form.
//
// Restores the toolbar layout of the window (group "Toolbar"), reads the
// sixteen custom colours into the block and hands them to the colour
// dialogs. Missing values leave the toolbars where the window placed them
// and the colours at their defaults.
void LoadDesktop(QMainWindow& window, TPrefer& prefs);
// Stores the toolbar layout (a collapsed section or template toolbar is
// stored hidden) and the sixteen custom colours, taken first from the
// colour dialogs into the block.
void SaveDesktop(QMainWindow& window, TPrefer& prefs);

