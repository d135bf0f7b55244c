/*
 * Writes the text looked up by `key` into a WorldText, keeping a target set beforehand and
 * searching its own object otherwise.
 */
#include "core/localization/UILangTextMesh.h"

#include <optional>
#include <string>
#include <utility>

#include "core/localization/LocalizationManager.h"
#include "platform/CloneMap.h"
#include "platform/WorldText.h"

namespace Orvel::Core::LocalizationSystem {

void UILangTextMesh::Awake() {
    if (text == nullptr) {
        text = GetComponent<Platform::WorldText>();
    }
    UILang::Awake();
}

void UILangTextMesh::SetLocalized(LanguageCode /*code*/) {
    if (!HasKey("UILangTextMesh") || !HasTarget(text, "UILangTextMesh", "WorldText")) {
        return;
    }
    // When the lookup yields nothing, the text authored or shown before stays as it was.
    if (std::optional<std::string> localized = LocalizationManager::TryLocalize(key)) {
        text->text = std::move(*localized);
    }
}

void UILangTextMesh::OnCloned(const Platform::CloneMap& map) {
    text = map.Remap(text);
}

}  // namespace Orvel::Core::LocalizationSystem
