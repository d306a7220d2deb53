#pragma once

#include <string_view>

#include "engine/ui/Animator.h"
#include "engine/ui/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "ui/ViewBinder.h"

namespace Out_Module {

struct Sprite;

// One ball of the strip above the cards: its column letter, its number, the ball picture and the ring that
// shows how long it stays the current ball. The play keeps a ring of these views and reuses them.
class Card_Next : public engine::ui::Component, private ViewBinder {
public:
    // Binds the ball's parts below `view` ("Char", "Num", "Out", "Progress/Fill"); throws PanelBindError
    // naming the game panel when one is missing.
    explicit Card_Next(engine::ui::View& view);

    std::string_view TypeName() const override { return "Card_Next"; }

    // Shows a called ball: its letter, its number and the ball picture of its column.
    void Init(std::string_view character, int num, const Sprite* color);
    // The time left as a fill from 1 (just called) to 0; at 0 or less the ring disappears.
    void RefreshProgress(float progress);

    // The ball view's rectangle, layout entry, animator and ball image, looked up once.
    engine::ui::View& Rect();
    engine::ui::LayoutElement& Element();
    engine::ui::Animator* Animator();
    engine::ui::Image& OutImage();

    // The column letter.
    engine::ui::Text& characterText;
    // The number.
    engine::ui::Text& numText;
    // The ring of time left; its parent is shown or hidden as a whole.
    engine::ui::Image& image_ProgressFill;

private:
    engine::ui::View* rect_ = nullptr;
    engine::ui::LayoutElement* element_ = nullptr;
    engine::ui::Animator* animator_ = nullptr;
    bool animatorLooked_ = false;
    engine::ui::Image* outImage_ = nullptr;
    engine::ui::View& view_;
    int shownNum_ = -1;
};

}  // namespace Out_Module
