// Replaces the global operator new so tests can prove a code path allocates nothing.
#include "support/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// The replaced operators send allocations through malloc and count them while at least one
// AllocationCounter is alive. Both values are global, so allocations from other threads count too.
std::atomic<int> gArmed{0};
std::atomic<size_t> gCount{0};

void* Allocate(std::size_t size) {
    if (gArmed.load(std::memory_order_relaxed) > 0) gCount.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure here.
    if (size == 0) size = 1;
    if (void* p = std::malloc(size)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // This form must report failure as null, so the exception stops here.
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace Testing {

AllocationCounter::AllocationCounter() {
    // A nested counter also resets the outer one's count.
    gCount = 0;
    ++gArmed;
}
AllocationCounter::~AllocationCounter() {
    --gArmed;
}
size_t AllocationCounter::Count() const {
    return gCount.load();
}

}  // namespace Testing
