#pragma once

#include <functional>

namespace engine {

// Turns the page's visibility and closing into the focus and pause changes the game saves on: a hidden page
// is a phone app sent to the background (focus lost, paused: saved and flushed), a closing page that was not
// hidden first is saved the same way. Repeated events change nothing.
class PageLifecycle {
public:
    // What the page reports (the numbers the page passes in).
    enum class Event { Hidden = 0, Visible = 1, Closing = 2 };

    struct Hooks {
        std::function<void(bool focused)> focus;
        std::function<void(bool paused)> pause;
    };

    explicit PageLifecycle(Hooks hooks) : hooks_(std::move(hooks)) {}

    // Handles one event by its number; false (and nothing done) for a number that is not an event.
    bool Handle(int event);
    // True while the page is hidden or closing (the game is paused).
    bool Hidden() const { return hidden_; }

private:
    Hooks hooks_;
    bool hidden_ = false;
};

}  // namespace engine
