/*
 * Drives coroutine tasks, the frame clock and frame listeners with hand-fed frame times, so
 * nothing here depends on real time. Tasks are handed to a TaskRunner tied to a FrameLoop, and
 * each Advance resumes those that are due. The small coroutines below append a word to a log as
 * they go, and the tests compare that log or a counter after a known number of frames. The log is
 * held by reference across frames, so it has to live as long as a task may still be resumed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/FrameLoop.h"
#include "engine/TaskRunner.h"

using namespace engine;

namespace {

// The tag is taken by value because the body runs after the call has returned. The wait after the
// last entry costs one more frame: with two steps the task logs on frames 1 and 2 and ends on
// frame 3.
Task Record(std::vector<std::string>& log, std::string tag, int steps) {
    for (int i = 0; i < steps; ++i) {
        log.push_back(tag + std::to_string(i));
        co_await NextFrame{};
    }
}

Task WaitThen(std::vector<std::string>& log, double seconds, bool real) {
    if (real) co_await WaitRealSeconds{seconds};
    else co_await WaitSeconds{seconds};
    log.push_back("done");
}

Task Child(std::vector<std::string>& log) {
    log.push_back("child-start");
    co_await WaitSeconds{0.5};
    log.push_back("child-end");
}

// Awaiting the child directly, without a runner of its own, makes it part of this task, so the log
// shows whether the parent really waits for it.
Task Parent(std::vector<std::string>& log) {
    log.push_back("parent-start");
    co_await Child(log);
    log.push_back("parent-end");
}

}  // namespace

TEST(TaskRunner, TasksRunInStartOrderFromTheNextFrame) {
    FrameLoop loop;
    TaskRunner runner(loop);
    std::vector<std::string> log;
    runner.Start("a", Record(log, "a", 2));
    runner.Start("b", Record(log, "b", 2));
    EXPECT_TRUE(log.empty()) << "starting a task must not run it synchronously";
    loop.Advance(0.016);
    EXPECT_EQ(log, (std::vector<std::string>{"a0", "b0"}));
    loop.Advance(0.016);
    // The third frame adds nothing to the log; it only lets both tasks get past their last wait,
    // so that the running count can reach zero.
    loop.Advance(0.016);
    EXPECT_EQ(log, (std::vector<std::string>{"a0", "b0", "a1", "b1"}));
    EXPECT_EQ(runner.RunningCount(), 0u);
}

TEST(TaskRunner, TaskStartedDuringAFrameRunsFromTheNextOne) {
    FrameLoop loop;
    TaskRunner first(loop);
    TaskRunner second(loop);
    std::vector<std::string> log;
    // The closure stays in a named variable because a coroutine lambda reads its captures from the
    // closure object, which must still exist when the body runs.
    auto starter = [&]() -> Task {
        second.Start("late", Record(log, "late", 1));
        co_return;
    };
    // The first runner was created before the second, so it ticks earlier in the frame, and the
    // second still has its turn to come when the new task is added.
    first.Start("starter", starter());
    loop.Advance(0.1);
    EXPECT_TRUE(log.empty()) << "a runner ticked later in the same frame must not run the new task yet";
    loop.Advance(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"late0"}));
}

TEST(TaskRunner, WaitsSpanFramesInScaledAndRealTime) {
    struct Case {
        bool real;
        double timeScale;
        int framesOf100ms;  // frames of 0.1 s real time until the 1 s wait ends
    };
    // A wait of 1 s at time scale 2 gains 0.2 s per frame and ends after 5 frames. In real time
    // the scale has no effect, so even a scale of 0, a paused game, takes the usual 10 frames.
    for (const Case c : {Case{false, 1.0, 10}, Case{false, 2.0, 5}, Case{true, 2.0, 10}, Case{true, 0.0, 10}}) {
        FrameLoop loop;
        loop.Clock().SetTimeScale(c.timeScale);
        TaskRunner runner(loop);
        std::vector<std::string> log;
        runner.Start("w", WaitThen(log, 1.0, c.real));
        loop.Advance(0.1);  // first step: the wait starts
        // Stopping one frame short shows that the wait does not end early; the single Advance
        // after the check shows that it does not end late.
        loop.AdvanceFrames(c.framesOf100ms - 1, 0.1);
        EXPECT_TRUE(log.empty()) << "real=" << c.real << " scale=" << c.timeScale;
        loop.Advance(0.1);
        EXPECT_EQ(log.size(), 1u) << "real=" << c.real << " scale=" << c.timeScale;
    }
}

TEST(TaskRunner, WaitUntilResumesOnTheFirstFrameTheConditionHolds) {
    FrameLoop loop;
    TaskRunner runner(loop);
    bool flag = false;
    int resumedAt = 0;
    auto task = [&]() -> Task {
        co_await WaitUntil{[&] { return flag; }};
        // The frame number is stored, and not just a flag, so the test can tell in which frame the
        // task went on: three frames pass with the condition false, and it holds on the fourth.
        resumedAt = static_cast<int>(loop.Clock().FrameCount());
    };
    runner.Start("until", task());
    loop.AdvanceFrames(3, 0.016);
    EXPECT_EQ(resumedAt, 0);
    flag = true;
    loop.Advance(0.016);
    EXPECT_EQ(resumedAt, 4);
}

TEST(TaskRunner, AwaitingATaskRunsItInsideTheParent) {
    FrameLoop loop;
    TaskRunner runner(loop);
    std::vector<std::string> log;
    runner.Start("p", Parent(log));
    // Parent and child both start within this one frame, and the child's wait of 0.5 s begins
    // here. Two more frames of 0.25 s complete it, and the parent goes on in the same frame in
    // which the child ends.
    loop.Advance(0.25);
    EXPECT_EQ(log, (std::vector<std::string>{"parent-start", "child-start"}));
    EXPECT_TRUE(runner.IsRunning("p"));
    loop.Advance(0.25);
    loop.Advance(0.25);
    EXPECT_EQ(log, (std::vector<std::string>{"parent-start", "child-start", "child-end", "parent-end"}));
    EXPECT_FALSE(runner.IsRunning("p"));
}

TEST(TaskRunner, StopByNameEndsOnlyThoseTasks) {
    FrameLoop loop;
    TaskRunner runner(loop);
    std::vector<std::string> log;
    runner.Start("keep", Record(log, "k", 3));
    runner.Start("drop", Record(log, "d", 3));
    loop.Advance(0.016);
    runner.Stop("drop");
    EXPECT_FALSE(runner.IsRunning("drop"));
    EXPECT_TRUE(runner.IsRunning("keep"));
    loop.AdvanceFrames(3, 0.016);
    // The dropped task ran once before it was stopped, so "d0" stays in the log while the other
    // task goes on to its third step.
    EXPECT_EQ(log, (std::vector<std::string>{"k0", "d0", "k1", "k2"}));
}

TEST(TaskRunner, DeactivatingOrDestroyingTheOwnerEndsItsTasks) {
    FrameLoop loop;
    std::vector<std::string> log;
    {
        TaskRunner runner(loop);
        runner.Start("a", Record(log, "a", 5));
        loop.Advance(0.016);
        runner.SetActive(false);
        EXPECT_EQ(runner.RunningCount(), 0u);
        runner.Start("b", Record(log, "b", 1));  // an inactive owner starts nothing
        loop.Advance(0.016);
        EXPECT_EQ(runner.RunningCount(), 0u);
    }
    auto owner = std::make_unique<TaskRunner>(loop);
    owner->Start("c", Record(log, "c", 5));
    loop.Advance(0.016);
    // Destroying the runner must also detach it from the loop, because the loop goes on ticking
    // afterwards.
    owner.reset();
    loop.AdvanceFrames(2, 0.016);
    // No "b0" appears because that task was refused, and "a" and "c" each got a single frame
    // before their owner went inactive or away.
    EXPECT_EQ(log, (std::vector<std::string>{"a0", "c0"}));
}

TEST(TaskRunner, ATaskMayStopItselfOrDestroyItsOwner) {
    FrameLoop loop;
    auto owner = std::make_unique<TaskRunner>(loop);
    int steps = 0;
    auto selfStop = [&]() -> Task {
        ++steps;
        // The task is stopped while its own body is running, so its coroutine state must survive
        // until the next wait. The body runs on to that point and is not resumed after it.
        owner->Stop("self");
        co_await NextFrame{};
        ++steps;  // never reached
    };
    owner->Start("self", selfStop());
    loop.AdvanceFrames(2, 0.016);
    EXPECT_EQ(steps, 1);

    auto destroyOwner = [&]() -> Task {
        ++steps;
        // This goes further than stopping: the runner is destroyed in the middle of its own tick
        // and must not touch its members once the task returns control.
        owner.reset();
        co_await NextFrame{};
        ++steps;  // never reached
    };
    owner->Start("kill", destroyOwner());
    loop.AdvanceFrames(2, 0.016);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(owner, nullptr);
}

TEST(TaskRunner, AFailingTaskEndsAndReportsAfterTheFrame) {
    FrameLoop loop;
    TaskRunner runner(loop);
    std::vector<std::string> log;
    auto failing = []() -> Task {
        // The wait puts the throw into the second frame, so the first Advance passes normally and
        // the second one reports the error.
        co_await NextFrame{};
        throw std::runtime_error("boom");
    };
    runner.Start("fail", failing());
    runner.Start("other", Record(log, "o", 3));
    loop.Advance(0.016);
    EXPECT_THROW(loop.Advance(0.016), std::runtime_error);
    // "o1" belongs to the frame that threw. The other task was started after the failing one, so
    // the exception must be held back until the remaining tasks have had their turn.
    EXPECT_EQ(log, (std::vector<std::string>{"o0", "o1"})) << "the rest of the frame still runs";
    EXPECT_FALSE(runner.IsRunning("fail"));
}

TEST(FrameClock, TracksScaledAndUnscaledTime) {
    FrameLoop loop;
    loop.Advance(0.5);
    loop.Clock().SetTimeScale(2.0);
    loop.Advance(0.25);
    const auto& c = loop.Clock();
    EXPECT_DOUBLE_EQ(c.DeltaTime(), 0.5);
    EXPECT_DOUBLE_EQ(c.UnscaledDeltaTime(), 0.25);
    // Scaled time is 0.5 + 0.25 * 2 = 1.0, while unscaled time is 0.5 + 0.25 = 0.75. The new scale
    // applies to later frames and leaves the time already counted alone.
    EXPECT_DOUBLE_EQ(c.Time(), 1.0);
    EXPECT_DOUBLE_EQ(c.UnscaledTime(), 0.75);
    EXPECT_EQ(c.FrameCount(), 2u);
}

TEST(FrameLoop, ListenersRunAfterTasksAndMayRemoveThemselves) {
    FrameLoop loop;
    TaskRunner runner(loop);
    std::vector<std::string> log;
    std::uint64_t id = 0;
    // The id is captured by reference because its value is known only once AddListener has
    // returned, which is before the listener first runs.
    id = loop.AddListener([&](const FrameClock&) {
        log.push_back("listener");
        loop.RemoveListener(id);
    });
    runner.Start("t", Record(log, "t", 2));
    loop.AdvanceFrames(2, 0.016);
    EXPECT_EQ(log, (std::vector<std::string>{"t0", "listener", "t1"}));
}

namespace {
// A listener body that counts how often it is copied, with state it reads after running others' code.
struct CopyCountingListener {
    // A pointer, so that each copy adds to the one counter held by the test.
    int* copies;
    std::shared_ptr<std::vector<int>> seen;
    FrameLoop* loop;
    int addsPerRun;
    CopyCountingListener(int* c, std::shared_ptr<std::vector<int>> s, FrameLoop* l, int adds)
        : copies(c), seen(std::move(s)), loop(l), addsPerRun(adds) {}
    CopyCountingListener(const CopyCountingListener& o)
        : copies(o.copies), seen(o.seen), loop(o.loop), addsPerRun(o.addsPerRun) {
        ++*copies;
    }
    // Moves are left uncounted, since handing the listener over to the loop may move it.
    CopyCountingListener(CopyCountingListener&&) = default;
    void operator()(const FrameClock& clock) const {
        // Adding listeners while this one runs must leave this one (and its captures) where they are.
        for (int i = 0; i < addsPerRun; ++i) loop->AddListener([](const FrameClock&) {});
        // The captures are read after the additions on purpose: had the loop moved its listeners
        // to new storage meanwhile, this access would go through a dead object.
        seen->push_back(static_cast<int>(clock.FrameCount()));
    }
};
}  // namespace

TEST(FrameLoop, ListenersRunUncopiedWhileOthersAreAddedAndRemoved) {
    FrameLoop loop;
    int copies = 0;
    auto seen = std::make_shared<std::vector<int>>();
    loop.AddListener(CopyCountingListener(&copies, seen, &loop, 64));
    // Registering may itself copy the listener, so the count is taken afterwards and only copies
    // made during frames matter.
    const int copiesBefore = copies;
    std::vector<std::string> order;
    std::uint64_t second = 0, third = 0;
    second = loop.AddListener([&](const FrameClock&) {
        order.push_back("second");
        loop.RemoveListener(third);  // a later one removed mid-frame does not run
        loop.RemoveListener(second);
    });
    third = loop.AddListener([&](const FrameClock&) { order.push_back("third"); });
    loop.AdvanceFrames(3, 0.016);
    EXPECT_EQ(copies, copiesBefore) << "a frame copies its listeners";
    EXPECT_EQ(*seen, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(order, (std::vector<std::string>{"second"}));
}
