/*
 * Turns map units into picture pixels and back through DrawRect, the extent in force and
 * UnitsPerPixel, and adjusts these as the map is fitted, zoomed or resized. DrawRect has to be set
 * before FitMapToData runs, because a scale that is not set is derived from the rectangle's size.
 * The scale and extent found that way are kept in MapScale and the saved extent members, and
 * ZoomFull returns to them, while the zoom methods change only the working values.
 * BaseUnitsPerPixel stands for the full view, and ZoomFactor is measured against it. A conversion
 * that fails yields 0 and reports itself once.
 */
#include "MapClass.h"

#include "Dialogs.h"
#include "FontRec.h"
#include "MapPicture.h"
#include "MessageNumbers.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>

namespace mapwerk {

namespace {
// ScaleFromExtent multiplies by these factors where UnitsPerPixelFromScale divides, and the other
// way round, so both must use the same constants for a scale to convert back to the units per
// pixel it came from.
constexpr double kFeetPerMetre = 3.28083989501312;
constexpr double kCmPerInch = 2.5399999999999987;

TVornFont DefaultMapFont() {
  TVornFont f;
  f.Color = 0;
  f.Height = 10;
  f.Name = QStringLiteral("Arial");
  f.Size = 10;
  f.StyleCode = 0;
  return f;
}
enum class FaultKind { ZeroDivide, Overflow, Invalid };

// The error box of a failed point conversion: the method's text followed by
// the fault's class name and message. Each fault is shown once per map: a
// damaged or far-away object fails the same way on every point and every
// paint, and one box says all there is to say.
void ReportConversionFault(QSet<QString>& shown, const QString& prefix, FaultKind kind) {
  QString fault;
  switch (kind) {
  case FaultKind::ZeroDivide: fault = QStringLiteral("EZeroDivide: Floating point division by zero"); break;
  case FaultKind::Overflow: fault = QStringLiteral("EOverflow: Floating point overflow"); break;
  case FaultKind::Invalid: fault = QStringLiteral("EInvalidOp: Invalid floating point operation"); break;
  }
  const QString text = prefix + fault;
  // The key is the whole text with its prefix, so the same fault in the two conversion directions
  // is shown once for each.
  if (shown.contains(text)) return;
  // Recorded before the box opens, so that a repaint while it is up finds the text here and does
  // not open a second box.
  shown.insert(text);
  plat::MessageBox(text, QStringLiteral("Error"), plat::MB_OK | plat::MB_ICONERROR);
}
} // namespace

int ScreenPixelsPerInch() {
  if (const QScreen* s = QGuiApplication::primaryScreen()) {
    const int dpi = int(std::lround(s->logicalDotsPerInchX()));
    // The scale formulas divide by this value, so a screen that reports no usable resolution falls
    // through to 96.
    if (dpi > 0) return dpi;
  }
  return 96;
}

int ScreenPixelsPerInchY() {
  if (const QScreen* s = QGuiApplication::primaryScreen()) {
    const int dpi = int(std::lround(s->logicalDotsPerInchY()));
    if (dpi > 0) return dpi;
  }
  return 96;
}

int OutputFontResolution(const SOutputScale& s) {
  // A vertical factor that is zero or negative counts as 1. With 96 pixels per inch and a factor
  // of 6.25 the result is 600.
  const double r = ScreenPixelsPerInchY() * (s.ScaleY > 0.0 ? s.ScaleY : 1.0);
  // The limits are applied before rounding, so the conversion to int cannot overflow and a font
  // never gets a resolution of 0.
  return r < 1.0 ? 1 : r > 1.0e6 ? 1000000 : int(std::lround(r));
}

TMapClass::TMapClass() : SavedFont(DefaultMapFont()), AxisFont(DefaultMapFont()) {}

// Pixel rows grow downward and map values upward, so the vertical case counts from the bottom
// edge. With Left 50, MinHor 1000 and 2 units per pixel, pixel 150 gives (150 - 50) * 2 + 1000 =
// 1200.
double TMapClass::ScreenToWorld(int pixel, bool horizontal) const {
  const double v = horizontal ? (pixel - DrawRect.Left) * UnitsPerPixel + MinHor
                              : (DrawRect.Bottom - pixel) * UnitsPerPixel + MinVert;
  if (std::isfinite(v)) return v;
  ReportConversionFault(ShownConversionFaults, QStringLiteral("Error in ConvertToReal method. "), std::isnan(v) ? FaultKind::Invalid : FaultKind::Overflow);
  return 0.0;
}

int TMapClass::WorldToScreen(double value, bool horizontal) const {
  // Tested ahead of the division, because floating point would quietly give an infinity or NaN
  // instead of a division fault.
  if (UnitsPerPixel == 0.0) {
    ReportConversionFault(ShownConversionFaults, QStringLiteral("Error in ConvertToScreen method. "), FaultKind::ZeroDivide);
    return 0;
  }
  const double v = horizontal ? (value - MinHor) / UnitsPerPixel + DrawRect.Left
                              : DrawRect.Bottom - (value - MinVert) / UnitsPerPixel;
  // NaN has to be sorted out first: it is not finite either, and the next test would report it as
  // an overflow.
  if (std::isnan(v)) {
    ReportConversionFault(ShownConversionFaults, QStringLiteral("Error in ConvertToScreen method. "), FaultKind::Invalid);
    return 0;
  }
  // Converting a double outside the int range is undefined in C++, so such values must not reach
  // the cast below.
  if (!std::isfinite(v) || v > 2147483647.0 || v < -2147483648.0) {
    ReportConversionFault(ShownConversionFaults, QStringLiteral("Error in ConvertToScreen method. "), FaultKind::Overflow);
    return 0;
  }
  // The cut goes toward zero, so 10.9 becomes 10 and -10.9 becomes -10.
  return int(std::trunc(v));
}

plat::TRect TMapClass::WorldRectToScreen(WorldRect r) const {
  // WorldRect lists top and bottom first while TRect starts with left, so the members are matched
  // by name and not by position.
  return {WorldToScreen(double(r.Left), true), WorldToScreen(double(r.Top), false),
          WorldToScreen(double(r.Right), true), WorldToScreen(double(r.Bottom), false)};
}

WorldRect TMapClass::ScreenRectToWorld(plat::TRect r) const {
  return {float(ScreenToWorld(r.Top, false)), float(ScreenToWorld(r.Bottom, false)),
          float(ScreenToWorld(r.Left, true)), float(ScreenToWorld(r.Right, true))};
}

void TMapClass::FitMapToData(const std::vector<SLog>& boreholes, const std::vector<SCrossSection>& paths) {
  if (MapScale == -9999.0f || MapScale == 0.0f) {
    // The order matters: the scale is computed from the new extent, and the grid spacing reads the
    // saved extent, which must be filled by then.
    ExtentFromData(boreholes, paths);
    MapScale = float(ScaleFromExtent());
    MinHorValue = float(MinHor);
    MaxHorValue = float(MaxHor);
    MinVertValue = float(MinVert);
    MaxVertValue = float(MaxVert);
    DefaultGridSpacing();
    // Taken back from the stored float rather than from the extent, so that ZoomFull, which does
    // the same, arrives at an identical factor.
    UnitsPerPixel = UnitsPerPixelFromScale(double(MapScale));
    BaseUnitsPerPixel = UnitsPerPixel;
    ScaleFitted = true;
  } else {
    // With a scale present the data are not looked at, and the saved extent is put in force. A
    // second call after a fit normally comes here too, since the fit has set MapScale.
    UnitsPerPixel = UnitsPerPixelFromScale(double(MapScale));
    BaseUnitsPerPixel = UnitsPerPixel;
    MinHor = MinHorValue;
    MaxHor = MaxHorValue;
    MinVert = MinVertValue;
    MaxVert = MaxVertValue;
  }
}

void TMapClass::ExtentFromData(const std::vector<SLog>& boreholes, const std::vector<SCrossSection>& paths) {
  // The limits start out reversed and far away, so that the first real value replaces them. Limits
  // still at these values afterwards mean that nothing was found.
  MinHor = 999999999.0;
  MaxHor = -999999999.0;
  MinVert = 999999999.0;
  MaxVert = -999999999.0;
  auto take = [](double v, double& mn, double& mx) {
    // A borehole coordinate of exactly 0 is passed over and cannot pull the extent to the origin.
    // Path points below have no such rule.
    if ((mn > v && v != 0.0) || mn == 0.0) mn = v;
    if ((mx < v && v != 0.0) || mx == 0.0) mx = v;
  };
  for (const SLog& b : boreholes) {
    take(b.X, MinHor, MaxHor);
    take(b.Y, MinVert, MaxVert);
  }
  for (const SCrossSection& p : paths)
    for (const Point_2D& pt : p.Path) {
      const double x = std::trunc(pt.x), y = std::trunc(pt.y);
      if (x < MinHor) MinHor = x;
      else if (x > MaxHor) MaxHor = x;
      if (y < MinVert) MinVert = y;
      else if (y > MaxVert) MaxVert = y;
    }
  // Without any data the extent becomes 0 to 1000 on both axes, and the margin below widens it to
  // -100 to 1100.
  if (MinHor == 999999999.0) MinHor = 0.0;
  if (MinVert == 999999999.0) MinVert = 0.0;
  if (MaxHor == -999999999.0) MaxHor = 1000.0;
  if (MaxVert == -999999999.0) MaxVert = 1000.0;
  // Both margins are worked out before a limit moves. Boreholes at X 1000 and 3000 give a margin
  // of 200 and an extent of 800 to 3200; a single position gives no margin.
  const float mx = 0.1f * std::fabs(float(MaxHor) - float(MinHor));
  const float my = 0.1f * std::fabs(float(MaxVert) - float(MinVert));
  MaxHor += mx;
  MinHor -= mx;
  MaxVert += my;
  MinVert -= my;
}

// The axis that needs more units per pixel decides, so the other one fits as well. For 2400 x 1200
// feet on 600 x 400 pixels the ratios are 4 and 3; at 96 pixels per inch the ratio scale is 96 * 4
// * 12 = 4608.
double TMapClass::ScaleFromExtent() const {
  const double dpi = ScreenPixelsPerInch();
  const double w = DrawRect.Right - DrawRect.Left, h = DrawRect.Bottom - DrawRect.Top;
  const double ux = w != 0.0 ? (MaxHor - MinHor) / w : 0.0;
  const double uy = h != 0.0 ? (MaxVert - MinVert) / h : 0.0;
  // An extent or rectangle without size gives 1 unit per pixel, which keeps the scale from
  // becoming 0 and so reading as not set.
  const double u = (ux == 0.0 && uy == 0.0) ? 1.0 : (ux > uy ? ux : uy);
  if (ScaleType == 0) return InputUnits == 0 ? dpi * u * 12.0 : 12.0 * dpi * kFeetPerMetre * u;
  return InputUnits == 0 ? dpi * u : dpi * u / kCmPerInch;
}

// The inverse of ScaleFromExtent, and the two must be changed together. A ratio scale of 4608 in
// feet at 96 pixels per inch gives 4608 / 1152 = 4.
double TMapClass::UnitsPerPixelFromScale(double s) const {
  const double dpi = ScreenPixelsPerInch();
  if (ScaleType == 0) return InputUnits == 0 ? s / (12.0 * dpi) : s / (12.0 * dpi * kFeetPerMetre);
  return InputUnits == 0 ? s / dpi : s * kCmPerInch / dpi;
}

void TMapClass::DefaultGridSpacing() {
  // A tenth of the saved width, rounded down to a power of ten, becomes the spacing for both axes.
  // A width of 2400 gives 240, three digits, hence a spacing of 100 and major tics at 500. Widths
  // below 100 give a spacing of 1.
  const long long n = std::llabs((long long)std::trunc(double(MinHorValue) - double(MaxHorValue))) / 10;
  int digits = 1;
  for (long long v = n; v >= 10; v /= 10) ++digits;
  double d = 100.0;
  if (digits >= 1 && digits <= 9) d = std::pow(10.0, digits - 1);
  HorSpacing = float(d);
  VertSpacing = float(d);
  HorAxisMinTic = float(d);
  HorAxisMajTic = float(5 * d);
  VertAxisMinTic = float(d);
  VertAxisMajTic = float(5 * d);
}

// Changes the factor only; the extent stays, so one axis may leave part of the rectangle unused.
// ZoomToExtent is the variant that widens the extent instead.
void TMapClass::FitScaleToRect() {
  const double w = std::abs(DrawRect.Right - DrawRect.Left), h = std::abs(DrawRect.Top - DrawRect.Bottom);
  const double ux = w != 0.0 ? std::fabs(MaxHor - MinHor) / w : 0.0;
  const double uy = h != 0.0 ? std::fabs(MaxVert - MinVert) / h : 0.0;
  UnitsPerPixel = (ux == 0.0 && uy == 0.0) ? 1.0 : std::max(ux, uy);
  ZoomFactor = BaseUnitsPerPixel / UnitsPerPixel;
}

namespace {

// Units per pixel at which an area w x h just fits into rect (the larger of
// the two ratios); 0 when neither side has a size.
double FitUnits(double w, double h, const plat::TRect& rect) {
  const double rw = std::abs(rect.Right - rect.Left), rh = std::abs(rect.Bottom - rect.Top);
  const double ux = rw != 0.0 ? std::fabs(w) / rw : 0.0;
  const double uy = rh != 0.0 ? std::fabs(h) / rh : 0.0;
  const double u = std::max(ux, uy);
  return std::isfinite(u) ? u : 0.0;
}

// How units per pixel change when an area w x h goes from rectangle from to
// rectangle to; 0 when that cannot be told.
double RefitRatio(double w, double h, const plat::TRect& from, const plat::TRect& to) {
  // A 1000 x 500 area needs 2 units per pixel in 500 x 500 pixels and 1 in 1000 x 500, so the
  // ratio is 0.5.
  const double a = FitUnits(w, h, from), b = FitUnits(w, h, to);
  return a > 0.0 && b > 0.0 ? b / a : 0.0;
}

} // namespace

double TMapClass::FullViewUnits(const plat::TRect& rect, const plat::TRect& picture) const {
  const double scale = UnitsPerPixelFromScale(double(MapScale));
  // Written as a negated comparison so that NaN is turned away too.
  if (!(scale > 0.0) || !std::isfinite(scale)) return 0.0;
  // The saved extent at the scale, laid from the plot's lower left corner.
  const double w = double(MaxHorValue) - double(MinHorValue), h = double(MaxVertValue) - double(MinVertValue);
  // The lower left corner is fixed, so only the right and top edges can run out. They are checked
  // against the picture, which lets the map extend into the margins.
  if (rect.Left + w / scale <= picture.Right && rect.Bottom - h / scale >= picture.Top) return scale;
  return std::max(scale, FitUnits(w, h, rect));
}

void TMapClass::FollowRect(plat::TRect rect, const plat::TRect& picture) {
  // The old rectangle is kept because the ratios below compare it with the new one.
  const plat::TRect old = DrawRect;
  DrawRect = rect;
  // Must be read before either factor is rescaled, as the comparison is exact.
  const bool inFullView = UnitsPerPixel == BaseUnitsPerPixel;
  const double baseBefore = BaseUnitsPerPixel;
  // The view and the saved extent can differ in shape, and a different axis may then decide for
  // each, so each gets its own ratio.
  const double view = RefitRatio(MaxHor - MinHor, MaxVert - MinVert, old, rect);
  const double full =
      RefitRatio(double(MaxHorValue) - double(MinHorValue), double(MaxVertValue) - double(MinVertValue), old, rect);
  if (view > 0.0) UnitsPerPixel *= view;
  if (full > 0.0) BaseUnitsPerPixel *= full;
  else if (view > 0.0) BaseUnitsPerPixel *= view;
  // A scale the map fitted itself names the full view as it is drawn now:
  // the options show it, and a save stores it, so that the map comes back
  // as it was saved, whatever size the picture has while it is set up.
  if (ScaleFitted && baseBefore > 0.0 && BaseUnitsPerPixel > 0.0 && BaseUnitsPerPixel != baseBefore)
    MapScale = float(double(MapScale) * (BaseUnitsPerPixel / baseBefore));
  // Under a stored or chosen scale the full view depends on the picture as
  // it is now, not on the sizes it went through (a window that takes its
  // maximised size after the map was set up shows what one opened at that
  // size shows).
  if (const double stored = ScaleFitted ? 0.0 : FullViewUnits(rect, picture); stored > 0.0) {
    BaseUnitsPerPixel = stored;
    // A zoomed view keeps its own factor; only a map that was in full view moves along with it.
    if (inFullView) UnitsPerPixel = stored;
  }
  if (UnitsPerPixel > 0.0 && BaseUnitsPerPixel > 0.0) ZoomFactor = BaseUnitsPerPixel / UnitsPerPixel;
}

void TMapClass::ZoomOut() {
  UnitsPerPixel *= 2.0;
  // Both half sizes are taken before any limit moves, so the centre stays put: 0 to 100 becomes
  // -50 to 150, matching the doubled factor.
  const double dy = (MaxVert - MinVert) * 0.5, dx = (MaxHor - MinHor) * 0.5;
  MaxVert += dy;
  MinVert -= dy;
  MaxHor += dx;
  MinHor -= dx;
}

void TMapClass::ZoomFull() {
  UnitsPerPixel = UnitsPerPixelFromScale(double(MapScale));
  MinHor = MinHorValue;
  MaxHor = MaxHorValue;
  MinVert = MinVertValue;
  MaxVert = MaxVertValue;
  ZoomFactor = 1.0;
}

// Keeps the centre and widens the extent to the shape of the rectangle. A 100 x 100 area in 400 x
// 200 pixels gets 0.5 units per pixel and becomes 200 wide and 100 high. ZoomFactor is left alone;
// the new factor is returned.
double TMapClass::ZoomToExtent() {
  const double w = std::abs(DrawRect.Right - DrawRect.Left), h = std::abs(DrawRect.Top - DrawRect.Bottom);
  const double cx = (MaxHor + MinHor) * 0.5, cy = (MaxVert + MinVert) * 0.5;
  const double ux = w != 0.0 ? (MaxHor - MinHor) / w : 0.0;
  const double uy = h != 0.0 ? (MaxVert - MinVert) / h : 0.0;
  const double u = (ux == 0.0 && uy == 0.0) ? 1.0 : std::max(ux, uy);
  UnitsPerPixel = u;
  MaxVert = cy + std::fabs(h * 0.5 * u);
  MinVert = cy - std::fabs(h * 0.5 * u);
  MaxHor = cx + std::fabs(w * 0.5 * u);
  MinHor = cx - std::fabs(w * 0.5 * u);
  return u;
}

plat::TRect TMapClass::MarginRect(int x0, int y0, int width, int height) const {
  // Integer division cuts toward zero as the cut of the real quotient does.
  const auto percentOf = [](long long margin, long long size) { return margin * size / 100; };
  // Held as long long so that size times percent cannot overflow. A width of 805 with 10 percent
  // on the left gives 80, cut from 80.5.
  const long long w = std::abs(width), h = std::abs(height);
  return plat::TRect{int(x0 + percentOf(MarginLeft, w)), int(y0 + percentOf(MarginTop, h)),
                     int(percentOf(100 - MarginRight, w)), int(percentOf(100 - MarginBottom, h))};
}

bool TMapClass::SetRectFromMargins(const TMapPicture& control) {
  const QRect g = control.PictureGeometry();
  DrawRect = MarginRect(g.x(), g.y(), g.width(), g.height());
  // As long as FirstFit is set, the current factor also counts as the full view. The flag is not
  // cleared here.
  if (FirstFit) BaseUnitsPerPixel = UnitsPerPixel;
  return true;
}

// There is one set of saved values, so a second save before the restore overwrites the first; the
// calls must be paired and not nested.
void TMapClass::SaveCanvasState(plat::Canvas& canvas) {
  SavedPenStyle = canvas.Pen().Style();
  SavedPenMode = canvas.Pen().Mode();
  SavedPenWidth = canvas.Pen().Width();
  SavedPenColor = canvas.Pen().Color();
  SavedBrushStyle = canvas.Brush().Style;
  SavedBrushColor = canvas.Brush().Color;
  FontRecFromFont(SavedFont, canvas.Font());
}

void TMapClass::RestoreCanvasState(plat::Canvas& canvas) {
  canvas.Pen().SetMode(SavedPenMode);
  canvas.Pen().SetStyle(SavedPenStyle);
  canvas.Pen().SetWidth(SavedPenWidth);
  canvas.Pen().SetColor(SavedPenColor);
  // Brush and font are changed as copies and set back whole, so properties that were not saved
  // keep their current values.
  plat::TBrush b = canvas.Brush();
  b.Style = SavedBrushStyle;
  b.Color = SavedBrushColor;
  canvas.SetBrush(b);
  plat::TFont f = canvas.Font();
  FontFromFontRec(SavedFont, f);
  canvas.SetFont(f);
}

void TMapClass::NotifyUndo() const {
  // A transform without a window has nobody to notify, and the call does nothing.
  if (WindowHandle) plat::SendMessage(WindowHandle, WM_MAPDOC_UNDOSNAPSHOT, 0, 0);
}

} // namespace mapwerk
