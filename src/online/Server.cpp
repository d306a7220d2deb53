/*
 * Sends the game's requests to its two web services and drives the overlay that shows them
 * connecting or failed. ConnectToServer keeps the request's values in members for retry, then
 * starts a coroutine that works on its own copies. The coroutine obtains a player id if none is
 * saved, posts a form, and passes the answer to TakeReply, whose outcome decides between callback,
 * tip and failure screen. The address table must be built before a request is made, because a type
 * without an entry is dropped. Requests can overlap, but they share one overlay and one set of
 * retry members.
 */
#include "online/Server.h"

#include <algorithm>
#include <utility>

#include "core/GameManager.h"
#include "core/SaveData.h"
#include "engine/Device.h"
#include "engine/EnumNames.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/ui/TemplateLibrary.h"
#include "online/ServerReplies.h"
#include "ui/ButtonClickEvents.h"
#include "ui/LanguageManager.h"
#include "ui/SpriteManager.h"

namespace Out_Module {
namespace {

using Form = std::vector<std::pair<std::string, std::string>>;

std::string AdvertisingId() {
    return Server::advertisingIdQuery ? Server::advertisingIdQuery() : std::string();
}

void Call(const Server::Callback& callback) {
    // Callers may leave a callback empty, and calling an empty std::function throws
    // std::bad_function_call.
    if (callback) callback();
}

const std::string& Localized(LanguageAreaEnum key) {
    return LanguageManager::GetMultiLanguageByArea(key);
}

}  // namespace

Server::Server(engine::ui::View& root)
    : UIPanel(PanelType::System, root),
      VX_BIND(canvasGroup, ""),
      VX_BIND(state_iconImage, "Card/StateIcon"),
      VX_BIND(titleText, "Card/Title"),
      VX_BIND(tipText, "Card/Tip"),
      VX_BIND(retryButton, "Card/RetryButton"),
      VX_BIND(closeButton, "Card/CloseButton") {
    ButtonClickEvents::AddClickEvent(retryButton, [this] { OnRetryButtonClick(); });
    ButtonClickEvents::AddClickEvent(closeButton, [this] { OnCloseButtonClick(); });
    ShowOverlay(false);
    Instance = this;
}

Server::~Server() {
    // Compares first because the constructor overwrites Instance: if a newer object has taken the
    // pointer, the end of this one must not clear it.
    if (Instance == this) Instance = nullptr;
}

Server& Server::Create(engine::ui::View& parent) {
    // Built hidden so that renderers make its sprites when it first shows; it stays active (faded out) so
    // that its request tasks run.
    engine::ui::View& root = engine::ui::TemplateLibrary::Shared().InstantiateHidden(TemplatePath, parent);
    auto server = std::make_unique<Server>(root);
    // The reference is taken before the unique_ptr is handed over to the root, since server can no
    // longer be used to reach the object afterwards.
    Server& ref = *server;
    root.Attach(std::move(server));
    root.SetActive(true);
    BuildAddressTable();
    return ref;
}

std::string Server::GameServiceBase() {
    return engine::Settings::ServiceAddress("game_service_url");
}

void Server::BuildAddressTable() {
    // Starting from an empty table means a rebuild also drops addresses whose setting has gone.
    // With only the game address set, the table ends with four types, and country and A/B requests
    // are refused.
    getdata_uri_dic.clear();
    const std::string game = GameServiceBase();
    const std::string event = engine::Settings::ServiceAddress("event_service_url");
    if (!game.empty()) {
        getdata_uri_dic[Server_RequestType::FriendData] =
            engine::HttpClient::BuildUrl(game, "/public_start/", {});
        getdata_uri_dic[Server_RequestType::GetUUID] =
            engine::HttpClient::BuildUrl(game, "/get_random_id/", {});
        getdata_uri_dic[Server_RequestType::GetInviteReward] =
            engine::HttpClient::BuildUrl(game, "/public_invite/", {});
        getdata_uri_dic[Server_RequestType::Rename] = engine::HttpClient::BuildUrl(game, "/public_name/", {});
    }
    if (!event.empty()) {
        getdata_uri_dic[Server_RequestType::GetLocalCountry] =
            engine::HttpClient::BuildUrl(event, "/event/country/", {});
        getdata_uri_dic[Server_RequestType::GetABTest] =
            engine::HttpClient::BuildUrl(event, "/event/ab/testcase", {});
    }
}

bool Server::CanRequest(Server_RequestType type) {
    // Looks up without operator[], which would insert an empty address and make the next check
    // answer true.
    return getdata_uri_dic.contains(type);
}

void Server::ConnectToServer(Server_RequestType _RequestType, Callback _ServerResponseOkCallback,
                             Callback _ServerResponseErrorCallback, Callback _NetworkErrorCallback,
                             bool _ShowConnectingWindow, std::vector<std::string> _Args) {
    RequestType = _RequestType;
    ServerResponseOkCallback = std::move(_ServerResponseOkCallback);
    ServerResponseErrorCallback = std::move(_ServerResponseErrorCallback);
    NetworkErrorCallback = std::move(_NetworkErrorCallback);
    ShowConnectingWindow = _ShowConnectingWindow;
    Args = std::move(_Args);
    // A refused request starts no task, leaves the serial unchanged and runs none of its
    // callbacks, so a caller that depends on one should ask CanRequest first. The retry members
    // above have been replaced all the same.
    if (!CanRequest(RequestType)) {
        engine::Log::Info("{} not requested: its service has no address on this build",
                          engine::EnumName(RequestType));
        return;
    }
    ++requestSerial_;
    // The serial gives each task its own name, Request1, Request2 and so on. The task gets copies
    // of the members, so a later call that overwrites them does not alter a request already out.
    Tasks().Start("Request" + std::to_string(requestSerial_),
                  ConnectToServerThread({RequestType, ServerResponseOkCallback, ServerResponseErrorCallback,
                                         NetworkErrorCallback, ShowConnectingWindow, Args},
                                        InFlightToken(requestsInFlight_)));
}

void Server::ConnectToGetFriendData(Callback ok, Callback error, Callback networkError,
                                    bool showConnectingWindow) {
    ConnectToServer(Server_RequestType::FriendData, std::move(ok), std::move(error), std::move(networkError),
                    showConnectingWindow, {});
}

void Server::ConnectToGetInviteReward(Callback ok, Callback error, Callback networkError,
                                      bool showConnectingWindow) {
    ConnectToServer(Server_RequestType::GetInviteReward, std::move(ok), std::move(error),
                    std::move(networkError), showConnectingWindow, {});
}

void Server::ConnectToGetABTestConfig(Callback ok, Callback error, Callback networkError,
                                      bool showConnectingWindow) {
    ConnectToServer(Server_RequestType::GetABTest, std::move(ok), std::move(error), std::move(networkError),
                    showConnectingWindow, {});
}

void Server::ConnectToRename(Callback ok, Callback error, Callback networkError, std::string newName) {
    // The name travels as the first entry of Args, where the Rename case of the task reads it and
    // where retry finds it again.
    ConnectToServer(Server_RequestType::Rename, std::move(ok), std::move(error), std::move(networkError),
                    true, {std::move(newName)});
}

engine::HttpRequest Server::Limited(engine::HttpRequest request, std::size_t maxBody) {
    // A service's answer comes from its own address: following a redirect could carry the form's ids
    // elsewhere, or in the clear. A redirect is the reply, which is not what the game expects.
    return std::move(request)
        .WithTimeouts(connectTimeoutSeconds, totalTimeoutSeconds)
        .WithMaxBody(maxBody)
        .WithoutRedirects();
}

Server::InFlightToken::InFlightToken(int& count) : count_(&count) {
    ++count;
}
// Hands the duty to count down to the new token and leaves null in the old one. A count of 0
// becomes 1 at construction, stays 1 while the token moves into the coroutine, and returns to 0
// once; without the exchange each moved-from token would lower it too.
Server::InFlightToken::InFlightToken(InFlightToken&& other) noexcept
    : count_(std::exchange(other.count_, nullptr)) {}
Server::InFlightToken::~InFlightToken() {
    if (count_) --*count_;
}

// Takes the request by value because the coroutine runs on after its caller has returned, when
// references to the caller's arguments would dangle. The token needs no name: it is held for its
// lifetime alone, and its destructor counts the request out at whichever co_return ends the task.
engine::Task Server::ConnectToServerThread(Request request, InFlightToken) {
    const std::string typeName = engine::EnumName(request.type);
    if (request.showWindow) OnConnectingServer();
    auto& client = engine::HttpClient::Main();
    auto& data = GameManager::SaveData();

    // A first launch asks the game service for an id before anything else. Requests made meanwhile (loading
    // starts two) wait for the same answer rather than each asking for an id of their own.
    if (data.uuid.empty() && CanRequest(Server_RequestType::GetUUID)) {
        if (!idRequest_) {
            idRequest_ = client.Send(Limited(engine::HttpRequest::Get(getdata_uri_dic[Server_RequestType::GetUUID]),
                                             MaxReplyBytes(Server_RequestType::GetUUID)));
        }
        // Holds its own share of the operation, so the response stays readable after another
        // request resets idRequest_. If A and B both wait and A wakes first, A clears the member
        // and stores the id; B then skips the block below and reads the saved id, or the failure A
        // left in idFailure_. Comparing with op rather than null keeps B from taking a newer id
        // request for its own.
        const auto op = idRequest_;
        const auto done = [op] { return op->Done(); };
        co_await engine::WaitUntil{done};
        // The first request to see the answer takes it; the others find the id stored, or its failure.
        if (idRequest_ == op) {
            idRequest_.reset();
            idFailure_ = TakeIdReply(op->Response());
        }
        if (data.uuid.empty()) {
            engine::Log::Warn("{}: no player id (status {})", typeName, op->Response().status);
            Fail(request, idFailure_);
            co_return;
        }
    }

    Form form;
    form.emplace_back("uuid", data.uuid);
    const std::string ifa = AdvertisingId();
    // An empty advertising id is neither saved nor sent, so it cannot overwrite one saved earlier.
    if (!ifa.empty()) {
        GameManager::ChangeADID(ifa);
        form.emplace_back("device_id", ifa);
    }
    form.emplace_back("app_name", Bi_name);

    switch (request.type) {
        case Server_RequestType::Rename:
            // ConnectToRename supplies one argument; a direct call with none sends an empty name,
            // because front() on an empty vector is undefined.
            form.emplace_back("user_name", request.args.empty() ? std::string() : request.args.front());
            break;
        case Server_RequestType::FriendData:
            // Without an event service the country stays unknown rather than blocking the friend data.
            if (localCountry.empty() && CanRequest(Server_RequestType::GetLocalCountry)) {
                // The country is fetched inside the friend-data request, and a failure here ends
                // the whole request before its own form is posted.
                auto op = client.Send(
                    Limited(engine::HttpRequest::Get(getdata_uri_dic[Server_RequestType::GetLocalCountry]),
                            MaxReplyBytes(Server_RequestType::GetLocalCountry)));
                const auto done = [op] { return op->Done(); };
                co_await engine::WaitUntil{done};
                const auto& reply = op->Response();
                if (!reply.Succeeded()) {
                    engine::Log::Warn("{}: no country (status {})", typeName, reply.status);
                    Fail(request, FailureOf(reply));
                    co_return;
                }
                // On success TakeReply has already set localCountry, "US" arriving as "us", so
                // later friend-data requests skip this step. An empty country also counts as
                // stored; the form then carries an empty value and the next request asks again. An
                // error code such as -1 is not Stored and ends the request here.
                if (TakeReply(Server_RequestType::GetLocalCountry, reply.body).kind != ReplyOutcome::Kind::Stored) {
                    engine::Log::Warn("{}: the country reply is not what the game expects", typeName);
                    Fail(request, Failure::UnreadableReply);
                    co_return;
                }
            }
            form.emplace_back("country", localCountry);
            form.emplace_back("ad_ios", Platform);
            break;
        case Server_RequestType::GetABTest:
            // Drops the uuid entered above, as the A/B form has its own set of fields. This
            // request therefore also works when only the event service has an address and no
            // player id could be fetched.
            form.clear();
            form.emplace_back("app_name", Bi_name);
            form.emplace_back("version", engine::Device::AppVersion());
            if (!ifa.empty()) form.emplace_back("device_id", ifa);
            form.emplace_back("os_name", "android");
            break;
        // An invitation reward request needs no more than the common fields: uuid, app_name and,
        // if known, device_id.
        default:
            break;
    }

    // The type had an entry when ConnectToServer checked it, so operator[] is meant to find an
    // address here, not to add an empty one.
    auto op = client.Send(Limited(engine::HttpRequest::PostForm(getdata_uri_dic[request.type], std::move(form)),
                                  MaxReplyBytes(request.type)));
    const auto done = [op] { return op->Done(); };
    co_await engine::WaitUntil{done};
    isConnecting = false;
    const auto& reply = op->Response();
    if (!reply.Succeeded()) {
        engine::Log::Warn("{}: request failed (status {})", typeName, reply.status);
        Fail(request, FailureOf(reply));
        co_return;
    }
    // Must come before the reply is read: an unreadable reply puts up the failure screen below,
    // and hiding the overlay after that would take it away again.
    OnConnectServerSuccess();

    const ReplyOutcome outcome = TakeReply(request.type, reply.body);
    switch (outcome.kind) {
        case ReplyOutcome::Kind::ServiceError:
            engine::Log::Info("{}: the service answered error {}", typeName, outcome.errorCode);
            // A body of "-3" arrives here with errorCode "-3"; the player sees a tip, not the
            // failure screen, and the error callback runs instead of ok.
            ShowConnectErrorTip(outcome.errorCode);
            Call(request.error);
            co_return;
        case ReplyOutcome::Kind::Unexpected:
            engine::Log::Warn("{}: the reply is not what the game expects; nothing stored", typeName);
            // A player who waits on the answer is told it could not be read.
            if (request.showWindow) OnConnectServerFail(Failure::UnreadableReply);
            co_return;
        case ReplyOutcome::Kind::Stored:
            break;
    }
    // Runs after TakeReply has stored the reply, so the callback can already read the new values.
    Call(request.ok);
}

Server::Failure Server::FailureOf(const engine::HttpResponse& reply) {
    // An oversized body counts as unsuccessful although the service did answer, so the player is
    // not told that the network failed.
    return reply.bodyTooLarge ? Failure::UnreadableReply : Failure::Network;
}

Server::Failure Server::TakeIdReply(const engine::HttpResponse& reply) {
    if (!reply.Succeeded()) return FailureOf(reply);
    // An error code is not an id either: the step fails and the player may retry.
    if (reply.status != 200) return Failure::Network;
    // TakeReply looks for an error code before it looks for an id, which matters because "-2"
    // would also pass the id's character check. So "-2" gives Network, "abc 1" with its inner
    // space gives UnreadableReply, and "abc" followed by a line break is stored as "abc".
    switch (TakeReply(Server_RequestType::GetUUID, reply.body).kind) {
        case ReplyOutcome::Kind::Stored: return Failure::None;
        case ReplyOutcome::Kind::ServiceError: return Failure::Network;
        case ReplyOutcome::Kind::Unexpected: break;
    }
    return Failure::UnreadableReply;
}

void Server::Fail(const Request& request, Failure failure) {
    // Nobody waits on a request without the connecting overlay once loading is over (the friend data asked
    // by loading, the A/B mode): a failure screen then would only cover a running play.
    if (request.showWindow || !GameManager::isLoadingEnd) OnConnectServerFail(failure);
    // Comes after the failure screen, so if the callback starts another watched request, its
    // connecting overlay replaces that screen and not the reverse.
    Call(request.networkError);
}

bool Server::StoreReply(Server_RequestType type, std::string_view body) {
    // Covers only the types StoreReplyRecord maps; GetUUID and GetLocalCountry return false here,
    // since TakeReply handles those two itself.
    return StoreReplyRecord(type, body);
}

std::size_t Server::MaxReplyBytes(Server_RequestType type) {
    switch (type) {
        case Server_RequestType::GetUUID: return MaxIdReplyBytes;
        case Server_RequestType::GetLocalCountry: return MaxCountryReplyBytes;
        case Server_RequestType::FriendData: return MaxFriendReplyBytes;
        default: return MaxSmallReplyBytes;
    }
}

void Server::ShowConnectErrorTip(std::string_view errorCode) {
    // Before a GameManager exists there is nowhere to show the tip, and the code is then left to
    // the log.
    if (GameManager::Instance)
        GameManager::Instance->ShowTip(std::string(ErrorCodeTip) + std::string(errorCode), 3.0f);
}

void Server::ShowOverlay(bool shown) {
    // The three settings change together: with alpha alone at 0, an invisible overlay would still
    // catch touches meant for the game below.
    canvasGroup.SetAlpha(shown ? 1.0f : 0.0f);
    canvasGroup.SetBlocksRaycasts(shown);
    canvasGroup.SetInteractable(shown);
    // Drawn above every panel and the reward flights.
    if (shown) Root().SetAsLastSibling();
}

bool Server::OverlayShown() const {
    return canvasGroup.Alpha() > 0.0f && canvasGroup.BlocksRaycasts();
}

void Server::OnConnectingServer() {
    isConnecting = true;
    ShowOverlay(true);
    titleText.SetText("");
    tipText.SetText(Localized(LanguageAreaEnum::Net_Connecting));
    // The icon may still be tilted from an earlier turn, so each connecting phase starts upright.
    state_iconImage.Owner().SetRotation(0.0f);
    SpriteManager::SetImage(state_iconImage, SpriteManager::GetSprite(SpriteAtlas_Name::Server, "loading"));
    retryButton.Owner().SetActive(false);
    closeButton.Owner().SetActive(false);
    // Ends an earlier turning loop first; two loops at once would each add their step and spin the
    // icon at double speed.
    Tasks().Stop("WaitConnecting");
    Tasks().Start("WaitConnecting", WaitConnecting());
}

engine::Task Server::WaitConnecting() {
    auto& clock = Tasks().Loop().Clock();
    engine::ui::View& icon = state_iconImage.Owner();
    while (isConnecting) {
        // Scales the turn by frame time, so the speed does not depend on the frame rate: a frame
        // of 0.02 s adds -300 * 0.02 = -6 degrees, a full turn in 1.2 s. Unscaled time keeps it
        // turning while game time is slowed or paused.
        icon.SetRotation(icon.Rotation() +
                         ConnectingTurnSpeed * static_cast<float>(clock.UnscaledDeltaTime()));
        co_await engine::NextFrame{};
    }
}

void Server::OnConnectServerSuccess() {
    ShowOverlay(false);
    Tasks().Stop("WaitConnecting");
}

void Server::OnConnectServerFail(Failure failure) {
    ShowOverlay(true);
    const bool unreadable = failure == Failure::UnreadableReply;
    titleText.SetText(Localized(unreadable ? LanguageAreaEnum::Net_ReplyError : LanguageAreaEnum::Net_ERROR));
    tipText.SetText(
        Localized(unreadable ? LanguageAreaEnum::Net_ReplyError_Message : LanguageAreaEnum::Net_ERROR_Mssage));
    state_iconImage.Owner().SetRotation(0.0f);
    SpriteManager::SetImage(state_iconImage, SpriteManager::GetSprite(SpriteAtlas_Name::Server, "nonet"));
    // The caption is optional: if the button has no child named Text, or that child has no text
    // component, the button still appears with what the template gives it.
    if (auto* label = retryButton.Owner().Find("Text"); label && label->Get<engine::ui::Text>())
        label->Get<engine::ui::Text>()->SetText(Localized(LanguageAreaEnum::Net_RETRY));
    retryButton.Owner().SetActive(true);
    closeButton.Owner().SetActive(true);
    // The id and country steps can fail while isConnecting is still true, so the turning loop
    // would not end by itself and would go on rotating the failure icon.
    Tasks().Stop("WaitConnecting");
}

void Server::OnRetryButtonClick() {
    ShowOverlay(false);
    // ConnectToServer takes its callbacks and arguments by value, so the members are copied before
    // it moves those copies back into them. With reference parameters each member would be moved
    // onto itself.
    ConnectToServer(RequestType, ServerResponseOkCallback, ServerResponseErrorCallback, NetworkErrorCallback,
                    ShowConnectingWindow, Args);
}

void Server::OnCloseButtonClick() {
    // Runs no callback and cancels no request; the retry members also stay as they were.
    ShowOverlay(false);
    Tasks().Stop("WaitConnecting");
}

}  // namespace Out_Module
