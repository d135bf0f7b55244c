#include "apps/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <map>
#include <sstream>

#include "model/MatchRules.h"

namespace ZoneControl::App {
namespace {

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

std::vector<std::string> SplitList(const std::string& text) {
    std::vector<std::string> items;
    std::stringstream stream(text);
    std::string item;
    while (std::getline(stream, item, ',')) {
        if (!item.empty()) {
            items.push_back(item);
        }
    }
    return items;
}

// The --rules entry of the help: the registry's names after the description, wrapped under
// the option's description column.
std::string RulesHelp() {
    const std::string indent(27, ' ');
    std::string text = "      --rules LIST         comma-separated rules:";
    std::size_t lineStart = 0;
    const auto names = Model::RuleNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string item = names[i] + (i + 1 < names.size() ? "," : "");
        if (text.size() - lineStart + 1 + item.size() > 87) {
            text += "\n" + indent;
            lineStart = text.size() - indent.size();
        } else {
            text += " ";
        }
        text += item;
    }
    return text + "\n";
}

}  // namespace

const std::vector<std::string>& KnownRules() {
    static const std::vector<std::string> rules = Model::RuleNames();
    return rules;
}

std::string VersionText() {
    return std::string("zonecontrol ") + ZC_VERSION + "\n";
}

std::string UsageText() {
    return R"(Usage: zonecontrol [OPTION]...
A territory game for two to four players on one device.

With no option the game opens its window; without a display it says so and plays a
match of bots in the terminal instead.

Matches in the terminal:
      --headless           bots play one match; the board is drawn after each placement
      --simulate N         play N bot matches and print statistics
      --players N          players taking part, 2 to 4 (default 4)
      --humans N           humans among them; only 0 is possible without a window
      --size S             board side: 15, 20, 25 or 30 (default 30)
      --seed S             seed of the random source; the same seed plays the same games,
                           in the window too (without it, the window logs the seed it drew)
)" + RulesHelp() +
           R"(      --quiet              draw the board only at the end (--headless)
      --jobs J             worker threads for --simulate (default: one per core)
      --json FILE          also write the --simulate statistics as JSON to FILE

Window automation:
      --window WxH         window size in pixels
      --frames N           quit after N frames
      --screenshot FILE    write the last frame as a PNG before quitting
      --script FILE        replay timed pointer events from FILE, one a line:
                           <seconds> press|move|release <x> <y> (window pixels,
                           origin at the upper left; # starts a comment)

Language tables (for translators):
      --check-tables DIR   read every table of DIR as the game does and report problems
      --dump-tables DIR    print the tables of DIR as JSON

General:
      --data-dir DIR       where stored data lives (default $XDG_DATA_HOME/zonecontrol)
  -h, --help               show this help and exit
  -V, --version            show the version and exit

Exit status: 0 on success, 1 when a check finds errors, 2 on a bad command line.
)";
}

ParseResult ParseCommandLine(const std::vector<std::string>& arguments) {
    ParseResult result;
    Options& options = result.options;
    // Asking for help or the version is answered whatever else the line holds.
    for (const std::string& argument : arguments) {
        if (argument == "-h" || argument == "--help") {
            options.mode = RunMode::Help;
            return result;
        }
        if (argument == "-V" || argument == "--version") {
            options.mode = RunMode::Version;
            return result;
        }
    }
    bool modeSet = false;

    auto setMode = [&](RunMode mode, const std::string& option) {
        if (modeSet && options.mode != mode) {
            result.error = "option " + option + " cannot be combined with another mode";
            return false;
        }
        modeSet = true;
        options.mode = mode;
        return true;
    };

    for (std::size_t i = 0; i < arguments.size() && result.ok(); ++i) {
        std::string option = arguments[i];
        std::string value;
        bool hasInlineValue = false;
        if (option.rfind("--", 0) == 0) {
            if (auto eq = option.find('='); eq != std::string::npos) {
                value = option.substr(eq + 1);
                option = option.substr(0, eq);
                hasInlineValue = true;
            }
        }
        auto takeValue = [&]() -> bool {
            if (hasInlineValue) {
                return true;
            }
            if (i + 1 >= arguments.size()) {
                result.error = "option " + option + " needs a value";
                return false;
            }
            value = arguments[++i];
            return true;
        };
        auto takeInt = [&](long long min, long long max, int& out) {
            if (!takeValue()) {
                return;
            }
            long long parsed = 0;
            if (!ParseInt(value, min, max, parsed)) {
                result.error = "option " + option + " needs a whole number from " +
                               std::to_string(min) + " to " + std::to_string(max) + ", not '" +
                               value + "'";
                return;
            }
            out = static_cast<int>(parsed);
        };

        if (option == "--headless") {
            setMode(RunMode::Headless, option);
        } else if (option == "--simulate") {
            if (setMode(RunMode::Simulate, option)) {
                takeInt(1, 100000000, options.matches);
            }
        } else if (option == "--check-tables" || option == "--dump-tables") {
            if (setMode(option == "--check-tables" ? RunMode::CheckTables : RunMode::DumpTables,
                        option) &&
                takeValue()) {
                options.tablesDir = value;
            }
        } else if (option == "--players") {
            takeInt(2, 4, options.players);
        } else if (option == "--humans") {
            takeInt(0, 4, options.humans);
        } else if (option == "--size") {
            takeInt(15, 30, options.size);
            if (result.ok() && options.size % 5 != 0) {
                result.error = "option --size takes 15, 20, 25 or 30, not '" + value + "'";
            }
        } else if (option == "--seed") {
            if (takeValue()) {
                unsigned long long seed = 0;
                const char* end = value.data() + value.size();
                auto [ptr, ec] = std::from_chars(value.data(), end, seed);
                if (ec != std::errc() || ptr != end) {
                    result.error =
                        "option --seed needs a non-negative whole number, not '" + value + "'";
                } else {
                    options.seed = seed;
                }
            }
        } else if (option == "--rules") {
            if (takeValue()) {
                for (const std::string& rule : SplitList(value)) {
                    const auto& known = KnownRules();
                    if (std::find(known.begin(), known.end(), rule) == known.end()) {
                        result.error =
                            "unknown rule '" + rule + "' (known: " + Model::RuleNamesText() + ")";
                        break;
                    }
                    options.rules.push_back(rule);
                }
            }
        } else if (option == "--quiet") {
            options.quiet = true;
        } else if (option == "--jobs") {
            takeInt(1, 1024, options.jobs);
        } else if (option == "--json") {
            if (takeValue()) {
                options.jsonFile = value;
            }
        } else if (option == "--data-dir") {
            if (takeValue()) {
                options.dataDir = value;
            }
        } else if (option == "--window") {
            if (takeValue()) {
                const auto x = value.find('x');
                long long w = 0, h = 0;
                if (x == std::string::npos || !ParseInt(value.substr(0, x), 64, 16384, w) ||
                    !ParseInt(value.substr(x + 1), 64, 16384, h)) {
                    result.error =
                        "option --window needs WIDTHxHEIGHT such as 540x960, not '" + value + "'";
                } else {
                    options.windowWidth = static_cast<int>(w);
                    options.windowHeight = static_cast<int>(h);
                }
            }
        } else if (option == "--frames") {
            takeInt(1, 100000000, options.frames);
        } else if (option == "--screenshot") {
            if (takeValue()) {
                options.screenshotFile = value;
            }
        } else if (option == "--script") {
            if (takeValue()) {
                options.scriptFile = value;
            }
        } else {
            result.error = "unknown option '" + arguments[i] + "'";
        }
    }
    if (result.ok() && options.humans > options.players) {
        result.error = "--humans cannot exceed --players";
    }
    if (result.ok() && options.humans > 0 &&
        (options.mode == RunMode::Headless || options.mode == RunMode::Simulate)) {
        result.error = "--humans must be 0 with --headless and --simulate: nobody can play there";
    }
    return result;
}

}  // namespace ZoneControl::App
