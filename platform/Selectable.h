#pragma once

#include "platform/Component.h"
#include "platform/PointerHandlers.h"

namespace Platform {

// An interface control that the player can use: it can be switched off (`interactable`), it
// follows the enclosing canvas groups, it becomes the EventSystem's selection when pressed,
// and it knows whether a pointer is over it or holding it (for the look of the control).
class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
public:
    Selectable() = default;
    // A copy keeps the settings, not the pointer state.
    Selectable(const Selectable& other) : Component(other), interactable(other.interactable) {}

    bool interactable = true;

    // `interactable` and every enclosing canvas group allows interaction.
    bool IsInteractable() const;
    // Usable now: interactable, enabled and on an active object.
    bool IsUsable() const { return isActiveAndEnabled() && IsInteractable(); }

    // Makes this the EventSystem's selected object.
    void Select();

    bool highlighted() const { return pointerInside_; }
    bool pressed() const { return pointerDown_ && pointerInside_; }

    void OnPointerEnter(const PointerEventData& eventData) override;
    void OnPointerExit(const PointerEventData& eventData) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;

protected:
    void OnDisable() override;

private:
    bool pointerInside_ = false;
    bool pointerDown_ = false;
};

}  // namespace Platform
