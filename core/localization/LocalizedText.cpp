/*
 * Puts one translated text on the Text component of the same object, first from Start and then on
 * each LocalizationChanged event. The listener holds a bare `this`, so OnDestroy must end the
 * subscription.
 */
#include "core/localization/LocalizedText.h"

#include <optional>
#include <utility>

#include "core/localization/LocalizationManager.h"
#include "platform/Log.h"
#include "platform/Text.h"

namespace Orvel::Core::LocalizationSystem {

void LocalizedText::Start() {
    Localize();
    localizationChanged_.Add(LocalizationManager::LocalizationChanged(), [this] { Localize(); });
}

void LocalizedText::OnDestroy() {
    localizationChanged_.Remove();
}

void LocalizedText::Localize() {
    // Looked up on each call, so no pointer to the Text is kept between language changes.
    Platform::Text* text = GetComponent<Platform::Text>();
    if (text == nullptr) {
        Platform::Log::Warning("No Text for the LocalizedText component on " + name());
        return;
    }
    if (std::optional<std::string> localized = LocalizationManager::TryLocalize(LocalizationKey)) {
        text->text = std::move(*localized);
    }
}

}  // namespace Orvel::Core::LocalizationSystem
