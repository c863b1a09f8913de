#pragma once
// The main window's toolbar layout and the custom colours every colour
// dialog of the program shares, kept between runs.
#include <QString>
#include <array>

class QMainWindow;
struct TPrefer;

// Restores the toolbar layout of the window (group "Toolbar") and reads the
// sixteen custom colours into the block. Missing values leave the toolbars
// where the window placed them and the colours at their defaults.
void LoadDesktop(QMainWindow& window, TPrefer& prefs);
// Stores the toolbar layout (a collapsed section or template toolbar is
// stored hidden) and the sixteen custom colours.
void SaveDesktop(QMainWindow& window, const TPrefer& prefs);

// Hands the block's custom colours to the colour dialogs before one opens,
// and takes the dialog's custom colours back after the user confirmed.
void PutCustomColors(const std::array<QString, 16>& colors);
void TakeCustomColors(std::array<QString, 16>& colors);
