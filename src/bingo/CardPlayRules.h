#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "bingo/BingoState.h"
#include "bingo/Card_Bingo_Calculate.h"
#include "bingo/Card_ItemData.h"
#include "bingo/CardGenerator.h"
#include "bingo/CardGrid.h"
#include "core/Enums.h"

namespace Out_Module {

// The rules of a running play without its views: which cells may open, which lines an open
// completes and what a completed line owes (a wheel spin and piggy-bank cash). The game panel owns
// one, fills it at play start and supplies the hooks through which the rules reach the views.
class CardPlayRules {
public:
    // What the rules ask of the game panel; an unset hook does nothing or answers false, except the
    // two draws, which then use the lock table below and the configuration.
    struct Hooks {
        // Lock type (a BingoLockType) for a completed line without a key; unset: the weighted draw.
        std::function<int()> randomBingoLockIcon;
        // Shows the lock image of a lock type on one cell view of a card.
        std::function<void(int panelIndex, Vector2Int pos, int lockType)> setBingoRewardLockImage;
        // Piggy-bank cash for a line, given the cash already earned in this play; unset: the configuration.
        std::function<int(int totalOffset)> getRandomPigCash;
        // Whether the wheel panel is showing.
        std::function<bool()> isWheelPanelShowing;
        // Whether a delayed wheel opening is pending.
        std::function<bool()> isWheelWaitPending;
        // Starts the delayed wheel opening (the panel keeps its handle).
        std::function<void()> startWheelWait;
        // Plays the Bingo cue.
        std::function<void()> playBingoCue;
        // Brings a card's "Bingo" overlay to the front and shows it.
        std::function<void(int panelIndex)> showBingoOverlay;
    };

    // Wheel spins still owed to the player, shared by every play; the wheel takes one per spin.
    static inline int& BingoCount = bingoState().BingoCount;

    // The cards of the play, in card order.
    std::vector<Card_ItemDataGrid> all_panel_cardItem_Datas;
    // Lines completed so far, one entry per card.
    std::vector<int> all_panel_bingoCount;
    // The numbers called so far, in calling order.
    std::vector<int> hasShowBallNums;
    // Piggy-bank cash earned by completed lines in this play.
    int totalPigCashThisTime = 0;
    // Cells opened by the player that the extra-reward meter has not consumed yet.
    int clickBingoCardTime = 0;
    // The play is paused.
    bool isPause = false;
    // This play is the first tutorial play (the position lists are left alone).
    bool isGuideStep1 = false;
    // Per card, per column: filler cells; cells still closed with / without a reward.
    std::vector<ColumnLists> notBingoCardPos;
    std::vector<ColumnLists> hasRewardCardPos;
    std::vector<ColumnLists> noRewardCardPos;
    // Lock types and weights of the lock-icon draw.
    std::vector<std::pair<BingoLockType, int>> bingoRewardLockConfig{
        {BingoLockType::CashLock, 50}, {BingoLockType::GoldLock, 30}, {BingoLockType::StarLock, 20}};
    // The panel's side of the rules.
    Hooks hooks;

    // Builds the play records from generated grids: num and reward copied, only the centre open,
    // no lines yet on any card.
    void SetStartingData(const std::vector<Card_Bingo_CalculateGrid>& grids);

    // The player opens a cell: refused (false) when its number has not been called or it is open.
    bool ClickCard(Vector2Int pos, int panelIndex);
    // Counts the lines that the just-opened cell completes and settles what they owe; true while
    // wheel spins are owed.
    bool CheckBingo(Vector2Int pos, int panelIndex);
    // True when some card has a line that lacks exactly one open cell.
    bool CheckBingoNeedLastone() const;
    // Extra balls after game over: the first usefulCount hit closed cells of cards below three
    // lines as far as such numbers exist, the rest open nothing there.
    std::vector<int> RandomExtraBallNums(int count, int usefulCount) const;
    // Takes an opened cell off the reward position list it is in.
    void RemoveFromRewardLists(Vector2Int pos, int panelIndex);
    // The weighted lock-type draw over bingoRewardLockConfig; throws when the table gives nothing.
    int RandomBingoLockIcon() const;

    // The number of complete lines on a generation grid.
    static int CheckBingoCount(const Card_Bingo_CalculateGrid& matrix) { return Out_Module::CheckBingoCount(matrix); }

private:
    Card_ItemDataGrid* Card(int panelIndex);
    const Card_ItemDataGrid* Card(int panelIndex) const;
};

}  // namespace Out_Module
