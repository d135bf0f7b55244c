#pragma once

#include <array>
#include <vector>

#include "model/BotLevel.h"
#include "model/MatchRules.h"
#include "platform/Component.h"
#include "platform/EventHook.h"

namespace Orvel::MultiMap {
class MapManager;
}

namespace Orvel::Game::ZoneControl {

class LocationSelectPanel;
class PlayerManager;
class PlayerTemplateSelector;
class SliderTextMapSize;
class SliderTextValue;
struct PlayerTemplate;

// The configuration screen: shows a stored configuration and stores the one shown.
class GameConfigSelector : public Platform::Component {
public:
    MultiMap::MapManager* mapManager = nullptr;
    PlayerManager* playerManager = nullptr;
    SliderTextMapSize* mapSizeSlider = nullptr;
    SliderTextValue* totalSlider = nullptr;  // number of taking-part players
    SliderTextValue* splitSlider = nullptr;  // number of humans among them
    PlayerTemplateSelector* playerTemplateSelector = nullptr;
    LocationSelectPanel* locationSelectPanel = nullptr;

    // The counts go first, so the slots and icons they show are the ones dealt to.
    void SetConfig(int idMapSize, int idTotal, int idSplit,
                   const std::vector<const PlayerTemplate*>& playerTemplates,
                   const std::vector<int>& places);
    // Records the choice in the board and the player manager; starts nothing.
    void ApplyConfig();

    // The bot level of each slot and the rule variants shown (only the variants' flags of
    // `rules` are read). ApplyConfig hands them to the player manager and the store too.
    using BotLevels = std::array<::ZoneControl::Model::BotLevel, 4>;
    BotLevels botLevels{};
    ::ZoneControl::Model::MatchRules rules;
    // After the levels or the variants shown changed, so their controls show them.
    Platform::EventHook<> onChoicesChanged;
    // The stored levels and variants (a damaged stored value: the default, one warning).
    void ShowStoredChoices();
    void SetChoices(const std::vector<::ZoneControl::Model::BotLevel>& levels,
                    const ::ZoneControl::Model::MatchRules& variants);
    // Easy, Normal, Hard, then Easy again.
    void StepLevel(int slot);
    void SetVariant(bool ::ZoneControl::Model::MatchRules::*flag, bool on);

protected:
    void OnCloned(const Platform::CloneMap& map) override;
};

}  // namespace Orvel::Game::ZoneControl
