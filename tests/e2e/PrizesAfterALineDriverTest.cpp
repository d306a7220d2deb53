#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/SaveData.h"
#include "core/SaveManager.h"
#include "engine/BuildInfo.h"
#include "engine/DateTime.h"
#include "engine/JsonMapper.h"
#include "engine/SqliteKeyValueStore.h"
#include "support/EditedResources.h"
#include "support/GameProcess.h"

// The real game played headless as a player would, reacting to what is on the screen: daubing every ball,
// the wheel after each line with its claim panels and their ads, the extra-ball offer at the end.

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// The game's resources with the wheel's table changed by `edit` (everything else is the shipped folder).
fs::path ResourcesWithWheel(const fs::path& folder, const std::function<void(Json&)>& edit) {
    return vxtest::ResourcesWithEditedConfig(VX_SOURCE_RESOURCES, folder,
                                             [&](Json& config) { edit(config["config_WheelRewards"]); });
}

// A returning player past the tutorial with six cards, in pack A, in a fresh data folder.
void StoreReturningPlayer(const fs::path& data) {
    fs::create_directories(data);
    auto record = Out_Module::SaveData::Created(engine::DateTime::FromCivil(2026, 6, 1, 10, 0, 0));
    record.installVersion = engine::build::kVersion;
    record.guideStep = 10;
    record.hasGetNewPlayerReward = true;
    record.hasFirstGetExtraReward = {true, true, true};
    record.cardNum = 6;
    record.isLockInterstialAd = false;
    engine::SqliteKeyValueStore store(data / "player.db");
    store.Set(Out_Module::SaveManager::SaveKey, engine::JsonMapper::Serialize(record));
}

// The running game, asked one command (or a few) at a time.
class Session {
public:
    Session(const vxtest::TempDir& dir, const fs::path& resources, int seed)
        : game_(dir, {"--headless", "--script", "-", "--seed", std::to_string(seed), "--now", "2026-06-01 10:00:00",
                      "--data-dir", (dir.path / "data").string(), "--resources", resources.string()}) {}

    // Sends commands and returns the `lines` lines they print.
    std::vector<std::string> Ask(const std::string& commands, std::size_t lines) { return game_.Ask(commands, lines, 30); }
    Json AskJson(const std::string& command) { return Json::parse(Ask(command, 1)[0]); }
    // Commands that print nothing; the answer of the one after them shows they have run.
    void Do(const std::string& commands) { Ask(commands + "\nshown GamePanel", 1); }
    bool Shown(const std::string& panel) { return Ask("shown " + panel, 1)[0] == "true"; }
    bool Clickable(const std::string& field) { return Ask("clickable " + field, 1)[0] == "true"; }
    int Quit() { return game_.Wait(); }

private:
    vxtest::LiveGame game_;
};

// The summary of the play as kind -> total.
std::map<std::string, int> Summary(const Json& state) {
    std::map<std::string, int> out;
    for (const auto& r : state["rewards"]) out[r["reward"]] = r["amount"];
    return out;
}

bool Contains(const Json& panels, const std::string& name) {
    return std::find(panels.begin(), panels.end(), name) != panels.end();
}

// The balances a wheel prize can be paid into, and the play's summary.
struct Holdings {
    std::map<std::string, int> balance;  // Gold, Cash, PlayBingoTicket (the card stock)
    std::map<std::string, int> summary;
};

// What one claim added: kind -> (to the balance, to the summary); kinds with nothing added are left out.
std::map<std::string, std::pair<int, int>> Added(const Holdings& before, const Holdings& after) {
    std::map<std::string, std::pair<int, int>> out;
    for (const std::string kind : {"Gold", "Cash", "PlayBingoTicket"}) {
        const auto get = [&](const std::map<std::string, int>& m) {
            const auto it = m.find(kind);
            return it == m.end() ? 0 : it->second;
        };
        const std::pair<int, int> added{get(after.balance) - get(before.balance), get(after.summary) - get(before.summary)};
        if (added != std::pair<int, int>{0, 0}) out[kind] = added;
    }
    return out;
}

// One prize of the wheel and how it was claimed.
struct Claim {
    std::string panel;  // GetSingleRewardPanel or SlotsPanel
    std::string kind;
    int amount = 0;
    int multiple = 1;
    bool more = false;  // the reel spun after a video
    std::map<std::string, std::pair<int, int>> added;
};

// How the player answers the offers of one play.
struct Choices {
    // Watch the more-spin video on the n-th offer (from 0)?
    std::function<bool(int)> watchMoreSpin = [](int n) { return n == 0; };
    // Spin the reel for more on the n-th wheel prize that comes with a multiple?
    std::function<bool(int)> spinReel = [](int n) { return n % 2 == 1; };
    // Watch the extra-ball offer's video?
    bool watchForBalls = false;
};

// What happened in a play.
struct PlayLog {
    double firstLineToWheel = -1;  // seconds from the first line to the wheel on the screen
    int wheelShows = 0;
    std::vector<int> owedWhenHidden;  // the spins still owed each time the wheel was seen gone
    std::vector<Claim> claims;
    int moreSpinOffers = 0;
    int moreSpinsWatched = 0;
    int spinsBefore = 0;
    std::optional<Json> ballOffer;  // the slots panel's offer of balls, if it came
    Json stateAtOffer;
    Json lastState;  // the play's state just before it left the screen
    Json sectors;
    bool gameOverShown = false;
    Json panelsAtEnd;
    Json recordAtEnd;
};

class Player {
public:
    Player(Session& s, const Choices& choices) : s_(s), choices_(choices) {}

    // Plays `cards` cards from the home screen to the end, daubing every ball as it comes.
    PlayLog Play(int cards) {
        s_.Do("wait 6");
        for (int c = 1; c < cards; c *= 2) s_.Do("click MainPanel.more_cardButton");
        log_.spinsBefore = s_.AskJson("record")["playWheelTimes"];
        s_.Do("click MainPanel.playButton");
        s_.Do("wait 3");
        bool wheelWasShown = false;
        for (int step = 0; step < 1500; ++step) {
            const auto answer = s_.Ask("panels\nwheel\nslots\nstate", 4);
            const Json panels = Json::parse(answer[0]);
            const Json wheel = Json::parse(answer[1]);
            const Json slots = Json::parse(answer[2]);
            const Json state = Json::parse(answer[3]);
            const bool wheelShown = Contains(panels, "WheelPanel");
            if (wheelShown && !wheelWasShown) {
                ++log_.wheelShows;
                log_.sectors = wheel["sectors"];
            }
            if (!wheelShown && wheelWasShown) log_.owedWhenHidden.push_back(wheel["spinsOwed"]);
            wheelWasShown = wheelShown;

            if (Contains(panels, "AdOverlay")) SitThroughAd();
            else if (Contains(panels, "GameOverPanel") || !Contains(panels, "GamePanel")) {
                log_.gameOverShown = Contains(panels, "GameOverPanel");
                log_.panelsAtEnd = panels;
                break;
            } else if (Contains(panels, "MoreSpinPanel")) AnswerMoreSpin();
            else if (Contains(panels, "SlotsPanel") && slots.value("pressable", false)) AnswerSlots(slots, wheel, state);
            else if (Contains(panels, "GetSingleRewardPanel") && wheel.value("awaitingClaim", false) && Contains(panels, "WheelPanel"))
                ClaimSingle(wheel);
            // A box's prize shows over the boxes: it is claimed before the next box can be tapped.
            else if (Contains(panels, "GetSingleRewardPanel")) ClaimOther();
            else if (Contains(panels, "DrawBoxPanel")) OpenBoxes();
            else if (wheelShown || Contains(panels, "SlotsPanel")) s_.Do("wait 0.5");
            else Daub(state);
        }
        log_.recordAtEnd = s_.AskJson("record");
        return log_;
    }

private:
    Holdings Now() {
        const auto answer = s_.Ask("record\nstate", 2);
        const Json record = Json::parse(answer[0]);
        Holdings h;
        h.balance = {{"Gold", record["gold"]}, {"Cash", record["cash"]}, {"PlayBingoTicket", record["cardNum"]}};
        h.summary = Summary(Json::parse(answer[1]));
        return h;
    }
    // Waits until the stand-in ad may be closed and closes it.
    void SitThroughAd() {
        s_.Do("wait 5.1");
        if (Contains(s_.AskJson("panels"), "AdOverlay")) s_.Do("click AdOverlay.closeButton\nframes 3");
    }
    // After a press that asks for a video: until it is on the screen (it may take a moment to be ready).
    void AwaitVideo() {
        for (int i = 0; i < 10 && !Contains(s_.AskJson("panels"), "AdOverlay"); ++i) s_.Do("frames 6");
    }
    void AnswerMoreSpin() {
        const bool watch = choices_.watchMoreSpin(log_.moreSpinOffers++);
        if (!watch) {
            s_.Do("click MoreSpinPanel.closeButton");
            return;
        }
        ++log_.moreSpinsWatched;
        s_.Do("click MoreSpinPanel.spinButton");
        AwaitVideo();
        SitThroughAd();
    }
    // A wheel prize on the single reward panel, claimed with its video (or at once): what it paid is looked at
    // the moment the claim is through, before the wheel can hide and the play go on.
    void ClaimSingle(const Json& wheel) {
        Claim claim;
        claim.panel = "GetSingleRewardPanel";
        claim.kind = wheel["drawn"]["reward"];
        claim.amount = wheel["drawn"]["amount"];
        const Holdings before = Now();
        s_.Do("click GetSingleRewardPanel.claimButton");
        AwaitVideo();
        if (Contains(s_.AskJson("panels"), "AdOverlay")) {
            s_.Do("wait 5.1");
            s_.Do("click AdOverlay.closeButton\nframes 3");
        }
        claim.added = Added(before, Now());
        log_.claims.push_back(claim);
    }
    void AnswerSlots(const Json& slots, const Json& wheel, const Json& state) {
        if (slots["reward"] == "Ball") {
            log_.ballOffer = slots;
            log_.stateAtOffer = state;
            if (!choices_.watchForBalls) {
                s_.Do("click SlotsPanel.closeButton");
                return;
            }
            s_.Do("click SlotsPanel.moreButton");
            AwaitVideo();
            SitThroughAd();
            return;
        }
        Claim claim;
        claim.panel = "SlotsPanel";
        claim.kind = slots["reward"];
        claim.amount = slots["amount"];
        claim.multiple = slots["multiple"];
        claim.more = choices_.spinReel(static_cast<int>(log_.claims.size()));
        if (slots["from"] != "WheelPanel" || !wheel.value("awaitingClaim", false)) claim.panel = "SlotsPanel (not the wheel's)";
        const Holdings before = Now();
        if (!claim.more) {
            // Paid as the interstitial is asked for; the ad itself comes on the next rounds.
            s_.Do("click SlotsPanel.claimButton");
        } else {
            s_.Do("click SlotsPanel.moreButton");
            AwaitVideo();
            s_.Do("wait 5.1");
            s_.Do("click AdOverlay.closeButton");
            // The reel spins 2.5 s, then pays and closes.
            for (int i = 0; i < 60 && s_.Shown("SlotsPanel"); ++i) s_.Do("frames 6");
        }
        claim.added = Added(before, Now());
        log_.claims.push_back(claim);
    }
    // A single reward panel that is not the wheel's (a key box's prize): claimed, not counted.
    void ClaimOther() {
        if (!s_.Clickable("GetSingleRewardPanel.claimButton")) {
            s_.Do("wait 0.5");
            return;
        }
        s_.Do("click GetSingleRewardPanel.claimButton");
        AwaitVideo();
    }
    // Keys won on the cards: a box for each key, then on.
    void OpenBoxes() {
        if (s_.AskJson("record")["key"].get<int>() > 0) {
            for (int box = 0; box < 9; ++box) {
                const std::string field = "DrawBoxPanel.allBoxItems[" + std::to_string(box) + "].boxButton";
                if (!s_.Clickable(field)) continue;
                s_.Do("click " + field);
                break;
            }
            s_.Do("wait 0.3");
        } else if (s_.Clickable("DrawBoxPanel.nothanksButton")) {
            s_.Do("click DrawBoxPanel.nothanksButton");
        } else if (s_.Clickable("DrawBoxPanel.continueButton")) {
            s_.Do("click DrawBoxPanel.continueButton");
        } else {
            s_.Do("wait 0.5");
        }
    }
    void Daub(const Json& before) {
        const auto daubed = s_.Ask("daub\nstate", 2);
        const Json state = Json::parse(daubed[1]);
        log_.lastState = state;
        int lines = 0;
        for (const auto& n : state["lines"]) lines += n.get<int>();
        if (log_.firstLineToWheel < 0 && lines > 0 && state["wheelPending"]) {
            // The first line: the wheel comes two seconds later.
            s_.Do("wait 1.9");
            const bool early = s_.Shown("WheelPanel");
            s_.Do("wait 0.2");
            log_.firstLineToWheel = early ? 1.9 : s_.Shown("WheelPanel") ? 2.1 : 99;
            return;
        }
        (void)before;
        s_.Do("wait 1");
    }

    Session& s_;
    Choices choices_;
    PlayLog log_;
};

// The shipped wheel, but with no spin forced except: the first spin the 50-cash sector with its multiples
// (to the reel), the second and third the empty sector; the key sector gives gold instead, so that no key
// from the wheel opens the key boxes in the middle of a visit.
void WheelForTheTest(Json& table) {
    for (auto& row : table) {
        row["blackBox"] = Json::array();
        if (row["rewardType"] == 18) {
            row["rewardType"] = 1;
            row["rewardNum"] = 150;
            row["appearLimitType"] = 0;
        }
        if (row["rewardType"] == 0) row["blackBox"] = {2, 3};
        if (row["rewardType"] == 2 && row["rewardNum"] == 50) row["blackBox"] = {1};
    }
}

class PrizesDriver : public ::testing::Test {
protected:
    void SetUp() override {
        ::unsetenv("VEXORIA_FEATURE_SWITCH_URL");
        ::unsetenv("VEXORIA_INSTALL_CHECK_URL");
        ::setenv("XDG_CONFIG_HOME", (dir.path / "config").c_str(), 1);
        StoreReturningPlayer(dir.path / "data");
        resources = ResourcesWithWheel(dir.path, WheelForTheTest);
    }

    vxtest::TempDir dir;
    fs::path resources;
};

}  // namespace

TEST_F(PrizesDriver, EveryLineSpinsTheWheelOnceAndEachPrizeIsPaidThroughItsClaimPanel) {
    Session s(dir, resources, 5);
    const PlayLog log = Player(s, Choices{}).Play(4);
    EXPECT_EQ(s.Quit(), 0);

    EXPECT_EQ(log.firstLineToWheel, 2.1) << "the wheel opens two seconds after the first line";
    ASSERT_GE(log.wheelShows, 1);
    // Every line of the play was one spin, every watched more-spin offer one more, and no visit left one owed.
    int lines = 0;
    for (const auto& n : log.lastState["lines"]) lines += n.get<int>();
    EXPECT_EQ(log.recordAtEnd["playWheelTimes"].get<int>() - log.spinsBefore, lines + log.moreSpinsWatched);
    for (const int owed : log.owedWhenHidden) EXPECT_EQ(owed, 0);
    // The second and third spins drew the empty sector: its offer was watched once and closed once.
    EXPECT_GE(log.moreSpinOffers, 2);
    EXPECT_EQ(log.moreSpinsWatched, 1);

    // Each prize went through its claim panel and was paid there, into the balance and the summary alike.
    ASSERT_FALSE(log.claims.empty());
    bool reelSpun = false, reelClaimed = false;
    for (const Claim& c : log.claims) {
        SCOPED_TRACE(c.panel + " " + c.kind + " " + std::to_string(c.amount) + " x" + std::to_string(c.multiple));
        EXPECT_NE(c.kind, "Empty") << "the empty sector never reaches a claim panel";
        const int paid = c.more ? c.amount * c.multiple : c.amount;
        using Paid = std::map<std::string, std::pair<int, int>>;
        EXPECT_EQ(c.added, (Paid{{c.kind, {paid, paid}}}));
        if (c.panel == "SlotsPanel") (c.more ? reelSpun : reelClaimed) = true;
    }
    EXPECT_EQ(log.claims[0].panel, "SlotsPanel") << "the first spin draws the cash sector with its multiples";
    EXPECT_TRUE(reelClaimed && reelSpun) << "the reel was taken both ways";
    // After the wheel the play went on, until every card had three lines or the balls ran out.
    EXPECT_GT(log.wheelShows, 1);
    if (log.lastState["ballsLeft"].get<int>() > 0)
        for (const auto& n : log.lastState["lines"]) EXPECT_GE(n.get<int>(), 3);
    // Cash sectors read as the cash counter does, with its three decimals (one VX in English is 100).
    for (const auto& sector : log.sectors)
        if (sector["reward"] == "Cash") {
            const int amount = sector["amount"];
            char shown[32];
            std::snprintf(shown, sizeof shown, "x%d.%03d", amount / 100, amount % 100 * 10);
            EXPECT_EQ(sector["label"], shown);
        }
    // The play ended on the summary of what it won.
    EXPECT_TRUE(log.gameOverShown) << log.panelsAtEnd;
    EXPECT_FALSE(log.lastState["rewards"].empty());
    EXPECT_EQ(log.recordAtEnd["completeGameTimes"], 1);
}

TEST_F(PrizesDriver, OneCellShortAtTheEndTheVideoBuysExtraBallsAndThePlayGoesOnWithThem) {
    Session s(dir, resources, 7);
    Choices choices;
    choices.watchForBalls = true;
    const PlayLog log = Player(s, choices).Play(1);
    EXPECT_EQ(s.Quit(), 0);

    ASSERT_TRUE(log.ballOffer) << "this seed's play ends one cell short of a line";
    EXPECT_EQ((*log.ballOffer)["from"], "GamePanel");
    EXPECT_EQ((*log.ballOffer)["amount"], 1);
    const int balls = (*log.ballOffer)["multiple"];
    EXPECT_GT(balls, 0);
    EXPECT_EQ(log.stateAtOffer["called"].size(), 27u);
    EXPECT_LT(log.stateAtOffer["lines"][0].get<int>(), 3);
    // The play went on with the extra balls (it may end sooner, when they complete its third line).
    EXPECT_GT(log.lastState["called"].size(), 27u);
    EXPECT_LE(log.lastState["called"].size(), 27u + static_cast<std::size_t>(balls));
    EXPECT_EQ(log.recordAtEnd["todayGetMoreBallTimes"], 1);
    EXPECT_EQ(log.recordAtEnd["totalGetMoreBallTimes"], 1);
}

TEST_F(PrizesDriver, ClosingTheExtraBallOfferEndsThePlayWithoutThem) {
    Session s(dir, resources, 7);
    const PlayLog log = Player(s, Choices{}).Play(1);
    EXPECT_EQ(s.Quit(), 0);

    ASSERT_TRUE(log.ballOffer);
    EXPECT_EQ(log.lastState["called"].size(), 27u);
    EXPECT_EQ(log.recordAtEnd["todayGetMoreBallTimes"], 0);
    EXPECT_EQ(log.recordAtEnd["completeGameTimes"], 1);
    EXPECT_TRUE(log.gameOverShown);
}
