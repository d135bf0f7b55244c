#include "apps/CommandLine.h"

#include <CLI/CLI.hpp>
#include <algorithm>

#include "apps/OptionTable.h"
#include "model/MatchRules.h"
#include "platform/LogQuote.h"

namespace ZoneControl::App {
namespace {

using Kind = CommandLineOption::Kind;

const CommandLineOption* Find(std::string_view argument) {
    for (const CommandLineOption& option : CommandLineOptions()) {
        if (argument == option.name ||
            (!option.shortName.empty() && argument == option.shortName)) {
            return &option;
        }
    }
    return nullptr;
}

// Where the options end: at the first "--" that is no option's value, else at the end. What
// follows it are operands, which the program takes none of.
std::size_t OptionsEnd(const std::vector<std::string>& arguments) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == "--") {
            return i;
        }
        if (const CommandLineOption* option = Find(arguments[i]);
            option && option->kind == Kind::Value) {
            ++i;
        }
    }
    return arguments.size();
}

// How the modes an option serves are named: "--simulate", "the window".
std::string ModeList(const std::vector<RunMode>& modes) {
    std::vector<std::string> names;
    for (const RunMode mode : modes) {
        if (mode == RunMode::Window) {
            names.emplace_back("the window");
        }
        for (const CommandLineOption& option : CommandLineOptions()) {
            if (option.mode == mode) {
                names.push_back(option.name);
            }
        }
    }
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        text += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + names[i];
    }
    return text;
}

// The arguments with "--name=" of an option that takes a value split in two, the name and an
// empty value, which CLI11 would otherwise skip to take the next argument as the value. The
// argument after such an option is its value, whatever it looks like, and stays as it is.
std::vector<std::string> EmptyValuesApart(const std::vector<std::string>& arguments) {
    std::vector<std::string> line;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (const CommandLineOption* option = Find(argument);
            option && option->kind == Kind::Value && i + 1 < arguments.size()) {
            line.push_back(argument);
            line.push_back(arguments[++i]);
            continue;
        }
        const std::string name = argument.substr(0, argument.size() - 1);
        if (const CommandLineOption* option = Find(name);
            !argument.empty() && argument.back() == '=' && option && option->kind == Kind::Value) {
            line.push_back(name);
            line.emplace_back();
        } else {
            line.push_back(argument);
        }
    }
    return line;
}

// The help line of one option: its names and value, then its description from the help's
// column on, each further line of the description indented to that column.
std::string HelpEntry(const CommandLineOption& option) {
    std::string names = "  " + (option.shortName.empty() ? "    " : option.shortName + ", ") +
                        option.name + (option.valueName.empty() ? "" : " " + option.valueName);
    names.resize(std::max(names.size() + 1, kHelpColumn), ' ');
    std::string text = names;
    for (const char c : option.help) {
        text += c;
        if (c == '\n') {
            text += std::string(kHelpColumn, ' ');
        }
    }
    return text + "\n";
}

// Reads one command line, option by option from the left, so the first problem is the one
// reported. CLI11 finds the options and their values; the table checks and stores them.
class Reader {
public:
    explicit Reader(ParseResult& result) : result_(result) {}

    void Read(const std::vector<std::string>& arguments) {
        CLI::App app;
        app.set_help_flag();
        // Unknown arguments are collected in order; the first one is reported.
        app.allow_extras();
        for (const CommandLineOption& option : CommandLineOptions()) {
            if (option.kind == Kind::Answer) {
                continue;
            }
            CLI::Option* added =
                app.add_option(option.name, [this, &option](const CLI::results_t& values) {
                    return Take(option,
                                option.kind == Kind::Value ? values.front() : std::string());
                });
            added->trigger_on_parse();
            if (option.kind == Kind::Flag) {
                added->expected(0);
            }
        }
        // CLI11 reads the arguments from the back.
        const std::vector<std::string> line = EmptyValuesApart(arguments);
        std::vector<std::string> reversed(line.rbegin(), line.rend());
        try {
            app.parse(reversed);
        } catch (const CLI::ArgumentMismatch& error) {
            // Only the last argument can lack its value; a mode option still checks its mode
            // first, as when its value is there.
            const CommandLineOption* option = Find(arguments.back());
            if (!option) {
                error_ = Platform::LogQuote(error.what());
            } else if (!option->mode || SetMode(*option)) {
                error_ = "option " + option->name + " needs a value";
            }
        } catch (const CLI::ParseError& error) {
            if (error_.empty()) {
                error_ = Platform::LogQuote(error.what());
            }
        }
        // An unknown argument met before the problem (or anywhere, without one) comes first.
        if (const std::vector<std::string> unknown = app.remaining(); !unknown.empty()) {
            error_ = "unknown option '" + Platform::LogQuote(unknown.front()) + "'";
        }
        // An option of another mode would be ignored: refused instead, once the line is read
        // and its mode known.
        for (const CommandLineOption* option : given_) {
            if (!error_.empty()) {
                break;
            }
            const std::vector<RunMode>& modes = option->modes;
            if (!modes.empty() &&
                std::find(modes.begin(), modes.end(), result_.options.mode) == modes.end()) {
                error_ = "option " + option->name + " works only with " + ModeList(modes);
                if (modeSet_) {
                    error_ += ", not with " + ModeList({result_.options.mode});
                }
            }
        }
        result_.error = error_;
    }

private:
    bool SetMode(const CommandLineOption& option) {
        Options& options = result_.options;
        if (modeSet_ && options.mode != *option.mode) {
            error_ = "option " + option.name + " cannot be combined with another mode";
            return false;
        }
        modeSet_ = true;
        options.mode = *option.mode;
        return true;
    }

    // False stops the parse; the reason is kept in error_.
    bool Take(const CommandLineOption& option, const std::string& value) {
        if (option.mode && !SetMode(option)) {
            return false;
        }
        given_.push_back(&option);
        if (option.apply) {
            error_ = option.apply(option.name, value, result_.options);
        }
        return error_.empty();
    }

    ParseResult& result_;
    std::string error_;
    bool modeSet_ = false;
    std::vector<const CommandLineOption*> given_;  // in the order they were read
};

}  // namespace

const std::vector<std::string>& KnownRules() {
    static const std::vector<std::string> rules = Model::RuleNames();
    return rules;
}

std::string VersionText() {
    return std::string("zonecontrol ") + ZC_VERSION + "\n";
}

std::string UsageText() {
    std::string text = R"(Usage: zonecontrol [OPTION]...
A territory game for two to four players on one device.

With no option the game opens its window; without a display it says so and plays a
match of bots in the terminal instead.
)";
    std::string section;
    for (const CommandLineOption& option : CommandLineOptions()) {
        if (option.section != section) {
            section = option.section;
            text += "\n" + section + ":\n";
        }
        text += HelpEntry(option);
    }
    return text +
           "\nExit status: 0 on success, 1 when a check finds errors, 2 on a bad command line.\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& arguments) {
    ParseResult result;
    Options& options = result.options;
    const std::size_t end = OptionsEnd(arguments);
    const std::vector<std::string> line(arguments.begin(),
                                        arguments.begin() + static_cast<std::ptrdiff_t>(end));
    // Asking for help or the version is answered whatever else the line holds (but another
    // option's value, or an operand after "--", asks nothing).
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (const CommandLineOption* option = Find(line[i]); option) {
            if (option->kind == Kind::Answer) {
                options.mode = *option->mode;
                return result;
            }
            i += option->kind == Kind::Value ? 1 : 0;
        }
    }
    Reader(result).Read(line);
    if (result.ok() && end + 1 < arguments.size()) {
        result.error = "extra operand '" + Platform::LogQuote(arguments[end + 1]) +
                       "' (zonecontrol takes options only)";
    }
    if (result.ok() && options.humans > options.players) {
        result.error = "--humans cannot exceed --players";
    }
    if (result.ok() && options.humans > 0 &&
        (options.mode == RunMode::Headless || options.mode == RunMode::Simulate)) {
        result.error = "--humans must be 0 with --headless and --simulate: nobody can play there";
    }
    if (const int bots = options.players - options.humans;
        result.ok() && static_cast<int>(options.bots.size()) > bots) {
        result.error = "--bots lists " + std::to_string(options.bots.size()) + " levels for " +
                       std::to_string(bots) + (bots == 1 ? " bot" : " bots");
    }
    return result;
}

}  // namespace ZoneControl::App
