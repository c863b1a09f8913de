// Scoring the layers of a borehole against those of its right neighbour,
// linking each layer to its best candidate, and new strata for the layers
// that nothing links to.
#include "correlation/LayerJoiner.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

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

void TLayerJoiner::MatchAllBoreholes() {
  for (std::size_t i = 0; i + 1 < Boreholes.size(); ++i)
    MatchNeighbourLayers(Boreholes[i].Layers, Boreholes[i + 1].Layers);
}

void TLayerJoiner::MatchNeighbourLayers(std::vector<BHData>& layers, const std::vector<BHData>& neighbour) const {
  // The neighbour's names, upper-cased once for all its comparisons.
  const std::vector<QString> upperNames = UpperNames(neighbour);
  std::vector<QString> listNames;
  if (NameListMode) {
    listNames.reserve(neighbour.size());
    for (const BHData& b : neighbour) listNames.push_back(b.Name.trimmed().toUpper());
  }
  for (BHData& a : layers) {
    a.Scores.clear();
    a.Candidates.clear();
    if (NameListMode) {
      a.ThicknessScores.clear();
      a.ColorScores.clear();
      a.PatternMatches.clear();
      const QString name = a.Name.trimmed().toUpper();
      a.NameScores.clear();
      for (const QString& other : listNames) a.NameScores.push_back(name == other ? 1.0f : 0.0f);
    } else {
      // The four scores against each neighbour layer, filled in place.
      const Rgb colour = Resolved(a.BGColor);
      const QString upper = a.Name.toUpper();
      const std::vector<QString> words = Words(upper);
      a.ThicknessScores.resize(neighbour.size());
      a.ColorScores.resize(neighbour.size());
      a.PatternMatches.resize(neighbour.size());
      a.NameScores.resize(neighbour.size());
      for (std::size_t k = 0; k < neighbour.size(); ++k) {
        const BHData& b = neighbour[k];
        a.ThicknessScores[k] = ThicknessScore(a.Thickness, b.Thickness);
        a.ColorScores[k] = ColorScore(colour, b.BGColor);
        a.PatternMatches[k] = b.Library == a.Library && b.Pattern == a.Pattern;
        a.NameScores[k] = WordScore(upper, words, upperNames[k]);
      }
    }
    a.Scores.reserve(neighbour.size());
    a.Candidates.reserve(neighbour.size());
    for (std::size_t k = 0; k < neighbour.size(); ++k) {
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
      a.Candidates.push_back(SMatch{int(k), score});
    }
    // Highest score first; equal scores in layer order.
    std::sort(a.Candidates.begin(), a.Candidates.end(), [](const SMatch& x, const SMatch& y) {
      return x.Score != y.Score ? x.Score > y.Score : x.Index < y.Index;
    });
  }
}

void TLayerJoiner::AddNextPoint(int i, int j, int s) {
  try {
    if (i < 0 || i + 1 >= int(Boreholes.size())) return;
    const Borehole& here = Boreholes[std::size_t(i)];
    if (j < 0 || j >= int(here.Layers.size())) return;
    const BHData& layer = here.Layers[std::size_t(j)];
    if (layer.Candidates.empty()) return;
    const SMatch best = layer.Candidates.front();
    if (std::abs(j - best.Index) >= MaxLayerDistance) return;
    Borehole& next = Boreholes[std::size_t(i) + 1];
    if (best.Index < 0 || best.Index >= int(next.Layers.size()) || best.Score <= 50.0f) return;
    BHData& claimed = next.Layers[std::size_t(best.Index)];
    if (claimed.Stratum != -1 && best.Score < claimed.StratumScore) return;
    TFullBoundary* segment = FirstSegment(s);
    if (!segment) return;
    claimed.Stratum = s;
    claimed.StratumScore = best.Score;
    MyPoint top;
    top.X = double(next.X);
    top.Y = double(next.Elevation - claimed.Top);
    top.BoreholeIndex = i + 1;
    top.LayerIndex = best.Index;
    MyPoint bottom = top;
    bottom.Y = double(next.Elevation - claimed.Bottom);
    segment->Top.Points.push_back(top);
    segment->Bottom.Points.push_back(bottom);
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
    const auto point = [j](float x, float y, int index) {
      MyPoint p;
      p.X = double(x);
      p.Y = double(y);
      p.BoreholeIndex = index;
      p.LayerIndex = j;
      return p;
    };
    MLine& top = segment.Top.Points;
    MLine& bottom = segment.Bottom.Points;
    if (kind == 0) {
      top = {point(WorldLeft, topY, LeftEdgeIndex), point(borehole.X, topY, i)};
      bottom = {point(WorldLeft, bottomY, LeftEdgeIndex), point(borehole.X, bottomY, i)};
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
