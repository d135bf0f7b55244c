#pragma once

#include <cstdint>

namespace Platform {

// Frame time as the frame loop sees it. The frontend (or a headless driver) advances it
// once per frame; everything else reads it.
class Time {
public:
    // Seconds of game time this frame: the real frame time times the time scale.
    static float deltaTime() { return Read().deltaTime; }
    static float unscaledDeltaTime() { return Read().unscaledDeltaTime; }
    // Game time and real time since the clock was reset.
    static double time() { return Read().time; }
    static double unscaledTime() { return Read().unscaledTime; }

    // How often the four clock readings above were taken. Code that reads the clock moves
    // something with time, so a frame loop that sees the count grow keeps drawing frames.
    static std::uint64_t readings() { return state().readings; }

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
        std::uint64_t readings = 0;
    };
    static State& state();
    static const State& Read() {
        State& s = state();
        ++s.readings;
        return s;
    }
};

}  // namespace Platform
