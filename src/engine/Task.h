#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/TaskFramePool.h"

namespace engine {

// Resumes the task on the next frame.
struct NextFrame {};
// Resumes the task once this many scaled (game) seconds have passed.
struct WaitSeconds {
    double seconds;
};
// Resumes the task once this many real seconds have passed, whatever the time scale.
struct WaitRealSeconds {
    double seconds;
};
// Resumes the task on the first frame on which the condition holds.
struct WaitUntil {
    template <class F>
    WaitUntil(F&& predicate) : condition(std::forward<F>(predicate)) {
#if defined(__GNUC__) && !defined(__clang__)
        // GCC 12 destroys such temporaries of a co_await expression twice; clang (our compiler) does not.
        static_assert(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>,
                      "with GCC, name a condition that captures by value before awaiting it: "
                      "auto ready = [..] { .. }; co_await WaitUntil{ready};");
#endif
    }
    std::function<bool()> condition;
};

// A resumable step-by-step behaviour driven by the frame loop; run it with a TaskRunner.
// A task can co_await NextFrame, WaitSeconds, WaitRealSeconds, WaitUntil or another Task.
class [[nodiscard]] Task {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // What a suspended task is waiting for.
    enum class WaitKind { Frame, Scaled, Real, Until };

    struct promise_type {
        // Frames come from the pool, so a task started once warm allocates nothing for its frame.
        static void* operator new(std::size_t bytes) { return TaskFramePool::Allocate(bytes); }
        static void operator delete(void* frame, std::size_t bytes) noexcept { TaskFramePool::Release(frame, bytes); }

        Task get_return_object() { return Task(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle self) noexcept {
                auto& p = self.promise();
                if (p.continuation && !p.root->error) {
                    p.root->leaf = p.continuation;
                    return p.continuation;
                }
                // A failed child ends the whole chain; the runner reports the error.
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { root->error = std::current_exception(); }

        std::suspend_always await_transform(NextFrame) { return Wait(WaitKind::Frame, 0); }
        std::suspend_always await_transform(WaitSeconds w) { return Wait(WaitKind::Scaled, w.seconds); }
        std::suspend_always await_transform(WaitRealSeconds w) { return Wait(WaitKind::Real, w.seconds); }
        std::suspend_always await_transform(WaitUntil&& w) {
            root->until = std::move(w.condition);
            return Wait(WaitKind::Until, 0);
        }
        Task&& await_transform(Task&& child) { return std::move(child); }

        std::suspend_always Wait(WaitKind kind, double seconds) {
            root->waitKind = kind;
            root->waitTarget = seconds;
            root->waited = 0;
            return {};
        }

        // The outermost task of a chain keeps the wait state and the innermost running frame.
        promise_type* root = this;
        Handle leaf = Handle::from_promise(*this);
        Handle continuation;
        WaitKind waitKind = WaitKind::Frame;
        double waitTarget = 0;
        double waited = 0;
        std::function<bool()> until;
        std::exception_ptr error;
    };

    Task() = default;
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Reset(); }

    // Awaiting a task runs it inside the awaiting one, which resumes when it finishes.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
        auto& child = handle_.promise();
        child.continuation = parent;
        child.root = parent.promise().root;
        child.root->leaf = handle_;
        return handle_;
    }
    void await_resume() {}

    bool Valid() const { return static_cast<bool>(handle_); }
    // Gives up ownership of the coroutine frame (the runner takes it).
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Task(Handle h) : handle_(h) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

}  // namespace engine
