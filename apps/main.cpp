#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "apps/CommandLine.h"
#include "apps/EarlyExit.h"
#include "apps/HeadlessMode.h"
#include "apps/SimulateMode.h"
#include "apps/TableTool.h"
#include "apps/WindowMode.h"
#include "platform/DataFolder.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/SqlitePreferenceStore.h"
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
    // Before the scene is built: its first draws (the "?" colours) come from this seed too.
    SeedWindow(options);
    if (!options.dataDir.empty()) {
        Platform::DataFolder::Override(options.dataDir);
    }
    Platform::PreferenceStore::SetCurrent(Platform::SqlitePreferenceStore::OpenOrFallback(
        Platform::DataFolder::Get() / Platform::SqlitePreferenceStore::kFileName));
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

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const ParseResult parsed = ParseCommandLine(arguments);
    if (const std::optional<int> status = EarlyExit(parsed, std::cout, std::cerr)) {
        return *status;
    }
    const Options& options = parsed.options;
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
