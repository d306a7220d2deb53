/*
 * Makes the random choices behind the extra-reward meter: a weighted draw of the next reward, then
 * a draw of cells on one card. It keeps no state of its own; the caller's entries, draw counter
 * and column lists are changed in place, so each draw affects later ones.
 */
#include "bingo/PlayExtraRewardDraws.h"

#include <algorithm>
#include <array>

#include "bingo/PlayViews.h"
#include "bingo/SmallIntList.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace Out_Module {
namespace {

using play::Index;

}  // namespace

ExtraReward PlayExtraRewardDraws::NextReward(std::vector<Config_CardExtraReward>& entries, int& drawn, int cash,
                                             int gold, int& rewardNum) {
    // An entry whose cash or gold limit is reached is set to -1, which fails both eligibility
    // tests below. Nothing here raises it again, so it stays out even if the balance later falls.
    for (auto& e : entries) {
        if ((e.appearLimitType == Reward::Cash && cash >= e.appearLimitMax) ||
            (e.appearLimitType == Reward::Gold && gold >= e.appearLimitMax))
            e.mustBeInThreeTimes = -1;
    }
    // Draws 0, 1 and 2 are early and take only entries with early appearances left; later draws
    // also take those at 0.
    const bool early = drawn < 3;
    ++drawn;
    const auto eligible = [early](const Config_CardExtraReward& e) {
        return early ? e.mustBeInThreeTimes > 0 : e.mustBeInThreeTimes >= 0;
    };
    int sum = 0;
    for (const auto& e : entries)
        if (eligible(e)) sum += e.weight;
    if (sum > 0) {
        // Weights 2, 3 and 5 sum to 10; with r = 4 the running totals are 2, then 5, so the second
        // entry wins. An entry of weight 0 is never picked.
        const int r = engine::Random::Shared().Range(0, sum);
        int running = 0;
        for (auto& e : entries) {
            if (!eligible(e)) continue;
            running += e.weight;
            if (running <= r) continue;
            rewardNum = engine::Random::Shared().RangeInclusive(e.numRange.min, e.numRange.max);
            // Uses up one early appearance; at 0 the entry sits out the remaining early draws but
            // can return from the fourth on.
            if (early) --e.mustBeInThreeTimes;
            return e.rewardType;
        }
    }
    engine::Log::Error("error extra reward result");
    engine::Log::Error("no extra reward random");
    rewardNum = 0;
    return ExtraReward::Empty;
}

void PlayExtraRewardDraws::PickCells(ExtraReward kind, ColumnLists& source, ColumnLists* withReward, int needNum,
                                     bool finished, std::vector<Vector2Int>& out) {
    out.clear();
    // Drawing from a copy keeps a cell from coming up twice in one call, even for kinds that leave
    // `source` unchanged.
    std::array<SmallIntList<Columns_Count>, Columns_Count> copy{};
    int total = 0;
    for (std::size_t x = 0; x < source.size() && x < copy.size(); ++x)
        for (int row : source[x])
            if (copy[x].Size() < Columns_Count) {
                copy[x].PushBack(row);
                ++total;
            }
    const int n = std::min(needNum, total);
    if (finished || n < 1) return;

    auto& rng = engine::Random::Shared();
    const auto removeRow = [](std::vector<int>& rows, int row) {
        const auto it = std::find(rows.begin(), rows.end(), row);
        if (it != rows.end()) rows.erase(it);
    };
    for (int i = 0; i < n; ++i) {
        int column = rng.Range(0, Columns_Count);
        while (copy[Index(column)].Empty()) column = rng.Range(0, Columns_Count);
        auto& rows = copy[Index(column)];
        const int at = rng.Range(0, rows.Size());
        const int d = rows[at];
        if (kind == ExtraReward::Star) {
            removeRow(source[Index(column)], d);
        } else if (kind == ExtraReward::ExtraGold) {
            removeRow(source[Index(column)], d);
            if (withReward && Index(column) < withReward->size()) (*withReward)[Index(column)].push_back(d);
        }
        rows.RemoveAt(at);
        out.push_back({column, d});
    }
}

}  // namespace Out_Module
