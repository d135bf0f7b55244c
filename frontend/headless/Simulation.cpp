#include "frontend/headless/Simulation.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include "frontend/headless/MatchRunner.h"
#include "frontend/headless/MatchSeeds.h"
#include "frontend/headless/ModelMatchRunner.h"

namespace ZoneControl::Frontend::Headless {
namespace {

constexpr std::chrono::milliseconds kProgressBeat{10};
constexpr std::size_t kCacheLine = 64;

// What the workers share: the next match to take, and what they have finished.
// The two counters and the lock sit on cache lines of their own: every worker writes both
// counters once per match, and sharing a line would make each write evict the others'.
struct Shared {
    alignas(kCacheLine) std::atomic<int> next{0};
    // Counted without the lock: a finished match wakes nobody, the progress reader looks at
    // it on its own beat.
    alignas(kCacheLine) std::atomic<int> done{0};
    alignas(kCacheLine) std::mutex mutex;
    std::condition_variable changed;
    int running = 0;
    std::string error;
};

// Takes each finished match on the worker that played it: worker number, then the result.
// A worker touches only what is its own; joining the workers publishes it.
using Keep = std::function<void(int worker, const MatchResult& result)>;

void Work(const MatchSetup& setup, std::uint64_t runSeed, int count, int worker, const Keep& keep,
          Shared& shared) {
    try {
        ModelMatchRunner runner(setup);
        for (int index = shared.next++; index < count; index = shared.next++) {
            const auto at = static_cast<std::uint64_t>(index);
            keep(worker, runner.Play(at, MatchSeeds::ForMatch(runSeed, at)));
            shared.done.fetch_add(1, std::memory_order_relaxed);
        }
    } catch (const std::exception& failure) {
        const std::lock_guard lock(shared.mutex);
        if (shared.error.empty()) {
            shared.error = std::string("a worker failed: ") + failure.what();
        }
        shared.next = count;  // the others stop after their current match
    }
    const std::lock_guard lock(shared.mutex);
    --shared.running;
    shared.changed.notify_one();
}

// Plays the run on at most `jobs` workers (already within 1 ... count), numbered from 0.
bool Play(const MatchSetup& setup, std::uint64_t runSeed, int count, int jobs, const Keep& keep,
          std::string& error, const Simulation::Progress& progress) {
    Shared shared;
    std::vector<std::thread> workers;
    workers.reserve(static_cast<std::size_t>(jobs));
    {
        const std::lock_guard lock(shared.mutex);
        shared.running = jobs;
    }
    for (int w = 0; w < jobs; ++w) {
        try {
            workers.emplace_back(Work, std::cref(setup), runSeed, count, w, std::cref(keep),
                                 std::ref(shared));
        } catch (const std::system_error&) {
            // Fewer workers take the same matches; the run only takes longer.
            const std::lock_guard lock(shared.mutex);
            shared.running -= jobs - w;
            break;
        }
    }
    if (workers.empty()) {
        shared.running = 1;
        Work(setup, runSeed, count, 0, keep, shared);
    }

    // Progress is told here, on the calling thread, once per finished match.
    int reported = 0;
    std::unique_lock lock(shared.mutex);
    while (shared.running > 0 || reported < shared.done.load()) {
        // A worker's end wakes the wait at once; otherwise progress is read a hundred times a
        // second, and told once per finished match all the same.
        shared.changed.wait_for(lock, kProgressBeat, [&] { return shared.running == 0; });
        const int done = shared.done.load();
        lock.unlock();
        while (reported < done) {
            ++reported;
            if (progress) {
                progress(reported, count);
            }
        }
        lock.lock();
    }
    lock.unlock();
    for (std::thread& worker : workers) {
        worker.join();
    }
    error = shared.error;
    return error.empty() && reported == count;
}

// The number of workers for a run of `count` matches, or 0 (with `error` set) when nothing is
// to be played: no matches, or a setup that cannot be.
int WorkersFor(const MatchSetup& setup, int count, int jobs, std::string& error) {
    error.clear();
    if (count <= 0) {
        return 0;
    }
    error = MatchRunner::Check(setup);
    return error.empty() ? std::max(1, std::min(jobs, count)) : 0;
}

}  // namespace

int Simulation::DefaultJobs() {
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

bool Simulation::Run(const MatchSetup& setup, std::uint64_t runSeed, int count, int jobs,
                     SimulationTally& tally, std::string& error, const Progress& progress) {
    tally = {};
    const int workers = WorkersFor(setup, count, jobs, error);
    if (workers == 0) {
        return error.empty();
    }
    // Apart on the heap, so workers counting side by side do not share cache lines.
    std::vector<std::unique_ptr<SimulationTally>> tallies;
    for (int w = 0; w < workers; ++w) {
        tallies.push_back(std::make_unique<SimulationTally>());
    }
    const bool ok = Play(
        setup, runSeed, count, workers,
        [&tallies](int worker, const MatchResult& result) {
            tallies[static_cast<std::size_t>(worker)]->Add(result);
        },
        error, progress);
    for (const auto& own : tallies) {
        tally.Merge(*own);
    }
    return ok;
}

bool Simulation::Run(const MatchSetup& setup, std::uint64_t runSeed, int count, int jobs,
                     std::vector<MatchResult>& results, std::string& error,
                     const Progress& progress) {
    results.assign(count > 0 ? static_cast<std::size_t>(count) : 0u, MatchResult{});
    const int workers = WorkersFor(setup, count, jobs, error);
    if (workers == 0) {
        return error.empty();
    }
    return Play(
        setup, runSeed, count, workers,
        [&results](int, const MatchResult& result) { results[result.index] = result; }, error,
        progress);
}

}  // namespace ZoneControl::Frontend::Headless
