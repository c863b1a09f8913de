#include "intersections/LineCutIndex.h"

#include <algorithm>
#include <cmath>

namespace {

// A span start or end moved outwards by a little more than the rounding of
// the segment test could ever take it: the index may answer a segment too
// many, never one too few.
double Outwards(double v, double direction) { return v + direction * (std::fabs(v) * 1e-9 + 1e-300); }

} // namespace

TLineCutIndex::TLineCutIndex(const std::vector<MyPoint>& line) {
  if (line.size() < 2) return;
  count_ = std::int32_t(line.size() - 1);
  struct Span {
    double low, high;
  };
  std::vector<Span> spans;
  spans.reserve(std::size_t(count_));
  bool any = false;
  for (std::int32_t i = 0; i < count_; ++i) {
    const double a = double(float(line[std::size_t(i)].X));
    const double b = double(float(line[std::size_t(i) + 1].X));
    if (!std::isfinite(a) || !std::isfinite(b)) {
      always_.push_back(i);
      spans.push_back({1.0, -1.0});
      continue;
    }
    const Span s{Outwards(std::min(a, b), -1.0), Outwards(std::max(a, b), 1.0)};
    spans.push_back(s);
    low_ = any ? std::min(low_, s.low) : s.low;
    high_ = any ? std::max(high_, s.high) : s.high;
    any = true;
  }
  if (!any) return;
  buckets_ = count_;
  perUnit_ = high_ > low_ ? double(buckets_) / (high_ - low_) : 0.0;
  if (!std::isfinite(perUnit_)) perUnit_ = 0.0;

  // Each span goes into the few nodes that together cover its buckets; a
  // first pass counts, the second lays them out.
  const auto forEachNode = [this](const Span& s, auto&& take) {
    std::int32_t l = Bucket(s.low) + buckets_, r = Bucket(s.high) + buckets_ + 1;
    for (; l < r; l >>= 1, r >>= 1) {
      if (l & 1) take(l++);
      if (r & 1) take(--r);
    }
  };
  std::vector<std::int32_t> counts(std::size_t(2 * buckets_) + 1, 0);
  for (const Span& s : spans)
    if (s.low <= s.high) forEachNode(s, [&](std::int32_t n) { ++counts[std::size_t(n)]; });
  first_.assign(counts.size(), 0);
  for (std::size_t n = 1; n < counts.size(); ++n) first_[n] = first_[n - 1] + counts[n - 1];
  segments_.resize(std::size_t(first_.back()));
  std::vector<std::int32_t> next(first_.begin(), first_.end() - 1);
  for (std::int32_t i = 0; i < count_; ++i) {
    const Span& s = spans[std::size_t(i)];
    if (s.low <= s.high) forEachNode(s, [&](std::int32_t n) { segments_[std::size_t(next[std::size_t(n)]++)] = i; });
  }
}

int TLineCutIndex::Bucket(double x) const {
  const double t = (x - low_) * perUnit_;
  if (!(t > 0.0)) return 0;
  if (t >= double(buckets_)) return buckets_ - 1;
  return int(t);
}

void TLineCutIndex::Candidates(float x, std::vector<std::int32_t>& out) const {
  out.clear();
  const double v = double(x);
  if (!std::isfinite(v)) {
    // The segment test meets every segment at a vertical that is not on the
    // number line: all of them.
    for (std::int32_t i = 0; i < count_; ++i) out.push_back(i);
    return;
  }
  out = always_;
  if (buckets_ > 0 && v >= low_ && v <= high_) {
    for (std::int32_t n = Bucket(v) + buckets_; n >= 1; n >>= 1)
      out.insert(out.end(), segments_.begin() + first_[std::size_t(n)], segments_.begin() + first_[std::size_t(n) + 1]);
  }
  std::sort(out.begin(), out.end());
}
