/*
 * Plays scripted sessions of the app and checks what the setting and rating panels leave in the
 * record, send to the service and open as links. A test seeds a record in a temporary directory,
 * then passes RunScript the commands and, where needed, a service address and environment
 * settings. Clicks, typing and waits print nothing; record, shown, text and links each print one
 * line, in script order. The tests therefore check the number of lines first or compare the whole
 * output, since an index means nothing if a command failed to answer.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/Device.h"
#include "online/FakeService.h"
#include "online/OnlineDriver.h"

namespace onlinetest {
namespace {

// Ends every copy with a line break, so that the blocks can be joined to other commands as they
// are.
std::string Repeat(const std::string& line, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += line + "\n";
    return out;
}

nlohmann::json Record(const std::string& line) {
    // Throws on a line that is not JSON, which fails the test at that point.
    return nlohmann::json::parse(line);
}

TEST(SettingPanelDriver, EveryTwentiethSwitchPressFlipsThePackAndPressesAddUpOverTheLaunch) {
    vxtest::TempDir dir;
    SeedRecord(dir, [](Out_Module::SaveData& d) { d.mode = "A"; });
    // 10 music and 9 sound presses make 19. The next one is the twentieth, and 20 more after
    // closing and reopening the panel reach 40, so the count must survive the close.
    const auto lines = RunScript(dir, "wait 6\nclick MainMenu.settingButton\n" +
                                          Repeat("click SettingPanel.musicButton", 10) +
                                          Repeat("click SettingPanel.soundButton", 9) + "record\n" +
                                          "click SettingPanel.soundButton\nrecord\n" +
                                          "click SettingPanel.closeButton\nwait 0.5\nshown SettingPanel\n" +
                                          "click MainMenu.settingButton\n" +
                                          Repeat("click SettingPanel.musicButton", 20) + "record\nquit\n");
    ASSERT_EQ(lines.size(), 4u);
    const auto nineteen = Record(lines[0]);
    EXPECT_EQ(nineteen["isPackBThisTime"], true) << "nineteen presses change nothing";
    // Ten presses bring music back to on, while nine leave sound off.
    EXPECT_EQ(nineteen["music_on"], true);
    EXPECT_EQ(nineteen["sound_on"], false);
    EXPECT_EQ(Record(lines[1])["isPackBThisTime"], false) << "the twentieth press flips the pack";
    EXPECT_EQ(Record(lines[1])["isPackB"], true) << "only this launch's pack";
    EXPECT_EQ(lines[2], "false");
    EXPECT_EQ(Record(lines[3])["isPackBThisTime"], true) << "the fortieth flips it back";
}

TEST(SettingPanelDriver, RenamingSendsOnlyAChangedNameAndTheFieldShowsTheStoredOne) {
    FakeService service;
    service.Set(
        "/public_start/",
        {200, R"({"invite_data":{"user_title":1009},"self_code":"VX1","uuid":"u-1","user_name":"Mia"})", 0});
    // The service first refuses, with status 200 and -2 as the body, and then accepts. A refusal
    // thus has to be read from the body, not from the status.
    service.SetSequence("/public_name/", {{200, "-2", 0}, {200, R"({"user_name":"Neo <b>x</b>"})", 0}});
    vxtest::TempDir dir;
    SeedRecord(dir, [](Out_Module::SaveData& d) {
        d.uuid = "u-1";
        d.mode = "A";
    });
    const auto lines =
        RunScript(dir,
                  "settle\nwait 1.5\nclick MainMenu.settingButton\ntext SettingPanel.inputField/Text\n"
                  "type SettingPanel.inputField Mia\nsettle\n"
                  "type SettingPanel.inputField Neo <b>x</b>\nsettle\ntext SettingPanel.inputField/Text\n"
                  "type SettingPanel.inputField Neo <b>x</b>\nsettle\ntext SettingPanel.inputField/Text\n"
                  "record\nquit\n",
                  service.Base());
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], Quoted("Mia"));
    EXPECT_EQ(lines[1], Quoted("Mia")) << "a refused rename shows the old name again";
    // The tags come back as plain characters, so the name is shown as typed and not as bold text.
    EXPECT_EQ(lines[2], Quoted("Neo <b>x</b>"));
    EXPECT_EQ(Record(lines[3])["user_name"], "Neo <b>x</b>");
    EXPECT_EQ(service.HitsOf("/public_name/"), 2) << "the unchanged name was not sent";
    EXPECT_EQ(service.LastForm("/public_name/"),
              (Fields{{"uuid", "u-1"}, {"app_name", "A057_Vexoria"}, {"user_name", "Neo <b>x</b>"}}));
}

// The dynamic parts of the expected mail, escaped as a mail link wants them.
std::string Escaped(const std::string& text) {
    std::string out;
    // The bytes are read as unsigned: a negative value is not allowed in isalnum and would print
    // as more than two hex digits.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            // Room for the percent sign, two digits and the closing zero; a space becomes %20.
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

TEST(SettingPanelDriver, TheContactMailCarriesTheEscapedSubjectAndBodyWithDashesForMissingIds) {
    vxtest::TempDir dir;
    SeedRecord(dir, [](Out_Module::SaveData& d) {
        d.mode = "A";
        d.uuid = "u-1";
        d.cash = 250;
        d.newPlayerCash = 50;
        d.amazonCard = 7;
        d.gold = 1234;
    });
    const auto lines = RunScript(
        dir, "wait 6\nclick MainMenu.settingButton\nclick SettingPanel.contactButton\nlinks\nquit\n", "",
        "VEXORIA_SUPPORT_MAIL=help@vexoria.example");
    ASSERT_EQ(lines.size(), 1u);
    // The links command prints all opened links as one JSON array on a single line.
    const auto links = nlohmann::json::parse(lines[0]).get<std::vector<std::string>>();
    ASSERT_EQ(links.size(), 1u);
    const std::string rule = "----------------------------------";
    // The record has no ID or AADID, so both show a dash. The last three SPID numbers come from
    // the seeded balances: 300 is cash 250 plus new-player cash 50, followed by 7 and 1234.
    const std::string expected =
        "mailto:help@vexoria.example?subject=Question%20from%20ID%20-&body=%0A%0A" + rule +
        "%0AID%3A-%0AUUID%3Au-1" + "%0AADID%3A-%0ASPID%3A11-12-300-7-1234%0AVersion%3A" +
        Escaped(engine::Device::AppVersion()) + "%0AModel%3A" + Escaped(engine::Device::Model()) + "%28" +
        Escaped(engine::Device::OsVersion()) + "%29%0A" + rule + "%0A";
    EXPECT_EQ(links[0], expected);
}

TEST(SettingPanelDriver, WithoutASupportAddressOrStorePageNothingIsOpened) {
    vxtest::TempDir dir;
    SeedRecord(dir, [](Out_Module::SaveData& d) { d.mode = "A"; });
    const auto lines =
        RunScript(dir,
                  "wait 6\nclick MainMenu.settingButton\nclick SettingPanel.contactButton\n"
                  "open RateusPanel from MainMenu\nclick RateusPanel.yesButton\nshown RateusPanel\n"
                  "links\nquit\n",
                  "", "VEXORIA_SUPPORT_MAIL='help@x.example?cc=all@x.example'");
    // A value with a query part after the address does not count as a support address, so no mail
    // opens. The rating panel still closes on yes, even with no page to open.
    EXPECT_EQ(lines, (std::vector<std::string>{"false", "[]"}));
}

TEST(SettingPanelDriver, RatingOpensTheStorePageOfThePackage) {
    vxtest::TempDir dir;
    SeedRecord(dir, [](Out_Module::SaveData& d) { d.mode = "A"; });
    const auto lines = RunScript(
        dir, "wait 6\nopen RateusPanel from MainMenu\nclick RateusPanel.yesButton\nlinks\nquit\n", "",
        "VEXORIA_STORE_PAGE_URL='https://store.example/app?id={0}' VEXORIA_PACKAGE_ID='com.vx bingo'");
    ASSERT_EQ(lines.size(), 1u);
    // The package id takes the place of {0} and is escaped on the way, so its space arrives as
    // %20.
    EXPECT_EQ(lines[0], R"(["https://store.example/app?id=com.vx%20bingo"])");
}

}  // namespace
}  // namespace onlinetest
