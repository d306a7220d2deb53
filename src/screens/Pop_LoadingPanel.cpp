/*
 * Runs the launch progress bar from a task started in the constructor, and hands over to the game
 * manager once the bar is full. The first half of the bar is purely timed; the second half slows
 * down while the friend data or the A/B mode is still awaited. Both answers arrive through
 * callbacks that set shared flags, which the task reads during the second half. The feature-switch
 * request runs apart from this on the game manager's runner, and the bar does not wait for it.
 */
#include "screens/Pop_LoadingPanel.h"

#include <algorithm>
#include <string>

#include "core/GameManager.h"
#include "core/SaveData.h"
#include "engine/BuildInfo.h"
#include "engine/FrameLoop.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "screens/Pop_SettingPanel.h"
#include "ui/ButtonClickEvents.h"
#include "ui/LanguageManager.h"
#include "ui/UIManager.h"

namespace Out_Module {

Pop_LoadingPanel::Pop_LoadingPanel(engine::ui::View& root)
    : UIPanel(PanelType::LoadingPanel, root),
      VX_BIND(bgRect, "Bg"),
      VX_BIND(progressText, "Bar/ProgressText"),
      VX_BIND(progressImage, "Bar/Fill"),
      VX_BIND(contactButton, "ContactButton"),
      VX_BIND(textGoogle_tip, "GoogleTip"),
      VX_BIND(textContact_us, "ContactButton/Text") {
    bgRect.SetSizeDelta(bgRect.SizeDelta() * GameManager::ExpandCoe);
    if (GameManager::IsBigScreen) {
        engine::ui::View& contact = contactButton.Owner();
        contact.SetAnchoredPosition(contact.AnchoredPosition() - engine::ui::Vec2{0, GameManager::TopMoveDownOffset});
    }
    // The service is looked up at the time of the tap, so a sendEmail set after this panel was
    // built is still used.
    ButtonClickEvents::AddClickEvent(contactButton, [] {
        if (services.sendEmail)
            services.sendEmail();
        else
            Pop_SettingPanel::SendEmail();
    });
    Tasks().Start("Loading", Loading());
}

void Pop_LoadingPanel::SetContent() {
    textGoogle_tip.SetText(LanguageManager::GetMultiLanguageByArea(LanguageAreaEnum::Loading_GoogleTip));
    textGoogle_tip.Owner().SetActive(GameManager::SaveData().isPackB);
    textContact_us.SetText(LanguageManager::GetMultiLanguageByArea(LanguageAreaEnum::Loading_CONTACT_US));
}

void Pop_LoadingPanel::TriggerPanelHideEvent() { Root().Destroy(); }

// Drops the fraction, so 0.999 shows as 99% and 100% appears only when the bar is full. The text
// is rewritten only when the whole number changes; shownPercent_ starts at -1, so the first 0% is
// written too.
void Pop_LoadingPanel::ShowProgress(float progress) {
    progressImage.SetFillAmount(progress);
    const int percent = static_cast<int>(progress * 100.0f);
    if (percent == shownPercent_) return;
    shownPercent_ = percent;
    progressText.SetText(std::to_string(percent) + "%");
}

engine::Task Pop_LoadingPanel::Loading() {
    float progress = 0.0f;
    float speed = 1.0f;
    ShowProgress(progress);
    // The home screen's sprites are made while the bar fills, so the frame that shows it is not a slow one.
    UIManager::WarmPanel(PanelType::MainMenu);
    UIManager::WarmPanel(PanelType::MainPanel);
    if (!GameManager::SaveData().hasGetNewPlayerReward) UIManager::WarmPanel(PanelType::GetSingleCashPanel);

    const auto& data = GameManager::SaveData();
    if (!data.isPackB) StartFeatureSwitchRequest();

    auto flags = std::make_shared<LoadingFlags>();
    // A mode already in the save counts as answered, and the A/B config is then not requested.
    flags->abModeSet = !data.mode.empty();
    // The callbacks may come after this panel is gone; they only touch the shared flags.
    // A step without a service to ask (its address is not set) counts as answered at once: nothing can
    // arrive, so the bar does not slow down for it.
    if (services.connectToGetFriendData)
        services.connectToGetFriendData([flags] { flags->friendDataArrived = true; });
    else
        flags->friendDataArrived = true;
    if (!flags->abModeSet) {
        if (services.connectToGetABTestConfig)
            services.connectToGetABTestConfig([flags] { flags->abModeSet = true; });
        else
            flags->abModeSet = true;
    }

    const auto& clock = Tasks().Loop().Clock();
    for (;;) {
        // The cap keeps a stall from making the bar jump: a frame of 0.5 s counts as 0.04 s, or 4%
        // at full speed. The lower bound keeps the bar from running backwards.
        const float step = std::clamp(static_cast<float>(clock.UnscaledDeltaTime()), 0.0f, MaxStep);
        // At speed 1 the whole bar takes about one second. While an answer is out, the second half
        // runs at 0.1 and needs about 0.5 / 0.1 = 5 seconds, so a missing answer delays the end
        // but cannot block it. Full speed returns on the pass after both flags are up.
        if (progress >= 0.5f) speed = flags->friendDataArrived && flags->abModeSet ? 1.0f : SlowSpeed;
        progress = std::min(progress + step * speed, 1.0f);
        ShowProgress(progress);
        if (progress >= 1.0f) break;
        co_await engine::NextFrame{};
    }

    // Hiding destroys this panel; nothing of it may be touched afterwards.
    UIManager::HidePanel(Root());
    if (GameManager::Instance)
        GameManager::Instance->OnLoadingEnd();
    else
        engine::Log::Error("loading ended without a game manager");
}

std::string Pop_LoadingPanel::FeatureSwitchUrl() {
    // The same rules as the game service: https, or plain http only to this machine.
    const std::string base = engine::Settings::ServiceAddress("feature_switch_url");
    if (base.empty()) return {};
    return engine::HttpClient::BuildUrl(base, FeatureSwitchPath,
                                        {{"package", engine::Settings::Get("package_id")},
                                         {"version", std::string(engine::build::kVersion)},
                                         {"os", "android"}});
}

bool Pop_LoadingPanel::SwitchesPackBOn(const engine::HttpResponse& response) {
    // The body is compared as a whole string, not parsed, so the same JSON with different spacing
    // leaves pack B off.
    return response.Succeeded() && response.status == 200 && response.body == FeatureSwitchOnBody;
}

void Pop_LoadingPanel::StartFeatureSwitchRequest() {
    std::string url = FeatureSwitchUrl();
    if (url.empty()) return;
    if (!GameManager::Instance) {
        engine::Log::Error("feature switch not asked: no game manager");
        return;
    }
    GameManager::Instance->Runner().Start(FeatureSwitchTaskName, FeatureSwitch(std::move(url)));
}

// The address is taken by value because the task's frame must own it; a reference could dangle
// once the caller has returned.
engine::Task Pop_LoadingPanel::FeatureSwitch(std::string url) {
    auto op = engine::HttpClient::Main().Send(
        engine::HttpRequest::Get(std::move(url))
            .WithTimeouts(featureSwitchConnectTimeout, featureSwitchTotalTimeout)
            .WithoutRedirects());
    auto done = [op] { return op->Done(); };
    co_await engine::WaitUntil{done};
    const auto& response = op->Response();
    if (!SwitchesPackBOn(response)) {
        engine::Log::Info("feature switch: pack B stays off (status {}{})", response.status,
                          response.connectionFailed ? ", no reply" : "");
        co_return;
    }
    // A reply that comes before loading has ended is only noted in WillSetPackB; after that point
    // the switch is applied directly.
    if (GameManager::isLoadingEnd)
        GameManager::SetIsPackB();
    else
        GameManager::WillSetPackB = true;
}

}  // namespace Out_Module
