#pragma once
// The output scaling record of a print: screen pixel positions become the
// matching printer positions.
#include "MapTypes.h"

namespace mapwerk {

// Printer and screen resolutions in pixels per logical inch, the printer's
// unprintable offsets in printer pixels.
SOutputScale PrinterOutputScale(int printerDpiX, int printerDpiY, int offsetX, int offsetY, int screenDpiX,
                                int screenDpiY);

} // namespace mapwerk
