/*
 * Builds a match setup from the parsed options, refusing human players first and then anything
 * MatchRunner::Check objects to, so a returned setup has passed both.
 */
#include "apps/BotMatchOptions.h"

#include <string>

#include "frontend/headless/MatchRunner.h"

namespace ZoneControl::App {

using Frontend::Headless::MatchRunner;
using Frontend::Headless::MatchSetup;

std::optional<MatchSetup> BotMatchFrom(const Options& options, std::ostream& err) {
    // ParseCommandLine refuses humans only for --headless and --simulate; options parsed for the
    // window can still carry them.
    if (options.humans > 0) {
        err << "zonecontrol: there is no window here, so nobody can play a human's turns; "
               "use --humans 0 (bots only)\n";
        return std::nullopt;
    }
    MatchSetup setup;
    setup.players = options.players;
    setup.size = options.size;
    setup.rules = options.rules;
    setup.levels = options.bots;
    if (const std::string problem = MatchRunner::Check(setup); !problem.empty()) {
        err << "zonecontrol: " << problem << "\n";
        return std::nullopt;
    }
    return setup;
}

}  // namespace ZoneControl::App
