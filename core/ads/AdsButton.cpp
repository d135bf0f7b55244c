/*
 * Links a scene button to the AdsShop instance: Awake registers it, and a press reports its name
 * before running the action.
 */
#include "core/ads/AdsButton.h"

#include "core/ads/AdsShop.h"
#include "platform/Log.h"

namespace Orvel::Core::AdsSystem {

void AdsButton::Awake() {
    if (AdsShop* broker = AdsShop::instance()) {
        broker->RegisterButton(this);
    } else {
        Platform::Log::Warning("AdsButton " + buttonName + ": there is no AdsShop in the scene");
    }
}

// Without a broker the action still runs.
void AdsButton::Activate() {
    if (AdsShop* broker = AdsShop::instance()) {
        broker->AdsButtonActivate(buttonName);
    }
    action.Invoke();
}

}  // namespace Orvel::Core::AdsSystem
