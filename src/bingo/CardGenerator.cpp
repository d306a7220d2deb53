/*
 * Builds the number grids, reward cells and ball list of a bingo play. Generate goes card by card:
 * a builder places the hit cells, whose numbers form the shared ball pool, then rewards are dealt,
 * then the remaining cells get filler numbers. Card 0 must come first, because it sets up the
 * per-column number lists; later cards draw new balls from them while the pool is below
 * MaxBallCount and otherwise reuse earlier balls. The lists empty_ and hits_ describe the card in
 * progress, while available_, pool_ and offPool_ carry over between cards. A builder that fails
 * leaves its text in failure_, which Generate reports with an emptied result.
 */
#include "bingo/CardGenerator.h"

#include <algorithm>
#include <utility>

#include "config/ConfigManager.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace Out_Module {
namespace {
constexpr int kCentre = 2;
// The target counts the centre. With 15, the centre leaves 14 and the five column pairs take 10,
// so 4 remain for completing a line and for extra hits. It is an upper aim: a card may end with
// fewer hits when no suitable cell is left.
constexpr int kHitTargetMin = 15;
constexpr int kHitTargetMax = 18;
// Card 0's centre number is drawn from 31 ... 45, so it is always a ball of column N.
constexpr int kFirstCentreMin = 31;
// Exclusive bound, as Range never returns its upper end: 46 lets 45 be drawn.
constexpr int kFirstCentreEnd = 46;
// A line that the seed cell is not on never wins the fewest-missing comparison.
constexpr int kNotOnLine = 999;
// Rolls 70 ... 99 of [0, 100) put a second key on a filler cell.
constexpr int kSecondKeyRollAbove = 69;

// Grids are indexed column first, [x][y], the same way round as the per-column row lists.
Card_Bingo_Calculate& At(Card_Bingo_CalculateGrid& grid, int x, int y) {
    return grid[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
}
const Card_Bingo_Calculate& At(const Card_Bingo_CalculateGrid& grid, int x, int y) {
    return grid[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
}

template <class Columns>
int Total(const Columns& lists) {
    int total = 0;
    for (const auto& column : lists) total += column.Size();
    return total;
}

// The list must not be empty, since the index is drawn from [0, Size()). Removing the value is
// what keeps a number or row from being drawn twice from the same list.
template <int N>
int PickAndRemove(SmallIntList<N>& list) {
    const int i = engine::Random::Shared().Range(0, list.Size());
    const int value = list[i];
    list.RemoveAt(i);
    return value;
}

// Draws columns until one has rows, then a row of it. False (without drawing) when every column
// is empty, where a blind draw would never end.
template <class Columns>
bool PickCell(Columns& lists, bool remove, int& x, int& y) {
    if (Total(lists) == 0) return false;
    auto& rng = engine::Random::Shared();
    // The column is drawn evenly among the non-empty ones, not weighted by its rows. With one row
    // left in one column and four in another, the lone cell comes up half the time and each of the
    // four one time in eight.
    do {
        x = rng.Range(0, Columns_Count);
    } while (lists[static_cast<std::size_t>(x)].Empty());
    auto& column = lists[static_cast<std::size_t>(x)];
    const int i = rng.Range(0, column.Size());
    y = column[i];
    if (remove) column.RemoveAt(i);
    return true;
}

// An extra hit may not bring any line through it closer than one cell short of complete.
bool LeavesLinesOpen(const Card_Bingo_Calculate& cell) {
    // The counters hold the filled cells of each line through this cell. A row at 3 would go to 4
    // of 5, which is still open, while a row at 4 would be completed; the corner line has four
    // cells, so its limit is 2.
    return cell.num == -1 && cell.horizontal <= 3 && cell.vertical <= 3 && cell.slopeA <= 3 && cell.slopeB <= 3 &&
           cell.corner <= 2;
}

template <class Columns>
void CopyTo(const Columns& from, ColumnLists& to) {
    to.resize(Columns_Count);
    for (int x = 0; x < Columns_Count; ++x) {
        const auto& column = from[static_cast<std::size_t>(x)];
        to[static_cast<std::size_t>(x)].assign(column.begin(), column.end());
    }
}

}  // namespace

CardGenerator::CardGenerator() : CardGenerator(&ConfigManager::GetCardRandomRewardCardNum) {}

// The source of reward counts is passed in, so a caller can supply its own numbers in place of the
// configuration.
CardGenerator::CardGenerator(RewardCardNumSource rewardCardNum) : rewardCardNum_(std::move(rewardCardNum)) {}

// Always returns false, so callers can return its result directly. The lists are emptied so that
// no half-built card is left in a result whose ok is false.
bool CardGenerator::Fail(CardGenerationResult& out, std::string_view text) {
    engine::Log::Error("{}", text);
    out.ok = false;
    out.error.assign(text);
    out.cards.clear();
    out.ballNums.clear();
    out.notBingoCard_p_x_y.clear();
    out.noRewardCard_p_x_y.clear();
    out.hasRewardCard_p_x_y.clear();
    return false;
}

bool CardGenerator::Generate(int panelNum, CardGenerationResult& out) {
    if (panelNum < 1) return Fail(out, kNoCardError);
    auto& rng = engine::Random::Shared();
    out.ok = false;
    out.error.clear();
    failure_ = {};
    poolSize_ = 0;
    // The members outlive a call, so the numbers of a previous play must go before card 0 is
    // built.
    for (int x = 0; x < Columns_Count; ++x) {
        available_[static_cast<std::size_t>(x)].Clear();
        pool_[static_cast<std::size_t>(x)].Clear();
        offPool_[static_cast<std::size_t>(x)].Clear();
    }
    const auto cards = static_cast<std::size_t>(panelNum);
    out.cards.resize(cards);
    out.notBingoCard_p_x_y.resize(cards);
    out.noRewardCard_p_x_y.resize(cards);
    out.hasRewardCard_p_x_y.resize(cards);

    for (std::size_t i = 0; i < cards; ++i) {
        Card_Bingo_CalculateGrid& grid = out.cards[i];
        PrepareGenerationGrid(grid);
        const int hitTarget = rng.RangeInclusive(kHitTargetMin, kHitTargetMax);
        const bool built = i == 0 ? BuildFirstCard(grid, hitTarget) : BuildLaterCard(grid, hitTarget);
        if (!built) return Fail(out, failure_);
        // Rewards go before fillers because both read empty_ as the builder left it, and
        // PlaceRewards also uses up hits_, which the next builder clears anyway.
        PlaceRewards(grid, out, i);
        if (!PlaceFillers(grid, i == 0)) return Fail(out, failure_);
    }

    out.ballNums.clear();
    out.ballNums.reserve(MaxBallCount);
    // The balls come out grouped by column, so the list is not in a random calling order.
    for (const auto& column : pool_) out.ballNums.insert(out.ballNums.end(), column.begin(), column.end());
    if (static_cast<int>(out.ballNums.size()) < MaxBallCount) {
        // When the cards needed fewer balls than MaxBallCount, numbers still in available_ make up
        // the difference. Card 0's fillers have left available_ and so are never among them, but a
        // filler of a later card can be. The list stays short if the spares run out.
        SmallIntList<MaxBallNum> spare;
        for (const auto& column : available_)
            for (int n : column) spare.PushBack(n);
        const int topUp = MaxBallCount - static_cast<int>(out.ballNums.size());
        for (int k = 0; k < topUp && !spare.Empty(); ++k) out.ballNums.push_back(PickAndRemove(spare));
    }
    out.ok = true;
    return true;
}

std::optional<std::vector<Card_Bingo_CalculateGrid>> CardGenerator::RandomGenerateCardNumIntoNextPool(
    int panelNum, std::vector<int>& ballNums, std::vector<ColumnLists>& notBingoCard_p_x_y,
    std::vector<ColumnLists>& noRewardCard_p_x_y, std::vector<ColumnLists>& hasRewardCard_p_x_y) {
    CardGenerationResult result;
    const bool ok = Generate(panelNum, result);
    // The lists are handed over on failure too, so the caller's old contents are replaced by empty
    // lists and not left standing beside a nullopt.
    ballNums = std::move(result.ballNums);
    notBingoCard_p_x_y = std::move(result.notBingoCard_p_x_y);
    noRewardCard_p_x_y = std::move(result.noRewardCard_p_x_y);
    hasRewardCard_p_x_y = std::move(result.hasRewardCard_p_x_y);
    if (!ok) return std::nullopt;
    return std::move(result.cards);
}

// Numbers the cells that are still in empty_. Card 0 takes its fillers out of available_ for good,
// so none of them can become a ball later in the play.
bool CardGenerator::PlaceFillers(Card_Bingo_CalculateGrid& grid, bool firstCard) {
    if (firstCard) {
        for (int x = 0; x < Columns_Count; ++x)
            for (int y : empty_[static_cast<std::size_t>(x)])
                if (!Put(grid, x, y, PickAndRemove(available_[static_cast<std::size_t>(x)]))) return false;
        return true;
    }
    // Later cards take fillers from a copy, so a filler number of one card stays free to become a
    // ball of a card built after it.
    NumColumns fillerNums = offPool_;
    for (int x = 0; x < Columns_Count; ++x)
        for (int y : empty_[static_cast<std::size_t>(x)]) {
            auto& source = fillerNums[static_cast<std::size_t>(x)];
            // A column without fillers is logged and its cell keeps -1; generation goes on.
            if (source.Empty()) {
                engine::Log::Error("num is not enough");
                continue;
            }
            if (!Put(grid, x, y, PickAndRemove(source))) return false;
        }
    return true;
}

// A num of -1 marks a cell without a number. Writing to a numbered cell is refused, so a cell
// listed twice shows up as a failure and not as a silently replaced ball.
bool CardGenerator::Put(Card_Bingo_CalculateGrid& grid, int x, int y, int num) {
    Card_Bingo_Calculate& cell = At(grid, x, y);
    if (cell.num != -1) {
        failure_ = kNumHasSetError;
        return false;
    }
    cell.num = num;
    return true;
}

// Keeps a cell in just one of the two lists. PlaceFillers would try to number the cell again if it
// stayed in empty_.
void CardGenerator::MoveToHits(int x, int y) {
    empty_[static_cast<std::size_t>(x)].Remove(y);
    hits_[static_cast<std::size_t>(x)].PushBack(y);
}

// Makes an unused number of column x a ball. It must leave both available_ and offPool_, or it
// could be drawn again or appear as a filler. The caller makes sure the column still has a number.
int CardGenerator::TakeNew(int x) {
    const int num = PickAndRemove(available_[static_cast<std::size_t>(x)]);
    // Card 0 runs before the off-pool copy exists; removing from the empty list is harmless then.
    offPool_[static_cast<std::size_t>(x)].Remove(num);
    pool_[static_cast<std::size_t>(x)].PushBack(num);
    ++poolSize_;
    return num;
}

// Prefers a new ball and falls back to one that an earlier card already uses. allowNew carries the
// caller's check against MaxBallCount. Reusing leaves pool_ and poolSize_ alone, because the
// number is already counted there.
bool CardGenerator::TakeNewOrReused(int x, bool allowNew, int& num) {
    if (allowNew && !available_[static_cast<std::size_t>(x)].Empty()) {
        num = TakeNew(x);
        return true;
    }
    // Taking the number out of reusable_ keeps it from appearing twice on this card.
    auto& reusable = reusable_[static_cast<std::size_t>(x)];
    if (reusable.Empty()) {
        failure_ = kNotEnoughNumError;
        return false;
    }
    num = PickAndRemove(reusable);
    return true;
}

bool CardGenerator::PlaceColumnPair(Card_Bingo_CalculateGrid& grid, int x, int a, int b) {
    // Every column starts with two hits on random free rows.
    auto& empty = empty_[static_cast<std::size_t>(x)];
    auto& hits = hits_[static_cast<std::size_t>(x)];
    const int r1 = PickAndRemove(empty);
    const int r2 = PickAndRemove(empty);
    hits.PushBack(r1);
    hits.PushBack(r2);
    if (!Put(grid, x, r1, a)) return false;
    RecordFilledCell(grid, x, r1);
    if (!Put(grid, x, r2, b)) return false;
    RecordFilledCell(grid, x, r2);
    return true;
}

// Fills the number lists, then places the centre, two hits per column, a completed line if there
// is none yet, and extra hits that complete nothing more. Each number is new, as there is no
// earlier card to share with.
bool CardGenerator::BuildFirstCard(Card_Bingo_CalculateGrid& grid, int hitTarget) {
    auto& rng = engine::Random::Shared();
    const int centre = rng.Range(kFirstCentreMin, kFirstCentreEnd);
    At(grid, kCentre, kCentre).num = centre;
    for (int x = 0; x < Columns_Count; ++x) {
        const auto c = static_cast<std::size_t>(x);
        available_[c].FillRange(x * NUM_PER_COLUMNS + 1, NUM_PER_COLUMNS);
        pool_[c].Clear();
        empty_[c].FillRange(0, Columns_Count);
        hits_[c].Clear();
    }
    poolSize_ = 0;
    // The centre's number is a ball although the centre is open from the start.
    available_[kCentre].Remove(centre);
    pool_[kCentre].PushBack(centre);
    ++poolSize_;
    // The centre is in neither empty_ nor hits_, so it gets no filler and no reward.
    empty_[kCentre].Remove(kCentre);
    int remaining = hitTarget - 1;

    for (int x = 0; x < Columns_Count; ++x) {
        const int a = TakeNew(x);
        const int b = TakeNew(x);
        if (!PlaceColumnPair(grid, x, a, b)) return false;
        remaining -= 2;
    }

    // The random pairs can already complete a line, for example when all five columns draw the
    // same row; then no line is added.
    if (CheckBingoCount(grid) == 0 && !CompleteFirstCardLine(grid, remaining)) return false;

    while (remaining > 0) {
        --remaining;
        // A fresh copy each round, so the search can cross off unsuitable cells without losing
        // them from empty_, where they wait for their fillers.
        RowColumns candidates = empty_;
        int x = 0;
        int y = 0;
        bool accepted = false;
        while (PickCell(candidates, true, x, y))
            if (LeavesLinesOpen(At(grid, x, y))) {
                accepted = true;
                break;
            }
        if (!accepted) break;
        if (Total(candidates) == 0) continue;  // the last candidate is never used
        const int num = TakeNew(x);
        if (!Put(grid, x, y, num)) return false;
        RecordFilledCell(grid, x, y);
        MoveToHits(x, y);
    }

    // Copied before PlaceFillers takes card 0's fillers out of available_. Those numbers therefore
    // stay usable as fillers on later cards, though they can no longer become balls.
    offPool_ = available_;
    return true;
}

// Picks a random empty cell and completes the line through it that needs the fewest cells. If its
// row has 1 filled cell and its column 2, they miss 4 and 3, so the column is chosen unless a
// diagonal or the corners need fewer. Each cell added is charged to remaining.
bool CardGenerator::CompleteFirstCardLine(Card_Bingo_CalculateGrid& grid, int& remaining) {
    int sx = 0;
    int sy = 0;
    if (!PickCell(empty_, false, sx, sy)) return true;
    const Card_Bingo_Calculate& seed = At(grid, sx, sy);
    const std::array<int, 5> missing{
        Columns_Count - seed.horizontal,
        Columns_Count - seed.vertical,
        OnSlopeA(sx, sy) ? Columns_Count - seed.slopeA : kNotOnLine,
        OnSlopeB(sx, sy) && !OnSlopeA(sx, sy) ? Columns_Count - seed.slopeB : kNotOnLine,
        IsCorner(sx, sy) ? 4 - seed.corner : kNotOnLine,
    };
    // min_element keeps the first of equal values: row, column, (k, k), (k, 4 - k), corners.
    const auto best = std::min_element(missing.begin(), missing.end()) - missing.begin();
    BingoLine line;
    switch (best) {
        case 0: line = BingoLine::Row(sy); break;
        case 1: line = BingoLine::Column(sx); break;
        case 2: line = BingoLine::SlopeA(); break;
        case 3: line = BingoLine::SlopeB(); break;
        default: line = BingoLine::Corner(); break;
    }
    for (int k = 0; k < line.count; ++k) {
        const Vector2Int cell = line.cells[static_cast<std::size_t>(k)];
        if (At(grid, cell.x, cell.y).num != -1) continue;
        const int num = TakeNew(cell.x);
        if (!Put(grid, cell.x, cell.y, num)) return false;
        RecordFilledCell(grid, cell.x, cell.y);
        MoveToHits(cell.x, cell.y);
        --remaining;
    }
    return true;
}

// Follows the steps of the first card, but each number may be a new ball or one shared with an
// earlier card.
bool CardGenerator::BuildLaterCard(Card_Bingo_CalculateGrid& grid, int hitTarget) {
    // A copy taken before this card adds anything, so balls that are new on this card do not enter
    // it and cannot be used twice here.
    reusable_ = pool_;
    for (auto& column : hits_) column.Clear();

    int num = 0;
    if (!TakeNewOrReused(kCentre, poolSize_ < MaxBallCount, num) || !Put(grid, kCentre, kCentre, num)) return false;
    for (auto& column : empty_) column.FillRange(0, Columns_Count);
    empty_[kCentre].Remove(kCentre);
    int remaining = hitTarget - 1;

    for (int x = 0; x < Columns_Count; ++x) {
        int a = 0;
        int b = 0;
        if (!TakeNewOrReused(x, poolSize_ < MaxBallCount, a)) return false;
        if (!TakeNewOrReused(x, poolSize_ < MaxBallCount, b)) return false;
        if (!PlaceColumnPair(grid, x, a, b)) return false;
        remaining -= 2;
    }

    if (CheckBingoCount(grid) == 0 && !CompleteLaterCardLine(grid, remaining)) return false;

    // Unlike on card 0, this copy serves all rounds. A rejected cell need not be tried again: the
    // line counts only grow and the numbers left only shrink.
    RowColumns candidates = empty_;
    int left = Total(candidates);
    const int poolAtStart = poolSize_;
    for (int t = 0; t < remaining; ++t) {
        // Counts every earlier round as a new ball, even if it reused one or placed nothing. After
        // three rounds with one reuse the estimate is 3 above the start while the pool grew by 2
        // at most, so the limit is never passed.
        const int estimate = poolAtStart + t;
        if (left == 0) {
            engine::Log::Error("can not find fit num to fill card");
            break;
        }
        int x = 0;
        int y = 0;
        bool accepted = false;
        while (left > 0) {
            PickCell(candidates, true, x, y);
            --left;
            const bool numberLeft =
                (estimate < MaxBallCount && !available_[static_cast<std::size_t>(x)].Empty()) ||
                !reusable_[static_cast<std::size_t>(x)].Empty();
            if (LeavesLinesOpen(At(grid, x, y)) && numberLeft) {
                accepted = true;
                break;
            }
        }
        if (!accepted) {
            engine::Log::Warn("{} can not fill", remaining - t);
            break;
        }
        if (left == 0) continue;  // the last candidate is never used
        // Uses the same estimate as the numberLeft test, so a number is available for the accepted
        // cell.
        if (!TakeNewOrReused(x, estimate < MaxBallCount, num)) return false;
        MoveToHits(x, y);
        if (!Put(grid, x, y, num)) return false;
        RecordFilledCell(grid, x, y);
    }
    return true;
}

// Dry run that takes nothing: each missing cell must find a number in its column beyond those
// claimed by earlier missing cells there. The two sources are checked separately, so a column
// needing three numbers is refused when 2 are new and 1 is reusable.
bool CardGenerator::CanServeLine(const Card_Bingo_CalculateGrid& grid, const BingoLine& line, int poolSize) const {
    int before = 0;
    std::array<int, Columns_Count> beforeInColumn{};
    for (int k = 0; k < line.count; ++k) {
        const Vector2Int cell = line.cells[static_cast<std::size_t>(k)];
        if (At(grid, cell.x, cell.y).num != -1) continue;
        const auto c = static_cast<std::size_t>(cell.x);
        const int m = beforeInColumn[c];
        // The corner line spans two columns; its pool estimate counts within the column only.
        const int j = line.type == BingoFillType::Corner ? m : before;
        const bool asNew = poolSize + j < MaxBallCount && available_[c].Size() > m;
        const bool asReused = reusable_[c].Size() > m;
        if (!asNew && !asReused) return false;
        ++before;
        ++beforeInColumn[c];
    }
    return true;
}

// Tries random empty cells until a line through one of them can be served with numbers. A long
// line can bring remaining to zero or below, in which case the caller's loop for extra hits does
// not run.
bool CardGenerator::CompleteLaterCardLine(Card_Bingo_CalculateGrid& grid, int& remaining) {
    RowColumns candidates = empty_;
    int left = Total(candidates);
    if (left == 0) {
        failure_ = kNotEnoughNumError;
        return false;
    }
    for (;;) {
        int cx = 0;
        int cy = 0;
        PickCell(candidates, true, cx, cy);
        const int poolSize = poolSize_;
        // The last line that can be served wins: corners, then (k, 4 - k), (k, k), column, row.
        BingoLine chosen;
        // Each servable line overwrites the previous choice, so the order of the calls below is
        // the order of rising priority.
        const auto consider = [&](const BingoLine& line) {
            if (CanServeLine(grid, line, poolSize)) chosen = line;
        };
        consider(BingoLine::Row(cy));
        consider(BingoLine::Column(cx));
        if (OnSlopeA(cx, cy)) consider(BingoLine::SlopeA());
        if (OnSlopeB(cx, cy) && !OnSlopeA(cx, cy)) consider(BingoLine::SlopeB());
        if (IsCorner(cx, cy)) consider(BingoLine::Corner());
        if (chosen.type != BingoFillType::Null) {
            for (int k = 0; k < chosen.count; ++k) {
                const Vector2Int cell = chosen.cells[static_cast<std::size_t>(k)];
                if (At(grid, cell.x, cell.y).num != -1) continue;
                int num = 0;
                if (!TakeNewOrReused(cell.x, poolSize_ < MaxBallCount, num)) return false;
                if (!Put(grid, cell.x, cell.y, num)) return false;
                RecordFilledCell(grid, cell.x, cell.y);
                MoveToHits(cell.x, cell.y);
                --remaining;
            }
            return true;
        }
        // left still counts the cell just tried, so 1 means there is no other candidate.
        if (left <= 1) {
            failure_ = kNotEnoughNumError;
            return false;
        }
        --left;
    }
}

// Each chosen cell leaves the from list, so no cell gets a second reward, and it moves from
// noReward to withReward, which keeps the two lists complementary.
void CardGenerator::PutRewards(Card_Bingo_CalculateGrid& grid, RowColumns& from, RowColumns& withReward,
                               RowColumns& noReward, Reward reward, int times) {
    for (int k = 0; k < times; ++k) {
        int x = 0;
        int y = 0;
        if (!PickCell(from, true, x, y)) {
            // The configuration asks for more reward cells than the card has; the rest are dropped.
            engine::Log::Error("not enough cells for card reward {}", static_cast<int>(reward));
            return;
        }
        At(grid, x, y).reward = reward;
        withReward[static_cast<std::size_t>(x)].PushBack(y);
        noReward[static_cast<std::size_t>(x)].Remove(y);
    }
}

// Deals rewards to hit cells first and to filler cells after that, then reports the card's cell
// lists by column.
void CardGenerator::PlaceRewards(Card_Bingo_CalculateGrid& grid, CardGenerationResult& out, std::size_t card) {
    // After the build, empty_ holds just the cells without a hit number.
    CopyTo(empty_, out.notBingoCard_p_x_y[card]);
    RowColumns withReward{};
    RowColumns noReward{};
    for (auto& column : noReward) column.FillRange(0, Columns_Count);
    noReward[kCentre].Remove(kCentre);

    const int gold = rewardCardNum_ ? rewardCardNum_(Reward::Gold) : 0;
    // Hit cells take gold up to the cap and the excess goes to fillers: 2 more than
    // MaxBingoGoldReward puts 2 on filler cells. Cash is split the same way.
    const int goldOnHits = std::min(gold, MaxBingoGoldReward);
    PutRewards(grid, hits_, withReward, noReward, Reward::Gold, goldOnHits);
    const int cash = rewardCardNum_ ? rewardCardNum_(Reward::Cash) : 0;
    const int cashOnHits = std::min(cash, MaxBingoCashReward);
    PutRewards(grid, hits_, withReward, noReward, Reward::Cash, cashOnHits);
    const int roll = engine::Random::Shared().Range(0, 100);
    PutRewards(grid, hits_, withReward, noReward, Reward::Key, 1);

    // A copy, because PutRewards removes the cells it uses and PlaceFillers still has to number
    // all of empty_.
    RowColumns fillers = empty_;
    PutRewards(grid, fillers, withReward, noReward, Reward::Gold, gold - goldOnHits);
    PutRewards(grid, fillers, withReward, noReward, Reward::Cash, cash - cashOnHits);
    if (roll > kSecondKeyRollAbove) PutRewards(grid, fillers, withReward, noReward, Reward::Key, 1);

    CopyTo(withReward, out.hasRewardCard_p_x_y[card]);
    CopyTo(noReward, out.noRewardCard_p_x_y[card]);
}

// The fixed card for the guide. Its numbers work together with GuideBallNums, so a change to one
// has to be checked against the other.
Card_Bingo_CalculateGrid CardGenerator::GuideCard() {
    using R = Reward;
    struct Cell {
        int num;
        Reward reward;
    };
    // Written row by row as the card shows it.
    static constexpr Cell kRows[Columns_Count][Columns_Count] = {
        {{8, R::Cash}, {20, R::Gold}, {41, R::Cash}, {56, R::Empty}, {67, R::Cash}},
        {{4, R::Empty}, {29, R::Gold}, {33, R::Empty}, {52, R::Cash}, {73, R::Cash}},
        {{14, R::Gold}, {18, R::Gold}, {30, R::Empty}, {47, R::Empty}, {63, R::Empty}},
        {{5, R::Cash}, {16, R::Cash}, {34, R::Gold}, {55, R::Key}, {75, R::Gold}},
        {{9, R::Cash}, {21, R::Gold}, {37, R::Gold}, {50, R::Cash}, {69, R::Cash}},
    };
    Card_Bingo_CalculateGrid grid{};
    for (int y = 0; y < Columns_Count; ++y)
        for (int x = 0; x < Columns_Count; ++x) {
            // The table is written [row][column] but the grid is [x][y], so the indices swap: 20,
            // second in the first row, lands at x = 1, y = 0.
            At(grid, x, y).num = kRows[y][x].num;
            At(grid, x, y).reward = kRows[y][x].reward;
        }
    return grid;
}

// Taken in this order, the first four balls (8, 55, 69, 29) complete the diagonal from the top
// left with the open centre. Ball six, 67, completes the corners 8, 67, 9 and 69, and ball eight,
// 52, completes the other diagonal. The centre's own number, 30, is not in the list.
std::vector<int> CardGenerator::GuideBallNums() {
    return {8, 55, 69, 29, 9, 67, 16, 52, 26, 12, 21, 38, 34, 37, 18, 3, 75, 17, 54, 73, 53, 15, 50, 43, 4, 19, 1};
}

}  // namespace Out_Module
