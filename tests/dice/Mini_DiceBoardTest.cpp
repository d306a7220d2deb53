/*
 * Checks the board validity test and the token lookup on hand-built boards, without a scene or a
 * panel. Board makes 23 cells whose first ones are used, and withCell changes one cell to break a
 * rule. Every case gives the verdict and a fragment of the expected message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dice/Mini_DiceBoard.h"

using namespace Out_Module;

namespace {

using G = Mini_Dice_GridType;

std::vector<G> Board(int used) {
    std::vector<G> board(23, G::Gold);
    for (int i = 0; i < used; ++i) board[static_cast<std::size_t>(i)] = G::Old;
    return board;
}

TEST(Mini_DiceBoard, ABoardIsSoundWithTwentyThreeKnownCellsAndUsedCellsAsAPrefix) {
    struct Case {
        const char* what;
        std::vector<G> board;
        bool sound;
        const char* problem;
    };
    // Takes the board by value, so the change stays in the returned copy.
    auto withCell = [](std::vector<G> b, std::size_t i, G kind) {
        b[i] = kind;
        return b;
    };
    const std::vector<Case> cases{
        {"fresh", Board(0), true, ""},
        {"partly used", Board(9), true, ""},
        {"all used", Board(23), true, ""},
        {"short", std::vector<G>(22, G::Gold), false, "22 cells"},
        {"long", std::vector<G>(24, G::Gold), false, "24 cells"},
        {"unknown kind", withCell(Board(2), 7, static_cast<G>(9)), false, "cell 7 holds the unknown kind 9"},
        {"negative kind", withCell(Board(0), 0, static_cast<G>(-1)), false, "unknown kind -1"},
        {"gap in the used cells", withCell(Board(4), 10, G::Old), false, "cell 10 is used after an unused cell"},
    };
    for (const auto& c : cases) {
        std::string problem;
        EXPECT_EQ(Mini_DiceBoard::IsSound(c.board, problem), c.sound) << c.what;
        // An empty fragment is found at position 0 of any string, so the sound cases put no
        // condition on the message.
        EXPECT_NE(problem.find(c.problem), std::string::npos) << c.what << ": " << problem;
    }
    // The token stands on the last used cell: none used gives -1, and 18 used (cells 0 to 17)
    // gives 17.
    EXPECT_EQ(Mini_DiceBoard::TokenIndex(Board(0)), -1);
    EXPECT_EQ(Mini_DiceBoard::TokenIndex(Board(18)), 17);
}

}  // namespace
