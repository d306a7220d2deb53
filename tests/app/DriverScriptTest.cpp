/*
 * Feeds single lines to the driver script parser and checks the command or the error that comes
 * back. A line has three outcomes: a command, an error text, or neither when there is nothing to
 * do. The parsers for seeds, window sizes and view addresses are checked with similar tables of
 * good and bad input. The last test registers commands of its own and clears them before it turns
 * to addresses.
 */
#include <gtest/gtest.h>

#include "app/AppOptions.h"
#include "app/DriverCommands.h"
#include "app/DriverScript.h"

using app::DriverCommand;
using app::ParseDriverLine;

TEST(DriverScript, ReadsEveryCommand) {
    using K = DriverCommand::Kind;
    struct Case {
        const char* line;
        K kind;
    };
    // The last row carries leading blanks, a tab and a trailing carriage return, which is what a
    // script with CRLF line ends leaves on a line read up to the newline.
    for (const Case c : {Case{"frames 10", K::Frames}, Case{"wait 2.5", K::Wait}, Case{"click Main/Play", K::Click},
                         Case{"tap 10 20.5", K::Tap}, Case{"text Main/Gold/Text", K::Text}, Case{"where Main.playButton", K::Where},
                         Case{"shown MainPanel", K::Shown}, Case{"panels", K::Panels}, Case{"record", K::Record},
                         Case{"screenshot out.png", K::Screenshot}, Case{"clock +3600", K::Clock},
                         Case{"focus lost", K::Focus}, Case{"pause on", K::Pause}, Case{"quit", K::Quit},
                         Case{"clickable Main.playButton", K::Clickable},
                         Case{"  \tframes   3  \r", K::Frames}}) {
        const auto parsed = ParseDriverLine(c.line);
        ASSERT_TRUE(parsed.command.has_value()) << c.line << ": " << parsed.error;
        EXPECT_EQ(parsed.command->kind, c.kind) << c.line;
    }
}

TEST(DriverScript, ReadsArguments) {
    auto frames = ParseDriverLine("frames 5 0.5").command;
    ASSERT_TRUE(frames);
    EXPECT_EQ(frames->frames, 5);
    EXPECT_DOUBLE_EQ(frames->seconds, 0.5);
    // The seconds field serves several commands: for frames it is the optional second number, 1/60
    // when left out, and for clock a signed offset, so -60 is a minute back.
    EXPECT_DOUBLE_EQ(ParseDriverLine("frames 5").command->seconds, 1.0 / 60.0);
    EXPECT_DOUBLE_EQ(ParseDriverLine("clock -60").command->seconds, -60);
    // One flag holds either two-way choice: true for gained and on, false for lost.
    EXPECT_FALSE(ParseDriverLine("focus lost").command->flag);
    EXPECT_TRUE(ParseDriverLine("focus gained").command->flag);
    EXPECT_TRUE(ParseDriverLine("pause on").command->flag);
    // Paths and file names keep their spaces.
    EXPECT_EQ(ParseDriverLine("screenshot my shots/a.png").command->argument, "my shots/a.png");
    // The blank at the end goes while the one inside "Top Bar" stays, so the argument runs to the
    // end of the line and not to the next blank.
    EXPECT_EQ(ParseDriverLine("click Panel/Top Bar/Gold ").command->argument, "Panel/Top Bar/Gold");
    const auto tap = ParseDriverLine("tap 540 960").command;
    EXPECT_FLOAT_EQ(tap->x, 540);
    EXPECT_FLOAT_EQ(tap->y, 960);
}

TEST(DriverScript, SkipsBlankLinesAndComments) {
    // A missing command alone does not mean failure: callers must look at the error text to tell a
    // skipped line from a refused one.
    for (const char* line : {"", "   ", "# a comment", "   # indented comment", "\r"}) {
        const auto parsed = ParseDriverLine(line);
        EXPECT_FALSE(parsed.command.has_value()) << line;
        EXPECT_TRUE(parsed.error.empty()) << line;
    }
}

TEST(DriverScript, RejectsBadLinesWithAReason) {
    // Besides missing and malformed numbers, the refused lines cover a step that is too large
    // (99), extra words after a command that takes none ("quit now"), and a clock offset without
    // its sign: "clock 60" fails where "clock -60" is read.
    for (const char* line : {"fly away", "frames", "frames x", "frames -1", "frames 10 abc", "frames 1 99", "wait",
                             "wait -1", "wait soon", "tap 1", "tap a b", "click", "shown", "shown A B", "panels now",
                             "clock 60", "clock +x", "focus maybe", "pause", "quit now", "screenshot"}) {
        const auto parsed = ParseDriverLine(line);
        EXPECT_FALSE(parsed.command.has_value()) << line;
        EXPECT_FALSE(parsed.error.empty()) << line;
    }
}

TEST(DriverScript, FramesAndWaitHaveUpperBoundsTheMessageNames) {
    struct Case {
        const char* line;
        bool ok;
        const char* message;  // part of the error when refused
    };
    // The limits themselves are accepted: 1000000 frames pass and 1000001 do not. 100000000000 is
    // too big for a 32-bit int and must still get the range message. For accepted rows the
    // expected message is empty, which find locates at position 0, so the last check holds for
    // them too.
    for (const Case& c : {Case{"frames 1000000", true, ""}, Case{"frames 1000001", false, "from 0 to 1000000"},
                          Case{"frames 100000000000", false, "from 0 to 1000000"}, Case{"wait 3600", true, ""},
                          Case{"wait 3600.5", false, "from 0 to 3600"}, Case{"wait 1e300", false, "clock +SECONDS"}}) {
        const auto parsed = ParseDriverLine(c.line);
        EXPECT_EQ(parsed.command.has_value(), c.ok) << c.line;
        EXPECT_NE(parsed.error.find(c.message), std::string::npos) << c.line << ": " << parsed.error;
    }
}

TEST(AppOptions, SeedIsAWholeNumberFromZeroToTwoToTheSixtyFourMinusOne) {
    EXPECT_EQ(app::ParseSeed("0"), 0u);
    EXPECT_EQ(app::ParseSeed("18446744073709551615"), 18446744073709551615ull);
    // The whole text must be plain digits, so signs, blanks, exponents and hex prefixes are
    // refused. 18446744073709551616 is 2^64, one past the largest value, and must be refused, not
    // wrapped round to 0.
    for (const char* bad : {"", "-1", "+5", " 5", "5 ", "18446744073709551616", "1e3", "0x10", "seven"})
        EXPECT_EQ(app::ParseSeed(bad), std::nullopt) << bad;
}

TEST(AppOptions, SizeIsWidthByHeight) {
    EXPECT_EQ(app::ParseSize("540x960"), std::make_pair(540, 960));
    EXPECT_EQ(app::ParseSize("1080X1920"), std::make_pair(1080, 1920));
    // Here "0x10" is a width of 0 and a height of 10, refused for its zero side, and 99999 is too
    // large a width. Text after the height, as in "540x960px", is refused as well.
    for (const char* bad : {"", "540", "x960", "540x", "0x10", "10x-5", "99999x10", "540x960px", "a x b"})
        EXPECT_EQ(app::ParseSize(bad), std::nullopt) << bad;
}

TEST(DriverScript, GameCommandsAndFieldAddresses) {
    app::DriverCommands::Register("probe", "probe [ARGS]", [](const app::DriverArgs&, std::ostream&) { return ""; });
    const auto parsed = ParseDriverLine("probe  one two ");
    ASSERT_TRUE(parsed.command.has_value()) << parsed.error;
    EXPECT_EQ(parsed.command->kind, DriverCommand::Kind::Game);
    EXPECT_EQ(parsed.command->name, "probe");
    EXPECT_EQ(parsed.command->argument, "one two");

    // The argument is what follows the command word, even where its text also occurs inside that word.
    app::DriverCommands::Register("open-url", "open-url URI", [](const app::DriverArgs&, std::ostream&) { return ""; });
    struct Arg {
        const char* line;
        const char* argument;
    };
    // In "open-url url" the text "url" first occurs at offset 5, inside the command word, while
    // the argument starts at offset 9. Searching the line for the first word's text would
    // therefore return "url url".
    for (const Arg& c : {Arg{"open-url url", "url"}, Arg{"open-url  u", "u"}, Arg{"screenshot s", "s"},
                         Arg{"screenshot shot", "shot"}, Arg{"screenshot een.png", "een.png"},
                         Arg{"click c", "c"}, Arg{"text \tt x", "t x"}, Arg{"probe robe", "robe"}}) {
        const auto line = ParseDriverLine(c.line);
        ASSERT_TRUE(line.command.has_value()) << c.line << ": " << line.error;
        EXPECT_EQ(line.command->argument, c.argument) << c.line;
    }
    app::DriverCommands::Clear();
    EXPECT_FALSE(ParseDriverLine("probe").command.has_value());

    struct Case {
        const char* address;
        const char* panel;
        const char* field;
        const char* path;
    };
    // The panel name ends at the first dot or slash. A dot starts a field name that runs to the
    // next slash; what follows that slash is the path, with its own slashes kept. Parts that are
    // absent come back empty, as the field does for "MainPanel/Choice/More".
    for (const Case& c : {Case{"GamePanel.button_SpeedUp", "GamePanel", "button_SpeedUp", ""},
                          Case{"GamePanel.single_panel/Bingo", "GamePanel", "single_panel", "Bingo"},
                          Case{"MainPanel/Choice/More", "MainPanel", "", "Choice/More"},
                          Case{"MainPanel", "MainPanel", "", ""}}) {
        const auto a = app::ParseViewAddress(c.address);
        EXPECT_EQ(a.panel, c.panel) << c.address;
        EXPECT_EQ(a.field, c.field) << c.address;
        EXPECT_EQ(a.path, c.path) << c.address;
    }
}
