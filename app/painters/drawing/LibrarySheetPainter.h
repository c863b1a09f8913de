#pragma once
// Drawing a symbol sheet (border, main title, the library's title and its
// 18 framed symbols with their descriptions) on a canvas, and the sheet's
// hit tests and border resize in page units. The same drawing serves the
// screen and the printer; only the mapping differs.
#include "libraries/LibrarySheet.h"

#include <QImage>
#include <QPoint>
#include <QString>
#include <map>

namespace plat {
class Canvas;
}

namespace libraries {

// Page units to device pixels: a page point (x, y) is drawn at
// (trunc(x * ScaleX + OriginX), trunc(y * ScaleY + OriginY)).
struct TSheetMapping {
  double OriginX = 0;
  double OriginY = 0;
  double ScaleX = 1.0;
  double ScaleY = 1.0;
  double XResolutionRatio = 1.0;  // printer to screen; 1 on screen
  double YResolutionRatio = 1.0;
  double PenScale = 1.0;
  int Zoom = 100;
};

// What the painting needs besides the sheet: the bitmap folder and the
// edited symbol pictures not saved yet (symbol number to picture), which
// are drawn in place of their files.
struct TSheetSymbols {
  QString BitmapFolder;
  const std::map<int, QImage>* Pending = nullptr;
};

// Page units per inch: 100, or 254 on a metric sheet.
int SheetUnitsPerInch(const SLib& sheet);
// The percentage for the descriptions' font sizes.
double SheetRichTextPercent(const SLib& sheet, const TSheetMapping& m);
// The extent of "s" in the title font as drawn with this mapping, times
// 2.54 on a metric sheet.
QSize MeasureSheetLetter(plat::Canvas& canvas, const SLib& sheet, const TSheetMapping& m);
// Draws border, main title and groups. A symbol whose two colours are both 0
// is set to black on white in the sheet. Returns the page y below the last
// group (NextY).
int DrawSheetContents(plat::Canvas& canvas, SLib& sheet, const TSheetMapping& m, const TSheetSymbols& symbols);
// A symbol picture in its colours: exactly white pixels in the background
// colour, all others in the foreground colour.
QImage RecolouredSymbol(const QImage& picture, TColor foreground, TColor background);

// ---- hit tests (page units) ---------------------------------------------
enum class TSheetHitKind { None, Border, MainTitle, GroupTitle, Symbol, Description };
// Border regions, in the order they are tested.
enum class TBorderRegion { None, DiagonalDown, DiagonalUp, Horizontal, Vertical };
struct TSheetHit {
  TSheetHitKind Kind = TSheetHitKind::None;
  TBorderRegion Region = TBorderRegion::None;
  int Group = -1;
  int Symbol = -1;  // 0 to 17
  friend bool operator==(const TSheetHit&, const TSheetHit&) = default;
};
TSheetHit SheetHitTest(const SLib& sheet, QPoint p, int pickWidth, int letterWidth, int letterHeight);
// What a border drag grabs: a corner's point, or the grabbed edge's
// coordinate with the pointer's other coordinate.
QPoint BorderDragAnchor(const SLib& sheet, QPoint p, int pickWidth);
// The border with the grabbed corner or edge moved to the pointer,
// normalised (left below right, top below bottom).
TSheetRect ResizedBorder(const TSheetRect& border, QPoint anchor, QPoint pointer);

} // namespace libraries
