#include <gtest/gtest.h>

#define VX_ALLOCATION_COUNT_ONLY
#include "support/CountingAllocator.h"

#include "engine/Task.h"
#include "engine/TaskFramePool.h"

using engine::Task;
using engine::TaskFramePool;

namespace {

// A task with a frame of some size: the array lives across the suspension, so it is kept in the frame.
template <int N>
Task Sized(int& done) {
    volatile char room[N] = {};
    co_await engine::NextFrame{};
    done += room[0] + 1;
}

// Runs a task to its end by hand (what a runner does a frame at a time) and lets its frame go.
[[maybe_unused]] void RunToEnd(Task task) {
    Task::Handle h = task.Release();
    while (!h.done()) h.resume();
    h.destroy();
}

}  // namespace

TEST(TaskFramePool, FramesAreHandedOutAgainByTheirSizeClass) {
    if (!TaskFramePool::Pooling()) GTEST_SKIP() << "under the address sanitizer every frame comes from the heap";
    // A frame given back serves the next frame of its class, never one of another class.
    void* small = TaskFramePool::Allocate(100);
    TaskFramePool::Release(small, 100);
    EXPECT_EQ(TaskFramePool::Allocate(120), small) << "100 and 120 bytes share the 128-byte class";
    void* other = TaskFramePool::Allocate(300);
    EXPECT_NE(other, small);
    TaskFramePool::Release(other, 300);
    TaskFramePool::Release(small, 120);
    // A frame larger than the largest class goes back to the heap, not onto a list.
    const std::size_t waiting = TaskFramePool::FreeFrames();
    void* large = TaskFramePool::Allocate(TaskFramePool::kLargest + 1);
    TaskFramePool::Release(large, TaskFramePool::kLargest + 1);
    EXPECT_EQ(TaskFramePool::FreeFrames(), waiting);
}

TEST(TaskFramePool, StartingTasksAgainOnceWarmAllocatesNothing) {
#ifndef VX_COUNTS_ALLOCATIONS
    GTEST_SKIP() << "the sanitizer's allocator is not counted, and frames are not pooled under it";
#else
    int done = 0;
    // Warm: one frame of each size, alive at the same time as they will be below.
    {
        Task a = Sized<16>(done), b = Sized<500>(done), c = Sized<2000>(done);
    }
    const long long before = vxtest::gAllocations.load();
    for (int round = 0; round < 3; ++round) {
        Task a = Sized<16>(done), b = Sized<500>(done), c = Sized<2000>(done);
        RunToEnd(std::move(a));
        RunToEnd(std::move(b));
        RunToEnd(std::move(c));
    }
    EXPECT_EQ(vxtest::gAllocations.load() - before, 0);
    EXPECT_EQ(done, 9);
#endif
}
