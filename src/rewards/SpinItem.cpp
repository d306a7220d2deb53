/*
 * Draws one slot of the ring from a prize kind and two flags. Init sets the whole look; afterwards
 * SetBg moves the highlight and Claim adds the mark, neither touching the prize.
 */
#include "rewards/SpinItem.h"

#include <string>

#include "config/ConfigManager.h"
#include "engine/EnumNames.h"
#include "rewards/PanelTexts.h"

namespace Out_Module {

// The claim view and its animator are bound from the same child, "Claim".
SpinItem::SpinItem(engine::ui::View& slot)
    : ViewBinder(PanelType::DrawPhonePanel, slot, ErrorPath::BelowRow),
      VX_BIND(bgImage, "Bg"),
      VX_BIND(iconImage, "Icon"),
      VX_BIND(nameText, "Name"),
      VX_BIND(claimGo, "Claim"),
      VX_BIND(claimAniamtor, "Claim"),
      baseSprite_(SpriteManager::GetSprite(SpriteAtlas_Name::DrawPhone, "spin_item_base")),
      selectSprite_(SpriteManager::GetSprite(SpriteAtlas_Name::DrawPhone, "spin_item_base_select")) {}

void SpinItem::Init(int reward, bool hasDraw, bool hasClaim) {
    const auto kind = static_cast<Reward>(reward);
    if (kind == Reward::CashFragment) {
        // The cash fragment's picture depends on the country's pay name, so the sheet needs a
        // "Fragment_Cash_" sprite for each name that can come back.
        SpriteManager::SetImage(iconImage, SpriteManager::GetSprite(SpriteAtlas_Name::DrawPhone,
                                                                    "Fragment_Cash_" + LanguageManager::GetDifferentCountryPayName()));
        nameText.SetText(ConfigManager::GetRewardDescription(kind));
    } else if (kind == Reward::PlayBingoTicket) {
        SpriteManager::SetImage(iconImage, SpriteManager::GetSprite(SpriteAtlas_Name::DrawPhone, "PlayBingoTicket"));
        nameText.SetText(LanguageManager::Format(Localized(LanguageAreaEnum::PlayBingoTicket),
                                                 ConfigManager::GetDrawPhoneSpinItemReawrdNum(kind)));
    } else {
        // The sprite name is built from the enumerator's name, so renaming a Reward value also
        // changes the picture looked up.
        SpriteManager::SetImage(iconImage,
                                SpriteManager::GetSprite(SpriteAtlas_Name::DrawPhone, "Fragment_" + std::string(engine::EnumName(kind))));
        nameText.SetText(ConfigManager::GetRewardDescription(kind));
    }
    // A slot won but not yet claimed is lit without the mark; a claimed flag without a win shows
    // nothing.
    claimGo.SetActive(hasDraw && hasClaim);
    SetBg(hasDraw);
}

void SpinItem::SetBg(bool isSelect) { SpriteManager::SetImage(bgImage, isSelect ? selectSprite_ : baseSprite_); }

void SpinItem::Claim() {
    claimGo.SetActive(true);
    claimAniamtor.Play("Claim");
}

}  // namespace Out_Module
