#pragma once
// The output scaling records of a print: screen pixel positions become
// printer positions.
#include "MapTypes.h"

#include "Canvas.h"

namespace mapwerk {

// Printer and screen resolutions in pixels per logical inch, the printer's
// unprintable offsets in printer pixels.
SOutputScale PrinterOutputScale(int printerDpiX, int printerDpiY, int offsetX, int offsetY, int screenDpiX,
                                int screenDpiY);

// The output scaling record that lays area (picture pixels) onto a printable
// area of pageWidth x pageHeight printer pixels: as large as it fits, in the
// proportions it has on screen, centred; pens and texts scale with it.
SOutputScale PageOutputScale(const plat::TRect& area, int printerDpiX, int printerDpiY, int pageWidth, int pageHeight,
                             int screenDpiX, int screenDpiY);

} // namespace mapwerk
