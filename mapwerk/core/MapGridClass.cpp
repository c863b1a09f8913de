#include "MapGridClass.h"

#include "FontRec.h"
#include "LocationMapLine.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>
#include <optional>
#include <utility>

namespace mapwerk {

namespace {

int Trunc(double v) { return int(std::trunc(v)); }

// Runs f for every value of the series that starts at (trunc(min) div
// trunc(step)) x step and grows by step while it does not exceed max. A
// step whose whole part is not positive has no series.
template <class F> void ForSeries(float min, float max, float step, F&& f) {
  const long long whole = (long long)std::trunc(double(step));
  if (whole <= 0 || !std::isfinite(min) || !std::isfinite(max)) return;
  const long long first = (long long)std::trunc(double(min)) / whole;
  float v = float(double(first) * double(step));
  for (int n = 0; v <= max && n < 100000; ++n) {
    f(v);
    const float next = v + step;
    if (!(next > v)) break; // the step no longer counts at this magnitude
    v = next;
  }
}

// The label text of a tic: general format, up to 15 significant digits.
QString FloatToStr(float v) {
  QString s = QString::number(double(v), 'g', 15);
  s.replace(QLatin1Char('e'), QLatin1Char('E'));
  return s;
}

// Labels along one axis, in the order they are drawn: a label whose extent
// along the axis would overlap the last one drawn (or come closer than gap)
// is left out, so that crowded tics stay readable.
class LabelRow {
public:
  // [from, to): the label's extent along the axis, in output pixels.
  bool Takes(int from, int to, int gap) {
    if (from > to) std::swap(from, to);
    if (any_ && from < last_.second + gap && to + gap > last_.first) return false;
    any_ = true;
    last_ = {from, to};
    return true;
  }

private:
  bool any_ = false;
  std::pair<int, int> last_;
};

} // namespace

void TMapGridClass::TakeArguments(double unitsPerPixel, const TMapClass& map, plat::TRect pageRect, double minHor,
                                  double maxHor, double minVert, double maxVert, SOutputScale scale, float zoom) {
  UnitsPerPixel = unitsPerPixel;
  MapCopy = map;
  PageRect = pageRect;
  MinHor = minHor;
  MaxHor = maxHor;
  MinVert = minVert;
  MaxVert = maxVert;
  OutputScale = scale;
  Zoom = zoom;
  PenFactor = std::trunc(double(Zoom) * OutputScale.PenScale);
  if (PenFactor == 0.0) PenFactor = 1.0;
}

void TMapGridClass::Setup(double unitsPerPixel, const TMapClass& map, TMapPicture&, plat::Canvas&,
                          plat::TRect pageRect, double minHor, double maxHor, double minVert, double maxVert,
                          SOutputScale scale, float zoom) {
  TakeArguments(unitsPerPixel, map, pageRect, minHor, maxHor, minVert, maxVert, scale, zoom);
  ComputeFrame();
}

plat::TRect TMapGridClass::FrameRect(int margin) const {
  return {FrameLeft - margin, FrameTop - margin, FrameRight + margin, FrameBottom + margin};
}

int TMapGridClass::WorldToPixel(double v, bool isX) const {
  if (UnitsPerPixel == 0.0) return 0;
  const double p = isX ? (v - MinHor) / UnitsPerPixel + PageRect.Left : PageRect.Bottom - (v - MinVert) / UnitsPerPixel;
  if (!std::isfinite(p) || std::fabs(p) > 2147483647.0) return 0;
  return Trunc(p);
}

double TMapGridClass::PixelToWorld(int p, bool isX) const {
  return isX ? (p - PageRect.Left) * UnitsPerPixel + MinHor : (PageRect.Bottom - p) * UnitsPerPixel + MinVert;
}

int TMapGridClass::OutX(double v) const { return Trunc(WorldToPixel(v, true) * OutputScale.ScaleX + OutputScale.OffsetX); }
int TMapGridClass::OutY(double v) const { return Trunc(WorldToPixel(v, false) * OutputScale.ScaleY + OutputScale.OffsetY); }

void TMapGridClass::ComputeFrame() {
  FrameLeft = OutX(MapCopy.MinHorValue);
  FrameRight = OutX(MapCopy.MaxHorValue);
  FrameTop = OutY(MapCopy.MaxVertValue);
  FrameBottom = OutY(MapCopy.MinVertValue);
}

LOGFONT TMapGridClass::RotatedLogFont(const plat::TFont& font, int angle) {
  LOGFONT lf;
  lf.lfHeight = font.Height;
  lf.lfWidth = 0;
  lf.lfEscapement = angle * 10;
  lf.lfOrientation = angle * 10;
  lf.lfWeight = font.Bold() ? 700 : 400;
  lf.lfItalic = font.Italic() ? 1 : 0;
  lf.lfUnderline = font.Underline() ? 1 : 0;
  lf.lfStrikeOut = font.StrikeOut() ? 1 : 0;
  lf.lfCharSet = 1; // DEFAULT_CHARSET
  SetLogFontFaceName(lf, font.Name);
  return lf;
}

void TMapGridClass::DrawGrid(double unitsPerPixel, const TMapClass& map, TMapPicture&, plat::Canvas& canvas,
                             plat::TRect pageRect, double minHor, double maxHor, double minVert, double maxVert,
                             SOutputScale scale, float zoom) {
  if (unitsPerPixel < 0.001 || unitsPerPixel > 100000000.0) return;
  TakeArguments(unitsPerPixel, map, pageRect, minHor, maxHor, minVert, maxVert, scale, zoom);
  const float savedMaxHor = MapCopy.MaxHorValue, savedMaxVert = MapCopy.MaxVertValue;
  if (FrameMode) {
    FrameLeft = PageRect.Left;
    FrameRight = PageRect.Right - 1;
    FrameTop = PageRect.Top;
    FrameBottom = PageRect.Bottom - 1;
    MapCopy.MaxHorValue = float(PixelToWorld(FrameRight, true));
    MapCopy.MaxVertValue = float(PixelToWorld(FrameTop, false));
  }
  if (ShowGridLines) DrawGridLines(canvas);
  if (ShowAxes) DrawAxes(canvas);
  if (FrameMode) {
    MapCopy.MaxHorValue = savedMaxHor;
    MapCopy.MaxVertValue = savedMaxVert;
  }
}

void TMapGridClass::DrawGridLines(plat::Canvas& canvas) {
  canvas.SelectClipRgn(plat::CreateRectRgn(FrameLeft, FrameTop, FrameRight, FrameBottom));
  const TVornPen& pen = MapCopy.GridPen;
  const int width = Trunc(pen.Width * OutputScale.PenScale);
  canvas.Pen().SetMode(plat::pmCopy);
  canvas.Pen().SetStyle(pen.Style);
  canvas.Pen().SetWidth(width);
  canvas.Pen().SetColor(pen.Color);
  ForSeries(MapCopy.MinVertValue, MapCopy.MaxVertValue, MapCopy.VertSpacing, [&](float v) {
    const int y = OutY(v);
    DrawLocationMapLine(canvas, FrameLeft, FrameRight, y, y, width, pen.Style, pen.Color);
  });
  ForSeries(MapCopy.MinHorValue, MapCopy.MaxHorValue, MapCopy.HorSpacing, [&](float v) {
    const int x = OutX(v);
    DrawLocationMapLine(canvas, x, x, FrameTop, FrameBottom, width, pen.Style, pen.Color);
  });
  canvas.ClearClipRgn();
}

plat::TFont TMapGridClass::AxisLabelFont(const plat::TFont& base, const TVornFont& axisFont, float zoom) {
  plat::TFont f = base;
  FontFromFontRec(axisFont, f);
  f.SetSize(std::max(1, Trunc(axisFont.Size * double(zoom))));
  return f;
}

void TMapGridClass::DrawAxes(plat::Canvas& canvas) {
  // Tic lengths are screen pixels; on paper they grow with the output scale
  // as the fonts and pens do.
  const double out = OutputScale.ScaleY > 0.0 ? OutputScale.ScaleY : 1.0;
  const double M = FrameMode ? 4.0 * Zoom * out : std::trunc(7.0 * Zoom * out);
  const double N = FrameMode ? 2.0 * Zoom * out : std::trunc(4.0 * Zoom * out);

  canvas.SelectClipRgn(plat::CreateRectRgn(FrameLeft, FrameTop, FrameRight + 1, FrameBottom + 1));
  const TVornFont& axisFont = MapCopy.AxisFont;
  plat::TFont font = canvas.Font();
  font.PixelsPerInch = OutputFontResolution(OutputScale);
  FontFromFontRec(axisFont, font);
  canvas.SetFont(font);
  // Labels go over the map without a background of their own.
  canvas.Brush().Color = axisFont.Color;
  canvas.Brush().Style = plat::bsClear;
  canvas.Pen().SetMode(plat::pmCopy);
  canvas.SetTextAlign(plat::TA_CENTER | plat::TA_TOP);

  const int W = FrameMode ? 1 : Trunc(MapCopy.AxisPen.Width * PenFactor);
  const TColor axisColor = MapCopy.AxisPen.Color;
  const std::uint8_t axisStyle = MapCopy.AxisPen.Style == 5 ? 0 : MapCopy.AxisPen.Style;
  canvas.Pen().SetStyle(plat::psSolidPen);
  if (MapCopy.HorAxis) {
    DrawLocationMapLine(canvas, FrameLeft, FrameRight, FrameBottom, FrameBottom, W, axisStyle, axisColor);
    DrawLocationMapLine(canvas, FrameLeft, FrameRight, FrameTop, FrameTop, W, axisStyle, axisColor);
  }
  if (MapCopy.VertAxis) {
    DrawLocationMapLine(canvas, FrameLeft, FrameLeft, FrameBottom, FrameTop, W, axisStyle, axisColor);
    DrawLocationMapLine(canvas, FrameRight, FrameRight, FrameBottom, FrameTop, W, axisStyle, axisColor);
  }

  canvas.Pen().SetColor(clBlack);
  canvas.Pen().SetWidth(Trunc(PenFactor));
  canvas.Pen().SetStyle(plat::psSolidPen);
  font = canvas.Font();
  font.Color = axisFont.Color;
  canvas.SetFont(font);
  auto tic = [&](double x1, double x2, double y1, double y2) { DrawLocationMapLine(canvas, x1, x2, y1, y2, W, 0, axisColor); };
  // The labels' font (the axis font at the zoomed size), the gap kept
  // between labels and the labels' height: the same for every label, found
  // with the first one.
  struct LabelFont {
    plat::TFont font;
    int gap = 0, height = 0;
  };
  std::optional<LabelFont> label;
  auto labelFont = [&]() -> const LabelFont& {
    if (!label) {
      label.emplace();
      label->font = AxisLabelFont(canvas.Font(), axisFont, Zoom);
      canvas.SetFont(label->font);
      label->gap = canvas.TextWidth(QStringLiteral(" "));
      label->height = canvas.TextHeight(QString());
    } else {
      canvas.SetFont(label->font);
    }
    return *label;
  };

  if (MapCopy.HorAxis) {
    LabelRow labels;
    ForSeries(MapCopy.MinHorValue, MapCopy.MaxHorValue, MapCopy.HorAxisMajTic, [&](float v) {
      const int x = OutX(v);
      tic(x, x, FrameBottom, Trunc(FrameBottom - M));
      tic(x, x, FrameTop, Trunc(FrameTop + M));
      if (!ShowAxisLabels) return;
      const QString text = FloatToStr(v);
      const LabelFont& lf = labelFont();
      // Centred on the tic; one left out where it would run into the last.
      const int w = canvas.TextWidth(text);
      if (x + w / 2 < FrameLeft || x - w / 2 > FrameRight) return; // wholly outside the frame
      if (!labels.Takes(x - w / 2, x + w - w / 2, lf.gap)) return;
      const int g = lf.height / 3;
      canvas.TextOut(x, Trunc(FrameTop + M) + g, text);
      canvas.TextOut(x, Trunc(Trunc(FrameBottom - M) - 3.5 * g), text);
    });
    ForSeries(MapCopy.MinHorValue, MapCopy.MaxHorValue, MapCopy.HorAxisMinTic, [&](float v) {
      const int x = OutX(v);
      tic(x, x, FrameBottom, Trunc(FrameBottom - N));
      tic(x, x, FrameTop, Trunc(FrameTop + N));
    });
  }
  if (MapCopy.VertAxis) {
    LabelRow labels;
    // The turned font, made with the first label drawn.
    struct TurnedFont {
      TurnedFont(const plat::TFont& upright, QPaintDevice* device)
          : font(upright), qfont((AssignLogFont(font, RotatedLogFont(upright, 90)), font.ToQFont(device))),
            metrics(qfont, device), angle(font.Escapement / 10.0) {}
      plat::TFont font;
      QFont qfont;
      QFontMetrics metrics;
      double angle; // degrees, counter-clockwise
    };
    std::optional<TurnedFont> turned;
    ForSeries(MapCopy.MinVertValue, MapCopy.MaxVertValue, MapCopy.VertAxisMajTic, [&](float v) {
      const int y = OutY(v);
      tic(FrameLeft, Trunc(FrameLeft + M), y, y);
      tic(FrameRight, Trunc(FrameRight - M), y, y);
      if (!ShowAxisLabels) return;
      const QString text = FloatToStr(v);
      const LabelFont& lf = labelFont();
      // Reading upward, centred on the tic; one left out where it would run into the last.
      const int length = canvas.TextWidth(text);
      if (y + length / 2 < FrameTop || y - length / 2 > FrameBottom) return; // wholly outside the frame
      if (!labels.Takes(y - length / 2, y + length - length / 2, lf.gap)) return;
      const int g = lf.height / 2;
      // The label font turned by 90 degrees: the labels read upward.
      if (!turned) turned.emplace(lf.font, canvas.Device());
      canvas.SetFont(turned->font);
      QPainter& p = canvas.Painter();
      const int w = turned->metrics.horizontalAdvance(text);
      for (int x : {FrameLeft + g, FrameRight - 3 * g}) {
        p.save();
        p.translate(x, y);
        p.rotate(-turned->angle);
        p.setFont(turned->qfont);
        p.setPen(plat::ToQColor(turned->font.Color));
        p.drawText(QPoint(-w / 2, turned->metrics.ascent()), text); // centred on the tic, top at the reference point
        p.restore();
      }
    });
    ForSeries(MapCopy.MinVertValue, MapCopy.MaxVertValue, MapCopy.VertAxisMinTic, [&](float v) {
      const int y = OutY(v);
      tic(FrameLeft, Trunc(FrameLeft + N), y, y);
      tic(FrameRight, Trunc(FrameRight - N), y, y);
    });
  }
  canvas.SetTextAlign(plat::TA_LEFT | plat::TA_TOP);
  canvas.ClearClipRgn();
}

} // namespace mapwerk
