#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/EventHook.h"

namespace Orvel::Core::AdsSystem {

// A button that offers an advert. It registers with the advert broker when created; once the
// advert's outcome is known the broker invokes OnDone or OnFail of every button with its name.
class AdsButton : public Platform::Component {
public:
    std::string buttonName;
    Platform::EventHook<> action;  // what pressing it does (wired in the scene)
    Platform::EventHook<> OnDone;
    Platform::EventHook<> OnFail;

    // Remembers this button as the last activated one, then runs `action`.
    void Activate();

protected:
    void Awake() override;
};

}  // namespace Orvel::Core::AdsSystem
