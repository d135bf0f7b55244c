/*
 * Passes the accept tap to the advert controller, or does nothing without one.
 */
#include "core/ads/PolicyButton.h"

#include "core/ads/AdsController.h"

namespace Orvel::Core::AdsSystem {

void PolicyButton::Accept() {
    if (AdsController* controller = AdsController::instance()) {
        controller->AcceptGdprButton();
    }
}

}  // namespace Orvel::Core::AdsSystem
