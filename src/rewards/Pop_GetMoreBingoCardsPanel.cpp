/*
 * Trades a rewarded video for bingo cards within a daily limit kept in the save data. Showing the
 * panel works out the chances left, and the free button checks the limit again before it asks for
 * a video. The reward callback then adds the cards, counts the chance and hides the panel, while
 * both decline buttons just hide it.
 */
#include "rewards/Pop_GetMoreBingoCardsPanel.h"

#include <algorithm>

#include "ads/AdsManager.h"
#include "config/ConfigManager.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "engine/Log.h"
#include "rewards/GetMorePanels.h"
#include "ui/AudioManager.h"
#include "ui/ButtonClickEvents.h"
#include "ui/LanguageManager.h"
#include "ui/UIManager.h"

namespace Out_Module {

namespace {
const std::string& Text(LanguageAreaEnum area) { return LanguageManager::GetMultiLanguageByArea(area); }
}  // namespace

Pop_GetMoreBingoCardsPanel::Pop_GetMoreBingoCardsPanel(engine::ui::View& root)
    : UIPanel(PanelType::GetMoreBingoCardsPanel, root),
      VX_BIND(closeButton, "Content/Close"),
      VX_BIND(nothanksButton, "Content/NoThanks"),
      VX_BIND(textNothanks, "Content/NoThanks/Text"),
      VX_BIND(freeButton, "Content/Free"),
      VX_BIND(left_chanceText, "Content/Chance/Text"),
      VX_BIND(rectAd_icon, "Content/Free/Ad"),
      VX_BIND(textTitle, "Content/Title/Text"),
      VX_BIND(textTip, "Content/Tip"),
      VX_BIND(textFree, "Content/Free/Text") {
    ButtonClickEvents::AddClickEvent(freeButton, [this] { OnFreeButtonClick(); });
    ButtonClickEvents::AddClickEvent(closeButton, [this] { OnCloseButtonClick(); });
    ButtonClickEvents::AddClickEvent(nothanksButton, [this] { OnCloseButtonClick(); });
}

void Pop_GetMoreBingoCardsPanel::SetContent() {
    textNothanks.SetText(LanguageManager::GetMultiLanguageByArea(LanguageAreaEnum::No_Thanks));
    textTitle.SetText(Text(LanguageAreaEnum::GetMoreCards_Title));
    textTip.SetText(Text(LanguageAreaEnum::GetMoreCards_Tip));
    textFree.SetText(Text(LanguageAreaEnum::FREE));
}

void Pop_GetMoreBingoCardsPanel::SendPanelShowArgs(PanelType, const std::vector<int>&) {
    AudioManager::PlayOneShot(AudioPlayArea::WindowShow);
    GetMorePanels::LayOutVideoMark(rectAd_icon, textFree.Owner());
    // Clamped so that a count above the limit shows 0 and not a negative number: with a limit of
    // 20, 3 used gives 17 and 21 used gives 0. The text is set only here, so it stays as it is
    // until the next showing.
    const int left =
        std::max(0, ConfigManager::GetMoreBingoCardsChancePerDay - GameManager::SaveData().totdayGetMoreCardsTimes);
    left_chanceText.SetText(LanguageManager::Format(Text(LanguageAreaEnum::GetMoreCards_ChanceLeft), left));
}

void Pop_GetMoreBingoCardsPanel::OnFreeButtonClick() {
    // Reads the saved count afresh instead of relying on the number on display, and leaves before
    // any video is requested.
    if (GameManager::SaveData().totdayGetMoreCardsTimes >= ConfigManager::GetMoreBingoCardsChancePerDay) {
        if (GameManager::Instance) GameManager::Instance->ShowTip(Text(LanguageAreaEnum::Tip_NoChanceToGetTicket), 1.0f);
        return;
    }
    if (!AdsManager::_instance) {
        engine::Log::Error("no ad manager: no cards can be had");
        return;
    }
    // The chance is counted here and not at the click, so pressing the button alone does not use
    // one up.
    const auto earned = [this] {
        if (GameManager::Instance)
            GameManager::Instance->ChangeCardNum(CardsPerOffer, PanelType::GetMoreBingoCardsPanel);
        GameManager::AddTodayGetMoreBingoCardsChance();
        UIManager::HidePanel(Root());
    };
    // The callback uses this panel, so it is passed through WhileShown and not handed over bare.
    // The empty braces stand where the key panel passes a callback that hides it; this panel
    // supplies none.
    AdsManager::_instance->ShowRewardVideo(GetMorePanels::WhileShown(*this, earned), 0, "获得更多的票", {}, &Root());
}

void Pop_GetMoreBingoCardsPanel::OnCloseButtonClick() { UIManager::HidePanel(Root()); }

}  // namespace Out_Module
