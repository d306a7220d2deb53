/*
 * Gives the game its shared vocabulary of numbered kinds and, for each enum, a table that pairs
 * every value with its spelling. The enums come first, because the EnumTable specialisations at
 * the end refer to their members. Adding a member therefore takes two edits, one in the enum and
 * one in its table, including the table's size. The two lookup functions declared between them
 * give resource names, which are a different set of strings from the table spellings. Every enum
 * fixes std::int32_t as its underlying type, so any 32-bit number can be cast to it, even one that
 * no member has.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/EnumNames.h"

// Change events of the event broadcaster; global like the broadcaster itself.
enum class EventType : std::int32_t {
    // Unlike the enums below, this one sits outside Out_Module, so its table names it without that
    // prefix.
    UpdateMenuGoldText = 0,
    UpdateMenuCashText = 1,
    UpdateMenuAmazonCardText = 2,
    UpdateKeyShow = 3,
    UpdatePlayBingoTicketText = 4,
    UpdateFragmentProgressText = 5,
};

namespace Out_Module {

// Kinds of reward and currency; the numbers are stored in the player record.
enum class Reward : std::int32_t {
    // As saved records hold these numbers, a new kind belongs at the end with an unused number.
    // Renumbering or reusing one would turn a stored reward into another kind. Zero is Empty, so a
    // value-initialised Reward means no reward.
    Empty = 0,
    Gold = 1,
    Cash = 2,
    ManyGold = 3,
    ManyCash = 4,
    AmazonCard = 5,
    Macbook = 6,
    // This ticket sits between two prize kinds, 6 and 8, which is why the prize test below cannot
    // be a single range.
    PlayBingoTicket = 7,
    SamsungPhone = 8,
    SonyTV = 9,
    LV_Bag = 10,
    iPad = 11,
    DysonHairDryer = 12,
    Switch = 13,
    PhilipsCoffeeMachine = 14,
    GucciPerfume = 15,
    ChanelLipstick = 16,
    Pt = 17,
    Key = 18,
    Cash_MoneyBox = 19,
    CashFragment = 20,
    // Not a count of the members: Ball and FriendCoin follow it, so a loop that stops at Num would
    // leave out 22 and 23.
    Num = 21,
    Ball = 22,
    FriendCoin = 23,
};

// Every screen; the value decides the panel's layer (base, menu or pop-up).
enum class PanelType : std::int32_t {
    // The boundary members are dividers and not screens. Base panels take 2 to 4, between
    // boundaries 1 and 5; menus take 6 and 7, between 5 and 8; pop-ups take 9 to 38, between 8 and
    // 39. A new panel has to be numbered between the two dividers of its layer, which moves the
    // later numbers up. WheelPanel, at 38, leaves no room before the last divider.
    System = 0,
    System______boundary = 1,
    MainPanel = 2,
    GamePanel = 3,
    Mini_Dice = 4,
    Base______boundary = 5,
    MainMenu = 6,
    Mini_Menu = 7,
    Menu______boundary = 8,
    SlotsPanel = 9,
    GetSingleRewardPanel = 10,
    FirstGetExtraRewardPanel = 11,
    LoadingPanel = 12,
    BackToMainPanel = 13,
    GameOverPanel = 14,
    MoreSpinPanel = 15,
    SettingPanel = 16,
    HelpPanel = 17,
    TaskPanel = 18,
    DrawPhoneHelpPanel = 19,
    CashoutPanel = 20,
    CashoutHelpPanel = 21,
    // The friend screens from 22 to 25 are pop-ups by their number, though three of them lack the
    // Panel ending; the layer follows from the value and not from the name.
    Friend = 22,
    FriendList = 23,
    FriendInviteOk = 24,
    FriendHelpPanel = 25,
    GetMoreBingoCardsPanel = 26,
    GetSingleCashPanel = 27,
    GuidePanel = 28,
    DrawBoxPanel = 29,
    EnterCashoutTaskPanel = 30,
    MoneyBoxPanel = 31,
    PigHelpPanel = 32,
    GetMoreKeyPanel = 33,
    LockGiveawaysPanel = 34,
    RateusPanel = 35,
    RankPanel = 36,
    DrawPhonePanel = 37,
    WheelPanel = 38,
    Pop______boundary = 39,
};

// What a daily task counts.
enum class TaskType : std::int32_t {
    // Zero is a real task type here, so a zeroed value reads as PlayGame and cannot serve as "no
    // type".
    PlayGame = 0,
    PlayWheel = 1,
    PlayLuckySpin = 2,
};

// Tutorial steps; the guide panel is opened by a step's name.
enum class GuideType : std::int32_t {
    // PlayGame also appears in TaskType with another number (2 here, 0 there). The scoped enums
    // keep the two apart, and they do not compare with each other without a cast.
    Cashout_Cash = 0,
    Cashout_Amazon = 1,
    PlayGame = 2,
    GameGuide_ClickCard = 3,
    GameGuide_ExtraProp = 4,
    Unlock_Pig = 5,
    Unlock_Task = 6,
    Unlock_Giveaways = 7,
    Pt_Earn = 8,
};

// The icon that locks a cell reward on a bingo card.
enum class BingoLockType : std::int32_t {
    // These values are numbered apart from Reward: CashLock is 0 while Cash is 2, so turning a
    // lock into a reward takes a mapping and not a cast.
    CashLock = 0,
    GoldLock = 1,
    StarLock = 2,
    KeyLock = 3,
};

// Kinds on the extra-reward meter of a play.
enum class ExtraReward : std::int32_t {
    // Empty is the last value here, not zero as in Reward. A value-initialised ExtraReward is
    // therefore ExtraGold, and code that wants "nothing" has to set Empty explicitly.
    ExtraGold = 0,
    TribleReward = 1,
    Star = 2,
    Empty = 3,
};

// Sound slots of the audio service.
enum class AudioPlayArea : std::int32_t {
    // This slot has no single clip, so AudioClipName answers it with an empty view.
    BallNum = 0,
    BGM = 1,
    Bingo = 2,
    Button = 3,
    WindowShow = 4,
    ReadyGo = 5,
    EnterGamePage = 6,
    ExtraRewardFill = 7,
    ExtraGoldReach = 8,
    StarReach = 9,
    TripleReach = 10,
    ClickCardBingo = 11,
    DrawPhone_getFragment = 12,
    GameOver = 13,
};

// Sprite sheets of the sprite service.
enum class SpriteAtlas_Name : std::int32_t {
    // The switch in SpriteAtlasSheetName lists the sheets in another order, which has no effect
    // because each case is matched by value.
    Game = 0,
    Wheel = 1,
    Slots = 2,
    GetSingleReward = 3,
    FirstGetExtraReward = 4,
    Main = 5,
    BackToMain = 6,
    Setting = 7,
    Task = 8,
    DrawPhone = 9,
    Friend = 10,
    MainMenu = 11,
    Guide = 12,
    Cashout = 13,
    EnterCashoutTask = 14,
    Server = 15,
    Mini_Dice = 16,
};

// State of the current bingo play.
enum class GameState : std::int32_t {
    // Zero means that no state has been set, so a value-initialised GameState does not pass for a
    // running play.
    Unknow = 0,
    Start = 1,
    Playing = 2,
    GameOver = 3,
};

// The clip name bound to a sound slot ("" for BallNum, whose clip is per number).
std::string_view AudioClipName(AudioPlayArea area);
// The sheet name bound to a sprite sheet.
std::string_view SpriteAtlasSheetName(SpriteAtlas_Name atlas);
// True for the ten prize-fragment kinds (Macbook and SamsungPhone ... ChanelLipstick).
constexpr bool IsPrizeFragment(Reward r) {
    // The test works on the numbers: 6 alone, then 8 to 16, which makes 1 + 9 = 10 kinds. Thus 7
    // (PlayBingoTicket) and 17 (Pt) give false, as does a number outside the enum. A prize kind
    // added after 23 would need its own clause here.
    const auto v = static_cast<int>(r);
    return v == 6 || (v >= 8 && v <= 16);
}

}  // namespace Out_Module

// A specialisation of a template from namespace engine cannot be written inside Out_Module, so
// that namespace is closed first and all the tables stand at global scope.
template <>
struct engine::EnumTable<EventType> {
    // The outer braces belong to std::array and the inner ones to the array it wraps; the bare
    // {value, name} pairs need both levels. As a static constexpr member the table is implicitly
    // inline, so including the header in many source files still gives one object.
    static constexpr std::array<std::pair<EventType, std::string_view>, 6> kEntries{{
        {EventType::UpdateMenuGoldText, "UpdateMenuGoldText"},
        {EventType::UpdateMenuCashText, "UpdateMenuCashText"},
        {EventType::UpdateMenuAmazonCardText, "UpdateMenuAmazonCardText"},
        {EventType::UpdateKeyShow, "UpdateKeyShow"},
        {EventType::UpdatePlayBingoTicketText, "UpdatePlayBingoTicketText"},
        {EventType::UpdateFragmentProgressText, "UpdateFragmentProgressText"},
    }};
};

// The entries follow the numbers from 0 to 23 without a gap, so in this table an entry's position
// equals its value; keep that order when adding a kind.
template <>
struct engine::EnumTable<Out_Module::Reward> {
    // The size is written by hand. One entry too many does not compile, but a size set too high
    // does: with 25 here, the last pair would be value-initialised to Empty with an empty name.
    static constexpr std::array<std::pair<Out_Module::Reward, std::string_view>, 24> kEntries{{
        {Out_Module::Reward::Empty, "Empty"},
        {Out_Module::Reward::Gold, "Gold"},
        {Out_Module::Reward::Cash, "Cash"},
        {Out_Module::Reward::ManyGold, "ManyGold"},
        {Out_Module::Reward::ManyCash, "ManyCash"},
        {Out_Module::Reward::AmazonCard, "AmazonCard"},
        {Out_Module::Reward::Macbook, "Macbook"},
        {Out_Module::Reward::PlayBingoTicket, "PlayBingoTicket"},
        {Out_Module::Reward::SamsungPhone, "SamsungPhone"},
        {Out_Module::Reward::SonyTV, "SonyTV"},
        {Out_Module::Reward::LV_Bag, "LV_Bag"},
        {Out_Module::Reward::iPad, "iPad"},
        {Out_Module::Reward::DysonHairDryer, "DysonHairDryer"},
        {Out_Module::Reward::Switch, "Switch"},
        {Out_Module::Reward::PhilipsCoffeeMachine, "PhilipsCoffeeMachine"},
        {Out_Module::Reward::GucciPerfume, "GucciPerfume"},
        {Out_Module::Reward::ChanelLipstick, "ChanelLipstick"},
        {Out_Module::Reward::Pt, "Pt"},
        {Out_Module::Reward::Key, "Key"},
        {Out_Module::Reward::Cash_MoneyBox, "Cash_MoneyBox"},
        {Out_Module::Reward::CashFragment, "CashFragment"},
        {Out_Module::Reward::Num, "Num"},
        {Out_Module::Reward::Ball, "Ball"},
        {Out_Module::Reward::FriendCoin, "FriendCoin"},
    }};
};

// The four boundary members have entries too, so a name or value found in this table is not
// necessarily a screen that can be opened.
template <>
struct engine::EnumTable<Out_Module::PanelType> {
    static constexpr std::array<std::pair<Out_Module::PanelType, std::string_view>, 40> kEntries{{
        {Out_Module::PanelType::System, "System"},
        {Out_Module::PanelType::System______boundary, "System______boundary"},
        {Out_Module::PanelType::MainPanel, "MainPanel"},
        {Out_Module::PanelType::GamePanel, "GamePanel"},
        {Out_Module::PanelType::Mini_Dice, "Mini_Dice"},
        {Out_Module::PanelType::Base______boundary, "Base______boundary"},
        {Out_Module::PanelType::MainMenu, "MainMenu"},
        {Out_Module::PanelType::Mini_Menu, "Mini_Menu"},
        {Out_Module::PanelType::Menu______boundary, "Menu______boundary"},
        {Out_Module::PanelType::SlotsPanel, "SlotsPanel"},
        {Out_Module::PanelType::GetSingleRewardPanel, "GetSingleRewardPanel"},
        {Out_Module::PanelType::FirstGetExtraRewardPanel, "FirstGetExtraRewardPanel"},
        {Out_Module::PanelType::LoadingPanel, "LoadingPanel"},
        {Out_Module::PanelType::BackToMainPanel, "BackToMainPanel"},
        {Out_Module::PanelType::GameOverPanel, "GameOverPanel"},
        {Out_Module::PanelType::MoreSpinPanel, "MoreSpinPanel"},
        {Out_Module::PanelType::SettingPanel, "SettingPanel"},
        {Out_Module::PanelType::HelpPanel, "HelpPanel"},
        {Out_Module::PanelType::TaskPanel, "TaskPanel"},
        {Out_Module::PanelType::DrawPhoneHelpPanel, "DrawPhoneHelpPanel"},
        {Out_Module::PanelType::CashoutPanel, "CashoutPanel"},
        {Out_Module::PanelType::CashoutHelpPanel, "CashoutHelpPanel"},
        {Out_Module::PanelType::Friend, "Friend"},
        {Out_Module::PanelType::FriendList, "FriendList"},
        {Out_Module::PanelType::FriendInviteOk, "FriendInviteOk"},
        {Out_Module::PanelType::FriendHelpPanel, "FriendHelpPanel"},
        {Out_Module::PanelType::GetMoreBingoCardsPanel, "GetMoreBingoCardsPanel"},
        {Out_Module::PanelType::GetSingleCashPanel, "GetSingleCashPanel"},
        {Out_Module::PanelType::GuidePanel, "GuidePanel"},
        {Out_Module::PanelType::DrawBoxPanel, "DrawBoxPanel"},
        {Out_Module::PanelType::EnterCashoutTaskPanel, "EnterCashoutTaskPanel"},
        {Out_Module::PanelType::MoneyBoxPanel, "MoneyBoxPanel"},
        {Out_Module::PanelType::PigHelpPanel, "PigHelpPanel"},
        {Out_Module::PanelType::GetMoreKeyPanel, "GetMoreKeyPanel"},
        {Out_Module::PanelType::LockGiveawaysPanel, "LockGiveawaysPanel"},
        {Out_Module::PanelType::RateusPanel, "RateusPanel"},
        {Out_Module::PanelType::RankPanel, "RankPanel"},
        {Out_Module::PanelType::DrawPhonePanel, "DrawPhonePanel"},
        {Out_Module::PanelType::WheelPanel, "WheelPanel"},
        {Out_Module::PanelType::Pop______boundary, "Pop______boundary"},
    }};
};

// The text "PlayGame" stands in this table and in the one for GuideType. They do not clash,
// because the enum type selects the table before any name is compared.
template <>
struct engine::EnumTable<Out_Module::TaskType> {
    static constexpr std::array<std::pair<Out_Module::TaskType, std::string_view>, 3> kEntries{{
        {Out_Module::TaskType::PlayGame, "PlayGame"},
        {Out_Module::TaskType::PlayWheel, "PlayWheel"},
        {Out_Module::TaskType::PlayLuckySpin, "PlayLuckySpin"},
    }};
};

// The spellings keep the underscores of the enumerators, so text that is to match a step must
// contain them as well, as in "GameGuide_ClickCard".
template <>
struct engine::EnumTable<Out_Module::GuideType> {
    static constexpr std::array<std::pair<Out_Module::GuideType, std::string_view>, 9> kEntries{{
        {Out_Module::GuideType::Cashout_Cash, "Cashout_Cash"},
        {Out_Module::GuideType::Cashout_Amazon, "Cashout_Amazon"},
        {Out_Module::GuideType::PlayGame, "PlayGame"},
        {Out_Module::GuideType::GameGuide_ClickCard, "GameGuide_ClickCard"},
        {Out_Module::GuideType::GameGuide_ExtraProp, "GameGuide_ExtraProp"},
        {Out_Module::GuideType::Unlock_Pig, "Unlock_Pig"},
        {Out_Module::GuideType::Unlock_Task, "Unlock_Task"},
        {Out_Module::GuideType::Unlock_Giveaways, "Unlock_Giveaways"},
        {Out_Module::GuideType::Pt_Earn, "Pt_Earn"},
    }};
};

// The names carry the Lock ending, so "CashLock" here and "Cash" in the Reward table are different
// texts for different types.
template <>
struct engine::EnumTable<Out_Module::BingoLockType> {
    static constexpr std::array<std::pair<Out_Module::BingoLockType, std::string_view>, 4> kEntries{{
        {Out_Module::BingoLockType::CashLock, "CashLock"},
        {Out_Module::BingoLockType::GoldLock, "GoldLock"},
        {Out_Module::BingoLockType::StarLock, "StarLock"},
        {Out_Module::BingoLockType::KeyLock, "KeyLock"},
    }};
};

// "TribleReward" repeats the enumerator letter for letter. Text written with any other spelling
// would not equal this entry, so the enumerator and the string have to change together.
template <>
struct engine::EnumTable<Out_Module::ExtraReward> {
    static constexpr std::array<std::pair<Out_Module::ExtraReward, std::string_view>, 4> kEntries{{
        {Out_Module::ExtraReward::ExtraGold, "ExtraGold"},
        {Out_Module::ExtraReward::TribleReward, "TribleReward"},
        {Out_Module::ExtraReward::Star, "Star"},
        {Out_Module::ExtraReward::Empty, "Empty"},
    }};
};

// These are the slots' own names and not clip names: ExtraGoldReach is "ExtraGoldReach" here but
// "TriggerCoinItem" from AudioClipName. BallNum has a name here although its clip name is empty.
template <>
struct engine::EnumTable<Out_Module::AudioPlayArea> {
    static constexpr std::array<std::pair<Out_Module::AudioPlayArea, std::string_view>, 14> kEntries{{
        {Out_Module::AudioPlayArea::BallNum, "BallNum"},
        {Out_Module::AudioPlayArea::BGM, "BGM"},
        {Out_Module::AudioPlayArea::Bingo, "Bingo"},
        {Out_Module::AudioPlayArea::Button, "Button"},
        {Out_Module::AudioPlayArea::WindowShow, "WindowShow"},
        {Out_Module::AudioPlayArea::ReadyGo, "ReadyGo"},
        {Out_Module::AudioPlayArea::EnterGamePage, "EnterGamePage"},
        {Out_Module::AudioPlayArea::ExtraRewardFill, "ExtraRewardFill"},
        {Out_Module::AudioPlayArea::ExtraGoldReach, "ExtraGoldReach"},
        {Out_Module::AudioPlayArea::StarReach, "StarReach"},
        {Out_Module::AudioPlayArea::TripleReach, "TripleReach"},
        {Out_Module::AudioPlayArea::ClickCardBingo, "ClickCardBingo"},
        {Out_Module::AudioPlayArea::DrawPhone_getFragment, "DrawPhone_getFragment"},
        {Out_Module::AudioPlayArea::GameOver, "GameOver"},
    }};
};

// Use SpriteAtlasSheetName to find a sheet, because two of the names differ from it: BackToMain
// gives "BackMain" there, and Mini_Dice gives "zMini_Dice".
template <>
struct engine::EnumTable<Out_Module::SpriteAtlas_Name> {
    static constexpr std::array<std::pair<Out_Module::SpriteAtlas_Name, std::string_view>, 17> kEntries{{
        {Out_Module::SpriteAtlas_Name::Game, "Game"},
        {Out_Module::SpriteAtlas_Name::Wheel, "Wheel"},
        {Out_Module::SpriteAtlas_Name::Slots, "Slots"},
        {Out_Module::SpriteAtlas_Name::GetSingleReward, "GetSingleReward"},
        {Out_Module::SpriteAtlas_Name::FirstGetExtraReward, "FirstGetExtraReward"},
        {Out_Module::SpriteAtlas_Name::Main, "Main"},
        {Out_Module::SpriteAtlas_Name::BackToMain, "BackToMain"},
        {Out_Module::SpriteAtlas_Name::Setting, "Setting"},
        {Out_Module::SpriteAtlas_Name::Task, "Task"},
        {Out_Module::SpriteAtlas_Name::DrawPhone, "DrawPhone"},
        {Out_Module::SpriteAtlas_Name::Friend, "Friend"},
        {Out_Module::SpriteAtlas_Name::MainMenu, "MainMenu"},
        {Out_Module::SpriteAtlas_Name::Guide, "Guide"},
        {Out_Module::SpriteAtlas_Name::Cashout, "Cashout"},
        {Out_Module::SpriteAtlas_Name::EnterCashoutTask, "EnterCashoutTask"},
        {Out_Module::SpriteAtlas_Name::Server, "Server"},
        {Out_Module::SpriteAtlas_Name::Mini_Dice, "Mini_Dice"},
    }};
};

// "GameOver" is also an entry of the sound-slot table, where it has the value 13 and not 3, so the
// name alone does not settle the number without the enum type.
template <>
struct engine::EnumTable<Out_Module::GameState> {
    static constexpr std::array<std::pair<Out_Module::GameState, std::string_view>, 4> kEntries{{
        {Out_Module::GameState::Unknow, "Unknow"},
        {Out_Module::GameState::Start, "Start"},
        {Out_Module::GameState::Playing, "Playing"},
        {Out_Module::GameState::GameOver, "GameOver"},
    }};
};
