#include "ui/UIManager.h"

#include <exception>
#include <memory>

#include "core/GameManager.h"
#include "engine/EnumNames.h"
#include "engine/Log.h"
#include "engine/ui/TemplateLibrary.h"
#include "ui/FlyReward.h"
#include "ui/ILanguage.h"
#include "ui/IUIMessage.h"
#include "ui/PanelRegistry.h"

namespace Out_Module {

std::map<PanelType, std::string> UIManager::DefaultPanelPaths() {
    return {
        {PanelType::MainMenu, "Menu"},
        {PanelType::MainPanel, "BasePanel/MainPanel"},
        {PanelType::GamePanel, "BasePanel/GamePanel"},
        {PanelType::DrawPhonePanel, "PopPanel/DrawPhonePanel"},
        {PanelType::WheelPanel, "PopPanel/WheelPanel"},
        {PanelType::SlotsPanel, "PopPanel/SlotsPanel"},
        {PanelType::GetSingleRewardPanel, "PopPanel/GetSingleRewardPanel"},
        {PanelType::FirstGetExtraRewardPanel, "PopPanel/FirstGetExtraRewardPanel"},
        {PanelType::LoadingPanel, "PopPanel/LoadingPanel"},
        {PanelType::BackToMainPanel, "PopPanel/BackMainPanel"},
        {PanelType::GameOverPanel, "PopPanel/GameOverPanel"},
        {PanelType::MoreSpinPanel, "PopPanel/MoreSpinPanel"},
        {PanelType::SettingPanel, "PopPanel/SettingPanel"},
        {PanelType::HelpPanel, "PopPanel/HelpPanel"},
        {PanelType::TaskPanel, "PopPanel/TaskPanel"},
        {PanelType::DrawPhoneHelpPanel, "PopPanel/DrawPhoneHelpPanel"},
        {PanelType::Mini_Menu, "Mini/Mini_Menu"},
        {PanelType::Mini_Dice, "Mini/BasePanel/Mini_Dice"},
        {PanelType::CashoutPanel, "PopPanel/CashoutPanel"},
        {PanelType::CashoutHelpPanel, "PopPanel/CashoutHelpPanel"},
        {PanelType::Friend, "PopPanel/Friend"},
        {PanelType::FriendList, "PopPanel/FriendList"},
        {PanelType::FriendInviteOk, "PopPanel/FriendInviteOk"},
        {PanelType::FriendHelpPanel, "PopPanel/FriendHelpPanel"},
        {PanelType::GetMoreBingoCardsPanel, "PopPanel/GetMoreBingoCardsPanel"},
        {PanelType::GetSingleCashPanel, "PopPanel/GetSingleCashPanel"},
        {PanelType::GuidePanel, "PopPanel/GuidePanel"},
        {PanelType::DrawBoxPanel, "PopPanel/DrawBoxPanel"},
        {PanelType::EnterCashoutTaskPanel, "PopPanel/EnterCashoutTaskPanel"},
        {PanelType::MoneyBoxPanel, "PopPanel/MoneyBoxPanel"},
        {PanelType::PigHelpPanel, "PopPanel/PigHelpPanel"},
        {PanelType::GetMoreKeyPanel, "PopPanel/GetMoreKeyPanel"},
        {PanelType::LockGiveawaysPanel, "PopPanel/LockGiveawaysPanel"},
        {PanelType::RateusPanel, "PopPanel/RateusPanel"},
        {PanelType::RankPanel, "PopPanel/RankPanel"},
    };
}

UIManagerState::UIManagerState() : panelPath(UIManager::DefaultPanelPaths()) {}

void UIManager::Init(engine::ui::View& menuRoot, engine::ui::View& basePanelRoot, engine::ui::View& popPanelRoot) {
    MenuRoot = menuRoot.Ref();
    BasePanelRoot = basePanelRoot.Ref();
    PopPanelRoot = popPanelRoot.Ref();
    if (FlyReward::Instance) return;
    // Flights draw above every pop-up: the flight object is the pop-up layer's next sibling.
    engine::ui::View& host = popPanelRoot.Parent() ? *popPanelRoot.Parent() : popPanelRoot;
    try {
        FlyReward::Create(host);
    } catch (const std::exception& e) {
        engine::Log::Error("reward flight object not created: {}", e.what());
    }
}

engine::ui::View* UIManager::GetPanelRoot(PanelType panelType) {
    const int value = static_cast<int>(panelType);
    if (value >= 2 && value <= 4) return BasePanelRoot.Get();
    if (panelType == PanelType::MainMenu || panelType == PanelType::Mini_Menu) return MenuRoot.Get();
    if (value >= 9 && value <= 38) return PopPanelRoot.Get();
    return BasePanelRoot.Get();
}

engine::ui::View* UIManager::CreateInstance(PanelType panelType, const std::string& templatePath) {
    engine::ui::View* layer = GetPanelRoot(panelType);
    if (!layer) {
        engine::Log::Error("panel {} has no layer: the panel manager is not initialised", engine::EnumName(panelType));
        return nullptr;
    }
    engine::ui::View* instance = nullptr;
    try {
        instance = &engine::ui::TemplateLibrary::Shared().Instantiate(templatePath, *layer);
        if (const auto* factory = PanelRegistry::Find(panelType)) instance->Attach((*factory)(*instance));
    } catch (const std::exception& e) {
        // A panel that cannot bind its views is not shown at all rather than shown half wired.
        engine::Log::Error("panel {} not created: {}", engine::EnumName(panelType), e.what());
        if (instance) instance->Destroy();
        return nullptr;
    }
    instance->SetActive(true);
    instance->SetAsLastSibling();
    panelGo[panelType] = instance->Ref();
    if (auto* language = instance->Get<ILanguage>()) language->SetContent();
    return instance;
}

void UIManager::ShowPanel(PanelType panelType, PanelType fromPanelType, const std::vector<int>& args) {
    // A locked cash-out opens its unlock tasks instead.
    if (panelType == PanelType::CashoutPanel && !args.empty() && args[0] == 1 && !CashoutUnlocked()) {
        ShowPanel(PanelType::EnterCashoutTaskPanel, PanelType::System, {});
        return;
    }

    engine::ui::View* instance = nullptr;
    if (auto it = panelGo.find(panelType); it != panelGo.end() && it->second) {
        instance = it->second.Get();
        instance->SetAsLastSibling();
        instance->SetActive(true);
    } else if (auto loaded = panelLoadedResource.find(panelType); loaded != panelLoadedResource.end()) {
        instance = CreateInstance(panelType, loaded->second);
    } else {
        const auto pathIt = panelPath.find(panelType);
        if (pathIt == panelPath.end() || pathIt->second.empty()) {
            engine::Log::Error("no config panel {}", engine::EnumName(panelType));
            return;
        }
        const std::string templatePath = std::string(PathPre) + pathIt->second;
        try {
            engine::ui::TemplateLibrary::Shared().Preload(templatePath);
        } catch (const std::exception& e) {
            engine::Log::Error("panel {} template not loaded: {}", engine::EnumName(panelType), e.what());
            return;
        }
        panelLoadedResource[panelType] = templatePath;
        instance = CreateInstance(panelType, templatePath);
    }
    if (!instance) return;

    if (auto* message = instance->Get<IUIMessage>()) message->SendPanelShowArgs(fromPanelType, args);
}

void UIManager::WarmPanel(PanelType panelType) {
    if (PanelExist(panelType)) return;
    const auto pathIt = panelPath.find(panelType);
    engine::ui::View* layer = GetPanelRoot(panelType);
    if (pathIt == panelPath.end() || pathIt->second.empty() || !layer) return;
    engine::ui::TemplateLibrary::Shared().RequestWarm(std::string(PathPre) + pathIt->second, *layer);
}

void UIManager::HidePanel(engine::ui::View& panel) {
    panel.SetActive(false);
    if (auto* message = panel.Get<IUIMessage>()) message->TriggerPanelHideEvent();
}

void UIManager::SendMessageToPanel(PanelType fromPanelType, PanelType targetPanelType, const std::vector<int>& args) {
    const auto it = panelGo.find(targetPanelType);
    if (it == panelGo.end() || !it->second) {
        engine::Log::Warn("target panel have'n existed.");
        return;
    }
    if (auto* message = it->second->Get<IUIMessage>()) {
        message->SendArgs(fromPanelType, args);
        return;
    }
    engine::Log::Warn("target panel {} have't add listener.", engine::EnumName(targetPanelType));
}

bool UIManager::PanelExist(PanelType panelType) {
    const auto it = panelGo.find(panelType);
    return it != panelGo.end() && it->second;
}

bool UIManager::PanelShow(PanelType panelType) {
    const auto it = panelGo.find(panelType);
    return it != panelGo.end() && it->second && it->second->ActiveSelf();
}

bool UIManager::PopupShown(bool (*ignore)(PanelType)) {
    const engine::ui::View* layer = PopPanelRoot.Get();
    if (!layer) return false;
    for (const auto& [type, ref] : panelGo) {
        const engine::ui::View* root = ref.Get();
        if (!root || root->Parent() != layer || !root->ActiveSelf()) continue;
        if (ignore && ignore(type)) continue;
        return true;
    }
    return false;
}

void UIManager::AddNewPanelType(PanelType panelType, std::string path) {
    if (auto it = panelPath.find(panelType); it != panelPath.end() && !it->second.empty()) {
        engine::Log::Error("panel has exist, can not add new panel :{}", engine::EnumName(panelType));
        return;
    }
    panelPath[panelType] = std::move(path);
}

void UIManager::SetGoldTransAndCashTrans(engine::ui::View& gold, engine::ui::View& cash) {
    goldTrans = gold.Ref();
    cashTrans = cash.Ref();
}

void UIManager::SetPigCashFlyTarget(engine::ui::View& pigCash) { pigTrans = pigCash.Ref(); }

void UIManager::SetBallTextTransAndKeyTrans(engine::ui::View& ball, const std::array<engine::ui::View*, 3>& keys) {
    ballTextTrans = ball.Ref();
    for (std::size_t i = 0; i < keys.size(); ++i) keyTrans[i] = keys[i] ? keys[i]->Ref() : engine::ui::ViewRef{};
}

void UIManager::Fly_Reward(Reward reward, int rewardNum, engine::ui::Vec2 startWorldPos, bool randomSpread) {
    const engine::ui::ViewRef* target = nullptr;
    engine::ui::Vec2 targetPos{0, 0};
    switch (reward) {
        case Reward::Gold: target = &goldTrans; break;
        case Reward::Cash: target = &cashTrans; break;
        case Reward::Cash_MoneyBox: target = &pigTrans; break;
        case Reward::Ball: target = &ballTextTrans; break;
        case Reward::Key: {
            // The key just added decides the slot; more keys than slots fly to the origin.
            const int key = KeyCount();
            if (key >= 1 && key <= static_cast<int>(keyTrans.size())) target = &keyTrans[key - 1];
            break;
        }
        default: return;
    }
    // Without a flight, coins "land" at once: their counter still comes up to the balance.
    const auto landNow = [reward] {
        if ((reward == Reward::Gold || reward == Reward::Cash) && PanelExist(PanelType::MainMenu))
            SendMessageToPanel(PanelType::System, PanelType::MainMenu, {static_cast<int>(reward), 0, 1});
    };
    if (target) {
        if (!*target) {
            engine::Log::Warn("no fly target for {}", engine::EnumName(reward));
            landNow();
            return;
        }
        targetPos = (*target)->WorldPosition();
    }
    if (!FlyReward::Instance) {
        engine::Log::Warn("no reward flight object for {}", engine::EnumName(reward));
        landNow();
        return;
    }
    FlyReward::Instance->FlyTo(reward, rewardNum, startWorldPos, targetPos, randomSpread);
}

void UIManager::ShowGuidePanel(PanelType fromPanelType, engine::ui::Vec2 maskWorldPos, engine::ui::Vec2 maskSize,
                               std::string_view guideName) {
    guideMaskWorldPos = maskWorldPos;
    guideMaskSize = maskSize;
    // Only a step's own name opens the guide; a number or an unknown name is the caller's mistake.
    const auto guide = engine::EnumParse<GuideType>(guideName);
    if (!guide || !engine::EnumDefined(*guide) || engine::EnumName(*guide) != guideName) {
        engine::Log::Error("unknown guide step: {}", guideName);
        return;
    }
    ShowPanel(PanelType::GuidePanel, fromPanelType, {static_cast<int>(*guide)});
}

engine::ui::Vec2 UIManager::GetGuideMaskArgs(engine::ui::Vec2& size) {
    size = guideMaskSize;
    return guideMaskWorldPos;
}

void UIManager::AfterGetBingoWheelReward() {
    if (playController_) playController_->AfterGetBingoWheelReward();
}

void UIManager::AfterFirstGetExtraReward() {
    if (playController_) playController_->AfterCloseFirstGetExtraReward();
}

bool UIManager::GetWillShowWheelPanel() {
    return playController_ && PanelShow(PanelType::GamePanel) && playController_->GetWillShowWheelPanel();
}

bool UIManager::CashoutUnlocked() {
    return cashoutUnlocked_ ? cashoutUnlocked_() : GameManager::SaveData().hasUnlockCashout;
}

int UIManager::KeyCount() { return keyCount_ ? keyCount_() : GameManager::SaveData().key; }

}  // namespace Out_Module
