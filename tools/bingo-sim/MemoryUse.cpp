#include "MemoryUse.h"

#include <malloc.h>
#include <unistd.h>

#include <fstream>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VX_SIM_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VX_SIM_ASAN 1
#endif
#ifdef VX_SIM_ASAN
#include <sanitizer/allocator_interface.h>
#endif

namespace sim {

MemoryUse CurrentMemoryUse() {
    MemoryUse use;
    // statm: total and resident pages.
    std::ifstream statm("/proc/self/statm");
    std::size_t total = 0, resident = 0;
    if (statm >> total >> resident) use.residentKb = resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) / 1024;
#ifdef VX_SIM_ASAN
    use.heapKb = __sanitizer_get_current_allocated_bytes() / 1024;
#else
    const struct mallinfo2 info = mallinfo2();
    // Chunks in the arenas and those mapped on their own.
    use.heapKb = (info.uordblks + info.hblkhd) / 1024;
#endif
    return use;
}

}  // namespace sim
