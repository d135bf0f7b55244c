#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace Platform {

class Canvas;
class RectTransform;

// An interface element that is drawn in its RectTransform's rectangle and, with
// `raycastTarget`, catches pointer hits there. Only graphics under an active canvas are drawn
// and hit.
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    Canvas* canvas() const;

    // True when a pointer at this screen point hits the element: it is shown, a raycast
    // target, not behind a group that lets hits through, and the point is inside its rect.
    virtual bool Raycast(Vec2 screen) const;

    // The colour to draw: `color` with the alpha of the enclosing canvas groups applied.
    Color DrawColor() const;
};

}  // namespace Platform
