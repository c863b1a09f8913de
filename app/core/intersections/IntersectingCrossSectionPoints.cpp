// Where the crossing sections' strata lines meet the vertical through each
// crossing, and the vertical extent of each crossing's column.
#include "intersections/IntersectingCrossSectionClass.h"
#include "intersections/IntersectingCrossSectionLines.h"
#include "intersections/LineCutIndex.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <vector>

namespace {

SVector Vertical(float x, float y, float z) {
  SVector v;
  v.x = x;
  v.y = y;
  v.z = z;
  return v;
}

// Calls found(point) for every crossing of the line's segments with the
// vertical V, in the order of the segments; `tests` counts the segment tests.
// With an index of the line only the segments it names are tested: the
// others cannot meet V.
template <typename Found>
void CutLine(const MLine& line, const TLineCutIndex* index, std::vector<std::int32_t>& work, const SVector& v1,
             const SVector& v2, std::size_t& tests, Found found) {
  const auto test = [&](std::size_t i) {
    const SVector a = Vertical(float(line[i].X), float(line[i].Y), 0.0f);
    const SVector b = Vertical(float(line[i + 1].X), float(line[i + 1].Y), 0.0f);
    SVector out;
    ++tests;
    if (TIntersectingCrossSectionClass::LinesIntersect(v1, v2, a, b, out) == 1) found(out);
  };
  if (!index) {
    for (std::size_t i = 0; i + 1 < line.size(); ++i) test(i);
    return;
  }
  index->Candidates(v1.x, work);
  for (const std::int32_t i : work)
    if (std::size_t(i) + 1 < line.size()) test(std::size_t(i));
}

// The first crossing goes to `first`, every later one to `second`.
void Store(TCrossingPoint& first, TCrossingPoint& second, const SVector& p) {
  TCrossingPoint& slot = first.Found ? second : first;
  slot.X = p.x;
  slot.Y = p.y;
  slot.Z = p.z;
  slot.Found = true;
}

// Names compared as stratum names are, without surrounding blanks.
bool SameTrimmedName(const QString& a, const QString& b) {
  const QStringView x = QStringView(a).trimmed(), y = QStringView(b).trimmed();
  // Letter case is folded character by character: names of other lengths differ.
  return x.size() == y.size() && x.compare(y, Qt::CaseInsensitive) == 0;
}

} // namespace

void TIntersectingCrossSectionClass::DetermineIntersectingLayerPoints() {
  try {
    std::vector<std::int32_t> work;
    for (SInterSectingXSection& r : Crossings) {
      const SVector top1 = Vertical(r.IntXCoord, -900000.0f, 0.0f);
      const SVector top2 = Vertical(r.IntXCoord, 900000.0f, 0.0f);
      const SVector bottom1 = Vertical(r.IntXCoord, -900000.0f, r.Z);
      const SVector bottom2 = Vertical(r.IntXCoord, 900000.0f, r.Z);
      // The crossing section's lines as the run holds them, or the ones the
      // crossing's strata carry themselves.
      const TSectionLines* held = LinesOf(r);
      float low = 99999.0f;
      for (std::size_t k = 0; k < r.Strata.size(); ++k) {
        StrataStruct& s = r.Strata[k];
        const StrataStruct& lines = held ? held->Lines.Strata[k] : s;
        for (std::size_t i = 0; i < lines.Segments.size(); ++i) {
          const TFullBoundary& g = lines.Segments[i];
          const auto* cuts = held ? &held->StrataCuts[k][i] : nullptr;
          CutLine(g.Top.Points, cuts ? &(*cuts)[0] : nullptr, work, top1, top2, work_.SegmentTests,
                  [&](const SVector& p) {
                    Store(s.TopPoint1, s.TopPoint2, p);
                    low = std::min(low, p.y);
                  });
          CutLine(g.Bottom.Points, cuts ? &(*cuts)[1] : nullptr, work, bottom1, bottom2, work_.SegmentTests,
                  [&](const SVector& p) {
                    Store(s.BottomPoint1, s.BottomPoint2, p);
                    low = std::min(low, p.y);
                  });
        }
      }
      r.BottomElevation = low;
      for (std::size_t k = 0; k < r.AlterationZones.size(); ++k) {
        StrataStruct& z = r.AlterationZones[k];
        const StrataStruct& lines = held ? held->Lines.AlterationZones[k] : z;
        for (std::size_t i = 0; i < lines.Segments.size(); ++i)
          CutLine(lines.Segments[i].Top.Points, held ? &held->ZoneCuts[k][i][0] : nullptr, work, top1, top2,
                  work_.SegmentTests, [&](const SVector& p) { Store(z.TopPoint1, z.TopPoint2, p); });
      }
    }
  } catch (const std::exception& e) {
    ReportFailure(QStringLiteral("Error in DetermineIntersectingLayerPoints() method. "), e);
  }
}

void TIntersectingCrossSectionClass::FillInStrataPoints() {
  try {
    // Which strata each segment's borrowed names find: the same for every
    // crossing of a crossing section whose strata the run gave it, so found
    // once per section.
    struct Match {
      std::size_t stratum;  // of the crossing's strata
      bool top, bottom;     // the name of the segment's top (bottom) line
    };
    using Matches = std::vector<std::vector<std::vector<Match>>>;  // per stratum, per segment
    const auto matchesOf = [](const TStrataList& strata) {
      Matches m(strata.size());
      for (std::size_t k = 0; k < strata.size(); ++k) {
        const StrataStruct& s = strata[k];
        if (s.StrataType == StrataStruct::Fault) continue;
        for (const TFullBoundary& g : s.Segments) {
          const QString top = g.Top.UseThis.trimmed();
          const QString bottom = g.Bottom.UseThis.trimmed();
          std::vector<Match>& found = m[k].emplace_back();
          for (std::size_t t = 0; t < strata.size(); ++t) {
            const bool byTop = !top.isEmpty() && SameTrimmedName(strata[t].StrataName, top);
            const bool byBottom = !bottom.isEmpty() && SameTrimmedName(strata[t].StrataName, bottom);
            if (byTop || byBottom) found.push_back({t, byTop, byBottom});
          }
        }
      }
      return m;
    };
    std::map<const TSectionLines*, Matches> known;
    for (SInterSectingXSection& r : Crossings) {
      const TSectionLines* held = LinesOf(r);
      Matches own;
      auto it = held ? known.find(held) : known.end();
      if (held && it == known.end()) it = known.emplace(held, matchesOf(r.Strata)).first;
      const Matches& matches = held ? it->second : (own = matchesOf(r.Strata));
      for (std::size_t k = 0; k < r.Strata.size(); ++k) {
        StrataStruct& s = r.Strata[k];
        if (s.StrataType == StrataStruct::Fault) {
          // A fault is a single line.
          s.BottomPoint1 = s.TopPoint1;
          continue;
        }
        for (const std::vector<Match>& segment : matches[k])
          for (const Match& m : segment) {
            const StrataStruct& t = r.Strata[m.stratum];
            if (m.top && !s.TopPoint1.Found && t.BottomPoint1.Found) s.TopPoint1 = t.BottomPoint1;
            if (m.bottom && !s.BottomPoint1.Found && t.TopPoint1.Found) s.BottomPoint1 = t.TopPoint1;
          }
      }
    }
  } catch (const std::exception& e) {
    ReportFailure(QStringLiteral("Error in FillInStrataPoints() method. "), e);
  }
}

void TIntersectingCrossSectionClass::DeterTopandBottoms() {
  try {
    // The open section's lines, each indexed once for all crossings.
    const std::vector<TSectionLines::TStratumCuts> cuts = TSectionLines::Index(SectionStrata);
    std::vector<std::int32_t> work;
    for (SInterSectingXSection& r : Crossings) {
      const SVector v1 = Vertical(r.XCoord, -100000.0f, r.Z);
      const SVector v2 = Vertical(r.XCoord, 100000.0f, r.Z);
      float high = -99999.0f;
      float low = 99999.0f;
      const auto seen = [&](const SVector& p) {
        high = std::max(high, p.y);
        low = std::min(low, p.y);
      };
      for (std::size_t k = 0; k < SectionStrata.size(); ++k)
        for (std::size_t i = 0; i < SectionStrata[k].Segments.size(); ++i) {
          const TFullBoundary& g = SectionStrata[k].Segments[i];
          CutLine(g.Bottom.Points, &cuts[k][i][1], work, v1, v2, work_.SegmentTests, seen);
          CutLine(g.Top.Points, &cuts[k][i][0], work, v1, v2, work_.SegmentTests, seen);
        }
      // No line of the open section reaches the crossing: the crossing
      // section's own points give the column's extent.
      const bool noHigh = high == -99999.0f;
      const bool noLow = low == 99999.0f;
      for (const StrataStruct& s : r.Strata)
        for (const TCrossingPoint* p : {&s.TopPoint1, &s.BottomPoint1}) {
          if (!p->Found) continue;
          if (noHigh) high = std::max(high, p->Y);
          if (noLow) low = std::min(low, p->Y);
        }
      r.TopElevation = high;
      r.BottomElevation = low;
    }
  } catch (const std::exception& e) {
    ReportFailure(QStringLiteral("Error in DeterTopandBottoms() method. "), e);
  }
}
