#include "engine/TaskFramePool.h"

#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VX_POOL_BYPASS 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VX_POOL_BYPASS 1
#endif

namespace engine {
namespace {

// A frame on a free list holds the link to the next one.
struct FreeFrame {
    FreeFrame* next;
};

constexpr std::size_t kClasses = TaskFramePool::kLargest / TaskFramePool::kStep;
// Constant-initialised, so tasks started by other statics' constructors find it ready.
[[maybe_unused]] FreeFrame* gFree[kClasses] = {};
std::size_t gFreeCount = 0;

// The class of a frame size, or kClasses when it is too large to pool.
[[maybe_unused]] constexpr std::size_t ClassOf(std::size_t bytes) {
    return bytes == 0 || bytes > TaskFramePool::kLargest ? kClasses : (bytes - 1) / TaskFramePool::kStep;
}

}  // namespace

void* TaskFramePool::Allocate(std::size_t bytes) {
#ifndef VX_POOL_BYPASS
    const std::size_t c = ClassOf(bytes);
    if (c < kClasses) {
        if (FreeFrame* f = gFree[c]) {
            gFree[c] = f->next;
            --gFreeCount;
            return f;
        }
        return ::operator new((c + 1) * kStep);
    }
#endif
    return ::operator new(bytes);
}

void TaskFramePool::Release(void* frame, [[maybe_unused]] std::size_t bytes) noexcept {
    if (!frame) return;
#ifndef VX_POOL_BYPASS
    const std::size_t c = ClassOf(bytes);
    if (c < kClasses) {
        auto* f = static_cast<FreeFrame*>(frame);
        f->next = gFree[c];
        gFree[c] = f;
        ++gFreeCount;
        return;
    }
#endif
    ::operator delete(frame);
}

std::size_t TaskFramePool::FreeFrames() { return gFreeCount; }

bool TaskFramePool::Pooling() {
#ifdef VX_POOL_BYPASS
    return false;
#else
    return true;
#endif
}

}  // namespace engine
