#pragma once

#include <functional>

#include "platform/Scene.h"

namespace Platform {

// Runs frames of a scene by hand with a chosen frame time, with no window: for tests and
// simulations. Input set between steps is seen by the next frame.
class HeadlessDriver {
public:
    explicit HeadlessDriver(Scene& scene, float frameTime = 1.0f / 60.0f);

    // Runs `frames` frames of `frameTime` real seconds each.
    void Step(int frames = 1);
    // Runs one frame of the given real duration.
    void StepFrame(float seconds);
    // Runs frames until `seconds` of real time have passed.
    void StepSeconds(float seconds);
    // Runs frames until `done` holds, at most `maxFrames`; true when it held.
    bool StepUntil(const std::function<bool()>& done, int maxFrames);

    float frameTime;

private:
    Scene& scene_;
};

}  // namespace Platform
