#pragma once

// The desktop stand-in for the attribution-analytics SDK: nothing leaves the machine.
//
//   DesktopAttributionSdk sdk;                // runs on FrameLoop::Main()
//   sdk.Configure(token, AttributionEnvironment::Production);
//   sdk.Start();                              // reports "Organic" on a later frame
//   sdk.TrackEvent("abc123", {{"id", "3"}});
//   sdk.Events();                             // tests: the most recent tracked events, oldest first
//   sdk.SetEventFile(dataDir / "events.jsonl");
//
// The settings value "attribution_network", when not empty, replaces "Organic" so a desktop run can
// act as a promoted install. Events are written to the log with their tokens; the app token never is.
// With an event file every tracked event is appended to it as one JSON line,
//   {"time":"2024-05-10 12:00:00","token":"abc123","params":[["install_version","1.0"],["ab_version","A"]]}
// and a file that would grow past MaxEventFileBytes is first moved to "events.1.jsonl" (replacing it).

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/FrameLoop.h"
#include "engine/Task.h"
#include "engine/TaskRunner.h"
#include "engine/attribution/AttributionSdk.h"

namespace engine {

// One event as it was tracked.
struct TrackedEvent {
    // Local time it was tracked, "YYYY-MM-DD HH:MM:SS".
    std::string time;
    std::string token;
    CallbackParameters parameters;
};

// AttributionSdk for desktop runs and tests: keeps tracked events in memory and logs them.
class DesktopAttributionSdk final : public AttributionSdk {
public:
    // How many tracked events are kept by default; older ones are dropped.
    static constexpr std::size_t kDefaultCapacity = 256;

    explicit DesktopAttributionSdk(FrameLoop& loop = FrameLoop::Main());

    void Configure(std::string appToken, AttributionEnvironment environment) override;
    void SetAttributionChangedCallback(std::function<void(const Attribution&)> callback) override;
    void Start() override;
    bool TrackEvent(std::string_view eventToken, const CallbackParameters& parameters) override;
    void RequestAdvertisingId(std::function<void(const AdvertisingId&)> callback) override;

    bool IsConfigured() const { return configured_; }
    bool IsStarted() const { return started_; }
    AttributionEnvironment Environment() const { return environment_; }
    // The attribution reported so far; empty network until it has been reported.
    const Attribution& CurrentAttribution() const { return attribution_; }

    // The most recent tracked events, oldest first.
    const std::deque<TrackedEvent>& Events() const { return events_; }
    // Limits the kept events (at least 1), dropping the oldest beyond it.
    void SetCapacity(std::size_t capacity);
    // Forgets the kept events.
    void ClearEvents() { events_.clear(); }

    // The size an event file may reach before it is rotated.
    static constexpr std::uintmax_t kMaxEventFileBytes = 5u * 1024u * 1024u;
    // Appends every tracked event to `file` from now on (empty: none); its folder is made when missing.
    void SetEventFile(std::filesystem::path file);
    const std::filesystem::path& EventFile() const { return eventFile_; }
    // Where a full event file is moved: "events.jsonl" -> "events.1.jsonl".
    static std::filesystem::path RotatedFile(const std::filesystem::path& file);
    // Tests: a smaller rotation size.
    void SetMaxEventFileBytes(std::uintmax_t bytes) { maxEventFileBytes_ = bytes; }
    // A parameter's value as the log shows it: a link without its query and fragment.
    static std::string LoggedValue(std::string_view value);
    // An event as the one JSON line written to the file (without the line break).
    static std::string EventLine(const TrackedEvent& event);

private:
    Task ReportAttributionTask();
    void AppendToFile(const TrackedEvent& event);
    Task AdvertisingIdTask(std::function<void(const AdvertisingId&)> callback);

    // Kept only to show the SDK is configured; never written anywhere.
    std::string appToken_;
    AttributionEnvironment environment_ = AttributionEnvironment::Sandbox;
    bool configured_ = false;
    bool started_ = false;
    Attribution attribution_;
    std::function<void(const Attribution&)> attributionChanged_;
    std::deque<TrackedEvent> events_;
    std::size_t capacity_ = kDefaultCapacity;
    std::filesystem::path eventFile_;
    std::uintmax_t maxEventFileBytes_ = kMaxEventFileBytes;
    // Set after a failed write so a full disk does not fill the log as well.
    bool fileWarned_ = false;
    // Declared last so its tasks end before the state they use goes away.
    TaskRunner runner_;
};

}  // namespace engine
