/*
 * Fills one row of the gift list: Init sets the icon, the name and the target, and SetProgress
 * then draws the held fragments against that target, so Init has to come first.
 */
#include "rewards/GiftItem.h"

#include <string>

#include "config/ConfigManager.h"
#include "core/ExtensionManager.h"
#include "engine/EnumNames.h"
#include "engine/Log.h"
#include "ui/SpriteManager.h"

namespace Out_Module {

GiftItem::GiftItem(engine::ui::View& row)
    : ViewBinder(PanelType::DrawPhonePanel, row, ErrorPath::BelowRow),
      VX_BIND(iconImage, "Icon"),
      VX_BIND(nameText, "Name"),
      VX_BIND(progressSlider, "Bar"),
      VX_BIND(progressText, "Bar/Text") {}

void GiftItem::Init(int gift, int giftTarget) {
    const auto kind = static_cast<Reward>(gift);
    SpriteManager::SetImage(iconImage, SpriteManager::GetSprite(SpriteAtlas_Name::DrawPhone, "Gift_" + std::string(engine::EnumName(kind))));
    nameText.SetText(ConfigManager::GetRewardDescription(kind));
    target = giftTarget;
}

void GiftItem::SetProgress(int current) {
    // Zero is also the value before Init, and it would be the divisor below.
    if (target == 0) {
        engine::Log::Error("target is 0");
        return;
    }
    // The casts keep the fraction: 30 of 120 gives 0.25, where integer division would give 0.
    progressSlider.SetValueWithoutNotify(static_cast<float>(current) / static_cast<float>(target));
    progressText.SetText(ExtensionManager::GetTokenShowString(current) + "/" + ExtensionManager::GetTokenShowString(target));
}

}  // namespace Out_Module
