#include "frontend/headless/Simulation.h"

#include <poll.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "frontend/headless/MatchRunner.h"
#include "frontend/headless/MatchSeeds.h"

namespace ZoneControl::Frontend::Headless {
namespace {

constexpr std::size_t kRecord = sizeof(MatchResult);

bool WriteAll(int fd, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

struct Worker {
    pid_t pid = -1;
    int fd = -1;
    int expected = 0;
    int received = 0;
    std::vector<char> pending;
};

// The body of a worker process: plays every `jobs`-th match from `first` and writes each
// result as soon as it is known. Never returns.
[[noreturn]] void WorkerMain(const MatchSetup& setup, std::uint64_t runSeed, int count, int jobs,
                             int first, int fd) {
    MatchRunner runner(setup);
    for (int index = first; index < count; index += jobs) {
        const auto at = static_cast<std::uint64_t>(index);
        const MatchResult result = runner.Play(at, MatchSeeds::ForMatch(runSeed, at));
        if (!WriteAll(fd, &result, kRecord)) {
            ::_exit(3);
        }
    }
    ::close(fd);
    // No exit handlers: they belong to the parent (test frameworks, buffered streams).
    ::_exit(0);
}

std::string Describe(int status) {
    if (WIFEXITED(status)) {
        return "exited with status " + std::to_string(WEXITSTATUS(status));
    }
    if (WIFSIGNALED(status)) {
        return std::string("was killed by signal ") + std::to_string(WTERMSIG(status)) + " (" +
               ::strsignal(WTERMSIG(status)) + ")";
    }
    return "stopped";
}

}  // namespace

bool Simulation::Run(const MatchSetup& setup, std::uint64_t runSeed, int count, int jobs,
                     std::vector<MatchResult>& results, std::string& error,
                     const Progress& progress) {
    results.assign(count > 0 ? static_cast<std::size_t>(count) : 0u, MatchResult{});
    error.clear();
    if (count <= 0) {
        return true;
    }
    if (const std::string problem = MatchRunner::Check(setup); !problem.empty()) {
        error = problem;
        return false;
    }
    jobs = std::max(1, std::min(jobs, count));
    int done = 0;

    if (jobs == 1) {
        MatchRunner runner(setup);
        for (int index = 0; index < count; ++index) {
            const auto at = static_cast<std::uint64_t>(index);
            results[at] = runner.Play(at, MatchSeeds::ForMatch(runSeed, at));
            if (progress) {
                progress(++done, count);
            }
        }
        return true;
    }

    // What the parent has buffered must not be written twice by the children.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::vector<Worker> workers(static_cast<std::size_t>(jobs));
    for (int w = 0; w < jobs; ++w) {
        int fds[2];
        if (::pipe(fds) != 0) {
            error = std::string("cannot create a pipe for a worker: ") + std::strerror(errno);
            jobs = w;
            break;
        }
        const pid_t pid = ::fork();
        if (pid < 0) {
            error = std::string("cannot start a worker process: ") + std::strerror(errno);
            ::close(fds[0]);
            ::close(fds[1]);
            jobs = w;
            break;
        }
        if (pid == 0) {
            ::close(fds[0]);
            for (int other = 0; other < w; ++other) {
                ::close(workers[static_cast<std::size_t>(other)].fd);
            }
            WorkerMain(setup, runSeed, count, static_cast<int>(workers.size()), w, fds[1]);
        }
        ::close(fds[1]);
        Worker& worker = workers[static_cast<std::size_t>(w)];
        worker.pid = pid;
        worker.fd = fds[0];
        worker.expected =
            (count - w + static_cast<int>(workers.size()) - 1) / static_cast<int>(workers.size());
    }
    workers.resize(static_cast<std::size_t>(jobs));

    std::vector<pollfd> polls;
    int open = jobs;
    char buffer[64 * 1024];
    while (open > 0) {
        polls.clear();
        for (const Worker& worker : workers) {
            if (worker.fd >= 0) {
                polls.push_back({worker.fd, POLLIN, 0});
            }
        }
        if (::poll(polls.data(), polls.size(), -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            error = std::string("cannot wait for the workers: ") + std::strerror(errno);
            break;
        }
        for (const pollfd& ready : polls) {
            if (ready.revents == 0) {
                continue;
            }
            Worker* worker = nullptr;
            for (Worker& candidate : workers) {
                if (candidate.fd == ready.fd) {
                    worker = &candidate;
                }
            }
            const ssize_t got = ::read(ready.fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got <= 0) {
                ::close(worker->fd);
                worker->fd = -1;
                --open;
                continue;
            }
            worker->pending.insert(worker->pending.end(), buffer, buffer + got);
            std::size_t used = 0;
            while (worker->pending.size() - used >= kRecord) {
                MatchResult result;
                std::memcpy(&result, worker->pending.data() + used, kRecord);
                used += kRecord;
                if (result.index < results.size()) {
                    results[result.index] = result;
                    ++worker->received;
                    if (progress) {
                        progress(++done, count);
                    }
                }
            }
            worker->pending.erase(worker->pending.begin(),
                                  worker->pending.begin() + static_cast<std::ptrdiff_t>(used));
        }
    }
    for (std::size_t w = 0; w < workers.size(); ++w) {
        Worker& worker = workers[w];
        if (worker.fd >= 0) {
            ::close(worker.fd);
        }
        int status = 0;
        while (::waitpid(worker.pid, &status, 0) < 0 && errno == EINTR) {
        }
        const bool clean = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if ((!clean || worker.received != worker.expected) && error.empty()) {
            error = "worker " + std::to_string(w + 1) + " " + Describe(status) + " after " +
                    std::to_string(worker.received) + " of its " + std::to_string(worker.expected) +
                    " matches";
        }
    }
    return error.empty() && done == count;
}

}  // namespace ZoneControl::Frontend::Headless
