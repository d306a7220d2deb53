/*
 * Records analytics events locally: each accepted one goes to the log, to a bounded queue and, if
 * a path is set, to a size-limited file. Configure must succeed before Start, and Start must run
 * before TrackEvent, because each step checks a flag set by the one before. Attribution and
 * advertising-id answers come from short tasks on the runner, while event tracking finishes within
 * the call.
 */
#include "engine/attribution/DesktopAttributionSdk.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Settings.h"

namespace engine {

DesktopAttributionSdk::DesktopAttributionSdk(FrameLoop& loop) : runner_(loop) {}

void DesktopAttributionSdk::Configure(std::string appToken, AttributionEnvironment environment) {
    if (started_) {
        Log::Warn("attribution: already started; the new configuration is ignored");
        return;
    }
    // An empty token returns before anything is assigned, so an earlier valid configuration stays
    // in force.
    if (appToken.empty()) {
        Log::Error("attribution: no app token is set; the SDK stays unconfigured");
        return;
    }
    appToken_ = std::move(appToken);
    environment_ = environment;
    configured_ = true;
    // The app token is a secret and is never logged.
    Log::Info("attribution: configured for the {} environment", AttributionEnvironmentName(environment));
}

void DesktopAttributionSdk::SetAttributionChangedCallback(std::function<void(const Attribution&)> callback) {
    attributionChanged_ = std::move(callback);
}

void DesktopAttributionSdk::Start() {
    if (!configured_) {
        Log::Error("attribution: start refused: the SDK is not configured");
        return;
    }
    // A repeated Start does nothing, so the attribution task is launched once per object.
    if (started_) return;
    started_ = true;
    Log::Info("attribution: started (desktop, events stay on this machine)");
    runner_.Start("attribution", ReportAttributionTask());
}

Task DesktopAttributionSdk::ReportAttributionTask() {
    // The setting is read when the task runs, not when Start is called.
    const std::string& network = Settings::Get("attribution_network");
    attribution_.network = network.empty() ? "Organic" : network;
    Log::Info("attribution: network '{}'", attribution_.network);
    if (attributionChanged_) {
        // The copy keeps the running function alive if it calls SetAttributionChangedCallback and
        // so replaces the member.
        auto callback = attributionChanged_;
        callback(attribution_);
    }
    co_return;
}

bool DesktopAttributionSdk::TrackEvent(std::string_view eventToken, const CallbackParameters& parameters) {
    if (!started_) {
        Log::Error("attribution: event '{}' refused: the SDK has not been started", eventToken);
        return false;
    }
    if (eventToken.empty()) {
        Log::Error("attribution: an event without a token was refused");
        return false;
    }
    // This text is for the log alone; the queue and the file receive the parameters as passed,
    // without LoggedValue's shortening.
    std::string text;
    for (const auto& [key, value] : parameters) {
        if (!text.empty()) text += ", ";
        text += key;
        text += '=';
        text += LoggedValue(value);
    }
    Log::Info("attribution: event '{}' {{{}}}", eventToken, text);
    TrackedEvent event{Clock::Current().Now().ToIsoString(), std::string(eventToken), parameters};
    // The file is written first because the next line moves the event's contents away.
    if (!eventFile_.empty()) AppendToFile(event);
    events_.push_back(std::move(event));
    while (events_.size() > capacity_) events_.pop_front();
    return true;
}

void DesktopAttributionSdk::SetEventFile(std::filesystem::path file) {
    eventFile_ = std::move(file);
    // A new path gets its own first warning.
    fileWarned_ = false;
    if (eventFile_.empty() || !eventFile_.has_parent_path()) return;
    std::error_code ec;
    // The error is not reported here; if the folder is still missing, the write in AppendToFile
    // fails and warns.
    std::filesystem::create_directories(eventFile_.parent_path(), ec);
}

std::filesystem::path DesktopAttributionSdk::RotatedFile(const std::filesystem::path& file) {
    std::filesystem::path rotated = file;
    // Only the last extension is split off: "a.b.jsonl" becomes "a.b.1.jsonl".
    rotated.replace_filename(file.stem().string() + ".1" + file.extension().string());
    return rotated;
}

std::string DesktopAttributionSdk::EventLine(const TrackedEvent& event) {
    nlohmann::ordered_json params = nlohmann::ordered_json::array();
    // Pairs in an array keep the order and any repeated keys, which an object would not.
    for (const auto& [key, value] : event.parameters) params.push_back({key, value});
    nlohmann::ordered_json line;
    line["time"] = event.time;
    line["token"] = event.token;
    line["params"] = std::move(params);
    // Replacement characters instead of an exception: a parameter is outside text and may be broken UTF-8.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string DesktopAttributionSdk::LoggedValue(std::string_view value) {
    // A link's query and fragment may hold codes or e-mail addresses: the log keeps the link without them.
    const std::size_t scheme = value.find(':');
    // Anything with a non-empty run of scheme characters before its first colon counts as a link,
    // so "12:30" does too, but it has nothing to cut and stays whole.
    const bool link = scheme != std::string_view::npos && scheme > 0 &&
                      std::all_of(value.begin(), value.begin() + static_cast<std::ptrdiff_t>(scheme), [](char c) {
                          // The cast is needed because isalnum is undefined for negative char
                          // values.
                          return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
                      });
    if (!link) return std::string(value);
    // Whichever mark comes first ends the kept part: "app:open?id=7" and "app:open#top" both
    // become "app:open?…".
    const std::size_t cut = value.find_first_of("?#");
    if (cut == std::string_view::npos) return std::string(value);
    return std::string(value.substr(0, cut)) + "?…";
}

void DesktopAttributionSdk::AppendToFile(const TrackedEvent& event) {
    std::string line = EventLine(event) + "\n";
    if (line.size() > maxEventFileBytes_) {
        // One event larger than the whole file would leave both files over their bound: it is kept without
        // its parameters, marked so.
        TrackedEvent shortened{event.time, event.token, {{"omitted", "parameters larger than the event file"}}};
        line = EventLine(shortened) + "\n";
        // If even the shortened line does not fit, the event is left out of the file but still
        // reaches the queue.
        if (line.size() > maxEventFileBytes_) return;
    }
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(eventFile_, ec);
    // A missing file sets the error code and skips rotation, since the append below creates it.
    // Reaching the limit exactly is allowed: with a limit of 100 and 80 bytes present, a 20-byte
    // line is appended and a 21-byte line rotates first.
    if (!ec && size > 0 && size + line.size() > maxEventFileBytes_) {
        std::filesystem::rename(eventFile_, RotatedFile(eventFile_), ec);
        if (ec) {
            // The file stays bounded even when it cannot be moved: it starts over.
            Log::Warn("attribution: could not rotate the event file ({}); it starts over", ec.message());
            // Opening the temporary stream empties the file, and it closes again at the end of the
            // statement.
            std::ofstream(eventFile_, std::ios::trunc | std::ios::binary);
        }
    }
    std::ofstream out(eventFile_, std::ios::app | std::ios::binary);
    out << line;
    // Flushing pushes buffered bytes out now, so a failed write shows in the stream state tested
    // next.
    out.flush();
    if (!out) {
        if (!fileWarned_) Log::Warn("attribution: could not write the event file {}", eventFile_.string());
        fileWarned_ = true;
        return;
    }
    // A successful write re-arms the warning for the next failure.
    fileWarned_ = false;
}

void DesktopAttributionSdk::SetCapacity(std::size_t capacity) {
    // The minimum of 1 means the newest event survives trimming.
    capacity_ = std::max<std::size_t>(capacity, 1);
    while (events_.size() > capacity_) events_.pop_front();
}

void DesktopAttributionSdk::RequestAdvertisingId(std::function<void(const AdvertisingId&)> callback) {
    runner_.Start("advertising-id", AdvertisingIdTask(std::move(callback)));
}

// The callback is taken by value so the coroutine frame owns it after RequestAdvertisingId has
// returned.
Task DesktopAttributionSdk::AdvertisingIdTask(std::function<void(const AdvertisingId&)> callback) {
    // A desktop has no advertising identifier: an empty id with tracking off, which is not an error.
    if (callback) callback(AdvertisingId{});
    co_return;
}

}  // namespace engine
