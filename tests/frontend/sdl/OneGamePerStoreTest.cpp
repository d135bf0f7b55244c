#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/SqlitePreferenceStore.h"
#include "support/ScratchFolder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

using Snapshot = std::map<std::string, std::string>;

// Every file of a folder with its bytes.
Snapshot TakeSnapshot(const fs::path& folder) {
    Snapshot files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        files[entry.path().filename().string()] = ReadAll(entry.path());
    }
    return files;
}

// The names of the files made, removed or changed since `before`.
std::vector<std::string> ChangedFiles(const Snapshot& before, const fs::path& folder) {
    const Snapshot after = TakeSnapshot(folder);
    std::vector<std::string> changed;
    for (const auto& [name, bytes] : after) {
        const auto old = before.find(name);
        if (old == before.end() || old->second != bytes) {
            changed.push_back(name);
        }
    }
    for (const auto& [name, bytes] : before) {
        if (!after.count(name)) {
            changed.push_back(name);
        }
    }
    return changed;
}

// The game program on SDL's dummy video driver, which needs no display; leak checks are off
// because the system libraries SDL loads keep a little memory to the end.
std::vector<std::string> GameEnvironment() {
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    const std::vector<std::string> extra = {
        "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy",
        std::string("ASAN_OPTIONS=") + (sanitizer && *sanitizer ? sanitizer : "") +
            (sanitizer && *sanitizer ? ":" : "") + "detect_leaks=0"};
    std::vector<std::string> environment = extra;
    for (char** entry = environ; *entry; ++entry) {
        const std::string line = *entry;
        const std::string name = line.substr(0, line.find('=') + 1);
        if (std::none_of(extra.begin(), extra.end(),
                         [&](const std::string& own) { return own.rfind(name, 0) == 0; })) {
            environment.push_back(line);
        }
    }
    return environment;
}

// The game program started in the background with its output into a file; killed when the
// object goes. The limits of the waits only bound a program that hangs.
class GameProcess {
public:
    GameProcess(std::vector<std::string> arguments, fs::path log) : log_(std::move(log)) {
        arguments.insert(arguments.begin(), ZC_GAME_PROGRAM);
        const std::vector<std::string> environment = GameEnvironment();
        std::vector<char*> argv;
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (const std::string& entry : environment) {
            envp.push_back(const_cast<char*>(entry.c_str()));
        }
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) {
            pid_ = 0;
        }
        posix_spawn_file_actions_destroy(&actions);
    }
    ~GameProcess() { Kill(); }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    std::string output() const { return ReadAll(log_); }

    // True once the output holds a line starting with `start`; false when the program ended
    // first.
    bool WaitForLine(const std::string& start, int limitSeconds) {
        for (int waited = 0; pid_ > 0 && waited < limitSeconds * 20; ++waited) {
            const std::string text = output();
            if (text.rfind(start, 0) == 0 || text.find("\n" + start) != std::string::npos) {
                return true;
            }
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = 0;
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    // The exit status, or none when the program did not start, died of a signal or had to
    // be killed.
    std::optional<int> Finish(int limitSeconds) {
        int status = 0;
        for (int waited = 0; pid_ > 0 && waited < limitSeconds * 20; ++waited) {
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = 0;
                return WIFEXITED(status) ? std::optional<int>(WEXITSTATUS(status)) : std::nullopt;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        Kill();
        return std::nullopt;
    }

    // Stopped, the program writes nothing more, but keeps what it holds.
    void Freeze() {
        if (pid_ > 0) {
            kill(pid_, SIGSTOP);
        }
    }

    // The way a crash ends it: nothing of the program runs after.
    void Kill() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            int status = 0;
            waitpid(pid_, &status, 0);
            pid_ = 0;
        }
    }

private:
    fs::path log_;
    pid_t pid_ = 0;
};

std::optional<int> RunGame(const std::vector<std::string>& arguments, const fs::path& log) {
    return GameProcess(arguments, log).Finish(120);
}

// Two games on one store both continued the same saved match and both paid out. A second
// copy now says so and ends before it touches any file of the store; bots in the terminal
// never open the store, so they still run beside the game; and a game that crashed leaves
// no lock behind.
TEST(OneGamePerStoreTest, ASecondCopyOnTheSameDataSaysSoAndLeavesTheStoreAlone) {
    ZoneControl::Testing::ScratchFolder folder("one-game");
    const fs::path data = folder.path() / "data";
    const fs::path store = data / Platform::SqlitePreferenceStore::kFileName;
    const std::vector<std::string> onData = {"--data-dir", data.string()};

    GameProcess first(onData, folder.path() / "first.txt");
    // The seed is logged once the store is the game's; wait for the store to be opened too.
    ASSERT_TRUE(first.WaitForLine("[info] Random seed", 120)) << first.output();
    for (int waited = 0; waited < 2400 && !(fs::exists(store) && fs::file_size(store) > 0);
         ++waited) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_TRUE(fs::exists(store)) << first.output();
    // From here every change to the folder comes from the others.
    first.Freeze();
    const Snapshot before = TakeSnapshot(data);

    const fs::path log = folder.path() / "second.txt";
    EXPECT_EQ(RunGame(onData, log), std::optional<int>(1)) << ReadAll(log);
    EXPECT_EQ(ReadAll(log), "zonecontrol: Zone Control is already running\n");
    EXPECT_EQ(ChangedFiles(before, data), std::vector<std::string>());

    struct Terminal {
        std::string name;
        std::vector<std::string> options;
    };
    for (const Terminal& bots : {Terminal{"headless", {"--headless", "--seed", "5"}},
                                 Terminal{"simulate", {"--simulate", "3", "--seed", "5"}}}) {
        SCOPED_TRACE(bots.name);
        std::vector<std::string> arguments = onData;
        arguments.insert(arguments.end(), bots.options.begin(), bots.options.end());
        EXPECT_EQ(RunGame(arguments, log), std::optional<int>(0)) << ReadAll(log);
    }
    EXPECT_EQ(ChangedFiles(before, data), std::vector<std::string>());

    first.Kill();
    std::vector<std::string> afterCrash = onData;
    afterCrash.insert(afterCrash.end(), {"--frames", "2"});
    EXPECT_EQ(RunGame(afterCrash, log), std::optional<int>(0)) << ReadAll(log);
}

}  // namespace
