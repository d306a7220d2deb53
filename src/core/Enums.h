/*
 * Defines the game's shared enums, each with explicit 32-bit numbers, and pairs every one with an
 * engine::EnumTable specialisation that holds its values' names. Panels and sprite sheets are
 * written once as macro lists, which are expanded into the enum, into the name table and, for
 * sheets, into the folder lookup in Enums.cpp. The other enums are spelled out twice by hand, so a
 * new value needs its enumerator, its table entry and a larger array size together. Numbers and
 * names both serve as identifiers outside the enum, so changing either affects more than the code
 * that mentions it.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/EnumNames.h"

// Change events of the event broadcaster; global like the broadcaster itself.
enum class EventType : std::int32_t {
    // These values key the EventManager table. The first listener added to an event fixes its
    // argument types, and while listeners remain, adding or broadcasting with other types throws.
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
    // Zero, so a value-initialised Reward is Empty; ExtraReward below is different.
    Empty = 0,
    Gold = 1,
    Cash = 2,
    ManyGold = 3,
    ManyCash = 4,
    AmazonCard = 5,
    // Separated from the other prize kinds (8 to 16) by PlayBingoTicket at 7. IsPrizeFragment
    // tests these raw numbers, so renumbering changes its answer.
    Macbook = 6,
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
    // The first number past the prize range. A new prize kind added after FriendCoin, say 24,
    // would also have to be added to the test in IsPrizeFragment.
    Pt = 17,
    Key = 18,
    Cash_MoneyBox = 19,
    CashFragment = 20,
    Num = 21,
    Ball = 22,
    FriendCoin = 23,
};

// Every screen, by the number stored files and scripts know it by; a new panel is one line here (its layer,
// template and controller are in its subsystem's panel descriptor, see ui/PanelRegistry.h).
#define VX_PANEL_TYPES(X) \
    X(System, 0) \
    X(System______boundary, 1) \
    X(MainPanel, 2) \
    X(GamePanel, 3) \
    X(Mini_Dice, 4) \
    X(Base______boundary, 5) \
    X(MainMenu, 6) \
    X(Mini_Menu, 7) \
    X(Menu______boundary, 8) \
    X(SlotsPanel, 9) \
    X(GetSingleRewardPanel, 10) \
    X(FirstGetExtraRewardPanel, 11) \
    X(LoadingPanel, 12) \
    X(BackToMainPanel, 13) \
    X(GameOverPanel, 14) \
    X(MoreSpinPanel, 15) \
    X(SettingPanel, 16) \
    X(HelpPanel, 17) \
    X(TaskPanel, 18) \
    X(DrawPhoneHelpPanel, 19) \
    X(CashoutPanel, 20) \
    X(CashoutHelpPanel, 21) \
    X(Friend, 22) \
    X(FriendList, 23) \
    X(FriendInviteOk, 24) \
    X(FriendHelpPanel, 25) \
    X(GetMoreBingoCardsPanel, 26) \
    X(GetSingleCashPanel, 27) \
    X(GuidePanel, 28) \
    X(DrawBoxPanel, 29) \
    X(EnterCashoutTaskPanel, 30) \
    X(MoneyBoxPanel, 31) \
    X(PigHelpPanel, 32) \
    X(GetMoreKeyPanel, 33) \
    X(LockGiveawaysPanel, 34) \
    X(RateusPanel, 35) \
    X(RankPanel, 36) \
    X(DrawPhonePanel, 37) \
    X(WheelPanel, 38) \
    X(Pop______boundary, 39)
// The list above expands to System = 0, System______boundary = 1 and so on. The four boundary
// entries are ordinary enumerators, so they also get names in the table below, and code that walks
// the table meets them among the panels.
enum class PanelType : std::int32_t {
// The same macro name is defined again with three parameters for the sprite sheets, so it must be
// undefined after each use.
#define VX_ENUM_VALUE(name, value) name = value,
    VX_PANEL_TYPES(VX_ENUM_VALUE)
#undef VX_ENUM_VALUE
};

// What a daily task counts.
enum class TaskType : std::int32_t {
    PlayGame = 0,
    PlayWheel = 1,
    PlayLuckySpin = 2,
};

// Tutorial steps; the guide panel is opened by a step's name.
enum class GuideType : std::int32_t {
    Cashout_Cash = 0,
    Cashout_Amazon = 1,
    // TaskType also has a PlayGame, with number 0 instead of 2; the text "PlayGame" therefore
    // means something only together with the enum type it is looked up in.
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
    // Cash comes before gold here, while Reward has Gold = 1 and Cash = 2. Converting between the
    // two needs a mapping, not a cast or an offset.
    CashLock = 0,
    GoldLock = 1,
    StarLock = 2,
    KeyLock = 3,
};

// Kinds on the extra-reward meter of a play.
enum class ExtraReward : std::int32_t {
    ExtraGold = 0,
    // The name table repeats this spelling, so text looked up as "TripleReward" has no entry
    // there.
    TribleReward = 1,
    Star = 2,
    // Empty is last here, not zero: a value-initialised ExtraReward is ExtraGold, so code that
    // means "none" must set Empty explicitly.
    Empty = 3,
};

// Sound slots of the audio service.
enum class AudioPlayArea : std::int32_t {
    BallNum = 0,
    BGM = 1,
    Bingo = 2,
    Button = 3,
    WindowShow = 4,
    ReadyGo = 5,
    EnterGamePage = 6,
    ExtraRewardFill = 7,
    // The clips of this slot and the next two are named differently from the slots: ExtraGoldReach
    // plays "TriggerCoinItem", StarReach "TriggerMustHitItem" and TripleReach "TriggerTripleItem".
    // Search for the clip name in AudioClipName, not here.
    ExtraGoldReach = 8,
    StarReach = 9,
    TripleReach = 10,
    ClickCardBingo = 11,
    DrawPhone_getFragment = 12,
    GameOver = 13,
};

// Sprite sheets of the sprite service: name, number and the sheet's folder under SpriteAtlas/. A new sheet is
// one line here.
#define VX_SPRITE_SHEETS(X) \
    X(Game, 0, "Game") \
    X(Wheel, 1, "Wheel") \
    X(Slots, 2, "Slots") \
    X(GetSingleReward, 3, "GetSingleReward") \
    X(FirstGetExtraReward, 4, "FirstGetExtraReward") \
    X(Main, 5, "Main") \
    X(BackToMain, 6, "BackMain") \
    X(Setting, 7, "Setting") \
    X(Task, 8, "Task") \
    X(DrawPhone, 9, "DrawPhone") \
    X(Friend, 10, "Friend") \
    X(MainMenu, 11, "MainMenu") \
    X(Guide, 12, "Guide") \
    X(Cashout, 13, "Cashout") \
    X(EnterCashoutTask, 14, "EnterCashoutTask") \
    X(Server, 15, "Server") \
    X(Mini_Dice, 16, "zMini_Dice")
enum class SpriteAtlas_Name : std::int32_t {
// The folder is dropped here; only SpriteAtlasSheetName uses it.
#define VX_ENUM_VALUE(name, value, folder) name = value,
    VX_SPRITE_SHEETS(VX_ENUM_VALUE)
#undef VX_ENUM_VALUE
};

// State of the current bingo play.
enum class GameState : std::int32_t {
    // Zero, so a value-initialised state is Unknow and not a running play.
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
    // The test works on numbers because the prize kinds are not contiguous: Macbook (6) passes,
    // PlayBingoTicket (7) fails, SamsungPhone (8) to ChanelLipstick (16) pass, and Pt (17) fails.
    const auto v = static_cast<int>(r);
    return v == 6 || (v >= 8 && v <= 16);
}

}  // namespace Out_Module

// The specialisations stand at global scope because a member of namespace engine can be
// specialised only there or in engine itself, not inside Out_Module. Each must be visible before
// code first uses the table for its enum.
template <>
struct engine::EnumTable<EventType> {
    // The size is written by hand. One entry too many does not compile, but one too few does: the
    // leftover element becomes value 0 with an empty name, here a second UpdateMenuGoldText
    // without text.
    static constexpr std::array<std::pair<EventType, std::string_view>, 6> kEntries{{
        {EventType::UpdateMenuGoldText, "UpdateMenuGoldText"},
        {EventType::UpdateMenuCashText, "UpdateMenuCashText"},
        {EventType::UpdateMenuAmazonCardText, "UpdateMenuAmazonCardText"},
        {EventType::UpdateKeyShow, "UpdateKeyShow"},
        {EventType::UpdatePlayBingoTicketText, "UpdatePlayBingoTicketText"},
        {EventType::UpdateFragmentProgressText, "UpdateFragmentProgressText"},
    }};
};

template <>
struct engine::EnumTable<Out_Module::Reward> {
    // The 24 entries cover 0 to 23 without gaps. The compiler checks the enumerator on the left
    // but not the text on the right, so a rename has to be made in both.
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

template <>
struct engine::EnumTable<Out_Module::PanelType> {
// The # operator turns the enumerator itself into the text, so for panels the name cannot drift
// from the enum.
#define VX_ENUM_ENTRY(name, value) std::pair{Out_Module::PanelType::name, std::string_view(#name)},
    // The array size is deduced from the list, so a new panel line needs no count changed here.
    static constexpr std::array kEntries{VX_PANEL_TYPES(VX_ENUM_ENTRY)};
#undef VX_ENUM_ENTRY
};

template <>
struct engine::EnumTable<Out_Module::TaskType> {
    static constexpr std::array<std::pair<Out_Module::TaskType, std::string_view>, 3> kEntries{{
        {Out_Module::TaskType::PlayGame, "PlayGame"},
        {Out_Module::TaskType::PlayWheel, "PlayWheel"},
        {Out_Module::TaskType::PlayLuckySpin, "PlayLuckySpin"},
    }};
};

template <>
struct engine::EnumTable<Out_Module::GuideType> {
    // Text that opens a tutorial step has to match these strings, so renaming one also affects
    // whatever passes the old name.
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

template <>
struct engine::EnumTable<Out_Module::BingoLockType> {
    static constexpr std::array<std::pair<Out_Module::BingoLockType, std::string_view>, 4> kEntries{{
        {Out_Module::BingoLockType::CashLock, "CashLock"},
        {Out_Module::BingoLockType::GoldLock, "GoldLock"},
        {Out_Module::BingoLockType::StarLock, "StarLock"},
        {Out_Module::BingoLockType::KeyLock, "KeyLock"},
    }};
};

template <>
struct engine::EnumTable<Out_Module::ExtraReward> {
    static constexpr std::array<std::pair<Out_Module::ExtraReward, std::string_view>, 4> kEntries{{
        {Out_Module::ExtraReward::ExtraGold, "ExtraGold"},
        {Out_Module::ExtraReward::TribleReward, "TribleReward"},
        {Out_Module::ExtraReward::Star, "Star"},
        {Out_Module::ExtraReward::Empty, "Empty"},
    }};
};

template <>
struct engine::EnumTable<Out_Module::AudioPlayArea> {
    // These are slot names, not clip names: the slot is "ReadyGo" while its clip is "ReadyGO", and
    // "Button" has the clip "button".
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

template <>
struct engine::EnumTable<Out_Module::SpriteAtlas_Name> {
// The text is the enumerator's name, not the folder: Mini_Dice is "Mini_Dice" here but
// "zMini_Dice" from SpriteAtlasSheetName, so the two cannot be swapped.
#define VX_ENUM_ENTRY(name, value, folder) std::pair{Out_Module::SpriteAtlas_Name::name, std::string_view(#name)},
    static constexpr std::array kEntries{VX_SPRITE_SHEETS(VX_ENUM_ENTRY)};
#undef VX_ENUM_ENTRY
};

template <>
struct engine::EnumTable<Out_Module::GameState> {
    // "Unknow" is the spelling in both the enum and its text; a lookup of "Unknown" finds no
    // entry.
    static constexpr std::array<std::pair<Out_Module::GameState, std::string_view>, 4> kEntries{{
        {Out_Module::GameState::Unknow, "Unknow"},
        {Out_Module::GameState::Start, "Start"},
        {Out_Module::GameState::Playing, "Playing"},
        {Out_Module::GameState::GameOver, "GameOver"},
    }};
};
