#pragma once

namespace Orvel::Core {
class SettingManager;
}

namespace Orvel::Core::SoundSystem {
class SoundController;
}

namespace Orvel::Game::ZoneControl {
class PlayerManager;
}

namespace ZoneControl::Scenes::Builders {

class InterfaceKit;
struct InterfaceParts;

// The settings switches of the match: each shows its stored setting and changes it. Then the
// language, theme and sound volume, and the consent question again.
Orvel::Core::SettingManager* SettingsScreen(InterfaceKit& kit, InterfaceParts& ui,
                                            Orvel::Game::ZoneControl::PlayerManager& playerManager,
                                            Orvel::Core::SoundSystem::SoundController& sounds);

}  // namespace ZoneControl::Scenes::Builders
