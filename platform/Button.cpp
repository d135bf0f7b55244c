/*
 * Sends pointer clicks through Press, so taps and calls from code share one usability check.
 */
#include "platform/Button.h"

namespace Platform {

void Button::Press() {
    if (!IsUsable()) {
        return;
    }
    onClick.Invoke();
}

void Button::OnPointerClick(const PointerEventData& /*eventData*/) {
    Press();
}

}  // namespace Platform
