#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/ui/Component.h"

namespace engine::ui {

// Makes a view clickable: a press and a release on the same button run its click handlers.
class Button : public CopyableComponent<Button> {
public:
    using Handler = std::function<void()>;
    // Names a handler for removal; 0 is never a valid handle.
    using HandlerId = std::uint64_t;

    Button() = default;
    // A copy keeps the settings but none of the handlers.
    Button(const Button& other);

    std::string_view TypeName() const override { return "Button"; }

    // Adds a handler, run after those added before it.
    HandlerId AddClick(Handler handler);
    // Removes one handler; false when the handle is unknown.
    bool RemoveClick(HandlerId id);
    void RemoveAllClicks();
    std::size_t ClickHandlerCount() const { return handlers_.size(); }

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    // Interactable itself, enabled, active in the hierarchy and under no fading group that is not.
    bool CanBeClicked() const;

    // Runs the click handlers (in the order they were added) without any check. Handlers may add or remove
    // handlers, or destroy the button's view: the run uses the handlers present when it began.
    void Click();

    // True between a press on this button and its release or cancel (for a pressed look).
    bool Pressed() const { return pressed_; }
    void SetPressed(bool pressed) { pressed_ = pressed; }

private:
    struct Entry {
        HandlerId id;
        Handler fn;
    };
    std::vector<Entry> handlers_;
    HandlerId nextId_ = 1;
    bool interactable_ = true;
    bool pressed_ = false;
};

}  // namespace engine::ui
