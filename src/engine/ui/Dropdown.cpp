/*
 * Keeps a chosen index valid for a list of option texts and mirrors the chosen text into a
 * caption. Changes to the options, the index or the caption path end in RefreshShownValue, which
 * writes the caption. Only SetValue runs the change handlers.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/ui/Text.h"
#include "engine/ui/View.h"

namespace engine::ui {

Dropdown::Dropdown(const Dropdown& other)
    : CopyableComponent(other),
      options_(other.options_),
      value_(other.value_),
      interactable_(other.interactable_),
      captionPath_(other.captionPath_) {}

void Dropdown::SetOptions(std::vector<std::string> options) {
    options_ = std::move(options);
    // With value 4, a new list of three options leaves 2; the handlers are not told.
    value_ = options_.empty() ? 0 : std::clamp(value_, 0, static_cast<int>(options_.size()) - 1);
    RefreshShownValue();
}

void Dropdown::AddOption(std::string option) {
    // No clamp is needed: growing the list keeps the index valid, and in an empty list it is
    // already 0.
    options_.push_back(std::move(option));
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options_.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::SetValueWithoutNotify(int value) {
    value_ = options_.empty() ? 0 : std::clamp(value, 0, static_cast<int>(options_.size()) - 1);
    RefreshShownValue();
}

void Dropdown::SetValue(int value) {
    const int old = value_;
    SetValueWithoutNotify(value);
    if (value_ == old) return;
    // Handlers run from a copy and get a local value, so one may edit the list or destroy this
    // drop-down without breaking the loop.
    std::vector<Handler> run;
    for (const auto& e : handlers_) run.push_back(e.fn);
    const int now = value_;
    for (auto& fn : run)
        if (fn) fn(now);
}

std::string Dropdown::CaptionText() const {
    if (options_.empty()) return {};
    return options_[static_cast<std::size_t>(value_)];
}

void Dropdown::SetCaptionPath(std::string path) {
    captionPath_ = std::move(path);
    RefreshShownValue();
}

Dropdown::HandlerId Dropdown::AddOnChanged(Handler handler) {
    const HandlerId id = nextId_++;
    handlers_.push_back({id, std::move(handler)});
    return id;
}

bool Dropdown::RemoveOnChanged(HandlerId id) {
    return std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; }) > 0;
}

void Dropdown::RefreshShownValue() {
    // Options may be set before attaching; OnAttach calls this again to show them.
    if (!Attached()) return;
    View* caption = captionPath_.empty() ? &Owner() : Owner().Find(captionPath_);
    if (!caption) return;
    if (auto* t = caption->Get<Text>()) t->SetText(CaptionText());
}

}  // namespace engine::ui
