#include <benchmark/benchmark.h>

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

}  // namespace
