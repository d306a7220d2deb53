#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/HttpClient.h"
#include "engine/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadingGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "online/OnlineState.h"
#include "online/Server_RequestType.h"
#include "ui/UIPanel.h"

namespace Out_Module {

// The game's one client of its online services: the player id, friend data, invitation rewards, renaming
// and the A/B mode. Each request is a task on the overlay's runner that ends in one of three callbacks; the
// overlay shows a turning icon while a request the caller watches is out, and a failure screen with retry.
// Service addresses come from the settings `game_service_url` and `event_service_url`; an unset (or refused)
// address means those requests are never sent. The overlay is not a panel of the panel manager; its views are
// still registered by field name (`Server.retryButton`) like a panel's.
class Server : public UIPanel {
public:
    using Callback = std::function<void()>;

    // The platform name the service files the player under.
    static constexpr const char* Platform = "android";
    // The app name the services know this game by.
    static constexpr const char* Bi_name = "A057_Vexoria";
    // The overlay's template.
    static constexpr const char* TemplatePath = "Out_Module/Prefabs/Server";
    // The tip shown before a service's error code.
    static constexpr const char* ErrorCodeTip = "Error code :";
    // Degrees per second the connecting icon turns (clockwise on screen).
    static constexpr float ConnectingTurnSpeed = -300.0f;
    // Largest reply accepted for each kind of request; a longer one counts as a failed request.
    static constexpr std::size_t MaxIdReplyBytes = 256;
    static constexpr std::size_t MaxCountryReplyBytes = 4 * 1024;
    static constexpr std::size_t MaxFriendReplyBytes = 1024 * 1024;
    static constexpr std::size_t MaxSmallReplyBytes = 16 * 1024;
    // Longest player id accepted from the service.
    static constexpr std::size_t MaxIdLength = 128;

    // The single instance; set while it exists.
    static inline Server*& Instance = onlineState().serverInstance;
    // The player's country, lower case; fetched once a run by the first friend-data request.
    static inline std::string& localCountry = onlineState().localCountry;
    // A request with the connecting overlay is out.
    static inline bool& isConnecting = onlineState().isConnecting;
    // Request type → full address, built from the settings when the instance is made; a type whose service
    // is unset has no entry.
    static inline std::map<Server_RequestType, std::string>& getdata_uri_dic = onlineState().getdata_uri_dic;
    // Where the advertising id comes from (the attribution layer); unset or empty: the game has none.
    static inline std::function<std::string()>& advertisingIdQuery = onlineState().advertisingIdQuery;
    // Time limits of every request, in seconds (connect, whole request).
    static inline double& connectTimeoutSeconds = onlineState().connectTimeoutSeconds;
    static inline double& totalTimeoutSeconds = onlineState().totalTimeoutSeconds;

    // The overlay's parts.
    engine::ui::FadingGroup& canvasGroup;
    engine::ui::Image& state_iconImage;
    engine::ui::Text& titleText;
    engine::ui::Text& tipText;
    engine::ui::Button& retryButton;
    // Dismisses the failure screen, so a player without network keeps playing offline.
    engine::ui::Button& closeButton;

    // The most recent request; retry repeats it.
    Server_RequestType RequestType = Server_RequestType::FriendData;
    Callback ServerResponseOkCallback;
    Callback ServerResponseErrorCallback;
    Callback NetworkErrorCallback;
    bool ShowConnectingWindow = false;
    std::vector<std::string> Args;

    // Binds the overlay's views below `root` (an instance of TemplatePath) and hides it.
    explicit Server(engine::ui::View& root);
    ~Server() override;

    // Builds the overlay under `parent`, attaches the instance to it, builds the address table and hands the
    // loading panel its requests.
    static Server& Create(engine::ui::View& parent);
    // The game service's base address ("" when unset or refused); the invitation link is built on it.
    static std::string GameServiceBase();

    // Starts a request; the six values are kept for retry.
    void ConnectToServer(Server_RequestType _RequestType, Callback _ServerResponseOkCallback,
                         Callback _ServerResponseErrorCallback, Callback _NetworkErrorCallback,
                         bool _ShowConnectingWindow, std::vector<std::string> _Args);
    void ConnectToGetFriendData(Callback ok, Callback error, Callback networkError,
                                bool showConnectingWindow);
    void ConnectToGetInviteReward(Callback ok, Callback error, Callback networkError,
                                  bool showConnectingWindow);
    void ConnectToGetABTestConfig(Callback ok, Callback error, Callback networkError,
                                  bool showConnectingWindow);
    // Renames the player, with the connecting overlay.
    void ConnectToRename(Callback ok, Callback error, Callback networkError, std::string newName);
    // True when requests of this kind can be sent (their service has an address).
    static bool CanRequest(Server_RequestType type);

    // Maps a reply of a request type and stores what it carries; false (nothing stored) when the body is not
    // the object that type answers with.
    static bool StoreReply(Server_RequestType type, std::string_view body);
    // The largest reply accepted for a request type.
    static std::size_t MaxReplyBytes(Server_RequestType type);
    // "Error code :" and the service's code, for 3 seconds.
    void ShowConnectErrorTip(std::string_view errorCode);
    // Why a request failed, for the failure screen's words.
    enum class Failure {
        None,
        Network,          // no answer, or an error status
        UnreadableReply,  // an answer too large, or not what the game can read
    };
    // The failure screen with retry, saying why.
    void OnConnectServerFail(Failure failure = Failure::Network);
    // Hides the overlay.
    void OnConnectServerSuccess();
    // The connecting overlay with its turning icon.
    void OnConnectingServer();
    // Hides the overlay and repeats the most recent request.
    void OnRetryButtonClick();
    // Hides the failure screen without repeating anything.
    void OnCloseButtonClick();
    // True while the overlay is shown (connecting or failed).
    bool OverlayShown() const;
    // Requests sent so far (tests, diagnostics).
    int RequestsStarted() const { return requestSerial_; }
    // Requests not yet ended (their task still runs).
    int RequestsInFlight() const { return requestsInFlight_; }

private:
    struct Request {
        Server_RequestType type;
        Callback ok, error, networkError;
        bool showWindow;
        std::vector<std::string> args;
    };
    // Counts a request from the moment it is made until its task ends, however it ends.
    class InFlightToken {
    public:
        explicit InFlightToken(int& count);
        InFlightToken(InFlightToken&& other) noexcept;
        InFlightToken(const InFlightToken&) = delete;
        InFlightToken& operator=(const InFlightToken&) = delete;
        ~InFlightToken();

    private:
        int* count_;
    };
    engine::Task ConnectToServerThread(Request request, InFlightToken token);
    // How a reply that did not succeed failed.
    static Failure FailureOf(const engine::HttpResponse& reply);
    // Takes the answer to the id request: None once the id is stored.
    static Failure TakeIdReply(const engine::HttpResponse& reply);
    // Ends a request that failed: the failure screen (unless nobody waits on it) and its callback.
    void Fail(const Request& request, Failure failure);

    // The id request of a first launch while it is out, shared by the requests that wait on it.
    std::shared_ptr<const engine::HttpOperation> idRequest_;
    // How the last id request failed, for the requests that waited on it.
    Failure idFailure_ = Failure::None;
    engine::Task WaitConnecting();
    // A request with the run's time limits and a size cap.
    static engine::HttpRequest Limited(engine::HttpRequest request, std::size_t maxBody);
    static void BuildAddressTable();
    void ShowOverlay(bool shown);

    int requestSerial_ = 0;
    int requestsInFlight_ = 0;
};

}  // namespace Out_Module
