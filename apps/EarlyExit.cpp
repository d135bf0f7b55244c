#include "apps/EarlyExit.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "apps/ResourceFolder.h"

namespace ZoneControl::App {
namespace {

// `reason` is the errno of the failed write; 0 when it is not known.
int WriteError(int reason, std::ostream& err) {
    err << "zonecontrol: write error"
        << (reason != 0 ? std::string(": ") + std::strerror(reason) : std::string()) << "\n";
    err.flush();
    return 1;
}

// The stream keeps no reason for a failed write; errno, cleared just before, still holds it.
int Answer(const std::string& text, std::ostream& out, std::ostream& err) {
    errno = 0;
    out << text << std::flush;
    return out ? 0 : WriteError(errno, err);
}

}  // namespace

int CheckOutput(int status, std::ostream& out, std::ostream& err) {
    // A write that failed earlier left no errno to trust.
    const bool failedBefore = !out;
    errno = 0;
    if (!failedBefore) {
        out.flush();
    }
    if (out) {
        return status;
    }
    WriteError(failedBefore ? 0 : errno, err);
    return status != 0 ? status : 1;
}

std::optional<int> EarlyExit(const ParseResult& parsed, std::ostream& out, std::ostream& err) {
    if (!parsed.ok()) {
        err << "zonecontrol: " << parsed.error << "\n"
            << "Try 'zonecontrol --help' for more information.\n";
        return 2;
    }
    switch (parsed.options.mode) {
        case RunMode::Help:
            return Answer(UsageText(), out, err);
        case RunMode::Version:
            return Answer(VersionText(), out, err);
        default:
            break;
    }
    if (!UseResourceFolder(parsed.options, err)) {
        return 1;
    }
    return std::nullopt;
}

}  // namespace ZoneControl::App
