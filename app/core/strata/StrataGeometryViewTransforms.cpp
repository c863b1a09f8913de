// View transforms, page layout, scale fitting and data extents.
#include "strata/StrataGeometry.h"

#include "SectionRecords.h"
#include "TemplateRecords.h"
#include "Units.h"
#include "Dialogs.h"
#include "strata/Numbers.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>

namespace strata {

namespace {

// A scale factor usable as a divisor: anything not positive and finite
// stands for one unit per pixel.
double Usable(double unitsPerPixel) {
  // A NaN fails the first comparison and so also gives 1.0, which keeps divisions by this value
  // finite for finite operands.
  return (unitsPerPixel > 0.0 && std::isfinite(unitsPerPixel)) ? unitsPerPixel : 1.0;
}

// Returns 1 for "reset the scale" and 2 for any other way of leaving the dialog.
// ResizeBitmapAndScale keeps 0 for "nobody was asked", so a replacement for this function must not
// return 0 as a choice.
int DefaultScaleQuestion(ScaleAxis axis) {
  const QString text = axis == ScaleAxis::Horizontal
                           ? QStringLiteral("The Horizontal Scale is too small.  Do you want to reset the scale\n"
                                            "or crop the cross section?")
                           : QStringLiteral("The Vertical Scale is too small.  Do you want to reset the scale\n"
                                            "or set the bottom elevation?");
  // OK stands for the first choice ("Reset Scale"), Cancel for the second.
  const int answer = plat::MessageBox(text, QStringLiteral("Question?"), plat::MB_OKCANCEL | plat::MB_ICONQUESTION);
  return answer == plat::IDOK ? 1 : 2;
}

// Returns 1 for left and 2 for right; closing the dialog without OK counts as right.
int DefaultFillQuestion() {
  // OK stands for "Left", Cancel for "Right".
  const int answer = plat::MessageBox(
      QStringLiteral("Cordwane is unsure in which direction to shade.  Would you like to shade to the Left or Right?"),
      QStringLiteral("Question?"), plat::MB_OKCANCEL | plat::MB_ICONQUESTION);
  return answer == plat::IDOK ? 1 : 2;
}

} // namespace

// The two questions start as the dialogs above. ResizeBitmapAndScale tests AskScaleQuestion before
// calling it, so an empty one is allowed and leaves the answer at 0.
TStrataGeometry::TStrataGeometry(DataOptions& options, STemplate& templ, std::vector<StrataStruct>& strata,
                                 std::vector<MyPoint>& path, std::vector<TBoreholeSite>& boreholes)
    : Options(options), Template(templ), Strata(strata), Path(path), Boreholes(boreholes),
      AskScaleQuestion(DefaultScaleQuestion), AskFillDirection(DefaultFillQuestion) {}

const TRect& TStrataGeometry::FenceRect() const { return Template.Fence.FenceRect; }
const TRect& TStrataGeometry::PageRect() const { return Template.Page.PageRect; }

// Works on a copy, so the fence rectangle itself keeps its width. On a section page the right edge
// is pulled in to the pixel where the data end: a fence from 100 to 500 with data ending at 420
// gives 100 to 420. An end outside the fence changes nothing.
TRect TStrataGeometry::StrataFrame() const {
  TRect f = FenceRect();
  const double right = Options.MMXmax;
  if (Mode == SectionPage && std::isfinite(right) && right > Options.MMXmin) {
    const int dataEnd = FromRealToPixX(right);
    if (dataEnd > f.Left && dataEnd < f.Right)
      f.Right = dataEnd;
  }
  return f;
}

// ---- conversions ---------------------------------------------------------

int TStrataGeometry::FromRealToPixX(double x) const {
  // With MMXmin 0, 2 units per pixel and a fence starting at pixel 100, x = 50 gives 50 / 2 + 100
  // = 125. The left edge is added before the truncation, so the fraction is dropped from the final
  // pixel and not from the offset.
  return TruncToInt((x - Options.MMXmin) / Usable(UnitsPerPixelX) + FenceRect().Left);
}

int TStrataGeometry::FromRealToPixY(double y) const {
  return TruncToInt(FenceRect().Top + (Options.TopElevation - y) / Usable(UnitsPerPixelY));
}

// Inverse of FromRealToPixX, but only to the pixel: at 2 units per pixel and a fence left of 100,
// x = 51 is drawn at 125, and 125 reads back as 50.
double TStrataGeometry::FromPixToRealX(int px) const {
  return double(px - FenceRect().Left) * Usable(UnitsPerPixelX) + Options.MMXmin;
}

double TStrataGeometry::FromPixToRealY(int py) const {
  return Options.TopElevation - double(py - FenceRect().Top) * Usable(UnitsPerPixelY);
}

// Page positions are hundredths of a millimetre or inch, the unit SetRectSizes chose for
// PageUnitsPerPixelX. At 2 hundredths per pixel, x = 100 lies 50 pixels right of the page's left
// edge.
int TStrataGeometry::FromPageToPixX(int x) const {
  return TruncToInt(x / Usable(PageUnitsPerPixelX) + PageRect().Left);
}

int TStrataGeometry::FromPageToPixY(int y) const {
  return TruncToInt(y / Usable(PageUnitsPerPixelY) + PageRect().Top);
}

// The factor multiplies here and is not passed through Usable, so a factor of 0 gives 0, while
// FromPageToPixX takes it as 1. The two are inverses only for a positive, finite factor.
int TStrataGeometry::FromPixToPageX(int px) const {
  return TruncToInt(double(px - PageRect().Left) * PageUnitsPerPixelX);
}

int TStrataGeometry::FromPixToPageY(int py) const {
  return TruncToInt(double(py - PageRect().Top) * PageUnitsPerPixelY);
}

// Each edge is converted on its own instead of adding a converted width, so blocks that share an
// edge on the page also share it in pixels.
TRect TStrataGeometry::FromPageToPixRect(TRect r) const {
  return TRect{FromPageToPixX(r.Left), FromPageToPixY(r.Top), FromPageToPixX(r.Right), FromPageToPixY(r.Bottom)};
}

// ---- page layout -----------------------------------------------------------

void TStrataGeometry::SetPageRects() {
  PageRectsReady = false;
  SPage& page = Template.Page;
  // A type code beyond the table counts as custom, which keeps the StandardPageSizes lookups below
  // within bounds.
  const bool custom = page.Type == SPage::Custom || page.Type >= StandardPageSizes.size();
  // A standard size is assigned from the table at each call, so repeated layouts never flip it. A
  // custom size has no table entry to return to; it is swapped for the computation and swapped
  // back at the end.
  if (page.Direction == SPage::Landscape) {
    if (custom) {
      std::swap(page.Width, page.Height);
    } else {
      page.Width = StandardPageSizes[page.Type].Height;
      page.Height = StandardPageSizes[page.Type].Width;
    }
  } else if (!custom) {
    page.Width = StandardPageSizes[page.Type].Width;
    page.Height = StandardPageSizes[page.Type].Height;
  }

  const int W = ScrollBox.Width;
  const int H = ScrollBox.Height;
  // A box or a page without size gives no layout; the last one stays.
  if (W > 0 && H > 0 && page.Width > 0.0 && page.Height > 0.0) {
    TRect& r = page.PageRect;
    // The page fills the box in one direction and runs past it in the other. In an 800 by 600 box
    // at zoom 1, an 8.5 by 11 page has ratio 0.77 against 1.33, so it takes width 800 and height
    // 1035, less 15, which is 1020. A 14 by 8.5 page has ratio 1.65, so it takes height 600 and
    // width 988, less 15, which is 973.
    if (page.Width / page.Height < double(W) / double(H)) {
      r = TRect{0, 0, TruncToInt(W * Zoom), TruncToInt(W * Zoom * page.Height / page.Width)};
      if (Zoom <= 1.0)
        r.Bottom -= 15;
    } else {
      r = TRect{0, 0, TruncToInt(H * Zoom * page.Width / page.Height), TruncToInt(H * Zoom)};
      if (Zoom <= 1.0)
        r.Right -= 15;
    }
    // Must follow the assignment of the rectangle, because the scroll ranges are taken from it.
    UpdateScrollBars();
  }

  // Undoes the swap above under the same condition; if the two conditions ever differed, a custom
  // page would turn at every layout.
  if (page.Direction == SPage::Landscape && custom)
    std::swap(page.Width, page.Height);
  // Set also when the box or the page had no size, in which case the earlier rectangle stands.
  PageRectsReady = true;
}

// Only a changed page rectangle gets past the comparison. The positions are read before the ranges
// are set and written back after them, so the view stays where it was even if setting a range
// moves them. At zoom 1 or less there is no horizontal range, and a page 1020 pixels high gets a
// vertical range of 1005.
void TStrataGeometry::UpdateScrollBars() {
  const TRect& r = PageRect();
  if (r == LastPageRect)
    return;
  const int hpos = ScrollBox.HorzPosition;
  const int vpos = ScrollBox.VertPosition;
  ScrollBox.HorzRange = r.Right;
  ScrollBox.VertRange = r.Bottom;
  if (Zoom <= 1.0) {
    ScrollBox.HorzRange = 0;
    ScrollBox.VertRange -= 15;
  }
  ScrollBox.HorzPosition = hpos;
  ScrollBox.VertPosition = vpos;
  LastPageRect = r;
}

// A positive ScreenPixelsPerInch wins, then the primary screen, then 96. The cast fails when the
// process runs without a GUI application object, where no screen can be asked.
double TStrataGeometry::ScreenDpi() const {
  if (ScreenPixelsPerInch > 0.0)
    return ScreenPixelsPerInch;
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    if (const QScreen* screen = QGuiApplication::primaryScreen())
      if (screen->logicalDotsPerInchY() > 0)
        return screen->logicalDotsPerInchY();
  return 96.0;
}

void TStrataGeometry::SetRectSizes(bool printing) {
  // Kept for ResizeBitmapAndScale, which refits a printed page when FitPrintedPage is also set.
  LaidOutForPrinting = printing;
  const SPage& page = Template.Page;
  const TRect& r = PageRect();
  const int unit = IsMetricUnit(page.Units) ? 0 : 1;  // hundredths of a mm or of an inch
  // An 11 inch page drawn 550 pixels wide gives 11 * 100 / 550 = 2 hundredths per pixel. A
  // rectangle without width keeps the previous factor, which avoids a division by zero.
  if (r.Width() > 0)
    PageUnitsPerPixelX = ConvertLength(page.Width, page.Units, unit) * 100.0 / r.Width();
  if (r.Height() > 0)
    PageUnitsPerPixelY = ConvertLength(page.Height, page.Units, unit) * 100.0 / r.Height();

  // When printing, the font, output and placement scales keep the values they already hold.
  if (!printing) {
    const double heightInches = ConvertLength(page.Height, page.Units, 1);
    // Pixels per inch of page height: 816 pixels for 8.5 inches give 96. FontScale is then 96 / 72
    // = 1.33 pixels per point, and RichTextScale is 1 on a 96 dpi screen.
    const double P = heightInches > 0.0 ? r.Height() / heightInches : 0.0;
    RichTextScale = P / ScreenDpi();
    FontScale = P / 72.0;
    OutputScaleX = 1.0;
    OutputScaleY = 1.0;
    PlacementScaleX = 1.0;
    PlacementScaleY = 1.0;
  }
  // Needs the two page factors set above. It also restores the full fence area after
  // ResizeBitmapAndScale has shortened it to the data, so it has to run again before the next fit.
  Template.Fence.FenceRect = FromPageToPixRect(Template.Fence.FenceAreaRect);
}

// Expects the page rectangle from SetPageRects and the fence rectangle from SetRectSizes. It
// settles units per pixel first, since each later step divides or multiplies by them, and then
// changes the fence, the scales or the elevations until data and fence agree.
void TStrataGeometry::ResizeBitmapAndScale() {
  const int G = ScaleUnitsToGroundUnit(Options.ScaleUnits);
  const int Pu = ScaleUnitsToPaperUnit(Options.ScaleUnits);
  const int S = Options.XSecUnits;
  const SPage& page = Template.Page;
  const TRect& pr = PageRect();
  TRect& fence = Template.Fence.FenceRect;

  // 1. Units per pixel from the scales; a scale that is not positive means
  //    "fit this axis to the data".
  bool fitX = false, fitY = false;
  // A scale is ground units per paper unit. At 100 feet per inch, an 11 inch page 1100 pixels wide
  // gives 100 * 11 / 1100 = 1 foot per pixel. A page without pixels gives 0, which leads to the
  // fit below.
  const double upx = pr.Width() != 0 ? ConvertLength(Options.XScale, G, S) * ConvertLength(page.Width, page.Units, Pu) / pr.Width() : 0.0;
  const double upy = pr.Height() != 0 ? ConvertLength(Options.YScale, G, S) * ConvertLength(page.Height, page.Units, Pu) / pr.Height() : 0.0;
  if (Options.XScale > 0.0 && upx > 0.0 && std::isfinite(upx))
    UnitsPerPixelX = upx;
  else
    fitX = true;
  if (Options.YScale > 0.0 && upy > 0.0 && std::isfinite(upy))
    UnitsPerPixelY = upy;
  else
    fitY = true;
  if (fitX || fitY)
    DetermineBestScale(fitX, fitY);

  // 2. A template page shows an empty fence area at the template's scales.
  if (Mode == TemplatePage) {
    // The elevation span that fills the fence. An end marked best fit is derived from it and a
    // fixed end comes from YMIN or YMAX: with a fence of 400 pixels at 0.5 units, Hw is 200, so a
    // top fixed at 50 puts the bottom at -150.
    const double Hw = fence.Height() * UnitsPerPixelY;
    Options.MMXmin = 0.0;
    Options.MMXmax = RoundToSignificantDigits(fence.Width() * UnitsPerPixelX, 4, false);
    if (Options.TopBestFit && Options.BottomBestFit) {
      Options.TopElevation = 0.0;
      Options.BottomElevation = RoundToSignificantDigits(-Hw, 4, true);
    } else if (!Options.TopBestFit && !Options.BottomBestFit) {
      Options.BottomElevation = RoundToSignificantDigits(Options.YMIN, 4, true);
      Options.TopElevation = RoundToSignificantDigits(Options.YMAX, 4, false);
    } else if (Options.TopBestFit) {
      Options.BottomElevation = RoundToSignificantDigits(Options.YMIN, 4, true);
      Options.TopElevation = RoundToSignificantDigits(Options.BottomElevation + Hw, 4, false);
    } else {
      Options.TopElevation = RoundToSignificantDigits(Options.YMAX, 4, false);
      Options.BottomElevation = RoundToSignificantDigits(Options.TopElevation - Hw, 4, true);
    }
  }

  // 3. Horizontal fit.
  const bool adjust = AdjustScales || (FitPrintedPage && LaidOutForPrinting);
  if (adjust) {
    // Read before the fit, which overwrites XScale. The bar grows with the scale: a length of 100
    // at scale 50 becomes 200 at scale 100.
    const double before = Options.XScale;
    DetermineBestScale(true, false);
    // Without a previous scale the bar keeps its length.
    if (before > 0.0)
      Options.ScaleBarLength = RoundToSignificantDigits(Template.ScaleBar.Length * Options.XScale / before, 1, false);
  } else if (!fitX) {
    // The width in pixels the data need at the chosen scale. If it exceeds the fence, answer 1
    // refits the scale; with 2 or 0 the scale and the fence stay, so the section is cropped at the
    // right.
    const double N = (Options.MMXmax - Options.MMXmin) / UnitsPerPixelX;
    if (N > fence.Width()) {
      TScaleAnswer& a = HorizontalAnswer;
      int answer = 0;
      if (a.Holds(Options.XScale, Options.MMXmin, Options.MMXmax))
        answer = a.Answer;
      else if (AskScaleQuestion)
        answer = AskScaleQuestion(ScaleAxis::Horizontal);
      if (answer == 1)
        DetermineBestScale(true, false);
      // Remembered for the scale the answer leaves, so that the next paint
      // of this scale does not ask again.
      if (answer != 0)
        a = TScaleAnswer{true, Options.XScale, Options.MMXmin, Options.MMXmax, answer};
    } else {
      // The fence area ends where the data end, keeping room inside the
      // template's area for the columns of a borehole at the right end.
      fence.Right = std::min(fence.Right, TruncToInt(N + fence.Left) + RightColumnRoom());
    }
  }

  // 4. Vertical fit.
  if (adjust) {
    DetermineBestScale(false, true);
  } else if (Options.TopBestFit && Options.BottomBestFit) {
    // With both ends on best fit no question is asked; the fence bottom moves to the height of the
    // data. A span of 150 at 0.5 units per pixel makes the fence 300 pixels high.
    fence.Bottom = TruncToInt((Options.TopElevation - Options.BottomElevation) / UnitsPerPixelY + fence.Top);
  } else if (!fitY) {
    const double N = (Options.TopElevation - Options.BottomElevation) / UnitsPerPixelY;
    if (N > fence.Height()) {
      // Unlike the horizontal case, any answer other than 1 acts, including 0 when there is nobody
      // to ask: the section then has to end at the fence.
      TScaleAnswer& a = VerticalAnswer;
      int answer = 0;
      if (a.Holds(Options.YScale, Options.BottomElevation, Options.TopElevation))
        answer = a.Answer;
      else if (AskScaleQuestion)
        answer = AskScaleQuestion(ScaleAxis::Vertical);
      if (answer == 1) {
        DetermineBestScale(false, true);
      } else {
        // Cropping fixes the bottom at the elevation under the fence's lower edge: top 100, 0.5
        // units per pixel and 300 pixels give -50. Best fit is switched off because the bottom no
        // longer follows from the data.
        Options.BottomBestFit = false;
        Options.BottomElevation = RoundToSignificantDigits(FromPixToRealY(fence.Bottom), 4, true);
      }
      // Stored after the crop, so it carries the new bottom. Rounding that bottom can leave the
      // span slightly taller than the fence, and the stored answer then serves the next call
      // without a second question.
      a = TScaleAnswer{true, Options.YScale, Options.BottomElevation, Options.TopElevation, answer == 1 ? 1 : 2};
    } else {
      fence.Bottom = TruncToInt(N + fence.Top);
    }
  }

  // 5. A template keeps the results.
  if (Mode == TemplatePage) {
    // CopyTemplateScales hands these values back to the options, the two elevations as YMAX and
    // YMIN.
    SFence& f = Template.Fence;
    f.FXScale = Options.XScale;
    f.FYScale = Options.YScale;
    f.FTopBestFit = Options.TopBestFit;
    f.FBottomBestFit = Options.BottomBestFit;
    f.FBottomElevation = Options.BottomElevation;
    f.FTopElevation = Options.TopElevation;
  }
}

// Runs the computation of ResizeBitmapAndScale backwards: units per pixel come from the data and
// the fence, and the scale follows from them. Each axis is touched only when its flag is set.
void TStrataGeometry::DetermineBestScale(bool fitX, bool fitY) {
  const int G = ScaleUnitsToGroundUnit(Options.ScaleUnits);
  const int Pu = ScaleUnitsToPaperUnit(Options.ScaleUnits);
  const int S = Options.XSecUnits;
  const SPage& page = Template.Page;
  const TRect& pr = PageRect();
  const TRect& fence = FenceRect();

  // An extent of 1000 feet over 500 pixels gives 2 feet per pixel; on an 11 inch page 1100 pixels
  // wide that is 1100 * 2 / 11 = 200 feet per inch. Only the scale is rounded, units per pixel
  // stay exact. Without a paper size the old scale remains.
  const auto fit = [&](double extent, int fenceSize, int pageSize, double paperSize, double& unitsPerPixel,
                       double& scale) {
    // No extent, no fence or a value that is not finite gives 1 unit per pixel, so the conversions
    // still have a usable divisor.
    if (extent == 0.0 || fenceSize == 0 || !std::isfinite(extent))
      unitsPerPixel = 1.0;
    else
      unitsPerPixel = std::fabs(extent) / std::abs(fenceSize);
    if (unitsPerPixel == 0.0 || !std::isfinite(unitsPerPixel))
      unitsPerPixel = 1.0;
    const double paper = ConvertLength(paperSize, page.Units, Pu);
    if (paper > 0.0 && pageSize != 0) {
      const double perPaperUnit = pageSize * unitsPerPixel / paper;
      scale = RoundToSignificantDigits(ConvertLength(perPaperUnit, S, G), 4, true);
    }
  };
  // The horizontal fit leaves room inside the area for the columns of a
  // borehole at the right end (half of the area at most).
  if (fitX)
    fit(Options.MMXmax - Options.MMXmin, std::max(fence.Width() - RightColumnRoom(), fence.Width() / 2), pr.Width(),
        page.Width, UnitsPerPixelX, Options.XScale);
  // The vertical fit takes the whole fence height, as columns need room only at the right end.
  if (fitY)
    fit(Options.TopElevation - Options.BottomElevation, fence.Height(), pr.Height(), page.Height, UnitsPerPixelY,
        Options.YScale);
}

int TStrataGeometry::RightColumnRoom() const {
  // As the borehole painter places them: the middle column centred on the
  // borehole, the right one a fifth of the middle width and a pixel further.
  if (!DataColumnRoom)
    return 0;
  const SFence& f = Template.Fence;
  const double s = OutputScaleX * Zoom;
  // Slots count from 0, so slot 1 is the middle column and slot 2 the right one. A slot with no
  // kind, or the kind "None", takes no room.
  const auto shown = [&f](int slot, double width) {
    const QString kind = f.SlotKind(slot);
    return width > 0.0 && !kind.isEmpty() && kind != QLatin1String("None");
  };
  const double w2 = std::max(0.0, f.FBoreholeWidth2) * s;
  const double w3 = std::max(0.0, f.FBoreholeWidth3) * s;
  // With both widths 10 at scale 1, the right column reaches 5 + 2 + 1 + 10 = 18 pixels past the
  // borehole, and 19 is returned. With the middle column alone it is 5, and 6 is returned.
  double room = shown(1, w2) ? w2 * 0.5 : 0.0;
  if (shown(2, w3))
    room = w2 * 0.5 + w2 * 0.2 + 1.0 + w3;
  // One pixel more: the borehole's own place is rounded to a whole pixel.
  return std::isfinite(room) && room > 0.0 ? TruncToInt(std::ceil(room)) + 1 : 0;
}

// Takes the extents from the path and the boreholes; without boreholes the options stay as they
// are. Top and bottom start from the first borehole and not from 0, so that sites wholly below or
// above zero come out right. Elevations 100 and 90 with depths 30 and 50 give a top of 100 and a
// bottom of 40.
void TStrataGeometry::FindMaxMin() {
  if (Boreholes.empty())
    return;
  Options.MMXmin = 0.0;
  Options.MMXmax = LineLength(-1);
  double top = Boreholes.front().Elevation;
  double bottom = Boreholes.front().Elevation - Boreholes.front().Depth;
  for (const TBoreholeSite& b : Boreholes) {
    if (b.Elevation > top)
      top = b.Elevation;
    if (b.Elevation - b.Depth < bottom)
      bottom = b.Elevation - b.Depth;
  }
  Options.YMAX = top;
  Options.YMIN = bottom;
  // Works from YMAX and YMIN, so both must be stored first.
  SetBestFitElevations(Options, BestFitMargin);
}

// Distance along the path from its start to vertex i; -1 or an index past the end means the whole
// path. For (0,0), (3,4), (3,10), index 1 gives 5 and -1 gives 11. An empty path gives 0 because
// the loop does not run.
double TStrataGeometry::LineLength(int i) const {
  if (i == -1)
    i = int(Path.size()) - 1;
  if (i >= int(Path.size()))
    i = int(Path.size()) - 1;
  double length = 0.0;
  for (int k = 1; k <= i; ++k) {
    const double dx = Path[std::size_t(k)].X - Path[std::size_t(k - 1)].X;
    const double dy = Path[std::size_t(k)].Y - Path[std::size_t(k - 1)].Y;
    length += std::sqrt(dx * dx + dy * dy);
  }
  return length;
}

// Returns the first segment whose X span or Y span holds the point, ends included; one of the two
// is enough, so this need not be the nearest segment. A point at a shared vertex goes to the
// earlier segment.
int TStrataGeometry::DetermineSegment(double x, double y) const {
  const auto within = [](double v, double a, double b) { return (v >= a && v <= b) || (v >= b && v <= a); };
  for (std::size_t i = 0; i + 1 < Path.size(); ++i) {
    const MyPoint& a = Path[i];
    const MyPoint& b = Path[i + 1];
    if (within(x, a.X, b.X) || within(y, a.Y, b.Y))
      return int(i);
  }
  return NoSegment;
}

// Compares squared distances, which order the same as distances and need no root. On a tie the
// earlier segment stays; a path with fewer than two points gives NoSegment.
int TStrataGeometry::NearestSegment(double x, double y) const {
  int nearest = NoSegment;
  double best = 0.0;
  for (std::size_t i = 0; i + 1 < Path.size(); ++i) {
    const MyPoint& a = Path[i];
    const MyPoint& b = Path[i + 1];
    const double dx = b.X - a.X;
    const double dy = b.Y - a.Y;
    const double l2 = dx * dx + dy * dy;
    // The foot of the perpendicular as a fraction of the segment, held between its ends. A segment
    // of zero length counts as its start point, which avoids dividing by zero.
    const double t = l2 > 0.0 ? std::clamp(((x - a.X) * dx + (y - a.Y) * dy) / l2, 0.0, 1.0) : 0.0;
    const double ex = a.X + t * dx - x;
    const double ey = a.Y + t * dy - y;
    const double d2 = ex * ex + ey * ey;
    if (nearest == NoSegment || d2 < best) {
      nearest = int(i);
      best = d2;
    }
  }
  return nearest;
}

// Turns a map position into a distance along the path. On (0,0), (10,0), (10,10) the point (12,4)
// is held by the Y span of the second segment: base 10, fraction 0.4, result 14.
double TStrataGeometry::DetermineCurrentXCoord(double x, double y) const {
  int i = DetermineSegment(x, y);
  // Held by no segment's span: the point stands where the path passes
  // nearest to it, within that segment.
  const bool held = i != NoSegment;
  if (!held)
    i = NearestSegment(x, y);
  // Reached only when the path has fewer than two points.
  if (i == NoSegment)
    return 0.0;
  const float base = float(LineLength(i));
  const MyPoint& a = Path[std::size_t(i)];
  const MyPoint& b = Path[std::size_t(i) + 1];
  const double dx = b.X - a.X;
  const double dy = b.Y - a.Y;
  const double l2 = dx * dx + dy * dy;
  // Two equal vertices have no direction to project on, so the point stands at the segment's
  // start.
  if (l2 <= 0.0)
    return base;
  // For a held point the fraction is left unclamped and may fall outside 0 to 1, as only one of
  // its coordinates need lie within the segment's span.
  double t = ((x - a.X) * dx + (y - a.Y) * dy) / l2;
  if (!held)
    t = std::clamp(t, 0.0, 1.0);
  return float(base + std::sqrt(l2) * t);
}

// A negative count empties the list instead of turning into a huge unsigned size.
void TStrataGeometry::ResizeStrata(int n) { Strata.resize(std::size_t(std::max(n, 0))); }

// Returns the first index whose name matches by SameStrataName, or -1, so callers must test the
// result before indexing.
int TStrataGeometry::SearchStrata(const QString& name) const {
  for (std::size_t i = 0; i < Strata.size(); ++i)
    if (SameStrataName(Strata[i].StrataName, name))
      return int(i);
  return -1;
}

} // namespace strata
