/*
 * Plays one bot match and streams it to `out`. The options must first become a playable setup;
 * then a heading is written, and the runner reports each turn and the result through two lambdas
 * that pass them on to the view.
 */
#include "apps/HeadlessMode.h"

#include "apps/BotMatchOptions.h"
#include "apps/RunSeed.h"
#include "apps/TerminalText.h"
#include "frontend/headless/MatchRunner.h"
#include "frontend/headless/MatchSeeds.h"
#include "frontend/headless/TerminalMatchView.h"

namespace ZoneControl::App {

using namespace ZoneControl::Frontend::Headless;

int RunHeadless(const Options& options, std::ostream& out, std::ostream& err) {
    const std::optional<MatchSetup> match = BotMatchFrom(options, err);
    if (!match) {
        return 2;
    }
    const MatchSetup& setup = *match;
    // Read once and kept: without --seed another call could draw a different seed, and the heading
    // would no longer name the match that is played.
    const std::uint64_t runSeed = RunSeed(options);

    out << "Zone Control: " << setup.players << " bots on a " << setup.size << " x " << setup.size
        << " board, seed " << runSeed;
    if (!setup.rules.empty()) {
        out << ", rules:";
        for (const std::string& rule : setup.rules) {
            out << ' ' << rule;
        }
    }
    out << "\n\n";

    TerminalMatchView viewer(out, ColourWanted(out), options.quiet);
    MatchRunner runner(setup);
    // Match 0 of a --simulate run with the same seed: the two modes replay each other.
    runner.Play(
        0, MatchSeeds::ForMatch(runSeed, 0),
        [&viewer](const TurnEvent& turn, const Scenes::GameScene& game) {
            viewer.OnTurn(turn, game);
        },
        [&viewer](const MatchResult& result, const Scenes::GameScene& game) {
            viewer.OnFinish(result, game);
        });
    // Problems go to `err` only and leave the status at 0, since the match was played.
    for (const std::string& line : runner.problems()) {
        err << "zonecontrol: " << line << "\n";
    }
    out.flush();
    return 0;
}

}  // namespace ZoneControl::App
