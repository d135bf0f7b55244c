#pragma once

#include "core/States.h"

namespace Platform {
class Button;
}

namespace Orvel::ScreenSystem {
class BaseScreen;
}

namespace ZoneControl::Scenes::Builders {

// A press asks the state machine for `state`, after the press's other listeners.
void ActivatesState(Platform::Button* button, Orvel::Core::States state);

// A cancel (back) input on any element of the screen presses `button`.
void CancelsWith(Orvel::ScreenSystem::BaseScreen* screen, Platform::Button* button);

}  // namespace ZoneControl::Scenes::Builders
