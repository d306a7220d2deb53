#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

#include "config/ConfigManager.h"
#include "core/GameServices.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "core/PendingClaims.h"
#include "core/SaveManager.h"
#include "engine/Clock.h"
#include "engine/FrameLoop.h"
#include "engine/SqliteKeyValueStore.h"
#include "engine/Log.h"
#include "engine/MemoryKeyValueStore.h"
#include "engine/Resources.h"

using namespace Out_Module;

namespace {

// A long-time player's record: a full friend list and leaderboard, a used dice board.
void PrepareFullRecord(engine::KeyValueStore& store) {
    static bool once = [] {
        engine::Log::Init(false);
        engine::Resources::SetRoot(VX_SOURCE_RESOURCES);
        engine::Clock::Install(std::make_shared<engine::ManualClock>(engine::DateTime::FromCivil(2024, 5, 10, 12)));
        return true;
    }();
    (void)once;
    Out_Module::GameServices::ResetForTests();
    SaveManager::SetStore(&store);
    SaveManager::Init();
    SaveData& d = *SaveManager::saveData;
    d.user_name = "Player 4821";
    d.uuid = "4f0c2a9e-77b1-4d0e-9a51-0c3f1a2b7d64";
    d.friendData.hasGet = true;
    d.friendData.user_total = 1234.5;
    for (int i = 0; i < 50; ++i)
        d.friendData.two_user_list.push_back(
            {1000 + i, 1.25 * i, i % 2 + 1, "Friend " + std::to_string(i), i % 30, "2024-05-0" + std::to_string(i % 9 + 1), 10.5 * i});
    d.rankTop10 = std::vector<RankItemData>();
    for (int j = 0; j < 10; ++j) d.rankTop10->emplace_back(1001 + j, "Rival " + std::to_string(j), 40 * (2 * j + 1));
    for (int i = 0; i < 9; ++i) d.mini_Dice_Grids[static_cast<std::size_t>(i)] = Mini_Dice_GridType::Old;
    SaveManager::Save();
}

void BM_SaveFullRecord(benchmark::State& state) {
    engine::MemoryKeyValueStore store;
    PrepareFullRecord(store);
    for (auto _ : state) {
        SaveManager::Save();
        benchmark::ClobberMemory();
    }
    state.counters["bytes"] = static_cast<double>(store.Get(SaveManager::SaveKey)->size());
    SaveManager::SetStore(nullptr);
}
BENCHMARK(BM_SaveFullRecord)->Unit(benchmark::kMicrosecond);

void BM_InitFullRecord(benchmark::State& state) {
    engine::MemoryKeyValueStore store;
    PrepareFullRecord(store);
    for (auto _ : state) {
        // A new game lifetime on the same store, the configuration read already (as at start-up).
        state.PauseTiming();
        Out_Module::GameServices::ResetForTests();
        SaveManager::SetStore(&store);
        benchmark::DoNotOptimize(Out_Module::ConfigManager::ConfigAsset());
        benchmark::DoNotOptimize(Out_Module::ConfigManager::RobotNameList());
        benchmark::DoNotOptimize(Out_Module::ConfigManager::MiniConfigAsset());
        benchmark::DoNotOptimize(Out_Module::ConfigManager::ABTestAsset());
        state.ResumeTiming();
        SaveManager::Init();
        benchmark::DoNotOptimize(SaveManager::saveData.get());
    }
    SaveManager::SetStore(nullptr);
}
BENCHMARK(BM_InitFullRecord)->Unit(benchmark::kMicrosecond);

// A frame in which the game asks for a save (cards spent, a play ended): the full record is serialised and
// written to a real save file at the frame's end. The frame itself does nothing else.
void BM_FrameWithRequestedSaveToFile(benchmark::State& state) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("vx_bench_save_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    {
        engine::SqliteKeyValueStore store(dir / "player.db");
        PrepareFullRecord(store);
        engine::FrameLoop loop;
        SaveManager::AttachFrameLoop(loop);
        int gold = 0;
        for (auto _ : state) {
            SaveManager::saveData->gold = ++gold;
            SaveManager::RequestSave();
            loop.Advance(1.0 / 60.0);
        }
        state.counters["saves"] = static_cast<double>(SaveManager::SavesWritten());
        SaveManager::DetachFrameLoop();
        SaveManager::SetStore(nullptr);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FrameWithRequestedSaveToFile)->Unit(benchmark::kMicrosecond);

// The same frame's save when the record's text changes length (a name edited, a balance gaining a digit):
// SQLite then rewrites the value's pages instead of overwriting them in place. A pending claim joining or
// leaving the record is such a save.
void BM_FrameWithRequestedSaveOfAResizedRecordToFile(benchmark::State& state) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("vx_bench_resized_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    {
        engine::SqliteKeyValueStore store(dir / "player.db");
        PrepareFullRecord(store);
        engine::FrameLoop loop;
        SaveManager::AttachFrameLoop(loop);
        SaveData& d = *SaveManager::saveData;
        bool longer = false;
        for (auto _ : state) {
            longer = !longer;
            d.user_name = longer ? "Player 48210" : "Player 4821";
            SaveManager::RequestSave();
            loop.Advance(1.0 / 60.0);
        }
        state.counters["saves"] = static_cast<double>(SaveManager::SavesWritten());
        SaveManager::DetachFrameLoop();
        SaveManager::SetStore(nullptr);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FrameWithRequestedSaveOfAResizedRecordToFile)->Unit(benchmark::kMicrosecond);

// A frame in which a claim panel shows a prize whose price was just paid (a key spent on a key box): the
// pending claim joins the full record and both are written to a real save file at the frame's end; every
// other frame the prize is credited and the claim leaves the record in the same save.
void BM_FrameWithPendingClaimSaveToFile(benchmark::State& state) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("vx_bench_claim_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    {
        engine::SqliteKeyValueStore store(dir / "player.db");
        PrepareFullRecord(store);
        engine::FrameLoop loop;
        SaveManager::AttachFrameLoop(loop);
        SaveData& d = *SaveManager::saveData;
        d.key = 3;
        int claim = 0;
        for (auto _ : state) {
            if (claim == 0) {
                d.key -= 1;
                claim = PendingClaims::Open(PanelType::GetSingleRewardPanel, PanelType::DrawBoxPanel,
                                            Reward::PlayBingoTicket, 2);
            } else {
                d.cardNum += 2;
                d.key += 1;
                PendingClaims::Close(claim, true);
                claim = 0;
            }
            loop.Advance(1.0 / 60.0);
        }
        state.counters["saves"] = static_cast<double>(SaveManager::SavesWritten());
        SaveManager::DetachFrameLoop();
        SaveManager::SetStore(nullptr);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FrameWithPendingClaimSaveToFile)->Unit(benchmark::kMicrosecond);


// The autosave's once-a-second look at an unchanged full record (serialise and compare, nothing written).
void BM_AutosaveCheckOfAnUnchangedRecord(benchmark::State& state) {
    engine::MemoryKeyValueStore store;
    PrepareFullRecord(store);
    engine::FrameLoop loop;
    SaveManager::AttachFrameLoop(loop);
    loop.Advance(SaveManager::AutoSaveInterval);  // past the interval: every 1 s frame below checks
    for (auto _ : state) loop.Advance(SaveManager::AutoSaveCheckInterval);
    SaveManager::DetachFrameLoop();
    SaveManager::SetStore(nullptr);
}
BENCHMARK(BM_AutosaveCheckOfAnUnchangedRecord)->Unit(benchmark::kMicrosecond);

// A record with 5,000 friends from the service (about 690 KB of friend data) in a real save file, past the
// autosave interval. Range 0: every frame autosaves a record changed elsewhere (a balance); 1: the frame's
// once-a-second look finds it unchanged. The friend data itself does not change.
void BM_AutosaveFrameWith5000Friends(benchmark::State& state) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("vx_bench_friends_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    {
        engine::SqliteKeyValueStore store(dir / "player.db");
        PrepareFullRecord(store);
        auto& friends = SaveManager::saveData->friendData.two_user_list;
        for (int i = static_cast<int>(friends.size()); i < 5000; ++i)
            friends.push_back({1000 + i % 40, 1.25 * i, i % 2 + 1, "Friend " + std::to_string(i), i % 30,
                               "2024-05-0" + std::to_string(i % 9 + 1), 10.5 * i});
        SaveManager::Save();
        engine::FrameLoop loop;
        SaveManager::AttachFrameLoop(loop);
        const bool changed = state.range(0) == 0;
        const double step = changed ? SaveManager::AutoSaveInterval : SaveManager::AutoSaveCheckInterval;
        loop.Advance(SaveManager::AutoSaveInterval);
        const std::uint64_t before = SaveManager::SavesWritten();
        int gold = 0;
        for (auto _ : state) {
            if (changed) SaveManager::saveData->gold = ++gold;
            loop.Advance(step);
        }
        state.counters["saves"] = static_cast<double>(SaveManager::SavesWritten() - before);
        SaveManager::DetachFrameLoop();
        SaveManager::SetStore(nullptr);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_AutosaveFrameWith5000Friends)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
