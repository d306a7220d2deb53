/*
 * Chooses the first pop-up after a play and packs the summary's numbers into one flat list. Both
 * functions are static and keep nothing between calls; the pop-up choice also depends on
 * ConfigManager's checks.
 */
#include "bingo/PlayGameOverSteps.h"

#include "config/ConfigManager.h"
#include "core/Enums.h"
#include "core/SaveData.h"
#include "engine/Log.h"

namespace Out_Module {

PlayGameOverSteps::Step PlayGameOverSteps::BeforeSummary(const SaveData& data, int pigCashThisPlay) {
    if (!data.isPackBThisTime) return Step::Summary;
    // The first match wins, so piggy-bank cash from this play comes ahead of a full money box, and
    // both come ahead of a climb.
    if (ConfigManager::CheckCanShowPig() && pigCashThisPlay > 0) return Step::MoneyBoxWithPlayCash;
    if (data.cash_moneyBox >= ConfigManager::MoneyBoxCashTargetExchangeNeedNum) return Step::MoneyBoxFull;
    // A smaller rankOrder is a better place: moving from 8 to 5 is a climb, an unchanged rank is
    // not.
    if (data.rankOrder < data.rankOrderLast && ConfigManager::CheckCanShowRankPanel_AtABTest()) return Step::Rank;
    return Step::Summary;
}

std::vector<int> PlayGameOverSteps::SummaryArgs(int panelNum, const std::vector<std::pair<int, int>>& rewards) {
    // The list has no length field: two accepted rewards give 1 + 2 * 2 = 5 entries.
    std::vector<int> args{panelNum};
    for (const auto& [kind, amount] : rewards) {
        // The summary lists only the kinds it has a line for.
        if (kind < 0 || kind > static_cast<int>(Reward::CashFragment)) {
            engine::Log::Error("reward kind {} left out of the game-over summary", kind);
            continue;
        }
        args.push_back(kind);
        args.push_back(amount);
    }
    return args;
}

}  // namespace Out_Module
