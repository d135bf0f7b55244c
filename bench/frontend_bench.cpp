// Frame cost of the SDL frontend: one frame of a scene (its update) plus drawing it with the
// software renderer into a 540 x 960 picture. Two scenes: a stand-in of a full 30 x 30 board
// mid-match with a match interface over it, and the game's own scene on its match screen with
// the board full of four players' territory.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "board/MapManager.h"
#include "frontend/sdl/OffscreenTarget.h"
#include "frontend/sdl/Renderer.h"
#include "frontend/sdl/SdlRuntime.h"
#include "match/PlayerInfo.h"
#include "match/PlayerManager.h"
#include "match/PlayerTemplate.h"
#include "platform/Screen.h"
#include "platform/TileLayer.h"
#include "platform/Time.h"
#include "scenes/BackgroundAnimation.h"
#include "scenes/MatchFlow.h"
#include "tests/frontend/sdl/GameWindowFixture.h"
#include "tests/frontend/sdl/MatchFixture.h"

namespace {

using namespace ZoneControl::Frontend::Sdl;
using namespace ZoneControl::Frontend::Sdl::Testing;
constexpr int kWidth = 540;
constexpr int kHeight = 960;

void BM_FrameOfAFullBoardWithInterface(benchmark::State& state) {
    SdlRuntime::UseHeadlessDrivers();
    SdlRuntime runtime(0);
    if (!runtime.ok()) {
        state.SkipWithError(runtime.error().c_str());
        return;
    }
    Platform::Time::Reset();
    Platform::Screen::SetSize(kWidth, kHeight);
    auto match = std::make_unique<MatchScene>();
    auto target = std::make_unique<OffscreenTarget>(kWidth, kHeight);
    auto renderer = std::make_unique<Renderer>(target->renderer());
    // The first frame loads pictures and renders texts; the frames measured reuse them.
    renderer->Render(match->scene);
    for (auto _ : state) {
        Platform::Time::BeginFrame(1.0f / 60.0f);
        match->scene.RunFrame();
        renderer->Render(match->scene);
    }
    const auto& last = renderer->lastFrame();
    state.counters["tiles"] = last.tiles;
    state.counters["images"] = last.images;
    state.counters["texts"] = last.texts;
    renderer.reset();
    target.reset();
    match.reset();
}
BENCHMARK(BM_FrameOfAFullBoardWithInterface)->Unit(benchmark::kMillisecond);

// The game scene: a match of four humans on the 30 x 30 board, the first one placing its
// rectangle; each player owns a quarter of the board.
struct GameMatchScreen {
    using Phase = Orvel::Game::ZoneControl::PlayerManager::TurnPhase;
    GameWindow window{kWidth, kHeight, 3, [](Platform::PreferenceStore& store) {
                          store.SetInt("GDPR_Accepted", 1);  // no consent prompt measured
                          store.SetInt("savedMapSize", 3);
                          store.SetInt("savedTotal", 4);
                          store.SetInt("savedSplit", 4);
                      }};

    // Empty when ready, else why not.
    std::string Start() {
        if (!window.ok()) {
            return window.error();
        }
        auto& game = window.game();
        window.Frame();
        game.flow->StartConfiguredMatch();
        if (!window.FramesUntil([&] { return game.playerManager->turnPhase() == Phase::Placing; },
                                1200)) {
            return "the first human never got to place";
        }
        const int side = game.map->mapSize.x;
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                const std::size_t owner = (x < side / 2 ? 0u : 1u) + (y < side / 2 ? 0u : 2u);
                game.map->layer_players->SetTile({x, y, 0}, Territory(owner));
            }
        }
        window.Frame();
        return {};
    }
    Platform::TileRef Territory(std::size_t player) {
        return window.game().playerManager->playerInfos[player]->playerTemplate->data.tile;
    }
    void Count(benchmark::State& state) {
        const auto& last = window.renderer().lastFrame();
        state.counters["tiles"] = last.tiles;
        state.counters["images"] = last.images;
        state.counters["texts"] = last.texts;
    }
};

// Nothing on the board changes between frames: the cached board is copied.
void BM_FrameOfTheGameMatchScreenOnAFullBoard(benchmark::State& state) {
    GameMatchScreen screen;
    if (const std::string error = screen.Start(); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        screen.window.Frame();
    }
    screen.Count(state);
}
BENCHMARK(BM_FrameOfTheGameMatchScreenOnAFullBoard)->Unit(benchmark::kMillisecond);

// As the window runs a frame with nothing changed (the background animation off): the scene's
// frame and nothing drawn; "drawn" counts the frames that would be presented.
void BM_WindowFrameOfTheGameMatchScreenWithNothingChanged(benchmark::State& state) {
    GameMatchScreen screen;
    if (const std::string error = screen.Start(); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    // The match screen may still be on its way in, so the inactive ones are switched off too.
    for (auto* animation : screen.window.scene().FindAll<ZoneControl::Scenes::BackgroundAnimation>(
             Platform::FindInactive::Include)) {
        animation->gameObject()->SetActive(false);
    }
    for (int i = 0; i < 10; ++i) {
        screen.window.ChangesFrame();
    }
    std::int64_t drawn = 0;
    for (auto _ : state) {
        drawn += screen.window.ChangesFrame() ? 1 : 0;
    }
    screen.Count(state);
    state.counters["drawn"] = static_cast<double>(drawn);
}
BENCHMARK(BM_WindowFrameOfTheGameMatchScreenWithNothingChanged)->Unit(benchmark::kMillisecond);

// One cell changes owner before every frame, as a capture does.
void BM_FrameOfTheGameMatchScreenWhenOneCellChanged(benchmark::State& state) {
    GameMatchScreen screen;
    if (const std::string error = screen.Start(); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    Platform::TileLayer* players = screen.window.game().map->layer_players;
    std::size_t turn = 0;
    for (auto _ : state) {
        players->SetTile({7, 7, 0}, screen.Territory(++turn % 2));
        screen.window.Frame();
    }
    screen.Count(state);
}
BENCHMARK(BM_FrameOfTheGameMatchScreenWhenOneCellChanged)->Unit(benchmark::kMillisecond);

// The same as the window runs it: the cell's region is drawn again, not the whole frame.
void BM_WindowFrameOfTheGameMatchScreenWhenOneCellChanged(benchmark::State& state) {
    GameMatchScreen screen;
    if (const std::string error = screen.Start(); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    Platform::TileLayer* players = screen.window.game().map->layer_players;
    screen.window.ChangesFrame();
    std::size_t turn = 0;
    for (auto _ : state) {
        players->SetTile({7, 7, 0}, screen.Territory(++turn % 2));
        screen.window.ChangesFrame();
    }
    screen.Count(state);
    double area = 0.0;
    for (const SDL_Rect& region : screen.window.renderer().lastRegions()) {
        area += static_cast<double>(region.w) * region.h;
    }
    state.counters["region_px"] = area;
}
BENCHMARK(BM_WindowFrameOfTheGameMatchScreenWhenOneCellChanged)->Unit(benchmark::kMillisecond);

// A second of a quick match's first human turn with no input, as the window runs it (sixty
// frames; those after a settled change draw nothing): with the tutorial's finger pulsing over
// the board, and with the tutorial done. The time is the frame work of one second of play;
// "drawn" counts the frames presented in it.
void BM_WindowSecondOfAWaitingHumanTurn(benchmark::State& state) {
    const bool tutorial = state.range(0) != 0;
    GameWindow window{kWidth, kHeight, 3, [tutorial](Platform::PreferenceStore& store) {
                          store.SetInt("GDPR_Accepted", 1);
                          store.SetInt("tutorialFinished", tutorial ? 0 : 1);
                      }};
    if (!window.ok()) {
        state.SkipWithError(window.error().c_str());
        return;
    }
    using Phase = Orvel::Game::ZoneControl::PlayerManager::TurnPhase;
    window.Frame();
    if (!window.Tap("FastGameButton") ||
        !window.FramesUntil(
            [&] { return window.game().playerManager->turnPhase() == Phase::Placing; }, 1200)) {
        state.SkipWithError("the first human never got to place");
        return;
    }
    for (int i = 0; i < 120; ++i) {
        window.ChangesFrame();
    }
    std::int64_t drawn = 0;
    for (auto _ : state) {
        for (int frame = 0; frame < 60; ++frame) {
            drawn += window.ChangesFrame() ? 1 : 0;
        }
    }
    state.counters["drawn"] =
        benchmark::Counter(static_cast<double>(drawn), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WindowSecondOfAWaitingHumanTurn)
    ->ArgName("tutorial")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond);

// The drawing alone with nothing changed (no scene update): what a frame costs the renderer
// when the board comes from the cache, and with the cache off.
void BM_DrawingTheGameMatchScreen(benchmark::State& state) {
    GameMatchScreen screen;
    if (const std::string error = screen.Start(); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    Renderer& renderer = screen.window.renderer();
    renderer.cacheBoard(state.range(0) != 0);
    renderer.Render(screen.window.scene());
    for (auto _ : state) {
        renderer.Render(screen.window.scene());
    }
    screen.Count(state);
}
BENCHMARK(BM_DrawingTheGameMatchScreen)
    ->ArgName("cached")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
