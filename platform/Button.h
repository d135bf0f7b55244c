#pragma once

#include "platform/EventHook.h"
#include "platform/Selectable.h"

namespace Platform {

// A control that runs `onClick` when tapped: pressed and released over it.
class Button : public Selectable, public IPointerClickHandler {
public:
    EventHook<> onClick;

    // A tap from code (scripts and tests): runs `onClick` unless the button is not usable
    // (not interactable, disabled or on an inactive object).
    void Press();

    void OnPointerClick(const PointerEventData& eventData) override;
};

}  // namespace Platform
