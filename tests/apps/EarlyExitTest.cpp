/*
 * Checks the step between parsing a command line and running its mode. EarlyExit returns a status
 * when the program must stop, and nothing when the mode may start: 0 after help or version, 2 for
 * a refused command line, 1 for a bad resource folder or a failed write. Start runs the parser and
 * EarlyExit on string streams, and ExpectRefused builds on it to compare status and both texts.
 * CheckOutput is tested beside it for output a mode has already written. The resource root
 * outlives a single test, so the fixture at the end resets it.
 */
#include "apps/EarlyExit.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "apps/CommandLine.h"
#include "apps/OptionTable.h"
#include "platform/Resources.h"
#include "support/ScratchFolder.h"

using namespace ZoneControl::App;

namespace {

// An empty status means "go on and run the mode", which is not the same as 0, "done,
// successfully". The two streams are kept apart so a test can tell where a text went.
struct Outcome {
    std::optional<int> status;
    std::string out;
    std::string err;
};

Outcome Start(const std::vector<std::string>& arguments) {
    std::ostringstream out, err;
    // Must run before the texts are copied out, since it is what fills both streams.
    const std::optional<int> status = EarlyExit(ParseCommandLine(arguments), out, err);
    return {status, out.str(), err.str()};
}

// The two lines that follow a refused command line. Errors about resource folders and failed
// writes have one line without the hint, so they are not built with this.
std::string Refusal(const std::string& message) {
    return "zonecontrol: " + message + "\nTry 'zonecontrol --help' for more information.\n";
}

void ExpectRefused(const std::vector<std::string>& arguments, const std::string& message) {
    std::string line;
    // Labels a failure with the whole command line. The quotes keep odd values visible, such as ''
    // or ' 20'.
    for (const std::string& argument : arguments) {
        line += " '" + argument + "'";
    }
    const Outcome outcome = Start(arguments);
    // An empty optional is unequal to 2, so a command line that was wrongly let through fails here
    // as well.
    EXPECT_EQ(outcome.status, 2) << line;
    EXPECT_EQ(outcome.err, Refusal(message)) << line;
    EXPECT_EQ(outcome.out, "") << line;
}

TEST(EarlyExitTest, EveryOptionWithoutItsValueIsRefused) {
    int values = 0;
    // Driven by the option table, so a new option that takes a value is covered without another
    // row.
    for (const CommandLineOption& option : CommandLineOptions()) {
        if (option.kind == CommandLineOption::Kind::Value) {
            ++values;
            ExpectRefused({option.name}, "option " + option.name + " needs a value");
            // An option is still taken as the value, so this is a bad value, not a missing one.
            ExpectRefused(
                {"--players", option.name},
                "option --players needs a whole number from 2 to 4, not '" + option.name + "'");
        }
    }
    // Guards the loop itself: with an empty table, or options of the wrong kind, it would check
    // nothing and pass. Adding or removing an option that takes a value means changing this
    // number.
    EXPECT_EQ(values, 18);
}

TEST(EarlyExitTest, BadValuesExitWithStatusTwoAndSayWhy) {
    // range("--humans", "0 to 4", "5") gives "option --humans needs a whole number from 0 to 4,
    // not '5'".
    const auto range = [](const std::string& option, const std::string& span,
                          const std::string& value) {
        return "option " + option + " needs a whole number from " + span + ", not '" + value + "'";
    };
    // Many rows sit just outside a limit: 0 and 1025 for 1 to 1024 jobs, or 18446744073709551616,
    // which is 2^64 and one more than 64 bits hold. "--players=" has a value, the empty one, so it
    // is a bad value and not a missing one. A repeated option is checked each time, so 29 is
    // refused after a good 25. Two players and no humans leave two bots, too few for three levels.
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{"--simulate", "0"}, range("--simulate", "1 to 100000000", "0")},
        {{"--simulate=100000001"}, range("--simulate", "1 to 100000000", "100000001")},
        {{"--players", "1"}, range("--players", "2 to 4", "1")},
        {{"--players="}, range("--players", "2 to 4", "")},
        {{"--humans", "-1"}, range("--humans", "0 to 4", "-1")},
        {{"--humans", "5"}, range("--humans", "0 to 4", "5")},
        {{"--size", "10"}, range("--size", "15 to 30", "10")},
        {{"--size", " 20"}, range("--size", "15 to 30", " 20")},
        {{"--size=25", "--size", "29"}, "option --size takes 15, 20, 25 or 30, not '29'"},
        {{"--seed", "abc"}, "option --seed needs a non-negative whole number, not 'abc'"},
        {{"--seed", "18446744073709551616"},
         "option --seed needs a non-negative whole number, not '18446744073709551616'"},
        {{"--rules", "checkOther,,cheat"},
         "unknown rule 'cheat' (known: checkOther, checkTheir, clearOther, replaceOther, "
         "useAutoPlace1st, cornerTouch, lastStanding, fullBoardEnds)"},
        {{"--bots", "easy,expert"}, "unknown bot level 'expert' (known: easy, normal, hard)"},
        {{"--bots", "Hard"}, "unknown bot level 'Hard' (known: easy, normal, hard)"},
        {{"--headless", "--players", "2", "--bots", "hard,easy,easy"},
         "--bots lists 3 levels for 2 bots"},
        {{"--jobs", "0"}, range("--jobs", "1 to 1024", "0")},
        {{"--renderer", "opengl"},
         "option --renderer needs auto, software or accelerated, not 'opengl'"},
        {{"--jobs", "1025"}, range("--jobs", "1 to 1024", "1025")},
        {{"--window", "63x960"},
         "option --window needs WIDTHxHEIGHT such as 540x960, not '63x960'"},
        {{"--window=540x"}, "option --window needs WIDTHxHEIGHT such as 540x960, not '540x'"},
        {{"--frames", "0"}, range("--frames", "1 to 100000000", "0")},
        // Unknown arguments, and the first problem from the left wins.
        {{"--bogus=3"}, "unknown option '--bogus=3'"},
        {{"match"}, "unknown option 'match'"},
        {{"-hV"}, "unknown option '-hV'"},
        {{"--", "--headless"}, "extra operand '--headless' (zonecontrol takes options only)"},
        {{"--bogus", "--players", "5"}, "unknown option '--bogus'"},
        {{"--players", "5", "--bogus"}, range("--players", "2 to 4", "5")},
        // One mode a line, checked before the mode option's value.
        {{"--headless", "--check-tables"},
         "option --check-tables cannot be combined with another mode"},
        {{"--dump-tables", "a", "--check-tables", "b"},
         "option --check-tables cannot be combined with another mode"},
        {{"--simulate", "2", "--humans", "1"},
         "--humans must be 0 with --headless and --simulate: nobody can play there"},
    };
    for (const auto& c : cases) {
        ExpectRefused(c.arguments, c.message);
    }
}

TEST(EarlyExitTest, HelpAndVersionArePrintedWithStatusZero) {
    const Outcome help = Start({"--resources", "/nowhere", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out, UsageText());
    EXPECT_EQ(help.err, "");
    for (const CommandLineOption& option : CommandLineOptions()) {
        // The blanks around the name keep it from matching inside a longer one. An option with a
        // value is followed by one space and the value's name; one without needs at least two
        // spaces before its description, so the help's column layout is part of this check.
        EXPECT_NE(help.out.find(" " + option.name + (option.valueName.empty() ? "  " : " ")),
                  std::string::npos)
            << option.name;
    }
    EXPECT_NE(help.out.find("\n      --resources DIR      where the game's resources are"),
              std::string::npos);
    EXPECT_EQ(Start({"-V"}).out, VersionText());
}

// A stream whose every write fails as a full disk does.
class FullDevice : public std::streambuf {
protected:
    // No buffer is ever set up, so a single character comes straight here. Returning eof makes the
    // stream mark itself as failed.
    int_type overflow(int_type) override {
        errno = ENOSPC;
        return traits_type::eof();
    }
    // Whole strings arrive here. Zero characters taken is fewer than asked for, which also fails
    // the stream; errno is set as a real write would leave it.
    std::streamsize xsputn(const char*, std::streamsize) override {
        errno = ENOSPC;
        return 0;
    }
};

// Help and version that do not reach their reader are a failure: one line, status 1 (as
// `zonecontrol --help >/dev/full`). The same goes for a mode's output, checked at its end.
TEST(EarlyExitTest, OutputThatCannotBeWrittenIsAnError) {
    for (const char* answer : {"--help", "--version"}) {
        SCOPED_TRACE(answer);
        // A new device and stream for each answer, because a stream that has failed stays failed.
        FullDevice device;
        std::ostream out(&device);
        std::ostringstream err;
        EXPECT_EQ(EarlyExit(ParseCommandLine({answer}), out, err), 1);
        // EarlyExit does the writing itself, so the reason can still be named. strerror supplies
        // the expected wording, which differs between systems.
        EXPECT_EQ(err.str(),
                  "zonecontrol: write error: " + std::string(std::strerror(ENOSPC)) + "\n");
    }
    // A failed write turns success into 1 but does not replace a status that already reports a
    // failure: 2 stays 2, though the error line is still written.
    const struct {
        int status;
        bool fails;
        int expected;
    } cases[] = {{0, false, 0}, {2, false, 2}, {0, true, 1}, {2, true, 2}};
    for (const auto& c : cases) {
        FullDevice device;
        std::ostringstream written;
        // The cast gives both branches one type; FullDevice* and the string buffer's pointer have
        // no common type on their own.
        std::ostream out(c.fails ? static_cast<std::streambuf*>(&device) : written.rdbuf());
        // This write is what breaks the stream. FullDevice does not override sync, so a flush
        // alone would succeed.
        out << "statistics\n";
        std::ostringstream err;
        EXPECT_EQ(CheckOutput(c.status, out, err), c.expected);
        // The failed write happened before the check, so its reason is not known any more.
        EXPECT_EQ(err.str(), c.fails ? "zonecontrol: write error\n" : "");
    }
}

// The named folder replaces the search; a wrong one stops the program with one line.
class EarlyExitResourcesTest : public ::testing::Test {
protected:
    // Runs after a failed assertion too, so no later test finds its resources in a scratch folder
    // that is gone.
    void TearDown() override { Platform::Resources::SetRoot({}); }
};

TEST_F(EarlyExitResourcesTest, TheNamedResourceFolderMustHoldTheTables) {
    const ZoneControl::Testing::ScratchFolder scratch("resources-option");
    const std::filesystem::path missing = scratch.path() / "missing";
    const std::filesystem::path empty = scratch.path() / "empty";
    const std::filesystem::path good = scratch.path() / "good";
    std::filesystem::create_directories(empty);
    scratch.Write("good/Localization/Common.csv", "Key,English\n");

    // "missing" is only a path and is never created, while "empty" exists but has no Localization
    // folder; each has its own message. The accepted row has no status, as the mode may start.
    const struct {
        std::vector<std::string> arguments;
        std::optional<int> status;
        std::string err;
    } cases[] = {
        {{"--headless", "--resources", missing.string()},
         1,
         "zonecontrol: no resource folder at " + missing.string() + "\n"},
        {{"--simulate", "2", "--resources=" + empty.string()},
         1,
         "zonecontrol: " + empty.string() +
             " is not a resource folder (it has no Localization folder)\n"},
        // Checking tables reads no resources, but a folder that was named is still checked.
        {{"--check-tables", "x", "--resources", missing.string()},
         1,
         "zonecontrol: no resource folder at " + missing.string() + "\n"},
        {{"--resources", good.string()}, std::nullopt, ""},
    };
    for (const auto& c : cases) {
        const Outcome outcome = Start(c.arguments);
        EXPECT_EQ(outcome.status, c.status) << c.arguments.back();
        EXPECT_EQ(outcome.err, c.err) << c.arguments.back();
    }
    // The accepted row comes last, and an empty error does not prove that the folder is in use;
    // this does.
    EXPECT_EQ(Platform::Resources::Root(), good);
}

}  // namespace
