#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

namespace Out_Module {

template <class Signature>
class Hook;

// A settable callable, empty until set: std::function's face for the core's hooks without <functional>, so
// that the headers most of the game includes stay light. Copies copy the callable.
template <class R, class... Args>
class Hook<R(Args...)> {
public:
    Hook() = default;
    Hook(std::nullptr_t) {}
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Hook> &&
                                                !std::is_same_v<std::decay_t<F>, std::nullptr_t>>>
    Hook(F&& callable) : callable_(new Holder<std::decay_t<F>>(std::forward<F>(callable))) {}
    Hook(const Hook& other) : callable_(other.callable_ ? other.callable_->Clone() : nullptr) {}
    Hook(Hook&& other) noexcept : callable_(std::exchange(other.callable_, nullptr)) {}
    Hook& operator=(Hook other) noexcept {
        std::swap(callable_, other.callable_);
        return *this;
    }
    ~Hook() { delete callable_; }

    explicit operator bool() const { return callable_ != nullptr; }
    // Calls the callable; it must be set.
    R operator()(Args... args) const { return callable_->Call(std::forward<Args>(args)...); }

private:
    struct Callable {
        virtual ~Callable() = default;
        virtual R Call(Args... args) = 0;
        virtual Callable* Clone() const = 0;
    };
    template <class F>
    struct Holder final : Callable {
        template <class G>
        explicit Holder(G&& g) : f(std::forward<G>(g)) {}
        R Call(Args... args) override { return f(std::forward<Args>(args)...); }
        Callable* Clone() const override { return new Holder(f); }
        F f;
    };
    Callable* callable_ = nullptr;
};

}  // namespace Out_Module
