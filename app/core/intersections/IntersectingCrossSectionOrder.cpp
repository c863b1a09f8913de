// The strata at each crossing ordered from top to bottom, completed and made
// to meet, so that they can be drawn as one column.
#include "intersections/IntersectingCrossSectionClass.h"

#include <cmath>

namespace {

constexpr float kMissing = -99.0f;

// Elevation of a slot for the ordering: missing when unset.
float Elevation(const TCrossingPoint& p) { return p.Found ? p.Y : kMissing; }

// The split rule: k is known at the crossing by one elevation v only, b by
// both. v inside b pulls b's nearer boundary onto it.
bool Split(StrataStruct& b, float v) {
  const float bT = Elevation(b.TopPoint1);
  const float bB = Elevation(b.BottomPoint1);
  if (bT < v) return true;
  if (bB < v) {
    const float dT = float(std::fabs(double(bT) - double(v)));
    const float dB = float(std::fabs(double(bB) - double(v)));
    if (dT < dB) {
      b.TopPoint1.Y = v;
      return true;
    }
    b.BottomPoint1.Y = v;
    return false;
  }
  return false;
}

constexpr float kNoMiddle = 1000000000.0f;

float Middle(const StrataStruct& s) {
  if (!s.TopPoint1.Found || !s.BottomPoint1.Found) return kNoMiddle;
  return (s.TopPoint1.Y + s.BottomPoint1.Y) * 0.5f;
}

// Removes the strata that the vertical misses and completes the others'
// tops and bottoms (the first stratum of the list stays as it is).
void CompleteStrata(TStrataList& list, float bottomElev) {
  for (std::size_t k = 1; k < list.size();) {
    StrataStruct& s = list[k];
    if (!s.TopPoint1.Found && !s.BottomPoint1.Found) {
      list.erase(list.begin() + std::ptrdiff_t(k));
      continue;
    }
    if (!s.TopPoint1.Found) {
      if (s.BottomPoint2.Found) {
        // The bottom line crosses twice: the two crossings are top and bottom.
        s.TopPoint1 = s.BottomPoint1;
        s.BottomPoint1 = s.BottomPoint2;
      } else if (list[k - 1].BottomPoint1.Found) {
        s.TopPoint1 = s.BottomPoint1;
        s.TopPoint1.Y = list[k - 1].BottomPoint1.Y;
      }
    }
    if (!s.BottomPoint1.Found) {
      if (s.TopPoint2.Found) {
        s.BottomPoint1 = s.TopPoint2;
      } else if (k + 2 < list.size() && list[k + 1].TopPoint1.Found) {
        s.BottomPoint1 = s.TopPoint1;
        s.BottomPoint1.Y = list[k + 1].TopPoint1.Y;
      }
    }
    if (s.TopPoint1.Found && !s.BottomPoint1.Found) {
      s.BottomPoint1 = s.TopPoint1;
      s.BottomPoint1.Y = bottomElev;
    }
    if (s.BottomPoint1.Y > s.TopPoint1.Y) std::swap(s.TopPoint1, s.BottomPoint1);
    ++k;
  }
}

} // namespace

void TIntersectingCrossSectionClass::OrderStrata() {
  for (SInterSectingXSection& r : Crossings) r.Strata = SortStrata(std::move(r.Strata));
}

TStrataList TIntersectingCrossSectionClass::SortStrata(TStrataList strata) {
  for (std::size_t i = 1; i < strata.size(); ++i) {
    StrataStruct k = std::move(strata[i]);
    std::size_t j = i;
    while (j > 0 && IsBelow(k, strata[j - 1])) {
      strata[j] = std::move(strata[j - 1]);
      --j;
    }
    strata[j] = std::move(k);
  }
  return strata;
}

bool TIntersectingCrossSectionClass::IsBelow(const StrataStruct& k, StrataStruct& b) {
  const float bT = Elevation(b.TopPoint1);
  const float bB = Elevation(b.BottomPoint1);
  const float kT = Elevation(k.TopPoint1);
  const float kB = Elevation(k.BottomPoint1);
  const bool hasBT = bT != kMissing;
  const bool hasBB = bB != kMissing;
  const bool hasKT = kT != kMissing;
  const bool hasKB = kB != kMissing;
  if (!hasBT && !hasBB) return true;
  if (!hasKT && !hasKB) return false;
  if (!hasBT) {  // b only by its bottom
    if (hasKT && hasKB) return bB < kT && bB < kB;
    return hasKT ? bB < kT : bB < kB;
  }
  if (!hasBB) {  // b only by its top
    if (hasKT) return bT < kT;
    return bT <= kB;
  }
  if (hasKT && hasKB) return bT < kT || (bT == kT && bB <= kB);
  return Split(b, hasKT ? kT : kB);
}

void TIntersectingCrossSectionClass::FinalCheckOfStrata() {
  try {
    for (SInterSectingXSection& r : Crossings) CompleteStrata(r.Strata, BottomElev);
    for (SInterSectingXSection& r : Crossings) CompleteStrata(r.AlterationZones, BottomElev);
    // Neighbours whose middles are out of order change places.
    for (std::size_t c = 0; c < Crossings.size(); ++c) {
      TStrataList& list = Crossings[c].Strata;
      const std::size_t n = list.empty() ? 0 : list.size() - 1;
      for (std::size_t i = 2; i < n; ++i) {
        const float m1 = Middle(list[i - 1]);
        const float m2 = Middle(list[i]);
        const float m3 = Middle(list[i + 1]);
        if (m1 == kNoMiddle || m2 == kNoMiddle || m3 == kNoMiddle) continue;
        int code = 0;
        if (m1 > m2 && m2 < m3)
          code = m1 >= m3 ? 132 : 312;
        else if (m1 < m2 && m2 < m3)
          code = 321;
        else if (m1 < m2 && m2 > m3)
          code = m1 >= m3 ? 213 : 231;
        Swap(int(c), int(i), code);
      }
    }
    // Neighbours meet: the top of a stratum moves to the bottom of the one
    // above it; above a fault, that bottom moves to the fault's top.
    for (SInterSectingXSection& r : Crossings) {
      TStrataList& list = r.Strata;
      const std::size_t n = list.empty() ? 0 : list.size() - 1;
      for (std::size_t i = 2; i < n; ++i) {
        if (!list[i].BottomPoint1.Found) continue;
        if (list[i + 1].StrataType == StrataStruct::Fault)
          list[i].BottomPoint1.Y = list[i + 1].TopPoint1.Y;
        else
          list[i + 1].TopPoint1.Y = list[i].BottomPoint1.Y;
      }
    }
  } catch (const std::exception& e) {
    ReportFailure(QStringLiteral("Error in FinalCheckOfStrata() method. "), e);
  }
}

void TIntersectingCrossSectionClass::Swap(int crossing, int i, int code) {
  try {
    TStrataList& list = Crossings.at(std::size_t(crossing)).Strata;
    if (i < 1 || std::size_t(i) + 1 >= list.size()) return;
    int order[3];
    switch (code) {
      case 132: order[0] = 0, order[1] = 2, order[2] = 1; break;
      case 213: order[0] = 1, order[1] = 0, order[2] = 2; break;
      case 231: order[0] = 1, order[1] = 2, order[2] = 0; break;
      case 312: order[0] = 2, order[1] = 0, order[2] = 1; break;
      case 321: order[0] = 2, order[1] = 1, order[2] = 0; break;
      default: return;
    }
    StrataStruct places[3] = {std::move(list[std::size_t(i) - 1]), std::move(list[std::size_t(i)]),
                              std::move(list[std::size_t(i) + 1])};
    for (int p = 0; p < 3; ++p) list[std::size_t(i) - 1 + std::size_t(p)] = std::move(places[order[p]]);
  } catch (const std::exception& e) {
    ReportFailure(QStringLiteral("Error in Swap() method. "), e);
  }
}
