#pragma once

// The game's link to the attribution-analytics SDK.
//
//   AdjustEventLogger logger(sdk, AdjustEventLogger::Config::FromSettings());
//   logger.Start();               // configures and starts the SDK; next frame: advertising id, install check
//
// GameManager's SendAdjust… builders are the only senders of events; they reach the SDK through
// SendNamed with the event's name ("TOKEN_open") and the logger swaps in the configured event token.
// Paid-install signals — an attribution from any network but "Organic", a positive install-click check —
// switch the player to pack B through PackBSignal.

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "ads/AdsState.h"
#include "engine/FrameLoop.h"
#include "engine/HttpClient.h"
#include "engine/Task.h"
#include "engine/TaskRunner.h"
#include "engine/attribution/AttributionSdk.h"

namespace Out_Module {

// Starts the attribution SDK, learns the advertising id and the install's source, and sends the game's
// named events with their ordered parameters.
class AdjustEventLogger {
public:
    // The event names, in the order of the token fields.
    static constexpr std::array<std::string_view, 12> EventNames{
        "TOKEN_open",     "TOKEN_ad",   "TOKEN_noads", "TOKEN_stage_start", "TOKEN_stage_end",     "TOKEN_packb",
        "TOKEN_gift",     "TOKEN_task", "TOKEN_deeplink", "TOKEN_invite_button", "TOKEN_invte_page", "TOKEN_box"};

    // The app token, the twelve event tokens and the install-click check's address.
    struct Config {
        std::string appToken;
        // In the order of EventNames; an empty token stands in as the event's name without "TOKEN_".
        std::array<std::string, 12> eventTokens;
        std::string installCheckUrl;
        // Reads analytics_app_token, analytics_token_<name> ("analytics_token_open" …) and install_check_url.
        static Config FromSettings();
    };

    // The answer of the install-click check that means a paid install.
    static constexpr std::string_view InstallCheckPaidBody = "1";

    AdjustEventLogger(engine::AttributionSdk& sdk, Config config, engine::HttpClient* http = nullptr,
                      engine::FrameLoop& loop = engine::FrameLoop::Main());
    AdjustEventLogger(const AdjustEventLogger&) = delete;
    AdjustEventLogger& operator=(const AdjustEventLogger&) = delete;
    ~AdjustEventLogger();

    // The SDK app token.
    const std::string APP_TOKEN;
    // One event token per event.
    const std::string TOKEN_open, TOKEN_ad, TOKEN_noads, TOKEN_stage_start, TOKEN_stage_end, TOKEN_packb, TOKEN_gift,
        TOKEN_task, TOKEN_deeplink, TOKEN_invite_button, TOKEN_invte_page, TOKEN_box;
    // The one instance; set when it is created.
    static inline AdjustEventLogger*& Instance = adsState().eventLoggerInstance;
    // The game's name for the ad services.
    static constexpr std::string_view AppName = "A057_Vexoria";
    // The advertising id; empty until the platform reports one with tracking enabled.
    static inline std::string& ifa = adsState().ifa;

    // Configures and starts the SDK; on the next frame asks for the advertising id and starts the check.
    void Start();
    // Sends an event with its parameters in list order.
    void AdjustEvent(std::string_view token, const engine::CallbackParameters& list);
    // Sends an event without parameters.
    void AdjustEventNoParam(std::string_view token);
    // Sends the event of a name ("TOKEN_open") with its configured token; an unknown name is logged.
    void SendNamed(std::string_view name, const engine::CallbackParameters& list);
    // The configured token of an event name, or null for an unknown name.
    const std::string* TokenFor(std::string_view name) const;

    // The SDK's attribution report: any network but "Organic" is a paid install.
    void OnAttributionChangedCallback(const engine::Attribution& attribution);
    // Asks the platform for the advertising id.
    void GetAdID();
    // A paid-install signal: pack B now, or when loading ends if it has not yet.
    static void PackBSignal();
    // True while the install-click check waits for the advertising id or for its answer.
    bool InstallCheckRunning() const { return runner_.IsRunning("CheckAttributeTo"); }
    // The address the install-click check asks ("" means no request).
    const std::string& InstallCheckUrl() const { return installCheckUrl_; }

private:
    engine::Task FirstRun();
    engine::Task CheckAttributeTo();

    engine::AttributionSdk& sdk_;
    engine::HttpClient* http_;
    std::string installCheckUrl_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    // Declared last so its tasks end before the state they use goes away.
    engine::TaskRunner runner_;
};

}  // namespace Out_Module
