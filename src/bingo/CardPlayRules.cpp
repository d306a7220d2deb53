/*
 * Opens cells for the player and settles the lines this completes. ClickCard turns a called,
 * closed cell into an open one, CheckBingo then tallies the lines through that cell and adds wheel
 * spins and piggy-bank cash, and after that the cell leaves its position list. SetStartingData has
 * to run first, because the other rules read the card records and line counts it builds. The
 * called numbers are only read here. CheckBingoNeedLastone and RandomExtraBallNums leave the
 * play's state as it is.
 */
#include "bingo/CardPlayRules.h"

#include <algorithm>
#include <stdexcept>

#include "bingo/BingoLine.h"
#include "bingo/SmallIntList.h"
#include "config/ConfigManager.h"
#include "engine/Random.h"

namespace Out_Module {
namespace {
constexpr int kLast = Columns_Count - 1;

const Card_ItemData& At(const Card_ItemDataGrid& grid, int x, int y) {
    return grid[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
}
Card_ItemData& At(Card_ItemDataGrid& grid, int x, int y) {
    return grid[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
}

// Open cells and key cells of one line.
struct LineTally {
    int open = 0;
    bool hasKey = false;
    // A key counts even on a closed cell, but CheckBingo looks at hasKey only once the whole line
    // is open.
    void Add(const Card_ItemData& cell) {
        open += cell.hasOpen ? 1 : 0;
        hasKey = hasKey || cell.reward == Reward::Key;
    }
};

}  // namespace

// Null for an index outside the play's cards; the sign is tested before the cast, which would turn
// a negative index into a huge one.
Card_ItemDataGrid* CardPlayRules::Card(int panelIndex) {
    if (panelIndex < 0 || static_cast<std::size_t>(panelIndex) >= all_panel_cardItem_Datas.size()) return nullptr;
    return &all_panel_cardItem_Datas[static_cast<std::size_t>(panelIndex)];
}

const Card_ItemDataGrid* CardPlayRules::Card(int panelIndex) const {
    if (panelIndex < 0 || static_cast<std::size_t>(panelIndex) >= all_panel_cardItem_Datas.size()) return nullptr;
    return &all_panel_cardItem_Datas[static_cast<std::size_t>(panelIndex)];
}

// Rebuilds cards and line counts in step, so one index addresses both. Called numbers, owed spins,
// piggy-bank cash and the position lists are not reset here.
void CardPlayRules::SetStartingData(const std::vector<Card_Bingo_CalculateGrid>& grids) {
    all_panel_bingoCount.clear();
    all_panel_cardItem_Datas.clear();
    for (const Card_Bingo_CalculateGrid& grid : grids) {
        Card_ItemDataGrid& card = all_panel_cardItem_Datas.emplace_back();
        for (int x = 0; x < Columns_Count; ++x)
            for (int y = 0; y < Columns_Count; ++y) {
                const Card_Bingo_Calculate& from = grid[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
                At(card, x, y) = Card_ItemData{from.num, from.reward, Reward::Empty, false, {}};
            }
        // The free centre is opened directly, not through ClickCard, so it adds nothing to
        // clickBingoCardTime and triggers no line check.
        At(card, CentreCell.x, CentreCell.y).hasOpen = true;
        all_panel_bingoCount.push_back(0);
    }
}

bool CardPlayRules::ClickCard(Vector2Int pos, int panelIndex) {
    Card_ItemDataGrid* card = Card(panelIndex);
    if (card == nullptr || !InsideCard(pos.x, pos.y)) return false;
    Card_ItemData& cell = At(*card, pos.x, pos.y);
    if (std::find(hasShowBallNums.begin(), hasShowBallNums.end(), cell.num) == hasShowBallNums.end()) return false;
    if (cell.hasOpen) return false;
    // The cell must be open before CheckBingo runs, since the tallies there count it as part of
    // its lines.
    cell.hasOpen = true;
    ++clickBingoCardTime;
    CheckBingo(pos, panelIndex);
    if (!isGuideStep1) RemoveFromRewardLists(pos, panelIndex);
    return true;
}

// Which list is searched follows from the cell's own reward. A missing card, column or row entry
// leaves the lists untouched, so a second call for the same cell does no harm.
void CardPlayRules::RemoveFromRewardLists(Vector2Int pos, int panelIndex) {
    const Card_ItemDataGrid* card = Card(panelIndex);
    if (card == nullptr || !InsideCard(pos.x, pos.y)) return;
    auto& lists = At(*card, pos.x, pos.y).reward != Reward::Empty ? hasRewardCardPos : noRewardCardPos;
    if (static_cast<std::size_t>(panelIndex) >= lists.size()) return;
    auto& columns = lists[static_cast<std::size_t>(panelIndex)];
    if (static_cast<std::size_t>(pos.x) >= columns.size()) return;
    auto& rows = columns[static_cast<std::size_t>(pos.x)];
    const auto it = std::find(rows.begin(), rows.end(), pos.y);
    if (it != rows.end()) rows.erase(it);
}

// Walks the running sum of the weights until it passes the draw. With weights 50, 30 and 20 the
// draw is 0 to 99: 0 to 49 gives the first entry, 50 to 79 the second, 80 to 99 the third.
int CardPlayRules::RandomBingoLockIcon() const {
    int sum = 0;
    for (const auto& entry : bingoRewardLockConfig) sum += entry.second;
    const int r = engine::Random::Shared().Range(0, sum);
    int running = 0;
    for (const auto& entry : bingoRewardLockConfig) {
        running += entry.second;
        // Strictly greater, so a draw of exactly 50 falls to the second entry and an entry of
        // weight 0 is never picked.
        if (running > r) return static_cast<int>(entry.first);
    }
    throw std::runtime_error("bingo lock icon error");
}

// Looks only at lines through pos. As that cell was closed until now, a full line through it must
// be new; calling this again for the same cell would count its lines and pay their cash a second
// time.
bool CardPlayRules::CheckBingo(Vector2Int pos, int panelIndex) {
    const Card_ItemDataGrid* card = Card(panelIndex);
    if (card == nullptr || !InsideCard(pos.x, pos.y)) return false;
    const int x = pos.x;
    const int y = pos.y;
    const bool onA = OnSlopeA(x, y);
    const bool onB = OnSlopeB(x, y);
    const bool corner = IsCorner(x, y);

    // A diagonal or corner tally stays at zero when pos is not on that line, so it can't be taken
    // for complete below.
    LineTally column, row, slopeA, slopeB, corners;
    for (int k = 0; k < Columns_Count; ++k) {
        column.Add(At(*card, x, k));
        row.Add(At(*card, k, y));
        if (onA) slopeA.Add(At(*card, k, k));
        if (onB) slopeB.Add(At(*card, k, kLast - k));
    }
    // A corner cell also lies on a diagonal, so one click there can complete up to four lines:
    // column, row, diagonal and corners.
    if (corner) {
        corners.Add(At(*card, 0, 0));
        corners.Add(At(*card, 0, kLast));
        corners.Add(At(*card, kLast, 0));
        corners.Add(At(*card, kLast, kLast));
    }

    int newLines = 0;
    // Settles one full line. A key on the line fixes the lock type without a draw; otherwise the
    // hook decides, or the weighted table when the hook is unset. Cells shared by two lines
    // completed together get the image of the line settled last.
    const auto complete = [&](const LineTally& tally, const BingoLine& line) {
        const int lockType = tally.hasKey              ? static_cast<int>(BingoLockType::KeyLock)
                             : hooks.randomBingoLockIcon ? hooks.randomBingoLockIcon()
                                                         : RandomBingoLockIcon();
        if (hooks.setBingoRewardLockImage)
            for (int k = 0; k < line.count; ++k)
                hooks.setBingoRewardLockImage(panelIndex, line.cells[static_cast<std::size_t>(k)], lockType);
        // The running total goes into each draw, so the second line of one click already sees the
        // cash of the first.
        totalPigCashThisTime += hooks.getRandomPigCash ? hooks.getRandomPigCash(totalPigCashThisTime)
                                                       : ConfigManager::GetRandomPigCash(totalPigCashThisTime);
        ++newLines;
    };
    if (column.open == Columns_Count) complete(column, BingoLine::Column(x));
    if (row.open == Columns_Count) complete(row, BingoLine::Row(y));
    if (onA && slopeA.open == Columns_Count) complete(slopeA, BingoLine::SlopeA());
    if (onB && slopeB.open == Columns_Count) complete(slopeB, BingoLine::SlopeB());
    if (corner && corners.open == 4) complete(corners, BingoLine::Corner());

    if (static_cast<std::size_t>(panelIndex) < all_panel_bingoCount.size())
        all_panel_bingoCount[static_cast<std::size_t>(panelIndex)] += newLines;
    BingoCount += newLines;
    // Tests the spins still owed, not newLines: a click that completes nothing still pauses the
    // play and returns true while an earlier spin is outstanding.
    if (BingoCount < 1) return false;

    isPause = true;
    const bool pending = hooks.isWheelWaitPending && hooks.isWheelWaitPending();
    const bool showing = hooks.isWheelPanelShowing && hooks.isWheelPanelShowing();
    // At most one wheel opening is started at a time; lines completed meanwhile just raise
    // BingoCount.
    if (!pending && !showing && hooks.startWheelWait) hooks.startWheelWait();
    if (newLines > 0) {
        if (hooks.playBingoCue) hooks.playBingoCue();
        if (hooks.showBingoOverlay) hooks.showBingoOverlay(panelIndex);
    }
    return true;
}

// Each count must be exactly one short, so full lines don't qualify. The free centre counts as
// open, which means three opened cells on a line through it are enough.
bool CardPlayRules::CheckBingoNeedLastone() const {
    for (const Card_ItemDataGrid& card : all_panel_cardItem_Datas) {
        int slopeA = 0;
        int slopeB = 0;
        for (int k = 0; k < Columns_Count; ++k) {
            int column = 0;
            int row = 0;
            // One pass serves both directions: column k is read down its rows while row k is read
            // across its columns.
            for (int j = 0; j < Columns_Count; ++j) {
                column += At(card, k, j).hasOpen ? 1 : 0;
                row += At(card, j, k).hasOpen ? 1 : 0;
            }
            if (column == Columns_Count - 1 || row == Columns_Count - 1) return true;
            slopeA += At(card, k, k).hasOpen ? 1 : 0;
            slopeB += At(card, k, kLast - k).hasOpen ? 1 : 0;
        }
        if (slopeA == Columns_Count - 1 || slopeB == Columns_Count - 1) return true;
        const int corners = (At(card, 0, 0).hasOpen ? 1 : 0) + (At(card, 0, kLast).hasOpen ? 1 : 0) +
                            (At(card, kLast, 0).hasOpen ? 1 : 0) + (At(card, kLast, kLast).hasOpen ? 1 : 0);
        if (corners == 3) return true;
    }
    return false;
}

// Splits the uncalled numbers into useful ones, which would open a cell on a card with at most two
// lines, and spare ones. Each number is drawn without replacement, so no ball repeats, and the
// result can be shorter than count.
std::vector<int> CardPlayRules::RandomExtraBallNums(int count, int usefulCount) const {
    std::array<bool, MaxBallNum + 1> called{};
    for (int n : hasShowBallNums)
        if (n >= 1 && n <= MaxBallNum) called[static_cast<std::size_t>(n)] = true;
    SmallIntList<MaxBallNum> spare;
    for (int n = 1; n <= MaxBallNum; ++n)
        if (!called[static_cast<std::size_t>(n)]) spare.PushBack(n);

    SmallIntList<MaxBallNum> useful;
    const std::size_t cards = std::min(all_panel_cardItem_Datas.size(), all_panel_bingoCount.size());
    for (std::size_t c = 0; c < cards; ++c) {
        // Numbers found only on cards with three or more lines stay in spare and can still be
        // drawn as balls that don't help.
        if (all_panel_bingoCount[c] > 2) continue;
        for (int x = 0; x < Columns_Count; ++x)
            for (int y = 0; y < Columns_Count; ++y) {
                const Card_ItemData& cell = At(all_panel_cardItem_Datas[c], x, y);
                // A cell left blank (-1) has no ball that could open it.
                if (cell.hasOpen || cell.num < 1 || cell.num > MaxBallNum) continue;
                // A number printed on several cards enters useful once, which keeps its chance
                // equal to the others and the list within its capacity.
                if (called[static_cast<std::size_t>(cell.num)] || useful.Contains(cell.num)) continue;
                useful.PushBack(cell.num);
                spare.Remove(cell.num);
            }
    }

    auto& rng = engine::Random::Shared();
    const auto take = [&rng](SmallIntList<MaxBallNum>& list) {
        const int i = rng.Range(0, list.Size());
        const int n = list[i];
        list.RemoveAt(i);
        return n;
    };
    std::vector<int> balls;
    balls.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        // Once useful runs dry, the remaining useful draws fall through to spare. With count 5,
        // usefulCount 3 and two useful numbers, the balls are two useful, then three spare.
        if (i < usefulCount && !useful.Empty())
            balls.push_back(take(useful));
        else if (!spare.Empty())
            balls.push_back(take(spare));
        else
            break;  // every number of the game has been called
    }
    return balls;
}

}  // namespace Out_Module
