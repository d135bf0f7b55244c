#include "match/GameConfigSelector.h"

#include "board/MapManager.h"
#include "match/LocationSelectPanel.h"
#include "match/PlayerManager.h"
#include "match/PlayerTemplateSelector.h"
#include "match/SliderTextMapSize.h"
#include "match/SliderTextValue.h"
#include "platform/CloneMap.h"
#include "platform/Slider.h"

namespace Orvel::Game::ZoneControl {

namespace {

template <class SliderText>
void Show(SliderText* control, int value) {
    if (!control) {
        return;
    }
    if (control->slider) {
        control->slider->value(static_cast<float>(value));
    }
    control->Refresh();
}

// Slider values are whole counts and indexes: the fraction is dropped.
template <class SliderText>
bool Read(const SliderText* control, int& value) {
    if (!control || !control->slider) {
        return false;
    }
    value = static_cast<int>(control->slider->value());
    return true;
}

}  // namespace

void GameConfigSelector::SetConfig(int idMapSize, int idTotal, int idSplit,
                                   const std::vector<const PlayerTemplate*>& playerTemplates,
                                   const std::vector<int>& places) {
    Show(mapSizeSlider, idMapSize);
    Show(totalSlider, idTotal);
    Show(splitSlider, idSplit);
    if (playerTemplateSelector) {
        playerTemplateSelector->SetPlayetTemplates(playerTemplates);
    }
    if (locationSelectPanel) {
        locationSelectPanel->SetPlaces(places);
    }
}

void GameConfigSelector::ApplyConfig() {
    int value = 0;
    if (mapManager && Read(mapSizeSlider, value)) {
        mapManager->SetMapSize(value);
    }
    if (!playerManager) {
        return;
    }
    if (Read(totalSlider, value)) {
        playerManager->savedTotal(value);
    }
    if (Read(splitSlider, value)) {
        playerManager->savedSplit(value);
    }
    if (playerTemplateSelector) {
        const std::vector<const PlayerTemplate*> templates =
            playerTemplateSelector->GetPlayerTemplates();
        playerManager->playerTemplatesPresets = templates;
        playerManager->savedPlayerTemplates(templates);
    }
    if (locationSelectPanel) {
        const std::vector<int> places = locationSelectPanel->GetPlaces();
        playerManager->playerPlaces = places;
        playerManager->savedPlayerPlaces(places);
    }
}

void GameConfigSelector::OnCloned(const Platform::CloneMap& map) {
    mapManager = map.Remap(mapManager);
    playerManager = map.Remap(playerManager);
    mapSizeSlider = map.Remap(mapSizeSlider);
    totalSlider = map.Remap(totalSlider);
    splitSlider = map.Remap(splitSlider);
    playerTemplateSelector = map.Remap(playerTemplateSelector);
    locationSelectPanel = map.Remap(locationSelectPanel);
}

}  // namespace Orvel::Game::ZoneControl
