/*
 * Checks the stored consent once at start and, if it is missing, schedules the delayed prompt.
 */
#include "core/ads/PolicyChecker.h"

#include "core/ads/AdsController.h"
#include "platform/CloneMap.h"

namespace Orvel::Core::AdsSystem {

void PolicyChecker::Start() {
    AdsController* controller = AdsController::instance();
    if (controller && !controller->check()) {
        StartSequence(ShowPolicy());
    }
}

Platform::Sequence PolicyChecker::ShowPolicy() {
    co_await Platform::Wait::Seconds{delay};
    // With useEvent the panel is left alone, even when one is set; listeners must show the prompt.
    if (useEvent) {
        onEnable.Invoke();
    } else if (policyPanel) {
        policyPanel->SetActive(true);
    }
}

void PolicyChecker::OnCloned(const Platform::CloneMap& map) {
    policyPanel = map.Remap(policyPanel);
}

}  // namespace Orvel::Core::AdsSystem
