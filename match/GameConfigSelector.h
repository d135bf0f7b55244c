#pragma once

#include <vector>

#include "platform/Component.h"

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

protected:
    void OnCloned(const Platform::CloneMap& map) override;
};

}  // namespace Orvel::Game::ZoneControl
