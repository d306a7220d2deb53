/*
 * Turns the extra-reward kind from the show arguments into a picture, a title and a description,
 * and marks that kind in the save data when the panel hides. SendPanelShowArgs keeps the kind in
 * rewardType and TriggerPanelHideEvent reads it back, so the flag that gets set belongs to the
 * latest showing. Both buttons lead to the same hide.
 */
#include "rewards/Pop_FirstGetExtraRewardPanel.h"

#include <string>

#include "core/GameManager.h"
#include "core/SaveData.h"
#include "engine/EnumNames.h"
#include "engine/Log.h"
#include "ui/AudioManager.h"
#include "ui/ButtonClickEvents.h"
#include "ui/LanguageManager.h"
#include "ui/SpriteManager.h"
#include "ui/UIManager.h"

namespace Out_Module {

namespace {

const std::string& Text(LanguageAreaEnum area) { return LanguageManager::GetMultiLanguageByArea(area); }

}  // namespace

Pop_FirstGetExtraRewardPanel::Pop_FirstGetExtraRewardPanel(engine::ui::View& root)
    : UIPanel(PanelType::FirstGetExtraRewardPanel, root),
      VX_BIND(titleText, "Plate/Title/Text"),
      VX_BIND(closeButton, "Plate/Close"),
      VX_BIND(extraImage, "Plate/Icon"),
      VX_BIND(desText, "Plate/Description"),
      VX_BIND(freeButton, "Plate/Free"),
      VX_BIND(textFree, "Plate/Free/Text") {
    ButtonClickEvents::AddClickEvent(closeButton, [this] { OnCloseClick(); });
    ButtonClickEvents::AddClickEvent(freeButton, [this] { OnCloseClick(); });
}

void Pop_FirstGetExtraRewardPanel::SetContent() { textFree.SetText(Text(LanguageAreaEnum::FREE)); }

void Pop_FirstGetExtraRewardPanel::SendPanelShowArgs(PanelType, const std::vector<int>& args) {
    AudioManager::PlayOneShot(AudioPlayArea::WindowShow);
    // Missing arguments become Empty, which has no texts below and no flag to set on hiding.
    rewardType = args.empty() ? ExtraReward::Empty : static_cast<ExtraReward>(args[0]);
    // The sprite is looked up by the name EnumName gives for the kind, so renaming an ExtraReward
    // value also changes which picture is asked for.
    SpriteManager::SetImage(extraImage, SpriteManager::GetSprite(SpriteAtlas_Name::FirstGetExtraReward,
                                                                 engine::EnumName(rewardType)));
    switch (rewardType) {
        case ExtraReward::ExtraGold:
            titleText.SetText(Text(LanguageAreaEnum::ExtraRewardTip_ExtraGold));
            desText.SetText(Text(LanguageAreaEnum::ExtraRewardTip_ExtraGold_tip));
            break;
        case ExtraReward::TribleReward:
            titleText.SetText(Text(LanguageAreaEnum::ExtraRewardTip_TribleReward));
            desText.SetText(Text(LanguageAreaEnum::ExtraRewardTip_TribleReward_tip));
            break;
        case ExtraReward::Star:
            titleText.SetText(Text(LanguageAreaEnum::ExtraRewardTip_Star));
            desText.SetText(Text(LanguageAreaEnum::ExtraRewardTip_Star_tip));
            break;
        default:
            engine::Log::Warn("first extra reward panel shown for kind {}", static_cast<int>(rewardType));
            break;
    }
}

void Pop_FirstGetExtraRewardPanel::OnCloseClick() { UIManager::HidePanel(Root()); }

void Pop_FirstGetExtraRewardPanel::TriggerPanelHideEvent() {
    // Runs before the range check so that the play is released even when the kind has no flag to
    // set.
    UIManager::AfterFirstGetExtraReward();
    const int kind = static_cast<int>(rewardType);
    // Only the three explained kinds have a flag; Empty and unknown values have nothing to remember.
    if (kind < 0 || kind >= static_cast<int>(ExtraReward::Empty)) return;
    auto& flags = GameManager::SaveData().hasFirstGetExtraReward;
    // The saved list may be shorter than the kind's index. With an empty list and kind 2 it grows
    // to three false entries, and then only the last becomes true.
    if (flags.size() <= static_cast<std::size_t>(kind)) flags.resize(static_cast<std::size_t>(kind) + 1, false);
    flags[static_cast<std::size_t>(kind)] = true;
}

}  // namespace Out_Module
