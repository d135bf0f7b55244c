// Frame cost of the SDL frontend: one frame of a scene (its update) plus drawing it with the
// software renderer into a 540 x 960 picture. The scene is a full 30 x 30 board mid-match with
// the match's interface over it.

#include <benchmark/benchmark.h>

#include <memory>

#include "frontend/sdl/OffscreenTarget.h"
#include "frontend/sdl/Renderer.h"
#include "frontend/sdl/SdlRuntime.h"
#include "platform/Screen.h"
#include "platform/Time.h"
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

}  // namespace

BENCHMARK_MAIN();
