#pragma once
// The layer joiner: the strata of a new cross-section, generated from the
// lithology layers of its boreholes.
//
// Each layer of a borehole is scored against the layers of the next
// borehole to the right (name, thickness, background colour, pattern). The
// links are chosen pair of boreholes by pair in the order of the layers: of
// the sets of links that keep every layer above the ones below it, the one
// whose layers look most alike (name, colour, pattern), then the one whose
// links keep best to one shift in elevation from layer to layer, then the
// one whose thicknesses fit best. So a look-alike layer far down never
// takes the place of the true neighbour, links never cross, and a layer
// without a partner is simply left unlinked. A layer missing from one
// borehole between two that have it is linked across that borehole and
// pinches out there; where the layers around it are of one look, the one
// layer that holds both there (about as thick as the two) is shared between
// them, and counts as linked to both. A
// borehole's base is no boundary: the layers of a neighbour that it did not
// reach run on beneath it, where the logs put them below the layer it ended
// in. A borehole without a log is passed by, and a
// layer whose depths overlap the next one's in a log ends at that one's top
// (the user is told which, once); a row whose bottom is its top names a
// layer missing there and overlaps nothing. The links
// are followed from borehole to borehole into strata, and every layer that
// nothing links to starts a stratum of its own. A layer without a partner in
// a neighbour pinches out there; where both boreholes have such layers
// between the same linked ones, they are stacked in the order the logs give
// them, else the left one's above the right one's (see PinchOutsOf). The
// strata are then finished: one that reaches
// only one edge of the section area is continued from its pinch-out along
// its neighbours' lines toward the other edge, one that reaches neither edge
// becomes a lens, the outer ends of the lines are sloped (keeping the
// strata in their order), crossings of boundary lines are resolved, and a
// ground surface along the tops of the boreholes is added as the last
// stratum; no line rises above it. A crossing section's faults are left out:
// they are not layers.
//
// A joiner serves one run: fill it (SetBoreholes, SetKnownStrata,
// SectionLength, the world extents, NameListMode, optionally
// AddIntersectionBoreholes), call GenerateStrata once and copy NewStrata out
// (CopyStrataTo). It reads no database, no settings and shows no window;
// only a failure inside a step is reported in an error box, after which the
// step returns with what it had built and the run goes on.
//
// Every generated stratum has one segment whose two lines hold their own
// points, left to right. The joiner keeps in each point's BoreholeIndex the
// index in Boreholes of the borehole it was taken from (LeftEdgeIndex or
// RightEdgeIndex for a point on an edge of the section area, -1 for a point
// made where two lines meet) and in its LayerIndex the layer of that
// borehole. Points are compared exactly, without tolerance.
//
// The arithmetic is single precision where the scores and the points are
// formed, as the stored results depend on it.
#include "HoleRecords.h"
#include "IntersectionRecords.h"
#include "StrataRecords.h"
#include "correlation/MSegment.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <exception>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

class TLayerJoiner {
public:
  // The borehole index of a point on an edge of the section area: no
  // borehole carries it, so an edge point is never taken for a point of the
  // first or the last borehole.
  static constexpr int kEdgeIndex = -99;
  // The value that marks a missing depth, point or index.
  static constexpr double kNoValue = -99.0;

  using MLine = std::vector<MyPoint>;

  // One candidate of a layer: a layer of the neighbour and its score.
  struct SMatch {
    int Index = 0;
    float Score = 0.0f;
  };

  // One layer of a borehole.
  struct BHData {
    QString Name;
    float Top = 0.0f;        // depth below ground
    float Bottom = 0.0f;     // depth below ground (completed when the log leaves it out)
    float Thickness = 0.0f;  // Bottom - Top
    int Pattern = 0;
    QString Library;
    TColor BGColor = 0;
    TColor FGColor = 0;
    int Stratum = -1;             // stratum that claimed the layer from the left neighbour
    float StratumScore = 0.0f;    // the score of that claim
    // The scores against the right neighbour's layers from ScoredFrom on,
    // one per layer (all of them but in very long logs: see kCandidateWindow).
    int ScoredFrom = 0;
    std::vector<float> ThicknessScores;
    std::vector<float> ColorScores;
    std::vector<bool> PatternMatches;
    std::vector<float> NameScores;
    std::vector<float> Scores;           // weighted totals
    std::vector<SMatch> Candidates;      // highest score first
    // The layer of the right neighbour this one is linked to, and its score;
    // Index -1 when there is none.
    SMatch Link{-1, 0.0f};
    // When the right neighbour lacks this layer: the layer of the borehole
    // after it that continues it, and the elevation at which it pinches out
    // in the neighbour (between the layers there that hold the strata
    // around it).
    SMatch Across{-1, 0.0f};
    float AcrossPinch = 0.0f;
    // Its bottom there: the same elevation where it pinches out, lower
    // where it is part of a layer of the neighbour (see ShareMergedLayer).
    float AcrossBase = 0.0f;
    int AcrossContact = -1;  // the layer of the neighbour on whose top it pinches out (its count: at the bottom)
    // When this layer holds two layers of its look of a neighbour, the one
    // between them missing here (see ChooseLinks): those two, the upper
    // first, of the left and of the right neighbour (-1 for none), and how
    // well it fits them.
    std::pair<int, int> HoldsLeft{-1, -1};
    std::pair<int, int> HoldsRight{-1, -1};
    double HoldsLeftFit = 0.0;
    double HoldsRightFit = 0.0;
    // A layer the borehole did not reach: one of a neighbour's layers below
    // its last logged layer, carried on beneath it (see CarryOnBeneath).
    bool Beneath = false;
  };

  // One borehole of the joiner.
  struct Borehole {
    QString Name;        // borehole number without outer blanks
    float X = 0.0f;      // distance along the section
    float Elevation = 0.0f;
    std::vector<BHData> Layers;  // top down, as the log gives them
  };

  // The crossed line that GetCrossedBoundary found.
  struct SBoundaryHit {
    bool Found = false;
    int StrataIndex = -99;  // stratum of the crossed line
    int PointIndex = -99;   // first point of the crossed piece of that line
  };

  // A direction in single precision.
  struct TVector {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
  };

  // A layer is scored against the neighbour's layers within this many
  // positions of its own place in its log (taken in proportion to the two
  // logs' lengths): logs of up to 101 layers are scored in full, and very
  // long logs cost time in proportion to their length.
  static constexpr int kCandidateWindow = 100;
  // A link needs a score above this; the weights sum to 100.
  static constexpr float kJoinThreshold = 50.0f;

  // Settings and inputs.
  int LeftEdgeIndex = kEdgeIndex;
  int RightEdgeIndex = kEdgeIndex;
  bool NameListMode = false;  // names alone decide (the project describes its layers by name)
  float WorldLeft = 0.0f;     // the section area: distance of its left and right edges,
  float WorldRight = 0.0f;    // elevation of its top and bottom edges
  float WorldTop = 0.0f;
  float WorldBottom = 0.0f;
  float NameWeight = 0.0f;
  float ThicknessWeight = 0.0f;
  float ColorWeight = 0.0f;
  float PatternWeight = 0.0f;
  float SectionLength = 0.0f;  // length of the section path
  std::vector<hole> Holes;     // the section's boreholes, and accepted crossings after them
  std::vector<Borehole> Boreholes;  // the joiner's boreholes, sorted by X
  std::vector<StrataStruct> NewStrata;      // the result
  std::vector<StrataStruct> ProjectStrata;  // the project's strata definitions

  // Hand-over from the new-section builder.
  void SetBoreholes(std::vector<hole> boreholes);
  void SetKnownStrata(std::vector<StrataStruct> strata);
  // Makes `strata` a copy of NewStrata, element by element.
  void CopyStrataTo(std::vector<StrataStruct>& strata) const;

  // Crossing sections as extra boreholes: each crossing farther than 4 % of
  // the section length from every borehole (and from every crossing taken
  // before it) becomes a borehole whose layers are the crossing section's
  // strata at the crossing. Call before GenerateStrata.
  void AddIntersectionBoreholes(std::vector<SInterSectingXSection> crossings);
  bool IsFarFromBoreholes(const SInterSectingXSection& crossing) const;

  // The whole run; the result is left in NewStrata.
  void GenerateStrata();

  // ---- the steps of the run ----------------------------------------------

  // Boreholes from Holes: layers with completed bottoms, top down whatever
  // the order of the log's rows, sorted by X. A layer whose bottom lies
  // below the top of the layer after it ends at that top; such overlaps in
  // the logs of the section's own boreholes are noted for DepthOverlaps. A
  // row whose bottom is its top overlaps nothing.
  void LoadJoinerBoreholes();
  // The overlapping depths the last load found, one text per pair of
  // layers ("BH2: Fill 0 - 3 overlaps Clay from 2"); GenerateStrata tells
  // the user of them in one message.
  const QStringList& DepthOverlaps() const { return depthOverlaps_; }
  // Total depth of the first hole of that number; -99 when there is none.
  float HoleDepth(const QString& name) const;

  // Scores of one layer against every layer of the neighbour.
  std::vector<float> ThicknessSimilarity(float thickness, const std::vector<BHData>& layers) const;
  std::vector<float> ColorSimilarity(TColor color, const std::vector<BHData>& layers) const;
  static float ChannelSimilarity(int a, int b);
  std::vector<bool> PatternEquality(int pattern, const QString& library, const std::vector<BHData>& layers) const;
  std::vector<float> NameSimilarities(const QString& name, const std::vector<BHData>& layers) const;
  static float NameSimilarity(const QString& a, const QString& b);
  std::vector<float> NameListSimilarities(const QString& preparedName, const std::vector<BHData>& layers) const;

  // Scores, candidates and links of every layer against its right
  // neighbour, then the links across a neighbour that lacks a layer.
  void MatchAllBoreholes();
  void MatchNeighbourLayers(std::vector<BHData>& layers, const std::vector<BHData>& neighbour) const;
  // The score of layer a against layer b, as MatchNeighbourLayers forms it.
  float PairScore(const BHData& a, const BHData& b) const;
  // Its part that the two layers' look gives (name, colour, pattern), all
  // but the thickness.
  float PairLook(const BHData& a, const BHData& b) const;
  // The links of borehole i's layers to those of borehole i + 1, in the
  // order of the layers (Link). A layer of one of them that holds two of the
  // other's layers of its look, the one between them missing there, counts
  // as linked to both, and is linked to one of them (HoldsLeft,
  // HoldsRight): where it is thicker than either and its thickness comes
  // nearer, as a ratio, that of the two together; or where it is thicker
  // than either and its other neighbour shows it holding two, or its log
  // lacks a layer within and it is the thickest beside the others of its
  // name. Of several such layers, the one that fits best.
  void ChooseLinks(int i);
  // Where a layer of a middle borehole holds two layers of each neighbour,
  // both neighbours link it the same one of their two: the upper where its
  // top lies nearer theirs than its bottom to their bottoms, else the lower.
  // So the other two, and the layers missing between them, are linked
  // across it and share it (ShareMergedLayer).
  void LinkHeldLayersAlike();
  // The layers of borehole i that borehole i + 1 lacks, linked to those of
  // borehole i + 2 (Across): only where the layers around them are linked
  // to two layers of i + 1 that touch, and in the order of the links that
  // pass there.
  void ChooseLinksAcross(int i);
  // A run of layers of borehole i (runFirst to runLast) linked across
  // borehole i + 1, between the layers `above` and `below` of borehole
  // i + 1 (those linked to from just above and just below the run; -1 and
  // the count of its layers for none), which touch. When the run's last
  // layer looks like layer `above`, the layers between are missing there
  // and that layer holds both: the one above the run and the run's last
  // one, parting in proportion to their thicknesses (here and beyond). The
  // run's last layer takes the lower part, and the layers between pinch out
  // at the parting. The same for the run's first layer and layer `below`.
  // Where the links chose a layer as holding two (HoldsLeft), that one
  // decides. Only when every layer of the run is linked across.
  void ShareMergedLayer(int i, int runFirst, int runLast, int above, int below);
  // Carries stratum s of layer j of borehole i on along its link: to the
  // next borehole, or across it (pinching out there) to the one after.
  void AddNextPoint(int i, int j, int s);
  // Where the layers of borehole i that have no partner in a neighbour pinch
  // out in that neighbour (elevations; nullopt where the neighbour has no
  // layers). Between two linked pairs of layers the gap holds the unlinked
  // layers of both boreholes, stacked in the order the logs put them in
  // (each borehole's own in their order): a layer of the left borehole
  // pinches out in the right one at the top of the first of its unlinked
  // layers stacked below it (at their bottom where none is), a layer of the
  // right borehole in the left one likewise. Where the logs say nothing of
  // the order, those of the left borehole lie above those of the right. So
  // the wedges of both sides meet along one line and never overlap. ToLeft
  // holds one elevation per layer of borehole i in borehole i - 1, ToRight
  // one in borehole i + 1.
  struct PinchOuts {
    std::vector<std::optional<float>> ToLeft;
    std::vector<std::optional<float>> ToRight;
  };
  PinchOuts PinchOutsOf(int i) const;
  // Carries stratum s from layer j of the last borehole i to the right edge.
  void ConnectToRightEdge(int i, int j, int s);
  // A new stratum for an unclaimed layer j of borehole i; kind 0 first
  // borehole, 1 last, 2 any other, 3 the only one (reaching both edges).
  void AddStrata(int kind, const Borehole& borehole, int i, int j);
  // A name for a new stratum that no stratum of NewStrata carries (letter
  // case ignored) and that is not the ground surface's: the name itself,
  // else the name followed by " 2", " 3" ...
  QString UniqueStrataName(const QString& name) const;

  // The main pass.
  void CreateLayers();

  // Continuing a stratum that reaches one edge toward the other.
  void EditLayer(QString name, char side, TFullBoundary* segment);
  void EditLayer_Left(QString name, TFullBoundary* segment);
  void EditLayer_Right(QString name, TFullBoundary* segment);
  MLine GetExtendBranch(QString name, char side, MyPoint point) const;
  void EditBottomBoundary(QString name, char side, MLine topBranch, MLine bottomBranch, TFullBoundary& segment);
  SBoundaryHit GetCrossedBoundary(QString name, char line, MSegment probe) const;

  // Lenses and the outer points of top lines.
  void ConvertLayerToLense(QString name, TFullBoundary* segment);
  void AdjustTopBoundaryEdges(QString name, MLine* top);
  MyPoint GetPoint(QString name, bool side, MyPoint point) const;
  MyPoint GetBottomPoint(QString name, bool side, MyPoint point) const;

  // Slopes of the edge points, crossings of boundary lines, ground surface.
  void AddSlopeToBoundaryEdges(TBoundary& line);
  void AdjustTopandBottomForIntersections(MLine& top, MLine& bottom);
  void AdjustStrataForIntersections(int i, MLine& top, MLine& bottom, MLine& nextTop);
  void CreateGroundSurface();
  // The line along the tops of the boreholes from edge to edge, its edge
  // points sloped: the ground surface's line.
  MLine GroundLine();
  // Boreholes without a log (no layer but a ground surface) take no part in
  // the correlation: SetUnloggedAside takes them out of Boreholes before the
  // matching, and PassByUnloggedBoreholes puts them back once the strata are
  // finished. The strata pass by such a borehole at the depths below ground
  // that they have on either side of it: every line is moved up or down by
  // the ground line's rise there over the line through the logged boreholes
  // alone (the same amount for every line at each place, so the strata keep
  // their order). The points' borehole indices then name the whole list.
  void SetUnloggedAside();
  void PassByUnloggedBoreholes();
  // A borehole's base is no boundary. When borehole i has layers below its
  // last one linked to borehole i + 1, and borehole i + 1 has none below
  // its last linked one (or has some, but its log ends higher than that of
  // borehole i), borehole i + 1 did not reach those layers: they are added
  // below its log (toward 1, the right) as layers Beneath, so they run on
  // under it to the boreholes beyond and the edge. Only the layers that the
  // logs put below the layer borehole i + 1 ended in are carried (from the
  // first of them on): where borehole i + 1 ended in a layer linked to
  // borehole i, the log of borehole i says so; else another log must. A
  // layer the logs do not put below it pinches out instead. The same toward
  // the left (toward 0) with the two boreholes' parts swapped. The layers
  // added keep their elevations, but none lies above the borehole's base:
  // where the first would, all are lowered together until it lies there.
  // The last layer of the log then reaches down to the first one added.
  // Whether any were added.
  bool CarryOnBeneath(int i, char toward);
  // What the logs say of the order of their lithologies (layers of one
  // name, letter case and outer blanks aside, are of one lithology): one
  // lies above another where a log has it higher, directly or through other
  // lithologies. Read from the logs as loaded, before any layer is carried
  // beneath a borehole; a layer without thickness (missing where it is)
  // lies between the layers above and below it.
  void ReadLogOrder();
  // Whether the logs put a layer of `upper`'s lithology above one of
  // `lower`'s; and whether they do so and never put it below.
  bool LogsPutAbove(const BHData& upper, const BHData& lower) const;
  bool LogsPutOnlyAbove(const BHData& upper, const BHData& lower) const;
  // Layers missing from a log at one depth (without thickness) say nothing
  // of their order there: they are put in the order the other logs give
  // them, else as loaded.
  void OrderMissingLayers();
  // Lowers every point of the generated strata that lies above the ground
  // line (the last stratum) onto it.
  void KeepBelowGround();
  // Between the outer boreholes and the edges of the section area each line
  // is sloped on its own; where that would take a line above the one above
  // it at the borehole (or a top line below its bottom line), its edge point
  // is lowered onto that line, so the strata keep their order up to the
  // edges; no edge point lies below the bottom of the section area.
  void KeepEdgesInOrder();

  // Segment intersection: 0 no meeting, 1 one point, 2 overlap (out = the
  // start of the overlap).
  int Intersection(MSegment s1, MSegment s2, MPoint* out) const;
  static TVector Difference(const MPoint& a, const MPoint& b);
  static TVector Scale(double t, const TVector& v);
  static MPoint Translate(const MPoint& p, const TVector& v);
  static float PerpProduct(const TVector& a, const TVector& b);
  static float DotProduct(const TVector& a, const TVector& b);
  static bool InSegment(const MPoint& p, const MSegment& s);

  // The "no point" result of GetPoint and GetBottomPoint.
  static MyPoint NoPointMarker();
  // A name without leading and trailing blanks and control characters.
  static QString TrimName(const QString& name);
  // Whether a layer is a ground surface (a crossing section's, taken as a
  // layer, or a log's line of its own): it is never linked.
  static bool IsGroundSurface(const BHData& layer);

private:
  // The number of Holes that are the section's own boreholes (the crossings
  // taken as boreholes follow them).
  std::size_t ownHoles_ = std::size_t(-1);
  QStringList depthOverlaps_;
  // The boreholes without a log set aside during a run, with their places
  // in the whole list.
  std::vector<std::pair<int, Borehole>> unlogged_;
  // The order of the lithologies in the logs (ReadLogOrder): the names, and
  // for each the ones a log has directly below it; and, found when first
  // asked, those below it directly or through others.
  struct LogOrder {
    QHash<QString, int> ids;
    std::vector<std::vector<int>> below;
    std::unordered_map<int, std::vector<bool>> reach;
  };
  mutable LogOrder logOrder_;
  const std::vector<bool>* LogsBelow(const QString& name) const;
  // Puts the boreholes set aside back into Boreholes; the place in the
  // whole list of each borehole of the list without them.
  std::vector<int> RestoreUnlogged();

  // The layers of a log of m layers that layer a of a log of n layers is
  // scored against: those within kCandidateWindow of its place in
  // proportion to the two logs' lengths. Neither end falls from one layer
  // to the next; empty (first > last) when m is 0.
  static std::pair<int, int> CandidateRange(int a, int n, int m);
  // The first segment of stratum s, or nullptr.
  TFullBoundary* FirstSegment(int s);
  const TFullBoundary* FirstSegment(int s) const;
  // The probe from a line's end point e along the line through its neighbour
  // n, to the limit elevation.
  static MSegment ProbeSegment(const MyPoint& e, const MyPoint& n, float limit);
  // The first piece of `line` (from its left end) that `probe` meets: its
  // index, or -1; `pinch` gets the meeting point.
  int FindCrossing(const MSegment& probe, const MLine& line, MyPoint* pinch) const;
  // Whether `first` and `second` differ and meet; p gets the meeting point.
  bool Crosses(const MSegment& first, const MSegment& second, MPoint* p) const;
  // The error box of a failed step: `prefix` followed by the failure.
  static void ReportFailure(const QString& prefix, const std::exception& e);

  // Names of NewStrata[0 .. count) (case-folded) and of the ground surface,
  // and for each name the next number to try after it.
  struct UsedNames {
    QSet<QString> names;
    QHash<QString, int> next;
    std::size_t count = 0;
  };
  mutable UsedNames usedNames_;

  // While the main pass finishes the strata, the strata whose lines held a
  // point at each position. It may name a stratum that no longer holds the
  // point (the lines are always searched), but never misses one that does:
  // a stratum is indexed again after each change of its lines.
  struct PointKey {
    double x;
    double y;
    bool operator==(const PointKey& o) const { return x == o.x && y == o.y; }
  };
  struct PointKeyHash {
    std::size_t operator()(const PointKey& k) const;
  };
  std::optional<std::unordered_map<PointKey, std::vector<int>, PointKeyHash>> pointIndex_;
  void IndexStratum(int s);
  // The strata that may hold a point at p's place, in index order.
  std::vector<int> StrataToSearch(const MyPoint& p) const;
};
