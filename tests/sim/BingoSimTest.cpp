#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "EconomyReport.h"
#include "core/Enums.h"
#include "core/SaveData.h"
#include "engine/JsonMapper.h"
#include "support/EditedResources.h"
#include "support/GameProcess.h"

// The economy simulator run from outside as a designer runs it: its JSON lines, its table, its memory.

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using vxtest::Quote;
using vxtest::Slurp;
using vxtest::TempDir;

struct SimRun {
    int status = -1;
    std::string out;
    std::string err;
    std::vector<Json> plays;
};

SimRun RunSim(const TempDir& dir, const std::string& args) {
    SimRun run;
#ifdef VX_BINGO_SIM_EXECUTABLE
    const fs::path out = dir.path / "sim_out.txt", err = dir.path / "sim_err.txt";
    const std::string command =
        Quote(VX_BINGO_SIM_EXECUTABLE) + " " + args + " >" + Quote(out.string()) + " 2>" + Quote(err.string());
    const int raw = std::system(command.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = Slurp(out);
    run.err = Slurp(err);
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line.front() == '{') run.plays.push_back(Json::parse(line));
#else
    (void)dir;
    (void)args;
#endif
    return run;
}

// Standard error without the wall-time line, which is the one thing that changes from run to run.
std::string WithoutWallTime(const std::string& err) {
    return std::regex_replace(err, std::regex("bingo-sim: [0-9]+ plays in [^\n]*\n"), "");
}

// A play's line without its times (which follow the frame length).
Json WithoutTimes(Json play) {
    play.erase("seconds");
    play.erase("waitSeconds");
    return play;
}

// A designer's copy of the game's resources in which only Config.json is edited.
fs::path EditedResources(const TempDir& dir, const std::function<void(Json&)>& edit) {
    return vxtest::ResourcesWithEditedConfig(VX_SOURCE_RESOURCES, dir.path, edit);
}

class BingoSim : public testing::Test {
protected:
    void SetUp() override {
#ifndef VX_BINGO_SIM_EXECUTABLE
        GTEST_SKIP() << "bingo-sim is not built with these tests";
#endif
    }
    TempDir dir;
};

TEST_F(BingoSim, OneSeedGivesTheSameRunTwiceAndAnotherSeedAnotherRun) {
    const std::string args = "--plays 12 --cards 2 --pack B --frame 0.25 --seed ";
    const SimRun first = RunSim(dir, args + "5");
    const SimRun second = RunSim(dir, args + "5");
    const SimRun other = RunSim(dir, args + "6");
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(first.plays.size(), 12u) << first.out;
    EXPECT_EQ(second.out, first.out);
    EXPECT_EQ(WithoutWallTime(second.err), WithoutWallTime(first.err));
    EXPECT_NE(WithoutWallTime(first.err).find("per play"), std::string::npos) << first.err;
    EXPECT_NE(other.out, first.out);
}

// Recorded runs at phone frames: speeding the simulator up must not change a single byte of what it reports.
TEST_F(BingoSim, ReproducesTheRecordedRunsByteForByte) {
    struct Recorded {
        const char* args;
        const char* name;
    };
    const Recorded runs[] = {
        {"--plays 20 --cards 4 --seed 7", "plays20_cards4_seed7"},
        {"--plays 40 --cards 1 --seed 11", "plays40_cards1_seed11"},
    };
    const fs::path fixtures = fs::path(VX_SIM_FIXTURES);
    for (const Recorded& recorded : runs) {
        SCOPED_TRACE(recorded.args);
        const SimRun run = RunSim(dir, recorded.args);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, Slurp(fixtures / (std::string(recorded.name) + ".jsonl")));
        EXPECT_EQ(WithoutWallTime(run.err), Slurp(fixtures / (std::string(recorded.name) + ".summary")));
    }
}

TEST_F(BingoSim, ItsTotalsAgreeWithThePlayerRecordAtTheEnd) {
    const fs::path recordFile = dir.path / "record.json";
    const SimRun run = RunSim(dir, "--plays 30 --seed 9 --pack B --frame 0.25 --record " + Quote(recordFile.string()));
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.plays.size(), 30u);
    const Json record = Json::parse(Slurp(recordFile));
    const Json fresh = Json::parse(engine::JsonMapper::Serialize(Out_Module::SaveData::Created({})));

    std::map<std::string, long long> total;
    long long cardsSpent = 0, rewardedAds = 0, wheelSpins = 0, keyBoxes = 0, ballOffers = 0, saved = 0;
    for (const Json& play : run.plays) {
        saved += play["rewards"].value("cash_moneyBox", 0LL);
        for (const auto& [name, amount] : play["rewards"].items()) total[name] += amount.get<long long>();
        for (const auto& [name, amount] : play["spent"].items()) total[name] -= amount.get<long long>();
        total["cardNum"] += play["cardsRefilled"].get<long long>() + play["cardsFromOffers"].get<long long>();
        cardsSpent += play["spent"].value("cardNum", 0LL);
        rewardedAds += play["ads"]["rewarded"].get<long long>();
        wheelSpins += play["wheelSpins"].get<long long>();
        keyBoxes += play["keyBoxes"].get<long long>();
        ballOffers += play["extraBallOffers"].get<long long>();
    }
    // Every balance: a new player's, plus what the plays say came in and went out, is what the record holds.
    for (const sim::BalanceField& field : sim::kBalanceFields) {
        const std::string name(field.name);
        SCOPED_TRACE(name);
        EXPECT_EQ(fresh[name].get<long long>() + total[name], record[name].get<long long>());
        EXPECT_EQ(run.plays.back()["balances"][name], record[name]);
    }
    EXPECT_GT(total["gold"], 0);
    EXPECT_EQ(record["isPackB"], true);
    EXPECT_GT(saved, 0) << "pack B saves into the piggy bank";
    EXPECT_EQ(record["totalPlayTimes"], 30);
    EXPECT_EQ(record["completeGameTimes"], 30);
    EXPECT_EQ(record["totalCardNum"], cardsSpent);
    EXPECT_EQ(record["totalAdTimes"], rewardedAds);
    EXPECT_EQ(record["playWheelTimes"], wheelSpins);
    EXPECT_EQ(record["totalOpenBoxTimes"], keyBoxes);
    EXPECT_EQ(record["totalGetMoreBallTimes"], ballOffers);
    EXPECT_GT(wheelSpins, 0);
    EXPECT_GT(keyBoxes, 0);
    EXPECT_GT(rewardedAds, 0);
}

// The game's waits end on frame boundaries; in pack A, with one card at the first speed, they all fall on
// quarter seconds, so frames of a quarter second play exactly the games a phone's 60 frames a second play.
// (Pack B's balloon and ad gaps run on the clock, and a coarse frame's longer plays meet them elsewhere.)
TEST_F(BingoSim, AQuarterSecondFramePlaysTheSameOneCardGamesAsSixtyFramesASecond) {
    const SimRun fine = RunSim(dir, "--plays 8 --seed 4 --pack A");
    const SimRun coarse = RunSim(dir, "--plays 8 --seed 4 --pack A --frame 0.25");
    ASSERT_EQ(fine.status, 0) << fine.err;
    ASSERT_EQ(coarse.status, 0) << coarse.err;
    ASSERT_EQ(fine.plays.size(), 8u);
    ASSERT_EQ(coarse.plays.size(), 8u);
    for (std::size_t i = 0; i < fine.plays.size(); ++i) {
        SCOPED_TRACE("play " + std::to_string(i + 1));
        EXPECT_EQ(WithoutTimes(coarse.plays[i]), WithoutTimes(fine.plays[i]));
        // Each of a play's one-frame steps lasts a whole frame, so coarse frames add a little time.
        EXPECT_GE(coarse.plays[i]["seconds"].get<double>(), fine.plays[i]["seconds"].get<double>());
    }
}

// A designer's copy of the resources with cells that pay a hundred times the gold: the simulator plays it.
TEST_F(BingoSim, PlaysTheConfigurationOfAnotherResourcesFolder) {
    const fs::path root = EditedResources(dir, [](Json& config) {
        for (Json& tier : config["config_CardRandomRewards"])
            tier["gold_rewardNum"] = tier["gold_rewardNum"].get<int>() * 100;
    });

    const std::string args = "--plays 4 --seed 2 --frame 0.25 --summary";
    const SimRun shipped = RunSim(dir, args);
    const SimRun edited = RunSim(dir, args + " --config " + Quote(root.string()));
    ASSERT_EQ(shipped.status, 0) << shipped.err;
    ASSERT_EQ(edited.status, 0) << edited.err;
    const auto goldTotal = [](const std::string& table) {
        std::smatch m;
        EXPECT_TRUE(std::regex_search(table, m, std::regex("\ngold +[0-9.]+ +[0-9.]+ +[0-9.]+ +([0-9]+)"))) << table;
        return m.size() > 1 ? std::stoll(m[1]) : 0;
    };
    // Wheel and key-box gold stay as they were, so the total grows less than the cells' gold.
    EXPECT_GT(goldTotal(edited.out), 3 * goldTotal(shipped.out));

    const SimRun wrong = RunSim(dir, args + " --config " + Quote(dir.path.string()));
    EXPECT_EQ(wrong.status, 2);
    EXPECT_NE(wrong.err.find("is not a resources folder"), std::string::npos) << wrong.err;
}

TEST_F(BingoSim, APlayCountOutsideItsRangeIsRefusedNamingTheRange) {
    for (const char* plays : {"0", "-3", "1000000001", "99999999999999999999", "2.5"}) {
        const SimRun run = RunSim(dir, std::string("--summary --plays ") + plays);
        EXPECT_NE(run.status, 0) << plays;
        EXPECT_NE(run.err.find("from 1 to 1000000000"), std::string::npos) << plays << ": " << run.err;
    }
}

// With no cards among the configured prizes (the lucky spin's ticket slot and the key boxes' extra still
// give some), four-card plays empty the stock: the bot waits on the game clock, which refills one card every ten minutes, never
// faster, and the waits are what the refills took.
TEST_F(BingoSim, WaitsForTheClockToRefillTheCardsWhenTheStockRunsOut) {
    const fs::path root = EditedResources(dir, [](Json& config) {
        const auto noCards = [](auto& self, Json& node) -> void {
            if (node.is_object()) {
                if (node.value("rewardType", -1) == static_cast<int>(Out_Module::Reward::PlayBingoTicket))
                    node["rewardType"] = static_cast<int>(Out_Module::Reward::Gold);
                for (auto& [key, value] : node.items()) self(self, value);
            } else if (node.is_array()) {
                for (Json& value : node) self(self, value);
            }
        };
        noCards(noCards, config);
    });
    const SimRun run = RunSim(dir, "--plays 30 --cards 4 --seed 9 --frame 0.25 --config " + Quote(root.string()));
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.plays.size(), 30u);
    long long refilled = 0;
    double seconds = 0, waited = 0;
    for (const Json& play : run.plays) {
        refilled += play["cardsRefilled"].get<long long>();
        seconds += play["seconds"].get<double>();
        waited += play["waitSeconds"].get<double>();
    }
    EXPECT_GT(waited, 0);
    EXPECT_GT(refilled, 0);
    constexpr double refillSeconds = 600;
    EXPECT_LE(refilled, seconds / refillSeconds + 1);
    // A wait ends as soon as the stock is enough for the next play.
    EXPECT_LE(waited, refilled * refillSeconds);
    std::smatch summary;
    ASSERT_TRUE(std::regex_search(run.err, summary, std::regex("([0-9.]+) h waiting for cards\n")));
    EXPECT_NEAR(std::stod(summary[1]), waited / 3600, 0.01);
    EXPECT_NE(run.err.find(std::to_string(refilled) + " refilled by the clock"), std::string::npos) << run.err;
}

// The soak of the normal test run: under the sanitizer build any report fails the run; the memory a play
// leaves behind shows in the heap in use, and the resident size must not creep either.
TEST_F(BingoSim, TwoHundredPlaysEndCleanWithTheMemoryOfTheFirstHundred) {
    // The sanitizer holds up to 256 MB of freed blocks before reusing them, so the resident size grows until
    // that store is full; the less a play allocates, the later that is (about 200 plays here). A small store
    // fills within the first hundred plays, and the resident check then measures the game, not the sanitizer.
    // The release build ignores the option.
    const char* kept = std::getenv("ASAN_OPTIONS");
    const std::string before = kept ? kept : "";
    ::setenv("ASAN_OPTIONS", (before + (before.empty() ? "" : ":") + "quarantine_size_mb=32").c_str(), 1);
    const SimRun run = RunSim(dir, "--plays 200 --seed 3 --pack B --frame 0.25 --memory 100 --summary");
    if (kept) ::setenv("ASAN_OPTIONS", before.c_str(), 1);
    else ::unsetenv("ASAN_OPTIONS");
    ASSERT_EQ(run.status, 0) << run.err;
    std::map<long long, std::pair<long long, long long>> memory;  // plays -> (resident kB, heap kB)
    const std::regex line("memory after ([0-9]+) plays: resident ([0-9]+) kB, heap in use ([0-9]+) kB");
    for (std::sregex_iterator it(run.err.begin(), run.err.end(), line), end; it != end; ++it)
        memory[std::stoll((*it)[1])] = {std::stoll((*it)[2]), std::stoll((*it)[3])};
    ASSERT_EQ(memory.size(), 3u) << run.err;
    const auto [resident100, heap100] = memory.at(100);
    const auto [resident200, heap200] = memory.at(200);
    EXPECT_LE(heap200, heap100 + 256) << run.err;
    EXPECT_LE(resident200, resident100 + resident100 / 50 + 1024) << run.err;
}

TEST(SimDistribution, NearestRankPercentiles) {
    struct Case {
        std::vector<double> values;
        double p;
        double expected;
    };
    const Case cases[] = {
        {{}, 50, 0},
        {{7}, 50, 7},
        {{7}, 95, 7},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 50, 5},
        {{10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, 95, 10},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 0, 1},
        // Repeated values count once each.
        {{0, 0, 0, 0, 0, 0, 0, 0, 0, 100}, 95, 100},
        {{0, 0, 0, 0, 0, 0, 0, 0, 0, 100}, 90, 0},
        {{3, 3, 1, 1}, 50, 1},
    };
    for (const Case& c : cases) {
        sim::Distribution d;
        for (double v : c.values) d.Add(v);
        EXPECT_EQ(d.Percentile(c.p), c.expected) << "p" << c.p << " of " << c.values.size() << " values";
    }
}

}  // namespace
