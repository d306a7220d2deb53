#pragma once

#include "engine/ui/Image.h"
#include "engine/ui/View.h"
#include "ui/SpriteManager.h"

namespace Out_Module {

// One cell of the dice track: its background, the prize card on it and the card's shadow.
class Mini_DiceGridItem {
public:
    // Binds the cell view: an image of its own, a child image "card" and a child "shadow". Throws
    // std::runtime_error naming the cell when one of them is missing.
    explicit Mini_DiceGridItem(engine::ui::View& cell);

    // Shows a background sprite (none clears it).
    void SetBg(const Sprite* sprite);
    // Shows a prize card; none hides the card and its shadow.
    void SetReward(const Sprite* sprite);
    // The cell's rectangle.
    engine::ui::View& Rect() const { return *_rect; }

    engine::ui::Image* bgImage;
    engine::ui::Image* rewardImage;
    engine::ui::View* shadow;

private:
    engine::ui::View* _rect;
};

}  // namespace Out_Module
