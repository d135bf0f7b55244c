/*
 * Hands the clip looked up by `key` to the AudioSource found in Awake, and changes nothing when
 * either is missing.
 */
#include "core/localization/UILangSound.h"

#include "core/localization/LocalizationManager.h"
#include "platform/AudioSource.h"
#include "platform/CloneMap.h"

namespace Orvel::Core::LocalizationSystem {

void UILangSound::Awake() {
    // Has to precede the base Awake, whose SetLocalized call already uses the source.
    source = GetComponent<Platform::AudioSource>();
    UILang::Awake();
}

void UILangSound::SetLocalized(LanguageCode /*code*/) {
    if (!HasKey("UILangSound") || !HasTarget(source, "UILangSound", "AudioSource")) {
        return;
    }
    source->clip(LocalizationManager::GetSound(key));
}

void UILangSound::OnCloned(const Platform::CloneMap& map) {
    source = map.Remap(source);
}

}  // namespace Orvel::Core::LocalizationSystem
