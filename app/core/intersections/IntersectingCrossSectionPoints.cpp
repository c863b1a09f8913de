// Where the crossing sections' strata lines meet the vertical through each
// crossing, and the vertical extent of each crossing's column.
#include "intersections/IntersectingCrossSectionClass.h"

#include <algorithm>

namespace {

SVector Vertical(float x, float y, float z) {
  SVector v;
  v.x = x;
  v.y = y;
  v.z = z;
  return v;
}

// Calls found(point) for every crossing of the line's segments with the
// vertical V.
template <typename Found>
void CutLine(const MLine& line, const SVector& v1, const SVector& v2, Found found) {
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    const SVector a = Vertical(float(line[i].X), float(line[i].Y), 0.0f);
    const SVector b = Vertical(float(line[i + 1].X), float(line[i + 1].Y), 0.0f);
    SVector out;
    if (TIntersectingCrossSectionClass::LinesIntersect(v1, v2, a, b, out) == 1) found(out);
  }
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
    for (SInterSectingXSection& r : Crossings) {
      const SVector top1 = Vertical(r.IntXCoord, -900000.0f, 0.0f);
      const SVector top2 = Vertical(r.IntXCoord, 900000.0f, 0.0f);
      const SVector bottom1 = Vertical(r.IntXCoord, -900000.0f, r.Z);
      const SVector bottom2 = Vertical(r.IntXCoord, 900000.0f, r.Z);
      float low = 99999.0f;
      for (StrataStruct& s : r.Strata) {
        for (const TFullBoundary& g : s.Segments) {
          CutLine(g.Top.Points, top1, top2, [&](const SVector& p) {
            Store(s.TopPoint1, s.TopPoint2, p);
            low = std::min(low, p.y);
          });
          CutLine(g.Bottom.Points, bottom1, bottom2, [&](const SVector& p) {
            Store(s.BottomPoint1, s.BottomPoint2, p);
            low = std::min(low, p.y);
          });
        }
      }
      r.BottomElevation = low;
      for (StrataStruct& z : r.AlterationZones)
        for (const TFullBoundary& g : z.Segments)
          CutLine(g.Top.Points, top1, top2, [&](const SVector& p) { Store(z.TopPoint1, z.TopPoint2, p); });
    }
  } catch (const std::exception& e) {
    ReportFailure(QStringLiteral("Error in DetermineIntersectingLayerPoints() method. "), e);
  }
}

void TIntersectingCrossSectionClass::FillInStrataPoints() {
  try {
    for (SInterSectingXSection& r : Crossings) {
      for (StrataStruct& s : r.Strata) {
        if (s.StrataType == StrataStruct::Fault) {
          // A fault is a single line.
          s.BottomPoint1 = s.TopPoint1;
          continue;
        }
        for (const TFullBoundary& g : s.Segments) {
          const QString top = g.Top.UseThis.trimmed();
          const QString bottom = g.Bottom.UseThis.trimmed();
          for (const StrataStruct& t : r.Strata) {
            if (!top.isEmpty() && SameTrimmedName(t.StrataName, top) && !s.TopPoint1.Found && t.BottomPoint1.Found)
              s.TopPoint1 = t.BottomPoint1;
            if (!bottom.isEmpty() && SameTrimmedName(t.StrataName, bottom) && !s.BottomPoint1.Found &&
                t.TopPoint1.Found)
              s.BottomPoint1 = t.TopPoint1;
          }
        }
      }
    }
  } catch (const std::exception& e) {
    ReportFailure(QStringLiteral("Error in FillInStrataPoints() method. "), e);
  }
}

void TIntersectingCrossSectionClass::DeterTopandBottoms() {
  try {
    for (SInterSectingXSection& r : Crossings) {
      const SVector v1 = Vertical(r.XCoord, -100000.0f, r.Z);
      const SVector v2 = Vertical(r.XCoord, 100000.0f, r.Z);
      float high = -99999.0f;
      float low = 99999.0f;
      const auto seen = [&](const SVector& p) {
        high = std::max(high, p.y);
        low = std::min(low, p.y);
      };
      for (const StrataStruct& s : SectionStrata)
        for (const TFullBoundary& g : s.Segments) {
          CutLine(g.Bottom.Points, v1, v2, seen);
          CutLine(g.Top.Points, v1, v2, seen);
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
