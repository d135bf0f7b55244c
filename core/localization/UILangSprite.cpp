/*
 * Puts the sprite looked up by `key` on the SpriteRenderer found in Awake, and does nothing when
 * either is missing.
 */
#include "core/localization/UILangSprite.h"

#include "core/localization/LocalizationManager.h"
#include "platform/CloneMap.h"
#include "platform/SpriteRenderer.h"

namespace Orvel::Core::LocalizationSystem {

void UILangSprite::Awake() {
    // Set first: the base Awake applies the language at once and would warn of a missing target.
    image = GetComponent<Platform::SpriteRenderer>();
    UILang::Awake();
}

void UILangSprite::SetLocalized(LanguageCode /*code*/) {
    if (!HasKey("UILangSprite") || !HasTarget(image, "UILangSprite", "SpriteRenderer")) {
        return;
    }
    image->sprite = LocalizationManager::GetSprite(key);
}

void UILangSprite::OnCloned(const Platform::CloneMap& map) {
    image = map.Remap(image);
}

}  // namespace Orvel::Core::LocalizationSystem
