#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace Orvel::MultiMap {

// Keeps a view designed at a reference resolution on any screen: the main camera keeps the
// designed width of the view (or its height), and can shift so that one edge of the designed
// view stays in place. The designed view is the camera as it is on the first frame.
class ScalableCamera : public Platform::Component {
public:
    bool adaptInUpdate = false;
    bool maintainWidth = true;
    // 0: no shift; 1: the top (or right) edge stays; -1: the bottom (or left) edge stays.
    int adaptPosition = 0;
    float referenceWidth = 1080.0f;
    float referenceHeight = 1920.0f;
    float defaultWidth = 0.0f;
    float defaultHeight = 0.0f;
    Platform::Vec3 CameraPos;

    // Refits the main camera to the current screen from the recorded designed view.
    void Adapt();

protected:
    void Start() override;
    void Update() override;

private:
    bool recorded_ = false;
};

}  // namespace Orvel::MultiMap
