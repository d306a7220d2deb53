#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Component.h"

namespace engine::ui {

// A value between a minimum and a maximum, shown by a fill child stretched to the value and set by
// dragging along the slider.
class Slider : public CopyableComponent<Slider> {
public:
    using Handler = std::function<void(float)>;
    using HandlerId = std::uint64_t;

    Slider() = default;
    // A copy keeps the settings but none of the handlers.
    Slider(const Slider& other);

    std::string_view TypeName() const override { return "Slider"; }

    float Value() const { return value_; }
    // Sets the value (clamped, rounded when whole numbers) and tells the handlers when it changed.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float MinValue() const { return min_; }
    float MaxValue() const { return max_; }
    // Changes the range; the value is clamped into it (and handlers told if that changed it).
    void SetRange(float min, float max);
    bool WholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool on);
    // The value as a fraction of the range, 0 … 1.
    float NormalizedValue() const;
    void SetNormalizedValue(float fraction);

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }

    // The child (path below the slider's view) whose right anchor follows the value; "" for none.
    const std::string& FillPath() const { return fillPath_; }
    void SetFillPath(std::string path);

    HandlerId AddOnChanged(Handler handler);
    bool RemoveOnChanged(HandlerId id);
    void RemoveAllOnChanged() { handlers_.clear(); }

    // Sets the value from a canvas point (a press or drag on the slider).
    void SetFromWorldPoint(float worldX, float worldY);

protected:
    void OnAttach() override { UpdateFill(); }

private:
    float Constrain(float v) const;
    void Apply(float v, bool notify);
    void UpdateFill();

    struct Entry {
        HandlerId id;
        Handler fn;
    };
    float value_ = 0;
    float min_ = 0;
    float max_ = 1;
    bool wholeNumbers_ = false;
    bool interactable_ = true;
    std::string fillPath_;
    std::vector<Entry> handlers_;
    HandlerId nextId_ = 1;
};

}  // namespace engine::ui
