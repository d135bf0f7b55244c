#pragma once

#include "platform/Component.h"

namespace Orvel::Core {

// Lets buttons and hooks of separately authored scene pieces reach the core game manager.
class GameManagerAccess : public Platform::Component {
public:
    void Pause();
    // NOTE: starts the countdown and then restarts the clock at once, so game time runs
    // during a countdown started here.
    void UnPause();
};

}  // namespace Orvel::Core
