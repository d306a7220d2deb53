/*
 * Turns the results of single plays into a JSON line for each play and a plain-text table for the
 * whole run. Balances travel as arrays in the order of kBalanceFields, so one index links a record
 * member, its printed name and its amount. EconomySummary::Add feeds each play into distributions
 * and running sums. Table only reads these, so it can be called at any point and covers the plays
 * added so far.
 */
#include "EconomyReport.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace sim {
namespace {

using Json = nlohmann::ordered_json;

// The non-zero entries of a set of balances, as a JSON object.
Json NonZero(const Balances& values) {
    // Starting from an explicit object makes a play without any entries print {} instead of null.
    Json out = Json::object();
    for (std::size_t i = 0; i < kBalanceFields.size(); ++i)
        if (values[i] != 0) out[std::string(kBalanceFields[i].name)] = values[i];
    return out;
}

// A figure for the table: integers without decimals, others with one or two.
std::string Figure(double value) {
    // The tolerance hides floating-point noise: 3.0000000001 prints as 3, 2.5 as 2.50 and 123.46
    // as 123.5.
    if (std::abs(value - std::round(value)) < 1e-9) return fmt::format("{:.0f}", value);
    return std::abs(value) >= 100 ? fmt::format("{:.1f}", value) : fmt::format("{:.2f}", value);
}

}  // namespace

Balances ReadBalances(const Out_Module::SaveData& record) {
    Balances out{};
    for (std::size_t i = 0; i < kBalanceFields.size(); ++i) out[i] = record.*kBalanceFields[i].member;
    return out;
}

std::string PlayLine(const PlayResult& play) {
    // The ordered JSON type keeps insertion order, so the order of these assignments is the key
    // order in the output.
    Json line;
    line["play"] = play.play;
    line["cards"] = play.cards;
    line["balls"] = play.balls;
    line["lines"] = play.lines;
    line["rewards"] = NonZero(play.gained);
    line["spent"] = NonZero(play.spent);
    line["cardsRefilled"] = play.cardsRefilled;
    line["cardsFromOffers"] = play.cardsFromOffers;
    Json balances = Json::object();
    // Zero balances are written here too, unlike in rewards and spent, so each line carries the
    // full set.
    for (std::size_t i = 0; i < kBalanceFields.size(); ++i) balances[std::string(kBalanceFields[i].name)] = play.after[i];
    line["balances"] = balances;
    line["seconds"] = play.seconds;
    line["waitSeconds"] = play.waitSeconds;
    line["ads"] = {{"rewarded", play.rewardedAds}, {"interstitial", play.interstitialAds}};
    line["wheelSpins"] = play.wheelSpins;
    line["keyBoxes"] = play.keyBoxes;
    line["extraBallOffers"] = play.extraBallOffers;
    return line.dump();
}

void Distribution::Add(double value) {
    // A new value starts from a zero count. Keys match exactly, so values differing only by
    // rounding noise would take separate entries.
    ++counts_[value];
    total_ += value;
    ++count_;
}

double Distribution::Percentile(double p) const {
    if (count_ == 0) return 0;
    // With 10 values, p95 gives ceil(9.5) = rank 10 and p50 gives rank 5. The clamp turns p = 0
    // into rank 1, the smallest value.
    const long long rank =
        std::clamp(static_cast<long long>(std::ceil(p / 100.0 * static_cast<double>(count_))), 1LL, count_);
    // The map runs in ascending order, so the running count reaches the rank at the wanted value.
    // For counts 0:6, 1:3, 4:1, rank 5 yields 0 and rank 10 yields 4.
    long long seen = 0;
    for (const auto& [value, count] : counts_) {
        seen += count;
        if (seen >= rank) return value;
    }
    return counts_.rbegin()->first;
}

EconomySummary::EconomySummary(RunDescription run) : run_(run) {}

void EconomySummary::Add(const PlayResult& p) {
    ++plays_;
    long long lines = 0;
    // Lines are summed over the play's cards, so the figure is per play, not per card.
    for (int l : p.lines) lines += l;
    lines_.Add(static_cast<double>(lines));
    balls_.Add(p.balls);
    wheelSpins_.Add(p.wheelSpins);
    keyBoxes_.Add(p.keyBoxes);
    ballOffers_.Add(p.extraBallOffers);
    ads_.Add(p.rewardedAds + p.interstitialAds);
    // To a quarter of a second, so the distinct values (and the memory) stay few.
    const auto minutes = [](double seconds) { return std::round(seconds * 4) / 4 / 60; };
    minutesPlayed_.Add(minutes(p.seconds - p.waitSeconds));
    minutesWaited_.Add(minutes(p.waitSeconds));
    // Zero gains are added as well, so means and percentiles also cover plays that brought
    // nothing.
    for (std::size_t i = 0; i < gained_.size(); ++i) gained_[i].Add(static_cast<double>(p.gained[i]));
    // These sums keep the unrounded seconds; the hourly rates rest on them, not on the rounded
    // minutes.
    seconds_ += p.seconds;
    waitSeconds_ += p.waitSeconds;
    cardsSpent_ += p.spent[kCardNumIndex];
    cardsWon_ += p.gained[kCardNumIndex];
    cardsRefilled_ += p.cardsRefilled;
    cardsFromOffers_ += p.cardsFromOffers;
    rewardedAds_ += p.rewardedAds;
    interstitialAds_ += p.interstitialAds;
}

std::string EconomySummary::Table() const {
    std::string out;
    auto add = std::back_inserter(out);
    fmt::format_to(add, "bingo-sim: {} plays of {} card{}, seed {}, reaction {} s, speed {}x, pack {}\n", plays_,
                   run_.cards, run_.cards == 1 ? "" : "s", run_.seed, Figure(run_.reaction), run_.speed,
                   run_.packB ? "B" : "A");
    if (plays_ == 0) return out;
    // For example, 7200 s with 1800 s of waiting is 1.5 h, so 30 lines make 20 per hour.
    const double playHours = (seconds_ - waitSeconds_) / 3600.0;

    fmt::format_to(add, "{:<24}{:>12}{:>10}{:>10}{:>14}{:>14}\n", "per play", "mean", "p50", "p95", "total",
                   "per hour");
    const auto row = [&](std::string_view name, const Distribution& d, bool perHour) {
        // The column stays blank for rows without a rate, and when no time was played, which
        // avoids dividing by zero.
        const std::string hourly = perHour && playHours > 0 ? Figure(d.Total() / playHours) : "";
        fmt::format_to(add, "{:<24}{:>12}{:>10}{:>10}{:>14}{:>14}\n", name, Figure(d.Mean()), Figure(d.Percentile(50)),
                       Figure(d.Percentile(95)), Figure(d.Total()), hourly);
    };
    row("lines", lines_, true);
    row("balls called", balls_, false);
    for (std::size_t i = 0; i < gained_.size(); ++i) {
        if (gained_[i].Total() == 0) continue;
        row(std::string(kBalanceFields[i].name) + (i == kCardNumIndex ? " won" : ""), gained_[i], true);
    }
    row("wheel spins", wheelSpins_, true);
    row("key boxes", keyBoxes_, true);
    row("extra-ball offers", ballOffers_, true);
    row("ads watched", ads_, true);
    row("minutes played", minutesPlayed_, false);
    row("minutes waited", minutesWaited_, false);
    fmt::format_to(add, "(per hour: of play, waiting for cards left out; cash amounts in hundredths of the shown unit)\n");
    fmt::format_to(add, "game time {} h: {} h playing, {} h waiting for cards\n", Figure(seconds_ / 3600.0),
                   Figure(playHours), Figure(waitSeconds_ / 3600.0));
    fmt::format_to(add, "cards: {} spent on plays, {} refilled by the clock, {} from offers, {} won\n", cardsSpent_,
                   cardsRefilled_, cardsFromOffers_, cardsWon_);
    // Splits by kind the total of the "ads watched" row above, where both are added together.
    fmt::format_to(add, "ads watched: {} rewarded, {} interstitial\n", rewardedAds_, interstitialAds_);
    return out;
}

}  // namespace sim
