/*
 * Computes the rectangles and text positions of a new template from three numbers: the page width,
 * the page height and a margin unit, all in hundredths of the page unit. LayOutNewTemplate first
 * replaces what must not carry over from the base template, then has LayOutBlocks place title bar,
 * legend and section area. Headers and page objects are placed afterwards because they are
 * measured from the title bar. The section area is inset for its axes last, so its neighbours keep
 * the edges they took from the full area.
 */
#include "templates/NewTemplateLayout.h"

#include "TemplateRecords.h"
#include "Units.h"

#include <cmath>

namespace {

// A computed position, truncated toward zero into its integer field.
int Trunc(double v) { return int(std::trunc(v)); }

// Within each case the order of the assignments matters, since later rectangles read edges of
// earlier ones. The examples below use w = 1100, h = 850 and m = 50.
void LayOutBlocks(TRect& t, TRect& l, TRect& f, double w, double h, double m, int layout) {
  switch (layout) {
  case 1:
    // Section area 50,50 to 1050,650. The legend starts at 487.5 + 75 = 562.5, cut to 562, and the
    // title bar ends a quarter margin before it, at 549.
    f = {Trunc(m), Trunc(m), Trunc(w - m), Trunc(h - 4 * m)};
    l.Left = Trunc((w - 2.5 * m) / 2 + 1.5 * m);
    l.Top = f.Bottom;
    l.Right = Trunc(w - m);
    l.Bottom = Trunc(h - m);
    t = {Trunc(m), f.Bottom, Trunc(l.Left - 0.25 * m), Trunc(h - m)};
    break;
  case 2:
    // The title bar ends at 187 and the legend starts at 700; the section area fills the gap from
    // 199 to 700 and so must come last.
    t.Left = Trunc(m);
    t.Top = Trunc(m);
    t.Right = Trunc(w - m);
    t.Bottom = Trunc(t.Top + 2.75 * m);
    l = {Trunc(m), Trunc(h - 3 * m), Trunc(w - m), Trunc(h - m)};
    f = {Trunc(m), Trunc(t.Bottom + 0.25 * m), Trunc(w - m), l.Top};
    break;
  case 3:
    // The section area ends at 900,650; the legend beside it runs from 912 to 1050 and stops at
    // 637, a quarter margin above the title bar.
    f = {Trunc(m), Trunc(m), Trunc(w - 4 * m), Trunc(h - 4 * m)};
    l = {Trunc(f.Right + 0.25 * m), Trunc(m), Trunc(w - m), Trunc(f.Bottom - 0.25 * m)};
    t = {Trunc(m), f.Bottom, Trunc(w - m), Trunc(h - m)};
    break;
  case 4:
    // The title bar ends at 200. The legend takes 50 to 200 across, and the section area starts at
    // 212 both across and down.
    t = {Trunc(m), Trunc(m), Trunc(w - m), Trunc(4 * m)};
    l.Left = Trunc(m);
    l.Top = Trunc(t.Bottom + 0.25 * m);
    l.Right = Trunc(l.Left + 3 * m);
    l.Bottom = Trunc(h - m);
    f = {Trunc(l.Right + 0.25 * m), Trunc(t.Bottom + 0.25 * m), Trunc(w - m), Trunc(h - m)};
    break;
  default:
    break;
  }
}

// Fonts, grid and axis flags are not touched, so they remain those of the base template.
void ResetKeyMap(SKeyMap& k) {
  k.Title.clear();
  k.TitleX = 75;
  k.TitleY = 75;
  k.ShowAllBoreholes = true;
  k.ShowPath = true;
  k.ShowAllPaths = true;
  k.Rect = {50, 50, 250, 250};
  k.Margin = 25;
  k.SymbolSize = 8;
  k.SymbolColor = 0;
  k.SelSymbolSize = 8;
  k.SelSymbolColor = 255;
  k.FillColor = 16777215;
  k.Border = {0, psSolid, 1};
  k.PathLine = {0, psSolid, 1};
}

// Only the middle slot starts with a kind; the outer two are "None". Axes, scales and elevations
// stay as the base template has them.
void ResetSlots(SFence& f) {
  f.FBoreholeType1 = QStringLiteral("None");
  f.FBoreholeType2 = QStringLiteral("Lithology");
  f.FBoreholeType3 = QStringLiteral("None");
  for (QString* name : {&f.FBoreholeName1, &f.FBoreholeName12, &f.FBoreholeName2, &f.FBoreholeName22,
                        &f.FBoreholeName3, &f.FBoreholeName32})
    name->clear();
  f.FBoreholeWidth1 = f.FBoreholeWidth2 = f.FBoreholeWidth3 = 10.0;
  for (TVornPen* pen : {&f.BoreholeLinePen1, &f.BoreholeLinePen2, &f.BoreholeLinePen3}) *pen = {16711680, psSolid, 1};
  f.FWellSymbolPosition = 2;
  f.FWellSymbolColor = 0;
  f.FWellSymbolSize = 16;
  // The graphs start plain; their title fonts stay the base template's.
  for (STemGraph& g : f.Graphs) {
    g.ShowTitles = false;
    g.Title.clear();
    g.UnitTitle.clear();
    g.Maximum = 0.0;
    g.Minimum = 0.0;
    g.LogScale = false;
    g.Grid = true;
    g.GridPen = {8421504, psDot, 1};
    g.GridHorzSpacing = 2.0;
    g.GridVertSpacing = 0.0;
    g.LinePen = {255, psSolid, 1};
    g.Fill = false;
    g.FillColor = 255;
    g.PointSize = 1;
    g.PointType = 0;
    g.PointColor = 255;
    g.Background = false;
    g.BackgroundColor = 16777215;
  }
}

// The base template's first page objects are fitted to the title bar.
void FitObjectsToTitleBar(STemplate& tem, const TRect& t, double w, double h, double m) {
  // The first two lines are fitted as a pair; with fewer than two, neither moves. With the title
  // bar at 50 and m = 50 the divider stands at 225, left of the headers at 240.
  if (tem.Lines.size() >= 2) {
    SLine& divider = tem.Lines[0];
    divider.X1 = divider.X2 = Trunc(t.Left + 3.5 * m);
    divider.Y1 = t.Top;
    divider.Y2 = t.Bottom;
    SLine& rule = tem.Lines[1];
    rule.X1 = Trunc(t.Left + 3.5 * m);
    rule.X2 = t.Right;
    rule.Y1 = rule.Y2 = Trunc(t.Top + 0.65 * m);
  }
  if (!tem.Bitmaps.empty()) {
    SBitmap& b = tem.Bitmaps[0];
    const int top = Trunc(t.Top + 0.1 * m);
    b.Left = Trunc(t.Left + 0.5 * m);
    b.Right = Trunc(t.Left + 3 * m);
    // Bottom is shifted before Top is overwritten, which keeps the picture's height: 100 to 180
    // moved to a top of 55 ends at 135.
    b.Bottom += top - b.Top;
    b.Top = top;
  }
  if (!tem.Paragraphs.empty()) {
    SParaText& p = tem.Paragraphs[0];
    p.Left = Trunc(t.Left + 0.1 * m);
    p.Top = Trunc(t.Top + 1.2 * m);
    p.Right = Trunc(t.Left + 3.4 * m);
    p.Bottom = Trunc(t.Bottom - 0.1 * m);
  }
  if (!tem.Rectangles.empty()) {
    SRectangle& r = tem.Rectangles[0];
    // Measured from the page edges and not from the title bar, so it frames the whole page.
    r.Left = Trunc(0.8 * m);
    r.Top = Trunc(0.8 * m);
    r.Right = Trunc(w - 0.8 * m);
    r.Bottom = Trunc(h - 0.8 * m);
  }
}

} // namespace

int NewTemplateMargin(std::uint8_t units) {
  if (units == 1 || units == 3) return 50;
  const long double halfInch = ConvertLength(0.5, 1, 0);
  return int(std::trunc(halfInch * 100.0L));
}

void LayOutNewTemplate(STemplate& tem, const SPage& page, int layout) {
  tem.Name.clear();
  // A new template is the user's own: it does not inherit the base
  // template's protection, whose password the user need not know.
  tem.Password.clear();
  // Assigning the page replaces the whole record; the rectangle already laid out in pixels is
  // saved and put back.
  const TRect laidOut = tem.Page.PageRect;
  tem.Page = page;
  tem.Page.PageRect = laidOut;
  const bool landscape = page.Direction == SPage::Landscape;
  // The page carries the paper's upright dimensions, so landscape exchanges them here: 8.5 by 11
  // gives w = 1100 and h = 850.
  const double w = (landscape ? page.Height : page.Width) * 100.0;
  const double h = (landscape ? page.Width : page.Height) * 100.0;
  const double m = NewTemplateMargin(page.Units);

  tem.TitleBar.Visible = true;
  tem.Legend.Visible = true;
  tem.ScaleBar.Visible = false;
  tem.KeyMap.Visible = false;
  ResetKeyMap(tem.KeyMap);
  ResetSlots(tem.Fence);

  TRect& t = tem.TitleBar.Rect;
  TRect& l = tem.Legend.Rect;
  TRect& f = tem.Fence.FenceAreaRect;
  LayOutBlocks(t, l, f, w, h, m, layout);
  tem.Legend.TitleX = Trunc(l.Left + 0.25 * m);
  tem.Legend.TitleY = Trunc(l.Top + 0.25 * m);
  tem.TitleBar.HeaderAlignLeft = true;
  // Headers stand half a margin apart: with the title bar top at 650 and m = 50 they lie at 660,
  // 685 and so on.
  for (std::size_t i = 0; i < tem.Headers.size(); ++i) {
    tem.Headers[i].X = Trunc(t.Left + 3.8 * m);
    tem.Headers[i].Y = Trunc(t.Top + 0.5 * double(i) * m + 0.2 * m);
  }
  FitObjectsToTitleBar(tem, t, w, h, m);

  // Room for the axes.
  const std::uint8_t horz = tem.Fence.HorzAxis.Position, vert = tem.Fence.VertAxis.Position;
  // Code 5 insets both opposite sides by one margin; a code not tested here leaves the side alone.
  if (horz == 2 || horz == 5) f.Top = Trunc(f.Top + m);
  if (horz == 3 || horz == 5) f.Bottom = Trunc(f.Bottom - m);
  if (vert == 0 || vert == 5) f.Left = Trunc(f.Left + m);
  if (vert == 1 || vert == 5) f.Right = Trunc(f.Right - m);
}
