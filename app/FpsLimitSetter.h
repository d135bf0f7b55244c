#pragma once

#include "platform/Component.h"

namespace Orvel::Core {

// Caps the frame rate; vertical synchronisation would override the cap, so it is turned off.
class FpsLimitSetter : public Platform::Component {
public:
    bool useLimit = false;
    int defaultLimit = 60;  // frames per second

    void SetFPSLimit(int count);
    void Set30() { SetFPSLimit(30); }
    void Set60() { SetFPSLimit(60); }
    void Set120() { SetFPSLimit(120); }

protected:
    void Awake() override;
};

}  // namespace Orvel::Core
