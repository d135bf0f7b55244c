/*
 * Shows one of two sprites and fires the matching event; Start applies the authored state, so one
 * event also fires at startup.
 */
#include "core/ui/ButtonToggle.h"

#include "platform/Image.h"

namespace Orvel::Core::UIControls {

// The cached image is left out, so a copy looks up its own in Start.
ButtonToggle::ButtonToggle(const ButtonToggle& other)
    : Platform::Component(other),
      on(other.on),
      off(other.off),
      active(other.active),
      eventOn(other.eventOn),
      eventOff(other.eventOff) {}

void ButtonToggle::Start() {
    image = GetComponent<Platform::Image>();
    SwitchTo(active);
}

void ButtonToggle::SwitchTo(bool state) {
    if (image) {
        image->sprite = state ? on : off;
    }
    if (state) {
        eventOn.Invoke();
    } else {
        eventOff.Invoke();
    }
}

void ButtonToggle::Switch() {
    active = !active;
    SwitchTo(active);
}

}  // namespace Orvel::Core::UIControls
