/*
 * Works out how canvases scale, which camera projects them and in what order their graphics are
 * drawn. GraphicsInDrawOrder sorts the scene's root canvases and has each one append its graphics
 * to a shared list by walking its object tree. Nested canvases are left out of the roots, since
 * the walk from their outer canvas already reaches their graphics.
 */
#include "platform/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/Camera.h"
#include "platform/CloneMap.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/Scene.h"
#include "platform/Screen.h"

namespace Platform {
namespace {

// Depth first, parents before children, so a child is drawn over its parent. An inactive or dying
// object cuts off its whole subtree.
void Collect(const GameObject* object, std::vector<Graphic*>& graphics) {
    if (!object->activeInHierarchy() || object->destroying()) {
        return;
    }
    // This check needs a pass of its own: a disabled canvas must also hide graphics that come
    // before it in the component list.
    for (const auto& component : object->components()) {
        if (component->destroying()) {
            continue;
        }
        // A disabled nested canvas hides everything below it.
        if (auto* canvas = dynamic_cast<const Canvas*>(component.get());
            canvas && !canvas->enabled()) {
            return;
        }
    }
    for (const auto& component : object->components()) {
        if (auto* graphic = dynamic_cast<Graphic*>(component.get());
            graphic && graphic->enabled() && !graphic->destroying()) {
            graphics.push_back(graphic);
        }
    }
    for (const GameObject* child : object->children()) {
        Collect(child, graphics);
    }
}

}  // namespace

float Canvas::scaleFactor() const {
    if (uiScaleMode == ScaleMode::ScaleWithScreenSize && referenceResolution.x > 0.0f &&
        referenceResolution.y > 0.0f) {
        // Blend the width and height ratios in log space, so that matching halfway between a
        // screen twice as wide and one half as high gives a factor of 1.
        const float widthRatio = static_cast<float>(Screen::width()) / referenceResolution.x;
        const float heightRatio = static_cast<float>(Screen::height()) / referenceResolution.y;
        const float match = Clamp01(matchWidthOrHeight);
        // A 540 x 1920 screen against a 1080 x 1920 reference has ratios 0.5 and 1: match 0 gives
        // 0.5, match 1 gives 1, and match 0.5 gives 2^-0.5, about 0.71.
        const float logScale =
            std::log2(widthRatio) + (std::log2(heightRatio) - std::log2(widthRatio)) * match;
        return std::exp2(logScale);
    }
    return scaleFactor_;
}

void Canvas::scaleFactor(float value) {
    // A zero, negative or NaN factor would make the canvas infinitely large.
    if (value > 0.0f && std::isfinite(value)) {
        scaleFactor_ = value;
    }
}

bool Canvas::isRootCanvas() const {
    const GameObject* object = gameObject();
    for (const GameObject* up = object ? object->parent() : nullptr; up; up = up->parent()) {
        if (up->GetComponent<Canvas>()) {
            return false;
        }
    }
    return true;
}

Canvas* Canvas::rootCanvas() const {
    // Starts from this canvas, so one without a canvas above it is its own root. The loop runs to
    // the top without stopping early, so the outermost canvas wins.
    Canvas* root = const_cast<Canvas*>(this);
    const GameObject* object = gameObject();
    for (const GameObject* up = object ? object->parent() : nullptr; up; up = up->parent()) {
        if (Canvas* canvas = up->GetComponent<Canvas>()) {
            root = canvas;
        }
    }
    return root;
}

Camera* Canvas::ProjectionCamera() const {
    switch (renderMode) {
        case RenderMode::ScreenSpaceOverlay:
            return nullptr;
        case RenderMode::ScreenSpaceCamera:
            // May be null; the sort below then treats the canvas as an overlay.
            return worldCamera;
        case RenderMode::WorldSpace:
            return worldCamera ? worldCamera : Camera::main();
    }
    return nullptr;
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder(const Scene& scene) {
    std::vector<Canvas*> roots = scene.FindAll<Canvas>();
    std::erase_if(roots, [](const Canvas* canvas) { return !canvas->isRootCanvas(); });
    // The sort must be stable: canvases of the same kind and sortingOrder keep the order in which
    // FindAll returned them.
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        // A world-space canvas has a null projection camera when the scene has none, so the mode
        // is tested too; otherwise it would be sorted among the overlays.
        const bool overlayA =
            a->ProjectionCamera() == nullptr && a->renderMode != RenderMode::WorldSpace;
        const bool overlayB =
            b->ProjectionCamera() == nullptr && b->renderMode != RenderMode::WorldSpace;
        if (overlayA != overlayB) {
            // When just one of the two is an overlay, a goes first exactly if b is that overlay.
            return overlayB;
        }
        return a->sortingOrder < b->sortingOrder;
    });
    return roots;
}

void Canvas::CollectGraphics(std::vector<Graphic*>& graphics) const {
    if (gameObject() && isActiveAndEnabled()) {
        Collect(gameObject(), graphics);
    }
}

std::vector<Graphic*> Canvas::GraphicsInDrawOrder(const Scene& scene) {
    std::vector<Graphic*> graphics;
    for (const Canvas* canvas : RootCanvasesInDrawOrder(scene)) {
        canvas->CollectGraphics(graphics);
    }
    return graphics;
}

void Canvas::OnCloned(const CloneMap& map) {
    // A camera inside the cloned hierarchy is swapped for its copy; one outside it stays shared
    // with the original.
    worldCamera = map.Remap(worldCamera);
}

}  // namespace Platform
