#include <gtest/gtest.h>

#include <sqlite3.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/GameServices.h"
#include "core/SaveManager.h"
#include "engine/Clock.h"
#include "engine/SqliteKeyValueStore.h"
#include "support/GameProcess.h"

// The real game on a real save file, killed with SIGKILL at random moments while it saves again and again:
// after every kill the file holds either the record of the last finished save or the one being written, and
// the next launch loads it — never a damaged text, never a lost record, never a fresh player.

namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

constexpr const char* kNow = "2026-05-01 09:30:00";

// A long-time player's record: a full friend list and leaderboard.
void StoreFullRecord(const fs::path& file) {
    engine::Clock::Install(
        std::make_shared<engine::ManualClock>(engine::DateTime::FromCivil(2026, 5, 1, 9, 30)));
    {
        engine::SqliteKeyValueStore store(file);
        using Out_Module::SaveManager;
        Out_Module::GameServices::ResetForTests();
        SaveManager::SetStore(&store);
        SaveManager::Init();
        Out_Module::SaveData& d = *SaveManager::saveData;
        d.user_name = "Player 4821";
        d.friendData.hasGet = true;
        d.friendData.user_total = 1234.5;
        for (int i = 0; i < 50; ++i)
            d.friendData.two_user_list.push_back({1000 + i, 1.25 * i, i % 2 + 1,
                                                  "Friend " + std::to_string(i), i % 30,
                                                  "2026-04-0" + std::to_string(i % 9 + 1), 10.5 * i});
        d.rankTop10 = std::vector<Out_Module::RankItemData>();
        for (int j = 0; j < 10; ++j)
            d.rankTop10->emplace_back(1001 + j, "Rival " + std::to_string(j), 40 * (2 * j + 1));
        SaveManager::Save();
        Out_Module::GameServices::ResetForTests();
    }
    engine::Clock::Install(nullptr);
}

// The record text (its friend data from the key of its own, when there is one) and the number of damaged
// copies in the save file, read as the next launch would.
std::pair<std::string, int> ReadSave(const fs::path& file) {
    sqlite3* db = nullptr;
    std::pair<std::string, int> result{"", 0};
    std::string friends;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return result;
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "select key, value from kv", -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            if (key == "bingoData")
                result.first = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
            else if (key == "bingoFriendData")
                friends = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
            else if (key.rfind("bingoData.damaged", 0) == 0)
                ++result.second;
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    if (!friends.empty()) {
        Json record = Json::parse(result.first, nullptr, false);
        if (record.is_object()) record["friendData"] = Json::parse(friends, nullptr, false);
        result.first = record.dump();
    }
    return result;
}

// The complete JSON lines the game printed (a line cut off by the kill is dropped).
std::vector<Json> PrintedRecords(const std::string& out) {
    std::vector<Json> records;
    std::size_t start = 0;
    for (std::size_t end; (end = out.find('\n', start)) != std::string::npos; start = end + 1) {
        Json j = Json::parse(out.substr(start, end - start), nullptr, false);
        if (j.is_object()) records.push_back(std::move(j));
    }
    return records;
}

struct KillReport {
    int kills = 0;
    int savesSeen = 0;  // records printed before the kills, summed
};

// Launches, saves continually and kills the game `kills` times on one save file.
KillReport KillWhileSaving(const vxtest::TempDir& dir, int worker, int kills, unsigned seed) {
    const fs::path data = dir.path / ("data" + std::to_string(worker));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMs(0, 120);

    // Each round grants a gold coin, prints the record it is about to save, then saves it (focus loss).
    std::string script = "frames 1\nrecord\n";
    for (int i = 0; i < 1200; ++i) script += "grant Gold 1\nrecord\nfocus lost\n";

    KillReport report;
    Json lastStored = Json::parse(ReadSave(data / "player.db").first);
    for (int k = 0; k < kills; ++k) {
        std::vector<Json> printed;
        {
            vxtest::LiveGame game(data, {"--headless", "--script", "-", "--seed", "1", "--now", kNow,
                                         "--data-dir", data.string()});
            std::thread feeder([&game, &script] { game.Send(script); });
            const bool started = game.WaitForLines(1, 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
            game.Signal(SIGKILL);
            // The feeder's writes fail once the game is gone; its input is closed only after that.
            feeder.join();
            game.Wait();
            EXPECT_TRUE(started) << game.Err();
            if (!started) return report;
            printed = PrintedRecords(game.Out());
        }
        ++report.kills;
        report.savesSeen += static_cast<int>(printed.size());

        const auto [text, damaged] = ReadSave(data / "player.db");
        EXPECT_EQ(damaged, 0) << "kill " << k << ": a damaged copy was kept";
        const Json stored = Json::parse(text, nullptr, false);
        EXPECT_TRUE(stored.is_object()) << "kill " << k << ": the save is not a record";
        if (!stored.is_object()) return report;

        // The launch's first line is the record it loaded: what the previous kill left, proving it loads.
        EXPECT_FALSE(printed.empty());
        if (printed.empty()) return report;
        EXPECT_EQ(printed.front()["gold"], lastStored["gold"])
            << "kill " << k << ": the next launch lost the record";
        EXPECT_EQ(printed.front()["friendData"]["two_user_list"].size(), 50u);

        // Stored is the last printed record (its save finished) or the one before it (the save under way).
        const std::size_t n = printed.size();
        const bool isLast = stored == printed[n - 1];
        const bool isPrevious = n >= 2 && stored == printed[n - 2];
        EXPECT_TRUE(isLast || isPrevious) << "kill " << k << ": stored gold " << stored["gold"]
                                          << ", last printed " << printed[n - 1]["gold"];
        lastStored = stored;
    }
    return report;
}

TEST(CrashSafeSave, KilledWhileSavingTheSaveIsAlwaysTheLastOrTheNextRecord) {
    vxtest::TempDir dir;
    // Writing a script to a killed game must fail with an error, not end the test process.
    std::signal(SIGPIPE, SIG_IGN);
    constexpr int kWorkers = 4;
    constexpr int kKillsEach = 50;
    std::vector<KillReport> reports(kWorkers);
    // The record is written in this process through the game core's statics, so before any thread starts.
    for (int w = 0; w < kWorkers; ++w) {
        fs::create_directories(dir.path / ("data" + std::to_string(w)));
        StoreFullRecord(dir.path / ("data" + std::to_string(w)) / "player.db");
    }
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w)
        workers.emplace_back([&, w] { reports[w] = KillWhileSaving(dir, w, kKillsEach, 9000u + w); });
    for (auto& t : workers) t.join();

    int kills = 0, saves = 0;
    for (const auto& r : reports) {
        kills += r.kills;
        saves += r.savesSeen;
    }
    std::printf(
        "crash-safe save: %d kills with SIGKILL, %d records printed before the kills, every save intact\n",
        kills, saves);
    EXPECT_EQ(kills, kWorkers * kKillsEach);
}

}  // namespace
