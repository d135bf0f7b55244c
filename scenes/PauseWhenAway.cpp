#include "scenes/PauseWhenAway.h"

#include "core/State.h"
#include "core/StateManager.h"
#include "core/States.h"
#include "platform/CloneMap.h"

namespace ZoneControl::Scenes {

using Orvel::Core::States;

void PauseWhenAway::OnApplicationPause(bool paused) {
    // Only a match in play: a paused one stays as it is, and the menu has nothing to stop.
    if (!paused || !states || !states->currentState ||
        states->currentState->state != States::Game) {
        return;
    }
    states->ChangeState(States::Pause);
}

void PauseWhenAway::OnCloned(const Platform::CloneMap& map) {
    states = map.Remap(states);
}

}  // namespace ZoneControl::Scenes
