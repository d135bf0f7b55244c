#pragma once

#include "platform/Component.h"

namespace Orvel::Core::AdsSystem {

// The policy panel's accept button; its tap is wired to Accept in the scene.
class PolicyButton : public Platform::Component {
public:
    // Stores the consent through the advert controller, which is created if there is none.
    void Accept();
};

}  // namespace Orvel::Core::AdsSystem
