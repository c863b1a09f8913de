/*
 * Keeps the pixel rows of the stamps end to end in one word store, where each made stamp holds its
 * start index; a new key drops stamps and rows together.
 */
#include "TextStamps.h"

#include <limits>

namespace mapwerk {

void TTextStamps::Keep(const Key& key) {
  if (kept_ && key == key_) return;
  key_ = key;
  kept_ = true;
  stamps_.assign(key.Count, TTextStamp{});
  words_.clear();
}

bool TTextStamps::Store(TTextStamp& stamp, const std::vector<std::uint64_t>& words) {
  if (words_.size() + words.size() > std::size_t(std::numeric_limits<std::int32_t>::max())) return false;
  stamp.First = std::int32_t(words_.size());
  words_.insert(words_.end(), words.begin(), words.end());
  return true;
}

} // namespace mapwerk
