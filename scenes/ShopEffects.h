#pragma once

namespace Platform {
class Scene;
}

namespace Orvel::Core::ThemeSystem {
class ThemeManager;
}

namespace Orvel::Game::ZoneControl {
class DiceManager;
class PlayerManager;
class PlayerTemplateList;
}  // namespace Orvel::Game::ZoneControl

namespace ZoneControl::Scenes {
class SceneAssets;
}

namespace ZoneControl::Scenes::Builders {

struct SpriteSource;

// What the shop's items change, wherever the game uses them.

// Only owned themes take part in the settings' stepping. A stored theme that is not owned reads
// as the first, with one warning, unless it is one that was free before the shop: that one
// becomes bought, with one info line.
void FollowOwnedThemes(Orvel::Core::ThemeSystem::ThemeManager& themes);

// The stored dice set on every die, showing at once; a set not owned reads as the classic one.
void UseStoredDiceSet(Orvel::Game::ZoneControl::DiceManager& dice);
int StoredDiceSet();

// The shop's looks join the player template catalogue after the free ones; the
// configuration's picker offers, and random draws give, only those owned.
void AddShopLooks(SceneAssets& assets, const SpriteSource& sprites,
                  Orvel::Game::ZoneControl::PlayerManager& players);
void OfferOwnedLooks(Orvel::Game::ZoneControl::PlayerTemplateList& picker,
                     Orvel::Game::ZoneControl::PlayerManager& players);

}  // namespace ZoneControl::Scenes::Builders
