#pragma once

#include <ostream>

#include "apps/CommandLine.h"

namespace ZoneControl::App {

// `zonecontrol --headless`: bots play one match in the terminal. Returns the exit status:
// 0 when the match was played, 2 for options that cannot be played (humans, board size).
int RunHeadless(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace ZoneControl::App
