/*
 * Loads, shows and reloads one kind of ad through the SDK: a reported failure raises a count, the
 * count sets the wait, and a task on the shared runner then loads again.
 */
#include "ads/AdUnitLoader.h"

#include <algorithm>
#include <utility>

#include "engine/Log.h"

namespace Out_Module {

void AdUnitLoader::Initialize(std::string unit_id, engine::AdCallbacks callbacks) {
    adUnitId = std::move(unit_id);
    // Registered before the first load, so that its result finds the handlers.
    sdk_.SetCallbacks(kind_, std::move(callbacks));
    Load();
}

void AdUnitLoader::Load() { sdk_.Load(kind_, adUnitId); }

bool AdUnitLoader::IsReady() const { return sdk_.IsReady(kind_, adUnitId); }

void AdUnitLoader::Show(const std::string& placement) { sdk_.Show(kind_, adUnitId, placement); }

// Clamping before the shift keeps a long run of failures from overflowing it: attempt 3 gives 8 s,
// attempt 9 still 64 s.
double AdUnitLoader::RetryDelaySeconds(int attempt) {
    return static_cast<double>(1 << std::clamp(attempt, 0, MaxRetryExponent));
}

engine::Task AdUnitLoader::RetryLoad(double seconds) {
    co_await engine::WaitRealSeconds{seconds};
    Load();
}

void AdUnitLoader::LoadSucceeded() { retryAttempt = 0; }

void AdUnitLoader::LoadFailed(const engine::AdError& error, std::string_view what) {
    ++retryAttempt;
    const double delay = RetryDelaySeconds(retryAttempt);
    engine::Log::Info("ads: {} load failed ({}); retrying in {} s", what, error.code, delay);
    runner_.Stop(retryTaskName_);
    runner_.Start(std::string(retryTaskName_), RetryLoad(delay));
}

}  // namespace Out_Module
