#pragma once

#include "platform/Component.h"

namespace Orvel::Core::Tutorial {

// Reports an action to the tutorial; bound to buttons and hooks in the scene.
class TutorialAction : public Platform::Component {
public:
    // The default is never accepted, so an unset reporter does nothing.
    int actionID = -1;

    void Activate();
};

}  // namespace Orvel::Core::Tutorial
