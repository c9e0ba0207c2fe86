#pragma once
// Counts a benchmark program's heap allocations by replacing the global operator new and delete (on
// malloc/free). Include it from the program's one source file only: the replacements are definitions,
// and a program holds just one of each.

#include <atomic>
#include <cstdlib>
#include <new>

namespace bench {

inline std::atomic<long long> gAllocations{0};

// Every operator new so far, the nothrow forms included.
inline long long Allocations() {
    return gAllocations.load(std::memory_order_relaxed);
}

}  // namespace bench

// The replacement pairs below are malloc/free on purpose.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    bench::gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    bench::gAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& t) noexcept {
    return operator new(size, t);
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
