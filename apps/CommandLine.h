#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/BotLevel.h"

namespace ZoneControl::App {

enum class RunMode : int {
    Window = 0,       // the game in a window (falls back to Headless without a display)
    Headless = 1,     // bots play one match in the terminal
    Simulate = 2,     // many bot matches, statistics at the end
    CheckTables = 3,  // translators' check of language tables
    DumpTables = 4,   // language tables as JSON
    Help = 5,
    Version = 6,
};

struct Options {
    RunMode mode = RunMode::Window;
    std::string dataDir;       // empty: the default data folder
    std::string resourcesDir;  // empty: found from the program's location

    // Matches on the command line.
    int players = 4;
    int humans = 0;
    int size = 30;
    std::optional<unsigned long long> seed;
    std::vector<std::string> rules;
    // Per bot in turn order, how strongly it plays (--bots); empty: every bot easy.
    std::vector<Model::BotLevel> bots;
    bool quiet = false;
    int matches = 0;
    int jobs = 0;  // worker threads of --simulate; 0: one per core
    std::string jsonFile;

    // Window automation.
    int windowWidth = 0;
    int windowHeight = 0;
    int frames = -1;
    std::string screenshotFile;
    std::string scriptFile;
    std::string renderer = "auto";  // auto, software or accelerated

    std::string tablesDir;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line was understood
    bool ok() const { return error.empty(); }
};

// The command line of `zonecontrol`. Unknown options and bad values give an error message;
// the caller prints it with the usage hint and exits with status 2.
ParseResult ParseCommandLine(const std::vector<std::string>& arguments);

std::string UsageText();
std::string VersionText();

// The rule names --rules accepts.
const std::vector<std::string>& KnownRules();

}  // namespace ZoneControl::App
