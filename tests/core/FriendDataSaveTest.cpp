#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameManagerFixture.h"
#include "engine/JsonMapper.h"

using namespace Out_Module;

// The friend data from the game service is stored under its own key, written only when it changed.

namespace {

// A store in memory that records which keys each write step held.
class RecordingStore final : public engine::KeyValueStore {
public:
    std::optional<std::string> Get(std::string_view key) const override { return inner.Get(key); }
    void Set(std::string_view key, std::string_view value) override {
        steps.push_back({std::string(key)});
        inner.Set(key, value);
    }
    void SetAll(std::span<const Entry> entries) override {
        std::vector<std::string> keys;
        for (const Entry& entry : entries) {
            keys.emplace_back(entry.key);
            inner.Set(entry.key, entry.value);
        }
        steps.push_back(std::move(keys));
    }
    void Remove(std::string_view key) override { inner.Remove(key); }

    engine::MemoryKeyValueStore inner;
    std::vector<std::vector<std::string>> steps;
};

AllData_FriendData Friends(int count, double total) {
    AllData_FriendData data;
    data.hasGet = true;
    data.user_total = total;
    data.invite_num = count;
    data.reward_conf.lt_flag_type = Reward::Cash;
    for (int i = 0; i < count; ++i) data.two_user_list.push_back({i % 8, 0.5 * i, 1 + i % 2, "Friend " + std::to_string(i), i, "t", 2.0 * i});
    return data;
}

class FriendDataSaveTest : public vx_test::GameManagerFixture {
protected:
    engine::Json Stored(const char* key) { return engine::Json::parse(store.Get(key).value_or("null")); }
    const engine::Json emptyFriends = engine::JsonMapper::ToJson(AllData_FriendData{});
};

TEST_F(FriendDataSaveTest, ARecordWithTheFriendDataInsideIsMovedToItsOwnKeyAndReadBothWays) {
    const AllData_FriendData friends = Friends(3, 12.5);
    StoreRecord([&](SaveData& d) { d.friendData = friends; d.gold = 77; });
    SaveManager::Init();
    EXPECT_EQ(SaveManager::saveData->friendData, friends);

    // The first save moved it: the record keeps an empty stand-in, which an older game reads as friend data
    // not received yet (and fetches again), and the whole record still loads as one.
    EXPECT_EQ(Stored(SaveManager::SaveKey)["friendData"], emptyFriends);
    EXPECT_EQ(Stored(SaveManager::SaveKey)["gold"], 77);
    EXPECT_EQ(Stored(SaveManager::FriendDataKey), engine::JsonMapper::ToJson(friends));
    SaveData olderGameReads;
    engine::JsonMapper::Deserialize(*store.Get(SaveManager::SaveKey), olderGameReads);
    EXPECT_FALSE(olderGameReads.friendData.hasGet);

    Relaunch();
    SaveManager::Init();
    EXPECT_EQ(SaveManager::saveData->friendData, friends);
    EXPECT_FALSE(SaveManager::FriendDataPending());
    EXPECT_EQ(SaveManager::LastLoadOutcome(), SaveManager::LoadOutcome::Loaded);

    // An older game that fetched the friend data again and saved it inside the record wrote the newest copy.
    engine::Json record = Stored(SaveManager::SaveKey);
    record["friendData"] = engine::JsonMapper::ToJson(Friends(1, 99));
    store.Set(SaveManager::SaveKey, record.dump());
    Relaunch();
    SaveManager::Init();
    EXPECT_EQ(SaveManager::saveData->friendData, Friends(1, 99));
    EXPECT_EQ(Stored(SaveManager::FriendDataKey), engine::JsonMapper::ToJson(Friends(1, 99)));
}

TEST_F(FriendDataSaveTest, DamagedOrOrphanedFriendDataIsNotLoaded) {
    struct Case {
        const char* name;
        std::string friendsText;
        bool recordStored;
        int damagedCopies;
    };
    const Case cases[] = {
        {"not JSON", "{\"hasGet\": tr", true, 1},
        {"a damaged field", R"({"hasGet": true, "two_user_list": 5})", true, 1},
        {"left from a record that is gone", engine::JsonMapper::Serialize(Friends(2, 3)), false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Relaunch();
        store = engine::MemoryKeyValueStore();
        if (c.recordStored) StoreRecord([](SaveData& d) { d.gold = 5; });
        store.Set(SaveManager::FriendDataKey, c.friendsText);
        SaveManager::Init();
        EXPECT_EQ(SaveManager::saveData->friendData, AllData_FriendData{});
        EXPECT_EQ(Stored(SaveManager::FriendDataKey), emptyFriends) << "the first save replaces it";
        int copies = 0;
        std::string kept;
        for (int n = 0; n < 3; ++n) {
            std::string key = std::string(SaveManager::DamagedFriendDataKeyPrefix) + clock->Now().ToIsoString();
            if (n > 0) key += "." + std::to_string(n + 1);
            if (auto text = store.Get(key)) ++copies, kept = *text;
        }
        EXPECT_EQ(copies, c.damagedCopies);
        if (copies) EXPECT_EQ(kept, c.friendsText);
    }
}

TEST_F(FriendDataSaveTest, AutosavesWriteTheFriendDataOnlyWhenItChangedAndBothKeysInOneStep) {
    StoreRecord([](SaveData& d) { d.friendData = Friends(50, 4); });
    RecordingStore recording;
    recording.inner.Set(SaveManager::SaveKey, *store.Get(SaveManager::SaveKey));
    SaveManager::SetStore(&recording);
    engine::FrameLoop loop;
    SaveManager::AttachFrameLoop(loop);
    SaveManager::Init();
    ASSERT_EQ(recording.steps.size(), 1u);
    EXPECT_EQ(recording.steps[0], (std::vector<std::string>{SaveManager::FriendDataKey, SaveManager::SaveKey}));

    // The autosave neither serialises nor compares the friend data: a change no one marked is not seen.
    SaveManager::saveData->friendData.user_total = 1234;
    for (int i = 0; i < 15; ++i) loop.Advance(1.0);
    EXPECT_EQ(recording.steps.size(), 1u);

    // A change to the rest of the record is saved without the friend data.
    SaveManager::saveData->gold += 5;
    for (int i = 0; i < 2; ++i) loop.Advance(1.0);
    ASSERT_EQ(recording.steps.size(), 2u);
    EXPECT_EQ(recording.steps[1], (std::vector<std::string>{SaveManager::SaveKey}));

    // The service's answer is marked by the game and goes out with the next save, in the same step as the rest.
    GameManager::SaveInviteReward(55.5, 2);
    for (int i = 0; i < 11; ++i) loop.Advance(1.0);
    ASSERT_EQ(recording.steps.size(), 3u);
    EXPECT_EQ(recording.steps[2], (std::vector<std::string>{SaveManager::FriendDataKey, SaveManager::SaveKey}));
    EXPECT_EQ(engine::Json::parse(*recording.inner.Get(SaveManager::FriendDataKey))["user_total"], 55.5);

    // A pause or quit save also catches an unmarked change.
    SaveManager::saveData->friendData.user_total = 66;
    ASSERT_TRUE(SaveManager::TrySave(true));
    EXPECT_EQ(recording.steps.back(), (std::vector<std::string>{SaveManager::FriendDataKey, SaveManager::SaveKey}));
    EXPECT_EQ(engine::Json::parse(*recording.inner.Get(SaveManager::FriendDataKey))["user_total"], 66);
    SaveManager::DetachFrameLoop();
    SaveManager::SetStore(&store);
}

}  // namespace
