/*
 * Connects the game to an attribution SDK and forwards its named events under configured tokens.
 * Construction resolves the tokens; Start registers the attribution handler, starts the SDK and
 * launches a task that requests the advertising id. With an address configured, a second task
 * waits for that id and asks a server about the install. The attribution report and the server's
 * answer both lead to PackBSignal, which acts at once or leaves a flag for the end of loading. The
 * SDK callbacks hold a weak reference to alive_, so one that arrives after the logger is gone does
 * nothing.
 */
#include "ads/AdjustEventLogger.h"

#include <utility>

#include "core/GameManager.h"
#include "engine/FrameLoop.h"
#include "engine/Log.h"
#include "engine/Settings.h"

namespace Out_Module {

namespace {

// Moves the configured token out of the array, so each index is to be read only once. substr(6)
// cuts the "TOKEN_" prefix: "TOKEN_open" becomes "open".
std::string TokenOrName(std::array<std::string, 12>& tokens, std::size_t i) {
    if (!tokens[i].empty()) return std::move(tokens[i]);
    // Without an analytics account (desktop, tests) the event's own name stands in for its token.
    return std::string(AdjustEventLogger::EventNames[i].substr(6));
}

}  // namespace

AdjustEventLogger::Config AdjustEventLogger::Config::FromSettings() {
    Config c;
    c.appToken = engine::Settings::Get("analytics_app_token");
    for (std::size_t i = 0; i < EventNames.size(); ++i)
        c.eventTokens[i] = engine::Settings::Get("analytics_token_" + std::string(EventNames[i].substr(6)));
    // The advertising id goes in the query: https, or plain http only to this machine.
    c.installCheckUrl = engine::Settings::ServiceAddress("install_check_url");
    return c;
}

// The indices follow EventNames, an order that FromSettings and TokenFor rely on too; changing it
// in one place alone would send events under another event's token.
AdjustEventLogger::AdjustEventLogger(engine::AttributionSdk& sdk, Config config, engine::HttpClient* http,
                                     engine::FrameLoop& loop)
    : APP_TOKEN(std::move(config.appToken)),
      TOKEN_open(TokenOrName(config.eventTokens, 0)),
      TOKEN_ad(TokenOrName(config.eventTokens, 1)),
      TOKEN_noads(TokenOrName(config.eventTokens, 2)),
      TOKEN_stage_start(TokenOrName(config.eventTokens, 3)),
      TOKEN_stage_end(TokenOrName(config.eventTokens, 4)),
      TOKEN_packb(TokenOrName(config.eventTokens, 5)),
      TOKEN_gift(TokenOrName(config.eventTokens, 6)),
      TOKEN_task(TokenOrName(config.eventTokens, 7)),
      TOKEN_deeplink(TokenOrName(config.eventTokens, 8)),
      TOKEN_invite_button(TokenOrName(config.eventTokens, 9)),
      TOKEN_invte_page(TokenOrName(config.eventTokens, 10)),
      TOKEN_box(TokenOrName(config.eventTokens, 11)),
      sdk_(sdk),
      http_(http),
      installCheckUrl_(std::move(config.installCheckUrl)),
      runner_(loop) {
    Instance = this;
}

AdjustEventLogger::~AdjustEventLogger() {
    sdk_.SetAttributionChangedCallback({});
    // Another logger may have taken Instance since, and its pointer must survive this one's end.
    if (Instance == this) Instance = nullptr;
}

void AdjustEventLogger::Start() {
    Instance = this;
    sdk_.Configure(APP_TOKEN, engine::AttributionEnvironment::Production);
    std::weak_ptr<bool> alive = alive_;
    // Set before the SDK starts, so that an attribution reported during the start already has its
    // handler.
    sdk_.SetAttributionChangedCallback([this, alive](const engine::Attribution& a) {
        if (!alive.expired()) OnAttributionChangedCallback(a);
    });
    sdk_.Start();
    runner_.Start("FirstRun", FirstRun());
}

engine::Task AdjustEventLogger::FirstRun() {
    GetAdID();
    if (installCheckUrl_.empty()) co_return;
    runner_.Start("CheckAttributeTo", CheckAttributeTo());
}

void AdjustEventLogger::AdjustEvent(std::string_view token, const engine::CallbackParameters& list) {
    sdk_.TrackEvent(token, list);
}

void AdjustEventLogger::AdjustEventNoParam(std::string_view token) { sdk_.TrackEvent(token, {}); }

const std::string* AdjustEventLogger::TokenFor(std::string_view name) const {
    // Repeats the order of EventNames, so that the index of a name is also that of its token:
    // "TOKEN_ad" is found at 1 and yields TOKEN_ad. The returned pointer refers to a member and is
    // valid only as long as the logger.
    const std::string* tokens[] = {&TOKEN_open,  &TOKEN_ad,   &TOKEN_noads,    &TOKEN_stage_start,
                                   &TOKEN_stage_end, &TOKEN_packb, &TOKEN_gift, &TOKEN_task,
                                   &TOKEN_deeplink, &TOKEN_invite_button, &TOKEN_invte_page, &TOKEN_box};
    for (std::size_t i = 0; i < EventNames.size(); ++i)
        if (EventNames[i] == name) return tokens[i];
    return nullptr;
}

void AdjustEventLogger::SendNamed(std::string_view name, const engine::CallbackParameters& list) {
    const std::string* token = TokenFor(name);
    if (!token) {
        engine::Log::Error("analytics: no token for the event '{}'", name);
        return;
    }
    AdjustEvent(*token, list);
}

void AdjustEventLogger::OnAttributionChangedCallback(const engine::Attribution& attribution) {
    // An empty network is an attribution not known yet, not a paid install.
    if (attribution.network.empty() || attribution.network == "Organic") return;
    engine::Log::Info("analytics: attributed to a promotion network; pack B");
    PackBSignal();
}

// The id goes into shared state, so the handler captures no logger, only the alive mark. If
// tracking is off or the id is empty, ifa keeps its value, and a check waiting for it goes on
// waiting.
void AdjustEventLogger::GetAdID() {
    std::weak_ptr<bool> alive = alive_;
    sdk_.RequestAdvertisingId([alive](const engine::AdvertisingId& id) {
        if (alive.expired()) return;
        if (!id.error.empty()) engine::Log::Info("analytics: no advertising id ({})", id.error);
        if (id.trackingEnabled && !id.id.empty()) ifa = id.id;
    });
}

void AdjustEventLogger::PackBSignal() {
    if (GameManager::isLoadingEnd)
        GameManager::SetIsPackB();
    else
        GameManager::WillSetPackB = true;
}

engine::Task AdjustEventLogger::CheckAttributeTo() {
    auto hasId = [] { return !ifa.empty(); };
    // This wait has no time limit: without an id no request is sent, and the task stays here until
    // runner_ ends it.
    co_await engine::WaitUntil{hasId};
    engine::HttpClient& http = http_ ? *http_ : engine::HttpClient::Main();
    // A redirect is the answer itself: following it would carry the advertising id to another address.
    auto op = http.Send(engine::HttpRequest::Get(engine::HttpClient::BuildUrl(
                                                     installCheckUrl_, "", {{"ifa", ifa}, {"app_name", std::string(AppName)}}))
                            .WithoutRedirects());
    auto done = [op] { return op->Done(); };
    co_await engine::WaitUntil{done};
    // The body is compared as a whole: "1" counts as paid, while "10" or an empty answer does not.
    const auto& response = op->Response();
    // Any other outcome leaves the install as it is, and is not asked again.
    if (response.Succeeded() && response.status == 200 && response.body == InstallCheckPaidBody) PackBSignal();
}

}  // namespace Out_Module
