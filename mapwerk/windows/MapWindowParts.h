#pragma once
// The map's windows as the map document uses them: the dialogs, the entry
// form, the main-window lookup, the cursor reset and the printing that the
// document asks for through its services, and the status panels of a map
// window's status bar.
#include "DataMod.h"
#include "Messages.h"

#include <QString>
#include <functional>

class QStatusBar;

namespace mapwerk {

// Puts the map's dialogs and window services into the document's slots. The
// first call fills them; later calls leave them as they are (a test may have
// put its own answers there).
void InstallMapWindowParts();

// The top-level window named "MainForm" that is registered for messages; 0
// when there is none.
plat::HWND FindApplicationMainForm();

// Asks for a printer in the print dialog and prints the map on it; a
// cancelled dialog changes nothing.
void PrintLocationMap(TDataMod& document, TMapPicture& panel);

// Writes a status text into the label "Panel<n>" of the bar.
std::function<void(int panel, const QString& text)> StatusPanelWriter(QStatusBar* bar);

} // namespace mapwerk
