#pragma once

#include <string_view>

#include "core/Enums.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "ui/SpriteManager.h"
#include "ui/ViewBinder.h"

namespace Out_Module {

// One slot of the lucky-spin ring: its prize, its background (lit while the highlight is on it or once won)
// and the claimed mark.
class SpinItem : public engine::ui::Component, private ViewBinder {
public:
    // Binds the slot's views (Bg, Icon, Name, Claim with its animator); throws PanelBindError.
    explicit SpinItem(engine::ui::View& slot);

    std::string_view TypeName() const override { return "SpinItem"; }

    // Shows a prize kind; the mark only when the slot was won and its prize claimed.
    void Init(int reward, bool hasDraw, bool hasClaim);
    // Lit or plain background.
    void SetBg(bool isSelect);
    // Shows the claimed mark with its animation.
    void Claim();

    engine::ui::Image& bgImage;
    engine::ui::Image& iconImage;
    engine::ui::Text& nameText;
    engine::ui::View& claimGo;
    engine::ui::Animator& claimAniamtor;

private:
    // Looked up once, so that the highlight moving from slot to slot costs no lookup.
    const Sprite* baseSprite_ = nullptr;
    const Sprite* selectSprite_ = nullptr;
};

}  // namespace Out_Module
