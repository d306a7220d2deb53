#include <benchmark/benchmark.h>

#include <string>

#include "core/GameServices.h"
#include "engine/Resources.h"
#include "engine/audio/AudioBackend.h"
#include "ui/AudioManager.h"
#include "ui/LanguageManager.h"

using namespace Out_Module;

namespace {

void LoadTexts(const char* language) {
    engine::Resources::SetRoot(VX_SOURCE_RESOURCES);
    Out_Module::GameServices::ResetForTests();
    LanguageManager::SetLanguageOverride(language);
    LanguageManager::SetPackBQuery([] { return true; });
    LanguageManager::Init();
}

// Start-up cost: read, parse and index the nine text tables.
void BM_LanguageInit(benchmark::State& state) {
    engine::Resources::SetRoot(VX_SOURCE_RESOURCES);
    for (auto _ : state) {
        Out_Module::GameServices::ResetForTests();
        LanguageManager::SetLanguageOverride("de");
        LanguageManager::Init();
    }
}
BENCHMARK(BM_LanguageInit)->Unit(benchmark::kMillisecond);

// A text lookup, as count-ups do every frame for the money format.
void BM_GetMultiLanguageByArea(benchmark::State& state) {
    LoadTexts("ja");
    for (auto _ : state) benchmark::DoNotOptimize(&LanguageManager::GetMultiLanguageByArea(LanguageAreaEnum::Money_Symbol));
}
BENCHMARK(BM_GetMultiLanguageByArea);

// Filling the money format into a reused buffer (no allocation once the buffer has grown).
void BM_FormatMoneyIntoBuffer(benchmark::State& state) {
    LoadTexts("en");
    const std::string& format = LanguageManager::GetMultiLanguageByArea(LanguageAreaEnum::Money_Symbol);
    std::string out;
    for (auto _ : state) {
        LanguageManager::FormatTo(out, format, "12,345.670");
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_FormatMoneyIntoBuffer);

// Lookup by English wording walks the current table.
void BM_GetMultiLanguageByEnglish(benchmark::State& state) {
    LoadTexts("fr");
    for (auto _ : state) benchmark::DoNotOptimize(&LanguageManager::GetMultiLanguageByEnglish("Yesterday's PT"));
}
BENCHMARK(BM_GetMultiLanguageByEnglish);

// A cached effect on a pool of idle players (the daub sound of every tap).
void BM_PlayOneShotCached(benchmark::State& state) {
    engine::Resources::SetRoot(VX_SOURCE_RESOURCES);
    double now = 0;
    engine::Audio::UseSilent([&] { return now; });
    Out_Module::GameServices::ResetForTests();
    for (int i = 0; i < 8; ++i) AudioManager::PlayOneShot(AudioPlayArea::ClickCardBingo);
    for (auto _ : state) {
        now += 10;
        benchmark::DoNotOptimize(AudioManager::PlayOneShot(AudioPlayArea::ClickCardBingo));
    }
    Out_Module::GameServices::ResetForTests();
    engine::Audio::UseSilent();
}
BENCHMARK(BM_PlayOneShotCached);

}  // namespace
