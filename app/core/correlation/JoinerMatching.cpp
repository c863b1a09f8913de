// Scoring the layers of a borehole against those of its right neighbour,
// carrying each layer's stratum on along its link, and new strata for the
// layers that nothing links to.
#include "correlation/LayerJoiner.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <tuple>
#include <unordered_map>

// ---- similarity -----------------------------------------------------------

namespace {

// The thickness score of thickness t against thickness u. The difference
// is single precision; the score is formed in double and kept in single
// precision (2 against 3 scores 0.33333334).
float ThicknessScore(float t, float u) {
  const float d = t - u;
  const float larger = d < 0.0f ? u : t;
  const double half = 0.5 * double(larger);
  const double distance = std::fabs(double(d));
  return distance < half ? float(1.0 - distance / half) : 0.0f;
}

// A colour as plain red, green and blue: system colours resolved.
struct Rgb {
  int r, g, b;
};
Rgb Resolved(TColor color) {
  const TColor rgb = plat::IsSystemColor(color) ? plat::FromQColor(plat::ToQColor(color)) : color;
  return Rgb{plat::GetRValue(rgb), plat::GetGValue(rgb), plat::GetBValue(rgb)};
}

// The colour score of a resolved colour against a colour as stored.
float ColorScore(const Rgb& v, TColor c) {
  return TLayerJoiner::ChannelSimilarity(v.r, plat::GetRValue(c)) *
         TLayerJoiner::ChannelSimilarity(v.g, plat::GetGValue(c)) *
         TLayerJoiner::ChannelSimilarity(v.b, plat::GetBValue(c));
}

} // namespace

std::vector<float> TLayerJoiner::ThicknessSimilarity(float thickness, const std::vector<BHData>& layers) const {
  std::vector<float> scores;
  scores.reserve(layers.size());
  for (const BHData& other : layers) scores.push_back(ThicknessScore(thickness, other.Thickness));
  return scores;
}

float TLayerJoiner::ChannelSimilarity(int a, int b) {
  if (a == b) return 1.0f;
  const float qa = float(a) / 255.0f;
  const float qb = float(b) / 255.0f;
  return 1.0f - std::fabs(qa - qb);
}

std::vector<float> TLayerJoiner::ColorSimilarity(TColor color, const std::vector<BHData>& layers) const {
  const Rgb v = Resolved(color);
  std::vector<float> scores;
  scores.reserve(layers.size());
  for (const BHData& other : layers) scores.push_back(ColorScore(v, other.BGColor));
  return scores;
}

std::vector<bool> TLayerJoiner::PatternEquality(int pattern, const QString& library,
                                                const std::vector<BHData>& layers) const {
  std::vector<bool> equal;
  equal.reserve(layers.size());
  for (const BHData& other : layers) equal.push_back(other.Library == library && other.Pattern == pattern);
  return equal;
}

namespace {

// The words of an upper-cased name, split at every blank and hyphen; n
// separators give n + 1 words, empty ones included.
std::vector<QString> Words(const QString& upper) {
  std::vector<QString> words(1);
  for (const QChar c : upper) {
    if (c == QLatin1Char(' ') || c == QLatin1Char('-'))
      words.emplace_back();
    else
      words.back().append(c);
  }
  return words;
}

// The name score of a name (upper-cased, and its words) against an
// upper-cased name.
float WordScore(const QString& upperA, const std::vector<QString>& words, const QString& upperB) {
  if (upperA == upperB) return 1.0f;
  static const float kShares[] = {1.0f, 0.5f, 0.33333334f, 0.25f, 0.2f, 0.16666667f};
  const std::size_t separators = words.size() - 1;
  if (separators >= 6) return 0.0f;
  float score = 0.0f;
  for (const QString& word : words)
    if (!word.isEmpty() && upperB.contains(word)) score += kShares[separators];
  return score;
}

std::vector<QString> UpperNames(const std::vector<TLayerJoiner::BHData>& layers) {
  std::vector<QString> names;
  names.reserve(layers.size());
  for (const TLayerJoiner::BHData& l : layers) names.push_back(l.Name.toUpper());
  return names;
}

} // namespace

float TLayerJoiner::NameSimilarity(const QString& a, const QString& b) {
  const QString upperA = a.toUpper();
  return WordScore(upperA, Words(upperA), b.toUpper());
}

std::vector<float> TLayerJoiner::NameSimilarities(const QString& name, const std::vector<BHData>& layers) const {
  const QString upper = name.toUpper();
  const std::vector<QString> words = Words(upper);
  std::vector<float> scores;
  scores.reserve(layers.size());
  for (const BHData& other : layers) scores.push_back(WordScore(upper, words, other.Name.toUpper()));
  return scores;
}

std::vector<float> TLayerJoiner::NameListSimilarities(const QString& preparedName,
                                                      const std::vector<BHData>& layers) const {
  std::vector<float> scores;
  scores.reserve(layers.size());
  for (const BHData& other : layers)
    scores.push_back(preparedName == other.Name.trimmed().toUpper() ? 1.0f : 0.0f);
  return scores;
}

// ---- matching -------------------------------------------------------------

namespace {

// What every comparison of one layer with another needs, prepared once.
struct Prepared {
  Prepared(const TLayerJoiner::BHData& layer, bool nameList)
      : colour(Resolved(layer.BGColor)), upper(layer.Name.toUpper()), words(Words(upper)) {
    if (nameList) listName = layer.Name.trimmed().toUpper();
  }
  Rgb colour;
  QString upper;
  std::vector<QString> words;
  QString listName;
};

} // namespace

void TLayerJoiner::MatchAllBoreholes() {
  const int count = int(Boreholes.size());
  const std::size_t pairs = std::size_t(std::max(count - 1, 0));
  // Whether the layers of each pair of neighbours are scored as they are,
  // and what their links were chosen with: the layers that hold two of the
  // other side's (the layer, the two, the fit), of the left borehole toward
  // its left neighbour and of the right one toward its right neighbour.
  using Holdings = std::vector<std::tuple<std::size_t, int, int, double>>;
  const auto holdingsOf = [this](int i) {
    Holdings h;
    const std::vector<BHData>& left = Boreholes[std::size_t(i)].Layers;
    const std::vector<BHData>& right = Boreholes[std::size_t(i) + 1].Layers;
    for (std::size_t j = 0; j < left.size(); ++j)
      if (left[j].HoldsLeft.first >= 0)
        h.emplace_back(j, left[j].HoldsLeft.first, left[j].HoldsLeft.second, left[j].HoldsLeftFit);
    for (std::size_t j = 0; j < right.size(); ++j)
      if (right[j].HoldsRight.first >= 0)
        h.emplace_back(left.size() + j, right[j].HoldsRight.first, right[j].HoldsRight.second, right[j].HoldsRightFit);
    return h;
  };
  std::vector<bool> scored(pairs, false);
  std::vector<std::optional<Holdings>> linkedWith(pairs);
  const auto match = [&](int i) {
    const std::size_t p = std::size_t(i);
    if (!scored[p]) {
      MatchNeighbourLayers(Boreholes[p].Layers, Boreholes[p + 1].Layers);
      scored[p] = true;
      linkedWith[p].reset();
    }
    Holdings with = holdingsOf(i);
    if (linkedWith[p] == with) return;
    ChooseLinks(i);
    linkedWith[p] = std::move(with);
  };
  // Borehole b has layers added beneath it.
  const auto changed = [&](int b) {
    if (b > 0) scored[std::size_t(b) - 1] = false;
    if (b + 1 < count) scored[std::size_t(b)] = false;
  };
  // Every pair first: a layer that holds two of one neighbour's is then
  // known when it is linked to its other neighbour.
  for (int i = 0; i + 1 < count; ++i) match(i);
  // Left to right, the layers a borehole did not reach are carried on
  // beneath it to the right; then right to left, to the left.
  for (int i = 0; i + 1 < count; ++i) {
    match(i);
    if (!CarryOnBeneath(i, 1)) continue;
    changed(i + 1);
    match(i);
  }
  for (int i = count - 2; i >= 0; --i) {
    if (!CarryOnBeneath(i, 0)) continue;
    changed(i);
    match(i);
    if (i > 0) match(i - 1);
  }
  LinkHeldLayersAlike();
  for (int i = 0; i + 2 < count; ++i) ChooseLinksAcross(i);
}

void TLayerJoiner::MatchNeighbourLayers(std::vector<BHData>& layers, const std::vector<BHData>& neighbour) const {
  // The neighbour's names, upper-cased once for all its comparisons, and
  // its distinct names and background colours: a layer's name and colour
  // scores are formed once per distinct one (logs repeat a few lithologies).
  const std::vector<QString> upperNames = UpperNames(neighbour);
  std::vector<int> nameOf(neighbour.size());
  std::vector<int> colourOf(neighbour.size());
  std::vector<std::size_t> nameAt;    // a neighbour layer of each distinct name
  std::vector<TColor> colours;        // the distinct colours
  {
    QHash<QString, int> names;
    std::unordered_map<TColor, int> colourIds;
    for (std::size_t k = 0; k < neighbour.size(); ++k) {
      const auto name = names.constFind(upperNames[k]);
      if (name == names.constEnd()) {
        nameOf[k] = int(nameAt.size());
        names.insert(upperNames[k], nameOf[k]);
        nameAt.push_back(k);
      } else {
        nameOf[k] = *name;
      }
      const auto colour = colourIds.emplace(neighbour[k].BGColor, int(colours.size()));
      if (colour.second) colours.push_back(neighbour[k].BGColor);
      colourOf[k] = colour.first->second;
    }
  }
  std::vector<float> nameScores;
  std::vector<float> colourScores;
  std::vector<QString> listNames;
  if (NameListMode) {
    listNames.reserve(neighbour.size());
    for (const BHData& b : neighbour) listNames.push_back(b.Name.trimmed().toUpper());
  }
  const int n = int(layers.size());
  const int m = int(neighbour.size());
  for (int index = 0; index < n; ++index) {
    BHData& a = layers[std::size_t(index)];
    const auto [first, last] = CandidateRange(index, n, m);
    const std::size_t count = last >= first ? std::size_t(last - first + 1) : 0;
    a.ScoredFrom = std::max(first, 0);
    a.Scores.clear();
    a.Candidates.clear();
    a.ThicknessScores.clear();
    a.ColorScores.clear();
    a.PatternMatches.clear();
    a.NameScores.clear();
    a.Link = SMatch{-1, 0.0f};
    a.Across = SMatch{-1, 0.0f};
    a.AcrossPinch = 0.0f;
    a.AcrossBase = 0.0f;
    a.AcrossContact = -1;
    const Prepared p(a, NameListMode);
    if (NameListMode) {
      for (std::size_t k = 0; k < count; ++k)
        a.NameScores.push_back(p.listName == listNames[a.ScoredFrom + k] ? 1.0f : 0.0f);
    } else {
      // The four scores against each neighbour layer, filled in place.
      a.ThicknessScores.resize(count);
      a.ColorScores.resize(count);
      a.PatternMatches.resize(count);
      a.NameScores.resize(count);
      nameScores.assign(nameAt.size(), -1.0f);
      colourScores.assign(colours.size(), -1.0f);
      for (std::size_t k = 0; k < count; ++k) {
        const std::size_t at = std::size_t(a.ScoredFrom) + k;
        const BHData& b = neighbour[at];
        float& name = nameScores[std::size_t(nameOf[at])];
        if (name < 0.0f) name = WordScore(p.upper, p.words, upperNames[nameAt[std::size_t(nameOf[at])]]);
        float& colour = colourScores[std::size_t(colourOf[at])];
        if (colour < 0.0f) colour = ColorScore(p.colour, b.BGColor);
        a.ThicknessScores[k] = ThicknessScore(a.Thickness, b.Thickness);
        a.ColorScores[k] = colour;
        a.PatternMatches[k] = b.Pattern == a.Pattern && b.Library == a.Library;
        a.NameScores[k] = name;
      }
    }
    a.Scores.reserve(count);
    a.Candidates.reserve(count);
    for (std::size_t k = 0; k < count; ++k) {
      float score;
      if (NameListMode) {
        score = NameWeight * a.NameScores[k];
      } else {
        score = PatternWeight * (a.PatternMatches[k] ? 1.0f : 0.0f);
        score += ColorWeight * a.ColorScores[k];
        score += ThicknessWeight * a.ThicknessScores[k];
        score += NameWeight * a.NameScores[k];
      }
      a.Scores.push_back(score);
      a.Candidates.push_back(SMatch{a.ScoredFrom + int(k), score});
    }
    // Highest score first; equal scores in layer order.
    std::sort(a.Candidates.begin(), a.Candidates.end(), [](const SMatch& x, const SMatch& y) {
      return x.Score != y.Score ? x.Score > y.Score : x.Index < y.Index;
    });
  }
}

float TLayerJoiner::PairLook(const BHData& a, const BHData& b) const {
  if (NameListMode) return a.Name.trimmed().toUpper() == b.Name.trimmed().toUpper() ? NameWeight : 0.0f;
  const Prepared p(a, false);
  float look = PatternWeight * (b.Library == a.Library && b.Pattern == a.Pattern ? 1.0f : 0.0f);
  look += ColorWeight * ColorScore(p.colour, b.BGColor);
  look += NameWeight * WordScore(p.upper, p.words, b.Name.toUpper());
  return look;
}

float TLayerJoiner::PairScore(const BHData& a, const BHData& b) const {
  if (NameListMode) return a.Name.trimmed().toUpper() == b.Name.trimmed().toUpper() ? NameWeight : 0.0f;
  const Prepared p(a, false);
  float score = PatternWeight * (b.Library == a.Library && b.Pattern == a.Pattern ? 1.0f : 0.0f);
  score += ColorWeight * ColorScore(p.colour, b.BGColor);
  score += ThicknessWeight * ThicknessScore(a.Thickness, b.Thickness);
  score += NameWeight * WordScore(p.upper, p.words, b.Name.toUpper());
  return score;
}

namespace {

MyPoint LayerPoint(float x, float y, int borehole, int layer) {
  MyPoint p;
  p.X = double(x);
  p.Y = double(y);
  p.BoreholeIndex = borehole;
  p.LayerIndex = layer;
  return p;
}

} // namespace

void TLayerJoiner::AddNextPoint(int i, int j, int s) {
  try {
    if (i < 0 || i + 1 >= int(Boreholes.size())) return;
    const Borehole& here = Boreholes[std::size_t(i)];
    if (j < 0 || j >= int(here.Layers.size())) return;
    const BHData& layer = here.Layers[std::size_t(j)];
    // To the next borehole, or across it to the one after.
    const bool across = layer.Link.Index < 0;
    const SMatch link = across ? layer.Across : layer.Link;
    const std::size_t to = std::size_t(i) + (across ? 2 : 1);
    if (link.Index < 0 || to >= Boreholes.size()) return;
    Borehole& next = Boreholes[to];
    if (link.Index >= int(next.Layers.size()) || link.Score <= kJoinThreshold) return;
    BHData& claimed = next.Layers[std::size_t(link.Index)];
    if (claimed.Stratum != -1 && link.Score < claimed.StratumScore) return;
    TFullBoundary* segment = FirstSegment(s);
    if (!segment) return;
    claimed.Stratum = s;
    claimed.StratumScore = link.Score;
    if (across) {
      // Pinched out in the borehole between, at the contact of the layers
      // around it there, or sharing a layer there.
      const Borehole& between = Boreholes[std::size_t(i) + 1];
      segment->Top.Points.push_back(LayerPoint(between.X, layer.AcrossPinch, i + 1, -1));
      segment->Bottom.Points.push_back(LayerPoint(between.X, layer.AcrossBase, i + 1, -1));
    }
    segment->Top.Points.push_back(LayerPoint(next.X, next.Elevation - claimed.Top, int(to), link.Index));
    segment->Bottom.Points.push_back(LayerPoint(next.X, next.Elevation - claimed.Bottom, int(to), link.Index));
  } catch (const std::exception& e) {
    ReportFailure(QStringLiteral("Error in AddNextPoint method. "), e);
  }
}

void TLayerJoiner::ConnectToRightEdge(int i, int j, int s) {
  try {
    if (i < 0 || i >= int(Boreholes.size())) return;
    const Borehole& here = Boreholes[std::size_t(i)];
    if (j < 0 || j >= int(here.Layers.size())) return;
    TFullBoundary* segment = FirstSegment(s);
    if (!segment) return;
    const BHData& layer = here.Layers[std::size_t(j)];
    MyPoint top;
    top.X = double(WorldRight);
    top.Y = double(here.Elevation - layer.Top);
    top.BoreholeIndex = RightEdgeIndex;
    top.LayerIndex = j;
    MyPoint bottom = top;
    bottom.Y = double(here.Elevation - layer.Bottom);
    segment->Top.Points.push_back(top);
    segment->Bottom.Points.push_back(bottom);
  } catch (const std::exception& e) {
    ReportFailure(QStringLiteral("Error in ConnectToRightEdge method. "), e);
  }
}

// ---- new strata -----------------------------------------------------------

void TLayerJoiner::AddStrata(int kind, const Borehole& borehole, int i, int j) {
  try {
    if (j < 0 || j >= int(borehole.Layers.size())) return;
    const BHData& layer = borehole.Layers[std::size_t(j)];
    const int n = int(NewStrata.size());

    const StrataStruct* known = nullptr;
    if (NameListMode) {
      const QString wanted = layer.Name.trimmed().toUpper();
      for (const StrataStruct& p : ProjectStrata)
        if (p.StrataName.trimmed().toUpper() == wanted) {
          known = &p;
          break;
        }
    }
    // The section's tables key strata by name: no outer blanks, no name twice.
    QString name = TrimName(known ? known->StrataName : layer.Name);
    if (name.isEmpty()) name = QStringLiteral("Layer ") + QString::number(n);
    name = UniqueStrataName(name);

    NewStrata.emplace_back();
    StrataStruct& s = NewStrata.back();
    if (known) {
      s.Description = known->Description;
      s.Color1 = known->Color1;
      s.Color2 = known->Color2;
      s.Pattern = known->Pattern;
      s.Library = known->Library;
      s.BP = known->BP;
      s.BBP = known->BBP;
      s.UseCurveFit = known->UseCurveFit;
      s.MultipleSegments = false;
    } else {
      s.Color1 = layer.FGColor;
      s.Color2 = layer.BGColor;
      s.Pattern = layer.Pattern;
      s.Library = layer.Library;
    }
    s.StrataName = name;
    s.StrataLoc = true;

    TFullBoundary segment;
    segment.Top.UseThis.clear();
    segment.Bottom.UseThis.clear();
    const float topY = borehole.Elevation - layer.Top;
    const float bottomY = borehole.Elevation - layer.Bottom;
    const auto point = [j](float x, float y, int index) { return LayerPoint(x, y, index, j); };
    MLine& top = segment.Top.Points;
    MLine& bottom = segment.Bottom.Points;
    if (kind == 0) {
      top = {point(WorldLeft, topY, LeftEdgeIndex), point(borehole.X, topY, i)};
      bottom = {point(WorldLeft, bottomY, LeftEdgeIndex), point(borehole.X, bottomY, i)};
    } else if (kind == 3) {
      top = {point(WorldLeft, topY, LeftEdgeIndex), point(borehole.X, topY, i), point(WorldRight, topY, RightEdgeIndex)};
      bottom = {point(WorldLeft, bottomY, LeftEdgeIndex), point(borehole.X, bottomY, i),
                point(WorldRight, bottomY, RightEdgeIndex)};
    } else if (kind == 1) {
      top = {point(borehole.X, topY, i), point(WorldRight, topY, RightEdgeIndex)};
      bottom = {point(borehole.X, bottomY, i), point(WorldRight, bottomY, RightEdgeIndex)};
    } else {
      top = {point(borehole.X, topY, i)};
      bottom = {point(borehole.X, bottomY, i)};
    }
    s.Segments.push_back(std::move(segment));
  } catch (const std::exception& e) {
    ReportFailure(QStringLiteral("Error in Add Strata method. "), e);
  }
}
