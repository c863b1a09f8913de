// Generated strata over many sections made at random, the same ones on
// every run: messy sections (layers missing, changed into another lithology
// or added in some boreholes) must give a section without overlapping
// strata, crossing boundaries or lines above the ground; tidy ones (the same
// layers in every borehole) must still run every layer through. Sections of
// the kinds that users' logs are made of (rows of no thickness in any order,
// boreholes stopped short among deep ones, an interbedded sequence with one
// layer missing in a borehole, the wedges of two neighbours) must keep what
// their logs say in every draw, not only in one example.
#include "JoinerSectionChecks.h"

#include <cstdint>
#include <functional>
#include <random>

using namespace joinertest;

namespace {

// Numbers drawn from a seeded engine whose output the standard fixes; the
// mapping onto ranges is our own, so every library draws the same sections.
class Dice {
public:
  explicit Dice(std::uint32_t seed) : engine_(seed) {}
  int Int(int lo, int hi) { return lo + int(engine_() % std::uint32_t(hi - lo + 1)); }
  double Real(double lo, double hi) { return lo + (hi - lo) * double(engine_()) / 4294967296.0; }
  bool Chance(double p) { return Real(0.0, 1.0) < p; }

private:
  std::mt19937 engine_;
};

// The lithologies the sections are made of, each of its own look, and some
// that stand for a layer changed into something else.
const Layer kLithologies[] = {Fill(0, 0), Clay(0, 0), Sand(0, 0), Peat(0, 0), Gravel(0, 0)};
const Layer kOthers[] = {{"Silt", 0, 0, 11, 0x6090B0}, {"Marl", 0, 0, 12, 0xC0C0F0}, {"Loam", 0, 0, 13, 0x3060C0},
                         {"Chalk", 0, 0, 14, 0xF0F0F0}, {"Tuff", 0, 0, 15, 0x808040}};

Layer Look(const Layer& look, double top, double bottom) {
  Layer l = look;
  l.top = top;
  l.bottom = bottom;
  return l;
}

struct Section {
  std::vector<hole> holes;
  float left = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  float bottom = 0.0f;
  int layers = 0;  // of the sequence the boreholes share
};

// A sequence of `count` layers of the lithologies, no two alike in a row.
std::vector<int> Sequence(Dice& dice, int count) {
  std::vector<int> sequence;
  for (int k = 0; k < count; ++k) {
    int l = dice.Int(0, 4);
    while (!sequence.empty() && l == sequence.back()) l = dice.Int(0, 4);
    sequence.push_back(l);
  }
  return sequence;
}

// 2 to 5 boreholes over a sequence of 3 to 7 layers. Messy: in each
// borehole a layer may be missing, changed into another lithology, or have
// an extra layer above it; tidy: every borehole has the whole sequence.
Section MakeSection(Dice& dice, bool messy) {
  Section s;
  const int count = dice.Int(2, 5);
  const std::vector<int> sequence = Sequence(dice, dice.Int(3, 7));
  s.layers = int(sequence.size());
  std::vector<double> thickness;
  for (std::size_t k = 0; k < sequence.size(); ++k) thickness.push_back(dice.Real(0.5, 4.0));
  double x = dice.Real(10.0, 30.0);
  double lowest = 1e9;
  double highest = -1e9;
  for (int b = 0; b < count; ++b) {
    hole h = Hole(QStringLiteral("BH%1").arg(b + 1), x, std::round(dice.Real(95.0, 105.0) * 10.0) / 10.0, 0, {});
    double depth = 0.0;
    const auto add = [&](const Layer& look, double t) {
      t = std::round(t * 10.0) / 10.0;
      h.LogLayers.push_back(LogLayer(Look(look, depth, depth + t)));
      depth += t;
    };
    for (std::size_t k = 0; k < sequence.size(); ++k) {
      const double t = thickness[k] * dice.Real(0.6, 1.5) + 0.1;
      if (!messy) {
        add(kLithologies[sequence[k]], t);
        continue;
      }
      if (dice.Chance(0.1)) add(dice.Chance(0.5) ? kOthers[dice.Int(0, 4)] : kLithologies[dice.Int(0, 4)], t * 0.5);
      if (dice.Chance(0.15)) continue;
      if (dice.Chance(0.2))
        add(dice.Chance(0.5) ? kOthers[dice.Int(0, 4)] : kLithologies[(sequence[k] + dice.Int(1, 4)) % 5], t);
      else
        add(kLithologies[sequence[k]], t);
    }
    h.Depth = depth;
    lowest = std::min(lowest, h.Elevation - depth);
    highest = std::max(highest, h.Elevation);
    s.holes.push_back(std::move(h));
    x += dice.Real(15.0, 60.0);
  }
  s.left = 0.0f;
  s.right = float(std::round(s.holes.back().HorzCoor + dice.Real(10.0, 40.0)));
  s.top = float(std::ceil(highest + 10.0));
  s.bottom = float(std::floor(lowest - 10.0));
  return s;
}

// The section in a few lines, to redraw a failing one by hand.
std::string Describe(const Section& s) {
  QStringList lines;
  lines << QStringLiteral("area %1..%2, %3..%4").arg(s.left).arg(s.right).arg(s.top).arg(s.bottom);
  for (const hole& h : s.holes) {
    QStringList layers;
    for (const SLogLayer& l : h.LogLayers) layers << QStringLiteral("%1 %2-%3").arg(l.Name).arg(l.TopDepth).arg(l.BottomDepth);
    lines << QStringLiteral("%1 at %2, %3: %4").arg(h.BoreholeNumber).arg(h.HorzCoor).arg(h.Elevation).arg(layers.join(", "));
  }
  return lines.join('\n').toStdString();
}

// Whether the stratum runs from edge to edge through layer k of every
// borehole, at its depths there.
bool RunsThrough(const StrataStruct& s, const Generated& run, int k, const Section& section) {
  if (s.StrataType != StrataStruct::Layer || s.Segments.size() != 1) return false;
  const TLayerJoiner::MLine& top = s.Segments[0].Top.Points;
  const TLayerJoiner::MLine& bottom = s.Segments[0].Bottom.Points;
  if (top.empty() || bottom.empty() || top.front().X != double(section.left) || top.back().X != double(section.right) ||
      bottom.front().X != double(section.left) || bottom.back().X != double(section.right))
    return false;
  for (const TLayerJoiner::Borehole& b : run.boreholes) {
    const TLayerJoiner::BHData& layer = b.Layers[std::size_t(k)];
    const auto t = At(top, b.X);
    const auto u = At(bottom, b.X);
    if (!t || !u || std::abs(*t - (b.Elevation - layer.Top)) > 1e-4 || std::abs(*u - (b.Elevation - layer.Bottom)) > 1e-4)
      return false;
  }
  return true;
}

} // namespace

TEST(JoinerRandomSections, MessySectionsGiveStrataThatNeitherOverlapNorCross) {
  constexpr int kSections = 400;
  int failed = 0;
  for (int seed = 1; seed <= kSections; ++seed) {
    Dice dice{std::uint32_t(seed)};
    const Section section = MakeSection(dice, true);
    const Generated run = Generate(section.holes, section.left, section.right, section.top, section.bottom);
    QStringList faults = run.boxes;
    faults << SectionFaults(run.strata, section.left, section.right);
    if (faults.isEmpty()) continue;
    if (++failed <= 3)
      ADD_FAILURE() << "section " << seed << ":\n" << Describe(section) << "\n" << faults.join('\n').toStdString();
  }
  EXPECT_EQ(failed, 0) << "of " << kSections << " sections";
}

TEST(JoinerRandomSections, TidySectionsRunEveryLayerThrough) {
  constexpr int kSections = 200;
  int failed = 0;
  for (int seed = 1; seed <= kSections; ++seed) {
    Dice dice{std::uint32_t(1000 + seed)};
    const Section section = MakeSection(dice, false);
    const Generated run = Generate(section.holes, section.left, section.right, section.top, section.bottom);
    QStringList faults = run.boxes;
    faults << SectionFaults(run.strata, section.left, section.right);
    if (int(run.strata.size()) != section.layers + 1)
      faults << QStringLiteral("%1 strata for %2 layers").arg(run.strata.size() - 1).arg(section.layers);
    for (int k = 0; k < section.layers; ++k) {
      const bool through = std::any_of(run.strata.begin(), run.strata.end(),
                                       [&](const StrataStruct& s) { return RunsThrough(s, run, k, section); });
      if (!through) faults << QStringLiteral("layer %1 does not run through").arg(k + 1);
    }
    if (faults.isEmpty()) continue;
    if (++failed <= 3)
      ADD_FAILURE() << "section " << seed << ":\n" << Describe(section) << "\n" << faults.join('\n').toStdString();
  }
  EXPECT_EQ(failed, 0) << "of " << kSections << " sections";
}

// ---- sections of the kinds users' logs are made of --------------------------

namespace {

// Ten lithologies, each of a look of its own (no name is part of another).
const Layer kUnits[] = {Fill(0, 0),
                        Clay(0, 0),
                        Sand(0, 0),
                        Peat(0, 0),
                        Gravel(0, 0),
                        {"Silt", 0, 0, 11, 0x6090B0},
                        {"Marl", 0, 0, 12, 0xC0C0F0},
                        {"Loam", 0, 0, 13, 0x3060C0},
                        {"Chalk", 0, 0, 14, 0xF0F0F0},
                        {"Tuff", 0, 0, 15, 0x808040}};

double Tenths(double v) { return std::round(v * 10.0) / 10.0; }

// `count` of the lithologies, each once, in an order of the draw's.
std::vector<Layer> Units(Dice& dice, int count) {
  std::vector<Layer> all(std::begin(kUnits), std::end(kUnits));
  for (int k = int(all.size()) - 1; k > 0; --k) std::swap(all[std::size_t(k)], all[std::size_t(dice.Int(0, k))]);
  all.resize(std::size_t(count));
  return all;
}

// A borehole's log being written: layers one below the other.
struct Log {
  hole h;
  double depth = 0.0;
  void Add(const Layer& look, double thickness) {
    thickness = Tenths(thickness);
    h.LogLayers.push_back(LogLayer(Look(look, depth, depth + thickness)));
    depth += thickness;
  }
  // A row that names a layer missing here: its top is its bottom.
  void Missing(const Layer& look) { h.LogLayers.push_back(LogLayer(Look(look, depth, depth))); }
};

// A borehole `b` along the section at x, on uneven ground.
Log Borehole(Dice& dice, int b, double x) {
  Log log;
  log.h = Hole(QStringLiteral("BH%1").arg(b + 1), Tenths(x), Tenths(dice.Real(95.0, 105.0)), 0, {});
  return log;
}

// Each borehole's depth: the deepest bottom of its log.
std::vector<hole> WithDepths(std::vector<hole> holes) {
  for (hole& h : holes) {
    h.Depth = 0.0;
    for (const SLogLayer& l : h.LogLayers) h.Depth = std::max(h.Depth, l.BottomDepth);
  }
  return holes;
}

// The section area around the boreholes.
Section Around(std::vector<hole> holes, Dice& dice) {
  Section s;
  double lowest = 1e9;
  double highest = -1e9;
  holes = WithDepths(std::move(holes));
  for (const hole& h : holes) {
    lowest = std::min(lowest, h.Elevation - h.Depth);
    highest = std::max(highest, h.Elevation);
  }
  s.holes = std::move(holes);
  s.left = 0.0f;
  s.right = float(std::round(s.holes.back().HorzCoor + dice.Real(10.0, 40.0)));
  s.top = float(std::ceil(highest + 10.0));
  s.bottom = float(std::floor(lowest - 10.0));
  return s;
}

// One draw: the section and what else it must hold besides its logs.
struct Draw {
  Section section;
  std::function<QStringList(const Generated&)> check;
};

// Rows of no thickness in any order: 3 to 7 boreholes over six lithologies,
// some of them missing in a borehole (said in a row whose top is its bottom,
// or not at all), the rows of every log shuffled. The strata are those of
// the same logs with their rows in depth order.
Draw ZeroRowsInAnyOrder(Dice& dice) {
  const int count = dice.Int(3, 7);
  const std::vector<Layer> units = Units(dice, 6);
  std::vector<double> thickness;
  for (std::size_t k = 0; k < units.size(); ++k) thickness.push_back(dice.Real(0.5, 4.0));
  std::vector<hole> ordered;
  std::vector<hole> shuffled;
  double x = dice.Real(10.0, 30.0);
  for (int b = 0; b < count; ++b) {
    Log log = Borehole(dice, b, x);
    for (std::size_t k = 0; k < units.size(); ++k) {
      const double t = thickness[k] * dice.Real(0.6, 1.5) + 0.1;
      const bool last = k + 1 == units.size() && log.depth == 0.0;
      if (!last && dice.Chance(0.25)) {
        if (dice.Chance(0.6)) log.Missing(units[k]);
      } else {
        log.Add(units[k], t);
      }
    }
    ordered.push_back(log.h);
    std::vector<SLogLayer>& rows = log.h.LogLayers;
    for (int k = int(rows.size()) - 1; k > 0; --k) std::swap(rows[std::size_t(k)], rows[std::size_t(dice.Int(0, k))]);
    shuffled.push_back(log.h);
    x += dice.Real(15.0, 60.0);
  }
  Draw d;
  d.section = Around(shuffled, dice);
  Section inOrder = d.section;
  inOrder.holes = WithDepths(ordered);
  d.check = [inOrder](const Generated& run) {
    const Generated expected = Generate(inOrder.holes, inOrder.left, inOrder.right, inOrder.top, inOrder.bottom);
    QStringList faults;
    if (run.strata.size() != expected.strata.size()) {
      faults << QStringLiteral("%1 strata, %2 with the rows in depth order")
                    .arg(run.strata.size())
                    .arg(expected.strata.size());
      return faults;
    }
    for (std::size_t s = 0; s < run.strata.size(); ++s) {
      const StrataStruct& a = run.strata[s];
      const StrataStruct& b = expected.strata[s];
      const bool same = a.StrataName == b.StrataName && a.Pattern == b.Pattern && a.Segments.size() == b.Segments.size() &&
                        (a.Segments.empty() || (Coordinates(a.Segments[0].Top.Points) == Coordinates(b.Segments[0].Top.Points) &&
                                                Coordinates(a.Segments[0].Bottom.Points) == Coordinates(b.Segments[0].Bottom.Points)));
      if (!same) faults << QStringLiteral("%1 differs from %2 with the rows in depth order").arg(a.StrataName, b.StrataName);
    }
    return faults;
  };
  return d;
}

// Boreholes stopped short among deep ones: 3 to 7 boreholes over six
// lithologies, some missing in a borehole, some boreholes stopped at any
// depth, on uneven ground.
Draw ShortHolesAmongDeepOnes(Dice& dice) {
  const int count = dice.Int(3, 7);
  const std::vector<Layer> units = Units(dice, 6);
  std::vector<double> thickness;
  for (std::size_t k = 0; k < units.size(); ++k) thickness.push_back(dice.Real(0.5, 4.0));
  std::vector<hole> holes;
  double x = dice.Real(10.0, 30.0);
  for (int b = 0; b < count; ++b) {
    Log log = Borehole(dice, b, x);
    // Where it stopped, as a share of the whole sequence.
    const double stop = dice.Chance(0.4) ? dice.Real(0.15, 0.9) : 1.0;
    double total = 0.0;
    for (const double t : thickness) total += t;
    for (std::size_t k = 0; k < units.size(); ++k) {
      double t = thickness[k] * dice.Real(0.6, 1.5) + 0.1;
      if (dice.Chance(0.2) && !(k + 1 == units.size() && log.depth == 0.0)) continue;
      const double room = stop * total - log.depth;
      if (room < 0.1) break;
      t = std::min(t, room);
      log.Add(units[k], t);
    }
    if (log.h.LogLayers.empty()) log.Add(units[0], thickness[0]);
    holes.push_back(log.h);
    x += dice.Real(15.0, 60.0);
  }
  return {Around(holes, dice), nullptr};
}

// An interbedded sequence of 10 to 14 pairs of two lithologies, each layer's
// thickness varying by about a fifth from borehole to borehole, over 3 to 7
// boreholes; one layer missing in a middle borehole, whose two layers around
// it (of the other lithology) are one there, about twice as thick. The
// missing layer pinches out once within that one, and every other layer is
// linked to its own in every borehole.
Draw InterbeddedWithOneMissing(Dice& dice) {
  const int count = dice.Int(3, 7);
  const int units = 2 * dice.Int(10, 14);
  const bool clayFirst = dice.Chance(0.5);
  const Layer look[2] = {clayFirst ? Clay(0, 0) : Sand(0, 0), clayFirst ? Sand(0, 0) : Clay(0, 0)};
  std::vector<double> thickness;
  for (int u = 0; u < units; ++u) thickness.push_back(dice.Real(0.9, 1.3));
  const int lacking = dice.Int(1, count - 2);
  const int missing = dice.Int(1, units - 2);
  std::vector<hole> holes;
  double x = dice.Real(10.0, 30.0);
  for (int b = 0; b < count; ++b) {
    Log log = Borehole(dice, b, x);
    log.h.Elevation = Tenths(dice.Real(98.0, 102.0));
    std::vector<double> t;
    for (int u = 0; u < units; ++u) t.push_back(thickness[std::size_t(u)] * dice.Real(0.8, 1.2));
    for (int u = 0; u < units; ++u) {
      if (b != lacking || u < missing - 1 || u > missing + 1) {
        log.Add(look[u % 2], t[std::size_t(u)]);
      } else if (u == missing - 1) {
        log.Add(look[u % 2], t[std::size_t(u)] + t[std::size_t(u) + 2]);
      }
    }
    holes.push_back(log.h);
    x += dice.Real(15.0, 60.0);
  }
  Draw d;
  d.section = Around(holes, dice);
  const std::vector<hole> logs = d.section.holes;
  d.check = [logs, lacking, missing, units](const Generated& run) {
    constexpr double kTolerance = 1e-3;
    QStringList faults;
    // Unit u's layer in borehole b: its index there, or where the lacking
    // borehole holds it.
    const auto layerOf = [&](int b, int u) {
      if (b != lacking || u < missing - 1) return u;
      if (u <= missing + 1) return missing - 1;
      return u - 2;
    };
    const auto span = [&](int b, int u) {
      const SLogLayer& l = logs[std::size_t(b)].LogLayers[std::size_t(layerOf(b, u))];
      return Interval{logs[std::size_t(b)].Elevation - l.BottomDepth, logs[std::size_t(b)].Elevation - l.TopDepth};
    };
    for (int u = 0; u < units; ++u) {
      // The stratum of unit u in the first borehole.
      const Interval first = span(0, u);
      const auto it = std::find_if(run.strata.begin(), run.strata.end(), [&](const StrataStruct& s) {
        if (s.StrataType != StrataStruct::Layer || s.Segments.size() != 1) return false;
        const auto top = At(s.Segments[0].Top.Points, logs[0].HorzCoor);
        const auto bottom = At(s.Segments[0].Bottom.Points, logs[0].HorzCoor);
        return top && bottom && std::abs(*top - first.second) < kTolerance && std::abs(*bottom - first.first) < kTolerance;
      });
      if (it == run.strata.end()) {
        faults << QStringLiteral("layer %1 of BH1 is no stratum of its own").arg(u + 1);
        continue;
      }
      const TFullBoundary& g = it->Segments[0];
      for (int b = 1; b < int(logs.size()); ++b) {
        const double x = logs[std::size_t(b)].HorzCoor;
        const auto top = At(g.Top.Points, x);
        const auto bottom = At(g.Bottom.Points, x);
        const QString where = QStringLiteral("layer %1 (%2) at %3").arg(u + 1).arg(it->StrataName, logs[std::size_t(b)].BoreholeNumber);
        if (!top || !bottom) {
          faults << where + QStringLiteral(": does not reach it");
          continue;
        }
        const Interval own = span(b, u);
        if (b != lacking || u < missing - 1 || u > missing + 1) {
          if (std::abs(*top - own.second) > kTolerance || std::abs(*bottom - own.first) > kTolerance)
            faults << where + QStringLiteral(": %1 to %2, not its layer from %3 to %4")
                                  .arg(*top).arg(*bottom).arg(own.second).arg(own.first);
        } else if (u == missing) {
          if (std::abs(*top - *bottom) > kTolerance || *top > own.second + kTolerance || *bottom < own.first - kTolerance)
            faults << where + QStringLiteral(": %1 to %2, does not pinch out within the layer from %3 to %4")
                                  .arg(*top).arg(*bottom).arg(own.second).arg(own.first);
        } else if (*top > own.second + kTolerance || *bottom < own.first - kTolerance || *top < *bottom - kTolerance) {
          faults << where + QStringLiteral(": %1 to %2, not within the layer from %3 to %4 that holds it")
                                .arg(*top).arg(*bottom).arg(own.second).arg(own.first);
        }
      }
    }
    return faults;
  };
  return d;
}

// The wedges of two neighbours: six lithologies over 3 to 7 boreholes, of
// which two neighbours each lack one of two lithologies that lie one on the
// other in all the other boreholes (one has the upper but not the lower,
// the other the lower but not the upper).
Draw WedgesOfTwoNeighbours(Dice& dice) {
  const int count = dice.Int(3, 7);
  const std::vector<Layer> units = Units(dice, 6);
  std::vector<double> thickness;
  for (std::size_t k = 0; k < units.size(); ++k) thickness.push_back(dice.Real(0.5, 4.0));
  const int upper = dice.Int(1, 3);  // the units upper and upper + 1
  const int left = dice.Int(0, count - 2);
  const bool leftHasUpper = dice.Chance(0.5);
  std::vector<hole> holes;
  double x = dice.Real(10.0, 30.0);
  for (int b = 0; b < count; ++b) {
    Log log = Borehole(dice, b, x);
    for (int k = 0; k < int(units.size()); ++k) {
      const double t = thickness[std::size_t(k)] * dice.Real(0.6, 1.5) + 0.1;
      if ((b == left && k == (leftHasUpper ? upper + 1 : upper)) || (b == left + 1 && k == (leftHasUpper ? upper : upper + 1)))
        continue;
      log.Add(units[std::size_t(k)], t);
    }
    holes.push_back(log.h);
    x += dice.Real(15.0, 60.0);
  }
  return {Around(holes, dice), nullptr};
}

} // namespace

TEST(JoinerRandomSections, EveryDrawKeepsWhatTheLogsSay) {
  struct Kind {
    const char* what;
    Draw (*draw)(Dice&);
    std::uint32_t seeds;  // the first seed
    int draws;
  } kinds[] = {
      {"rows of no thickness in any order", ZeroRowsInAnyOrder, 10000, 2000},
      {"boreholes stopped short among deep ones", ShortHolesAmongDeepOnes, 20000, 1000},
      {"an interbedded sequence with one layer missing in a middle borehole", InterbeddedWithOneMissing, 30000, 1000},
      {"the wedges of two neighbours", WedgesOfTwoNeighbours, 40000, 1000},
  };
  for (const Kind& kind : kinds) {
    int failed = 0;
    for (int n = 0; n < kind.draws; ++n) {
      Dice dice{kind.seeds + std::uint32_t(n)};
      const Draw draw = kind.draw(dice);
      const Section& s = draw.section;
      const Generated run = Generate(s.holes, s.left, s.right, s.top, s.bottom);
      QStringList faults = run.boxes;
      faults << SectionFaults(run.strata, s.left, s.right);
      faults << LogFaults(run.strata, s.holes);
      if (draw.check) faults << draw.check(run);
      if (faults.isEmpty()) continue;
      if (++failed <= 2)
        ADD_FAILURE() << kind.what << ", seed " << kind.seeds + std::uint32_t(n) << ":\n"
                      << Describe(s) << "\n" << faults.mid(0, 12).join('\n').toStdString();
    }
    EXPECT_EQ(failed, 0) << kind.what << ": " << failed << " of " << kind.draws << " draws wrong";
  }
}
