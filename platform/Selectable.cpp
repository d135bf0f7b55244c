/*
 * Keeps the hover and press flags of a control from its pointer events, and makes a usable control
 * the selection when pressed.
 */
#include "platform/Selectable.h"

#include "platform/CanvasGroup.h"
#include "platform/EventSystem.h"

namespace Platform {

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::AllowsInteraction(gameObject());
}

void Selectable::Select() {
    if (EventSystem* events = EventSystem::current()) {
        events->SetSelectedGameObject(gameObject());
    }
}

void Selectable::OnPointerEnter(const PointerEventData& /*eventData*/) {
    pointerInside_ = true;
}

void Selectable::OnPointerExit(const PointerEventData& /*eventData*/) {
    pointerInside_ = false;
}

void Selectable::OnPointerDown(PointerEventData& /*eventData*/) {
    // A press on an unusable control leaves both the flag and the selection as they were.
    if (!IsUsable()) {
        return;
    }
    pointerDown_ = true;
    Select();
}

void Selectable::OnPointerUp(const PointerEventData& /*eventData*/) {
    pointerDown_ = false;
}

// Without this a control enabled again could still show an old hover or press.
void Selectable::OnDisable() {
    pointerInside_ = false;
    pointerDown_ = false;
}

}  // namespace Platform
