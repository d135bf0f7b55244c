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
// language, theme, sound and music volumes, the frame rate (applied at once, and when the
// scene is built), full screen where the frontend offers it, the consent question again and a
// link to the privacy policy.
Orvel::Core::SettingManager* SettingsScreen(InterfaceKit& kit, InterfaceParts& ui,
                                            Orvel::Game::ZoneControl::PlayerManager& playerManager,
                                            Orvel::Core::SoundSystem::SoundController& sounds);

}  // namespace ZoneControl::Scenes::Builders
