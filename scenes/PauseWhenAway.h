#pragma once

#include "platform/ApplicationPause.h"

namespace Orvel::Core {
class StateManager;
}

namespace ZoneControl::Scenes {

// A running match pauses when the game goes out of sight (a minimised window, a hidden tab, a
// phone's screen turned off), as the pause button would pause it: the player comes back to
// the pause, not to a match that went on or to turns missed. Coming back leaves the pause up.
class PauseWhenAway : public Platform::ApplicationPauseListener {
public:
    Orvel::Core::StateManager* states = nullptr;

    void OnApplicationPause(bool paused) override;

protected:
    void OnCloned(const Platform::CloneMap& map) override;
};

}  // namespace ZoneControl::Scenes
