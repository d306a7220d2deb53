#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/SaveData.h"

namespace sim {

// A balance of the player record the simulator keeps accounts of, named as in the record.
struct BalanceField {
    std::string_view name;
    int Out_Module::SaveData::*member;
};

// The balances, in the order of the report: currencies, the card stock, keys, then the prize fragments.
inline constexpr std::array<BalanceField, 19> kBalanceFields{{
    {"gold", &Out_Module::SaveData::gold},
    {"cash", &Out_Module::SaveData::cash},
    {"newPlayerCash", &Out_Module::SaveData::newPlayerCash},
    {"cash_moneyBox", &Out_Module::SaveData::cash_moneyBox},
    {"amazonCard", &Out_Module::SaveData::amazonCard},
    {"friendCoin", &Out_Module::SaveData::friendCoin},
    {"cardNum", &Out_Module::SaveData::cardNum},
    {"key", &Out_Module::SaveData::key},
    {"CashFragment", &Out_Module::SaveData::CashFragment},
    {"phoneFragment", &Out_Module::SaveData::phoneFragment},
    {"macFragment", &Out_Module::SaveData::macFragment},
    {"SonyTV_Fragment", &Out_Module::SaveData::SonyTV_Fragment},
    {"LV_BagFragment", &Out_Module::SaveData::LV_BagFragment},
    {"iPadFragment", &Out_Module::SaveData::iPadFragment},
    {"DysonHairDryerFragment", &Out_Module::SaveData::DysonHairDryerFragment},
    {"SwitchFragment", &Out_Module::SaveData::SwitchFragment},
    {"PhilipsCoffeeMachineFragment", &Out_Module::SaveData::PhilipsCoffeeMachineFragment},
    {"GucciPerfumeFragment", &Out_Module::SaveData::GucciPerfumeFragment},
    {"ChanelLipstickFragment", &Out_Module::SaveData::ChanelLipstickFragment},
}};
// Where the card stock sits among the balances.
inline constexpr std::size_t kCardNumIndex = 6;

using Balances = std::array<long long, kBalanceFields.size()>;

// The balances as the record holds them now.
Balances ReadBalances(const Out_Module::SaveData& record);

// One play as the simulator saw it: everything from the end of the play before (or from the launch, for the
// first) to the moment the player is back on the home screen after it.
struct PlayResult {
    long long play = 0;        // 1, 2, ...
    int cards = 0;             // cards played
    int balls = 0;             // balls called, extra balls included
    std::vector<int> lines;    // lines completed per card
    Balances gained{};         // what came in, by balance (the card stock: cards won as rewards)
    Balances spent{};          // what went out (the card stock: cards spent on plays)
    Balances after{};          // the balances at the end
    int cardsRefilled = 0;     // cards the refill timer gave
    int cardsFromOffers = 0;   // cards taken from the get-more-cards offer (a video each)
    double seconds = 0;        // game seconds, waiting for cards included
    double waitSeconds = 0;    // game seconds spent waiting for cards on the home screen
    int rewardedAds = 0;
    int interstitialAds = 0;
    int wheelSpins = 0;
    int keyBoxes = 0;          // key-box panels opened
    int extraBallOffers = 0;   // extra-ball offers taken
};

// One JSON object on one line (no newline): the play's numbers, rewards and balances.
std::string PlayLine(const PlayResult& play);

// What the table's heading says about the run.
struct RunDescription {
    int cards = 1;
    std::uint64_t seed = 0;
    double reaction = 1;
    int speed = 1;
    bool packB = false;
};

// The exact distribution of a figure over the plays, kept as a count of each distinct value, so its memory
// grows with the values seen and not with the plays.
class Distribution {
public:
    void Add(double value);
    long long Count() const { return count_; }
    double Total() const { return total_; }
    double Mean() const { return count_ ? total_ / static_cast<double>(count_) : 0; }
    // The nearest-rank percentile (p in 0 ... 100): the smallest value with at least p % of the values at or
    // below it; 0 without values.
    double Percentile(double p) const;

private:
    std::map<double, long long> counts_;
    double total_ = 0;
    long long count_ = 0;
};

// The summary table of a run, built play by play: means and p50/p95 of lines and of each reward per play,
// income per hour of play, cards spent, refilled, taken from offers and won, ads watched.
class EconomySummary {
public:
    explicit EconomySummary(RunDescription run);
    void Add(const PlayResult& play);
    std::string Table() const;

private:
    RunDescription run_;
    long long plays_ = 0;
    Distribution lines_, balls_, wheelSpins_, keyBoxes_, ballOffers_, ads_, minutesPlayed_, minutesWaited_;
    std::array<Distribution, kBalanceFields.size()> gained_;
    double seconds_ = 0, waitSeconds_ = 0;
    long long cardsSpent_ = 0, cardsRefilled_ = 0, cardsFromOffers_ = 0, cardsWon_ = 0;
    long long rewardedAds_ = 0, interstitialAds_ = 0;
};

}  // namespace sim
