#pragma once

#include <cstdint>

namespace Platform {

// Frame time as the frame loop sees it. The frontend (or a headless driver) advances it
// once per frame; everything else reads it.
class Time {
public:
    // Seconds of game time this frame: the real frame time times the time scale.
    static float deltaTime() { return state().deltaTime; }
    static float unscaledDeltaTime() { return state().unscaledDeltaTime; }
    // Game time and real time since the clock was reset.
    static double time() { return state().time; }
    static double unscaledTime() { return state().unscaledTime; }

    static float timeScale() { return state().timeScale; }
    static void timeScale(float scale) { state().timeScale = scale < 0.0f ? 0.0f : scale; }

    // Frames begun since the reset; the first frame is 1.
    static std::int64_t frameCount() { return state().frameCount; }

    // -1 means as fast as the frontend can go.
    static int targetFrameRate() { return state().targetFrameRate; }
    static void targetFrameRate(int rate) { state().targetFrameRate = rate; }
    static int vSyncCount() { return state().vSyncCount; }
    static void vSyncCount(int count) { state().vSyncCount = count; }

    // Starts a new frame that lasted `unscaledSeconds` of real time.
    static void BeginFrame(float unscaledSeconds);
    // Back to frame 0 at time 0 with scale 1; tests and scene hosts call it.
    static void Reset();

private:
    struct State {
        float deltaTime = 0.0f;
        float unscaledDeltaTime = 0.0f;
        double time = 0.0;
        double unscaledTime = 0.0;
        float timeScale = 1.0f;
        std::int64_t frameCount = 0;
        int targetFrameRate = -1;
        int vSyncCount = 0;
    };
    static State& state();
};

}  // namespace Platform
