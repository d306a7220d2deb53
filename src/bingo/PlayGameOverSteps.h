#pragma once

#include <utility>
#include <vector>

namespace Out_Module {

struct SaveData;

// The steps after a play's game-over animation, decided from the record and the play: in pack B the money
// box (with the play's piggy-bank cash, or because it is full) and the leaderboard after a climb come before
// the summary; then the summary's arguments.
class PlayGameOverSteps {
public:
    enum class Step {
        // The money box with the piggy-bank cash of this play.
        MoneyBoxWithPlayCash,
        // The money box, full enough to exchange.
        MoneyBoxFull,
        // The leaderboard: the player climbed.
        Rank,
        // Straight to the summary.
        Summary,
    };

    // The first pop-up before the summary for a play that earned `pigCashThisPlay`.
    static Step BeforeSummary(const SaveData& data, int pigCashThisPlay);
    // The game-over panel's arguments: the number of cards, then (kind, amount) for each reward won in the
    // order of the first win, leaving out (logged) kinds the summary has no line for.
    static std::vector<int> SummaryArgs(int panelNum, const std::vector<std::pair<int, int>>& rewards);
};

}  // namespace Out_Module
