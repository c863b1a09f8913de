#pragma once
// The strata of one open cross-section. A stratum (StrataStruct) has a kind, a
// name, its fill and line style and a list of segments (TFullBoundary); each
// segment has a top and a bottom boundary line (TBoundary); a line either
// holds its own points (MyPoint, section world units) or names another
// stratum's segment whose line it borrows. A point lying on another stratum's
// line records that line in a snap key (TSnap).
//
// Strata refer to one another only by name and segment index, never by
// address, so a strata list may be reordered, copied and stored freely.
#include "Color.h"
#include "StrataRegion.h"
#include "VornPen.h"

#include <QString>
#include <cstdint>
#include <vector>

// Which line of a segment: its top or its bottom.
enum class BoundaryType : std::uint8_t { Top = 0, Bottom = 1 };

// Stratum names are the keys of the stored strata rows, and the database
// compares them without regard to letter case: "Sand" and "sand" name one
// stratum. Every lookup and check of a stratum name compares this way.
inline bool SameStrataName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Snap key: the line a point lies on.
struct TSnap {
  QString SnappedToName;    // stratum whose line the point lies on
  int SnappedToIndex = 0;   // segment of that stratum
  BoundaryType SnappedToType = BoundaryType::Top;

  // Equal when name (exactly, case-sensitive), segment and line are equal.
  friend bool operator==(const TSnap&, const TSnap&) = default;
};

// Two snap keys name the same line: the same stratum (names compared as
// SameStrataName does), segment and side.
inline bool SameSnapLine(const TSnap& a, const TSnap& b) {
  return a.SnappedToIndex == b.SnappedToIndex && a.SnappedToType == b.SnappedToType &&
         SameStrataName(a.SnappedToName, b.SnappedToName);
}

// One point of a boundary line (also a point of a section path).
struct MyPoint {
  int Tag = 0;             // carried along, not interpreted here
  int BoreholeIndex = -1;  // borehole a correlated point was taken from; -1 otherwise
  int LayerIndex = -1;     // log layer of that borehole; -1 otherwise
  double X = 0.0;          // distance along the section path
  double Y = 0.0;          // elevation
  bool Snapped = false;    // lies on the line given by Snap
  TSnap Snap;

  friend bool operator==(const MyPoint&, const MyPoint&) = default;
};

// One boundary line.
//
// Assigning from another line (copy assignment) takes its points only: the
// target keeps its own UseThis / UseThisIndex. Copy construction copies every
// field. Moving (construction or assignment from a temporary, and the shifts
// a vector does on insert and erase) carries every field, so elements of a
// segment list never end up with a neighbour's borrowed reference.
struct TBoundary {
  QString UseThis;           // non-empty: name of the stratum whose line this one borrows
  int UseThisIndex = 0;      // segment of that stratum
  std::vector<MyPoint> Points;  // own points, left to right; for a borrowed line a working copy

  TBoundary() = default;
  TBoundary(const TBoundary&) = default;
  TBoundary(TBoundary&&) noexcept = default;
  TBoundary& operator=(const TBoundary& source) {
    if (this != &source)
      Points = source.Points;
    return *this;
  }
  TBoundary& operator=(TBoundary&&) noexcept = default;

  bool IsBorrowed() const { return !UseThis.isEmpty(); }
  friend bool operator==(const TBoundary&, const TBoundary&) = default;
  // Empties the line: no borrowed reference, no points.
  void Reset() {
    UseThis.clear();
    UseThisIndex = 0;
    Points.clear();
  }
};

// One segment of a stratum. Copy assignment copies both point lists and
// DirOfFill and keeps the target's borrowed references (see TBoundary). So
// does assigning one segment list to another, element by element: a list
// that must become an exact copy is replaced by a newly constructed one
// (Segments = std::vector<TFullBoundary>(other)).
struct TFullBoundary {
  // Side to which a polygon is closed when its line runs from the top edge of
  // the section frame to the bottom edge; asked once, then kept.
  enum Dir : std::uint8_t { DirNotChosen = 0, DirLeft = 1, DirRight = 2 };

  TBoundary Top;
  TBoundary Bottom;
  Dir DirOfFill = DirNotChosen;

  friend bool operator==(const TFullBoundary&, const TFullBoundary&) = default;
};

// Where a stratum's line crosses the vertical through an intersecting
// section's crossing point (Y is the elevation). Not stored.
struct TCrossingPoint {
  float X = 0.0f;
  float Y = 0.0f;
  float Z = 0.0f;
  bool Found = false;

  friend bool operator==(const TCrossingPoint&, const TCrossingPoint&) = default;
};

// One stratum.
//
// A stratum is copied whole: copy construction and copy assignment both take
// every field, the borrowed references of its segments' lines included (a
// snapshot or a working copy that is assigned back must give the stratum as
// it was, whatever record it lands on). Only the region follows its own rule
// (see TStrataRegion). The points-only assignment of single lines and
// segments stays what it is; a stratum never goes through it.
struct StrataStruct {
  // Kinds; the strata dialog shows "Layer", "Lense", "Intrusion", "Fault" and
  // "Alteration Zone"; GroundSurface is set only on the generated
  // "Ground Surface" stratum. Faults are lines, the others filled polygons;
  // only Layer and GroundSurface use the bottom lines.
  enum StrataType : std::uint8_t {
    Layer = 0,
    Lense = 1,
    Intrusion = 2,
    Fault = 3,
    AlterationZone = 4,
    GroundSurface = 5,
  };

  enum StrataType StrataType = Layer;
  QString StrataName;             // unique within the section; the key other strata borrow by
  QString Description;            // rich-text legend text
  bool StrataLoc = true;          // true: defined in the project's Strata table; false: the master table
  bool Hidden = false;            // left out of the name list and the painting (faults still drawn)
  bool OnlyForLegend = false;     // listed in the legend only (a template's legend strata), never drawn
  int IndexForLegend = -1;
  TColor Color1 = clBlack;        // pattern foreground
  TColor Color2 = clWhite;        // pattern background
  int Pattern = 1;                // symbol number within Library
  double StretchFactor = 1.0;     // pattern scale
  QString Library = QStringLiteral("USCS");
  bool UseCurveFit = true;
  bool MultipleSegments = false;
  std::vector<TFullBoundary> Segments;
  TVornPen BP;                    // top line (and a fault's line)
  TVornPen BBP;                   // bottom line
  // Crossings of the top and bottom lines with an intersecting section's
  // vertical: the first found goes into ...1, later ones into ...2 (the last
  // found stays). Copied whole with the stratum.
  TCrossingPoint TopPoint1;
  TCrossingPoint TopPoint2;
  TCrossingPoint BottomPoint1;
  TCrossingPoint BottomPoint2;
  TStrataRegion Region;

  StrataStruct() = default;
  StrataStruct(const StrataStruct&) = default;
  StrataStruct(StrataStruct&&) noexcept = default;
  StrataStruct& operator=(StrataStruct&&) noexcept = default;
  // Every field of the source, as a copy constructed from it: the target
  // keeps nothing of its own, not even its segments' borrowed references.
  StrataStruct& operator=(const StrataStruct& source) {
    if (this != &source)
      *this = StrataStruct(source);
    return *this;
  }
  // Equal in every field; the regions take no part (see TStrataRegion).
  friend bool operator==(const StrataStruct&, const StrataStruct&) = default;
};

// The kind type by a name of its own: inside StrataStruct the field
// StrataType hides the enum's name (elsewhere it is enum StrataStruct::StrataType).
using StrataKind = enum StrataStruct::StrataType;

// A layer and the ground surface have a bottom line besides the top line; a
// lens, an intrusion, a fault and an alteration zone are one line, their top.
inline bool HasBottomLines(StrataKind kind) {
  return kind == StrataStruct::Layer || kind == StrataStruct::GroundSurface;
}

// "a lens", "an intrusion", "a fault", "an alteration zone": the kinds of one
// line, as messages name them; empty for a layer and the ground surface.
inline QString OneLineKindText(StrataKind kind) {
  switch (kind) {
  case StrataStruct::Lense: return QStringLiteral("a lens");
  case StrataStruct::Intrusion: return QStringLiteral("an intrusion");
  case StrataStruct::Fault: return QStringLiteral("a fault");
  case StrataStruct::AlterationZone: return QStringLiteral("an alteration zone");
  default: return QString();
  }
}
