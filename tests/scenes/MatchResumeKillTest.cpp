#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "SceneSteps.h"
#include "match/PlayerManager.h"
#include "model/MatchState.h"
#include "platform/HeadlessDriver.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/SqlitePreferenceStore.h"
#include "platform/Time.h"
#include "scenes/GameSceneBuilder.h"
#include "scenes/MatchFlow.h"

namespace {

namespace fs = std::filesystem;
using ZoneControl::Scenes::GameScene;
using ZoneControl::Scenes::GameSceneBuilder;
using ZoneControl::Scenes::GameSceneOptions;
using ZoneControl::Scenes::MatchFlow;

constexpr std::uint64_t kMatchSeed = 11;
constexpr int kKills = 100;
// What a child reports for "no record": a match not yet saved, or finished and removed.
const std::string kNone;

fs::path Folder() {
    const char* tmp = std::getenv("ZC_TEST_TMP");
    const fs::path folder =
        fs::path(tmp ? tmp : fs::temp_directory_path().string()) / "match_resume_kill";
    fs::create_directories(folder);
    return folder;
}

void WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote <= 0) {
            return;
        }
        done += static_cast<std::size_t>(wrote);
    }
}

// One message: its length on a line, then the text (a saved match, or empty for none).
void Report(int fd, const std::string& text) {
    WriteAll(fd, std::to_string(text.size()) + "\n" + text);
}

// The messages complete in `bytes`; a message cut by the kill is not one.
std::vector<std::string> Messages(const std::string& bytes) {
    std::vector<std::string> messages;
    std::size_t at = 0;
    while (true) {
        const std::size_t line = bytes.find('\n', at);
        if (line == std::string::npos) {
            break;
        }
        const std::size_t length = std::stoul(bytes.substr(at, line - at));
        if (line + 1 + length > bytes.size()) {
            break;
        }
        messages.push_back(bytes.substr(line + 1, length));
        at = line + 1 + length;
    }
    return messages;
}

// The scene a child plays in: the headless game (no interface, no delays or animations) over
// the store file, three bots on the smallest board.
struct ChildScene {
    explicit ChildScene(const fs::path& file) : store(Platform::SqlitePreferenceStore::Open(file)) {
        Platform::Time::Reset();
        Platform::Random::Seed(kMatchSeed);
        if (!store->HasKey("savedTotal")) {
            store->SetInt("savedMapSize", 0);
            store->SetInt("savedTotal", 3);
            store->SetInt("savedSplit", 0);
        }
        GameSceneOptions options(*store);
        options.fast = true;
        options.buildInterface = false;
        game = GameSceneBuilder::Build(scene, options);
        game.playerManager->saveMatch = true;
        driver.Step(1);
    }
    ~ChildScene() { Platform::PreferenceStore::SetCurrent(nullptr); }

    std::unique_ptr<Platform::SqlitePreferenceStore> store;
    Platform::Scene scene;
    GameScene game;
    Platform::HeadlessDriver driver{scene, 0.1f};
};

using Phase = Orvel::Game::ZoneControl::PlayerManager::TurnPhase;

// Plays the match from its start, reporting every record right after it is in the store, and
// the record's removal at the end.
[[noreturn]] void PlayChild(const fs::path& file, int fd) {
    {
        Platform::CaptureLog quiet;
        ChildScene child(file);
        child.game.playerManager->onMatchSaved.AddListener(
            [&child, fd] { Report(fd, child.store->GetString("savedMatch", "")); });
        child.game.flow->nextMatch = MatchFlow::MatchKind::Configured;
        child.game.flow->StartNextMatch();
        child.driver.StepUntil(
            [&] { return child.game.playerManager->turnPhase() == Phase::Finished; }, 100000);
        Report(fd, child.store->HasKey("savedMatch") ? "left over" : kNone);
    }
    ::_exit(0);
}

// A fresh process over the same file: what the game restores from it (none without a
// record), then, to show the match goes on, whether two more turns (or the end) follow.
[[noreturn]] void ResumeChild(const fs::path& file, int fd) {
    bool ended = true;
    {
        Platform::CaptureLog quiet;
        ChildScene child(file);
        const std::optional<ZoneControl::Model::MatchState> saved = child.game.flow->SavedMatch();
        if (!saved || !child.game.playerManager->RestoreMatch(*saved).empty()) {
            Report(fd, kNone);
        } else {
            const auto restored = child.game.playerManager->CaptureMatch();
            Report(fd, restored ? ZoneControl::Model::WriteMatchState(*restored) : "lost");
            // Two more turns, or the end, show it goes on; the record is not needed for that.
            auto& players = *child.game.playerManager;
            players.saveMatch = false;
            const int step = players.currentStep;
            players.ContinueMatch();
            ended = child.driver.StepUntil(
                [&] {
                    return players.turnPhase() == Phase::Finished ||
                           players.currentStep >= step + 2;
                },
                100000);
        }
    }
    ::_exit(ended ? 0 : 3);
}

struct ChildRun {
    std::vector<std::string> messages;
    int status = 0;
    // From the first report to the last bytes read.
    std::chrono::microseconds reporting{0};
};

// When to kill a child: `extra` after its `reports`-th report has been read.
struct Kill {
    std::size_t reports = 0;
    std::chrono::microseconds extra{0};
};

// Forks `body` and collects what it reports, killing it at `kill` when given.
template <typename Body>
ChildRun Fork(Body body, std::optional<Kill> kill) {
    int pipe[2];
    if (::pipe(pipe) != 0) {
        ADD_FAILURE() << "no pipe";
        return {};
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipe[0]);
        body(pipe[1]);
    }
    ::close(pipe[1]);
    // Read while the child runs: a full pipe would stall it, and the kills would find it
    // waiting there.
    using Clock = std::chrono::steady_clock;
    std::string bytes;
    std::mutex mutex;
    std::condition_variable heard;
    std::optional<Clock::time_point> first;
    Clock::time_point last;
    std::size_t count = 0;
    bool ended = false;
    std::thread reader([&] {
        char buffer[1 << 16];
        while (true) {
            const ssize_t got = ::read(pipe[0], buffer, sizeof(buffer));
            const std::lock_guard lock(mutex);
            if (got <= 0) {
                ended = true;
                heard.notify_all();
                return;
            }
            bytes.append(buffer, static_cast<std::size_t>(got));
            last = Clock::now();
            if (!first) {
                first = last;
            }
            count = Messages(bytes).size();
            heard.notify_all();
        }
    });
    if (kill) {
        std::unique_lock lock(mutex);
        heard.wait(lock, [&] { return count >= kill->reports || ended; });
        lock.unlock();
        std::this_thread::sleep_for(kill->extra);
        ::kill(pid, SIGKILL);
    }
    reader.join();
    ::close(pipe[0]);
    ChildRun run;
    run.messages = Messages(bytes);
    if (first) {
        run.reporting = std::chrono::duration_cast<std::chrono::microseconds>(last - *first);
    }
    ::waitpid(pid, &run.status, 0);
    return run;
}

std::string Name(const std::vector<std::string>& states, std::size_t index) {
    return index < states.size() && states[index].empty() ? "no record"
                                                          : "state " + std::to_string(index);
}

// A match killed at any moment continues, in a fresh process, exactly from the last roll
// result, placement or skip it completed: the store holds the last one the child reported, or
// the next, whose write had committed when the kill came before its report. The match is
// seeded, so an uninterrupted run gives the whole sequence of states first.
TEST(MatchResumeKillTest, AKilledMatchResumesFromItsLastCompletedMoment) {
    const fs::path file = Folder() / "store.sqlite3";
    const auto clear = [&] {
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
            fs::remove(file.string() + suffix);
        }
    };
    clear();
    const ChildRun whole = Fork([&](int fd) { PlayChild(file, fd); }, std::nullopt);
    ASSERT_TRUE(WIFEXITED(whole.status) && WEXITSTATUS(whole.status) == 0);
    // Before the first record there is none; after the last the match has ended.
    std::vector<std::string> states = {kNone};
    states.insert(states.end(), whole.messages.begin(), whole.messages.end());
    ASSERT_GT(states.size(), 20u);
    ASSERT_EQ(states.back(), kNone);

    std::mt19937 random(15);
    // After any report, at any point of the time to the next one.
    std::uniform_int_distribution<std::size_t> after(0, whole.messages.size());
    std::uniform_int_distribution<long long> extra(
        0, whole.reporting.count() / static_cast<long long>(whole.messages.size()));
    for (int kill = 0; kill < kKills; ++kill) {
        clear();
        const Kill at{after(random), std::chrono::microseconds(extra(random))};
        const ChildRun killed = Fork([&](int fd) { PlayChild(file, fd); }, at);
        const std::size_t reported = killed.messages.size();
        ASSERT_LE(reported + 1, states.size()) << "kill " << kill;
        for (std::size_t i = 0; i < reported; ++i) {
            ASSERT_EQ(killed.messages[i], states[i + 1])
                << "kill " << kill << ": " << i << " (the seeded match differs)";
        }
        const ChildRun resumed = Fork([&](int fd) { ResumeChild(file, fd); }, std::nullopt);
        ASSERT_EQ(resumed.messages.size(), 1u) << "kill " << kill;
        const std::string& restored = resumed.messages.front();
        const std::size_t last = reported;  // states[last] is the last reported state
        const bool isLast = restored == states[last];
        const bool isNext = last + 1 < states.size() && restored == states[last + 1];
        EXPECT_TRUE(isLast || isNext)
            << "kill " << kill << " " << at.extra.count() << " us after report " << at.reports
            << ", " << reported << " read: restored neither " << Name(states, last)
            << " nor the next";
        EXPECT_TRUE(WIFEXITED(resumed.status) && WEXITSTATUS(resumed.status) == 0)
            << "kill " << kill << ": the resumed match did not go on";
    }
    clear();
}

}  // namespace
