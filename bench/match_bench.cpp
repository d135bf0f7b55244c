// Whole bot matches: through the game scene and the frame loop, and on the match model alone
// as --simulate plays them; and --simulate's runs on one and on several threads.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdint>
#include <string>
#include <vector>

#include "board/MapManager.h"
#include "frontend/headless/MatchSeeds.h"
#include "frontend/headless/ModelMatchRunner.h"
#include "frontend/headless/Simulation.h"
#include "match/PlayerManager.h"
#include "platform/HeadlessDriver.h"
#include "platform/Log.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "scenes/GameSceneBuilder.h"
#include "scenes/MatchFlow.h"

namespace {

using namespace ZoneControl::Scenes;

// Plays one match of `players` bots on board size `sizeId`; returns its number of turns.
int PlayMatch(std::uint64_t seed, int players, int sizeId, bool interface) {
    Platform::MemoryPreferenceStore store;
    Platform::Time::Reset();
    Platform::Random::Seed(seed);
    Platform::Scene scene;
    GameSceneOptions options(store);
    options.fast = true;
    options.buildInterface = interface;
    const GameScene game = GameSceneBuilder::Build(scene, options);
    game.map->SetMapSize(sizeId);
    game.playerManager->savedTotal(players);
    game.playerManager->savedSplit(0);
    bool finished = false;
    game.playerManager->onFinish.AddListener([&finished] { finished = true; });
    Platform::HeadlessDriver driver(scene);
    driver.Step(1);
    game.playerManager->fast(false);
    game.flow->RestartMatch();
    driver.StepUntil([&finished] { return finished; }, 100000);
    return game.playerManager->currentStep;
}

long PeakRssKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void BM_Match(benchmark::State& state) {
    const int players = static_cast<int>(state.range(0));
    const int sizeId = static_cast<int>(state.range(1));
    const bool interface = state.range(2) != 0;
    Platform::Log::SetConsoleEnabled(false);
    std::uint64_t seed = 1;
    long long turns = 0;
    for (auto _ : state) {
        turns += PlayMatch(seed++, players, sizeId, interface);
    }
    // Single-threaded: matches per CPU second is matches per second per core.
    state.counters["matches/s/core"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["turns/match"] =
        benchmark::Counter(static_cast<double>(turns), benchmark::Counter::kAvgIterations);
    state.counters["peak_rss_MiB"] = static_cast<double>(PeakRssKiB()) / 1024.0;
}

constexpr int kSizes[] = {15, 20, 25, 30};

ZoneControl::Frontend::Headless::MatchSetup Setup(int players, int sizeId) {
    ZoneControl::Frontend::Headless::MatchSetup setup;
    setup.players = players;
    setup.size = kSizes[sizeId];
    return setup;
}

// The same matches on the model alone: no scene, no frame loop.
void BM_ModelMatch(benchmark::State& state) {
    using namespace ZoneControl::Frontend::Headless;
    ModelMatchRunner runner(
        Setup(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
    std::uint64_t index = 0;
    long long turns = 0;
    for (auto _ : state) {
        const MatchResult result = runner.Play(index, MatchSeeds::ForMatch(1, index));
        ++index;
        turns += result.turns;
        benchmark::DoNotOptimize(result);
    }
    state.counters["matches/s/core"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["turns/match"] =
        benchmark::Counter(static_cast<double>(turns), benchmark::Counter::kAvgIterations);
}

// A --simulate run of 4-bot matches on 30 x 30 on `jobs` threads, in wall-clock time.
void BM_Simulate(benchmark::State& state) {
    using namespace ZoneControl::Frontend::Headless;
    const int jobs = static_cast<int>(state.range(0));
    const int count = static_cast<int>(state.range(1));
    std::vector<MatchResult> results;
    std::string error;
    for (auto _ : state) {
        if (!Simulation::Run(Setup(4, 3), 1, count, jobs, results, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
    }
    state.counters["matches/s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * count, benchmark::Counter::kIsRate);
}

}  // namespace

// Arguments: players, board size index (0: 15 x 15, 3: 30 x 30).
BENCHMARK(BM_ModelMatch)
    ->ArgNames({"players", "size"})
    ->Args({4, 3})
    ->Args({2, 0})
    ->Unit(benchmark::kMicrosecond);

// Arguments: threads, matches.
BENCHMARK(BM_Simulate)
    ->ArgNames({"jobs", "matches"})
    ->Args({1, 2000})
    ->Args({15, 2000})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// Arguments: players, board size index (0: 15 x 15, 3: 30 x 30), interface built (0/1).
BENCHMARK(BM_Match)
    ->ArgNames({"players", "size", "interface"})
    ->Args({4, 3, 0})
    ->Args({2, 0, 0})
    ->Args({4, 3, 1})
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
