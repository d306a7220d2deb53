#pragma once

#include <cstddef>

namespace engine {

// Where the coroutine frames of tasks live: freed frames are kept on a free list per size class (64-byte
// steps up to kLargest bytes) and handed out again, so that starting a task once the game is warm allocates
// nothing. Larger frames, and every frame under the address sanitizer (which must see each frame's life),
// come from the global heap. One thread, as the game's tasks.
class TaskFramePool {
public:
    static constexpr std::size_t kStep = 64;
    static constexpr std::size_t kLargest = 4096;

    // A frame of at least `bytes` bytes.
    static void* Allocate(std::size_t bytes);
    // Gives back a frame Allocate handed out for the same `bytes`.
    static void Release(void* frame, std::size_t bytes) noexcept;
    // Frames waiting on the free lists, for tests.
    static std::size_t FreeFrames();
    // False under the address sanitizer, where every frame comes from the heap.
    static bool Pooling();
};

}  // namespace engine
