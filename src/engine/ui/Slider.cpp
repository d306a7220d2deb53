/*
 * Holds a number within a range and keeps a fill view and a list of handlers in step with it.
 * Value changes go through Apply, which constrains, compares, stores, updates the fill and then
 * notifies, so handlers see the new state and an unchanged value stays silent.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/View.h"

namespace engine::ui {

// Handlers and the id counter are left out, so they start at their defaults.
Slider::Slider(const Slider& other)
    : CopyableComponent(other),
      value_(other.value_),
      min_(other.min_),
      max_(other.max_),
      wholeNumbers_(other.wholeNumbers_),
      interactable_(other.interactable_),
      fillPath_(other.fillPath_) {}

float Slider::Constrain(float v) const {
    // NaN would pass through std::clamp, so it becomes the minimum first.
    if (std::isnan(v)) v = min_;
    // std::clamp needs ordered bounds, and the range may run backwards.
    const float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers_) v = std::round(v);
    return v;
}

void Slider::Apply(float v, bool notify) {
    v = Constrain(v);
    if (v == value_) return;
    value_ = v;
    UpdateFill();
    if (!notify) return;
    // A handler may remove handlers or destroy the slider.
    std::vector<Handler> run;
    // Handlers run from copies, so one removed during this round is still called in it.
    run.reserve(handlers_.size());
    for (const auto& e : handlers_) run.push_back(e.fn);
    for (auto& fn : run)
        if (fn) fn(v);
}

void Slider::SetValue(float value) { Apply(value, true); }

void Slider::SetValueWithoutNotify(float value) { Apply(value, false); }

void Slider::SetRange(float min, float max) {
    min_ = min;
    max_ = max;
    Apply(value_, true);
    // Apply returns early when the value stays, yet its fraction may differ: 5 goes from 0.5 in 0
    // to 10 to 0.25 in 0 to 20.
    UpdateFill();
}

void Slider::SetWholeNumbers(bool on) {
    wholeNumbers_ = on;
    Apply(value_, true);
}

float Slider::NormalizedValue() const {
    if (max_ == min_) return 0;
    return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

// Works for a reversed range too: 0.25 of 10 to 0 is 7.5.
void Slider::SetNormalizedValue(float fraction) { SetValue(min_ + (max_ - min_) * std::clamp(fraction, 0.0f, 1.0f)); }

void Slider::SetFillPath(std::string path) {
    fillPath_ = std::move(path);
    UpdateFill();
}

Slider::HandlerId Slider::AddOnChanged(Handler handler) {
    // Ids only count up, so removing a handler does not free its id for another.
    const HandlerId id = nextId_++;
    handlers_.push_back({id, std::move(handler)});
    return id;
}

bool Slider::RemoveOnChanged(HandlerId id) {
    return std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; }) > 0;
}

void Slider::SetFromWorldPoint(float worldX, float worldY) {
    if (!Attached()) return;
    const Vec2 local = Owner().WorldToLocal({worldX, worldY});
    const Rect r = Owner().LocalRect();
    if (r.width <= 0) return;
    SetNormalizedValue((local.x - r.x) / r.width);
}

// Moves only the horizontal anchors. It does nothing before attachment, so OnAttach calls it
// again.
void Slider::UpdateFill() {
    if (!Attached() || fillPath_.empty()) return;
    View* fill = Owner().Find(fillPath_);
    if (!fill) return;
    const Vec2 min = fill->AnchorMin();
    Vec2 max = fill->AnchorMax();
    max.x = NormalizedValue();
    fill->SetAnchors({0, min.y}, max);
}

}  // namespace engine::ui
