/*
 * Pins the number and text forms of the game's enumerations and exercises two small value types, a
 * JSON slot and a number range. The expected values are literals because stored records hold the
 * numbers, so renumbering a value would change what an existing save means. Conversion runs both
 * ways through EnumName and EnumParse, and a Data2Int slot carries such a number through
 * JsonMapper. The range test seeds the shared random source to make its draws repeatable.
 */
#include <gtest/gtest.h>

#include "core/Data2Int.h"
#include "core/Enums.h"
#include "core/Range.h"
#include "engine/JsonMapper.h"
#include "engine/Random.h"

using namespace Out_Module;
using engine::EnumName;
using engine::EnumParse;

TEST(Enums, NumbersAndNamesAreTheStoredVocabulary) {
    // A sample across every enumeration: the numbers are the stored format, the names are asset names.
    EXPECT_EQ(EnumName(Reward::CashFragment), "CashFragment");
    EXPECT_EQ(static_cast<int>(Reward::CashFragment), 20);
    EXPECT_EQ(static_cast<int>(Reward::FriendCoin), 23);
    EXPECT_EQ(static_cast<int>(PanelType::WheelPanel), 38);
    EXPECT_EQ(static_cast<int>(PanelType::Pop______boundary), 39);
    EXPECT_EQ(EnumName(PanelType::Menu______boundary), "Menu______boundary");
    EXPECT_EQ(EnumName(EventType::UpdateKeyShow), "UpdateKeyShow");
    EXPECT_EQ(static_cast<int>(GuideType::Pt_Earn), 8);
    EXPECT_EQ(EnumName(SpriteAtlas_Name::Mini_Dice), "Mini_Dice");
    // A sheet or clip name can differ from the enumerator's own name, so EnumName cannot stand in
    // for these lookups.
    EXPECT_EQ(SpriteAtlasSheetName(SpriteAtlas_Name::Mini_Dice), "zMini_Dice");
    EXPECT_EQ(SpriteAtlasSheetName(SpriteAtlas_Name::BackToMain), "BackMain");
    EXPECT_EQ(AudioClipName(AudioPlayArea::ReadyGo), "ReadyGO");
    EXPECT_EQ(AudioClipName(AudioPlayArea::StarReach), "TriggerMustHitItem");
    EXPECT_EQ(static_cast<int>(GameState::GameOver), 3);
    EXPECT_EQ(static_cast<int>(ExtraReward::Empty), 3);
    EXPECT_EQ(static_cast<int>(BingoLockType::KeyLock), 3);
    EXPECT_EQ(static_cast<int>(TaskType::PlayLuckySpin), 2);
}

TEST(Enums, GuideNamesParseBackToTheirSteps) {
    EXPECT_EQ(EnumParse<GuideType>("Unlock_Pig"), GuideType::Unlock_Pig);
    EXPECT_EQ(static_cast<int>(*EnumParse<GuideType>("Unlock_Pig")), 5);
    // Decimal text is accepted as well as a name: "3" gives the step numbered 3.
    EXPECT_EQ(EnumParse<GuideType>("3"), GuideType::GameGuide_ClickCard);
    // Matching is case sensitive, and text that matches nothing gives an empty optional rather
    // than a default step.
    EXPECT_FALSE(EnumParse<GuideType>("unlock_pig").has_value());
    EXPECT_FALSE(EnumParse<GuideType>("").has_value());
    // A number with no enumerator is printed as its digits, so EnumName alone does not show that a
    // value is defined; EnumDefined does.
    EXPECT_EQ(EnumName(static_cast<Reward>(99)), "99");
    EXPECT_FALSE(engine::EnumDefined(static_cast<Reward>(99)));
}

TEST(Enums, PrizeFragmentGroup) {
    int count = 0;
    // Walks the numbers 0 to 23, adding one for each value in the group, so a reward wrongly added
    // or dropped changes the total of 10.
    for (int v = 0; v <= 23; ++v) count += IsPrizeFragment(static_cast<Reward>(v));
    EXPECT_EQ(count, 10);
    EXPECT_TRUE(IsPrizeFragment(Reward::Macbook));
    EXPECT_FALSE(IsPrizeFragment(Reward::PlayBingoTicket));
    EXPECT_FALSE(IsPrizeFragment(Reward::CashFragment));
}

TEST(Records, StoredSlotReadsBackWithItsMeaning) {
    Data2Int slot;
    engine::JsonMapper::Deserialize(R"({"data1": 20, "data2": 0})", slot);
    EXPECT_EQ(static_cast<Reward>(slot.data1), Reward::CashFragment);
    EXPECT_EQ(slot.data2, 0);
    EXPECT_EQ(engine::JsonMapper::Serialize(Data2Int(7, 1)), R"({"data1":7,"data2":1})");
}

TEST(Range, AcceptsReversedEndsAndDrawsWithinThem) {
    Range r(9, 3);
    EXPECT_EQ(r.Min(), 3);
    EXPECT_EQ(r.Max(), 9);
    engine::Random::Shared().Seed(3);
    bool sawNine = false;
    for (int i = 0; i < 5000; ++i) {
        const int inc = r.RandomIncludeMax();
        const int exc = r.RandomExcludeMax();
        // Both draws start at 3, but only the first may return 9.
        ASSERT_TRUE(inc >= 3 && inc <= 9);
        ASSERT_TRUE(exc >= 3 && exc < 9);
        sawNine |= inc == 9;
    }
    EXPECT_TRUE(sawNine);
    // With equal ends the half-open range is empty, and the draw returns the lower end, 4.
    EXPECT_EQ(Range(4, 4).RandomExcludeMax(), 4);
}
