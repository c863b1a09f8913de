#pragma once
// How the program's process keeps the memory it frees, and memory taken
// into use ahead of need. Under some virtual machines every page the system
// hands to the process on its first touch costs as much as thousands of
// instructions; the main window's first paint alone draws into several new
// pictures the size of the screen. What is freed stays in the process for
// the next allocations, and memory the start will need can be mapped while
// the splash window stands.
#include <cstddef>

namespace plat {

// Called first thing in main, before the application object, and by the
// programs that stand for the program in measurements. Blocks up to 32 MiB
// (a screen-sized picture among them) come from the heap, and the heap
// keeps up to 64 MiB of free memory at its top instead of giving it back.
// The C library settles on the same once the program has freed a block of
// that size; this sets it from the start.
void KeepFreedMemory();

// Takes `bytes` of heap into use (at most a little under 32 MiB), maps its
// pages and gives it back at once: after KeepFreedMemory the pages stay in
// the process, so the allocations that follow find them mapped. Meant for a
// wait such as the splash's.
void MapHeapAhead(std::size_t bytes);

} // namespace plat
