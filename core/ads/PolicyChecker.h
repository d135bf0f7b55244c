#pragma once

#include "platform/Component.h"
#include "platform/EventHook.h"

namespace Orvel::Core::AdsSystem {

// Asks for consent on every start until it has been given: after `delay` seconds of game time
// it activates the policy panel, or fires `onEnable` instead with `useEvent`.
class PolicyChecker : public Platform::Component {
public:
    Platform::GameObject* policyPanel = nullptr;
    float delay = 0.0f;
    bool useEvent = false;
    Platform::EventHook<> onEnable;

protected:
    void Start() override;
    void OnCloned(const Platform::CloneMap& map) override;

private:
    Platform::Sequence ShowPolicy();
};

}  // namespace Orvel::Core::AdsSystem
