#pragma once
// Counts every operator new of the benchmark program (linked into each one
// in bench/), so a benchmark can report the allocations of its timed loop.

namespace bench {

// Calls of operator new since the program started.
long long allocationCount();

}  // namespace bench
