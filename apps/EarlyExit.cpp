/*
 * Settles what can end the run before a mode starts. The order matters: a parse error is handled
 * before the mode is looked at, and help and version return before the resource folder is needed.
 */
#include "apps/EarlyExit.h"

#include "apps/ResourceFolder.h"

namespace ZoneControl::App {

std::optional<int> EarlyExit(const ParseResult& parsed, std::ostream& out, std::ostream& err) {
    if (!parsed.ok()) {
        err << "zonecontrol: " << parsed.error << "\n"
            << "Try 'zonecontrol --help' for more information.\n";
        return 2;
    }
    switch (parsed.options.mode) {
        case RunMode::Help:
            out << UsageText();
            return 0;
        case RunMode::Version:
            out << VersionText();
            return 0;
        default:
            break;
    }
    if (!UseResourceFolder(parsed.options, err)) {
        return 1;
    }
    return std::nullopt;
}

}  // namespace ZoneControl::App
