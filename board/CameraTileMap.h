#pragma once

#include <optional>

#include "platform/Component.h"
#include "platform/Math.h"

namespace Platform {
class Camera;
}

namespace Orvel::MultiMap {

class MapManager;

// Frames the board with the main camera: centred on the cells of the background layer, the
// half-height chosen so the board spans the screen's width on screens narrower than the board
// and its height otherwise. Cell coordinates are taken as world units, so the board's grid
// must sit at the origin with cells one unit wide.
class CameraTileMap : public Platform::Component {
public:
    float offsetRatio = 0.0f;
    Platform::Vec3 offset;
    MapManager* map = nullptr;
    bool inUpdate = false;
    float screenRatio = 0.0f;
    float targetRatio = 0.0f;
    float differenceInSize = 0.0f;
    Platform::Vec3 newPos;

    // Refits the main camera to the board as it is now. Without a board, a background or a
    // main camera it logs one warning and leaves the camera alone.
    // NOTE: the camera's z is the one it had before the first refit plus offset.z, so
    // refitting every frame does not walk the camera along z; a z set by others in between
    // becomes the new base.
    void UpdateValue();

protected:
    void Start() override;
    void Update() override;

private:
    void Warn(const char* text);

    std::optional<float> baseZ_;
    std::optional<float> writtenZ_;
    bool warned_ = false;
};

}  // namespace Orvel::MultiMap
