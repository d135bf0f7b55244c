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

#include "ProgramProcess.h"
#include "platform/SqlitePreferenceStore.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using ZoneControl::Testing::ReadAll;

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

// The game program on SDL's dummy video driver, which needs no display.
class GameProcess : public ZoneControl::Testing::ProgramProcess {
public:
    GameProcess(std::vector<std::string> arguments, fs::path log)
        : ProgramProcess(WithProgram(std::move(arguments)),
                         ZoneControl::Testing::DummyWindowEnvironment(), std::move(log)) {}

private:
    static std::vector<std::string> WithProgram(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), ZC_GAME_PROGRAM);
        return arguments;
    }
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
