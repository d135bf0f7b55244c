/*
 * Fits the main camera's orthographic size and position to the used cells of the board's
 * background layer, once at start and again on each update while the refit flag is set. The checks
 * come first, so a refit that cannot finish leaves the camera untouched.
 */
#include "board/CameraTileMap.h"

#include <string>

#include "board/MapManager.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Screen.h"
#include "platform/TileLayer.h"

namespace Orvel::MultiMap {

void CameraTileMap::Start() {
    UpdateValue();
}

void CameraTileMap::Update() {
    if (inUpdate) {
        UpdateValue();
    }
}

void CameraTileMap::Warn(const char* text) {
    // Refitting every frame would repeat the same line each frame.
    if (!warned_) {
        Platform::Log::Warning(std::string("CameraTileMap on ") + name() + ": " + text);
        warned_ = true;
    }
}

void CameraTileMap::UpdateValue() {
    if (!map || !map->layer_map) {
        Warn("no board to frame");
        return;
    }
    Platform::Camera* camera = Platform::Camera::main();
    if (!camera || !camera->gameObject()) {
        Warn("no main camera");
        return;
    }
    const Platform::CellBounds bounds = map->layer_map->GetUsedBounds();
    const int width = bounds.width();
    const int height = bounds.height();
    // An empty background has no size to fit, and the integer quotient below would divide
    // by zero.
    if (width <= 0 || height <= 0) {
        Warn("the board's background is empty");
        return;
    }
    // Getting past the checks arms the warning again, so a later failure is logged once more.
    warned_ = false;

    screenRatio = static_cast<float>(Platform::Screen::width()) /
                  static_cast<float>(Platform::Screen::height());
    targetRatio = static_cast<float>(width / height);
    const float half = static_cast<float>(height / 2);
    if (screenRatio >= targetRatio) {
        camera->orthographicSize = half;
    } else {
        // With offsetRatio 0, a 20 by 10 board on a square screen gives 2 / 1 = 2, and the
        // half-height grows from 5 to 10.
        differenceInSize = targetRatio / screenRatio + offsetRatio;
        camera->orthographicSize = differenceInSize * half;
    }

    Platform::GameObject* cameraObject = camera->gameObject();
    const float currentZ = cameraObject->position().z;
    if (!baseZ_ || !writtenZ_ || currentZ != *writtenZ_) {
        baseZ_ = currentZ;
    }
    newPos = {static_cast<float>(bounds.min.x + bounds.max.x) * 0.5f,
              static_cast<float>(bounds.min.y + bounds.max.y) * 0.5f, *baseZ_};
    newPos = newPos + offset;
    cameraObject->position(newPos);
    // Read back from the object instead of copied from newPos, so the next refit compares with
    // what the object itself reports.
    writtenZ_ = cameraObject->position().z;
}

}  // namespace Orvel::MultiMap
