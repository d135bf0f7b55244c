/*
 * Puts the sprite looked up by `key` on the Image found in Awake, and leaves it alone when either
 * is missing.
 */
#include "core/localization/UILangImage.h"

#include "core/localization/LocalizationManager.h"
#include "platform/CloneMap.h"
#include "platform/Image.h"

namespace Orvel::Core::LocalizationSystem {

void UILangImage::Awake() {
    // Found before the base Awake, which calls SetLocalized at once and needs the target.
    image = GetComponent<Platform::Image>();
    UILang::Awake();
}

void UILangImage::SetLocalized(LanguageCode /*code*/) {
    if (!HasKey("UILangImage") || !HasTarget(image, "UILangImage", "Image")) {
        return;
    }
    image->sprite = LocalizationManager::GetSprite(key);
}

void UILangImage::OnCloned(const Platform::CloneMap& map) {
    image = map.Remap(image);
}

}  // namespace Orvel::Core::LocalizationSystem
