#include "core/ads/AdsChecker.h"

#include "platform/CloneMap.h"

namespace Orvel::Core::AdsSystem {

void AdsChecker::OnEnable() {
    if (checkWhenEnabled) {
        Check();
    }
}

void AdsChecker::Start() {
    if (checkOnStart) {
        Check();
    }
    if (autoCheck) {
        StartSequence(AutoCheck());
    }
}

void AdsChecker::Check() {
    onAdsUnavailable.Invoke();
}

Platform::Sequence AdsChecker::AutoCheck() {
    for (;;) {
        // NOTE: a step of zero or less checks once a frame rather than spinning in one frame.
        if (timeStepToSave > 0.0f) {
            co_await Platform::Wait::Seconds{timeStepToSave};
        } else {
            co_await Platform::Wait::Frame{};
        }
        Check();
    }
}

void AdsChecker::OnCloned(const Platform::CloneMap& map) {
    noAdsObject = map.Remap(noAdsObject.get());
    customObject = map.Remap(customObject.get());
}

}  // namespace Orvel::Core::AdsSystem
