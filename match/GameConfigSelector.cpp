/*
 * Moves a match configuration between the screen's controls and the objects that keep it.
 * SetConfig pushes given values into the sliders, the template selector and the corner panel;
 * ApplyConfig goes the other way and hands what the controls show to the map manager, the player
 * manager and the stored settings. Bot levels and rule variants are held in this object's own
 * fields, and a change to them fires onChoicesChanged. A linked object that is null has its part
 * skipped.
 */
#include "match/GameConfigSelector.h"

#include "board/MapManager.h"
#include "match/LocationSelectPanel.h"
#include "match/MatchSettings.h"
#include "match/PlayerManager.h"
#include "match/PlayerTemplateSelector.h"
#include "match/SliderTextMapSize.h"
#include "match/SliderTextValue.h"
#include "platform/CloneMap.h"
#include "platform/Slider.h"

namespace Orvel::Game::ZoneControl {

namespace {

// Refresh comes after the slider has its new value, and it runs even for a control without a
// slider.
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
    // On false `value` keeps what it held. ApplyConfig shares one variable among three sliders, so
    // it must test the result or a missing slider would pass on the previous one's number.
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
    // Comes before the player manager test, so the map size is applied even on a screen without a
    // player manager.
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
    playerManager->botLevels.assign(botLevels.begin(), botLevels.end());
    ::ZoneControl::Model::MatchRules current = playerManager->currentConfig.Rules();
    // Copies just the flags listed in kVariants; the other members of the match's current rules
    // keep their values.
    for (bool ::ZoneControl::Model::MatchRules::*flag : MatchSettings::kVariants) {
        current.*flag = rules.*flag;
    }
    playerManager->currentConfig.SetRules(current);
    const MatchSettings stored(playerManager->playerTemplates, playerManager->base_total,
                               playerManager->base_split);
    stored.savedBotLevels(playerManager->botLevels);
    stored.savedRules(current);
}

void GameConfigSelector::ShowStoredChoices() {
    if (!playerManager) {
        return;
    }
    const MatchSettings stored(playerManager->playerTemplates, playerManager->base_total,
                               playerManager->base_split);
    SetChoices(stored.savedBotLevels(), stored.savedRules());
}

void GameConfigSelector::SetChoices(const std::vector<::ZoneControl::Model::BotLevel>& levels,
                                    const ::ZoneControl::Model::MatchRules& variants) {
    // Slots beyond the end of a short list fall back to Easy: {Hard, Normal} gives Hard, Normal,
    // Easy, Easy. Surplus levels are ignored.
    botLevels.fill(::ZoneControl::Model::BotLevel::Easy);
    for (std::size_t i = 0; i < levels.size() && i < botLevels.size(); ++i) {
        botLevels[i] = levels[i];
    }
    for (bool ::ZoneControl::Model::MatchRules::*flag : MatchSettings::kVariants) {
        rules.*flag = variants.*flag;
    }
    onChoicesChanged.Invoke();
}

void GameConfigSelector::StepLevel(int slot) {
    using ::ZoneControl::Model::BotLevel;
    // A slot outside the array changes nothing and fires no event.
    if (slot < 0 || static_cast<std::size_t>(slot) >= botLevels.size()) {
        return;
    }
    BotLevel& level = botLevels[static_cast<std::size_t>(slot)];
    level = level == BotLevel::Easy     ? BotLevel::Normal
            : level == BotLevel::Normal ? BotLevel::Hard
                                        : BotLevel::Easy;
    onChoicesChanged.Invoke();
}

// `flag` must point to a member. A flag that is not in kVariants changes here but is not passed on
// by ApplyConfig. The event fires even when the value stays the same.
void GameConfigSelector::SetVariant(bool ::ZoneControl::Model::MatchRules::*flag, bool on) {
    rules.*flag = on;
    onChoicesChanged.Invoke();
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
