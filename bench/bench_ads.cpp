/*
 * Times what one ad request costs inside AdsManager, apart from the ad itself. Two benchmarks
 * share Setup, whose ReadySdk reports every ad as loaded and only counts the shows, so
 * GameManager::isWatchAd has to be cleared by hand between requests. The last one uses
 * DesktopAdSdk, whose ads move on only as the FrameLoop advances, so frames run between its
 * requests.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "core/GameServices.h"
#include "ads/AdsManager.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "core/SaveManager.h"
#include "engine/Clock.h"
#include "engine/FrameLoop.h"
#include "engine/Log.h"
#include "engine/MemoryKeyValueStore.h"
#include "engine/Resources.h"
#include "engine/ads/AdSdk.h"
#include "engine/ads/DesktopAdSdk.h"

using namespace Out_Module;

namespace {

// An SDK whose ads are always loaded and whose show costs nothing, so the manager's own work is measured.
class ReadySdk final : public engine::AdSdk {
public:
    void Initialize(std::string, std::function<void()>) override {}
    bool IsInitialized() const override { return true; }
    // The callbacks are dropped, so this SDK never reports an ad as closed or rewarded.
    void SetCallbacks(engine::AdKind, engine::AdCallbacks) override {}
    void Load(engine::AdKind, std::string_view) override {}
    bool IsReady(engine::AdKind, std::string_view) const override { return true; }
    void Show(engine::AdKind, std::string_view, std::string_view placement) override {
        benchmark::DoNotOptimize(placement.data());
        ++shows;
    }
    long shows = 0;
};

struct Setup {
    engine::MemoryKeyValueStore store;
    engine::FrameLoop loop;
    ReadySdk sdk;
    // Declared last so that it is destroyed first, while the sdk and loop it was built on still
    // exist.
    std::unique_ptr<AdsManager> ads;

    Setup() {
        engine::Log::Init(false);
        engine::Resources::SetRoot(VX_SOURCE_RESOURCES);
        engine::Clock::Install(std::make_shared<engine::ManualClock>(engine::DateTime::FromCivil(2024, 5, 10, 12)));
        Out_Module::GameServices::ResetForTests();
        SaveManager::SetStore(&store);
        SaveManager::Init();
        GameManager::SaveData().isLockInterstialAd = false;
        ads = std::make_unique<AdsManager>(sdk, AdsManager::Config{"key", "rv", "iv"}, loop);
        // Warm: the stored description and callbacks have their room.
        ads->ShowRewardVideo([] {}, 1, "转盘,获得奖励:金币");
        GameManager::isWatchAd = false;
    }
};

void BM_ShowRewardVideoOnAReadyAd(benchmark::State& state) {
    Setup s;
    int paid = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(s.ads->ShowRewardVideo([&paid] { ++paid; }, 1, "转盘,获得奖励:金币"));
        // The ad closes before the next request, as a player's would.
        GameManager::isWatchAd = false;
    }
    benchmark::DoNotOptimize(paid);
    // Setup's warm-up request goes through the same counter: if every request reaches Show, 1000
    // iterations report 1001.
    state.counters["shows"] = static_cast<double>(s.sdk.shows);
}
BENCHMARK(BM_ShowRewardVideoOnAReadyAd);

void BM_ShowInterstialAdOnAReadyAd(benchmark::State& state) {
    Setup s;
    int called = 0;
    for (auto _ : state) {
        // Put back before each request, so that no iteration depends on a time left by the one
        // before.
        s.ads->interstialLasttime = -100.0f;
        s.ads->ShowInterstialAd([&called] { ++called; }, "放弃多倍奖励Gold");
        GameManager::isWatchAd = false;
    }
    benchmark::DoNotOptimize(called);
    state.counters["shows"] = static_cast<double>(s.sdk.shows);
}
BENCHMARK(BM_ShowInterstialAdOnAReadyAd);

// The same through the desktop stand-in SDK, which starts the ad's task: the cost a desktop player's press has.
void BM_ShowRewardVideoOnTheDesktopStandIn(benchmark::State& state) {
    engine::MemoryKeyValueStore store;
    Out_Module::GameServices::ResetForTests();
    SaveManager::SetStore(&store);
    SaveManager::Init();
    engine::FrameLoop loop;
    engine::DesktopAdSdk sdk(loop);
    sdk.SetLoadSeconds(0);
    sdk.SetShowSeconds(0);
    AdsManager ads(sdk, AdsManager::Config{"key", "rv", "iv"}, loop);
    ads.Start();
    // The first ad needs frames to load; with zero load seconds, three are run before the loop's
    // first IsReady check.
    loop.AdvanceFrames(3, 0.02);
    int paid = 0;
    for (auto _ : state) {
        if (!ads.Rewarded().IsReady()) state.SkipWithError("no ad loaded");
        benchmark::DoNotOptimize(ads.ShowRewardVideo([&paid] { ++paid; }, 1, "转盘,获得奖励:金币"));
        state.PauseTiming();
        // The stand-in plays out and the next one loads.
        loop.AdvanceFrames(4, 0.02);
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(paid);
}
// The count is fixed because the library otherwise raises it until the timed part is long enough,
// and each iteration also runs four untimed frames, 80,000 in all here.
BENCHMARK(BM_ShowRewardVideoOnTheDesktopStandIn)->Iterations(20000);

}  // namespace
