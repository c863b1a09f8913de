#pragma once
// The page painted for export: onto an image of a chosen number of pixels
// (a bitmap file, the clipboard) or into an enhanced metafile. The page is
// painted as for printing, on a sheet of that many pixels: the white page
// with a one-pixel black frame and everything on it scaled from the page at
// 100 % to the sheet, so that the picture looks like the screen page at any
// size and whatever zoom the window shows. The view is put back as it was
// afterwards, however the painting ends.
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QSizeF>

class QPaintDevice;
class TFenceView;
struct SPage;

// The page's size in pixels when the user does not choose one: 100 pixels
// per centimetre of a metric page, 100 per inch of one in inches or feet,
// each side truncated (a Letter page gives 850 x 1100).
QSize DefaultPagePixels(const SPage& page);

// The page's size on paper in millimetres.
QSizeF PageMillimetres(const SPage& page);

// A white image of `pixels` for the page, with the resolution the page has
// at that size; a null image when it cannot be made (PageRasterFits, memory).
QImage NewPageImage(const SPage& page, QSize pixels);

// Paints the view's page onto the device, over the whole of it. False when
// the page could not be painted (not enough resources); the window is not
// asked to zoom out for it, the caller reports it.
bool PaintPageForExport(TFenceView& view, QPaintDevice& device);

// The page as an enhanced metafile of `pixels`; false (and `file` empty)
// when it could not be painted.
bool PaintPageMetafile(TFenceView& view, QSize pixels, QByteArray& file);
