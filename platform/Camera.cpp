/*
 * Converts between screen pixels and world units through coordinates that run from -1 to 1 across
 * the view, and picks the scene's main camera.
 */
#include "platform/Camera.h"

#include "platform/Scene.h"
#include "platform/Screen.h"

namespace Platform {

float Camera::aspect() const {
    return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

// With orthographicSize 5 on a 1000 x 500 screen, halfWidth is 10; pixel x 750 gives nx 0.5, so
// the point lies 5 units right of the camera. z passes through unchanged.
Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const Vec3 origin = gameObject() ? gameObject()->position() : Vec3{};
    const float halfHeight = orthographicSize;
    const float halfWidth = orthographicSize * aspect();
    const float nx = screen.x / static_cast<float>(Screen::width()) * 2.0f - 1.0f;
    const float ny = screen.y / static_cast<float>(Screen::height()) * 2.0f - 1.0f;
    return {origin.x + nx * halfWidth, origin.y + ny * halfHeight, screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec3 origin = gameObject() ? gameObject()->position() : Vec3{};
    const float halfHeight = orthographicSize;
    const float halfWidth = orthographicSize * aspect();
    // A zero-sized view would divide by zero; 0 maps the point to the screen centre instead.
    const float nx = halfWidth == 0.0f ? 0.0f : (world.x - origin.x) / halfWidth;
    const float ny = halfHeight == 0.0f ? 0.0f : (world.y - origin.y) / halfHeight;
    return {(nx + 1.0f) * 0.5f * static_cast<float>(Screen::width()),
            (ny + 1.0f) * 0.5f * static_cast<float>(Screen::height()), world.z};
}

Camera* Camera::main() {
    Scene* scene = Scene::Active();
    if (!scene) {
        return nullptr;
    }
    // A tagged object without a Camera falls through to the scene-wide search.
    if (GameObject* tagged = scene->FindWithTag("MainCamera")) {
        if (Camera* camera = tagged->GetComponent<Camera>()) {
            return camera;
        }
    }
    return scene->FindFirst<Camera>();
}

}  // namespace Platform
