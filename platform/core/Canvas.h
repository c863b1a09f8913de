#pragma once
// The drawing surface the program's painters work on.
//
// A Canvas wraps a QPainter and gives it the habits of a classic GDI device
// context, on which all of our drawing code was written:
//  - a pen, a brush and a font held by the canvas and used by every call;
//  - a current pen position (MoveTo / LineTo), where a line never sets its
//    last pixel, so consecutive LineTo calls meet without overlap;
//  - rectangles given as left, top, right, bottom with right and bottom
//    excluded (TRect);
//  - text placed by the top-left corner of its cell; an opaque brush paints
//    the text background, a clear one leaves it;
//  - pen raster modes (XOR, NOT ...) composed pixel by pixel;
//  - a clip region selected, combined and cleared as a value (QRegion).
// Drawing is not antialiased, so pixels come out where GDI puts them.
//
// Targets: a QImage, a QPicture (a recorded page that can be replayed on any
// other target), a QPrinter (pages on paper or PDF) or a widget during its
// paint event. Coordinates are the target's device pixels.
//
// Pen modes other than pmCopy need the target's pixels: on a QImage they are
// composed exactly; on other targets pmBlack, pmWhite and pmNotCopy draw in
// the resulting colour, pmNop draws nothing, and the rest draw as pmCopy.
// Code that needs the effect on a picture or a printer composes the part in
// a QImage first and draws that image (Draw / StretchDraw).
//
// The pieces the canvas does not cover are reachable through Painter().

#include "Color.h"
#include "Pen.h"

#include <QLine>
#include <QList>
#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QImage;
class QPainter;
class QPaintDevice;
class QPicture;
class QPrinter;
class QFont;
class QFontMetrics;
class QPen;
class QBrush;

namespace plat {

// A rectangle as GDI gives it: right and bottom lie just outside.
struct TRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  constexpr int Width() const { return Right - Left; }
  constexpr int Height() const { return Bottom - Top; }
  constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  // The same pixels as a QRect (empty when the rectangle is empty or inverted).
  QRect ToQRect() const { return IsEmpty() ? QRect() : QRect(Left, Top, Width(), Height()); }
  static TRect FromQRect(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }
  friend bool operator==(const TRect&, const TRect&) = default;
};
constexpr TRect Rect(int left, int top, int right, int bottom) { return {left, top, right, bottom}; }

// ---- brush -------------------------------------------------------------
// Hatched brushes draw their lines only; the pixels between stay as they were.
enum TBrushStyle : int {
  bsSolid,
  bsClear,
  bsHorizontal,
  bsVertical,
  bsFDiagonal,
  bsBDiagonal,
  bsCross,
  bsDiagCross,
};
struct TBrush {
  TColor Color = clWhite;
  int Style = bsSolid;
};

// ---- font --------------------------------------------------------------
enum TFontStyle : int { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

// A font as the class library describes one. Height is in pixels: negative
// is the character height (without internal leading), positive the whole
// cell height. Size is in points and is tied to Height through
// PixelsPerInch: Height = -round(Size * PixelsPerInch / 72).
struct TFont {
  QString Name = QStringLiteral("MS Sans Serif");
  int Height = -11;
  TColor Color = clWindowText;
  int Style = 0; // fsBold | fsItalic | fsUnderline | fsStrikeOut
  int PixelsPerInch = 96;
  // Angle of the text's base line in tenths of a degree, counter-clockwise;
  // TextOut turns the text about its reference point.
  int Escapement = 0;

  int Size() const;
  void SetSize(int points);
  bool Bold() const { return Style & fsBold; }
  bool Italic() const { return Style & fsItalic; }
  bool Underline() const { return Style & fsUnderline; }
  bool StrikeOut() const { return Style & fsStrikeOut; }
  // The Qt font for drawing on a device (Height taken as device pixels).
  QFont ToQFont(QPaintDevice* device = nullptr) const;
  friend bool operator==(const TFont&, const TFont&) = default;
};

// number * numerator / denominator with a 64-bit product, rounded half
// away from zero; -1 when denominator is 0.
int MulDiv(int number, int numerator, int denominator);

// ---- regions -----------------------------------------------------------
enum TPolyFillMode : int { ALTERNATE = 1, WINDING = 2 };
enum TRegionCombine : int { RGN_AND = 1, RGN_OR = 2, RGN_XOR = 3, RGN_DIFF = 4, RGN_COPY = 5 };
enum TRegionKind : int { RGN_ERROR = 0, NULLREGION = 1, SIMPLEREGION = 2, COMPLEXREGION = 3 };

QRegion CreateRectRgn(int left, int top, int right, int bottom);
inline QRegion CreateRectRgnIndirect(const TRect& r) { return CreateRectRgn(r.Left, r.Top, r.Right, r.Bottom); }
// The pixels inside the polygon by the fill rule (ALTERNATE or WINDING).
QRegion CreatePolygonRgn(const QPolygon& points, int fillMode);
// dest := a <op> b (RGN_COPY: dest := a). Returns the kind of the result.
int CombineRgn(QRegion& dest, const QRegion& a, const QRegion& b, int mode);
int RegionKind(const QRegion& region);

// Text alignment flags of TextOut (reference point of the text).
enum TTextAlign : int {
  TA_LEFT = 0,
  TA_TOP = 0,
  TA_RIGHT = 2,
  TA_CENTER = 6,
  TA_BOTTOM = 8,
  TA_BASELINE = 24,
};

// ---- the canvas --------------------------------------------------------
class Canvas {
public:
  // The fonts a canvas has made, kept from paint to paint on the
  // application's thread (opaque).
  struct FontCache;

  // Paints on a QImage, a QPicture (recording), a QPrinter or a widget
  // (inside its paint event). The canvas owns its painter until End().
  explicit Canvas(QPaintDevice* device);
  // Uses a painter someone else began; it stays active after the canvas.
  explicit Canvas(QPainter& painter);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  // Ends painting (a picture is complete afterwards). Also done by the destructor.
  void End();
  bool IsActive() const;
  // Starts the next printer page (nothing on other targets).
  bool NewPage();

  QPainter& Painter() { return *painter_; }
  QPaintDevice* Device() const { return device_; }
  // Logical pixels per inch of the target.
  int PixelsPerInchX() const;
  int PixelsPerInchY() const;

  // The part of the target a drawing can show, in the canvas's coordinates:
  // the device's pixels (an image, a printer's page, a metafile's picture),
  // or for a picture being recorded, which has no size of its own, the area
  // given to SetPictureArea. Not given when nothing bounds the target. The
  // clip region is not part of it.
  std::optional<QRect> ShownArea() const;
  // The area a picture being recorded stands for (its page); ignored on
  // other targets, which have a size of their own.
  void SetPictureArea(const QRect& area) { pictureArea_ = area; }

  TPen& Pen() { return pen_; }
  TBrush& Brush() { return brush_; }
  TFont& Font() { return font_; }
  const TPen& Pen() const { return pen_; }
  const TBrush& Brush() const { return brush_; }
  const TFont& Font() const { return font_; }
  void SetPen(const TPen& pen) { pen_.Assign(pen); }
  void SetBrush(const TBrush& brush) { brush_ = brush; }
  void SetFont(const TFont& font) { font_ = font; }

  // Fill rule of Polygon (ALTERNATE, the default, or WINDING).
  int PolyFillMode() const { return polyFillMode_; }
  void SetPolyFillMode(int mode) { polyFillMode_ = mode; }
  int TextAlign() const { return textAlign_; }
  void SetTextAlign(int flags) { textAlign_ = flags; }

  // Lines with the pen; the end pixel of a line is never set.
  QPoint PenPos() const { return penPos_; }
  void SetPenPos(const QPoint& p) { penPos_ = p; }
  void MoveTo(int x, int y) { penPos_ = QPoint(x, y); }
  void LineTo(int x, int y);
  // One line from (x1, y1) to (x2, y2); the pen position stays.
  void DrawLine(int x1, int y1, int x2, int y2);
  // Separate lines, each set as DrawLine sets it; the pen position stays.
  void DrawLines(const QList<QLine>& lines);
  // Lines through the points; the pen position stays.
  void Polyline(const QPolygon& points);

  // Filled shapes: inside with the brush, outline with the pen.
  void Polygon(const QPolygon& points);
  void Rectangle(int left, int top, int right, int bottom);
  void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
  void Ellipse(int left, int top, int right, int bottom);
  void Ellipse(const TRect& r) { Ellipse(r.Left, r.Top, r.Right, r.Bottom); }
  void RoundRect(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight);
  // The rectangle's pixels with the brush only.
  void FillRect(const TRect& r);
  // A one-pixel border just inside the rectangle, in the brush colour.
  void FrameRect(const TRect& r);
  // Fills the rectangle with a colour regardless of pen, brush and mode.
  void FillSolid(const TRect& r, TColor color);

  // Text in the canvas font, placed by the text alignment (top-left by
  // default). The pen position moves to the right end of the text.
  void TextOut(int x, int y, const QString& text);
  // Text clipped to a rectangle, its top-left corner at (x, y).
  void TextRect(const TRect& r, int x, int y, const QString& text);
  int TextWidth(const QString& text) const;
  int TextHeight(const QString& text) const;
  QSize TextExtent(const QString& text) const;
  // The current font as Qt draws it on this target, made once per font.
  const QFont& QtFont() const;
  // Height of `text` laid out by QFontMetrics::boundingRect in a box
  // `width` wide with the Qt text `flags`, remembered per text.
  int WrappedTextHeight(const QString& text, int width, int flags) const;
  // Ascent of the canvas font (distance from the cell top to the baseline).
  int TextAscent() const;
  // Text laid out in a box as QPainter::drawText(box, flags, text) lays it
  // out and draws it, in the canvas font and its colour. On rasters and
  // metafiles the laid-out lines are kept per text, box width and flags, and
  // drawn again to the same pixels and records.
  void TextInBox(const QRect& box, int flags, const QString& text);

  // Pictures: at their own size, or stretched into a rectangle.
  void Draw(int x, int y, const QImage& image);
  void StretchDraw(const TRect& r, const QImage& image);

  // Clipping. Regions are in the target's pixels.
  void SelectClipRgn(const QRegion& region);
  void ClearClipRgn();
  bool HasClipRgn() const { return hasClip_; }
  QRegion ClipRgn() const { return clip_; }
  // Combines the current clip (the whole target when there is none) with a region.
  void ExtSelectClipRgn(const QRegion& region, int mode);
  void IntersectClipRect(const TRect& r) { ExtSelectClipRgn(CreateRectRgnIndirect(r), RGN_AND); }

private:
  void begin();
  void applyClip(QPainter& p, const QPoint& offset) const;
  // The pen and brush in Qt's terms; the pen is kept until the next call.
  const QPen& qtPen() const;
  QBrush qtBrush() const;
  // Draws with the pen mode: straight on the painter for pmCopy, composed
  // over the pixels within bounds on an image otherwise.
  // The drawing step is referred to, not copied: a line costs no allocation.
  class DrawFn {
  public:
    template <class F>
    DrawFn(const F& f)
        : object_(&f), call_([](const void* o, QPainter& p, const QPen& pen, const QBrush& brush) {
            (*static_cast<const F*>(o))(p, pen, brush);
          }) {}
    void operator()(QPainter& p, const QPen& pen, const QBrush& brush) const { call_(object_, p, pen, brush); }

  private:
    const void* object_;
    void (*call_)(const void*, QPainter&, const QPen&, const QBrush&);
  };
  void paint(const QRect& bounds, const DrawFn& draw);
  void composeOnImage(const QRect& bounds, const DrawFn& draw);
  // A rectangle or ellipse with the frame rules (inside-frame pens included).
  void FramedShape(int left, int top, int right, int bottom, void (*shape)(QPainter&, const QRect&));
  QRect deviceRect() const;
  // The Qt font of the canvas font and its metrics on the target, made once
  // for each font a paint uses and kept until the canvas ends.
  struct QtFontEntry;
  const QtFontEntry& qtFont() const;
  bool DrawsKeptGlyphs(const QString& text) const;
  bool DrawsKeptBox(int flags, const QString& text) const;
  static FontCache* SharedFontCache();

  QPaintDevice* device_ = nullptr;
  QImage* image_ = nullptr;
  QPainter* painter_ = nullptr;
  std::unique_ptr<QPainter> ownPainter_;
  TPen pen_;
  TBrush brush_;
  TFont font_;
  QPoint penPos_;
  int polyFillMode_ = ALTERNATE;
  int textAlign_ = TA_LEFT | TA_TOP;
  QRegion clip_;
  bool hasClip_ = false;
  std::optional<QRect> pictureArea_;
  FontCache* fonts_ = nullptr;            // the application thread's, or ownFonts_
  std::unique_ptr<FontCache> ownFonts_;
};

// The colour a pen mode gives for pen colour pen over pixel below (0xRRGGBB).
unsigned ApplyPenMode(int mode, unsigned pen, unsigned below);

} // namespace plat
