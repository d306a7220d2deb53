#pragma once

#include <cstddef>

namespace sim {

// The process's memory as the soak watches it.
struct MemoryUse {
    std::size_t residentKb = 0;  // resident set size
    std::size_t heapKb = 0;      // heap in use by live allocations (under AddressSanitizer: its allocator's count)
};

// Reads it now.
MemoryUse CurrentMemoryUse();

}  // namespace sim
