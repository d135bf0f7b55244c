/*
 * Answers whether a screen point hits an interface element and which colour it is drawn in,
 * looking up the rectangle and the enclosing canvas groups anew on each call.
 */
#include "platform/Graphic.h"

#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"

namespace Platform {

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

Canvas* Graphic::canvas() const {
    return GetComponentInParent<Canvas>();
}

bool Graphic::Raycast(Vec2 screen) const {
    if (!raycastTarget || !isActiveAndEnabled() || destroying() || gameObject()->destroying()) {
        return false;
    }
    const RectTransform* area = rectTransform();
    // `area` is tested first because the last check is called through it; an element without a
    // RectTransform is not hit.
    return area && CanvasGroup::AllowsRaycasts(gameObject()) && area->ContainsScreenPoint(screen);
}

Color Graphic::DrawColor() const {
    Color drawn = color;
    drawn.a *= CanvasGroup::EffectiveAlpha(gameObject());
    return drawn;
}

}  // namespace Platform
