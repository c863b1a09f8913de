/*
 * Draws a symbol sheet through a page-to-device mapping and answers, in page units, what lies
 * under a point. DrawSheetContents paints border and main title, then hands a running page y to
 * DrawSymbolGroups, which moves it down title by title and row by row. SheetHitTest walks the same
 * layout from the same start with the same NextSymbolPlace, so a change to a step or factor in one
 * must be made in the other. For a border drag, BorderDragAnchor picks the grabbed point and
 * ResizedBorder finds the corner or edge again by comparing coordinates.
 */
#include "drawing/LibrarySheetPainter.h"

#include "Canvas.h"
#include "CanvasHelpers.h"
#include "PatternCache.h"
#include "drawing/StyledLines.h"
#include "libraries/LibraryStore.h"

#include <cmath>

namespace libraries {

namespace {

// Cuts towards zero, so 2.9 gives 2 and -2.9 gives -2. The value must fit an int, since the
// conversion is undefined beyond that.
int Trunc(double v) { return int(std::trunc(v)); }
int DevX(const TSheetMapping& m, double x) { return Trunc(x * m.ScaleX + m.OriginX); }
int DevY(const TSheetMapping& m, double y) { return Trunc(y * m.ScaleY + m.OriginY); }

// A point size as a pixel height for this mapping.
LOGFONTA Scaled(const SLib& sheet, LOGFONTA font, const TSheetMapping& m) {
  // Pixels per inch are truncated before the point size is applied. At ScaleY 1.5 on a sheet of
  // 100 units per inch, 12 points give 12 * 150 / 72 = 25, stored as -25. The minus sign makes it
  // a character height rather than a cell height.
  font.lfHeight = -plat::MulDiv(std::abs(font.lfHeight), Trunc(m.ScaleY * SheetUnitsPerInch(sheet)), 72);
  return font;
}

int LetterScaled(const SLib& sheet, int v) { return sheet.Units != 0 ? Trunc(v * 2.54) : v; }

// From one symbol's place to the next: along the row while there are
// columns left, else to the start of the next row, 1.5 box heights lower
// (computed in single precision).
void NextSymbolPlace(const TSoilSymbol& g, double x0, double sh, double& x, double& y, int& col) {
  // `col` counts from 1, so with three columns the third symbol is the one that wraps. At a box
  // height of 60 a row at y 200 is followed by one at 290.
  if (col < g.Columns) {
    x += g.ColumnStep;
    ++col;
  } else {
    x = x0;
    y = double(float(y) + float(1.5) * float(sh));
    col = 1;
  }
}

// `number` counts from 1, in the pending map as in the file lookup. An unsaved picture wins over
// the file; with neither, the null image leaves only the symbol's frame on the sheet.
QImage SymbolPicture(const SDescription& d, const QString& id, int number, const TSheetSymbols& symbols) {
  if (symbols.Pending) {
    const auto it = symbols.Pending->find(number);
    if (it != symbols.Pending->end()) return RecolouredSymbol(it->second, d.FGColor, d.BGColor);
  }
  const QString file = ExistingSymbolFile(symbols.BitmapFolder, id, number);
  if (file.isEmpty()) return QImage();
  return TPatternCache::Recoloured(file, d.FGColor, d.BGColor);
}

// `y` enters as the page y for the first group and leaves as the y below the last one. The font,
// pen and text alignment set here stay on the canvas.
void DrawSymbolGroups(plat::Canvas& canvas, SLib& sheet, const TSheetMapping& m, const TSheetSymbols& symbols,
                      double& y) {
  canvas.SetTextAlign(plat::TA_LEFT | plat::TA_TOP);
  SetFontFromLogFont(canvas, Scaled(sheet, sheet.TitleFont, m));
  const int sw = canvas.TextWidth(QStringLiteral("s"));
  SetPen(canvas, clBlack, 1, 0);
  const double percent = SheetRichTextPercent(sheet, m);
  const double sh = sheet.SymbolHeight;
  // Group i takes its library ID from library i, so the shorter of the two lists ends the loop.
  for (std::size_t i = 0; i < sheet.Groups.size() && i < sheet.Libraries.size(); ++i) {
    TSoilSymbol& g = sheet.Groups[i];
    double x = g.X > 0 ? g.X : 100;
    const double x0 = x;
    int col = 1;
    canvas.Font().Color = sheet.TitleColor;
    // A group with a positive Y starts there; otherwise it follows on from the group before.
    if (g.Y > 0) y = g.Y;
    if (y < sheet.Border.Bottom) canvas.TextOut(DevX(m, x), DevY(m, y), g.Title);
    y += 0.9 * sh;
    for (std::size_t j = 0; j < g.Descriptions.size(); ++j) {
      SDescription& d = g.Descriptions[j];
      // A symbol that would reach the border's bottom is not drawn, but its place is still used
      // up, so the returned y does not depend on what fitted.
      if (y + sh < sheet.Border.Bottom) {
        const int L = DevX(m, x);
        // Right and bottom are measured from the truncated left and top, so that rounding of the
        // position does not enter the size twice.
        const int R = Trunc(L + sheet.SymbolWidth * m.ScaleX);
        const int T = DevY(m, y);
        const int B = Trunc(T + sh * m.ScaleY);
        // The frame runs one pixel outside the picture's left and top and along R and B, so it
        // surrounds the rectangle the picture is stretched into.
        canvas.MoveTo(L - 1, T - 1);
        canvas.LineTo(R, T - 1);
        canvas.LineTo(R, B);
        canvas.LineTo(L - 1, B);
        canvas.LineTo(L - 1, T - 1);
        // With both colours 0 the recoloured picture would be solid black. The change is kept in
        // the sheet, which is why the sheet is not const here.
        if (d.FGColor == 0 && d.BGColor == 0) d.BGColor = 0xFFFFFF;
        const QImage picture = SymbolPicture(d, sheet.Libraries[i].ID, int(j + 1), symbols);
        if (!picture.isNull() && R > L && B > T) canvas.StretchDraw(plat::TRect{L, T, R, B}, picture);
        // The text box ends 0.2 symbol widths before the next column. At scale 1, with width 50,
        // step 200 and L 100, R is 150 and the box ends at 150 + 200 - 60 = 290, while the next
        // symbol starts at 300. It may run 0.4 box heights below the symbol, within the half
        // height left between rows.
        const plat::TRect box{Trunc(R + (sw + 0.2 * sheet.SymbolWidth) * m.ScaleX), T,
                              Trunc(R + (g.ColumnStep - 1.2 * sheet.SymbolWidth) * m.ScaleX),
                              Trunc(B + 0.4 * sh * m.ScaleY)};
        if (!box.IsEmpty()) DrawRichTextScaled(canvas, box, d.Description, true, Trunc(percent));
      }
      NextSymbolPlace(g, x0, sh, x, y, col);
    }
    // NextSymbolPlace has also run for the last symbol. After a full row y is already one row
    // lower; after a partly filled row it is still at that row's top, and this step brings it to
    // the symbols' bottom.
    y += sh;
  }
  canvas.Font().Color = clBlack;
}

// Left and top belong to the box, right and bottom do not, so a point on the edge shared by two
// boxes hits just one.
bool Inside(QPoint p, int left, int top, int right, int bottom) {
  return p.x() >= left && p.x() < right && p.y() >= top && p.y() < bottom;
}

// Expects a point already known to be near the border. Corners are tested before sides, since a
// corner point satisfies two side tests; what remains at the end is the top or bottom edge.
TBorderRegion RegionOf(const TSheetRect& b, QPoint p, int pw) {
  const bool left = p.x() < b.Left + pw, right = p.x() > b.Right - pw;
  const bool top = p.y() < b.Top + pw, bottom = p.y() > b.Bottom - pw;
  if ((left && top) || (right && bottom)) return TBorderRegion::DiagonalDown;
  if ((right && top) || (left && bottom)) return TBorderRegion::DiagonalUp;
  if (left || right) return TBorderRegion::Horizontal;
  return TBorderRegion::Vertical;
}

} // namespace

int SheetUnitsPerInch(const SLib& sheet) { return sheet.Units == 0 ? 100 : 254; }

// Dividing by the resolution ratio takes the printer's finer pixels out again. A metric unit is
// 1/254 inch, so 2.54 brings its scale to hundredths of an inch. At zoom 100, scale 1 and ratio 1
// the result is about 105.
double SheetRichTextPercent(const SLib& sheet, const TSheetMapping& m) {
  double percent = m.Zoom * m.ScaleY * 1.05 / m.YResolutionRatio;
  if (sheet.Units != 0) percent *= 2.54;
  return percent;
}

QSize MeasureSheetLetter(plat::Canvas& canvas, const SLib& sheet, const TSheetMapping& m) {
  SetFontFromLogFont(canvas, Scaled(sheet, sheet.TitleFont, m));
  const QSize s = canvas.TextExtent(QStringLiteral("s"));
  return {LetterScaled(sheet, s.width()), LetterScaled(sheet, s.height())};
}

QImage RecolouredSymbol(const QImage& picture, TColor foreground, TColor background) {
  QImage img = picture.convertToFormat(QImage::Format_RGB32);
  const QRgb fg = plat::ToQColor(foreground).rgb(), bg = plat::ToQColor(background).rgb();
  for (int y = 0; y < img.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    // The mask drops the unused top byte of the pixel before the comparison. Near-white, such as
    // 0xFEFFFF, counts as foreground.
    for (int x = 0; x < img.width(); ++x) line[x] = (line[x] & 0xFFFFFF) == 0xFFFFFF ? bg : fg;
  }
  return img;
}

int DrawSheetContents(plat::Canvas& canvas, SLib& sheet, const TSheetMapping& m, const TSheetSymbols& symbols) {
  // The border.
  SetPen(canvas, sheet.BorderPen.Color, Trunc(sheet.BorderPen.Width * m.PenScale), sheet.BorderPen.Style);
  const TSheetRect& b = sheet.Border;
  canvas.MoveTo(DevX(m, b.Left), DevY(m, b.Top));
  StyledLineTo(canvas, DevX(m, b.Right), DevY(m, b.Top), sheet.BorderPen.Style);
  StyledLineTo(canvas, DevX(m, b.Right), DevY(m, b.Bottom), sheet.BorderPen.Style);
  StyledLineTo(canvas, DevX(m, b.Left), DevY(m, b.Bottom), sheet.BorderPen.Style);
  StyledLineTo(canvas, DevX(m, b.Left), DevY(m, b.Top), sheet.BorderPen.Style);
  // The main title, centred on its point, on its baseline.
  const int align = canvas.TextAlign();
  SetFontFromLogFont(canvas, Scaled(sheet, sheet.MainTitleFont, m));
  canvas.Font().Color = sheet.MainTitleColor;
  canvas.SetTextAlign(plat::TA_CENTER | plat::TA_BASELINE);
  canvas.TextOut(DevX(m, sheet.MainTitleX), DevY(m, sheet.MainTitleY), sheet.MainTitle);
  // SheetHitTest starts its walk from this same expression: a title at 100 and a box height of 60
  // give 190.
  double y = Trunc(sheet.MainTitleY + 1.5 * sheet.SymbolHeight);
  if (!sheet.Libraries.empty()) DrawSymbolGroups(canvas, sheet, m, symbols, y);
  // The title and the groups both change the alignment, so the caller's is put back only after
  // them.
  canvas.SetTextAlign(align);
  return Trunc(y);
}

TSheetHit SheetHitTest(const SLib& sheet, QPoint p, int pw, int lw, int lh) {
  TSheetHit hit;
  const TSheetRect& b = sheet.Border;
  // Inside the border widened by `pw` but outside the border narrowed by it. With the left edge at
  // 100 and a width of 5, x from 96 to 104 is near that edge.
  const bool nearBorder = b.Left - pw < p.x() && p.x() < b.Right + pw && b.Top - pw < p.y() && p.y() < b.Bottom + pw &&
                          (p.x() < b.Left + pw || p.x() > b.Right - pw || p.y() < b.Top + pw || p.y() > b.Bottom - pw);
  if (nearBorder) {
    hit.Kind = TSheetHitKind::Border;
    hit.Region = RegionOf(b, p, pw);
    return hit;
  }
  const int n = int(sheet.MainTitle.size());
  const int tl = sheet.MainTitleX - n * lw;
  const int tr = Trunc(tl + 1.5 * n * lw);
  const int tt = Trunc(sheet.MainTitleY - 1.5 * lh);
  if (Inside(p, tl, tt, tr, tt + 3 * lh)) {
    hit.Kind = TSheetHitKind::MainTitle;
    return hit;
  }
  if (sheet.Libraries.empty()) return hit;
  double y = Trunc(sheet.MainTitleY + 1.5 * sheet.SymbolHeight);
  const double sh = sheet.SymbolHeight;
  for (std::size_t i = 0; i < sheet.Groups.size() && i < sheet.Libraries.size(); ++i) {
    const TSoilSymbol& g = sheet.Groups[i];
    double x = g.X > 0 ? g.X : 100;
    const double x0 = x;
    int col = 1;
    if (g.Y > 0) y = g.Y;
    const int left = Trunc(x), top = Trunc(y);
    // The title's width is estimated at two letter widths per character, as there is no canvas
    // here to measure it on.
    if (Inside(p, left, top, left + 2 * int(g.Title.size()) * lw, top + lh)) {
      hit.Kind = TSheetHitKind::GroupTitle;
      hit.Group = int(i);
      return hit;
    }
    y += 0.9 * sh;
    for (int j = 0; j < kSymbolCount && j < int(g.Descriptions.size()); ++j) {
      const int bx = Trunc(x), by = Trunc(y);
      if (Inside(p, bx, by, bx + sheet.SymbolWidth, by + sheet.SymbolHeight)) {
        hit.Kind = TSheetHitKind::Symbol;
      } else if (Inside(p, bx, by, bx + g.ColumnStep, by + sheet.SymbolHeight)) {
        hit.Kind = TSheetHitKind::Description;
      }
      if (hit.Kind != TSheetHitKind::None) {
        hit.Group = int(i);
        hit.Symbol = j;
        return hit;
      }
      NextSymbolPlace(g, x0, sh, x, y, col);
    }
    y += sh;
  }
  return hit;
}

// Returns the border's own coordinates, not the pointer's, for the grabbed sides, because
// ResizedBorder recognises them by exact equality. A point near no edge is treated as on the
// bottom.
QPoint BorderDragAnchor(const SLib& sheet, QPoint p, int pw) {
  const TSheetRect& b = sheet.Border;
  const bool left = p.x() < b.Left + pw, right = p.x() > b.Right - pw;
  const bool top = p.y() < b.Top + pw, bottom = p.y() > b.Bottom - pw;
  if (left && top) return {b.Left, b.Top};
  if (right && bottom) return {b.Right, b.Bottom};
  if (right && top) return {b.Right, b.Top};
  if (left && bottom) return {b.Left, b.Bottom};
  if (left) return {b.Left, p.y()};
  if (right) return {b.Right, p.y()};
  if (top) return {p.x(), b.Top};
  return {p.x(), b.Bottom};
}

// The anchor must belong to the `border` passed in; if it matches no corner or edge, the border
// comes back unmoved. Corners are compared first, since a corner also matches an edge.
TSheetRect ResizedBorder(const TSheetRect& border, QPoint a, QPoint p) {
  TSheetRect r = border;
  if (a == QPoint(r.Right, r.Bottom)) {
    r.Right = p.x();
    r.Bottom = p.y();
  } else if (a == QPoint(r.Left, r.Top)) {
    r.Left = p.x();
    r.Top = p.y();
  } else if (a == QPoint(r.Right, r.Top)) {
    r.Right = p.x();
    r.Top = p.y();
  } else if (a == QPoint(r.Left, r.Bottom)) {
    r.Left = p.x();
    r.Bottom = p.y();
  } else if (a.x() == r.Left) {
    r.Left = p.x();
  } else if (a.x() == r.Right) {
    r.Right = p.x();
  } else if (a.y() == r.Top) {
    r.Top = p.y();
  } else if (a.y() == r.Bottom) {
    r.Bottom = p.y();
  }
  // Dragging an edge past its opposite turns the rectangle over: with left 100, a right edge
  // dragged to 80 gives left 80 and right 100.
  if (r.Right < r.Left) std::swap(r.Left, r.Right);
  if (r.Bottom < r.Top) std::swap(r.Top, r.Bottom);
  return r;
}

} // namespace libraries
