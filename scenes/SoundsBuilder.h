#pragma once

namespace Platform {
class Scene;
}

namespace Orvel::Core::SoundSystem {
class SoundController;
}

namespace ZoneControl::Scenes::Builders {

// One sound controller plays every keyed sound of the game as a one-shot on its own source,
// and the menu's and the match's music ("MenuMusic", "MatchMusic") looping on a source each.
Orvel::Core::SoundSystem::SoundController* Sounds(Platform::Scene& scene);

}  // namespace ZoneControl::Scenes::Builders
