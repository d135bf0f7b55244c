/*
 * Applies the current language once in Awake, then again on each language change from Start until
 * OnDestroy. Derived kinds override SetLocalized and open it with HasKey and HasTarget, which log
 * a warning and return false when there is nothing to look up or nowhere to put it.
 */
#include "core/localization/UILang.h"

#include "core/localization/LocalizationManager.h"
#include "platform/Log.h"

namespace Orvel::Core::LocalizationSystem {

void UILang::SetLocalized(LanguageCode /*code*/) {}

void UILang::Awake() {
    SetLocalized(LocalizationManager::Language());
}

void UILang::Start() {
    // The callback holds a bare `this`, so OnDestroy has to drop the subscription.
    onChangedLanguage_.Add(LocalizationManager::OnChangedLanguage(),
                           [this](LanguageCode code) { SetLocalized(code); });
}

void UILang::OnDestroy() {
    onChangedLanguage_.Remove();
}

bool UILang::HasKey(std::string_view kind) const {
    if (!key.empty()) {
        return true;
    }
    Platform::Log::Warning("Key in the " + std::string(kind) + " component on " + name() +
                           " is null or empty");
    return false;
}

bool UILang::HasTarget(const void* target, std::string_view kind,
                       std::string_view targetType) const {
    if (target != nullptr) {
        return true;
    }
    Platform::Log::Warning("No " + std::string(targetType) + " for the " + std::string(kind) +
                           " component on " + name());
    return false;
}

}  // namespace Orvel::Core::LocalizationSystem
