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
    Json out = Json::object();
    for (std::size_t i = 0; i < kBalanceFields.size(); ++i)
        if (values[i] != 0) out[std::string(kBalanceFields[i].name)] = values[i];
    return out;
}

// A figure for the table: integers without decimals, others with one or two.
std::string Figure(double value) {
    if (std::abs(value - std::round(value)) < 1e-9) return fmt::format("{:.0f}", value);
    return std::abs(value) >= 100 ? fmt::format("{:.1f}", value) : fmt::format("{:.2f}", value);
}

struct Row {
    std::string name;
    std::vector<double> perPlay;
    bool perHour = true;  // income per hour of play makes sense for it
};

}  // namespace

Balances ReadBalances(const Out_Module::SaveData& record) {
    Balances out{};
    for (std::size_t i = 0; i < kBalanceFields.size(); ++i) out[i] = record.*kBalanceFields[i].member;
    return out;
}

std::string PlayLine(const PlayResult& play) {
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

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // Nearest rank: the smallest value with at least p % of the values at or below it.
    const double rank = std::ceil(p / 100.0 * static_cast<double>(values.size()));
    const std::size_t index = static_cast<std::size_t>(std::clamp(rank, 1.0, static_cast<double>(values.size()))) - 1;
    return values[index];
}

std::string SummaryTable(const std::vector<PlayResult>& plays, const RunDescription& run) {
    std::string out;
    auto add = std::back_inserter(out);
    fmt::format_to(add, "bingo-sim: {} plays of {} card{}, seed {}, reaction {} s, speed {}x, pack {}\n", plays.size(),
                   run.cards, run.cards == 1 ? "" : "s", run.seed, Figure(run.reaction), run.speed, run.packB ? "B" : "A");
    if (plays.empty()) return out;

    double seconds = 0, waiting = 0;
    long long spentCards = 0, refilled = 0, offers = 0, wonCards = 0, rewarded = 0, interstitial = 0;
    for (const PlayResult& p : plays) {
        seconds += p.seconds;
        waiting += p.waitSeconds;
        spentCards += p.spent[kCardNumIndex];
        wonCards += p.gained[kCardNumIndex];
        refilled += p.cardsRefilled;
        offers += p.cardsFromOffers;
        rewarded += p.rewardedAds;
        interstitial += p.interstitialAds;
    }
    const double playHours = (seconds - waiting) / 3600.0;

    std::vector<Row> rows;
    const auto column = [&](std::string name, auto value, bool perHour) {
        Row row{std::move(name), {}, perHour};
        row.perPlay.reserve(plays.size());
        for (const PlayResult& p : plays) row.perPlay.push_back(static_cast<double>(value(p)));
        rows.push_back(std::move(row));
    };
    column("lines", [](const PlayResult& p) { long long n = 0; for (int l : p.lines) n += l; return n; }, true);
    column("balls called", [](const PlayResult& p) { return p.balls; }, false);
    for (std::size_t i = 0; i < kBalanceFields.size(); ++i) {
        const bool any = std::any_of(plays.begin(), plays.end(), [i](const PlayResult& p) { return p.gained[i] != 0; });
        if (!any) continue;
        column(std::string(kBalanceFields[i].name) + (i == kCardNumIndex ? " won" : ""),
               [i](const PlayResult& p) { return p.gained[i]; }, true);
    }
    column("wheel spins", [](const PlayResult& p) { return p.wheelSpins; }, true);
    column("key boxes", [](const PlayResult& p) { return p.keyBoxes; }, true);
    column("extra-ball offers", [](const PlayResult& p) { return p.extraBallOffers; }, true);
    column("ads watched", [](const PlayResult& p) { return p.rewardedAds + p.interstitialAds; }, true);
    column("minutes played", [](const PlayResult& p) { return (p.seconds - p.waitSeconds) / 60.0; }, false);
    column("minutes waited", [](const PlayResult& p) { return p.waitSeconds / 60.0; }, false);

    fmt::format_to(add, "{:<24}{:>12}{:>10}{:>10}{:>14}{:>14}\n", "per play", "mean", "p50", "p95", "total",
                   "per hour");
    for (const Row& row : rows) {
        double total = 0;
        for (double v : row.perPlay) total += v;
        const std::string perHour = row.perHour && playHours > 0 ? Figure(total / playHours) : "";
        fmt::format_to(add, "{:<24}{:>12}{:>10}{:>10}{:>14}{:>14}\n", row.name,
                       Figure(total / static_cast<double>(row.perPlay.size())), Figure(Percentile(row.perPlay, 50)),
                       Figure(Percentile(row.perPlay, 95)), Figure(total), perHour);
    }
    fmt::format_to(add, "(per hour: of play, waiting for cards left out; cash amounts in hundredths of the shown unit)\n");
    fmt::format_to(add, "game time {} h: {} h playing, {} h waiting for cards\n", Figure(seconds / 3600.0),
                   Figure(playHours), Figure(waiting / 3600.0));
    fmt::format_to(add, "cards: {} spent on plays, {} refilled by the clock, {} from offers, {} won\n", spentCards,
                   refilled, offers, wonCards);
    fmt::format_to(add, "ads watched: {} rewarded, {} interstitial\n", rewarded, interstitial);
    return out;
}

}  // namespace sim
