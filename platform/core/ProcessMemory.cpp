#include "ProcessMemory.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace plat {

namespace {
constexpr int kLargestHeapBlock = 32 << 20;
constexpr int kKeptAtHeapTop = 64 << 20;
} // namespace

void KeepFreedMemory() {
  mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
  mallopt(M_TRIM_THRESHOLD, kKeptAtHeapTop);
}

void MapHeapAhead(std::size_t bytes) {
  // A larger block would be mapped apart from the heap and given back whole.
  bytes = std::min(bytes, std::size_t(kLargestHeapBlock) - (std::size_t(1) << 20));
  if (bytes == 0) return;
  auto* block = static_cast<char*>(std::malloc(bytes));
  if (!block) return;
  const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
  const auto start = reinterpret_cast<std::uintptr_t>(block);
  const std::uintptr_t first = (start + page - 1) & ~(page - 1);
  const std::uintptr_t last = (start + bytes) & ~(page - 1);
  // One call maps the whole range; where the system cannot, each page is
  // touched.
  bool mapped = last <= first;
#ifdef MADV_POPULATE_WRITE
  if (!mapped) mapped = madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE) == 0;
#endif
  if (!mapped)
    for (std::uintptr_t p = first; p < last; p += page) *reinterpret_cast<volatile char*>(p) = 0;
  std::free(block);
}

} // namespace plat
