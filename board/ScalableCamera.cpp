/*
 * Records the main camera's position and size once in Start, then derives every later fit from
 * that record instead of from the previous fit, so repeated calls do not accumulate drift. Start
 * makes the first fit itself. Update repeats it while adaptInUpdate is set, and other code can
 * call Adapt directly.
 */
#include "board/ScalableCamera.h"

#include <string>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace Orvel::MultiMap {

void ScalableCamera::Start() {
    Platform::Camera* camera = Platform::Camera::main();
    if (!camera || !camera->gameObject()) {
        Platform::Log::Warning("ScalableCamera on " + name() + ": no main camera");
        return;
    }
    // A non-positive reference would give an infinite or empty designed view.
    if (referenceWidth <= 0.0f || referenceHeight <= 0.0f) {
        Platform::Log::Warning("ScalableCamera on " + name() + ": reference size " +
                               std::to_string(referenceWidth) + " x " +
                               std::to_string(referenceHeight) + " is not positive");
        return;
    }
    CameraPos = camera->gameObject()->position();
    defaultHeight = camera->orthographicSize;
    // A size of 5 at 1080 x 1920 gives 5 * 1080 / 1920 = 2.8125, in the same units as
    // orthographicSize.
    defaultWidth = defaultHeight * referenceWidth / referenceHeight;
    recorded_ = true;
    Adapt();
}

void ScalableCamera::Update() {
    if (adaptInUpdate) {
        Adapt();
    }
}

void ScalableCamera::Adapt() {
    // Before the designed view is recorded there is nothing to keep.
    if (!recorded_) {
        return;
    }
    Platform::Camera* camera = Platform::Camera::main();
    if (!camera || !camera->gameObject()) {
        return;
    }
    const float aspect = camera->aspect();
    const float shift = static_cast<float>(adaptPosition);
    if (maintainWidth) {
        // With height 5, width 2.8125 and aspect 0.5 the size becomes 5.625. A shift of 1 then
        // lowers the camera by 0.625, so its top edge stays 5 above the recorded position.
        camera->orthographicSize = defaultWidth / aspect;
        camera->gameObject()->position(
            {CameraPos.x, CameraPos.y + (defaultHeight - camera->orthographicSize) * shift,
             CameraPos.z});
    } else {
        camera->gameObject()->position(
            {CameraPos.x + (defaultWidth - camera->orthographicSize * aspect) * shift, CameraPos.y,
             CameraPos.z});
    }
}

}  // namespace Orvel::MultiMap
