#pragma once
// Counts every operator new of the benchmark program (linked into each one
// in bench/), so a benchmark can report the allocations of its timed loop,
// and every operator delete, so it can report the blocks still live.

namespace bench {

// Calls of operator new since the program started.
long long allocationCount();
// Blocks from operator new not yet given back to operator delete.
long long liveAllocationCount();

}  // namespace bench
