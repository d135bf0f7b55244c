/*
 * Advances a scene frame by frame: each frame sets the time, runs the scene and only then clears
 * the input edges.
 */
#include "platform/HeadlessDriver.h"

#include <cmath>

#include "platform/Input.h"
#include "platform/Time.h"

namespace Platform {

HeadlessDriver::HeadlessDriver(Scene& scene, float frameTime)
    : frameTime(frameTime), scene_(scene) {}

void HeadlessDriver::StepFrame(float seconds) {
    Time::BeginFrame(seconds);
    scene_.RunFrame();
    // Edges (down, up) were seen by this frame; the next one starts without them.
    Input::BeginFrame();
}

void HeadlessDriver::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        StepFrame(frameTime);
    }
}

void HeadlessDriver::StepSeconds(float seconds) {
    // Subtracting 1e-4 absorbs rounding in the division: a quotient of 3.00001 gives 3 frames, not
    // 4, while 2.5 still gives 3.
    const int frames = static_cast<int>(std::ceil(seconds / frameTime - 1e-4f));
    Step(frames < 1 ? 1 : frames);
}

bool HeadlessDriver::StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) {
            return true;
        }
        StepFrame(frameTime);
    }
    // Checked once more, since the last frame may have fulfilled it.
    return done();
}

}  // namespace Platform
