#pragma once
// Geometry of the strata of one open cross-section: the view transforms
// between world, page units and page pixels, the page layout and scale
// fitting, boundary resolution, line conversion with curve fitting, snapping,
// the closed segment polygons, the hit tests and the strata-name list.
//
// TStrataGeometry works on the section's records, lent by reference by its
// owner (the editor window, the 3D view or a test), and on its own view
// state. It makes no widgets; its only user interaction is the few questions
// and error messages, which go through the dialog layer (plat::MessageBox)
// or through the two question hooks below.
#include "PageRect.h"
#include "StrataRecords.h"
#include "strata/BSpline.h"

#include <QPoint>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

struct DataOptions;
struct STemplate;

namespace strata {

// "No snap point": FindSnapPoint found no frame edge near.
inline constexpr QPoint SnapNone{-1000, -1000};

// Pixel range that a polygon may occupy; RemoveOutOfRangePoints clips to it.
inline constexpr int MinDrawable = 1;
inline constexpr int MaxDrawable = 10000;

// What the geometry needs of one borehole: its position along the section
// and its top and depth (section units).
struct TBoreholeSite {
  double X = 0.0;
  double Elevation = 0.0;
  double Depth = 0.0;
};

// The scroll box the page picture sits in (pixels) and its two scroll bars.
struct TScrollBoxState {
  int Width = 0;
  int Height = 0;
  int HorzPosition = 0;
  int HorzRange = 0;
  int VertPosition = 0;
  int VertRange = 0;
};

// The strata-name list the main window's combo box and the editor's
// "Select Strata" menu show. Items[0] is "Select Strata"; Items[i] (i >= 1)
// is the i-th stratum that is not Hidden. MenuItems are the menu entries
// after the two fixed ones ("Add Strata" and a separator), Tag = position.
struct TStrataNameList {
  struct MenuItem {
    int Tag = 0;
    QString Caption;
  };
  QStringList Items;
  int ItemIndex = -1;           // selected position, 0 = none selected
  bool Enabled = true;
  std::vector<MenuItem> MenuItems;
  bool EditStrataEnabled = false;
  bool DeleteStrataEnabled = false;
};

enum class ScaleAxis { Horizontal, Vertical };

// Answers of the scale question: 1 "Reset Scale", 2 "Crop Cross Section" /
// "Set Bottom Elevation". Answers of the fill question: 1 "Left", 2 "Right".
using ScaleQuestion = std::function<int(ScaleAxis)>;
using FillQuestion = std::function<int()>;

// Looks up the stored definition of a stratum by name; fills the definition
// fields (Description, StrataType, colours, pattern, library, pens, StrataLoc)
// and returns true when a row was found.
using StrataDefinitionLookup = std::function<bool(const QString& name, StrataStruct& definition)>;

class TStrataGeometry {
public:
  TStrataGeometry(DataOptions& options, STemplate& templ, std::vector<StrataStruct>& strata,
                  std::vector<MyPoint>& path, std::vector<TBoreholeSite>& boreholes);

  // ---- the section (lent by the owner) -------------------------------
  DataOptions& Options;
  STemplate& Template;
  std::vector<StrataStruct>& Strata;
  std::vector<MyPoint>& Path;
  std::vector<TBoreholeSite>& Boreholes;

  // ---- view state -------------------------------------------------------
  enum WindowMode { SectionPage = 1, TemplatePage = 2 };
  int Mode = SectionPage;
  double UnitsPerPixelX = 0.0;
  double UnitsPerPixelY = 0.0;
  double PageUnitsPerPixelX = 0.0;
  double PageUnitsPerPixelY = 0.0;
  double Zoom = 1.0;
  double OutputScaleX = 1.0;
  double OutputScaleY = 1.0;
  // Output pixels per pixel of the screen page at 100 % for where things
  // stand, as positions are scaled (1.0 on the screen). The output scales
  // above size things; on a printer's sheet they are its dots per screen
  // pixel, whatever the window, while the page is laid out on the sheet.
  double PlacementScaleX = 1.0;
  double PlacementScaleY = 1.0;
  double FontScale = 0.0;
  double RichTextScale = 0.0;
  double PenScale = 1.0;
  TRect LastPageRect;
  bool PageRectsReady = true;
  int PickWidth = 8;             // the window's copy of "Pick Width"
  int SettingsPickWidth = 8;     // the setting "Pick Width" itself
  int CurveFitDegree = 2;        // the setting "CurveFitDegree"
  bool AdjustScales = false;
  // The section editor widens the best-fit elevations by a margin and keeps
  // room in the section area for the data columns of a borehole at the
  // right end; the 3D view's panels take the data range alone and draw no
  // columns (both off).
  bool BestFitMargin = true;
  bool DataColumnRoom = true;
  // The 3D view fits every printed page to its section area on both axes
  // and scales the scale bar with it, as AdjustScales does once.
  bool FitPrintedPage = false;
  // Logical pixels per inch of the screen (vertical); 0: ask the primary screen.
  double ScreenPixelsPerInch = 0.0;
  // ScreenPixelsPerInch, or the primary screen's (96 without one).
  double ScreenDpi() const;
  TScrollBoxState ScrollBox;

  // ---- editing state read by the hit tests -----------------------------
  int CurrentStrata = -1;          // strata index of the stratum selected for editing, -1 none
  std::vector<MyPoint> EditLine;   // the boundary line being edited
  std::vector<TRect> EditHandles;  // one handle per point of EditLine (MakeRects)
  TStrataNameList StrataNames;

  // ---- questions ----------------------------------------------------------
  // Both default to a message box through the dialog layer; the editor window
  // may plug in its own forms with the labelled buttons.
  ScaleQuestion AskScaleQuestion;
  FillQuestion AskFillDirection;
  // The last answer to the scale question of each axis, with the scale and
  // data range it was given for: a repaint (a resize, the windows tiled) of
  // the same scale and range takes that answer again instead of asking.
  struct TScaleAnswer {
    bool Given = false;
    double Scale = 0.0;
    double Low = 0.0;
    double High = 0.0;
    int Answer = 0;
    bool Holds(double scale, double low, double high) const {
      return Given && Scale == scale && Low == low && High == high;
    }
  };
  TScaleAnswer HorizontalAnswer;
  TScaleAnswer VerticalAnswer;

  // ---- view transforms ---------------------------------------------------
  int FromRealToPixX(double x) const;
  int FromRealToPixY(double y) const;
  double FromPixToRealX(int px) const;
  double FromPixToRealY(int py) const;
  int FromPageToPixX(int x) const;
  int FromPageToPixY(int y) const;
  int FromPixToPageX(int px) const;
  int FromPixToPageY(int py) const;
  TRect FromPageToPixRect(TRect r) const;
  const TRect& FenceRect() const;
  // The frame the strata lie in: the section area, whose right edge on a
  // section page is where the data end (the area itself may reach further,
  // as room for the columns of a borehole at the right end). The strata's
  // ends are checked against it, snapped to it and closed along it.
  TRect StrataFrame() const;
  const TRect& PageRect() const;

  // ---- page layout, scales, extents --------------------------------------
  void SetPageRects();
  void UpdateScrollBars();
  void SetRectSizes(bool printing);
  void ResizeBitmapAndScale();
  void DetermineBestScale(bool fitX, bool fitY);
  // Pixels the data columns of a borehole standing at the section's right
  // end reach beyond its place (its own column's right half, the gap and
  // the column right of it), at the current zoom and output scale.
  int RightColumnRoom() const;
  void FindMaxMin();
  double LineLength(int i) const;
  // Index of the first path segment whose X span or Y span (inclusive, either
  // order) holds the map point; NoSegment when none does or the path has
  // fewer than two points.
  static constexpr int NoSegment = 9999;
  int DetermineSegment(double x, double y) const;
  // Index of the path segment nearest to the map point (the first of equals);
  // NoSegment when the path has fewer than two points.
  int NearestSegment(double x, double y) const;
  // Distance along the path of the map point's projection onto the segment
  // that holds it (not limited to the segment's ends), in single precision.
  // A point no segment's span holds (beside a short slanted segment, outside
  // a bend) stands at the nearest point of the path, never at the path's
  // start; 0 when there is no path. A segment of no length gives the
  // distance to its start.
  double DetermineCurrentXCoord(double x, double y) const;
  void ResizeStrata(int n);
  int SearchStrata(const QString& name) const;

  // ---- boundary resolution and line conversion --------------------------
  int CheckOtherBoundariesUsed(int s, int g, BoundaryType& side, int& ownerSegment);
  PixelLine ConvertLine(const std::vector<MyPoint>& points, int& count, bool fit, int order, bool forceFit) const;
  static bool ClockWise(QPoint a, QPoint b);
  static int FindClosestInSpline(const PixelLine& line, QPoint p);
  // Curve order of a stratum's lines: "CurveFitDegree" (bounded to
  // 1..MaxCurveOrder) when UseCurveFit is set, else 2.
  int CurveOrder(const StrataStruct& stratum) const;
  // Refreshes the working copies of segment g's borrowed lines from the
  // lines that hold them (resolving chains and reporting broken references)
  // and reports and clears snap keys that name a missing segment.
  void RefreshBorrowedLines(int s, int g);
  // A stratum of one line (a lens, an intrusion, a fault, an alteration
  // zone) is drawn from points of its own: a top line of segment g told to
  // use another stratum's line is reported once and the reference dropped,
  // the line keeping the points it holds; its bottom line, which it does not
  // have, is emptied, a reference it held to another stratum's line being
  // reported as well.
  void KeepOwnLine(int s, int g);
  // Reports and clears the snap keys of segment g's own points that name a
  // segment the named stratum does not have. Returns the number cleared.
  int CheckSnapReferences(int s, int g);
  // Before stratum s leaves the list: every line of another stratum that
  // borrows a line of s takes that line's points as its own, so that it
  // stays where it was drawn instead of losing its line. Returns the number
  // of lines that took their points over.
  int TakeOverBorrowedLines(int s);
  // After the segments of stratum s changed: now[i] is the index that the
  // stratum's former segment i has now, -1 when it went (before holds the
  // segments as they were). Every reference to the stratum's segments
  // follows: a line that borrowed a line of a segment that went takes its
  // points over as its own, a point snapped to it keeps its place but is no
  // longer snapped, and a borrowed line or snap key naming a segment that
  // moved names its new index. The stratum's own lines are included when
  // ownLines is set. No line but those of the segments that went changes.
  // Returns the number of references changed.
  static int FollowSegmentChanges(std::vector<StrataStruct>& strata, int s, const std::vector<int>& now,
                                  const std::vector<TFullBoundary>& before, bool ownLines);
  // Removes segment g of stratum s, its own and the other strata's
  // references following as above.
  static int RemoveSegment(std::vector<StrataStruct>& strata, int s, int g);

  // ---- snapping -------------------------------------------------------------
  QPoint FindSnapPoint(QPoint p1, QPoint p2) const;
  int SnappedToDifferentAxes(PixelLine& polygon, TFullBoundary::Dir& dirOfFill, BoundaryType kind,
                             bool directionGiven, bool clockwise);
  bool SnapToStrata(PixelLine& work, PixelLine& polygon, int index, int& count, const TSnap& snap,
                    BoundaryType kind, bool adjustOnly) const;
  void SnapToStrataAndAddPoints(PixelLine& work, PixelLine& polygon, int index, int& count, int extra,
                                const TSnap& snap, QPoint& second) const;
  void SnapInternal(PixelLine& polygon, const std::vector<MyPoint>& line, const QString& name, bool forceFit) const;
  QPoint NextPointOnBoundary(QPoint p, bool clockwise) const;

  // ---- segment polygons -----------------------------------------------------
  // The closed polygon of segment g of the stratum in page pixels; top and
  // bottom receive the pixel lines. Only the segment's DirOfFill may change.
  PixelLine ConvertLayer(StrataStruct& stratum, int g, PixelLine& top, PixelLine& bottom);
  // Clips the points to the drawable range MinDrawable..maxDrawable: a
  // closed polygon keeps its area inside the range (its outside parts run
  // along the range's border), an open line keeps its shape inside.
  static void RemoveOutOfRangePoints(PixelLine& points, bool closed = true, int maxDrawable = MaxDrawable);
  // The upper end of the drawable range on the page as it is now laid out:
  // MaxDrawable, or more when the page itself reaches further (a printer's
  // page has tens of thousands of dots, and so has a page zoomed in), so
  // that nothing on the page is cut off.
  int DrawableLimit() const;

  // ---- hit tests and edit validation ----------------------------------------
  void MakeRects();
  int PointInRects(QPoint p);
  bool PointInDrawingSurface(int x, int y) const;
  QString PointInLayerRegion(QPoint p, int& segment);
  TSnap PinchedOut(int x, int y) const;
  bool ValidPoint(int x, int y, TSnap& snap) const;
  bool ValidLine();
  // Checks EditLine after a point step on a line that was `before` (a point
  // moved, added or deleted), judging again only what the step changed: the
  // points it left as they were keep their snaps, a point moved or added
  // keeps its snap only while it still lies on that line, and an end it
  // moved or made is checked as an end. otherLine is the segment's other
  // line, on whose end a layer may close by itself.
  bool ValidLine(const std::vector<MyPoint>& before, const std::vector<MyPoint>& otherLine);
  // Winding-rule point-in-polygon test; points on the outline count as inside.
  static bool PointInPolygon(const PixelLine& polygon, QPoint p);

  // ---- strata list and ground surface ---------------------------------------
  void CreateStrataList();
  // Index in Strata of the position-th stratum that is not Hidden (from 1;
  // 0 and 1 both give the first); past the last: Strata.size().
  int GetStrataNamesIndex(int position) const;
  // 1-based list position of a stratum (Hidden strata have none: 0).
  int ReverseStrataNamesIndex(int index) const;
  // Gives a section without strata its "Ground Surface" stratum along the
  // borehole tops. Sorts Boreholes by X in place and returns, for each new
  // position, the old index, so the owner can reorder its own borehole list.
  std::vector<int> MakeGroundSurface(const StrataDefinitionLookup& lookup = nullptr);

private:
  struct OtherLine;
  bool BuildOtherLine(const TSnap& snap, bool forceFit, PixelLine& line) const;
  bool PrepareOtherLine(const TSnap& snap, OtherLine& o) const;
  void SnapPointOnto(const PixelLine& o, QPoint& p, bool moveXWhenVertical, int& q, bool& after) const;
  PixelLine ConvertAndCarry(const std::vector<MyPoint>& points, int order, bool* closable) const;
  PixelLine SingleLineBuilder(StrataStruct& stratum, int g, BoundaryType side, PixelLine& top, PixelLine& bottom);
  PixelLine TwoLineBuilder(StrataStruct& stratum, int g, PixelLine& top, PixelLine& bottom);
  int StrataIndexForSnapName(const QString& name) const;
  // The point lies within PickWidth of the line (its points, not fitted).
  bool InBand(const std::vector<MyPoint>& line, QPoint p) const;
  // The point lies on the line its snap key names.
  bool OnSnappedLine(const MyPoint& point) const;
  // Within PickWidth of the strata's frame or outside it.
  bool NearFrame(int x, int y) const;
  int CheckOtherBoundariesUsed(int s, int g, BoundaryType& side, int& ownerSegment, int depth);
  bool OnFrame(QPoint p) const;
  bool LaidOutForPrinting = false;  // the last SetRectSizes was for a printer
};

} // namespace strata
