/*
 * Keeps a button's text in step with the selection on the board and the language. It refreshes
 * every frame, but looks text up only when the gain or the language differs from the last pass.
 */
#include "scenes/PlaceLabel.h"

#include <string>
#include <vector>

#include "board/MapManager.h"
#include "core/localization/LocalizationManager.h"
#include "platform/Button.h"
#include "platform/CloneMap.h"
#include "platform/Text.h"

namespace ZoneControl::Scenes {

using Orvel::Core::LocalizationSystem::LocalizationManager;

void PlaceLabel::Refresh() {
    if (!label) {
        return;
    }
    Shown now;
    // A rectangle that may not go where it lies gains nothing: its count would read as a
    // promise.
    if (map && button && button->IsInteractable()) {
        now.gain = map->ShownSelectionGain();
    }
    now.language = static_cast<std::int32_t>(LocalizationManager::Language());
    // An empty `shown_` equals no value, so the first refresh gets past this check.
    if (shown_ == now) {
        return;
    }
    // Stored before the lookup: if that finds no text, the old label stays until the gain or
    // language changes.
    shown_ = now;
    const std::optional<std::string> text =
        now.gain ? LocalizationManager::TryLocalize(
                       "Match/ConfirmGain", std::vector<std::string>{std::to_string(*now.gain)})
                 : LocalizationManager::TryLocalize("Match/Confirm");
    if (text) {
        label->text = *text;
    }
}

void PlaceLabel::OnCloned(const Platform::CloneMap& map) {
    this->map = map.Remap(this->map);
    button = map.Remap(button);
    label = map.Remap(label);
    shown_.reset();
}

}  // namespace ZoneControl::Scenes
