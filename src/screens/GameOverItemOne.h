#pragma once

#include "core/Enums.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "ui/ViewBinder.h"

namespace Out_Module {

// One line of the game-over summary: the icon of a reward kind and the amount won.
class GameOverItemOne : private ViewBinder {
public:
    // Binds the line's "Icon" image and "Num" text; throws PanelBindError when either is missing.
    explicit GameOverItemOne(engine::ui::View& line);

    // Shows a kind and its amount: cash as a money amount with decimals, anything else as a whole number.
    void Init(Reward kind, int amount);

    engine::ui::View& Line() const { return *line_; }

    engine::ui::Image& iconImage;
    engine::ui::Text& numText;

private:
    engine::ui::View* line_;
};

}  // namespace Out_Module
