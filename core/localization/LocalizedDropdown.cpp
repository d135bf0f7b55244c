/*
 * Writes translated texts into a drop-down's options, pairing keys and options by position. Start
 * fills them once and then subscribes, because the event reports only later changes. OnDestroy
 * ends the subscription, whose listener holds a bare `this`.
 */
#include "core/localization/LocalizedDropdown.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "core/localization/LocalizationManager.h"
#include "platform/Dropdown.h"
#include "platform/Log.h"

namespace Orvel::Core::LocalizationSystem {

void LocalizedDropdown::Start() {
    Localize();
    localizationChanged_.Add(LocalizationManager::LocalizationChanged(), [this] { Localize(); });
}

void LocalizedDropdown::OnDestroy() {
    localizationChanged_.Remove();
}

void LocalizedDropdown::Localize() {
    Platform::Dropdown* dropdown = GetComponent<Platform::Dropdown>();
    if (dropdown == nullptr) {
        Platform::Log::Warning("No Dropdown for the LocalizedDropdown component on " + name());
        return;
    }
    // The shorter list sets the limit: 5 keys for 3 options give 3, with a warning, while 3 keys
    // for 5 options leave the last two options untouched.
    const std::size_t count = std::min(LocalizationKeys.size(), dropdown->options.size());
    if (LocalizationKeys.size() > count) {
        Platform::Log::Warning("LocalizedDropdown on " + name() + " has " +
                               std::to_string(LocalizationKeys.size()) + " keys for " +
                               std::to_string(dropdown->options.size()) + " options");
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (std::optional<std::string> localized =
                LocalizationManager::TryLocalize(LocalizationKeys[i])) {
            dropdown->options[i].text = std::move(*localized);
        }
    }
    // The caption shows the chosen option's text, which may just have changed.
    dropdown->RefreshShownValue();
}

}  // namespace Orvel::Core::LocalizationSystem
