// Generated strata over many sections made at random, the same ones on
// every run: messy sections (layers missing, changed into another lithology
// or added in some boreholes) must give a section without overlapping
// strata, crossing boundaries or lines above the ground; tidy ones (the same
// layers in every borehole) must still run every layer through.
#include "JoinerSectionChecks.h"

#include <cstdint>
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
