/*
 * Makes panels from templates on demand, keeps one view reference per panel type, and routes
 * showing, hiding and integer messages to them. ShowPanel first allows a redirect, then reuses the
 * living instance, or builds one from a template already loaded, or loads the template and builds
 * from it; the arguments are delivered last. panelGo (instances) and panelLoadedResource (template
 * paths) carry the state between calls. Init must run before the first showing, since
 * CreateInstance needs a layer as parent. Several of the later methods only forward to helper
 * classes or to the registered play controller.
 */
#include "ui/UIManager.h"

#include <exception>
#include <memory>

#include "engine/EnumNames.h"
#include "engine/Log.h"
#include "engine/ui/TemplateLibrary.h"
#include "ui/CashoutRule.h"
#include "ui/CoveredPopups.h"
#include "ui/FlyReward.h"
#include "ui/FlyTargets.h"
#include "ui/FriendInviteCounter.h"
#include "ui/ILanguage.h"
#include "ui/IUIMessage.h"
#include "ui/PanelRegistry.h"
#include "ui/TutorialSpotlight.h"

namespace Out_Module {

std::map<PanelType, std::string> UIManager::DefaultPanelPaths() { return PanelRegistry::TemplatePaths(); }

// A lifetime starts with every described panel's own path (none are described yet when the first one is made,
// before main).
UIManagerState::UIManagerState() : panelPath(UIManager::DefaultPanelPaths()) {}

std::string UIManager::TemplatePath(PanelType panelType) {
    // An entry in panelPath wins over the descriptor's path; an empty entry counts as not set.
    if (const auto it = panelPath.find(panelType); it != panelPath.end() && !it->second.empty()) return it->second;
    const PanelDescriptor* panel = PanelRegistry::Descriptor(panelType);
    return panel ? std::string(panel->templatePath) : std::string();
}

void UIManager::Init(engine::ui::View& menuRoot, engine::ui::View& basePanelRoot, engine::ui::View& popPanelRoot) {
    MenuRoot = menuRoot.Ref();
    BasePanelRoot = basePanelRoot.Ref();
    PopPanelRoot = popPanelRoot.Ref();
    CoveredPopups::Install();
    // A repeated Init replaces the three layers but keeps the flight object that already exists.
    if (FlyReward::Instance) return;
    // Flights draw above every pop-up: the flight object is the pop-up layer's next sibling.
    engine::ui::View& host = popPanelRoot.Parent() ? *popPanelRoot.Parent() : popPanelRoot;
    // A failure here is logged and Init still returns normally, so panels can be shown without the
    // flight object.
    try {
        FlyReward::Create(host);
    } catch (const std::exception& e) {
        engine::Log::Error("reward flight object not created: {}", e.what());
    }
}

engine::ui::View* UIManager::GetPanelRoot(PanelType panelType) {
    switch (PanelRegistry::Layer(panelType)) {
        case PanelLayer::Menu: return MenuRoot.Get();
        case PanelLayer::Pop: return PopPanelRoot.Get();
        // Leaves the switch so that the base layer is also the answer for a layer value not listed
        // above.
        case PanelLayer::Base: break;
    }
    return BasePanelRoot.Get();
}

engine::ui::View* UIManager::CreateInstance(PanelType panelType, const std::string& templatePath) {
    engine::ui::View* layer = GetPanelRoot(panelType);
    if (!layer) {
        engine::Log::Error("panel {} has no layer: the panel manager is not initialised", engine::EnumName(panelType));
        return nullptr;
    }
    // Declared outside the try so that the handler can destroy a view that was made before its
    // factory threw.
    engine::ui::View* instance = nullptr;
    try {
        instance = &engine::ui::TemplateLibrary::Shared().Instantiate(templatePath, *layer);
        // The factory's result is attached to the new view; a panel type without a factory is
        // shown as its bare template.
        if (const auto* factory = PanelRegistry::Find(panelType)) instance->Attach((*factory)(*instance));
    } catch (const std::exception& e) {
        // A panel that cannot bind its views is not shown at all rather than shown half wired.
        engine::Log::Error("panel {} not created: {}", engine::EnumName(panelType), e.what());
        if (instance) instance->Destroy();
        return nullptr;
    }
    instance->SetActive(true);
    instance->SetAsLastSibling();
    // Recorded only once the views are bound, so a failed creation leaves no new entry and the
    // next ShowPanel tries again.
    panelGo[panelType] = instance->Ref();
    // The texts are set here, at creation, before ShowPanel sends its arguments; showing the same
    // instance again does not pass this line.
    if (auto* language = instance->Get<ILanguage>()) language->SetContent();
    return instance;
}

void UIManager::ShowPanel(PanelType panelType, PanelType fromPanelType, const std::vector<int>& args) {
    // A locked cash-out opens its unlock tasks instead.
    if (const PanelType instead = CashoutRule::PanelToShow(panelType, args); instead != panelType) {
        // The replacement goes through the same rule again, so PanelToShow must settle on a panel
        // it returns unchanged, or the recursion would not end. The original sender and arguments
        // are dropped.
        ShowPanel(instead, PanelType::System, {});
        return;
    }

    engine::ui::View* instance = nullptr;
    // An entry whose view is gone tests false, so the panel is made again by one of the branches
    // below.
    if (auto it = panelGo.find(panelType); it != panelGo.end() && it->second) {
        instance = it->second.Get();
        // The last sibling draws above the others in its layer, so a panel shown again comes to
        // the front.
        instance->SetAsLastSibling();
        instance->SetActive(true);
    } else if (auto loaded = panelLoadedResource.find(panelType); loaded != panelLoadedResource.end()) {
        instance = CreateInstance(panelType, loaded->second);
    } else {
        const std::string path = TemplatePath(panelType);
        if (path.empty()) {
            engine::Log::Error("no config panel {}", engine::EnumName(panelType));
            return;
        }
        const std::string templatePath = std::string(PathPre) + path;
        try {
            engine::ui::TemplateLibrary::Shared().Preload(templatePath);
        } catch (const std::exception& e) {
            engine::Log::Error("panel {} template not loaded: {}", engine::EnumName(panelType), e.what());
            return;
        }
        // Stored only after Preload succeeded. A template that failed is therefore looked up and
        // loaded afresh on the next showing, while a good one skips both steps.
        panelLoadedResource[panelType] = templatePath;
        instance = CreateInstance(panelType, templatePath);
    }
    if (!instance) return;

    // Sent last, when the panel is active and its texts are set. A panel without IUIMessage is
    // still shown; its arguments are dropped.
    if (auto* message = instance->Get<IUIMessage>()) message->SendPanelShowArgs(fromPanelType, args);
}

void UIManager::WarmPanel(PanelType panelType) {
    if (PanelExist(panelType)) return;
    const std::string path = TemplatePath(panelType);
    engine::ui::View* layer = GetPanelRoot(panelType);
    // Warming is optional, so a missing path or layer is passed over quietly here; ShowPanel logs
    // either one.
    if (path.empty() || !layer) return;
    // panelLoadedResource is left alone, so the first ShowPanel still goes through its own
    // Preload.
    engine::ui::TemplateLibrary::Shared().RequestWarm(std::string(PathPre) + path, *layer);
}

void UIManager::HidePanel(engine::ui::View& panel) {
    // Deactivated before the event, so a handler that asks PanelShow already gets false. The entry
    // stays in panelGo for the next showing.
    panel.SetActive(false);
    if (auto* message = panel.Get<IUIMessage>()) message->TriggerPanelHideEvent();
}

void UIManager::SendMessageToPanel(PanelType fromPanelType, PanelType targetPanelType, const std::vector<int>& args) {
    const auto it = panelGo.find(targetPanelType);
    // A message never creates a panel: with no living instance it is dropped with a warning.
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
        // The view's actual parent decides whether it counts as a pop-up, so panels in the other
        // two layers are passed over, as are destroyed and hidden ones.
        if (!root || root->Parent() != layer || !root->ActiveSelf()) continue;
        if (ignore && ignore(type)) continue;
        return true;
    }
    return false;
}

void UIManager::AddNewPanelType(PanelType panelType, std::string path) {
    // TemplatePath covers both panelPath and the descriptors, so a type with a path from either is
    // refused and an existing path is not overwritten.
    if (!TemplatePath(panelType).empty()) {
        engine::Log::Error("panel has exist, can not add new panel :{}", engine::EnumName(panelType));
        return;
    }
    panelPath[panelType] = std::move(path);
}

void UIManager::SetGoldTransAndCashTrans(engine::ui::View& gold, engine::ui::View& cash) {
    FlyTargets::SetGoldAndCash(gold, cash);
}

void UIManager::SetPigCashFlyTarget(engine::ui::View& pigCash) { FlyTargets::SetPigCash(pigCash); }

void UIManager::SetBallTextTransAndKeyTrans(engine::ui::View& ball, const std::array<engine::ui::View*, 3>& keys) {
    FlyTargets::SetBallAndKeys(ball, keys);
}

void UIManager::Fly_Reward(Reward reward, int rewardNum, engine::ui::Vec2 startWorldPos, bool randomSpread) {
    FlyTargets::Fly(reward, rewardNum, startWorldPos, randomSpread);
}

void UIManager::ShowGuidePanel(PanelType fromPanelType, engine::ui::Vec2 maskWorldPos, engine::ui::Vec2 maskSize,
                               std::string_view guideName) {
    TutorialSpotlight::Show(fromPanelType, maskWorldPos, maskSize, guideName);
}

engine::ui::Vec2 UIManager::GetGuideMaskArgs(engine::ui::Vec2& size) { return TutorialSpotlight::Mask(size); }

void UIManager::SetInviteOkCount(int count) { FriendInviteCounter::Set(count); }

int UIManager::GetInviteOkCount() { return FriendInviteCounter::Get(); }

void UIManager::AfterGetBingoWheelReward() {
    if (playController_) playController_->AfterGetBingoWheelReward();
}

void UIManager::AfterFirstGetExtraReward() {
    if (playController_) playController_->AfterCloseFirstGetExtraReward();
}

bool UIManager::GetWillShowWheelPanel() {
    // Evaluated from left to right: the controller is asked only while the game panel is active,
    // and without a controller the answer is false.
    return playController_ && PanelShow(PanelType::GamePanel) && playController_->GetWillShowWheelPanel();
}


}  // namespace Out_Module
