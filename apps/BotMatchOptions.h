#pragma once

#include <optional>
#include <ostream>

#include "apps/CommandLine.h"
#include "frontend/headless/MatchSetup.h"

namespace ZoneControl::App {

// The bot match that --headless and --simulate play, read from the command line. None, with
// the reason written to `err`, when it cannot be played: these modes have no window, so
// nobody could take a human's turns.
std::optional<Frontend::Headless::MatchSetup> BotMatchFrom(const Options& options,
                                                           std::ostream& err);

}  // namespace ZoneControl::App
