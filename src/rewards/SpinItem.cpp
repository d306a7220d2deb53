/*
 * Drives one prize slot by writing into views that already exist below it. The constructor binds
 * those views and fetches both background sprites; Init then sets picture, caption, mark and
 * background together, while SetBg and Claim each change one part later. The prize itself isn't
 * stored, so a new prize has to come through Init.
 */
#include "rewards/SpinItem.h"

#include <string>

#include "config/ConfigManager.h"
#include "engine/EnumNames.h"
#include "rewards/PanelTexts.h"
#include "ui/UIPanel.h"

namespace Out_Module {
namespace {

// A missing view and a view without the wanted component end in the same error, which carries the
// slot's name and the path.
template <class T>
T& Require(engine::ui::View& slot, std::string_view path) {
    engine::ui::View* view = slot.Find(path);
    T* component = view ? view->Get<T>() : nullptr;
    if (!component)
        throw PanelBindError(PanelType::DrawPhonePanel, slot.Name() + "/" + std::string(path), "is missing");
    return *component;
}

engine::ui::View& RequireView(engine::ui::View& slot, std::string_view path) {
    if (engine::ui::View* view = slot.Find(path)) return *view;
    throw PanelBindError(PanelType::DrawPhonePanel, slot.Name() + "/" + std::string(path), "is missing");
}

}  // namespace

// "Claim" is bound twice: as a view to show or hide the mark, and as an animator to play it.
SpinItem::SpinItem(engine::ui::View& slot)
    : bgImage(Require<engine::ui::Image>(slot, "Bg")),
      iconImage(Require<engine::ui::Image>(slot, "Icon")),
      nameText(Require<engine::ui::Text>(slot, "Name")),
      claimGo(RequireView(slot, "Claim")),
      claimAniamtor(Require<engine::ui::Animator>(slot, "Claim")),
      baseSprite_(SpriteManager::GetSprite(SpriteAtlas_Name::DrawPhone, "spin_item_base")),
      selectSprite_(SpriteManager::GetSprite(SpriteAtlas_Name::DrawPhone, "spin_item_base_select")) {}

void SpinItem::Init(int reward, bool hasDraw, bool hasClaim) {
    const auto kind = static_cast<Reward>(reward);
    if (kind == Reward::CashFragment) {
        SpriteManager::SetImage(iconImage, SpriteManager::GetSprite(SpriteAtlas_Name::DrawPhone,
                                                                    "Fragment_Cash_" + LanguageManager::GetDifferentCountryPayName()));
        nameText.SetText(ConfigManager::GetRewardDescription(kind));
    } else if (kind == Reward::PlayBingoTicket) {
        SpriteManager::SetImage(iconImage, SpriteManager::GetSprite(SpriteAtlas_Name::DrawPhone, "PlayBingoTicket"));
        nameText.SetText(LanguageManager::Format(Localized(LanguageAreaEnum::PlayBingoTicket),
                                                 ConfigManager::GetDrawPhoneSpinItemReawrdNum(kind)));
    } else {
        // The sprite name is built from the enumerator's name, so renaming a Reward value also
        // changes the sprite asked for.
        SpriteManager::SetImage(iconImage,
                                SpriteManager::GetSprite(SpriteAtlas_Name::DrawPhone, "Fragment_" + std::string(engine::EnumName(kind))));
        nameText.SetText(ConfigManager::GetRewardDescription(kind));
    }
    // A slot won but not yet claimed is lit without the mark: hasDraw alone decides the
    // background, the mark needs both flags.
    claimGo.SetActive(hasDraw && hasClaim);
    SetBg(hasDraw);
}

void SpinItem::SetBg(bool isSelect) { SpriteManager::SetImage(bgImage, isSelect ? selectSprite_ : baseSprite_); }

// The mark is made visible first, so that its clip plays on an active view.
void SpinItem::Claim() {
    claimGo.SetActive(true);
    claimAniamtor.Play("Claim");
}

}  // namespace Out_Module
