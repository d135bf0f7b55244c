/*
 * Hands argument lists to ParseCommandLine and checks what comes back: either ok() with the
 * Options filled in, or the exact text of the error. Tables of cases cover the refusals, and the
 * tests share nothing but the small Parse helper, so their order does not matter. Messages are
 * compared in full, which means that rewording one, or registering a new rule, changes
 * expectations here. The last test goes further and holds the parser, the help text and
 * BotMatchFrom to the same rule registry.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "apps/BotMatchOptions.h"
#include "apps/CommandLine.h"
#include "model/MatchRules.h"

using namespace ZoneControl::App;

namespace {

// Lets a test write its arguments as a braced list. The program's name is not among them: the
// first element is already an option.
ParseResult Parse(std::vector<std::string> arguments) {
    return ParseCommandLine(arguments);
}

TEST(CommandLineTest, ReadsMatchOptions) {
    // Both spellings of a value are mixed on purpose, "--size=15" beside "--players 3". The list
    // "hard,,normal" has an empty item in the middle, which is dropped: two bot levels are
    // expected below, not three.
    const ParseResult result =
        Parse({"--headless", "--players", "3", "--size=15", "--seed", "42", "--rules",
               "checkOther,clearOther", "--quiet", "--bots", "hard,,normal"});
    // Asserted, not just expected, because the options say nothing useful after a failed parse;
    // the parser's own error is printed instead.
    ASSERT_TRUE(result.ok()) << result.error;
    const Options& options = result.options;
    EXPECT_EQ(options.mode, RunMode::Headless);
    EXPECT_EQ(options.players, 3);
    EXPECT_EQ(options.size, 15);
    EXPECT_EQ(options.seed, 42u);
    EXPECT_EQ(options.rules, (std::vector<std::string>{"checkOther", "clearOther"}));
    EXPECT_TRUE(options.quiet);
    EXPECT_EQ(options.bots,
              (std::vector<ZoneControl::Model::BotLevel>{ZoneControl::Model::BotLevel::Hard,
                                                         ZoneControl::Model::BotLevel::Normal}));
}

TEST(CommandLineTest, ReadsSimulationAndWindowOptions) {
    ParseResult result = Parse({"--simulate", "100", "--jobs", "4", "--json", "out.json"});
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.options.mode, RunMode::Simulate);
    EXPECT_EQ(result.options.matches, 100);
    EXPECT_EQ(result.options.jobs, 4);
    EXPECT_EQ(result.options.jsonFile, "out.json");

    // The whole result is replaced, so the mode, matches and jobs of the simulation line cannot
    // leak into the window checks.
    result = Parse({"--window", "540x960", "--frames", "10", "--screenshot", "shot.png"});
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.options.mode, RunMode::Window);
    EXPECT_EQ(result.options.windowWidth, 540);
    EXPECT_EQ(result.options.windowHeight, 960);
    EXPECT_EQ(result.options.frames, 10);
}

// A window match can be repeated on purpose: --seed goes with the window's options.
TEST(CommandLineTest, TheWindowTakesASeedWithItsAutomationOptions) {
    // The seed needs more than 32 bits (the limit there is 4294967295), so a narrower type
    // anywhere in the parser would show up as a different number.
    const ParseResult result = Parse({"--window", "540x960", "--seed", "123456789012", "--frames",
                                      "5", "--script", "tap.txt", "--screenshot=shot.png"});
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.options.mode, RunMode::Window);
    EXPECT_EQ(result.options.seed, 123456789012u);
    EXPECT_EQ(result.options.scriptFile, "tap.txt");
    EXPECT_EQ(result.options.screenshotFile, "shot.png");
    // The seed is an optional: without --seed it stays empty, which a caller can tell apart from a
    // given seed of 0.
    EXPECT_FALSE(Parse({"--window", "540x960"}).options.seed.has_value());
    EXPECT_NE(UsageText().find("in the window too"), std::string::npos);
}

TEST(CommandLineTest, HelpAndVersionWinOverEverythingElse) {
    // 9 players is outside 2 to 4 and would be refused alone, yet the mode is still Help. The bad
    // value stands first, so parsing must not settle on that error before it has seen --help.
    EXPECT_EQ(Parse({"--players", "9", "--help"}).options.mode, RunMode::Help);
    EXPECT_EQ(Parse({"-V"}).options.mode, RunMode::Version);
}

TEST(CommandLineTest, BadCommandLinesSayWhatIsWrong) {
    // A size can fail in two ways: 17 lies within 15 to 30 but is not one of the four sizes, so it
    // gets the list, while text that is no number gets the range. Long values are cut at 200 bytes
    // with the full length added: 300 nines become 200 nines and "... (300 bytes)".
    const struct {
        std::vector<std::string> arguments;
        std::string error;
    } cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--players"}, "option --players needs a value"},
        {{"--players", "5"}, "option --players needs a whole number from 2 to 4, not '5'"},
        {{"--players", "2x"}, "option --players needs a whole number from 2 to 4, not '2x'"},
        {{"--size", "17"}, "option --size takes 15, 20, 25 or 30, not '17'"},
        {{"--rules", "cheat"},
         "unknown rule 'cheat' (known: checkOther, checkTheir, clearOther, "
         "replaceOther, useAutoPlace1st, cornerTouch, lastStanding, fullBoardEnds)"},
        {{"--seed", "-1"}, "option --seed needs a non-negative whole number, not '-1'"},
        {{"--window", "big"}, "option --window needs WIDTHxHEIGHT such as 540x960, not 'big'"},
        {{"--headless", "--simulate", "3"},
         "option --simulate cannot be combined with another mode"},
        {{"--headless", "--humans", "1"},
         "--humans must be 0 with --headless and --simulate: nobody can play there"},
        {{"--headless", "--players", "2", "--humans", "3"}, "--humans cannot exceed --players"},
        // What the user typed is shown escaped and cut, as every value in a log line is.
        {{"--size", "\x1b[2J"}, "option --size needs a whole number from 15 to 30, not '\\x1b[2J'"},
        {{"--bogus\n"}, "unknown option '--bogus\\n'"},
        {{"--seed", std::string(300, '9')},
         "option --seed needs a non-negative whole number, not '" + std::string(200, '9') +
             "... (300 bytes)'"},
    };
    for (const auto& c : cases) {
        const ParseResult result = Parse(c.arguments);
        // An accepted line fails here too, since its error is empty. The label is the first
        // argument, so no row may have an empty argument list.
        EXPECT_EQ(result.error, c.error) << c.arguments.front();
    }
}

// "--" ends the options: what follows is no option (the program takes nothing else), but an
// option's value may be "--" or look like any option.
TEST(CommandLineTest, DoubleDashEndsTheOptions) {
    // The mode is checked even on refused lines: it stays as it was when the error was met, and is
    // Window when no mode option was read. In "--json -- -- x" the first "--" is the file name,
    // the second ends the options, and x is the extra operand.
    const struct {
        std::vector<std::string> arguments;
        RunMode mode;
        std::string error;
    } cases[] = {
        {{"--headless", "--"}, RunMode::Headless, ""},
        {{"--"}, RunMode::Window, ""},
        {{"--", "--help"},
         RunMode::Window,
         "extra operand '--help' (zonecontrol takes options only)"},
        {{"--headless", "--", "--simulate", "2"},
         RunMode::Headless,
         "extra operand '--simulate' (zonecontrol takes options only)"},
        {{"--bogus", "--", "x"}, RunMode::Window, "unknown option '--bogus'"},
        {{"--simulate", "2", "--json", "--", "--", "x"},
         RunMode::Simulate,
         "extra operand 'x' (zonecontrol takes options only)"},
        {{"--simulate", "2", "--json", "--"}, RunMode::Simulate, ""},
        {{"--script", "--help"}, RunMode::Window, ""},
    };
    for (const auto& c : cases) {
        const ParseResult result = Parse(c.arguments);
        SCOPED_TRACE(c.arguments.back());
        EXPECT_EQ(result.error, c.error);
        EXPECT_EQ(result.options.mode, c.mode);
    }
    // The table compares only error and mode, so this shows that "--" was really stored as the
    // file name.
    EXPECT_EQ(Parse({"--simulate", "2", "--json", "--"}).options.jsonFile, "--");
}

// An option that means nothing in the chosen mode is refused, not ignored; where it stands on
// the line does not matter, and the general options serve every mode.
TEST(CommandLineTest, AnOptionOfAnotherModeIsRefused) {
    // An empty error marks a line that must be accepted. The "not with" ending appears only when a
    // mode option was given; the bare window default leaves it out. In "--frames 5 --simulate 3"
    // the mode comes last, so the fit can be judged only once the mode is known.
    const struct {
        std::vector<std::string> arguments;
        std::string error;
    } cases[] = {
        {{"--json", "stats.json"}, "option --json works only with --simulate"},
        {{"--quiet"}, "option --quiet works only with --headless"},
        {{"--players", "3"}, "option --players works only with --headless or --simulate"},
        {{"--headless", "--jobs", "2"},
         "option --jobs works only with --simulate, not with --headless"},
        {{"--frames", "5", "--simulate", "3"},
         "option --frames works only with the window, not with --simulate"},
        {{"--check-tables", "dir", "--seed", "1"},
         "option --seed works only with the window, --headless or --simulate, not with "
         "--check-tables"},
        // The first misfit from the left is the one named.
        {{"--headless", "--renderer", "auto", "--jobs", "2"},
         "option --renderer works only with the window, not with --headless"},
        {{"--json", "stats.json", "--simulate", "2"}, ""},
        {{"--seed", "4", "--window", "540x960"}, ""},
        {{"--dump-tables", "dir", "--data-dir", "d", "--resources", "r"}, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Parse(c.arguments).error, c.error) << c.arguments.front();
    }
}

// The rule names come from one registry: each is accepted by --rules, listed in the help, and
// accepted by the bot match the terminal modes play.
TEST(CommandLineTest, EveryRegisteredRuleIsAcceptedAndListed) {
    std::string all;
    for (const ZoneControl::Model::RuleEntry& rule : ZoneControl::Model::RuleRegistry()) {
        const std::string name(rule.name);
        // The comma goes before each name but the first, giving "a,b,c" in registry order for the
        // combined check after the loop.
        all += (all.empty() ? "" : ",") + name;
        const ParseResult result = Parse({"--headless", "--rules", name});
        ASSERT_TRUE(result.ok()) << name << ": " << result.error;
        EXPECT_EQ(result.options.rules, std::vector<std::string>{name});
        EXPECT_NE(UsageText().find(name), std::string::npos) << name;
        std::ostringstream err;
        // A name the parser takes must also be one the match can use. An empty optional means the
        // match was refused, and whatever was written to err is shown.
        EXPECT_TRUE(BotMatchFrom(result.options, err).has_value()) << name << ": " << err.str();
    }
    const ParseResult result = Parse({"--simulate", "2", "--rules=" + all});
    ASSERT_TRUE(result.ok()) << result.error;
    // Compared as vectors, so a rule that is lost, doubled or moved fails as well as an unknown
    // one.
    EXPECT_EQ(result.options.rules, ZoneControl::Model::RuleNames());
    EXPECT_EQ(KnownRules(), ZoneControl::Model::RuleNames());
}

}  // namespace
