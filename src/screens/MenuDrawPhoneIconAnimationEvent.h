#pragma once

#include <string_view>

#include "engine/ui/Animator.h"
#include "engine/ui/Component.h"
#include "engine/ui/Image.h"
#include "ui/SpriteManager.h"

namespace Out_Module {

class MainMenuPanel;

// The icon cycler on the lucky-spin button: its looping animation shows icon A, then icon B, and at the end
// of each loop asks the menu for the next prize icon to put on B.
class MenuDrawPhoneIconAnimationEvent : public engine::ui::Component, public engine::ui::AnimationEventReceiver {
public:
    MenuDrawPhoneIconAnimationEvent(MainMenuPanel& menu, engine::ui::Image& iconA, engine::ui::Image& iconB)
        : menu(menu), iconA(iconA), iconB(iconB) {}

    std::string_view TypeName() const override { return "MenuDrawPhoneIconAnimationEvent"; }

    // Called by the looping icon animation at the end of each loop: B shows the next prize.
    void OnAniamtionEnd();
    // Puts a sprite on icon A (none clears it).
    void SetIconA(const Sprite* sprite);

    // Animation events of the icon animator arrive here by name.
    void OnAnimationEvent(std::string_view function) override;

    MainMenuPanel& menu;
    engine::ui::Image& iconA;
    engine::ui::Image& iconB;
};

}  // namespace Out_Module
