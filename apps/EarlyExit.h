#pragma once

#include <optional>
#include <ostream>

#include "apps/CommandLine.h"

namespace ZoneControl::App {

// What the program does before any mode runs. A bad command line prints its message and the
// usage hint (status 2); help and version are printed (status 0); a missing resource folder
// is one line (status 1). None when a mode is to run.
std::optional<int> EarlyExit(const ParseResult& parsed, std::ostream& out, std::ostream& err);

}  // namespace ZoneControl::App
