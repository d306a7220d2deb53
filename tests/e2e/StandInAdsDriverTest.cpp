#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/SaveData.h"
#include "core/SaveManager.h"
#include "engine/BuildInfo.h"
#include "engine/DateTime.h"
#include "engine/JsonMapper.h"
#include "engine/SqliteKeyValueStore.h"
#include "support/GameProcess.h"

namespace {

namespace fs = std::filesystem;

// A returning player with three cards, past the tutorial, in a fresh data folder.
struct AdsRun {
    // Must stay declared before data, whose initializer reads dir.path; members are initialized in
    // declaration order.
    vxtest::TempDir dir;
    fs::path data = dir.path / "data";

    // The save has to exist before the first Run. The store is a local, so it is destroyed when
    // the constructor returns, before a game process opens the same file.
    AdsRun() {
        fs::create_directories(data);
        auto record = Out_Module::SaveData::Created(engine::DateTime::FromCivil(2026, 5, 1, 9, 30, 0));
        record.installVersion = engine::build::kVersion;
        record.cardNum = 3;
        // On a first launch the gift and the guide would lie over the home screen, and
        // kOpenOffer's clicks would not get through.
        record.guideStep = 10;
        record.hasGetNewPlayerReward = true;
        engine::SqliteKeyValueStore store(data / "player.db");
        store.Set(Out_Module::SaveManager::SaveKey, engine::JsonMapper::Serialize(record));
    }

    // Each call is a new process on the same data folder, so a second Run continues from the first
    // one's save. `env` is placed after the -u options and takes NAME=value words; `extraArgs`
    // goes to the game as shell text, so the caller quotes it. XDG_CONFIG_HOME points into the
    // temporary folder to keep the user's own settings out.
    vxtest::RunResult Run(const std::string& script, const std::string& extraArgs = "", const std::string& env = "") {
        return vxtest::RunGame(dir,
                               "--headless --script - --seed 3 --now '2026-05-01 09:30:00' --data-dir " +
                                   vxtest::Quote(data.string()) + " " + extraArgs,
                               script,
                               "env -u VEXORIA_FEATURE_SWITCH_URL -u VEXORIA_INSTALL_CHECK_URL XDG_CONFIG_HOME=" +
                                   vxtest::Quote((dir.path / "config").string()) + " " + env);
    }

    // One JSON value per line, in file order. If the file cannot be opened the loop does not run
    // and the result is empty; a malformed line throws.
    std::vector<nlohmann::json> FileEvents() const {
        std::vector<nlohmann::json> out;
        std::ifstream in(data / "events.jsonl");
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }
};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Ends with a newline so that further commands can be appended directly. The last wait gives the
// ad half a second to appear.
const char* kOpenOffer =
    "wait 6\n"
    "click MainPanel.get_more_cardButton\n"
    "click GetMoreBingoCardsPanel.freeButton\n"
    "wait 0.5\n";

}  // namespace

TEST(StandInAdsDriver, ARewardedStandInCoversTheGameCountsDownAndPaysOnceClosedAfterTheEnd) {
    AdsRun run;
    const auto r = run.Run(std::string(kOpenOffer) +
                           "panels\n"
                           "text AdOverlay.labelText\n"
                           "text AdOverlay.countdownText\n"
                           "wait 5\n"
                           "text AdOverlay.countdownText\n"
                           "text MainPanel.card_numText\n"
                           "click AdOverlay.closeButton\n"
                           "wait 0.2\n"
                           "panels\n"
                           "text MainPanel.card_numText\n"
                           "events\n"
                           "quit\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = Lines(r.out);
    // Seven answers plus at least one event, which also keeps the fixed indexes below in range.
    ASSERT_GE(lines.size(), 8u) << r.out;
    const auto during = nlohmann::json::parse(lines[0]).get<std::vector<std::string>>();
    ASSERT_FALSE(during.empty());
    EXPECT_EQ(during.front(), "AdOverlay") << "the stand-in is above every panel";
    // `text` prints a JSON string, so the quotation marks belong to the expected output.
    EXPECT_EQ(lines[1], "\"Sample ad\"");
    EXPECT_EQ(lines[2], "\"Reward in 5s · closing now gives no reward\"");
    EXPECT_EQ(lines[3], "\"Reward earned! Close the ad to collect it.\"");
    EXPECT_EQ(lines[4], "\"3\"") << "nothing is paid before the close";
    const auto after = nlohmann::json::parse(lines[5]).get<std::vector<std::string>>();
    EXPECT_EQ(std::count(after.begin(), after.end(), "AdOverlay"), 0);
    EXPECT_EQ(std::count(after.begin(), after.end(), "GetMoreBingoCardsPanel"), 0);
    // The offer pays two cards: 3 + 2 = 5.
    EXPECT_EQ(lines[6], "\"5\"");

    // `events` prints what events.jsonl holds.
    std::vector<nlohmann::json> printed;
    for (std::size_t i = 7; i < lines.size(); ++i) printed.push_back(nlohmann::json::parse(lines[i]));
    EXPECT_EQ(printed, run.FileEvents());
    // Without this flag the loop would pass even if no ad event had been logged.
    bool adSeen = false;
    for (const auto& e : printed)
        if (e["token"] == "ad") {
            adSeen = true;
            // Params are name and value pairs checked by position, so a parameter inserted ahead
            // of these would break the test.
            EXPECT_EQ(e["params"][2], nlohmann::json::array({"id", "获得更多的票"}));
            EXPECT_EQ(e["params"][3], nlohmann::json::array({"type", "1"}));
        }
    EXPECT_TRUE(adSeen) << r.out;
}

TEST(StandInAdsDriver, ClosingEarlyForfeitsAndNothingUnderTheAdTakesClicks) {
    AdsRun run;
    // The close comes about 1.5 s after the click on the offer, well short of the 5 s countdown.
    // The count stays at 3 and the offer is still open behind the ad.
    auto r = run.Run(std::string(kOpenOffer) +
                     "wait 1\n"
                     "click AdOverlay.closeButton\n"
                     "wait 0.2\n"
                     "text MainPanel.card_numText\n"
                     "shown GetMoreBingoCardsPanel\n"
                     "quit\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Lines(r.out), (std::vector<std::string>{"\"3\"", "true"}));

    // The same kind of click that works on an open offer must fail while the ad is up, and the
    // script ends with status 1.
    r = run.Run(std::string(kOpenOffer) + "click GetMoreBingoCardsPanel.closeButton\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("the stand-in ad covers the screen"), std::string::npos) << r.err;
}

TEST(StandInAdsDriver, ClickableSeesTheStandInAsATapWould) {
    AdsRun run;
    // Asking does not fail the script as a blocked click does, so this run still ends with status
    // 0.
    const auto r = run.Run(std::string(kOpenOffer) +
                           "clickable AdOverlay.closeButton\n"
                           "clickable GetMoreBingoCardsPanel.closeButton\n"
                           "quit\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Lines(r.out), (std::vector<std::string>{"true", "false"}));
}

TEST(StandInAdsDriver, WithoutFillTheOfferStaysOpenAndNothingIsPaid) {
    AdsRun run;
    // The 3 s wait leaves time for a late ad or a closing offer to show up before the panels are
    // listed.
    const auto r = run.Run(std::string(kOpenOffer) +
                               "wait 3\n"
                               "panels\n"
                               "text MainPanel.card_numText\n"
                               "quit\n",
                           "", "VEXORIA_DESKTOP_AD_FILL=never");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 2u);
    const auto panels = nlohmann::json::parse(lines[0]).get<std::vector<std::string>>();
    EXPECT_EQ(std::count(panels.begin(), panels.end(), "AdOverlay"), 0);
    EXPECT_EQ(std::count(panels.begin(), panels.end(), "GetMoreBingoCardsPanel"), 1) << "no time-out callback here";
    EXPECT_EQ(lines[1], "\"3\"");
}

TEST(StandInAdsDriver, DeepLinksFromTheCommandLineAndTheDriverAreReportedAndSwitchPackBOn) {
    AdsRun run;
    // One link is given at launch and the other while the game runs, so both ways in are covered;
    // the expected list also fixes their order.
    const auto r = run.Run("wait 6\nopen-url vexoria://second\nrecord\nquit\n", "--open-url 'vexoria://first?x=1'");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(nlohmann::json::parse(lines[0])["isPackB"]);
    std::vector<std::string> links, tokens;
    for (const auto& e : run.FileEvents()) {
        tokens.push_back(e["token"]);
        // params[2] is a name and value pair, and [1] takes the value, here the link.
        if (e["token"] == "deeplink") links.push_back(e["params"][2][1]);
    }
    EXPECT_EQ(links, (std::vector<std::string>{"vexoria://first?x=1", "vexoria://second"}));
    // Two links arrive, yet the switch is reported once.
    EXPECT_EQ(std::count(tokens.begin(), tokens.end(), "packb"), 1);
    EXPECT_EQ(std::count(tokens.begin(), tokens.end(), "open"), 1);
}
