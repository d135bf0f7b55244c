/*
 * Runs a widget's two update calls once on creation and again from hook callbacks, each through a
 * wrapper that turns a missing text into a log line. Subscribing waits until Start, and OnDestroy
 * drops both subscriptions because their callbacks capture this.
 */
#include "core/localization/Localizable.h"

#include "core/localization/KeyNotFoundError.h"
#include "core/localization/LocalizationManager.h"
#include "platform/Log.h"

namespace Orvel::Core::LocalizationSystem {

// Catches KeyNotFoundError alone; other exceptions pass through to the caller.
template <class Call>
void Localizable::Guarded(const char* operation, Call&& call) {
    try {
        call();
    } catch (const KeyNotFoundError& error) {
        Platform::Log::Error(std::string(operation) + " on " + name() + " (key \"" + key +
                             "\"): " + error.what());
    }
}

void Localizable::SetLocalized(LanguageCode /*code*/) {}

void Localizable::Localize() {}

void Localizable::Awake() {
    const LanguageCode current = LocalizationManager::Language();
    // Guarded separately, so a missing text thrown by SetLocalized still lets Localize run.
    Guarded("SetLocalized", [&] { SetLocalized(current); });
    Guarded("Localize", [&] { Localize(); });
}

void Localizable::Start() {
    localizationChanged_.Add(LocalizationManager::LocalizationChanged(),
                             [this] { Guarded("Localize", [this] { Localize(); }); });
    onChangedLanguage_.Add(LocalizationManager::OnChangedLanguage(), [this](LanguageCode code) {
        Guarded("SetLocalized", [this, code] { SetLocalized(code); });
    });
}

void Localizable::OnDestroy() {
    localizationChanged_.Remove();
    onChangedLanguage_.Remove();
}

}  // namespace Orvel::Core::LocalizationSystem
