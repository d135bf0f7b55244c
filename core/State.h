#pragma once

#include <string>

#include "core/AdsConfig.h"
#include "core/States.h"
#include "platform/EventHook.h"

namespace Orvel::ScreenSystem {
class BaseScreen;
}

namespace Orvel::Core {

class StateComponent;

// One state of the game, authored in the scene: its screen, what runs on entering and on
// leaving it, and the advert rule of leaving it.
class State {
public:
    std::string name;
    std::string dectription;
    States state = States::none;
    ScreenSystem::BaseScreen* panel = nullptr;
    Platform::EventHook<> onStart;
    Platform::EventHook<> onComplete;
    AdsConfig adsConfig;

private:
    friend class StateComponent;
    StateComponent* behaviour = nullptr;  // read by nothing
};

}  // namespace Orvel::Core
