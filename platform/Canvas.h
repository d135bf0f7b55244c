#pragma once

#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace Platform {

class Camera;
class Graphic;
class Scene;

// The root of a tree of interface elements and how it reaches the screen.
//
// Screen-space canvases cover the screen; one unit of the canvas is `scaleFactor()` screen
// pixels. In camera mode the canvas also lies in the world over `worldCamera`'s view, so its
// elements have world positions that the camera projects back to the screen (without a camera
// it is drawn as an overlay). A world-space canvas is a rectangle in the world, placed by its
// object's position and scale and sized by its RectTransform.
//
// Canvases nested in another canvas belong to the outer one: its mode, scale and order.
class Canvas : public Component {
public:
    enum class RenderMode : std::int32_t {
        ScreenSpaceOverlay = 0,
        ScreenSpaceCamera = 1,
        WorldSpace = 2,
    };
    // ConstantPixelSize keeps the scale factor as set; ScaleWithScreenSize derives it from the
    // screen size against `referenceResolution`.
    enum class ScaleMode : std::int32_t {
        ConstantPixelSize = 0,
        ScaleWithScreenSize = 1,
    };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Camera* worldCamera = nullptr;
    // Among root canvases of the same kind, higher orders are drawn later (on top).
    int sortingOrder = 0;

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    Vec2 referenceResolution{1080.0f, 1920.0f};
    // 0 scales with the screen width, 1 with its height, values between blend the two.
    float matchWidthOrHeight = 0.0f;

    // Screen pixels per canvas unit (always above 0). With ScaleWithScreenSize it follows the
    // current screen size; the setter then has no effect until the mode changes.
    float scaleFactor() const;
    void scaleFactor(float value);

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // The camera that projects a camera-mode or world-space canvas; none for an overlay.
    Camera* ProjectionCamera() const;

    // Active root canvases, first drawn first: world-space and camera canvases below
    // overlays, then by sortingOrder, then in creation order.
    static std::vector<Canvas*> RootCanvasesInDrawOrder(const Scene& scene);
    // Every enabled graphic on active objects under this canvas, in drawing order: an
    // object's graphics before its children's, earlier siblings before later ones.
    void CollectGraphics(std::vector<Graphic*>& graphics) const;
    // All graphics of the scene's canvases in drawing order; the last one is on top.
    static std::vector<Graphic*> GraphicsInDrawOrder(const Scene& scene);

protected:
    void OnCloned(const CloneMap& map) override;

private:
    float scaleFactor_ = 1.0f;
};

}  // namespace Platform
