#pragma once
// The one entry point that repaints a page: background, shadow and frame,
// the section drawing (strata, faults, boreholes, crossing sections, the
// edited line), the template blocks, the header values and the page objects.
// On the screen (canvas null) the page is painted into a raster kept in
// view.Screen, and view.Picture records the same page as a metafile when it
// is asked for; for printing it is drawn straight onto the printer canvas.
class TFenceView;
namespace plat {
class Canvas;
}

void PaintPage(TFenceView& view, plat::Canvas* canvas, bool printing, float scale);

// Whether a raster of the page of `width` x `height` pixels may be made (the
// screen's page, an exported bitmap): each side at most 32767 pixels and
// 2^29 pixels in all, so that one image can hold it.
bool PageRasterFits(int width, int height);

// Shows, after the paint, the read errors the paints met (each text once for
// the view) and the fault of the last failed paint once, and then lowers the
// zoom (ZoomOut) until the page can be made or the zoom goes no lower.
// Does nothing when no paint met a fault.
void ReportPaintFault(TFenceView& view);
