#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "apps/CommandLine.h"
#include "apps/OptionTable.h"

namespace ZoneControl::Fuzz {

// The arguments: the input split at NUL bytes.
inline std::vector<std::string> Arguments(std::string_view input) {
    std::vector<std::string> arguments;
    // Empty input means no arguments at all, not one empty argument.
    if (input.empty()) {
        return arguments;
    }
    for (;;) {
        const std::size_t end = input.find('\0');
        arguments.emplace_back(input.substr(0, end));
        if (end == std::string_view::npos) {
            return arguments;
        }
        // Skips the NUL as well; a trailing NUL therefore yields a last empty argument, so "a\0"
        // becomes "a" and "".
        input.remove_prefix(end + 1);
    }
}

// The exit status the program gives before running anything, or -1 when a mode runs.
inline int StatusBeforeRunning(const App::ParseResult& result) {
    // Errors are tested before the mode, so a refused line gives 2 even if its mode is Help.
    if (!result.ok()) {
        return 2;
    }
    if (result.options.mode == App::RunMode::Help || result.options.mode == App::RunMode::Version) {
        return 0;
    }
    return -1;
}

// Any command line is understood, as one of the modes with consistent options, or refused
// with a message (status 2); help and version win whatever else it holds.
inline std::string CommandLineFault(std::string_view input) {
    using App::RunMode;
    const std::vector<std::string> arguments = Arguments(input);
    const App::ParseResult result = App::ParseCommandLine(arguments);
    const int mode = static_cast<int>(result.options.mode);
    if (mode < static_cast<int>(RunMode::Window) || mode > static_cast<int>(RunMode::Version)) {
        return "an undocumented mode " + std::to_string(mode);
    }
    const int status = StatusBeforeRunning(result);
    if (status != -1 && (status < 0 || status > 2)) {
        return "exit status out of range";
    }
    // Only an option asks: not the value of the option before it, nor what follows "--".
    bool help = false;
    for (std::size_t i = 0; i < arguments.size() && arguments[i] != "--"; ++i) {
        const std::string& argument = arguments[i];
        help = help || argument == "-h" || argument == "--help" || argument == "-V" ||
               argument == "--version";
        for (const App::CommandLineOption& option : App::CommandLineOptions()) {
            if (option.name == argument && option.kind == App::CommandLineOption::Kind::Value) {
                ++i;
            }
        }
    }
    if (help && status != 0) {
        return "help or version not answered";
    }
    if (result.ok()) {
        const App::Options& options = result.options;
        if (options.humans < 0 || options.humans > options.players) {
            return "more humans than players accepted";
        }
        if (options.humans > 0 &&
            (options.mode == RunMode::Headless || options.mode == RunMode::Simulate)) {
            return "humans accepted where nobody can play";
        }
        if (options.players < 2 || options.players > 4) {
            return "players outside 2 to 4 accepted";
        }
        if (options.size < 15 || options.size > 30 || options.size % 5 != 0) {
            return "a board side other than 15, 20, 25 or 30 accepted";
        }
    }
    const App::ParseResult again = App::ParseCommandLine(arguments);
    if (again.error != result.error || again.options.mode != result.options.mode) {
        return "parsing is not deterministic";
    }
    return {};
}

}  // namespace ZoneControl::Fuzz
