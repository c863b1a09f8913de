#pragma once
// The boreholes' collars in picture pixels, sorted into square cells, so that
// the borehole under the mouse is found by looking at the few boreholes near
// it instead of at every borehole. Made from the list and the transform, and
// made again when either changed since (the list counts its write accesses).
#include "BoreholeList.h"

#include <QPoint>
#include <cstdint>
#include <vector>

namespace mapwerk {

class TMapClass;

class TBoreholeHitGrid {
public:
  // Side of a cell in pixels.
  static constexpr int kCell = 8;

  // Makes the grid again unless it was made from this very list and transform.
  void Update(const TBoreholeList& list, const TMapClass& map);
  // Index of the first borehole of the list whose collar pixel (the
  // transform's whole pixel) lies within `radius` pixels of the point, as the
  // straight distance; -1 for none (always for a negative radius).
  int FirstWithin(QPoint point, int radius) const;
  // The same found by looking at every borehole, in list order.
  int FirstWithinByScan(QPoint point, int radius) const;

private:
  static bool Within(QPoint collar, QPoint point, int radius);

  struct Source {
    const void* list = nullptr;
    const SLog* data = nullptr;
    std::size_t size = 0;
    std::uint64_t writes = 0;
    double minHor = 0.0, minVert = 0.0, unitsPerPixel = 0.0;
    int left = 0, bottom = 0;
    bool operator==(const Source&) const = default;
  };
  Source source_;
  bool made_ = false;
  std::vector<QPoint> collars_;                          // per borehole, in list order
  std::vector<std::pair<std::uint64_t, int>> cells_;     // (cell key, borehole index), sorted
};

} // namespace mapwerk
