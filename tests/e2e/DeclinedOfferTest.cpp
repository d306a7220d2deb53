#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "support/GameProcess.h"
#include "support/StoredRecord.h"

// The real game, headless, with ads filling every other request: an offer whose video the player asked
// for and then closed before the video could come plays no video afterwards and pays nothing more.

namespace {

using Json = nlohmann::json;

struct DeclinedOffer {
    const char* name;
    const char* open;      // the `open` line that shows the offer
    const char* video;     // its watch-a-video button
    const char* close;     // its close button
    const char* field;     // the record field it pays into
    int paidOnClose;       // what closing pays by itself (the reel's plain prize)
};

void PrintTo(const DeclinedOffer& c, std::ostream* os) { *os << c.name; }

class DeclinedOfferPlaysNoAd : public ::testing::TestWithParam<DeclinedOffer> {};

TEST_P(DeclinedOfferPlaysNoAd, ClosingTheOfferWhileItsVideoIsAwaitedCancelsIt) {
    const DeclinedOffer& c = GetParam();
    vxtest::TempDir dir;
    const auto data = dir.path / "data";
    vxtest::StoreRecord(data, vxtest::ReturningPlayer());
    const std::string script = std::string("wait 6\nrecord\n") +
                               // A first video is watched, so the next one has to be loaded again.
                               "open GetMoreBingoCardsPanel from MainPanel\nwait 0.5\n"
                               "click GetMoreBingoCardsPanel.freeButton\nwait 5.5\nclick AdOverlay.closeButton\n"
                               "wait 0.3\nrecord\n" +
                               c.open + "\nwait 0.5\nclick " + c.video + "\nwait 0.2\nclick " + c.close +
                               "\nwait 0.2\npanels\nwait 4\npanels\nwait 3\nrecord\nquit\n";
    const auto r = vxtest::RunGame(dir,
                                   "--headless --script - --seed 2 --now '2026-06-01 10:00:00' --data-dir " +
                                       vxtest::Quote(data.string()),
                                   script, "VEXORIA_DESKTOP_AD_FILL=every_other");
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> lines;
    std::istringstream split(r.out);
    for (std::string line; std::getline(split, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 5u) << r.out;
    const Json start = Json::parse(lines[0]), watched = Json::parse(lines[1]), end = Json::parse(lines[4]);
    ASSERT_EQ(watched["cardNum"].get<int>() - start["cardNum"].get<int>(), 2) << "the first video was watched";
    for (const std::string& panels : {lines[2], lines[3]}) {
        const Json shown = Json::parse(panels);
        EXPECT_EQ(std::find(shown.begin(), shown.end(), "AdOverlay"), shown.end()) << "a video came after the close";
    }
    EXPECT_EQ(end[c.field].get<int>() - watched[c.field].get<int>(), c.paidOnClose);
}

INSTANTIATE_TEST_SUITE_P(
    EachVideoOffer, DeclinedOfferPlaysNoAd,
    ::testing::Values(
        DeclinedOffer{"ReelTimesThree", "open SlotsPanel from MainMenu 1 100 3", "SlotsPanel.moreButton",
                      "SlotsPanel.closeButton", "gold", 100},
        DeclinedOffer{"MoreCards", "open GetMoreBingoCardsPanel from MainPanel", "GetMoreBingoCardsPanel.freeButton",
                      "GetMoreBingoCardsPanel.closeButton", "cardNum", 0},
        DeclinedOffer{"SingleReward", "open GetSingleRewardPanel from MainMenu 2 100", "GetSingleRewardPanel.claimButton",
                      "GetSingleRewardPanel.closeButton", "cash", 0}),
    [](const ::testing::TestParamInfo<DeclinedOffer>& info) { return std::string(info.param.name); });

}  // namespace
