/*
 * Checks how SaveManager loads, repairs, ages and writes the player's record, and how GameManager
 * reads it. A typical test puts text or a built record into a key-value store, sets the test
 * clock, calls Init and then looks at both SaveManager::saveData and the stored text.
 * SaveManager's state is static, so a test that launches more than once calls Relaunch before the
 * next Init. Tests that bring a store of their own hand the fixture's store back at the end,
 * because SaveManager would otherwise point at a destroyed local.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>

#include "config/ConfigManager.h"
#include "core/FriendDataRanges.h"
#include "core/GameManagerFixture.h"
#include "engine/JsonMapper.h"

using namespace Out_Module;
using engine::DateTime;

namespace {

// Adds a reader for the stored main record. The store, the clock, Relaunch and StoreRecord used by
// the tests come from the base fixture.
class SaveManagerTest : public vx_test::GameManagerFixture {
protected:
    // A key that was not written reads as an empty object, so parsing does not throw on a missing
    // record.
    engine::Json StoredJson() {
        return engine::Json::parse(store.Get(SaveManager::SaveKey).value_or("{}"));
    }
};

TEST_F(SaveManagerTest, NewPlayerStartsWithTheCreatedValuesAndIsSavedAtOnce) {
    SaveManager::Init();
    const SaveData& d = *SaveManager::saveData;
    EXPECT_TRUE(d.isNotNull);
    EXPECT_EQ(d.cardNum, 6);
    EXPECT_EQ(d.bingoForLuckySpin_Times, 100);
    EXPECT_EQ(d.mini_Dice_Energy, 20);
    EXPECT_EQ(d.activeDay, 1);
    // This value tells a created record from a loaded one: a stored record without the key gets 0,
    // as KeysMissingFromStoredTextLoadAsZeroValues expects.
    EXPECT_EQ(d.getMoreKeysTimes, -2);
    EXPECT_EQ(d.rankOrder, 100000);
    EXPECT_EQ(d.rankOrderLast, 100000);
    EXPECT_TRUE(d.hasSignInAt30);
    EXPECT_TRUE(d.sound_on && d.music_on && d.isFirstEnterDrawPhone && d.isLockInterstialAd);
    EXPECT_EQ(d.mode, "");
    EXPECT_EQ(d.installVersion, engine::build::kVersion);
    EXPECT_EQ(d.installTime, clock->Now());
    EXPECT_EQ(d.hasFirstGetExtraReward, std::vector<bool>(3, false));
    EXPECT_EQ(d.mini_Dice_Grids.size(), 23u);
    EXPECT_EQ(d.spinItemAbandonState, std::vector<bool>(8, false));
    ASSERT_EQ(d.spinItemState.size(), 8u);
    // The entries are counted rather than looked up by index, so the test holds for whatever order
    // the slots were filled in. Prizes 7 and 20 must each appear in exactly one unspun slot.
    EXPECT_EQ(std::count(d.spinItemState.begin(), d.spinItemState.end(), Data2Int(7, 0)), 1);
    EXPECT_EQ(std::count(d.spinItemState.begin(), d.spinItemState.end(), Data2Int(20, 0)), 1);
    EXPECT_EQ(d.taskProgress.size(), ConfigManager::GetTaskTypeData().size());
    EXPECT_EQ(d.taskState.size(), ConfigManager::GetTaskAll_ID().size());

    // The stored record can be compared with the whole object because a new player's friend data
    // is still empty. Once there are friends, the main record holds an empty list where the object
    // has rows.
    EXPECT_EQ(StoredJson(), engine::JsonMapper::ToJson(d)) << "Init must end by saving the record";
}

TEST_F(SaveManagerTest, JsonFormUsesFieldNamesInOrderDatesAsTextAndEnumsAsNumbers) {
    SaveManager::Init();
    SaveData& d = *SaveManager::saveData;
    // The edits cover the forms a value can take in the text: an enum inside a nested record, a
    // row of a list, an optional list, an enum inside a list and a date. Cash must come out as 2
    // and Fragment as 8.
    d.friendData.reward_conf.lt_flag_type = Reward::Cash;
    d.friendData.two_user_list.push_back({3, 1.5, 1, "Ana", 2, "t", 7.25});
    d.rankTop10 = std::vector<RankItemData>{{1001, "Kai", 4}};
    d.mini_Dice_Grids[0] = Mini_Dice_GridType::Fragment;
    d.installTime = DateTime::FromCivil(2023, 1, 2, 3, 4, 5);
    // Init saved the record before these edits, so the store has none of them until this call.
    SaveManager::Save();

    const engine::Json j = StoredJson();
    // Field positions are part of what is checked. A field inserted in the middle would shift the
    // indexes after it and fail here, while one appended at the end changes the count and the last
    // key.
    std::vector<std::string> keys;
    for (const auto& item : j.items()) keys.push_back(item.key());
    // The 76 fields of the first version, then the clock's latest time seen, the last fragment clearing, the
    // prizes pending on claim panels and the auto-daub setting.
    ASSERT_EQ(keys.size(), 81u);
    EXPECT_EQ(keys.front(), "isNotNull");
    EXPECT_EQ(keys[19], "hasFirstGetExtraReward");
    EXPECT_EQ(keys[37], "friendData");
    EXPECT_EQ(keys[64], "rankTop10");
    EXPECT_EQ(keys[75], "installTime");
    EXPECT_EQ(keys[78], "fragmentsCleared");
    EXPECT_EQ(keys[79], "pendingClaims");
    EXPECT_EQ(keys.back(), "autoDaub");  // added last: older records simply lack it
    // The month comes first: 2 January is written as 01/02.
    EXPECT_EQ(j["installTime"], "01/02/2023 03:04:05");
    EXPECT_EQ(j["mini_Dice_Grids"][0], 8);
    // A name that was never set is written as null; the key is not left out.
    EXPECT_EQ(j["user_name"], nullptr);
    // The friend data has a key of its own; the record keeps an empty one in its place.
    const engine::Json friends = engine::Json::parse(store.Get(SaveManager::FriendDataKey).value_or("{}"));
    EXPECT_EQ(friends["reward_conf"]["lt_flag_type"], 2);
    EXPECT_EQ(friends["two_user_list"][0]["sum_coin"], 7.25);
    EXPECT_EQ(j["friendData"]["two_user_list"], engine::Json::array());
    EXPECT_EQ(j["rankTop10"][0], (engine::Json{{"head_id", 1001}, {"name", "Kai"}, {"bingo_num", 4}}));
    EXPECT_EQ(j["spinItemState"][0].size(), 2u);

    // What was written loads back unchanged.
    const std::string written = *store.Get(SaveManager::SaveKey);
    Relaunch();
    SaveManager::Init();
    EXPECT_EQ(SaveManager::SerializeMainRecord(), written);
    // The main record holds an empty friend list, so this row can have come back only through the
    // friend data's own key.
    EXPECT_EQ(SaveManager::saveData->friendData.two_user_list.size(), 1u);
}

TEST_F(SaveManagerTest, KeysMissingFromStoredTextLoadAsZeroValues) {
    // hasSignInAt30 is given as true so that the dice energy of 20 expected below is put down to
    // the new day. OldRecordsAreRepaired shows the energy refilled along with a false flag.
    store.Set(SaveManager::SaveKey, R"({"cash": 500, "gold": 70, "cardNum": 6, "hasSignInAt30": true})");
    SaveManager::Init();
    const SaveData& d = *SaveManager::saveData;
    EXPECT_EQ(d.cash, 500);
    EXPECT_EQ(d.gold, 70);
    // Created values belong to new records only.
    EXPECT_FALSE(d.isNotNull);
    EXPECT_FALSE(d.sound_on);
    EXPECT_FALSE(d.isFirstEnterDrawPhone);
    EXPECT_EQ(d.getMoreKeysTimes, 0);
    EXPECT_EQ(d.mini_Dice_Energy, 20) << "a missing last-login date counts as a new day";
    // The repairs still run.
    EXPECT_EQ(d.activeDay, 1);
    EXPECT_EQ(d.rankOrder, 100000);
    EXPECT_EQ(d.hasFirstGetExtraReward.size(), 3u);
    EXPECT_EQ(d.spinItemState.size(), 8u);
    EXPECT_EQ(d.mini_Dice_Grids.size(), 23u);
    EXPECT_EQ(d.installTime, clock->Now());
    EXPECT_EQ(d.lastLoginTime, clock->Now());
}

TEST_F(SaveManagerTest, StoredTextThatIsNotAJsonObjectIsKeptAndAFreshRecordStarts) {
    // The first text is cut off and does not parse. The others are valid JSON whose top level is
    // an array, null, a string or a number, which must be treated the same way.
    const std::vector<std::string> damaged = {"{\"cash\": 12", "[1, 2, 3]", "null", "\"text\"", "7"};
    for (const auto& text : damaged) {
        SCOPED_TRACE(text);
        // Each text gets an empty store. The backup key is built from the clock, which does not
        // move here, so in a shared store the second text would find its key taken and go under a
        // suffixed one.
        engine::MemoryKeyValueStore fresh;
        Relaunch(&fresh);
        engine::Log::StartCapture();
        fresh.Set(SaveManager::SaveKey, text);

        SaveManager::Init();

        const std::string backupKey = std::string(SaveManager::DamagedKeyPrefix) + clock->Now().ToIsoString();
        EXPECT_EQ(fresh.Get(backupKey), text);
        EXPECT_TRUE(engine::Log::CapturedContains(backupKey));
        EXPECT_EQ(SaveManager::saveData->cardNum, 6);
        EXPECT_TRUE(SaveManager::saveData->isNotNull);
        EXPECT_EQ(SaveManager::LastLoadOutcome(), SaveManager::LoadOutcome::Restarted);
        // The fresh record must have replaced the damaged text under the main key, or the next
        // launch would fail on it again.
        SaveData reread;
        EXPECT_NO_THROW(engine::JsonMapper::Deserialize(*fresh.Get(SaveManager::SaveKey), reread));
    }
    // The last store of the loop is gone by now, so SaveManager has to be pointed back at the
    // fixture's.
    SaveManager::SetStore(&store);
}

TEST_F(SaveManagerTest, ADamagedFieldIsRepairedAloneAndEverythingElseIsKept) {
    // One damaged value and what must come of it. The same good record is built for each case and
    // only the value at the path is replaced, so a failure points at the handling of that one
    // field.
    struct Case {
        const char* name;
        const char* path;  // where the damage goes, as a JSON pointer
        engine::Json bad;
        std::function<void(const SaveData&)> check;
        // The log must contain this text exactly. A row whose field has the wrong type is named by
        // its index, as in two_user_list[0], but a sum_coin out of range is logged with empty
        // brackets.
        const char* logged;  // the field path the log names
    };
    const DateTime now = clock->Now();
    // Numbers outside their range move to the nearest limit: key 9 becomes 3, a piggy bank of -5
    // becomes 0 and 1e20 becomes the largest int. A value of an unusable type falls back to the
    // field's empty value, and an unreadable login date ends up as the current time.
    const Case cases[] = {
        {"number as text", "/cardNum", "6", [](const SaveData& d) { EXPECT_EQ(d.cardNum, 6); }, "$.cardNum"},
        {"name as number", "/user_name", 5, [](const SaveData& d) { EXPECT_FALSE(d.user_name); }, "$.user_name"},
        {"record as text", "/friendData", "x",
         [](const SaveData& d) { EXPECT_EQ(d.friendData.user_total, 0.0); }, "$.friendData"},
        {"nested field", "/friendData/reward_conf/invite_receive", "a",
         [](const SaveData& d) {
             EXPECT_EQ(d.friendData.reward_conf.invite_receive, 0);
             EXPECT_EQ(d.friendData.user_total, 12.5) << "the rest of the friend data is kept";
         },
         "$.friendData.reward_conf.invite_receive"},
        {"row of a list", "/friendData/two_user_list/0/user_level", true,
         [](const SaveData& d) {
             // The row survives with its other fields; only the level inside it was unusable.
             ASSERT_EQ(d.friendData.two_user_list.size(), 1u);
             EXPECT_EQ(d.friendData.two_user_list[0].user_name, "Ana");
         },
         "$.friendData.two_user_list[0].user_level"},
        {"unreadable date", "/lastLoginTime", "yesterday",
         [now](const SaveData& d) { EXPECT_EQ(d.lastLoginTime, now); }, "$.lastLoginTime"},
        {"beyond int", "/totalPlayTimes", 1e20,
         [](const SaveData& d) { EXPECT_EQ(d.totalPlayTimes, std::numeric_limits<int>::max()); }, "$.totalPlayTimes"},
        {"keys out of range", "/key", 9, [](const SaveData& d) { EXPECT_EQ(d.key, 3); }, "$.key"},
        {"negative piggy bank", "/cash_moneyBox", -5, [](const SaveData& d) { EXPECT_EQ(d.cash_moneyBox, 0); },
         "$.cash_moneyBox"},
        {"no such dice cell", "/mini_Dice_Grids/4", 42,
         [](const SaveData& d) {
             // The list must keep its 23 cells, with the undefined one replaced by a defined type.
             // Which type is not fixed, so every cell is checked for being defined.
             ASSERT_EQ(d.mini_Dice_Grids.size(), 23u);
             for (auto cell : d.mini_Dice_Grids) EXPECT_TRUE(engine::EnumDefined(cell));
         },
         "$.mini_Dice_Grids[4]"},
        {"pending prize on no claim panel", "/pendingClaims/0/panel", 0,
         [](const SaveData& d) {
             // A claim without a valid panel or amount is removed whole, unlike a friend row,
             // which loses only the bad field. The claim with id 2 moves up to index 0.
             ASSERT_EQ(d.pendingClaims.size(), 1u) << "the sound claim beside it is kept";
             EXPECT_EQ(d.pendingClaims[0].id, 2);
         },
         "$.pendingClaims[0]"},
        {"pending prize of nothing", "/pendingClaims/0/amount", 0,
         [](const SaveData& d) { ASSERT_EQ(d.pendingClaims.size(), 1u); }, "$.pendingClaims[0]"},
        {"unknown lucky-spin prize", "/spinItemState/3/data1", 999,
         [](const SaveData& d) {
             ASSERT_EQ(d.spinItemState.size(), 8u);
             // The replacement prize is not fixed, so the test accepts any kind that may stand on
             // the wheel: a prize fragment, a bingo ticket or a cash fragment.
             for (const auto& slot : d.spinItemState) {
                 const auto kind = static_cast<Reward>(slot.data1);
                 EXPECT_TRUE(IsPrizeFragment(kind) || kind == Reward::PlayBingoTicket || kind == Reward::CashFragment)
                     << slot.data1;
             }
         },
         "$.spinItemState[3]"},
        {"negative lucky-spin prize", "/spinItemState/0/data1", -1,
         [](const SaveData& d) { EXPECT_NE(d.spinItemState.at(0).data1, -1); }, "$.spinItemState[0]"},
        {"friend count at the int limit", "/friendData/invite_num", std::numeric_limits<int>::max(),
         [](const SaveData& d) { EXPECT_EQ(d.friendData.invite_num, kFriendCountMax); }, "$.friendData.invite_num"},
        {"friend points beyond any balance", "/friendData/user_total", 1e300,
         [](const SaveData& d) { EXPECT_EQ(d.friendData.user_total, kFriendPointsMax); }, "$.friendData.user_total"},
        {"negative friend contribution", "/friendData/two_user_list/0/sum_coin", -1e300,
         [](const SaveData& d) { EXPECT_EQ(d.friendData.two_user_list.at(0).sum_coin, 0.0); },
         "$.friendData.two_user_list[].sum_coin"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::MemoryKeyValueStore fresh;
        Relaunch(&fresh);
        engine::Log::StartCapture();
        SaveData good = SaveData::Created(now);
        // Gold is damaged by none of the cases, so 1234 after the load shows that the record was
        // repaired and not started again.
        good.gold = 1234;
        good.friendData.user_total = 12.5;
        good.friendData.two_user_list.push_back({3, 1.5, 1, "Ana", 2, "t", 7.25});
        // The lists are filled with valid entries so that paths such as /mini_Dice_Grids/4 and
        // /spinItemState/3/data1 hit existing elements, and so that the planted damage is the one
        // thing left to repair.
        good.mini_Dice_Grids.assign(23, Mini_Dice_GridType::Gold);
        good.pendingClaims = {{1, PanelType::GetSingleRewardPanel, PanelType::DrawBoxPanel, Reward::PlayBingoTicket, 2, 1, -1},
                              {2, PanelType::SlotsPanel, PanelType::Mini_Dice, Reward::Gold, 300, 2, -1}};
        for (Reward kind : ConfigManager::GetDrawPhoneSpinRandomList()) good.spinItemState.emplace_back(static_cast<int>(kind), 0);
        engine::Json json = engine::JsonMapper::ToJson(good);
        json[engine::Json::json_pointer(c.path)] = c.bad;
        // The exact text is kept, because the copy of the damaged record must match it character
        // for character.
        const std::string text = json.dump();
        // Just the main key is set, with the friend data still inside the record. The cases that
        // expect user_total 12.5 show that it is read from there when its own key is absent.
        fresh.Set(SaveManager::SaveKey, text);

        SaveManager::Init();

        c.check(*SaveManager::saveData);
        EXPECT_EQ(SaveManager::saveData->gold, 1234) << "the other fields are kept";
        EXPECT_EQ(SaveManager::LastLoadOutcome(), SaveManager::LoadOutcome::Repaired);
        EXPECT_EQ(fresh.Get(SaveManager::DamagedCopyKey()), text) << "the original is copied first";
        EXPECT_TRUE(engine::Log::CapturedContains(c.logged));
        // What was written back loads without another repair.
        Relaunch(&fresh);
        // If a repaired value were still outside its limits when written, this second launch would
        // report Repaired again, and so would each one after it.
        SaveManager::Init();
        EXPECT_EQ(SaveManager::LastLoadOutcome(), SaveManager::LoadOutcome::Loaded);
        EXPECT_EQ(SaveManager::saveData->gold, 1234);
    }
    SaveManager::SetStore(&store);
}

// Unknown keys have no field in SaveData, so they have to be carried beside it from load to save.
// Losing them would cost a player who goes back to an older version and then forward again.
TEST_F(SaveManagerTest, KeysOfANewerVersionAreKeptAndWrittenBackUnchanged) {
    SaveData d = SaveData::Created(clock->Now());
    engine::Json json = engine::JsonMapper::ToJson(d);
    json["seasonPass"] = {{"level", 7}, {"claimed", {1, 2}}};
    json["friendData"]["avatarFrame"] = "gold";
    store.Set(SaveManager::SaveKey, json.dump());

    SaveManager::Init();
    EXPECT_EQ(SaveManager::LastLoadOutcome(), SaveManager::LoadOutcome::Loaded) << "unknown keys are no damage";
    // A known field changes as well, so the save has to merge the new value with the carried keys
    // and cannot just repeat the old text.
    SaveManager::saveData->gold = 5;
    SaveManager::Save();

    const engine::Json stored = StoredJson();
    EXPECT_EQ(stored["seasonPass"], json["seasonPass"]);
    // Those of the friend data go with it to its own key.
    EXPECT_EQ(engine::Json::parse(*store.Get(SaveManager::FriendDataKey))["avatarFrame"], "gold");
    EXPECT_EQ(stored["gold"], 5);
    // The relaunch drops what was carried in memory, so the keys must now come from the text that
    // Save wrote.
    Relaunch();
    SaveManager::Init();
    EXPECT_EQ(StoredJson()["seasonPass"], json["seasonPass"]) << "and again after the next launch";
}

TEST_F(SaveManagerTest, CountersStopAtTheirLargestValue) {
    // The record is stored with the clock on the 9th and loaded on the 10th, so Init runs the
    // new-day step on a day count already at its limit.
    clock->Set(DateTime::FromCivil(2024, 5, 9, 9));
    StoreRecord([](SaveData& d) {
        d.activeDay = std::numeric_limits<int>::max();
        // One below the limit, so that adding 10 crosses it. Overflow of a signed int is undefined
        // in C++, so the sum has to be limited before it is made.
        d.gold = std::numeric_limits<int>::max() - 1;
        d.totalPlayTimes = std::numeric_limits<int>::max();
        // The two cash amounts fit an int separately but not together: the limit minus 5, plus
        // 100.
        d.cash = std::numeric_limits<int>::max() - 5;
        d.newPlayerCash = 100;
    });
    clock->Set(DateTime::FromCivil(2024, 5, 10, 9));
    SaveManager::Init();
    const SaveData& d = *SaveManager::saveData;
    EXPECT_EQ(d.activeDay, std::numeric_limits<int>::max()) << "a new day does not wrap the count round";
    GameManager::AddReward(Reward::Gold, 10, false);
    GameManager::AddTotalPlayTimes();
    EXPECT_EQ(d.gold, std::numeric_limits<int>::max());
    EXPECT_EQ(d.totalPlayTimes, std::numeric_limits<int>::max());
    EXPECT_EQ(GameManager::GetShowCashValue(), std::numeric_limits<int>::max()) << "the shown cash sum saturates";
}

TEST_F(SaveManagerTest, SecondDamageInTheSameSecondKeepsBothCopies) {
    store.Set(SaveManager::SaveKey, "first damage");
    SaveManager::Init();
    store.Set(SaveManager::SaveKey, "second damage");
    // Without the relaunch the record already in memory would be used and the second text would
    // not be read. The clock stays put, so both backups ask for the same key and the later one
    // gets the suffix .2.
    Relaunch();
    SaveManager::Init();
    const std::string key = std::string(SaveManager::DamagedKeyPrefix) + clock->Now().ToIsoString();
    EXPECT_EQ(store.Get(key), "first damage");
    EXPECT_EQ(store.Get(key + ".2"), "second damage");
}

TEST_F(SaveManagerTest, CardsRefilledWhileClosedAreCreditedAndTheRemainderCarriesOver) {
    struct Case {
        int cards;
        double secondsAgo;  // negative: the clock was set back
        int expectCards;
        double expectReferenceAgo;
    };
    // One card comes back every 600 seconds, up to 6. 5100 seconds give 8 cards and leave 300
    // over; 1300 give 2 and leave 100; 599 give none and leave the reference time alone. With a
    // full stock the reference moves to the current time, so no waiting time is banked.
    const Case cases[] = {
        {2, 85 * 60, 6, 300},  // 2 + 8 clamps to 6; the 300 s remainder still carries over
        {2, 1300, 4, 100},
        {5, 599, 5, 599},
        {6, 5000, 6, 0},
        {9, 5000, 9, 0},       // a stock above the cap is left alone
        // A reference in the future (clock set back): nothing credited, nothing taken, counted from now.
        {5, -1800, 5, 0},
        {1, -86400 - 1800, 1, 0},
    };
    for (const auto& c : cases) {
        // Packs both inputs into one number to tell the cases apart: 2 cards and 5100 seconds show
        // as 205100.
        SCOPED_TRACE(c.cards * 100000 + c.secondsAgo);
        Relaunch();
        StoreRecord([&](SaveData& d) {
            d.cardNum = c.cards;
            // A negative secondsAgo turns into a positive shift, which puts the reference time in
            // the future.
            d.lastGetCardTime = clock->Now().AddSeconds(-c.secondsAgo);
        });
        SaveManager::Init();
        EXPECT_EQ(SaveManager::saveData->cardNum, c.expectCards);
        EXPECT_EQ(SaveManager::saveData->lastGetCardTime, clock->Now().AddSeconds(-c.expectReferenceAgo));
    }
}

TEST_F(SaveManagerTest, CheckTomorrowComparesCalendarDatesOnly) {
    struct Case {
        DateTime old;
        DateTime now;
        bool tomorrow;
    };
    // Two minutes across midnight count, but almost 24 hours within one date do not. 28 February
    // to 1 March 2024 is two days because of the leap day, so any later date counts, not just the
    // next one. In the last case month and day are both larger but the year is earlier, which
    // catches a comparison made field by field.
    const Case cases[] = {
        {DateTime::FromCivil(2023, 12, 31, 12), DateTime::FromCivil(2024, 1, 1, 9), true},
        {DateTime::FromCivil(2024, 5, 9, 23, 59), DateTime::FromCivil(2024, 5, 10, 0, 1), true},
        {DateTime::FromCivil(2024, 2, 28, 8), DateTime::FromCivil(2024, 3, 1, 8), true},
        {DateTime::FromCivil(2024, 5, 10, 0, 0), DateTime::FromCivil(2024, 5, 10, 23, 59, 59), false},
        {DateTime::FromCivil(2024, 5, 10, 9), DateTime::FromCivil(2024, 5, 9, 9), false},  // clock set back
        {DateTime::FromCivil(2024, 6, 1), DateTime::FromCivil(2023, 7, 2), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SaveManager::CheckTomorrow(c.old, c.now), c.tomorrow) << c.old.ToIsoString() << " -> " << c.now.ToIsoString();
}

TEST_F(SaveManagerTest, NewDayResetsTheDailyCountersAndSameDayKeepsThem) {
    struct Case {
        DateTime lastLogin;
        DateTime now;
        bool newDay;
    };
    const Case cases[] = {
        {DateTime::FromCivil(2023, 12, 31, 20), DateTime::FromCivil(2024, 1, 1, 8), true},
        {DateTime::FromCivil(2024, 5, 9, 23, 59), DateTime::FromCivil(2024, 5, 10, 0, 1), true},
        {DateTime::FromCivil(2024, 5, 10, 8), DateTime::FromCivil(2024, 5, 10, 22), false},
        {DateTime::FromCivil(2024, 5, 11, 8), DateTime::FromCivil(2024, 5, 10, 8), false},  // clock set back
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.now.ToIsoString());
        Relaunch();
        // The clock stands at the last login while the record is stored and moves to the launch
        // time just before Init, so the gap between the two is what Init sees.
        clock->Set(c.lastLogin);
        StoreRecord([&](SaveData& d) {
            d.activeDay = 4;
            d.totdayGetMoreCardsTimes = 3;
            d.todayGetMoreBallTimes = 2;
            d.hasClickCashToday = true;
            d.hasClcikGiftFriendToday = true;
            d.bingoForLuckySpin_Times = 15;
            // Kept true so that the sign-in repair does not refill the dice energy, which must
            // stay at 4 when the day has not changed.
            d.hasSignInAt30 = true;
            d.mini_Dice_Energy = 4;
            d.todayHasSpinFreeLucky = true;
            d.taskProgress = {{0, 2}, {1, 5}, {2, 1}};
            d.taskState = {{1, 1}, {4, 1}};
        });
        clock->Set(c.now);
        SaveManager::Init();
        const SaveData& d = *SaveManager::saveData;
        const bool kept = !c.newDay;
        EXPECT_EQ(d.activeDay, kept ? 4 : 5);
        EXPECT_EQ(d.totdayGetMoreCardsTimes, kept ? 3 : 0);
        EXPECT_EQ(d.todayGetMoreBallTimes, kept ? 2 : 0);
        EXPECT_EQ(d.hasClickCashToday, kept);
        EXPECT_EQ(d.hasClcikGiftFriendToday, kept);
        EXPECT_EQ(d.bingoForLuckySpin_Times, kept ? 15 : 100);
        EXPECT_EQ(d.mini_Dice_Energy, kept ? 4 : 20);
        EXPECT_EQ(d.todayHasSpinFreeLucky, kept);
        // A new day clears the second number of an entry and keeps the first, which is the task
        // type here and the task id in taskState.
        EXPECT_EQ(d.taskProgress[0], Data2Int(0, kept ? 2 : 0));
        EXPECT_EQ(d.taskProgress[1], Data2Int(1, kept ? 5 : 0));
        EXPECT_EQ(d.taskState[0], Data2Int(1, kept ? 1 : 0));
        // With the clock set back from the 11th to the 10th, the 11th stays recorded. Storing the
        // 10th would let the 11th count as new a second time.
        EXPECT_EQ(d.lastLoginTime, std::max(c.lastLogin, c.now)) << "the latest time seen";
    }
}

TEST_F(SaveManagerTest, AClockSetBackAndForwardAgainRollsEachDayOverOnce) {
    // The record is stored at the fixture's starting time, which has to lie before 16 May 2024 for
    // the first launch to count as a new day.
    StoreRecord([](SaveData& d) { d.activeDay = 1; });
    struct Launch {
        int day;
        int activeDay;
    };
    // The 16th is new; the 14th and the 15th were seen already (before the 16th); the 17th is new.
    for (const Launch launch : {Launch{16, 2}, Launch{14, 2}, Launch{15, 2}, Launch{16, 2}, Launch{17, 3}}) {
        SCOPED_TRACE(launch.day);
        clock->Set(DateTime::FromCivil(2024, 5, launch.day, 9));
        Relaunch();
        SaveManager::Init();
        // Comparing with the previous launch alone would also count the 15th after the 14th and
        // the 16th after that, ending at 5 active days where 3 are right.
        EXPECT_EQ(SaveManager::saveData->activeDay, launch.activeDay);
    }
}

TEST_F(SaveManagerTest, TaskListsFollowTheConfiguration) {
    StoreRecord([](SaveData& d) {
        d.taskProgress = {{1, 7}, {9, 3}, {1, 99}};  // type 9 is not configured; the first entry of a type counts
        // Task 4 is configured and keeps its state; 42 is not and must disappear.
        d.taskState = {{4, 1}, {42, 1}};
    });
    SaveManager::Init();
    const SaveData& d = *SaveManager::saveData;
    // The list is rebuilt in the order of the configuration. Type 1 keeps 7 from its first entry,
    // types 0 and 2 are added at zero, and type 9 is dropped.
    EXPECT_EQ(d.taskProgress, (std::vector<Data2Int>{{0, 0}, {1, 7}, {2, 0}}));
    const auto ids = ConfigManager::GetTaskAll_ID();
    ASSERT_EQ(d.taskState.size(), ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(d.taskState[i], Data2Int(ids[i], ids[i] == 4 ? 1 : 0));
}

TEST_F(SaveManagerTest, FragmentPeriodMovesOnInWholeNineDayStepsAndClearsFragments) {
    struct Case {
        double daysAgo;
        double expectStartAgo;
        bool cleared;
    };
    // The start moves by whole periods of nine days, not to the current time: 20 days hold two
    // periods and leave 2, and 3650 hold 405 and leave 5. Exactly 9 days already end a period,
    // while 8.9 change nothing.
    const Case cases[] = {{20, 2, true}, {8.9, 8.9, false}, {9, 0, true}, {3650, 3650 - 405 * 9, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.daysAgo);
        Relaunch();
        StoreRecord([&](SaveData& d) {
            d.lastRefreshFragmentTime = clock->Now().AddDays(-c.daysAgo);
            d.macFragment = 5;
            d.ChanelLipstickFragment = 2;
            d.CashFragment = 40;
        });
        SaveManager::Init();
        const SaveData& d = *SaveManager::saveData;
        EXPECT_EQ(d.lastRefreshFragmentTime, clock->Now().AddDays(-c.expectStartAgo));
        EXPECT_EQ(d.macFragment, c.cleared ? 0 : 5);
        EXPECT_EQ(d.ChanelLipstickFragment, c.cleared ? 0 : 2);
        EXPECT_EQ(d.CashFragment, c.cleared ? 0 : 40);
    }
}

TEST_F(SaveManagerTest, OldRecordsAreRepaired) {
    StoreRecord([](SaveData& d) {
        // Prize 2 is turned into 20 wherever it stands, and the second number of the slot is kept,
        // so {2, 1} becomes {20, 1}. Prize 6 is valid and stays as it is.
        d.spinItemState = {{2, 1}, {7, 0}, {2, 0}, {6, 1}, {8, 0}, {9, 0}, {10, 0}, {11, 0}};
        // A list of the wrong length is replaced by one of all false, not padded, so the true at
        // its start is lost. The same goes for hasFirstGetExtraReward.
        d.spinItemAbandonState = {true, false};
        d.hasFirstGetExtraReward = {true};
        // A rank of 0 resets both ranks, so the 55 in rankOrderLast is replaced too.
        d.rankOrder = 0;
        d.rankOrderLast = 55;
        d.mini_Dice_Grids.assign(22, Mini_Dice_GridType::Gold);
        d.islockPig = d.islockTask = d.islockGiveaways = true;
        d.hasSignInAt30 = false;
        d.mini_Dice_Energy = 3;
        d.installVersion.clear();
        d.installTime = DateTime::FromCivil(2019, 12, 31);
    });
    SaveManager::Init();
    const SaveData& d = *SaveManager::saveData;
    EXPECT_EQ(d.spinItemState[0], Data2Int(20, 1));
    EXPECT_EQ(d.spinItemState[2], Data2Int(20, 0));
    EXPECT_EQ(d.spinItemState[3], Data2Int(6, 1));
    EXPECT_EQ(d.spinItemAbandonState, std::vector<bool>(8, false));
    EXPECT_EQ(d.hasFirstGetExtraReward, std::vector<bool>(3, false));
    EXPECT_EQ(d.rankOrder, 100000);
    EXPECT_EQ(d.rankOrderLast, 100000);
    EXPECT_EQ(d.mini_Dice_Grids.size(), 23u);
    EXPECT_EQ(std::count(d.mini_Dice_Grids.begin(), d.mini_Dice_Grids.end(), Mini_Dice_GridType::Old), 0);
    EXPECT_FALSE(d.islockPig || d.islockTask || d.islockGiveaways);
    EXPECT_TRUE(d.hasSignInAt30);
    EXPECT_EQ(d.mini_Dice_Energy, 20);
    EXPECT_EQ(d.installVersion, engine::build::kVersion);
    EXPECT_EQ(d.installTime, clock->Now());
}

TEST_F(SaveManagerTest, SaveDataReadLoadsTheRecordOnFirstUse) {
    StoreRecord([](SaveData& d) { d.gold = 321; });
    // Guards the point of the test: if storing the record had left one loaded, the next line would
    // prove nothing about loading on first use.
    ASSERT_EQ(SaveManager::saveData, nullptr);
    EXPECT_EQ(GameManager::SaveData().gold, 321);
    SaveData* first = SaveManager::saveData.get();
    GameManager::SaveData().gold = 5;
    // Callers may hold a reference from SaveData(), so a later call that swapped the object would
    // leave them with a dangling one.
    EXPECT_EQ(SaveManager::saveData.get(), first) << "the record is loaded once and never replaced";
}

}  // namespace

namespace {

TEST_F(SaveManagerTest, AFieldNestedTooDeepIsRepairedLikeAnyDamagedField) {
    const std::string deep = std::string(80000, '[') + std::string(80000, ']');
    struct Case {
        const char* name;
        const char* field;   // the top-level key whose value is made too deep
        bool known;          // one of the record's fields (else a newer version's key)
    };
    for (const Case c : {Case{"a number", "gold", true}, Case{"a nested record", "friendData", true},
                         Case{"a list", "taskProgress", true}, Case{"a newer version's key", "seasonPass", false}}) {
        SCOPED_TRACE(c.name);
        engine::MemoryKeyValueStore fresh;
        Relaunch(&fresh);
        SaveData stored = SaveData::Created(clock->Now());
        stored.cash = 4321;
        stored.friendData.invite_num = 3;
        engine::Json json = engine::JsonMapper::ToJson(stored);
        // A short marker is dumped first and then swapped for the deep text, so the test does not
        // have to build a JSON tree 80000 levels deep. The 6 in the replace call is the length of
        // the marker with its quotes.
        json[c.field] = "HOLE";
        std::string text = json.dump();
        text.replace(text.find("\"HOLE\""), 6, deep);
        fresh.Set(SaveManager::SaveKey, text);
        engine::Log::StartCapture();

        SaveManager::Init();

        const SaveData& d = *SaveManager::saveData;
        EXPECT_EQ(SaveManager::LastLoadOutcome(), SaveManager::LoadOutcome::Repaired);
        EXPECT_EQ(d.cash, 4321) << "the rest of the record is kept";
        EXPECT_EQ(d.gold, 0);
        // Friend data that is itself too deep is reset as a whole, so the count of 3 is lost in
        // that case and kept in the others.
        EXPECT_EQ(d.friendData.invite_num, std::string(c.field) == "friendData" ? 0 : 3);
        EXPECT_EQ(d.taskProgress.size(), ConfigManager::GetTaskTypeData().size());
        EXPECT_TRUE(engine::Log::CapturedContains(std::string("$.") + c.field + ": nested deeper than 256 levels"));
        EXPECT_EQ(fresh.Get(SaveManager::DamagedCopyKey()), text);
        const engine::Json saved = engine::Json::parse(fresh.Get(SaveManager::SaveKey).value_or("{}"));
        // A known field is written back with its repaired value. A newer version's key has no
        // default to fall back on, so it is dropped from the record and survives in the damaged
        // copy alone.
        EXPECT_EQ(saved.contains(c.field), c.known);
    }

    // Nothing in a record that is one deep array can be told apart: it starts again.
    engine::MemoryKeyValueStore fresh;
    Relaunch(&fresh);
    fresh.Set(SaveManager::SaveKey, deep);
    SaveManager::Init();
    EXPECT_EQ(SaveManager::LastLoadOutcome(), SaveManager::LoadOutcome::Restarted);
    // This store lives until the end of the test body, so SaveManager has to let go of it before
    // the fixture is torn down.
    SaveManager::SetStore(&store);
}

TEST_F(SaveManagerTest, TheLatestTimeSeenMovesWithSavesNotWithTheAutosaveLookAlone) {
    engine::FrameLoop loop;
    SaveManager::AttachFrameLoop(loop);
    SaveManager::Init();
    // Taken after Init, which writes the record itself, so that the later comparisons count
    // autosaves alone.
    const std::uint64_t saves = SaveManager::SavesWritten();
    // The clock and the frame loop run separately: Advance moves the loop's time, and the clock
    // changes only where the test sets it. The record's latest time is therefore 30 seconds old
    // while the loop runs.
    clock->Set(clock->Now().AddSeconds(30));
    for (int i = 0; i < 15; ++i) loop.Advance(1.0);
    EXPECT_EQ(SaveManager::SavesWritten(), saves) << "an unchanged record is not written for the time alone";

    SaveManager::saveData->gold = 5;
    // Two seconds are enough for the autosave to notice the new gold, and they must produce
    // exactly one write, which also takes the current time along.
    for (int i = 0; i < 2; ++i) loop.Advance(1.0);
    EXPECT_EQ(SaveManager::SavesWritten(), saves + 1);
    EXPECT_EQ(SaveManager::saveData->latestTimeSeen, clock->Now());
    // The loop is a local object, so SaveManager must be detached before it is destroyed.
    SaveManager::DetachFrameLoop();
}

}  // namespace
