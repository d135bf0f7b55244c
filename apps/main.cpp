#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "apps/CommandLine.h"
#include "apps/EarlyExit.h"
#include "apps/HeadlessMode.h"
#include "apps/ModeGuard.h"
#include "apps/SimulateMode.h"
#include "apps/TableTool.h"
#include "apps/WindowMode.h"
#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/SqlitePreferenceStore.h"
#include "platform/StoreLock.h"
#include "scenes/GameSceneBuilder.h"
#include "scenes/ShellLoading.h"

using namespace ZoneControl::App;

namespace {

// The game in its window, on the player's stored data. Without a display, bots play in the
// terminal instead (which never touches the stored data).
int PlayInWindow(const Options& options) {
    std::string why;
    if (!WindowAvailable(&why)) {
        std::cerr << "zonecontrol: " << why << "; bots play in the terminal instead\n";
        return RunHeadless(options, std::cout, std::cerr);
    }
    // A script that cannot be read stops the program before the window and the stored data
    // are opened.
    const std::optional<ZoneControl::Frontend::Sdl::SdlAppOptions> settings =
        WindowSettings(options, std::cerr);
    if (!settings) {
        return 2;
    }
    if (!options.dataDir.empty()) {
        Platform::DataFolder::Override(options.dataDir);
    }
    const std::filesystem::path storeFile =
        Platform::DataFolder::Get() / Platform::SqlitePreferenceStore::kFileName;
    // One game at a time on a store: two would both continue the same saved match and undo
    // each other's changes. Taken before the store is opened, so that a second copy touches
    // nothing of it, not even the recovery of a damaged file.
    const Platform::StoreLock lock(Platform::StoreLock::FileFor(storeFile));
    if (lock.state() == Platform::StoreLock::State::HeldElsewhere) {
        TellPlayer("Zone Control is already running", *settings, std::cerr);
        return 1;
    }
    if (lock.state() == Platform::StoreLock::State::Unavailable) {
        Platform::Log::Warning("Store lock unavailable (" + lock.reason() +
                               "); another copy of the game is not kept off the same data");
    }
    // Before the scene is built: its first draws (the "?" colours) come from this seed too.
    SeedWindow(options);
    Platform::PreferenceStore::SetCurrent(
        Platform::SqlitePreferenceStore::OpenOrFallback(storeFile));
    using ZoneControl::Scenes::GameSceneBuilder;
    const ZoneControl::Scenes::GameSceneOptions game(Platform::PreferenceStore::Current());
    Platform::SceneManager::Register(GameSceneBuilder::kBuildIndex, GameSceneBuilder::kSceneName,
                                     [game](Platform::Scene& scene) {
                                         GameSceneBuilder::Build(scene, game);
                                         PrepareGameScene(scene);
                                     });
    // The loading screen is up at once; the game scene follows once everything is read.
    ZoneControl::Scenes::ShellLoading::Register(GameSceneBuilder::kBuildIndex);

    int status = 1;
    {
#ifdef __EMSCRIPTEN__
        // The browser runs the frames after this function has gone (see RunWindow).
        Platform::Scene& scene = *new Platform::Scene;
#else
        Platform::Scene scene;
#endif
        if (Platform::SceneManager::LoadSceneNow(ZoneControl::Scenes::ShellLoading::kBuildIndex)) {
            status = RunWindow(*settings, scene, std::cerr);
        } else {
            std::cerr << "zonecontrol: the game scene could not be loaded\n";
        }
    }
    Platform::SceneManager::ClearRegistry();
    Platform::PreferenceStore::SetCurrent(nullptr);
    return status;
}

// How the line about a failure that escapes a mode names it.
std::string_view ModeName(RunMode mode) {
    switch (mode) {
        case RunMode::CheckTables:
            return "--check-tables";
        case RunMode::DumpTables:
            return "--dump-tables";
        case RunMode::Headless:
            return "--headless";
        case RunMode::Simulate:
            return "--simulate";
        case RunMode::Window:
        case RunMode::Help:
        case RunMode::Version:
            break;
    }
    return "the window";
}

int RunChosenMode(const Options& options) {
    switch (options.mode) {
        case RunMode::CheckTables:
            return RunCheckTables(options.tablesDir, std::cout, std::cerr);
        case RunMode::DumpTables:
            return RunDumpTables(options.tablesDir, std::cout, std::cerr);
        case RunMode::Headless:
            return RunHeadless(options, std::cout, std::cerr);
        case RunMode::Simulate:
            return RunSimulate(options, std::cout, std::cerr);
        case RunMode::Window:
            return PlayInWindow(options);
        case RunMode::Help:
        case RunMode::Version:
            break;  // answered by EarlyExit
    }
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const ParseResult parsed = ParseCommandLine(arguments);
    if (const std::optional<int> status = EarlyExit(parsed, std::cout, std::cerr)) {
        return *status;
    }
    const Options& options = parsed.options;
    const int status = RunGuarded(
        ModeName(options.mode), [&] { return RunChosenMode(options); }, std::cerr);
    return CheckOutput(status, std::cout, std::cerr);
}
