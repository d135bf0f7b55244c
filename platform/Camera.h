#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace Platform {

// An orthographic camera looking at the world from its object's position. It shows
// 2 x orthographicSize world units from bottom to top and aspect times that across.
class Camera : public Component {
public:
    float orthographicSize = 5.0f;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    // Drawing order among cameras: lower first.
    float depth = 0.0f;

    // Width over height of the screen it draws on.
    float aspect() const;

    // Screen pixels (origin lower-left, y up) to world, and back.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;

    // The camera tagged "MainCamera", else the first enabled one.
    static Camera* main();
};

}  // namespace Platform
