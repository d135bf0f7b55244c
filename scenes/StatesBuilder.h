#pragma once

namespace Platform {
class Scene;
}

namespace Orvel::Core {
class StateManager;
}

namespace Orvel::Core::SoundSystem {
class SoundController;
}

namespace ZoneControl::Scenes {
class MatchFlow;
}

namespace ZoneControl::Scenes::Builders {

struct InterfaceParts;

// The state machine's object, starting at the main menu; its states come later.
Orvel::Core::StateManager* StateMachine(Platform::Scene& scene);

// The game's states. Only the pause has a screen of its own: the full-screen states show
// theirs from their start hooks, which keeps a state's show from waiting on the hide of the
// one left.
void GameStates(Platform::Scene& scene, Orvel::Core::StateManager& states, InterfaceParts& ui,
                MatchFlow& flow, Orvel::Core::SoundSystem::SoundController& sounds);

}  // namespace ZoneControl::Scenes::Builders
