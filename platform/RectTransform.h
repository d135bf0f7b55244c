#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace Platform {

class Canvas;

// The rectangle of an interface element, laid out in its parent's rectangle.
//
// The anchors are fractions of the parent rectangle (0,0 lower-left, 1,1 upper-right). With
// both anchors at one point the element has the size `sizeDelta`; with anchors apart it
// stretches between them and `sizeDelta` is added to the stretched size. `pivot` is the
// element's own reference point (fractions of its size); `anchoredPosition` is the pivot's
// offset from the anchor point, in the parent's units.
//
// The parent rectangle is that of the nearest ancestor with a RectTransform. A root canvas in
// a screen-space mode covers the whole screen in canvas units (screen pixels divided by the
// scale factor). The objects' local scale scales each element about its pivot.
//
// NOTE: `anchoredPosition` is stored in the object's local position (x, y), so moving the
// object's local position (a tween, a reset to the origin) moves the element.
class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100.0f, 100.0f};

    Vec2 anchoredPosition() const;
    void anchoredPosition(Vec2 value);

    // The element's own rectangle in its local units, with the pivot at the origin.
    Rect rect() const;
    // The rectangle in world space. For a screen-space overlay canvas the world is the screen.
    Rect WorldRect() const;
    // The rectangle in screen pixels (origin lower-left, y up).
    Rect ScreenRect() const;
    bool ContainsScreenPoint(Vec2 screen) const { return ScreenRect().Contains(screen); }

    // The pivot in world space and in screen pixels.
    Vec2 WorldPivot() const;
    Vec2 ScreenPosition() const;
    // Moves the element (through its anchored position) so its pivot lands on a screen point.
    void SetScreenPosition(Vec2 screen);

    // The nearest canvas on this object or above it; none outside every canvas.
    Canvas* canvas() const;

    // Where an element's local coordinates land in a target space: target = offset + scale * p.
    struct Placement {
        Rect local;  // the element's rectangle in its own units, pivot at the origin
        Vec2 offset;
        Vec2 scale{1.0f, 1.0f};

        Vec2 Map(Vec2 point) const {
            return {offset.x + scale.x * point.x, offset.y + scale.y * point.y};
        }
        Rect MappedRect() const;
    };
    enum class Space : std::int32_t { World = 0, Screen = 1 };
    Placement Resolve(Space space) const;
};

}  // namespace Platform
