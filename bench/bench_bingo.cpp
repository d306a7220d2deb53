#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "PlayJson.h"

#include "bingo/CardGenerator.h"
#include "bingo/CardPlayRules.h"
#include "engine/Random.h"

namespace {
using namespace Out_Module;

int FixedCells(Reward reward) { return reward == Reward::Gold ? 5 : reward == Reward::Cash ? 4 : 0; }

// One play into reused storage, as the game panel generates play after play.
void BM_GeneratePlay(benchmark::State& state) {
    const int cards = static_cast<int>(state.range(0));
    CardGenerator generator(&FixedCells);
    CardGenerationResult play;
    engine::Random::Shared().Seed(42);
    for (auto _ : state) {
        generator.Generate(cards, play);
        benchmark::DoNotOptimize(play.ballNums.data());
    }
}
BENCHMARK(BM_GeneratePlay)->Arg(1)->Arg(2)->Arg(4);

// One play into newly made lists (the out-parameter form).
void BM_GeneratePlayNewLists(benchmark::State& state) {
    const int cards = static_cast<int>(state.range(0));
    CardGenerator generator(&FixedCells);
    engine::Random::Shared().Seed(42);
    for (auto _ : state) {
        std::vector<int> balls;
        std::vector<ColumnLists> fillers, noReward, withReward;
        auto grids = generator.RandomGenerateCardNumIntoNextPool(cards, balls, fillers, noReward, withReward);
        benchmark::DoNotOptimize(grids);
    }
}
BENCHMARK(BM_GeneratePlayNewLists)->Arg(1)->Arg(4);

// The line check after one open that completes nothing, for a plain cell (row and column) and a
// corner (row, column, diagonal and corners).
void BM_CheckBingo(benchmark::State& state) {
    const Vector2Int pos{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
    CardGenerator generator(&FixedCells);
    CardGenerationResult play;
    engine::Random::Shared().Seed(7);
    generator.Generate(4, play);
    CardPlayRules rules;
    rules.hooks.getRandomPigCash = [](int) { return 0; };
    rules.SetStartingData(play.cards);
    auto& card = rules.all_panel_cardItem_Datas[3];
    card[pos.x][pos.y].hasOpen = true;
    card[1][3].hasOpen = true;
    CardPlayRules::BingoCount = 0;
    for (auto _ : state) benchmark::DoNotOptimize(rules.CheckBingo(pos, 3));
}
BENCHMARK(BM_CheckBingo)->Args({1, 0})->Args({0, 0});

// What bingo-cards does per four-card play: generate it, write it as a JSON line into the reused buffer and
// out through stdio (to /dev/null here).
void BM_BingoCardsFourCardPlay(benchmark::State& state) {
    CardGenerator generator(&FixedCells);
    CardGenerationResult play;
    engine::Random::Shared().Seed(42);
    std::FILE* sink = std::fopen("/dev/null", "w");
    if (!sink) {
        state.SkipWithError("cannot open /dev/null");
        return;
    }
    static char buffer[1 << 16];
    std::setvbuf(sink, buffer, _IOFBF, sizeof buffer);
    std::string line;
    line.reserve(4096);
    for (auto _ : state) {
        line.clear();
        generator.Generate(4, play);
        bingo_cards::AppendPlayJson(line, play);
        std::fwrite(line.data(), 1, line.size(), sink);
    }
    std::fclose(sink);
}
BENCHMARK(BM_BingoCardsFourCardPlay);

// The JSON writing alone, of one four-card play.
void BM_BingoCardsFormatFourCardPlay(benchmark::State& state) {
    CardGenerator generator(&FixedCells);
    CardGenerationResult play;
    engine::Random::Shared().Seed(42);
    generator.Generate(4, play);
    std::string line;
    for (auto _ : state) {
        line.clear();
        bingo_cards::AppendPlayJson(line, play);
        benchmark::DoNotOptimize(line.data());
    }
    state.counters["bytes"] = static_cast<double>(line.size());
}
BENCHMARK(BM_BingoCardsFormatFourCardPlay);

}  // namespace
