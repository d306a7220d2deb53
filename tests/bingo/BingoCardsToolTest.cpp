/*
 * Runs the bingo-cards executable as a child process and checks its exit status and the JSON lines
 * it writes. Each test passes its arguments to RunTool, which returns the status with the captured
 * standard output. The path of the executable is compiled in; without it the fixture skips the
 * tests before RunTool is reached.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "core/Enums.h"
#include "engine/EnumNames.h"

namespace {

struct ToolRun {
    // Stays -1 when the pipe could not be opened or the command did not exit normally.
    int status = -1;
    std::string out;
};

// The arguments go into a shell command as they are, so a caller must quote a path itself. Error
// output is dropped, and out holds standard output only.
ToolRun RunTool(const std::string& args) {
    ToolRun run;
#ifdef VX_BINGO_CARDS_EXECUTABLE
    const std::string command = std::string("'") + VX_BINGO_CARDS_EXECUTABLE + "' " + args + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, got);
    // pclose waits for the command and returns a wait status, not the exit code, so it has to be
    // unpacked.
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#else
    (void)args;
#endif
    return run;
}

class BingoCardsTool : public testing::Test {
protected:
    void SetUp() override {
#ifndef VX_BINGO_CARDS_EXECUTABLE
        GTEST_SKIP() << "bingo-cards is not built with these tests";
#endif
    }
};

TEST_F(BingoCardsTool, PrintsOnePlayPerLineAndRepeatsForASeed) {
    const ToolRun run = RunTool("--seed 7 --cards 4 --count 3 --gold-cells 5 --cash-cells 4");
    ASSERT_EQ(run.status, 0);
    std::istringstream lines(run.out);
    std::string line;
    int plays = 0;
    while (std::getline(lines, line)) {
        ++plays;
        const nlohmann::json play = nlohmann::json::parse(line);
        ASSERT_EQ(play.at("balls").size(), 27u);
        for (const auto& ball : play["balls"]) EXPECT_TRUE(ball.get<int>() >= 1 && ball.get<int>() <= 75);
        const auto& cards = play.at("cards");
        ASSERT_EQ(cards.size(), 4u);
        for (const auto& card : cards) {
            ASSERT_EQ(card.size(), 5u);
            for (std::size_t x = 0; x < 5; ++x) {
                ASSERT_EQ(card[x].size(), 5u);
                for (const auto& cell : card[x]) {
                    const int num = cell.at("num").get<int>();
                    // The first index is the column, and each column has its own range of 15
                    // numbers: column 2 holds 31 to 45. A cell without a number has -1.
                    EXPECT_TRUE(num == -1 || (num >= static_cast<int>(x) * 15 + 1 && num <= static_cast<int>(x) * 15 + 15));
                    EXPECT_TRUE(engine::EnumParse<Out_Module::Reward>(cell.at("reward").get<std::string>()).has_value());
                }
            }
        }
    }
    EXPECT_EQ(plays, 3);
    // The same arguments must give the same text byte for byte, and another seed must change it.
    EXPECT_EQ(RunTool("--seed 7 --cards 4 --count 3 --gold-cells 5 --cash-cells 4").out, run.out);
    EXPECT_NE(RunTool("--seed 8 --cards 4 --count 3 --gold-cells 5 --cash-cells 4").out, run.out);
}

TEST_F(BingoCardsTool, TakesRewardCellsFromTheShippedConfiguration) {
    // No reward cell counts are passed here, so they have to come from the resources folder.
    const ToolRun run = RunTool(std::string("--seed 3 --cards 2 --count 2 --resources '") + VX_SOURCE_RESOURCES + "'");
    ASSERT_EQ(run.status, 0);
    std::istringstream lines(run.out);
    std::string line;
    int plays = 0;
    for (; std::getline(lines, line); ++plays) EXPECT_EQ(nlohmann::json::parse(line).at("cards").size(), 2u);
    EXPECT_EQ(plays, 2);
    EXPECT_NE(RunTool("--seed 3 --resources /nonexistent-folder").status, 0);
}

TEST_F(BingoCardsTool, RefusesRewardCellsThatCannotFitACard) {
    // 24 cells around the free centre, two of them kept for keys.
    EXPECT_EQ(RunTool("--seed 1 --gold-cells 11 --cash-cells 11").status, 0);
    // The limit is 24 - 2 = 22 reward cells: 11 + 11 just fits, while 12 + 11 and 23 + 0 are one
    // too many.
    for (const char* cells : {"--gold-cells 12 --cash-cells 11", "--gold-cells 23 --cash-cells 0", "--gold-cells 25 --cash-cells 25"}) {
        const auto run = RunTool(std::string("--seed 1 ") + cells);
        EXPECT_EQ(run.status, 2) << cells;
        EXPECT_EQ(run.out, "") << cells;
    }
}

TEST_F(BingoCardsTool, RefusesCardCountsAPlayCannotHave) {
    // Besides 3 and 0 cards, the list has a call without a seed and one with a negative count.
    for (const char* args : {"--seed 1 --cards 3 --gold-cells 1 --cash-cells 1", "--seed 1 --cards 0 --gold-cells 1 --cash-cells 1",
                             "--cards 1 --gold-cells 1 --cash-cells 1", "--seed 1 --count -2 --gold-cells 1 --cash-cells 1"}) {
        const ToolRun run = RunTool(args);
        EXPECT_NE(run.status, 0) << args;
        EXPECT_TRUE(run.out.empty()) << args;
    }
}

}  // namespace
