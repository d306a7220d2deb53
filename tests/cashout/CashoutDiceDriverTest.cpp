#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

#include "engine/SqliteKeyValueStore.h"
#include "support/GameProcess.h"

// The real game through the headless driver: the cash-out screens refuse every exchange and unlock the
// withdraw page after its tasks; the dice board keeps its cells and token across launches.

namespace {

using Json = nlohmann::ordered_json;

std::string Args(const vxtest::TempDir& dir) {
    // The fixed seed and clock make draws and dates repeat from launch to launch, and the shared
    // data directory is what carries the player over.
    return "--headless --script - --seed 5 --now '2026-05-04 10:00:00' --data-dir " +
           vxtest::Quote((dir.path / "data").string());
}

// A player as the game stored them, with `edit` applied to the record.
template <class Edit>
void Prepare(const vxtest::TempDir& dir, Edit edit) {
    // This launch only creates and saves player.db, so it has to run before the store is opened
    // and edited.
    ASSERT_EQ(vxtest::RunGame(dir, Args(dir), "quit\n").status, 0);
    engine::SqliteKeyValueStore store(dir.path / "data" / "player.db");
    Json record = Json::parse(store.Get("bingoData").value_or("{}"));
    record["isPackB"] = true;
    record["hasGetNewPlayerReward"] = true;
    edit(record);
    store.Set("bingoData", record.dump());
}

std::vector<std::string> Play(const vxtest::TempDir& dir, const std::string& script) {
    const auto r = vxtest::RunGame(dir, Args(dir), script);
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    std::vector<std::string> lines;
    std::istringstream in(r.out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

const std::string kRefusal = "Withdrawals are not available. VX and prizes are in-game only.";

TEST(CashoutDiceDriver, EveryExchangeIsRefusedAndTheWithdrawPageOpensOnlyAfterItsTasks) {
    vxtest::TempDir dir;
    Prepare(dir, [](Json& r) {
        r["gold"] = 6000000;
        r["cash"] = 90000;
        r["amazonCard"] = 300;
        r["friendCoin"] = 150;
        r["totalAdTimes"] = 100;
        r["activeDay"] = 7;
    });
    // A frame after each panel opens: a player taps what the screen shows, once the panel is laid out.
    std::string script = "wait 6\nclick MainMenu.goldButton\nframes 1\n";
    for (const char* b : {"buttonGold_cashout", "buttonAmazon_cashout", "buttonFriendcoin_cashout", "buttonAmazon_cashout2"})
        script += std::string("click CashoutPanel.") + b + "\ntip\n";
    script += "click CashoutPanel.closeButton\nclick MainMenu.cashButton\nshown EnterCashoutTaskPanel\nshown CashoutPanel\n"
              "click EnterCashoutTaskPanel.cashoutButton\nshown CashoutPanel\nframes 1\n";
    for (const char* b : {"buttonCash_cashout_left", "buttonCash_cashout_mid", "buttonCash_cashout_right", "buttonConfirm"})
        script += std::string("click CashoutPanel.") + b + "\ntip\n";
    script += "record\nquit\n";
    const auto lines = Play(dir, script);
    ASSERT_EQ(lines.size(), 12u);
    for (int i : {0, 1, 2, 3, 7, 8, 9, 10})
        EXPECT_EQ(Json::parse(lines[static_cast<std::size_t>(i)]), (Json{{"shown", true}, {"text", kRefusal}})) << i;
    EXPECT_EQ(lines[4], "true") << "locked: the cash button opens the tasks";
    EXPECT_EQ(lines[5], "false");
    EXPECT_EQ(lines[6], "true") << "both tasks done: the withdraw page opens";
    const Json record = Json::parse(lines[11]);
    EXPECT_EQ(record["gold"], 6000000);
    EXPECT_EQ(record["cash"], 90000);
    EXPECT_EQ(record["amazonCard"], 300);
    EXPECT_EQ(record["friendCoin"], 150);
    EXPECT_EQ(record["hasUnlockCashout"], true);

    const auto next = Play(dir, "wait 6\nclick MainMenu.cashButton\nshown CashoutPanel\nshown EnterCashoutTaskPanel\nquit\n");
    EXPECT_EQ(next, (std::vector<std::string>{"true", "false"})) << "unlocked for good";
}

TEST(CashoutDiceDriver, ARestartKeepsTheDiceBoardAndTheToken) {
    vxtest::TempDir dir;
    Prepare(dir, [](Json&) {});
    const auto first = Play(dir, "wait 6\nclick MainMenu.mini_gameButton\nclick Mini_Dice.rollButton\nwait 3\ndice\nquit\n");
    ASSERT_EQ(first.size(), 1u);
    const Json moved = Json::parse(first[0]);
    ASSERT_GE(moved["token"].get<int>(), 0);
    ASSERT_EQ(moved["moving"], false);

    // The roll's prize, left on its claim panel at quit, is offered again first; the player takes it.
    const auto second =
        Play(dir, "wait 6\nclick SlotsPanel.claimButton\nwait 1\nclick MainMenu.mini_gameButton\ndice\nquit\n");
    ASSERT_EQ(second.size(), 1u);
    const Json back = Json::parse(second[0]);
    EXPECT_EQ(back["board"], moved["board"]);
    EXPECT_EQ(back["token"], moved["token"]);
    EXPECT_EQ(back["shown"], true);
}

}  // namespace
