#pragma once
// Which segments of a boundary line a vertical at x can meet: the segments
// whose span across (their two points' X, in single precision as the
// segment test takes them) holds x. Made once per line; each question then
// costs about the number of segments it answers with, instead of one test
// per segment of the line. The answer is a superset of the segments the
// segment test finds a crossing on (a point off the number line, such as a
// coordinate that is not a number, makes its segments always answer), in
// the order of the line, so testing only those gives the same crossings in
// the same order as testing them all.
#include "StrataRecords.h"

#include <cstdint>
#include <vector>

class TLineCutIndex {
public:
  TLineCutIndex() = default;
  explicit TLineCutIndex(const std::vector<MyPoint>& line);

  // The segments (segment i joins points i and i + 1) a vertical at x can
  // meet, ascending, into `out` (emptied first).
  void Candidates(float x, std::vector<std::int32_t>& out) const;

private:
  int Bucket(double x) const;

  int buckets_ = 0;
  double low_ = 0.0;      // the smallest span start
  double high_ = 0.0;     // the largest span end
  double perUnit_ = 0.0;  // buckets per unit of x
  // A segment tree over the buckets, its nodes' segments laid out one after
  // another: node n holds segments_[first_[n] .. first_[n + 1]).
  std::vector<std::int32_t> first_;
  std::vector<std::int32_t> segments_;
  std::vector<std::int32_t> always_;  // segments with a point off the number line
  std::int32_t count_ = 0;            // segments of the line
};
