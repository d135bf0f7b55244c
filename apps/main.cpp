#include <iostream>
#include <string>
#include <vector>

#include "apps/CommandLine.h"
#include "apps/TableTool.h"

using namespace ZoneControl::App;

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const ParseResult parsed = ParseCommandLine(arguments);
    if (!parsed.ok()) {
        std::cerr << "zonecontrol: " << parsed.error << "\n"
                  << "Try 'zonecontrol --help' for more information.\n";
        return 2;
    }
    switch (parsed.options.mode) {
        case RunMode::Help:
            std::cout << UsageText();
            return 0;
        case RunMode::Version:
            std::cout << VersionText();
            return 0;
        case RunMode::CheckTables:
            return RunCheckTables(parsed.options.tablesDir, std::cout, std::cerr);
        case RunMode::DumpTables:
            return RunDumpTables(parsed.options.tablesDir, std::cout, std::cerr);
        default:
            std::cerr << "zonecontrol: this mode is not available yet\n";
            return 1;
    }
}
