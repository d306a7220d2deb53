#include "engine/ui/Button.h"

#include <algorithm>

#include "engine/ui/View.h"

namespace engine::ui {

Button::Button(const Button& other) : CopyableComponent(other), interactable_(other.interactable_) {}

Button::HandlerId Button::AddClick(Handler handler) {
    const HandlerId id = nextId_++;
    handlers_.push_back({id, std::move(handler)});
    return id;
}

bool Button::RemoveClick(HandlerId id) {
    auto it = std::find_if(handlers_.begin(), handlers_.end(), [id](const Entry& e) { return e.id == id; });
    if (it == handlers_.end()) return false;
    handlers_.erase(it);
    return true;
}

void Button::RemoveAllClicks() { handlers_.clear(); }

bool Button::CanBeClicked() const {
    return Enabled() && interactable_ && Owner().ActiveInHierarchy() && Owner().InteractableInHierarchy();
}

void Button::Click() {
    // A handler may change the list or destroy this button; the run keeps its own copy and never
    // touches `this` again.
    std::vector<Handler> run;
    run.reserve(handlers_.size());
    for (const auto& e : handlers_) run.push_back(e.fn);
    for (auto& fn : run)
        if (fn) fn();
}

}  // namespace engine::ui
