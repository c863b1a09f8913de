#pragma once
// The polygon region of a stratum's last drawn segment, for hit tests.
//
// One owner: the stratum in the editor window's strata list. A copy of a
// stratum (undo snapshot, dialog working copy, value argument) never carries
// the region: copying yields "no region", and copy-assigning clears the
// target's. Moving hands the region over, so a stratum keeps its region
// while the list grows or is reordered. The region is rebuilt on every draw.
#include <QPoint>
#include <QRegion>
#include <optional>

class TStrataRegion {
public:
  TStrataRegion() = default;
  TStrataRegion(const TStrataRegion&) noexcept {}
  TStrataRegion(TStrataRegion&& other) noexcept : region_(std::move(other.region_)) { other.region_.reset(); }
  TStrataRegion& operator=(const TStrataRegion& other) noexcept {
    if (this != &other)
      region_.reset();
    return *this;
  }
  TStrataRegion& operator=(TStrataRegion&& other) noexcept {
    if (this != &other) {
      region_ = std::move(other.region_);
      other.region_.reset();
    }
    return *this;
  }

  bool IsSet() const { return region_.has_value(); }
  // The region; an empty region when none is set.
  QRegion Get() const { return region_.value_or(QRegion()); }
  // Replaces the region (the old one is dropped).
  void Set(const QRegion& region) { region_ = region; }
  void Clear() { region_.reset(); }
  bool Contains(const QPoint& p) const { return region_ && region_->contains(p); }

  // A region is a product of painting, not part of the stratum: it never
  // makes two strata differ.
  friend bool operator==(const TStrataRegion&, const TStrataRegion&) { return true; }

private:
  std::optional<QRegion> region_;
};
