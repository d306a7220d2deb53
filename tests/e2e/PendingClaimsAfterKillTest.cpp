#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "config/ConfigManager.h"
#include "core/SaveData.h"
#include "engine/EnumNames.h"
#include "support/EditedResources.h"
#include "support/GameProcess.h"
#include "support/StoredRecord.h"

// The real game, headless, killed the way a phone ends it: a claim panel shows a prize whose price is paid,
// the app loses focus (it saves) and the system kills it. The next launch must offer that prize again, and
// claiming it must credit it once; the launch after that offers nothing.

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Out_Module::Mini_Dice_GridType;
using Out_Module::SaveData;

using vxtest::ReturningPlayer;

// The record field a prize kind is credited to.
std::string FieldOf(const std::string& kind) {
    static const std::map<std::string, std::string> fields = {
        {"Gold", "gold"},
        {"Cash", "cash"},
        {"AmazonCard", "amazonCard"},
        {"PlayBingoTicket", "cardNum"},
        {"Key", "key"},
        {"CashFragment", "CashFragment"},
        {"SamsungPhone", "phoneFragment"},
        {"Macbook", "macFragment"},
        {"SonyTV", "SonyTV_Fragment"},
        {"LV_Bag", "LV_BagFragment"},
        {"iPad", "iPadFragment"},
        {"DysonHairDryer", "DysonHairDryerFragment"},
        {"Switch", "SwitchFragment"},
        {"PhilipsCoffeeMachine", "PhilipsCoffeeMachineFragment"},
        {"GucciPerfume", "GucciPerfumeFragment"},
        {"ChanelLipstick", "ChanelLipstickFragment"},
    };
    const auto it = fields.find(kind);
    if (it == fields.end()) throw std::runtime_error("no record field for " + kind);
    return it->second;
}

// The running game, asked a few commands at a time.
class Session {
public:
    Session(const fs::path& folder, const fs::path& data, const fs::path& resources, const std::string& now)
        : game_(folder, {"--headless", "--script", "-", "--seed", "5", "--now", now, "--data-dir", data.string(),
                         "--resources", resources.string()}) {}

    // Sends commands and returns the `lines` lines they print.
    std::vector<std::string> Ask(const std::string& commands, std::size_t lines) { return game_.Ask(commands, lines); }
    Json AskJson(const std::string& command) { return Json::parse(Ask(command, 1)[0]); }
    // Commands that print nothing; the answer of the one after them shows they have run.
    void Do(const std::string& commands) { Ask(commands + "\nshown MainMenu", 1); }
    bool Shown(const std::string& panel) { return Ask("shown " + panel, 1)[0] == "true"; }
    bool Panels(const std::string& panel) {
        const Json panels = AskJson("panels");
        return std::find(panels.begin(), panels.end(), panel) != panels.end();
    }
    // Sits through a stand-in ad when one is (or is about to be) on the screen.
    void SitThroughAd() {
        for (int i = 0; i < 10 && !Panels("AdOverlay"); ++i) Do("frames 6");
        if (!Panels("AdOverlay")) return;
        Do("wait 5.1\nclick AdOverlay.closeButton\nframes 3");
    }
    void Kill() {
        game_.Signal(SIGKILL);
        game_.Wait();
    }
    int Quit() {
        game_.Send("quit\n");
        return game_.Wait();
    }
    std::string Err() const { return game_.Err(); }

private:
    vxtest::LiveGame game_;
};

// One claim panel brought up by playing, with the way a player takes its prize.
struct KillCase {
    const char* name;
    const char* panel;          // the claim panel that shows the prize
    std::function<void(SaveData&)> setUp;
    std::function<void(Session&)> reach;   // from the home screen to the claim panel
    std::function<void(Session&)> claim;   // takes the prize on the panel
    int factor = 1;                        // the claim doubles the prize ("GET x2")
    bool autosaveOnly = false;             // killed after the 10-second autosave instead of after focus loss
    // What else the killed save and the record after the claim must show (none when empty).
    std::function<void(const Json& killed, const Json& claimed)> check = {};
};

void PrintTo(const KillCase& c, std::ostream* os) { *os << c.name; }

void DiceBoardOf(SaveData& d, Mini_Dice_GridType kind) {
    d.mini_Dice_Grids.assign(Out_Module::ConfigManager::Mini_Dice_Grid_Count, kind);
}

void RollDice(Session& s) {
    s.Do("open Mini_Dice from MainMenu\nwait 1\nclick Mini_Dice.rollButton\nwait 8");
}

void ClaimWithVideo(Session& s, const std::string& button) {
    s.Do("click " + button);
    s.SitThroughAd();
    s.Do("wait 3");
}

std::vector<KillCase> Cases() {
    const auto claimSingle = [](Session& s) { ClaimWithVideo(s, "GetSingleRewardPanel.claimButton"); };
    return {
        {"LuckySpin", "GetSingleRewardPanel",
         [](SaveData& d) {
             // One slot left to win, a tablet's fragment; the others are won already.
             const Out_Module::Reward kinds[] = {Out_Module::Reward::iPad,   Out_Module::Reward::SamsungPhone,
                                                 Out_Module::Reward::Macbook, Out_Module::Reward::SonyTV,
                                                 Out_Module::Reward::LV_Bag,  Out_Module::Reward::Switch,
                                                 Out_Module::Reward::CashFragment, Out_Module::Reward::PlayBingoTicket};
             d.spinItemState.clear();
             for (Out_Module::Reward kind : kinds) d.spinItemState.emplace_back(static_cast<int>(kind), 1);
             d.spinItemState[0].data2 = 0;
             d.spinItemAbandonState.assign(8, false);
         },
         [](Session& s) { s.Do("open DrawPhonePanel from MainMenu\nwait 1\nclick DrawPhonePanel.spinButton\nwait 12"); },
         claimSingle, 1, false,
         [](const Json& killed, const Json& claimed) {
             // Saved with the slot marked won, its prize not yet claimed; claimed at the next launch.
             EXPECT_EQ(killed["pendingClaims"][0]["spinSlot"], 0);
             EXPECT_EQ(killed["spinItemState"][0]["data2"], 1);
             EXPECT_EQ(claimed["spinItemAbandonState"][0], false) << "the slot shows its prize claimed";
         }},
        {"KeyBoxes", "GetSingleRewardPanel",
         [](SaveData& d) {
             d.isPackB = false;  // gold or cards behind every box: one of the first three holds cards
             d.key = 3;
         },
         [](Session& s) {
             s.Do("open DrawBoxPanel from MainMenu\nwait 1");
             for (int box = 0; box < 3 && !s.Shown("GetSingleRewardPanel"); ++box)
                 s.Do("click DrawBoxPanel.allBoxItems[" + std::to_string(box) + "].boxButton\nwait 1.5");
         },
         claimSingle, 2},
        {"KeyBoxesAfterTheAutosave", "GetSingleRewardPanel",
         [](SaveData& d) {
             d.isPackB = false;
             d.key = 3;
         },
         [](Session& s) {
             s.Do("open DrawBoxPanel from MainMenu\nwait 1");
             for (int box = 0; box < 3 && !s.Shown("GetSingleRewardPanel"); ++box)
                 s.Do("click DrawBoxPanel.allBoxItems[" + std::to_string(box) + "].boxButton\nwait 1.5");
         },
         claimSingle, 2, true},
        {"DiceCash", "GetSingleCashPanel", [](SaveData& d) { DiceBoardOf(d, Mini_Dice_GridType::Cash); }, RollDice,
         [](Session& s) { ClaimWithVideo(s, "GetSingleCashPanel.saveButton"); }},
        {"DiceGoldOnTheReel", "SlotsPanel", [](SaveData& d) { DiceBoardOf(d, Mini_Dice_GridType::Gold); }, RollDice,
         [](Session& s) { s.Do("click SlotsPanel.claimButton\nwait 1"); }},
        {"DiceFragmentCell", "GetSingleRewardPanel",
         [](SaveData& d) { DiceBoardOf(d, Mini_Dice_GridType::Fragment); }, RollDice, claimSingle},
        {"Wheel", "GetSingleRewardPanel", [](SaveData&) {},
         [](Session& s) {
             s.Do("click MainPanel.playButton\nwait 3");
             // Every called number daubed, until a line's wheel spin hands its prize to the claim panel.
             for (int step = 0; step < 600; ++step)
                 if (s.Ask("daub\nwait 0.5\nshown GetSingleRewardPanel", 2)[1] == "true") break;
         },
         claimSingle},
    };
}

class PendingClaimsAfterKill : public ::testing::TestWithParam<KillCase> {};

TEST_P(PendingClaimsAfterKill, ThePrizeIsOfferedAgainAndCreditedOnce) {
    const KillCase& c = GetParam();
    vxtest::TempDir dir;
    const fs::path data = dir.path / "data";
    // Every wheel sector is a plain cash prize, so a wheel prize goes to the single reward panel.
    const fs::path resources = vxtest::ResourcesWithEditedConfig(VX_SOURCE_RESOURCES, dir.path / "res", [](Json& config) {
        for (Json& sector : config["config_WheelRewards"]) {
            sector["rewardType"] = 2;
            sector["rewardNum"] = 100;
            sector["blackBox"] = Json::array();
            sector["appearLimitType"] = 0;
            sector["appearLimitMax"] = 0;
            sector["randomMultipleAndWeight"] = Json::array();
        }
    });
    SaveData record = ReturningPlayer(true);
    c.setUp(record);
    vxtest::StoreRecord(data, record);

    Json pending, saved;
    {
        Session s(dir.path, data, resources, "2026-06-01 10:00:00");
        s.Do("wait 6");
        c.reach(s);
        ASSERT_TRUE(s.Shown(c.panel)) << s.AskJson("panels") << s.Err();
        if (c.autosaveOnly) s.Do("wait 12");
        else s.Do("focus lost");
        saved = vxtest::StoredRecord(data);
        ASSERT_EQ(saved["pendingClaims"].size(), 1u) << saved["pendingClaims"];
        pending = saved["pendingClaims"][0];
        s.Kill();
    }
    const std::string kind = engine::EnumName(static_cast<Out_Module::Reward>(pending["reward"].get<int>()));
    const std::string field = FieldOf(kind);
    const int amount = pending["amount"];
    const int before = vxtest::StoredRecord(data)[field];

    {
        Session s(dir.path, data, resources, "2026-06-01 10:05:00");
        s.Do("wait 6");
        ASSERT_TRUE(s.Shown(c.panel)) << "the prize is not offered again: " << pending << s.Err();
        c.claim(s);
        EXPECT_FALSE(s.Shown(c.panel));
        const Json after = s.AskJson("record");
        EXPECT_EQ(after[field].get<int>() - before, amount * c.factor) << kind;
        EXPECT_TRUE(after["pendingClaims"].empty()) << after["pendingClaims"];
        if (c.check) c.check(saved, after);
        EXPECT_EQ(s.Quit(), 0) << s.Err();
    }
    {
        Session s(dir.path, data, resources, "2026-06-01 10:10:00");
        s.Do("wait 6");
        EXPECT_FALSE(s.Shown(c.panel)) << "a prize credited is offered a second time";
        EXPECT_EQ(s.AskJson("record")[field].get<int>() - before, amount * c.factor);
        EXPECT_EQ(s.Quit(), 0) << s.Err();
    }
}

INSTANTIATE_TEST_SUITE_P(EachClaimPanel, PendingClaimsAfterKill, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<KillCase>& info) { return std::string(info.param.name); });

}  // namespace
