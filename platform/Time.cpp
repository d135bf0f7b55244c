/*
 * Keeps one process-wide frame clock: BeginFrame advances it, and Reset rewinds it while keeping
 * the frame-rate settings.
 */
#include "platform/Time.h"

namespace Platform {

Time::State& Time::state() {
    static State state;
    return state;
}

void Time::BeginFrame(float unscaledSeconds) {
    State& s = state();
    if (unscaledSeconds < 0.0f) {
        unscaledSeconds = 0.0f;
    }
    s.frameCount += 1;
    s.unscaledDeltaTime = unscaledSeconds;
    s.deltaTime = unscaledSeconds * s.timeScale;
    s.unscaledTime += unscaledSeconds;
    s.time += s.deltaTime;
}

void Time::Reset() {
    // Saved first, since assigning a fresh State puts both back to their defaults.
    const int rate = state().targetFrameRate;
    const int vsync = state().vSyncCount;
    state() = State{};
    state().targetFrameRate = rate;
    state().vSyncCount = vsync;
}

}  // namespace Platform
