/*
 * Replaces the program's global operator new and delete with versions over malloc and free that
 * bump two atomic counters, which the bench functions read.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long long> allocations{0};
std::atomic<long long> releases{0};

// Out of line, so the compiler does not pair this free with a new-expression.
[[gnu::noinline]] void release(void* p) {
    // Deleting null is legal and matches no allocation, so it must not be counted.
    if (p == nullptr) return;
    releases.fetch_add(1, std::memory_order_relaxed);
    std::free(p);
}

}  // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure here, so one byte is requested
    // instead.
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }

namespace bench {

long long allocationCount() { return allocations.load(std::memory_order_relaxed); }
long long liveAllocationCount() {
    return allocations.load(std::memory_order_relaxed) - releases.load(std::memory_order_relaxed);
}

}  // namespace bench
