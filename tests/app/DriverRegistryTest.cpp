/*
 * Registers commands at run time, parses lines that name them, and runs the result, to pin down
 * what passes between parser and registry. The registry is static state shared by the whole
 * process, so a name must be registered before a line using it will parse, and Clear makes the
 * same line fail.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/DriverCommands.h"
#include "app/DriverScript.h"

// The one registry of driver commands: the words a handler gets, and the driver's own commands surviving a
// test's Clear.

namespace {

using app::DriverArgs;

TEST(DriverRegistry, AGameCommandGetsTheWordsAndTheRestOfItsLine) {
    std::vector<std::string> words;
    std::string rest;
    app::DriverCommands::Register("probe", "probe [ARGS]", [&](const DriverArgs& args, std::ostream& out) {
        words.assign(args.words.begin(), args.words.end());
        rest = std::string(args.rest);
        out << args.name << "\n";
        return std::string();
    });
    // Words split at runs of blanks and tabs; the rest loses its outer blanks but keeps the inner
    // tab and both spaces between A and B.
    const auto parsed = app::ParseDriverLine("probe  Friend.name \tA  B  ");
    ASSERT_TRUE(parsed.command) << parsed.error;
    std::ostringstream out;
    EXPECT_EQ(app::DriverCommands::Run(*parsed.command, out), "");
    EXPECT_EQ(words, (std::vector<std::string>{"Friend.name", "A", "B"}));
    EXPECT_EQ(rest, "Friend.name \tA  B");
    EXPECT_EQ(out.str(), "probe\n");

    // Built by hand because the parser already refuses unregistered names; this reaches the check
    // inside Run, which reports through its return value.
    app::DriverCommand unknown;
    unknown.kind = app::DriverCommand::Kind::Game;
    unknown.name = "nope";
    EXPECT_EQ(app::DriverCommands::Run(unknown, out), "unknown command \"nope\"");
}

TEST(DriverRegistry, ClearForgetsTheGameCommandsOnly) {
    app::DriverCommands::Register("probe", "probe", [](const DriverArgs&, std::ostream&) { return std::string(); });
    app::DriverCommands::Clear();
    EXPECT_EQ(app::ParseDriverLine("probe").error, "unknown command \"probe\"");
    const auto frames = app::ParseDriverLine("frames 2");
    ASSERT_TRUE(frames.command) << frames.error;
    EXPECT_EQ(frames.command->kind, app::DriverCommand::Kind::Frames);
    // Find does not return built-in commands, yet Usage still describes them.
    EXPECT_EQ(app::DriverCommands::Find("frames"), nullptr);
    EXPECT_EQ(app::DriverCommands::Usage("frames"), "frames N [DT]");
}

}  // namespace
