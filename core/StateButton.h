#pragma once

#include "core/States.h"
#include "platform/Component.h"

namespace Orvel::Core {

// Lets a button or a hook of the scene ask the state machine for a state.
class StateButton : public Platform::Component {
public:
    States state = States::none;

    // A full change of state.
    void Activate();
    // A silent change of state.
    void Set();
};

}  // namespace Orvel::Core
