// Memory mapped ahead: after the process keeps what it frees, the heap
// mapped while waiting serves the next pictures without the system handing
// out new pages, as the main window's first paint meets it after the splash.
#include "ProcessMemory.h"

#include <QImage>
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <vector>

namespace {

long PageFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt + usage.ru_majflt;
}

// Faults taken while making and painting `count` window-sized pictures.
long FaultsOfPictures(int count) {
  const long before = PageFaults();
  std::vector<QImage> pictures;
  for (int i = 0; i < count; ++i) {
    pictures.emplace_back(800, 600, QImage::Format_ARGB32_Premultiplied);
    pictures.back().fill(Qt::white);
  }
  return PageFaults() - before;
}

} // namespace

TEST(ProcessMemory, HeapMappedAheadServesThePicturesThatFollowWithoutNewPages) {
  plat::KeepFreedMemory();
  // Each picture is 1.9 MB, some 470 pages: without memory mapped ahead,
  // three of them take well over a thousand page faults.
  plat::MapHeapAhead(std::size_t(16) << 20);
  EXPECT_LT(FaultsOfPictures(3), 100);
  // What the pictures freed stays mapped for the next ones.
  EXPECT_LT(FaultsOfPictures(3), 100);
}

TEST(ProcessMemory, MappingAheadTakesAnySizeAndKeepsWhatItCan) {
  plat::KeepFreedMemory();
  plat::MapHeapAhead(0);
  plat::MapHeapAhead(1);
  // More than one heap block may hold: as much as one may.
  plat::MapHeapAhead(std::size_t(1) << 30);
  EXPECT_LT(FaultsOfPictures(3), 100);
}
