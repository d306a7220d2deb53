#pragma once

#include <string_view>

#include "engine/ui/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "ui/ViewBinder.h"

namespace Out_Module {

// One prize target of the lucky spin: the prize and the player's fragments towards it.
class GiftItem : public engine::ui::Component, private ViewBinder {
public:
    // Binds the row's views (Icon, Name, Bar, Bar/Text); throws PanelBindError.
    explicit GiftItem(engine::ui::View& row);

    std::string_view TypeName() const override { return "GiftItem"; }

    // Shows a prize kind and remembers how many fragments it needs.
    void Init(int gift, int target);
    // Shows the fragments held.
    void SetProgress(int current);

    engine::ui::Image& iconImage;
    engine::ui::Text& nameText;
    engine::ui::Slider& progressSlider;
    engine::ui::Text& progressText;
    int target = 0;
};

}  // namespace Out_Module
