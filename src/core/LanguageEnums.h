#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/EnumNames.h"

namespace Out_Module {

// The languages of the text tables. The value names are data: they name the ball-number voice folders
// and the text form of ChangeLanguageCountry.
enum class LanguageCountryEnum : std::int32_t {
    英文 = 0,  // English
    日文 = 1,  // Japanese
    韩文 = 2,  // Korean
    印度文 = 3,  // Hindi
    俄文 = 4,  // Russian
    巴西文 = 5,  // Brazilian Portuguese
    德文 = 6,  // German
    法文 = 7,  // French
    繁体中文 = 8,  // Traditional Chinese
    LanguageTypeNum = 9,  // count marker; the selection before LanguageManager::Init
};

// One key per text on screen; Money_Multiple and Money_Symbol hold the cash multiplier and the amount format.
// A new key is one line here (name and its number); the enumeration, its name table and the count follow.
#define VX_LANGUAGE_AREAS(X) \
    X(Money_Multiple, 0) \
    X(Menu_Task, 1) \
    X(Menu_Phone, 2) \
    X(Main_NextCard, 3) \
    X(Main_CardTip, 4) \
    X(Main_PlayTip, 5) \
    X(Game_Ballsleft, 6) \
    X(Game_Ready, 7) \
    X(GO, 8) \
    X(Game_GameOver, 9) \
    X(Back_Title, 10) \
    X(Back_Tip, 11) \
    X(Back_LEAVE, 12) \
    X(Back_STAY, 13) \
    X(Key, 14) \
    X(PlayBingoTicket, 15) \
    X(EnterCashoutTask_Task1, 16) \
    X(EnterCashoutTask_Task2, 17) \
    X(PigCashoutTask_Task1, 18) \
    X(PigCashoutTask_Task2, 19) \
    X(ExtraRewardTip_ExtraGold, 20) \
    X(ExtraRewardTip_ExtraGold_tip, 21) \
    X(ExtraRewardTip_TribleReward, 22) \
    X(ExtraRewardTip_TribleReward_tip, 23) \
    X(ExtraRewardTip_Star, 24) \
    X(ExtraRewardTip_Star_tip, 25) \
    X(Friend_MyFriend, 26) \
    X(GameOver_HOME, 27) \
    X(GameOver_PlayAgain, 28) \
    X(GetMoreCards_Title, 29) \
    X(GetMoreCards_Tip, 30) \
    X(GetMoreCards_ChanceLeft, 31) \
    X(GetMoreKeys_Title, 32) \
    X(GetMoreKeys_Tip, 33) \
    X(GetNewPlayerReward_Tip, 34) \
    X(Guide_ExtraPropGuide, 35) \
    X(GameHelp_Title, 36) \
    X(GameHelp_Tip, 37) \
    X(GameHelp_Bingo1, 38) \
    X(GameHelp_Bingo2, 39) \
    X(GameHelp_Bingo3, 40) \
    X(GameHelp_Bingo4, 41) \
    X(OK, 42) \
    X(Loading_GoogleTip, 43) \
    X(LockGiveaways_Title, 44) \
    X(LockGiveaways_Tip, 45) \
    X(GetMoreSpin_Title, 46) \
    X(Setting_ItemOFUse, 47) \
    X(Slots_BallTip, 48) \
    X(Slots_BallChance, 49) \
    X(Task_Title, 50) \
    X(Task_Des_PlayGame, 51) \
    X(Task_Des_PlayWheel, 52) \
    X(Task_Des_PlayLuckySpin, 53) \
    X(Wheel_Title, 54) \
    X(Wheel_sorry, 55) \
    X(Tip_NoAd, 56) \
    X(Tip_LockTask, 57) \
    X(Tip_LockPig, 58) \
    X(Tip_NoChanceToGetTicket, 59) \
    X(Tip_Loading, 60) \
    X(Rank_Bingo, 61) \
    X(Item_Of_Use_Content1, 62) \
    X(Item_Of_Use_Content2, 63) \
    X(GET, 64) \
    X(Guide_CoinGuide, 65) \
    X(Macbook, 66) \
    X(Money_Symbol, 67) \
    X(Drawphone_Rule, 68) \
    X(Guide_CashGuide, 69) \
    X(PigHelp_Rule, 70) \
    X(FriendHelp_Rule, 71) \
    X(CashHelp_Rule, 72) \
    X(Rateus_No, 73) \
    X(Rateus_Yes, 74) \
    X(GucciPerfume, 75) \
    X(PT, 76) \
    X(Tip_PigCashout, 77) \
    X(Rank_Order, 78) \
    X(No_Thanks, 79) \
    X(FriendReward_Tip, 80) \
    X(Pig_SAVE, 81) \
    X(GetNewPlayerReward_SaveInWallet, 82) \
    X(Net_ERROR, 83) \
    X(DysonHairDryer, 84) \
    X(Lv, 85) \
    X(DrawPhone_Title2, 86) \
    X(Menu_Pig, 87) \
    X(CASH_OUT, 88) \
    X(PhilipsCoffeeMachine, 89) \
    X(CONGRATULATIONS_i, 90) \
    X(RULES, 91) \
    X(Rateus_RateUs, 92) \
    X(CLAIMED, 93) \
    X(DrawBox_GetKeys, 94) \
    X(CONTINUE, 95) \
    X(REWARDS, 96) \
    X(DrawPhone_GiftList, 97) \
    X(Loading_CONTACT_US, 98) \
    X(Setting_ContactUs, 99) \
    X(LV_Bag, 100) \
    X(Friend_NoFriendTip, 101) \
    X(Cashout_NoRecord, 102) \
    X(FriendList_UnfamiliarFriends, 103) \
    X(FriendList_UnfamiliarFriendsTitle, 104) \
    X(Tip_NotEnoughCashFragment, 105) \
    X(FriendList_CloseFriendsTitle, 106) \
    X(Slots_NormalTip, 107) \
    X(CashoutTask_PigTip, 108) \
    X(Rank, 109) \
    X(iPad, 110) \
    X(FriendList_CloseFriends, 111) \
    X(Cashout_PtTitle, 112) \
    X(Cashout_ConfirmWithdraw, 113) \
    X(Switch, 114) \
    X(Tip_EnterCashoutTask, 115) \
    X(SamsungPhone, 116) \
    X(Item_Of_Use, 117) \
    X(DrawPhone_Title1, 118) \
    X(CashoutTask_CashPanelTip, 119) \
    X(REDEEM, 120) \
    X(DrawPhone_Refresh, 121) \
    X(SonyTV, 122) \
    X(Slots_ClaimMore, 123) \
    X(Cashout_SelectTitle, 124) \
    X(Cashout_WithdrawRecord, 125) \
    X(Withdraw, 126) \
    X(Rateus_Tip, 127) \
    X(Rank_Player, 128) \
    X(Net_ERROR_Mssage, 129) \
    X(Tip_CashoutError, 130) \
    X(DrawPhone_MyGifts, 131) \
    X(FriendList_MyFriend, 132) \
    X(Friends_Invite_Word, 133) \
    X(Cashout_CashBalance, 134) \
    X(ChanelLipstick, 135) \
    X(Lucky_Money, 136) \
    X(CashFragment, 137) \
    X(DrawPhone_LuckySpin, 138) \
    X(CLAIM, 139) \
    X(Spin, 140) \
    X(Cashout_ChooseMethod, 141) \
    X(Cashout_ChooseAmount, 142) \
    X(AmazonCard, 143) \
    X(Invite_Friends, 144) \
    X(Friend_InviteFriendsReward, 145) \
    X(Friend_Balance, 146) \
    X(Friend_Help, 147) \
    X(Net_Connecting, 148) \
    X(CashHelp_INSTRUCTIONS, 149) \
    X(Net_RETRY, 150) \
    X(Tip_CashoutNotEnough, 151) \
    X(FREE, 152) \
    X(Friend_TotalIncome, 153) \
    X(Friend_LastDayDetail, 154) \
    X(DrawBox_Title, 155) \
    X(Friend_YesterdayIncome, 156) \
    X(Tip_FriendDataNotGet, 157) \
    /* The desktop stand-in ad. */ \
    X(Ad_Sample, 158) \
    X(Ad_SampleTip, 159) \
    X(Ad_RewardIn, 160) \
    X(Ad_RewardEarned, 161) \
    X(Ad_CloseIn, 162) \
    X(Ad_CanClose, 163) \
    X(Tip_SaveFailed, 164) \
    X(Tip_RecordRepaired, 165) \
    X(Tip_RecordRestarted, 166) \
    X(Tip_InviteCopied, 167) \
    X(Tip_ContactUnavailable, 168) \
    /* The player's own row when it has no name yet, and the empty friend tabs. */ \
    X(Rank_You, 169) \
    X(FriendList_EmptyDirect, 170) \
    X(FriendList_EmptyIndirect, 171) \
    /* The single cash panel's line for a dice-board prize. */ \
    X(DiceCash_Tip, 172) \
    /* The settings pop-up's title and the tutorial's line for its first tap on a called number. */ \
    X(Setting_Title, 173) \
    X(Guide_ClickNumber, 174) \
    /* The tutorial's line under the play button. */ \
    X(Guide_PlayGame, 175) \
    /* The tutorial's line at the friends button. */ \
    X(Guide_PtEarn, 176) \
    /* The browser gives the game no storage: progress lasts only while the page is open. */ \
    X(Tip_StorageUnavailable, 177) \
    /* The failure screen when a service answered with something the game cannot read. */ \
    X(Net_ReplyError, 178) \
    X(Net_ReplyError_Message, 179) \
    X(Setting_AutoDaub, 180)
enum class LanguageAreaEnum : std::int32_t {
#define VX_ENUM_VALUE(name, value) name = value,
    VX_LANGUAGE_AREAS(VX_ENUM_VALUE)
#undef VX_ENUM_VALUE
};

// Number of text keys.
#define VX_ENUM_COUNT(name, value) +1
inline constexpr int kLanguageAreaCount = 0 VX_LANGUAGE_AREAS(VX_ENUM_COUNT);
#undef VX_ENUM_COUNT
// Number of languages.
inline constexpr int kLanguageCountryCount = 9;

}  // namespace Out_Module

template <>
struct engine::EnumTable<Out_Module::LanguageCountryEnum> {
    static constexpr std::array<std::pair<Out_Module::LanguageCountryEnum, std::string_view>, 10> kEntries{{
        {Out_Module::LanguageCountryEnum::英文, "英文"},
        {Out_Module::LanguageCountryEnum::日文, "日文"},
        {Out_Module::LanguageCountryEnum::韩文, "韩文"},
        {Out_Module::LanguageCountryEnum::印度文, "印度文"},
        {Out_Module::LanguageCountryEnum::俄文, "俄文"},
        {Out_Module::LanguageCountryEnum::巴西文, "巴西文"},
        {Out_Module::LanguageCountryEnum::德文, "德文"},
        {Out_Module::LanguageCountryEnum::法文, "法文"},
        {Out_Module::LanguageCountryEnum::繁体中文, "繁体中文"},
        {Out_Module::LanguageCountryEnum::LanguageTypeNum, "LanguageTypeNum"},
    }};
};

template <>
struct engine::EnumTable<Out_Module::LanguageAreaEnum> {
#define VX_ENUM_ENTRY(name, value) std::pair{Out_Module::LanguageAreaEnum::name, std::string_view(#name)},
    static constexpr std::array kEntries{VX_LANGUAGE_AREAS(VX_ENUM_ENTRY)};
#undef VX_ENUM_ENTRY
};
