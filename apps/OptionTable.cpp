/*
 * Builds the table of command-line options, in which a row ties an option's texts and modes to the
 * function that checks and stores its value. Some rows name a checker directly, others get a
 * closure from a small factory that binds a range or a member of Options. The checkers share one
 * convention: an empty string means the value was stored, anything else is the message to show.
 * The checkers for a single value store nothing when they refuse, while those for lists store item
 * by item.
 */
#include "apps/OptionTable.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "model/BotLevel.h"
#include "model/MatchRules.h"
#include "platform/LogQuote.h"

namespace ZoneControl::App {
namespace {

using Kind = CommandLineOption::Kind;
using Apply = CommandLineOption::Apply;

// The whole text must be one decimal number. from_chars skips no blanks and takes no leading '+',
// an empty text or one too large for long long sets `ec`, and `ptr != end` refuses leftovers, so
// "12x" fails although 12 was read. Both bounds are inclusive, and `out` is written only on
// success.
bool ParseInt(const std::string& text, long long min, long long max, long long& out) {
    long long value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || value < min || value > max) {
        return false;
    }
    out = value;
    return true;
}

// The bounds are passed separately to the check and to this message, so a caller that changes one
// pair must change the other, as with the two pairs of 15 and 30 in BoardSide.
std::string RangeError(std::string_view name, long long min, long long max,
                       const std::string& value) {
    return "option " + std::string(name) + " needs a whole number from " + std::to_string(min) +
           " to " + std::to_string(max) + ", not '" + Platform::LogQuote(value) + "'";
}

// The closure copies the bounds and the member pointer, so it stays valid after this call returns.
// The bounds must fit in an int, because the parsed long long is narrowed without another check;
// the largest one in the table is 100000000.
Apply WholeNumber(long long min, long long max, int Options::*field) {
    return [=](std::string_view name, const std::string& value, Options& options) {
        long long parsed = 0;
        if (!ParseInt(value, min, max, parsed)) {
            return RangeError(name, min, max, value);
        }
        options.*field = static_cast<int>(parsed);
        return std::string();
    };
}

// Accepts every text, the empty one included. Whether a file or folder of that name can be used is
// left to the code that opens it.
Apply Text(std::string Options::*field) {
    return [=](std::string_view, const std::string& value, Options& options) {
        options.*field = value;
        return std::string();
    };
}

// The comparison is exact, so "Auto" is refused. The three names appear again in the message and
// as the `words` of the --renderer row; a new kind has to be added in all of these places.
std::string RendererName(std::string_view name, const std::string& value, Options& options) {
    if (value != "auto" && value != "software" && value != "accelerated") {
        return "option " + std::string(name) + " needs auto, software or accelerated, not '" +
               Platform::LogQuote(value) + "'";
    }
    options.renderer = value;
    return std::string();
}

// For flags: the value is ignored, and giving the flag twice changes nothing. There is no way back
// to false from the command line through this function.
Apply Set(bool Options::*field) {
    return [=](std::string_view, const std::string&, Options& options) {
        options.*field = true;
        return std::string();
    };
}

// Two checks give two messages. 40 fails the range; 17 lies within it but leaves 2 when divided by
// 5, so the user is told the four sizes instead; 20 passes both.
std::string BoardSide(std::string_view name, const std::string& value, Options& options) {
    long long side = 0;
    if (!ParseInt(value, 15, 30, side)) {
        return RangeError(name, 15, 30, value);
    }
    if (side % 5 != 0) {
        return "option " + std::string(name) + " takes 15, 20, 25 or 30, not '" +
               Platform::LogQuote(value) + "'";
    }
    options.size = static_cast<int>(side);
    return {};
}

// Parsed as unsigned instead of through ParseInt, whose long long would cut off the upper half of
// the seeds. For an unsigned type from_chars takes no minus sign, so "-1" is refused rather than
// wrapped to a huge number, and a number too large for the type sets `ec`.
std::string Seed(std::string_view name, const std::string& value, Options& options) {
    unsigned long long seed = 0;
    const char* end = value.data() + value.size();
    auto [ptr, ec] = std::from_chars(value.data(), end, seed);
    if (ec != std::errc() || ptr != end) {
        return "option " + std::string(name) + " needs a non-negative whole number, not '" +
               Platform::LogQuote(value) + "'";
    }
    options.seed = seed;
    return {};
}

// A comma-separated list; empty items are skipped, so "a,,b" and "a," are fine.
std::string Rules(std::string_view, const std::string& value, Options& options) {
    std::stringstream stream(value);
    std::string rule;
    // An empty value yields no items at all, so it is accepted and leaves the rules as they were.
    // Blanks are not trimmed: in "a, b" the second item is " b", with its blank.
    while (std::getline(stream, rule, ',')) {
        if (rule.empty()) {
            continue;
        }
        // The lookup reads KnownRules(), while the message, the help and the completion words take
        // their names from Model. The lists have to agree, or the user is offered a rule that is
        // refused here.
        const auto& known = KnownRules();
        if (std::find(known.begin(), known.end(), rule) == known.end()) {
            return "unknown rule '" + Platform::LogQuote(rule) +
                   "' (known: " + Model::RuleNamesText() + ")";
        }
        // Appended without clearing, so a further call adds to the earlier rules. An unknown name
        // ends the loop with the names before it already stored, so the list is complete only when
        // the result is empty.
        options.rules.push_back(rule);
    }
    return {};
}

// A comma-separated list of bot levels, empty items skipped as in --rules.
std::string Bots(std::string_view, const std::string& value, Options& options) {
    std::stringstream stream(value);
    std::string name;
    // Unlike the rules, a further call replaces the earlier list, because the position of a level
    // decides which bot gets it and appending would shift the meaning.
    options.bots.clear();
    while (std::getline(stream, name, ',')) {
        if (name.empty()) {
            continue;
        }
        const std::optional<Model::BotLevel> level = Model::BotLevelFromName(name);
        if (!level) {
            return "unknown bot level '" + Platform::LogQuote(name) +
                   "' (known: easy, normal, hard)";
        }
        // Skipped items take no position: "hard,,easy" makes the first bot hard and the second
        // easy. Repeated levels are kept, since each stands for another bot.
        options.bots.push_back(*level);
    }
    return {};
}

// Splits at the first 'x' and parses both sides with the same limits, so "540x960" gives 540 and
// 960. In "100x200x300" the second part is "200x300", which ParseInt refuses for its leftover.
std::string WindowSize(std::string_view name, const std::string& value, Options& options) {
    const auto x = value.find('x');
    long long w = 0, h = 0;
    // The test for npos has to come first. Without an 'x', substr(0, npos) is the whole text, and
    // npos + 1 wraps to 0, so "540" would otherwise be taken as both width and height.
    if (x == std::string::npos || !ParseInt(value.substr(0, x), 64, 16384, w) ||
        !ParseInt(value.substr(x + 1), 64, 16384, h)) {
        return "option " + std::string(name) + " needs WIDTHxHEIGHT such as 540x960, not '" +
               Platform::LogQuote(value) + "'";
    }
    // Stored only after both sides have passed, so a refusal cannot leave a new width beside an
    // old height.
    options.windowWidth = static_cast<int>(w);
    options.windowHeight = static_cast<int>(h);
    return {};
}

// The --rules description: the registry's names after the lead-in, wrapped so that no line
// of the help passes its width.
std::string RulesHelp() {
    std::string text = "comma-separated rules:";
    // Lengths are counted from the left edge of the help, not from the start of `text`: the
    // lead-in has 22 characters, so counting begins at 27 + 22 = 49.
    std::size_t lineLength = kHelpColumn + text.size();
    const auto names = Model::RuleNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The comma is part of the item, so it counts towards the width and cannot end up at the
        // start of a line.
        const std::string item = names[i] + (i + 1 < names.size() ? "," : "");
        // The 1 is the blank before the item. From 49, an item of 37 characters ends at 87 and
        // stays on the line; one of 38 would reach 88 and moves to the next.
        if (lineLength + 1 + item.size() > kHelpWidth) {
            text += "\n";
            // Only the newline goes into `text`. The count restarts at kHelpColumn because the
            // description's further lines are taken to be indented to that column when the help is
            // printed.
            lineLength = kHelpColumn;
        } else {
            text += " ";
            ++lineLength;
        }
        text += item;
        lineLength += item.size();
    }
    return text;
}

// The levels --bots takes, in order of strength.
std::vector<std::string> LevelNames() {
    std::vector<std::string> names;
    // Written out by hand, so a new level is offered by the completion only once it is added here.
    // The help of --bots and the message in Bots spell out the levels as well.
    for (const Model::BotLevel level :
         {Model::BotLevel::Easy, Model::BotLevel::Normal, Model::BotLevel::Hard}) {
        names.emplace_back(Model::BotLevelName(level));
    }
    return names;
}

// Rows stand in the order of the help, with the rows of a section together. The designated
// initializers must follow the member order of CommandLineOption, for example `shortName` before
// `name` and `mode` before `apply` before `modes`, or the table does not compile.
std::vector<CommandLineOption> BuildTable() {
    const std::string terminal = "Matches in the terminal";
    const std::string window = "Window automation";
    const std::string tables = "Language tables (for translators)";
    const std::string general = "General";
    // `bots` is for options of the modes without a window. `matches` adds the window and serves
    // --seed, which fixes the random source there too.
    const std::vector<RunMode> bots = {RunMode::Headless, RunMode::Simulate};
    const std::vector<RunMode> matches = {RunMode::Window, RunMode::Headless, RunMode::Simulate};
    const std::vector<RunMode> inWindow = {RunMode::Window};
    using Values = CommandLineOption::Values;
    // A row sets `mode` when the option chooses what runs and `modes` when it only modifies
    // certain modes; no row sets both. --simulate and the two table options set `apply` beside
    // `mode`, because their value must be kept as well. --data-dir and --resources set neither
    // `mode` nor `modes`, so they go with every mode.
    return {
        {.section = terminal,
         .name = "--headless",
         .help = "bots play one match; the board is drawn after each placement",
         .mode = RunMode::Headless},
        {.section = terminal,
         .name = "--simulate",
         .valueName = "N",
         .help = "play N bot matches and print statistics",
         .kind = Kind::Value,
         .mode = RunMode::Simulate,
         .apply = WholeNumber(1, 100000000, &Options::matches)},
        {.section = terminal,
         .name = "--players",
         .valueName = "N",
         .help = "players taking part, 2 to 4 (default 4)",
         .kind = Kind::Value,
         .apply = WholeNumber(2, 4, &Options::players),
         .modes = bots,
         .values = Values::Word,
         .words = {"2", "3", "4"}},
        {.section = terminal,
         .name = "--humans",
         .valueName = "N",
         .help = "humans among them; only 0 is possible without a window",
         .kind = Kind::Value,
         .apply = WholeNumber(0, 4, &Options::humans),
         .modes = bots,
         .values = Values::Word,
         .words = {"0"}},
        {.section = terminal,
         .name = "--size",
         .valueName = "S",
         .help = "board side: 15, 20, 25 or 30 (default 30)",
         .kind = Kind::Value,
         .apply = BoardSide,
         .modes = bots,
         .values = Values::Word,
         .words = {"15", "20", "25", "30"}},
        {.section = terminal,
         .name = "--seed",
         .valueName = "S",
         .help = "seed of the random source; the same seed plays the same games,\n"
                 "in the window too (without it, the window logs the seed it drew)",
         .kind = Kind::Value,
         .apply = Seed,
         .modes = matches},
        {.section = terminal,
         .name = "--rules",
         .valueName = "LIST",
         .help = RulesHelp(),
         .kind = Kind::Value,
         .apply = Rules,
         .modes = bots,
         .values = Values::WordList,
         .words = Model::RuleNames()},
        {.section = terminal,
         .name = "--bots",
         .valueName = "LIST",
         .help = "comma-separated level of each bot in turn order: easy, normal\n"
                 "or hard; bots not listed play easy (--headless, --simulate)",
         .kind = Kind::Value,
         .apply = Bots,
         .modes = bots,
         .values = Values::WordList,
         .words = LevelNames()},
        {.section = terminal,
         .name = "--quiet",
         .help = "draw the board only at the end (--headless)",
         .apply = Set(&Options::quiet),
         .modes = {RunMode::Headless}},
        {.section = terminal,
         .name = "--jobs",
         .valueName = "J",
         .help = "worker threads for --simulate (default: one per core)",
         .kind = Kind::Value,
         .apply = WholeNumber(1, 1024, &Options::jobs),
         .modes = {RunMode::Simulate}},
        {.section = terminal,
         .name = "--json",
         .valueName = "FILE",
         .help = "also write the --simulate statistics as JSON to FILE",
         .kind = Kind::Value,
         .apply = Text(&Options::jsonFile),
         .modes = {RunMode::Simulate},
         .values = Values::File},

        {.section = window,
         .name = "--window",
         .valueName = "WxH",
         .help = "window size in pixels",
         .kind = Kind::Value,
         .apply = WindowSize,
         .modes = inWindow},
        {.section = window,
         .name = "--frames",
         .valueName = "N",
         .help = "quit after N frames",
         .kind = Kind::Value,
         .apply = WholeNumber(1, 100000000, &Options::frames),
         .modes = inWindow},
        {.section = window,
         .name = "--screenshot",
         .valueName = "FILE",
         .help = "write the last frame as a PNG before quitting",
         .kind = Kind::Value,
         .apply = Text(&Options::screenshotFile),
         .modes = inWindow,
         .values = Values::File},
        {.section = window,
         .name = "--script",
         .valueName = "FILE",
         .help = "replay timed pointer events from FILE, one a line:\n"
                 "<seconds> press|move|release <x> <y> (window pixels,\n"
                 "origin at the upper left) or <seconds> tap <object>\n"
                 "(its middle, once it is on the screen); # starts a comment",
         .kind = Kind::Value,
         .apply = Text(&Options::scriptFile),
         .modes = inWindow,
         .values = Values::File},
        {.section = window,
         .name = "--renderer",
         .valueName = "KIND",
         .help = "auto, software or accelerated: auto draws with SDL's software\n"
                 "renderer where GL would rasterize in software (no GPU)",
         .kind = Kind::Value,
         .apply = RendererName,
         .modes = inWindow,
         .values = Values::Word,
         .words = {"auto", "software", "accelerated"}},

        {.section = tables,
         .name = "--check-tables",
         .valueName = "DIR",
         .help = "read every table of DIR as the game does and report problems",
         .kind = Kind::Value,
         .mode = RunMode::CheckTables,
         .apply = Text(&Options::tablesDir),
         .values = Values::Folder},
        {.section = tables,
         .name = "--dump-tables",
         .valueName = "DIR",
         .help = "print the tables of DIR as JSON",
         .kind = Kind::Value,
         .mode = RunMode::DumpTables,
         .apply = Text(&Options::tablesDir),
         .values = Values::Folder},

        {.section = general,
         .name = "--data-dir",
         .valueName = "DIR",
         .help = "where stored data lives (default $XDG_DATA_HOME/zonecontrol)",
         .kind = Kind::Value,
         .apply = Text(&Options::dataDir),
         .values = Values::Folder},
        {.section = general,
         .name = "--resources",
         .valueName = "DIR",
         .help = "where the game's resources are (default: next to the program)",
         .kind = Kind::Value,
         .apply = Text(&Options::resourcesDir),
         .values = Values::Folder},
        {.section = general,
         .shortName = "-h",
         .name = "--help",
         .help = "show this help and exit",
         .kind = Kind::Answer,
         .mode = RunMode::Help},
        {.section = general,
         .shortName = "-V",
         .name = "--version",
         .help = "show the version and exit",
         .kind = Kind::Answer,
         .mode = RunMode::Version},
    };
}

}  // namespace

// The local static is initialized once, even if several threads arrive together, and the reference
// then stays valid until the program ends. Building on first use also keeps the table independent
// of the order in which globals of other source files are initialized.
const std::vector<CommandLineOption>& CommandLineOptions() {
    static const std::vector<CommandLineOption> table = BuildTable();
    return table;
}

}  // namespace ZoneControl::App
