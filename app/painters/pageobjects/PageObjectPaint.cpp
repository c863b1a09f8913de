#include "pageobjects/PageObjectPaint.h"

#include "Canvas.h"
#include "CanvasHelpers.h"
#include "PageObjectRecords.h"
#include "drawing/FenceView.h"
#include "drawing/StyledLines.h"
#include "model/FileLookup.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

int Trunc(double v) { return int(std::trunc(v)); }

// An output scale of the view (pixels of the sheet per screen pixel of the
// page's sizes); 1 where none is set.
double OutputScale(double scale) { return scale > 0.0 && std::isfinite(scale) ? scale : 1.0; }

plat::TRect PixelRect(const TFenceView& view, int left, int top, int right, int bottom) {
  const ::TRect r = view.Geo.FromPageToPixRect(::TRect{left, top, right, bottom});
  return plat::Rect(r.Left, r.Top, r.Right, r.Bottom);
}

// Percentage the rich text's font sizes are drawn at: the text scale (1.0
// while printing; on the screen the page's pixels per inch over the
// screen's, kept by the geometry when the window has not set its own)
// times the zoom.
int RichTextPercent(const TFenceView& view) {
  const double textScale = view.TextScale > 0.0 ? view.TextScale : view.Geo.RichTextScale;
  return Trunc(textScale * view.Geo.Zoom * 100.0);
}

// ofTemplate: the template's rectangles (the 3D view leaves those with a
// white fill unfilled).
void PaintRectangles(TFenceView& view, plat::Canvas& canvas, const std::vector<SRectangle>& list, bool ofTemplate) {
  for (const SRectangle& rect : list) {
    const plat::TRect r = PixelRect(view, rect.Left, rect.Top, rect.Right, rect.Bottom);
    canvas.Brush().Color = rect.FillColor;
    const bool fill = view.Variant.RectanglesFillByColour ? !ofTemplate || rect.FillColor != clWhite : rect.FillRect;
    if (fill) canvas.FillSolid(r, rect.FillColor);
    // The styled-line routine cuts the dashes; each piece is drawn solid.
    SetPen(canvas, rect.Pen.Color, Trunc(rect.Pen.Width * view.LineScale), plat::psSolidPen);
    DrawRectFrame(canvas, r.Left, r.Top, r.Right, r.Bottom, rect.Pen.Style, StyledLineTo);
  }
  canvas.Brush().Color = clWhite;
}

void PaintLines(TFenceView& view, plat::Canvas& canvas, const std::vector<SLine>& list) {
  for (const SLine& line : list) {
    const double x1 = view.Geo.FromPageToPixX(line.X1), x2 = view.Geo.FromPageToPixX(line.X2);
    const double y1 = view.Geo.FromPageToPixY(line.Y1), y2 = view.Geo.FromPageToPixY(line.Y2);
    const int w = Trunc(line.Pen.Width * view.LineScale);
    canvas.Pen().SetStyle(plat::psSolidPen);
    if (line.Arrow)
      DrawArrowLine(canvas, x1, x2, y1, y2, w, line.Pen.Style, line.Pen.Color, line.ArrowPosition ? 1 : 0,
                    Trunc(line.ArrowSize * view.LineScale));
    else
      DrawStyledLine(canvas, x1, x2, y1, y2, w, line.Pen.Style, line.Pen.Color);
  }
}

void PaintBitmaps(TFenceView& view, plat::Canvas& canvas, const std::vector<SBitmap>& list) {
  for (const SBitmap& bitmap : list) {
    // Only bitmap files are drawn.
    if (!bitmap.FileName.contains(QLatin1String("bmp")) && !bitmap.FileName.contains(QLatin1String("BMP")))
      continue;
    const QString file = PageBitmapFile(bitmap.FileName, view.BitmapFolder);
    if (file.isEmpty()) continue;
    const plat::TRect r = PixelRect(view, bitmap.Left, bitmap.Top, bitmap.Right, bitmap.Bottom);
    // Stretched over the rectangle in its own colours.
    FillPatternArea(canvas, file, r, clBlack, clWhite, 1.0, 100.0 * view.DeviceScaleX, 100.0 * view.DeviceScaleY,
                    false, false, false, 0.0, 0.0, SRCCOPY);
  }
}

// Whether the whole rich text fits into `box`: a box reaching much further
// down takes in no further line.
bool WholeTextFits(plat::Canvas& canvas, const plat::TRect& box, const QString& text, int percent, int reach) {
  plat::TRect deeper = box;
  deeper.Bottom = int(std::min<long long>(INT_MAX, static_cast<long long>(box.Bottom) + std::max(reach, box.Height())));
  return DrawRichTextScaled(canvas, box, text, false, percent) == DrawRichTextScaled(canvas, deeper, text, false, percent);
}

// The room of a framed paragraph's text: the frame less half a letter
// height on every side. The letter is measured in screen pixels: on a
// printed sheet or a picture of the page the room off the frame grows with
// the sheet's pixels per screen pixel (1 on the screen), so that the text
// has the room it has on the screen and its lines break at the same words.
// A sheet's letters are not quite the screen's: where the text does not fit
// whole into that room, it keeps less off the frame, in steps down to the
// lesser of a quarter of that room and half a letter height in the sheet's
// own pixels, rather than lose a line.
plat::TRect TextRoom(const TFenceView& view, plat::Canvas& canvas, const plat::TRect& frame, const QString& text,
                     int percent) {
  const double half = view.CharHeight * 0.5;
  const auto room = [&frame, half](double scaleX, double scaleY) {
    const int x = Trunc(half * scaleX), y = Trunc(half * scaleY);
    return plat::Rect(frame.Left + x, frame.Top + y, frame.Right - x, frame.Bottom - y);
  };
  const double scaleX = OutputScale(view.DeviceScaleX), scaleY = OutputScale(view.DeviceScaleY);
  const plat::TRect asOnScreen = room(scaleX, scaleY);
  if (!view.Printing) return asOnScreen;
  const int reach = view.Geo.PageRect().Height();
  if (WholeTextFits(canvas, asOnScreen, text, percent, reach)) return asOnScreen;
  const double leastX = std::min(1.0, scaleX * 0.25), leastY = std::min(1.0, scaleY * 0.25);
  for (const double part : {0.75, 0.5, 0.25}) {
    const plat::TRect less = room(std::max(leastX, scaleX * part), std::max(leastY, scaleY * part));
    if (WholeTextFits(canvas, less, text, percent, reach)) return less;
  }
  return room(leastX, leastY);
}

void PaintParagraphs(TFenceView& view, plat::Canvas& canvas, const std::vector<SParaText>& list) {
  if (list.empty()) return;
  const int savedAlign = canvas.TextAlign();
  canvas.SetTextAlign(plat::TA_LEFT | plat::TA_TOP);
  const int percent = RichTextPercent(view);
  for (const SParaText& para : list) {
    plat::TRect r = PixelRect(view, para.Left, para.Top, para.Right, para.Bottom);
    // There is no transparent paragraph: the background is always filled.
    canvas.FillSolid(r, para.BGColor);
    if (para.Frame) {
      SetPen(canvas, para.FrameColor, Trunc(para.FrameWidth * view.LineScale), plat::psSolidPen);
      DrawRectFrame(canvas, r.Left, r.Top, r.Right, r.Bottom, psSolid, StyledLineTo);
      r = TextRoom(view, canvas, r, para.Text, percent);
    }
    DrawRichTextScaled(canvas, r, para.Text, true, percent);
  }
  canvas.SetTextAlign(savedAlign);
  canvas.Font().Color = clBlack;
}

} // namespace

void PaintFenceRectangles(TFenceView& view, plat::Canvas& canvas) {
  PaintRectangles(view, canvas, view.Doc.Rectangles, false);
}
void PaintFenceLines(TFenceView& view, plat::Canvas& canvas) { PaintLines(view, canvas, view.Doc.Lines); }
void PaintFenceBitmap(TFenceView& view, plat::Canvas& canvas) { PaintBitmaps(view, canvas, view.Doc.Bitmaps); }
void PaintFenceParagraph(TFenceView& view, plat::Canvas& canvas) {
  PaintParagraphs(view, canvas, view.Doc.Paragraphs);
}

void PaintTemRectangles(TFenceView& view, plat::Canvas& canvas) {
  PaintRectangles(view, canvas, view.Doc.Template.Rectangles, true);
}
void PaintTemLines(TFenceView& view, plat::Canvas& canvas) { PaintLines(view, canvas, view.Doc.Template.Lines); }
void PaintTemBitmap(TFenceView& view, plat::Canvas& canvas) {
  PaintBitmaps(view, canvas, view.Doc.Template.Bitmaps);
}
void PaintTemParagraph(TFenceView& view, plat::Canvas& canvas) {
  PaintParagraphs(view, canvas, view.Doc.Template.Paragraphs);
}
