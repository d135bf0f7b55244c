/*
 * Plays many bot matches across worker threads and reports their statistics as text and, on
 * request, as JSON. Options that cannot be used are refused with status 2 before a match starts;
 * later failures give 1. The run fills a tally, and both reports are made from the one statistics
 * object derived from it.
 */
#include "apps/SimulateMode.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>

#include "apps/BotMatchOptions.h"
#include "apps/RunSeed.h"
#include "apps/TerminalText.h"
#include "frontend/headless/MatchRunner.h"
#include "frontend/headless/MatchSeeds.h"
#include "frontend/headless/ProgressBar.h"
#include "frontend/headless/Simulation.h"
#include "frontend/headless/SimulationStats.h"

namespace ZoneControl::App {

using namespace ZoneControl::Frontend::Headless;

int RunSimulate(const Options& options, std::ostream& out, std::ostream& err) {
    if (options.matches < 1) {
        err << "zonecontrol: --simulate needs the number of matches to play\n";
        return 2;
    }
    const std::optional<MatchSetup> match = BotMatchFrom(options, err);
    if (!match) {
        return 2;
    }
    const MatchSetup& setup = *match;
    // Opened before the first match, so a path that cannot be written costs no waiting.
    std::ofstream file;
    if (!options.jsonFile.empty()) {
        file.open(options.jsonFile, std::ios::binary | std::ios::trunc);
        if (!file) {
            err << "zonecontrol: cannot write the statistics to '" << options.jsonFile << "'\n";
            return 2;
        }
    }
    const std::uint64_t runSeed = RunSeed(options);

    // Redrawn in place only on a terminal; a log file gets the one line at the end.
    ProgressBar bar(err, options.matches, ProgressBar::kWidth, IsTerminal(err));
    bar.Update(0);
    SimulationTally tally;
    std::string error;
    const auto start = std::chrono::steady_clock::now();
    // Zero or less means that no thread count was given.
    const int jobs = options.jobs > 0 ? options.jobs : Simulation::DefaultJobs();
    const bool ok = Simulation::Run(setup, runSeed, options.matches, jobs, tally, error,
                                    [&bar](int done, int) { bar.Update(done); });
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Comes before the test of `ok`, so the bar is ended on failure too before the message goes to
    // the same stream.
    bar.Finish();
    if (!ok) {
        err << "zonecontrol: " << error << "\n";
        return 1;
    }

    const SimulationStats stats = SimulationStats::From(setup, runSeed, tally);
    out << stats.ToText();
    // Counts no more threads than matches: 3 matches with 8 jobs are reported as 3 threads.
    const int workers = std::min(jobs, options.matches);
    // The rate is cut to a whole number, so 10 matches in 4 s print 2; the test of `seconds`
    // avoids a division by zero.
    out << "\nPlayed in " << seconds << " s with " << workers
        << (workers == 1 ? " thread" : " threads") << " ("
        << (seconds > 0 ? static_cast<long long>(options.matches / seconds) : 0)
        << " matches a second)\n";
    out.flush();

    if (file.is_open()) {
        file << stats.ToJson().dump(2) << "\n";
        // Closing writes out what is still buffered, so a full disk may show in the stream's state
        // only after this line.
        file.close();
        if (!file) {
            err << "zonecontrol: cannot write the statistics to '" << options.jsonFile << "'\n";
            return 1;
        }
    }
    return 0;
}

}  // namespace ZoneControl::App
