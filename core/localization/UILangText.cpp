/*
 * Writes the text looked up by `key` into a Text, either one set beforehand or one found in Awake.
 */
#include "core/localization/UILangText.h"

#include <optional>
#include <string>
#include <utility>

#include "core/localization/LocalizationManager.h"
#include "platform/CloneMap.h"
#include "platform/Text.h"

namespace Orvel::Core::LocalizationSystem {

void UILangText::Awake() {
    if (text == nullptr) {
        text = GetComponent<Platform::Text>();
    }
    UILang::Awake();
}

void UILangText::SetLocalized(LanguageCode /*code*/) {
    if (!HasKey("UILangText") || !HasTarget(text, "UILangText", "Text")) {
        return;
    }
    // A failed lookup leaves the text already shown in place instead of blanking it.
    if (std::optional<std::string> localized = LocalizationManager::TryLocalize(key)) {
        text->text = std::move(*localized);
    }
}

void UILangText::OnCloned(const Platform::CloneMap& map) {
    text = map.Remap(text);
}

}  // namespace Orvel::Core::LocalizationSystem
