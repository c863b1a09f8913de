// Generated strata checked as a geologist checks a section: no two strata
// share ground, no boundary crosses its partner, nothing rises above the
// ground line, layers that match run through every borehole (pinching out
// where one lacks them), no stratum is there twice, and nothing goes against
// the logs.
#include "JoinerSectionChecks.h"

#include <algorithm>
#include <cmath>
#include <set>

using namespace joinertest;

namespace {

// Layers of a look shared with nothing else.
Layer Topsoil(double top, double bottom) { return {"Topsoil", top, bottom, 20, 0x102030}; }
Layer MadeGround(double top, double bottom) { return {"Made ground", top, bottom, 21, 0x405060}; }
Layer Rubble(double top, double bottom) { return {"Rubble", top, bottom, 22, 0x708090}; }
Layer Silt(double top, double bottom) { return {"Silt", top, bottom, 11, 0x6090B0}; }
Layer Chalk(double top, double bottom) { return {"Chalk", top, bottom, 14, 0xF0F0F0}; }

// A layer of the stratum `name` of a crossing section, between two
// elevations at the crossing.
StrataStruct CrossingStratum(const QString& name, StrataKind kind, const Layer& look, float top, float bottom) {
  StrataStruct s;
  s.StrataName = name;
  s.StrataType = kind;
  s.Pattern = look.pattern;
  s.Library = look.library;
  s.Color2 = look.background;
  s.TopPoint1.Found = true;
  s.TopPoint1.Y = top;
  s.BottomPoint1.Found = kind == StrataStruct::Layer || kind == StrataStruct::GroundSurface;
  s.BottomPoint1.Y = bottom;
  return s;
}

// What a stratum is at a borehole besides one of its layers.
constexpr int kPinches = -1;  // missing there: it pinches out
constexpr int kNoLog = -2;    // the borehole has no log: the stratum passes by, keeping its thickness
constexpr int kBeneath = -3;  // below the borehole's base: it runs on beneath it
constexpr int kShares = -4;   // it takes a part of a layer there that holds it and another of its look

// One stratum expected to run through the section: the layer it takes in
// each borehole (in the order along the section), or what it is there.
struct Through {
  QString name;
  std::vector<int> layers;
};

struct Case {
  const char* what;
  std::vector<hole> holes;
  std::vector<SInterSectingXSection> crossings;
  std::size_t strata;            // generated strata besides the ground surface
  std::vector<Through> through;  // among them
  QStringList boxes = {};        // the messages the run shows
};

// The stretches of the vertical at x that the strata cover, joined.
std::vector<Interval> Column(const std::vector<const StrataStruct*>& strata, double x, double tolerance) {
  std::vector<Interval> all;
  for (const StrataStruct* s : strata)
    for (const Interval& i : Covered(Outline(*s), x))
      if (i.second - i.first > tolerance) all.push_back(i);
  std::sort(all.begin(), all.end(), [](const Interval& a, const Interval& b) { return a.second > b.second; });
  std::vector<Interval> joined;
  for (const Interval& i : all) {
    if (!joined.empty() && i.second >= joined.back().first - tolerance)
      joined.back().first = std::min(joined.back().first, i.first);
    else
      joined.push_back(i);
  }
  return joined;
}

// The elevation of a borehole's base: the bottom of its log.
double Base(const hole& h) {
  double depth = 0.0;
  for (const SLogLayer& l : h.LogLayers) depth = std::max(depth, l.BottomDepth);
  return h.Elevation - depth;
}

// Everything a geologist would check in the generated section.
void CheckSection(const Case& c, const Generated& run, float left, float right) {
  constexpr double kTolerance = 1e-4;
  EXPECT_EQ(run.boxes, c.boxes) << run.boxes.join('\n').toStdString();
  ASSERT_FALSE(run.strata.empty());
  const StrataStruct& ground = run.strata.back();
  ASSERT_EQ(ground.StrataType, StrataStruct::GroundSurface);
  std::vector<const StrataStruct*> strata;
  for (const StrataStruct& s : run.strata)
    if (&s != &ground) strata.push_back(&s);
  QStringList names;
  for (const StrataStruct* s : strata) names << s->StrataName;
  const std::string listed = names.join(", ").toStdString();
  EXPECT_EQ(strata.size(), c.strata) << listed;
  const QStringList faults = SectionFaults(run.strata, left, right);
  EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
  // Nothing the logs contradict (the crossing sections' strata are no logs).
  if (c.crossings.empty()) {
    const QStringList contradicted = LogFaults(run.strata, c.holes);
    EXPECT_TRUE(contradicted.isEmpty()) << contradicted.join('\n').toStdString();
  }

  // Where to look: around and between every point of every line.
  std::set<double> xs{double(left), double(right)};
  for (const StrataStruct& s : run.strata)
    for (const TBoundary* line : {&s.Segments[0].Top, &s.Segments[0].Bottom})
      for (const MyPoint& p : line->Points) xs.insert(p.X);
  std::vector<double> samples;
  for (auto it = xs.begin(); std::next(it) != xs.end(); ++it) {
    const double a = *it;
    const double b = *std::next(it);
    for (double f : {0.001, 0.25, 0.5, 0.75, 0.999}) samples.push_back(a + (b - a) * f);
  }

  for (const double x : samples) {
    const std::optional<double> groundY = At(ground.Segments[0].Bottom.Points, x);
    ASSERT_TRUE(groundY.has_value()) << "the ground line ends before " << x;
    std::vector<std::pair<const StrataStruct*, Interval>> covered;
    for (const StrataStruct* s : strata) {
      for (const Interval& i : Covered(Outline(*s), x)) {
        covered.push_back({s, i});
        EXPECT_LE(i.second, *groundY + kTolerance)
            << s->StrataName.toStdString() << " rises above the ground line at " << x;
      }
      // A layer's top line never runs below its bottom line.
      if (s->StrataType != StrataStruct::Layer) continue;
      const auto top = At(s->Segments[0].Top.Points, x);
      const auto bottom = At(s->Segments[0].Bottom.Points, x);
      if (top && bottom) {
        EXPECT_GE(*top, *bottom - kTolerance) << s->StrataName.toStdString() << " crosses itself at " << x;
      }
    }
    // No ground is covered twice.
    for (std::size_t i = 0; i < covered.size(); ++i)
      for (std::size_t k = i + 1; k < covered.size(); ++k) {
        const double overlap = std::min(covered[i].second.second, covered[k].second.second) -
                               std::max(covered[i].second.first, covered[k].second.first);
        EXPECT_LE(overlap, kTolerance) << covered[i].first->StrataName.toStdString() << " and "
                                       << covered[k].first->StrataName.toStdString() << " overlap at " << x;
      }
  }

  // A layer's two lines end together: neither loses its end at an edge.
  for (const StrataStruct* s : strata) {
    if (s->StrataType != StrataStruct::Layer) continue;
    const TLayerJoiner::MLine& top = s->Segments[0].Top.Points;
    const TLayerJoiner::MLine& bottom = s->Segments[0].Bottom.Points;
    if (top.empty() || bottom.empty()) continue;
    EXPECT_EQ(top.front().X, bottom.front().X) << s->StrataName.toStdString() << " begins on a slant";
    EXPECT_EQ(top.back().X, bottom.back().X) << s->StrataName.toStdString() << " ends on a slant";
  }

  // At every borehole the strata cover the ground from its top without a
  // gap, down to the base of its log (a borehole without a log: some way).
  for (const hole& h : c.holes) {
    SCOPED_TRACE(h.BoreholeNumber.toStdString());
    const std::vector<Interval> column = Column(strata, h.HorzCoor, kTolerance);
    ASSERT_FALSE(column.empty());
    EXPECT_NEAR(column.front().second, h.Elevation, kTolerance) << "a gap under the ground";
    EXPECT_EQ(column.size(), 1u) << "a gap below " << column.front().first;
    if (!h.LogLayers.empty()) {
      EXPECT_LE(column.front().first, Base(h) + kTolerance) << "nothing down to its base";
    }
  }

  // The strata that must run through, each once, at their layers' depths.
  for (const Through& t : c.through) {
    SCOPED_TRACE(t.name.toStdString());
    const auto it = std::find_if(strata.begin(), strata.end(),
                                 [&t](const StrataStruct* s) { return s->StrataName == t.name; });
    ASSERT_NE(it, strata.end()) << listed;
    const StrataStruct& s = **it;
    EXPECT_EQ(s.StrataType, StrataStruct::Layer);
    const TLayerJoiner::MLine& top = s.Segments[0].Top.Points;
    const TLayerJoiner::MLine& bottom = s.Segments[0].Bottom.Points;
    ASSERT_FALSE(top.empty());
    ASSERT_FALSE(bottom.empty());
    EXPECT_EQ(top.front().X, double(left));
    EXPECT_EQ(top.back().X, double(right));
    EXPECT_EQ(bottom.front().X, double(left));
    EXPECT_EQ(bottom.back().X, double(right));
    ASSERT_EQ(t.layers.size(), run.boreholes.size());
    for (std::size_t b = 0; b < run.boreholes.size(); ++b) {
      const TLayerJoiner::Borehole& hole = run.boreholes[b];
      const auto topY = At(top, hole.X);
      const auto bottomY = At(bottom, hole.X);
      ASSERT_TRUE(topY && bottomY) << "not at " << hole.Name.toStdString();
      if (t.layers[b] == kPinches) {
        EXPECT_NEAR(*topY, *bottomY, kTolerance) << "does not pinch out at " << hole.Name.toStdString();
        continue;
      }
      if (t.layers[b] == kShares) {
        // Within a layer of the log of the same name.
        const auto h = std::find_if(c.holes.begin(), c.holes.end(),
                                    [&](const ::hole& x) { return x.BoreholeNumber.trimmed() == hole.Name; });
        ASSERT_NE(h, c.holes.end());
        const bool within = std::any_of(h->LogLayers.begin(), h->LogLayers.end(), [&](const SLogLayer& l) {
          return l.Name == s.StrataName.section(' ', 0, 0) && h->Elevation - l.TopDepth >= *topY - kTolerance &&
                 h->Elevation - l.BottomDepth <= *bottomY + kTolerance;
        });
        EXPECT_GT(*topY, *bottomY + kTolerance) << "takes no part at " << hole.Name.toStdString();
        EXPECT_TRUE(within) << "not within a layer of its look at " << hole.Name.toStdString();
        continue;
      }
      if (t.layers[b] == kNoLog) {
        EXPECT_GT(*topY, *bottomY + kTolerance) << "does not pass by " << hole.Name.toStdString();
        continue;
      }
      if (t.layers[b] == kBeneath) {
        const auto h = std::find_if(c.holes.begin(), c.holes.end(),
                                    [&](const ::hole& x) { return x.BoreholeNumber.trimmed() == hole.Name; });
        ASSERT_NE(h, c.holes.end());
        EXPECT_LE(*topY, Base(*h) + kTolerance) << "not beneath " << hole.Name.toStdString();
        EXPECT_GT(*topY, *bottomY + kTolerance) << "does not run on beneath " << hole.Name.toStdString();
        continue;
      }
      const TLayerJoiner::BHData& layer = hole.Layers[std::size_t(t.layers[b])];
      EXPECT_NEAR(*topY, hole.Elevation - layer.Top, kTolerance) << "top at " << hole.Name.toStdString();
      EXPECT_NEAR(*bottomY, hole.Elevation - layer.Bottom, kTolerance) << "bottom at " << hole.Name.toStdString();
    }
  }
}

// The same 40 layers in every borehole, of eight lithologies repeated, the
// thicknesses changing a little from borehole to borehole.
std::vector<hole> RepeatedSequence(int count) {
  const char* const names[] = {"Fill", "Clay", "Silty Clay", "Peat", "Silty Sand", "Sand", "Gravel", "Sandy Gravel"};
  const TColor colours[] = {0x80C0C0, 0x4080A0, 0x5070A0, 0x203040, 0x60E0F0, 0x00E0FF, 0x96DCFF, 0xAAE6FF};
  std::vector<hole> holes;
  for (int b = 0; b < count; ++b) {
    hole h = Hole(QStringLiteral("BH%1").arg(b + 1), 20.0 * (b + 1), 100.0 + 3.0 * std::sin(b / 3.0), 0, {});
    double depth = 0.0;
    for (int k = 0; k < 40; ++k) {
      const double thickness = std::max(0.2, 1.0 + 0.8 * std::sin(0.7 * k) + 0.3 * std::sin(b / 2.0 + k));
      h.LogLayers.push_back(LogLayer({names[k % 8], depth, depth + thickness, 1 + k % 8, colours[k % 8]}));
      depth += thickness;
    }
    h.Depth = depth;
    holes.push_back(std::move(h));
  }
  return holes;
}

std::vector<int> Same(int layer, int boreholes) { return std::vector<int>(std::size_t(boreholes), layer); }

} // namespace

TEST(JoinerGeology, GeneratedSectionsAGeologistCanKeep) {
  std::vector<Case> cases = {
      {"the same sequence at changing depths",
       {Hole("BH1", 20, 100, 30, {Fill(0, 1), Clay(1, 3), Sand(3, 8), Gravel(8, 30)}),
        Hole("BH2", 50, 103, 30, {Fill(0, 4), Clay(4, 7), Sand(7, 13), Gravel(13, 30)}),
        Hole("BH3", 80, 98, 30, {Fill(0, 2), Clay(2, 3), Sand(3, 6), Gravel(6, 30)}),
        Hole("BH4", 110, 101, 30, {Fill(0, 5), Clay(5, 9), Sand(9, 16), Gravel(16, 30)})},
       {},
       4,
       {{"Fill", Same(0, 4)}, {"Clay", Same(1, 4)}, {"Sand", Same(2, 4)}, {"Gravel", Same(3, 4)}}},
      {"repeated lithologies: a sand far down looks more alike",
       {Hole("BH1", 20, 100, 16, {Sand(0, 1), Clay(1, 4), Sand(4, 8), Clay(8, 10), Sand(10, 16)}),
        Hole("BH2", 50, 100, 16, {Sand(0, 4), Clay(4, 6), Sand(6, 7), Clay(7, 10), Sand(10, 16)}),
        Hole("BH3", 80, 100, 16, {Sand(0, 1), Clay(1, 4), Sand(4, 8), Clay(8, 10), Sand(10, 16)})},
       {},
       5,
       {{"Sand", Same(0, 3)}, {"Clay", Same(1, 3)}, {"Sand 2", Same(2, 3)}, {"Clay 2", Same(3, 3)},
        {"Sand 3", Same(4, 3)}}},
      {"the same 40 layers in every borehole", RepeatedSequence(10), {}, 40, {}},
      {"two sands of swapped thicknesses around a clay",
       {Hole("BH1", 20, 100, 8, {Sand(0, 1), Clay(1, 3), Sand(3, 8)}),
        Hole("BH2", 60, 100, 8, {Sand(0, 5), Clay(5, 7), Sand(7, 8)})},
       {},
       3,
       {{"Sand", Same(0, 2)}, {"Clay", Same(1, 2)}, {"Sand 2", Same(2, 2)}}},
      {"three extra layers at the top of a middle borehole",
       {Hole("BH1", 20, 100, 12, {Fill(0, 2), Clay(2, 5), Sand(5, 12)}),
        Hole("BH2", 50, 100, 12, {Topsoil(0, 0.5), MadeGround(0.5, 1.5), Rubble(1.5, 3), Fill(3, 4), Clay(4, 6),
                                  Sand(6, 12)}),
        Hole("BH3", 80, 100, 12, {Fill(0, 2), Clay(2, 5), Sand(5, 12)})},
       {},
       6,
       {{"Fill", {0, 3, 0}}, {"Clay", {1, 4, 1}}, {"Sand", {2, 5, 2}}}},
      {"three extra layers at the top of the first borehole",
       {Hole("BH1", 20, 100, 12, {Topsoil(0, 0.5), MadeGround(0.5, 1.5), Rubble(1.5, 3), Fill(3, 4), Clay(4, 6),
                                  Sand(6, 12)}),
        Hole("BH2", 50, 100, 12, {Fill(0, 2), Clay(2, 5), Sand(5, 12)}),
        Hole("BH3", 80, 100, 12, {Fill(0, 2), Clay(2, 5), Sand(5, 12)})},
       {},
       6,
       {{"Fill", {3, 0, 0}}, {"Clay", {4, 1, 1}}, {"Sand", {5, 2, 2}}}},
      {"a peat in one borehole and a gravel in the other between the same layers",
       {Hole("BH1", 20, 100, 12, {Fill(0, 2), Peat(2, 5), Sand(5, 12)}),
        Hole("BH2", 60, 100, 12, {Fill(0, 2), Gravel(2, 4), Sand(4, 12)})},
       {},
       4,
       {{"Fill", Same(0, 2)}, {"Sand", {2, 2}}}},
      {"a peat at the bottom of one borehole and a silt at the bottom of the other",
       {Hole("BH1", 27, 97.1, 13.3, {Fill(0, 3.4), Sand(3.4, 7.7), Peat(7.7, 13.3)}),
        Hole("BH2", 70, 103.8, 8.4, {Fill(0, 1.9), Sand(1.9, 4.4), Silt(4.4, 8.4)})},
       {},
       4,
       {{"Fill", Same(0, 2)}, {"Sand", Same(1, 2)}}},
      {"extra layers at the top of both boreholes",
       {Hole("BH1", 20, 100, 9, {Topsoil(0, 1), MadeGround(1, 2), Fill(2, 4), Sand(4, 9)}),
        Hole("BH2", 60, 101, 9, {Rubble(0, 1.5), Fill(1.5, 3), Sand(3, 9)})},
       {},
       5,
       {{"Fill", {2, 1}}, {"Sand", {3, 2}}}},
      {"a shallow borehole beside deeper ones of other layers",
       {Hole("BH1", 28.5, 97.4, 1.4, {Clay(0, 1.4)}),
        Hole("BH2", 54, 97, 9, {Sand(0, 3.4), Peat(3.4, 5.4), Sand(5.4, 9)}),
        Hole("BH3", 111, 100.6, 17.4, {Gravel(0, 5.8), Peat(5.8, 8.7), Clay(8.7, 10.8), Gravel(10.8, 14.7),
                                        Sand(14.7, 17.4)})},
       {},
       7,
       {}},
      {"a clay missing in the middle borehole",
       {Hole("BH1", 20, 100, 12, {Fill(0, 2), Clay(2, 5), Sand(5, 12)}),
        Hole("BH2", 50, 101, 12, {Fill(0, 3), Sand(3, 12)}),
        Hole("BH3", 80, 100, 12, {Fill(0, 2), Clay(2, 4), Sand(4, 12)})},
       {},
       3,
       {{"Fill", Same(0, 3)}, {"Clay", {1, -1, 1}}, {"Sand", {2, 1, 2}}}},
      {"a clay missing in two middle boreholes",
       {Hole("BH1", 20, 100, 12, {Fill(0, 2), Clay(2, 5), Sand(5, 12)}),
        Hole("BH2", 50, 101, 12, {Fill(0, 3), Sand(3, 12)}),
        Hole("BH3", 80, 100, 12, {Fill(0, 2), Sand(2, 12)}),
        Hole("BH4", 110, 100, 12, {Fill(0, 2), Clay(2, 4), Sand(4, 12)})},
       {},
       4,
       {{"Fill", Same(0, 4)}, {"Sand", {2, 1, 1, 2}}}},
      {"a crossing section with a fault",
       {Hole("BH1", 20, 100, 12, {Fill(0, 2), Clay(2, 5), Sand(5, 12)}),
        Hole("BH2", 100, 100, 12, {Fill(0, 2), Clay(2, 6), Sand(6, 12)})},
       {[] {
         SInterSectingXSection x;
         x.IntXSection = "East";
         x.XCoord = 60.0f;
         x.TopElevation = 101.0f;
         x.Strata = {CrossingStratum("Ground Surface", StrataStruct::GroundSurface, {}, 101.0f, 101.0f),
                     CrossingStratum("Fill", StrataStruct::Layer, Fill(0, 0), 101.0f, 98.5f),
                     CrossingStratum("Fault 1", StrataStruct::Fault, {"Fault 1", 0, 0, 1, 0}, 97.0f, 97.0f),
                     CrossingStratum("Clay", StrataStruct::Layer, Clay(0, 0), 98.5f, 95.0f),
                     CrossingStratum("Sand", StrataStruct::Layer, Sand(0, 0), 95.0f, 89.0f)};
         return std::vector<SInterSectingXSection>{x};
       }()},
       3,
       // The crossing's ground surface is its first layer.
       {{"Fill", {0, 1, 0}}, {"Clay", {1, 2, 1}}, {"Sand", {2, 3, 2}}}},
      {"one borehole",
       {Hole("BH1", 60, 100, 12, {Fill(0, 2), Clay(2, 5), Sand(5, 12)})},
       {},
       3,
       {{"Fill", {0}}, {"Clay", {1}}, {"Sand", {2}}}},
      // A borehole's base is no boundary: what it did not reach runs on
      // beneath it, and its last layer reaches down to that.
      {"a middle borehole stopped in the clay",
       {Hole("BH1", 20, 100, 30, {Fill(0, 2), Clay(2, 5), Sand(5, 12), Gravel(12, 30)}),
        Hole("BH2", 50, 101, 4, {Fill(0, 3), Clay(3, 4)}),
        Hole("BH3", 80, 100, 30, {Fill(0, 2), Clay(2, 6), Sand(6, 13), Gravel(13, 30)})},
       {},
       4,
       {{"Fill", Same(0, 3)}, {"Clay", Same(1, 3)}, {"Sand", {2, kBeneath, 2}}, {"Gravel", {3, kBeneath, 3}}}},
      {"the first and the last borehole stopped in the clay",
       {Hole("BH1", 20, 101, 3, {Fill(0, 2), Clay(2, 3)}),
        Hole("BH2", 50, 100, 20, {Fill(0, 2), Clay(2, 5), Sand(5, 20)}),
        Hole("BH3", 80, 99, 4, {Fill(0, 1), Clay(1, 4)})},
       {},
       3,
       {{"Fill", Same(0, 3)}, {"Clay", Same(1, 3)}, {"Sand", {kBeneath, 2, kBeneath}}}},
      {"a bedrock under shallow boreholes",
       {Hole("BH1", 20, 100, 4, {Fill(0, 2), Clay(2, 4)}),
        Hole("BH2", 50, 101, 20, {Fill(0, 3), Clay(3, 6), Gravel(6, 20)}),
        Hole("BH3", 80, 100, 4, {Fill(0, 2), Clay(2, 4)}),
        Hole("BH4", 110, 99, 25, {Fill(0, 2), Clay(2, 4), Gravel(4, 25)})},
       {},
       3,
       {{"Fill", Same(0, 4)}, {"Clay", Same(1, 4)}, {"Gravel", {kBeneath, 2, kBeneath, 2}}}},
      // No log puts the sand below the peat the middle borehole ended in:
      // the sand does not run on beneath it but pinches out there on the
      // clay, and so does the peat toward both sides.
      {"a peat at the base of a borehole that stopped above the sand",
       {Hole("BH1", 20, 100, 8, {Fill(0, 2), Clay(2, 5), Sand(5, 8)}),
        Hole("BH2", 50, 101, 7, {Fill(0, 3), Clay(3, 6), Peat(6, 7)}),
        Hole("BH3", 80, 100, 8, {Fill(0, 2), Clay(2, 4), Sand(4, 8)})},
       {},
       5,
       {{"Fill", Same(0, 3)}, {"Clay", Same(1, 3)}, {"Sand", {2, kPinches, kPinches}}}},
      // Both end at one elevation: the peat pinches out at the sands'
      // bases, and the sand above it keeps its edge.
      {"a peat at the base of a borehole that ends as deep as the sands",
       {Hole("BH1", 20, 100, 8, {Fill(0, 2), Clay(2, 5), Sand(5, 8)}),
        Hole("BH2", 50, 101, 9, {Fill(0, 3), Clay(3, 6), Peat(6, 9)}),
        Hole("BH3", 80, 100, 8, {Fill(0, 2), Clay(2, 4), Sand(4, 8)})},
       {},
       5,
       {{"Fill", Same(0, 3)}, {"Clay", Same(1, 3)}}},
      // The first borehole stopped in a gravel below the base of its
      // neighbour, which has sand directly on chalk; the last one logs gravel
      // over chalk. The gravel does not run on beneath the chalk but pinches
      // out on the neighbour's sand and chalk, the chalk running on beneath
      // it.
      {"a gravel below the base of a neighbour that ended in chalk",
       {Hole("BH1", 20, 100, 10, {Sand(0, 3), Gravel(3, 10)}),
        Hole("BH2", 50, 100, 6, {Sand(0, 4), Chalk(4, 6)}),
        Hole("BH3", 80, 100, 7, {Sand(0, 3), Chalk(3, 7)}),
        Hole("BH4", 110, 100, 9, {Sand(0, 2), Gravel(2, 5), Chalk(5, 9)})},
       {},
       4,
       {{"Sand", Same(0, 4)}}},
      // A sand in one borehole and a silt in its neighbour between the same
      // layers: the third borehole logs the silt over the sand, and so the
      // two wedges lie.
      {"a sand and a silt of two neighbours, the silt over the sand in the third",
       {Hole("BH1", 20, 100, 9, {Fill(0, 2), Sand(2, 5), Clay(5, 9)}),
        Hole("BH2", 50, 100, 9, {Fill(0, 2), Silt(2, 4), Clay(4, 9)}),
        Hole("BH3", 80, 100, 9, {Fill(0, 2), Silt(2, 3.5), Sand(3.5, 6), Clay(6, 9)})},
       {},
       5,
       {{"Fill", Same(0, 3)}, {"Clay", {2, 2, 3}}}},
      // A borehole without a log is passed by.
      {"a middle borehole without a log",
       {Hole("BH1", 20, 100, 12, {Fill(0, 2), Clay(2, 5), Sand(5, 12)}), Hole("BH2", 50, 103, 12, {}),
        Hole("BH3", 80, 100, 12, {Fill(0, 2), Clay(2, 4), Sand(4, 12)})},
       {},
       3,
       {{"Fill", {0, kNoLog, 0}}, {"Clay", {1, kNoLog, 1}}, {"Sand", {2, kNoLog, 2}}}},
      {"the outer boreholes without a log",
       {Hole("BH1", 20, 98, 12, {}), Hole("BH2", 50, 100, 12, {Fill(0, 2), Clay(2, 5), Sand(5, 12)}),
        Hole("BH3", 80, 101, 12, {Fill(0, 2), Clay(2, 4), Sand(4, 12)}), Hole("BH4", 110, 99, 12, {})},
       {},
       3,
       {{"Fill", {kNoLog, 0, 0, kNoLog}}, {"Clay", {kNoLog, 1, 1, kNoLog}}, {"Sand", {kNoLog, 2, 2, kNoLog}}}},
      // An interbedded sequence, its thicknesses changing by about a fifth:
      // a sand missing in the middle borehole, whose two clays around it
      // are one there. The sand pinches out within that clay, which the two
      // clays share; the order of the layers, not their thickness, says
      // which layer is which.
      {"a sand missing from a middle borehole of an interbedded sequence",
       {Hole("BH1", 20, 100, 11.4, {Clay(0, 2.7), Sand(2.7, 5.2), Clay(5.2, 7.1), Sand(7.1, 8.2), Clay(8.2, 10.4),
                                    Sand(10.4, 11.4)}),
        Hole("BH2", 50, 100, 11, {Clay(0, 2.6), Sand(2.6, 5.5), Clay(5.5, 9.7), Sand(9.7, 11)}),
        Hole("BH3", 80, 100, 11.4, {Clay(0, 2.5), Sand(2.5, 5.0), Clay(5.0, 7.2), Sand(7.2, 8.0), Clay(8.0, 10.3),
                                    Sand(10.3, 11.4)})},
       {},
       6,
       {{"Clay", Same(0, 3)}, {"Sand", Same(1, 3)}, {"Clay 2", Same(2, 3)}, {"Sand 2", {3, kPinches, 3}},
        {"Clay 3", {4, kShares, 4}}, {"Sand 3", {5, 3, 5}}}},
      // A gravel missing there instead: the middle borehole's sand above is
      // thicker, its clay lies at the elevation of the lower clay, and the
      // upper clay takes its top part.
      {"a gravel missing from a middle borehole below a thicker sand",
       {Hole("BH1", 20, 100, 10, {Clay(0, 2), Sand(2, 4), Clay(4, 5.1), Gravel(5.1, 6), Clay(6, 8), Sand(8, 10)}),
        Hole("BH2", 50, 100, 10, {Clay(0, 2.2), Sand(2.2, 5.9), Clay(5.9, 8.9), Sand(8.9, 10)}),
        Hole("BH3", 80, 100, 10, {Clay(0, 1.8), Sand(1.8, 4.1), Clay(4.1, 4.9), Gravel(4.9, 5.8), Clay(5.8, 8.2),
                                  Sand(8.2, 10)})},
       {},
       6,
       {{"Clay", Same(0, 3)}, {"Sand", Same(1, 3)}, {"Clay 2", {2, kShares, 2}}, {"Gravel", {3, kPinches, 3}},
        {"Clay 3", {4, 2, 4}}, {"Sand 2", {5, 3, 5}}}},
      // Each layer ends at the top of the next; the user is told once.
      {"depths that overlap in a log",
       {Hole("BH1", 20, 100, 12, {Fill(0, 2), Clay(2, 5), Sand(5, 12)}),
        Hole("BH2", 50, 101, 12, {Fill(0, 3.5), Clay(3, 6), Sand(5.5, 12)}),
        Hole("BH3", 80, 100, 12, {Fill(0, 2), Clay(2, 4), Sand(4, 12)})},
       {},
       3,
       {{"Fill", Same(0, 3)}, {"Clay", Same(1, 3)}, {"Sand", Same(2, 3)}},
       {"The depths of these layers overlap in their boreholes' logs; each layer is drawn down to the top of the "
        "layer below it:\nBH2: Fill 0 - 3.5 overlaps Clay from 3\nBH2: Clay 3 - 6 overlaps Sand from 5.5"}},
  };
  // Every layer of the repeated sequence runs through.
  for (int k = 0; k < 40; ++k) {
    const QString names[] = {"Fill", "Clay", "Silty Clay", "Peat", "Silty Sand", "Sand", "Gravel", "Sandy Gravel"};
    const QString name = names[k % 8] + (k >= 8 ? QStringLiteral(" %1").arg(k / 8 + 1) : QString());
    cases[2].through.push_back({name, Same(k, 10)});
  }

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const float left = 0.0f;
    const float right = float(c.holes.back().HorzCoor + 30.0);
    CheckSection(c, Generate(c.holes, left, right, 120, 40, c.crossings), left, right);
  }
}
