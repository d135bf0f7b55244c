#pragma once

#include "platform/Component.h"
#include "platform/EventHook.h"
#include "platform/Sequence.h"
#include "platform/WeakRef.h"

namespace Platform {
class GameObject;
}  // namespace Platform

namespace Orvel::Core::AdsSystem {

// Reports whether adverts are available, on its first frame, when enabled, on request and
// every few seconds. No advert network is linked, so adverts are never available: only
// onAdsUnavailable is ever invoked.
class AdsChecker : public Platform::Component {
public:
    bool debugBool = true;  // read by nothing
    Platform::EventHook<> onAdsAvailable;
    Platform::EventHook<> onAdsUnavailable;
    bool customCondition = true;                           // read by nothing
    Platform::WeakRef<Platform::GameObject> noAdsObject;   // read by nothing
    Platform::WeakRef<Platform::GameObject> customObject;  // read by nothing
    bool checkOnStart = false;
    bool checkWhenEnabled = false;
    bool autoCheck = false;
    // Seconds of game time between automatic checks.
    float timeStepToSave = 5.0f;

    void Check();
    bool check() const { return false; }

protected:
    void OnEnable() override;
    void Start() override;
    void OnCloned(const Platform::CloneMap& map) override;

private:
    Platform::Sequence AutoCheck();
};

}  // namespace Orvel::Core::AdsSystem
