#pragma once

#include <optional>
#include <ostream>

#include "apps/CommandLine.h"

namespace ZoneControl::App {

// What the program does before any mode runs. A bad command line prints its message and the
// usage hint (status 2); help and version are printed (status 0, or 1 with one line on `err`
// when they cannot be written, as into a full disk); a missing resource folder is one line
// (status 1). None when a mode is to run.
std::optional<int> EarlyExit(const ParseResult& parsed, std::ostream& out, std::ostream& err);

// The exit status once a mode has written its output: `status`, with one line on `err` when
// what went to `out` could not all be written (a full disk), then 1 in place of a 0.
int CheckOutput(int status, std::ostream& out, std::ostream& err);

}  // namespace ZoneControl::App
