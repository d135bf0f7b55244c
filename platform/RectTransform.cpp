/*
 * Computes where interface elements land in the world or on the screen. Resolve climbs through the
 * layout parents to a root canvas or, lacking one, the bare screen, then builds each element's
 * placement from its parent's on the way back down. The rectangle and pivot queries read that
 * result, while SetScreenPosition runs the parent's mapping backwards. No placement is cached, so
 * a query follows the current positions, scales and anchors.
 */
#include "platform/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Screen.h"

namespace Platform {
namespace {

using Placement = RectTransform::Placement;
using Space = RectTransform::Space;

// The parent of elements with no layout parent: one unit is one pixel, and the origin is the
// lower-left corner rather than a pivot.
Placement ScreenPlacement() {
    const float width = static_cast<float>(Screen::width());
    const float height = static_cast<float>(Screen::height());
    return {{0.0f, 0.0f, width, height}, {0.0f, 0.0f}, {1.0f, 1.0f}};
}

// `inner` applied first, then `outer`.
Placement Compose(const Placement& outer, const Placement& inner) {
    // With outer offset 10 and scale 2, and inner offset 3 and scale 4, the result is offset 16
    // and scale 8; the point 1 goes to 7 and then 24, which is also 16 + 8 * 1.
    return {inner.local,
            outer.Map(inner.offset),
            {outer.scale.x * inner.scale.x, outer.scale.y * inner.scale.y}};
}

// The affine map a camera applies between world and screen, read off two points.
Placement CameraMap(const Camera& camera, bool worldToScreen) {
    auto map = [&](Vec2 point) {
        const Vec3 result = worldToScreen ? camera.WorldToScreenPoint({point.x, point.y, 0.0f})
                                          : camera.ScreenToWorldPoint({point.x, point.y, 0.0f});
        return Vec2{result.x, result.y};
    };
    // The image of the origin is the offset, and the distance to the image of (1, 1) is the scale
    // of each axis. This describes the camera only while its map has no rotation and the points
    // lie at z 0.
    const Vec2 origin = map({0.0f, 0.0f});
    const Vec2 unit = map({1.0f, 1.0f});
    return {{}, origin, {unit.x - origin.x, unit.y - origin.y}};
}

// A root canvas: canvas units with its pivot at the origin, mapped into the target space.
Placement RootCanvasPlacement(const Canvas& canvas, Space space) {
    const GameObject* object = canvas.gameObject();
    if (canvas.renderMode == Canvas::RenderMode::WorldSpace) {
        // A root has no parent rectangle to stretch in, so sizeDelta alone is its size and its
        // anchors are not read. Without a RectTransform the size is zero.
        const RectTransform* own = object->GetComponent<RectTransform>();
        const Vec2 size = own ? own->sizeDelta : Vec2{};
        const Vec2 pivot = own ? own->pivot : Vec2{0.5f, 0.5f};
        const Vec3 position = object->position();
        const Vec3 scale = object->lossyScale();
        const Placement world{{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y},
                              {position.x, position.y},
                              {scale.x, scale.y}};
        if (space == Space::World) {
            return world;
        }
        const Camera* camera = canvas.ProjectionCamera();
        return camera ? Compose(CameraMap(*camera, true), world) : world;
    }
    const float factor = canvas.scaleFactor();
    const float width = static_cast<float>(Screen::width());
    const float height = static_cast<float>(Screen::height());
    // On a 1920 by 1080 screen with factor 2 the local rectangle is 960 by 540 starting at (-480,
    // -270), and its lower-left corner maps to 960 + 2 * -480 = 0.
    const Placement screen{
        {-0.5f * width / factor, -0.5f * height / factor, width / factor, height / factor},
        {0.5f * width, 0.5f * height},
        {factor, factor}};
    if (space == Space::Screen) {
        return screen;
    }
    const Camera* camera = canvas.ProjectionCamera();
    return camera ? Compose(CameraMap(*camera, false), screen) : screen;
}

bool IsRootCanvasObject(const GameObject* object) {
    const Canvas* canvas = object->GetComponent<Canvas>();
    return canvas && canvas->isRootCanvas();
}

// The object whose rectangle this object's RectTransform is laid out in.
const GameObject* LayoutParent(const GameObject* object) {
    // Objects without a rectangle are passed over, so their own position and scale have no effect
    // on the elements below them.
    for (const GameObject* up = object->parent(); up; up = up->parent()) {
        if (up->GetComponent<RectTransform>() || IsRootCanvasObject(up)) {
            return up;
        }
    }
    return nullptr;
}

Placement PlacementOf(const GameObject* object, Space space) {
    // The canvas test comes first because a root canvas may have no RectTransform. Any other
    // object that LayoutParent returns has one, which the dereference below relies on.
    if (const Canvas* canvas = object->GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) {
        return RootCanvasPlacement(*canvas, space);
    }
    return object->GetComponent<RectTransform>()->Resolve(space);
}

Placement ParentPlacement(const GameObject* object, Space space) {
    const GameObject* parent = LayoutParent(object);
    return parent ? PlacementOf(parent, space) : ScreenPlacement();
}

// The anchor reference point of an element (where its pivot sits with anchoredPosition 0).
Vec2 AnchorReference(const RectTransform& element, const Rect& parent) {
    // For a parent starting at -50 with width 200, anchors 0.25 and 0.75 lie at 0 and 100, and a
    // pivot of 0.5 puts the reference at 50.
    const float minX = parent.x + element.anchorMin.x * parent.width;
    const float minY = parent.y + element.anchorMin.y * parent.height;
    const float maxX = parent.x + element.anchorMax.x * parent.width;
    const float maxY = parent.y + element.anchorMax.y * parent.height;
    return {minX + (maxX - minX) * element.pivot.x, minY + (maxY - minY) * element.pivot.y};
}

}  // namespace

Rect RectTransform::Placement::MappedRect() const {
    const Vec2 a = Map({local.x, local.y});
    const Vec2 b = Map({local.x + local.width, local.y + local.height});
    // A negative scale swaps the corners, so the smaller coordinate becomes the origin and the
    // size stays positive.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

Vec2 RectTransform::anchoredPosition() const {
    const Vec3 local = gameObject()->localPosition;
    return {local.x, local.y};
}

void RectTransform::anchoredPosition(Vec2 value) {
    gameObject()->localPosition.x = value.x;
    gameObject()->localPosition.y = value.y;
}

RectTransform::Placement RectTransform::Resolve(Space space) const {
    const GameObject* object = gameObject();
    if (IsRootCanvasObject(object)) {
        return RootCanvasPlacement(*object->GetComponent<Canvas>(), space);
    }
    const Placement parent = ParentPlacement(object, space);
    const Rect& area = parent.local;
    // Anchors 0 and 1 in a parent 800 wide stretch to 800; a sizeDelta of -20 then leaves 780, an
    // inset of 10 on each side when the pivot is centred and the anchored position is 0.
    const Vec2 stretched{(anchorMax.x - anchorMin.x) * area.width,
                         (anchorMax.y - anchorMin.y) * area.height};
    const Vec2 size{stretched.x + sizeDelta.x, stretched.y + sizeDelta.y};
    const Vec2 pivotInParent = AnchorReference(*this, area) + anchoredPosition();
    const Vec3 scale = object->localScale;
    // The element's own scale affects its contents but not its pivot, which is placed with the
    // parent's mapping alone.
    return {{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y},
            parent.Map(pivotInParent),
            {parent.scale.x * scale.x, parent.scale.y * scale.y}};
}

Rect RectTransform::rect() const {
    // Either space would do, since the space changes only the offset and scale, not the local
    // rectangle.
    return Resolve(Space::Screen).local;
}

Rect RectTransform::WorldRect() const {
    return Resolve(Space::World).MappedRect();
}

Rect RectTransform::ScreenRect() const {
    return Resolve(Space::Screen).MappedRect();
}

Vec2 RectTransform::WorldPivot() const {
    return Resolve(Space::World).offset;
}

Vec2 RectTransform::ScreenPosition() const {
    return Resolve(Space::Screen).offset;
}

void RectTransform::SetScreenPosition(Vec2 screen) {
    const GameObject* object = gameObject();
    if (IsRootCanvasObject(object)) {
        return;  // a root canvas is placed by its mode, not by its anchored position
    }
    const Placement parent = ParentPlacement(object, Space::Screen);
    // A zero scale flattens the parent, so no anchored position could reach the point; the element
    // stays where it is.
    if (parent.scale.x == 0.0f || parent.scale.y == 0.0f) {
        return;
    }
    // The inverse of Placement::Map. With parent offset 960 and scale 2, screen x 1160 is 100 in
    // the parent; the anchor reference is then taken off because anchoredPosition counts from it.
    const Vec2 inParent{(screen.x - parent.offset.x) / parent.scale.x,
                        (screen.y - parent.offset.y) / parent.scale.y};
    anchoredPosition(inParent - AnchorReference(*this, parent.local));
}

Canvas* RectTransform::canvas() const {
    return GetComponentInParent<Canvas>();
}

}  // namespace Platform
