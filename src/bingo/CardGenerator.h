#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bingo/BingoLine.h"
#include "bingo/Card_Bingo_Calculate.h"
#include "bingo/CardGrid.h"
#include "bingo/SmallIntList.h"
#include "core/Enums.h"

namespace Out_Module {

// Per column (index 0 ... 4), a list of rows of one card.
using ColumnLists = std::vector<std::vector<int>>;

// Everything one generation hands to the play, in card order.
struct CardGenerationResult {
    bool ok = false;                                   // false: no play data, see error
    std::string error;                                 // the failure text; empty on success
    std::vector<Card_Bingo_CalculateGrid> cards;       // num and reward of every cell
    std::vector<int> ballNums;                         // the 27 balls
    std::vector<ColumnLists> notBingoCard_p_x_y;       // filler cells, with or without reward
    std::vector<ColumnLists> noRewardCard_p_x_y;       // cells without reward except the centre, row order
    std::vector<ColumnLists> hasRewardCard_p_x_y;      // cells with a reward, in placing order
};

// Builds the cards and the balls of a play together, so that every card's planned hits are
// called and contain at least one complete line. One instance keeps its working lists between
// generations; all randomness comes from the shared random source.
class CardGenerator {
public:
    // How many cells of a reward kind (Gold or Cash) a card gets.
    using RewardCardNumSource = std::function<int(Reward)>;

    // A later card found no line it could still complete with the numbers left.
    static constexpr std::string_view kNotEnoughNumError = "fill bingo error : not enought num to fill";
    // A number was about to overwrite another on the same cell.
    static constexpr std::string_view kNumHasSetError = "card num has set";
    // A play needs at least one card.
    static constexpr std::string_view kNoCardError = "card count must be at least one";

    // Draws reward cell counts from the configuration.
    CardGenerator();
    // Draws reward cell counts from the given source (tests and tools supply fixed draws).
    explicit CardGenerator(RewardCardNumSource rewardCardNum);

    // Generates a play with panelNum cards into `out`, reusing its storage. On failure returns
    // false, logs the failure text, leaves `out` without play data and sets out.error.
    bool Generate(int panelNum, CardGenerationResult& out);

    // The whole generation into newly made lists; no grids (and empty lists) when it fails.
    std::optional<std::vector<Card_Bingo_CalculateGrid>> RandomGenerateCardNumIntoNextPool(
        int panelNum, std::vector<int>& ballNums, std::vector<ColumnLists>& notBingoCard_p_x_y,
        std::vector<ColumnLists>& noRewardCard_p_x_y, std::vector<ColumnLists>& hasRewardCard_p_x_y);

    // The fixed card of the first tutorial play (num and reward of every cell).
    static Card_Bingo_CalculateGrid GuideCard();
    // The fixed balls of the first tutorial play, in calling order.
    static std::vector<int> GuideBallNums();

private:
    // Tests drive a single card from a chosen pool through this.
    friend class CardGeneratorProbe;

    using NumColumns = std::array<SmallIntList<NUM_PER_COLUMNS>, Columns_Count>;
    using RowColumns = std::array<SmallIntList<Columns_Count>, Columns_Count>;

    bool BuildFirstCard(Card_Bingo_CalculateGrid& grid, int hitTarget);
    bool BuildLaterCard(Card_Bingo_CalculateGrid& grid, int hitTarget);
    bool CompleteFirstCardLine(Card_Bingo_CalculateGrid& grid, int& remaining);
    bool CompleteLaterCardLine(Card_Bingo_CalculateGrid& grid, int& remaining);
    bool CanServeLine(const Card_Bingo_CalculateGrid& grid, const BingoLine& line, int poolSize) const;
    void PlaceRewards(Card_Bingo_CalculateGrid& grid, CardGenerationResult& out, std::size_t card);
    void PutRewards(Card_Bingo_CalculateGrid& grid, RowColumns& from, RowColumns& withReward,
                    RowColumns& noReward, Reward reward, int times);
    // Numbers for the cells left without one; card 0's never become balls.
    bool PlaceFillers(Card_Bingo_CalculateGrid& grid, bool firstCard);
    bool Put(Card_Bingo_CalculateGrid& grid, int x, int y, int num);
    // Puts numbers a and b on two random free rows of column x as hits.
    bool PlaceColumnPair(Card_Bingo_CalculateGrid& grid, int x, int a, int b);
    void MoveToHits(int x, int y);
    // A number of the column that is neither called nor printed elsewhere, made a ball.
    int TakeNew(int x);
    // A new ball when allowed and left, else a ball already in the pool not yet on this card.
    bool TakeNewOrReused(int x, bool allowNew, int& num);
    bool Fail(CardGenerationResult& out, std::string_view text);

    RewardCardNumSource rewardCardNum_;
    NumColumns available_{};  // neither a ball nor printed on a filler of card 0
    NumColumns pool_{};       // the balls, in the order added
    NumColumns offPool_{};    // source of the later cards' filler numbers
    NumColumns reusable_{};   // balls not yet printed on the current later card
    RowColumns empty_{};      // rows of the current card without a number
    RowColumns hits_{};       // rows of the current card's hit cells, in placing order
    int poolSize_ = 0;
    std::string_view failure_;
};

}  // namespace Out_Module
