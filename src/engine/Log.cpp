/*
 * Builds one spdlog logger with two sinks and holds the atomic switches that decide what each sink
 * does with a message. The stderr sink follows gEnabled and the capture sink follows gCapturing,
 * so tests can read messages while output is off. Init settles whether output is forced on, and
 * later SetEnabled calls are weighed against that.
 */
#include "engine/Log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/AppIdentity.h"

namespace engine {
namespace {

// Starts true, so messages logged before Init still reach stderr.
std::atomic<bool> gEnabled{true};
std::atomic<bool> gForced{false};
std::atomic<bool> gCapturing{false};

// Keeps the formatted message texts while a test captures.
class CaptureSink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    std::vector<std::string> Messages() {
        std::lock_guard lock(mutex_);
        return messages_;
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        messages_.clear();
    }

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        // Keeps only the payload, without time or level, so tests compare the bare message.
        // base_sink already holds mutex_ here, so it must not be locked again.
        if (gCapturing) messages_.emplace_back(msg.payload.data(), msg.payload.size());
    }
    void flush_() override {}

private:
    std::vector<std::string> messages_;
};

// Writes to stderr only while output is on; capture sees every message either way.
class GatedStderrSink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    GatedStderrSink() : inner_(std::make_shared<spdlog::sinks::stderr_color_sink_mt>()) {}

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        if (gEnabled) inner_->log(msg);
    }
    void flush_() override { inner_->flush(); }

private:
    std::shared_ptr<spdlog::sinks::stderr_color_sink_mt> inner_;
};

std::shared_ptr<CaptureSink>& Capture() {
    static auto sink = std::make_shared<CaptureSink>();
    return sink;
}

bool EnvWantsLog() {
    const std::string& prefix = AppIdentity::Current().environmentPrefix;
    if (prefix.empty()) return false;
    const char* v = std::getenv((prefix + "LOG").c_str());
    // Unset, empty and exactly "0" mean off; any other text, even "false", turns the log on.
    return v && *v && std::strcmp(v, "0") != 0;
}

}  // namespace

spdlog::logger& Log::Logger() {
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto l = std::make_shared<spdlog::logger>(
            "vexoria", spdlog::sinks_init_list{std::make_shared<GatedStderrSink>(), Capture()});
        l->set_level(spdlog::level::trace);
        l->set_pattern("[%H:%M:%S.%e] [%l] %v");
        return l;
    }();
    return *logger;
}

void Log::Init(bool forceOn) {
    gForced = forceOn || EnvWantsLog();
    gEnabled = gForced.load();
    Logger();
}

// After Init(true), SetEnabled(false) still leaves gEnabled true.
void Log::SetEnabled(bool enabled) { gEnabled = enabled || gForced; }
bool Log::Enabled() { return gEnabled; }
bool Log::ForcedOn() { return gForced; }
bool Log::Capturing() { return gCapturing; }

void Log::StartCapture() {
    Capture()->Clear();
    gCapturing = true;
}

void Log::StopCapture() {
    // The flag drops first: Clear then waits for the sink's mutex, so a message being stored at
    // that moment is wiped and none can follow it.
    gCapturing = false;
    Capture()->Clear();
}

std::vector<std::string> Log::Captured() { return Capture()->Messages(); }

bool Log::CapturedContains(std::string_view text) {
    const auto messages = Captured();
    return std::any_of(messages.begin(), messages.end(),
                       [&](const std::string& m) { return m.find(text) != std::string::npos; });
}

}  // namespace engine
