#pragma once

// Counts every allocation made through operator new, so a test or benchmark can show that a steady frame
// makes none. Include it in exactly one file of an executable: it replaces the global operator new. Other
// files of the same executable that read the count define VX_ALLOCATION_COUNT_ONLY before including it.

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VX_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VX_ADDRESS_SANITIZER 1
#endif

namespace vxtest {
// Allocations made so far (stays 0 under the address sanitizer, which brings its own allocator).
inline std::atomic<long long> gAllocations{0};
}  // namespace vxtest

#ifndef VX_ADDRESS_SANITIZER
#define VX_COUNTS_ALLOCATIONS 1
#ifndef VX_ALLOCATION_COUNT_ONLY
// malloc and free stand behind new and delete here, which the compiler cannot see as a pair.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    ++vxtest::gAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#endif
#endif
