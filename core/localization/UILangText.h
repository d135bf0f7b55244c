#pragma once

#include "core/localization/UILang.h"

namespace Platform {
class Text;
class CloneMap;
}  // namespace Platform

namespace Orvel::Core::LocalizationSystem {

// Shows the text of `key` on an interface text.
class UILangText : public UILang {
public:
    Platform::Text* target() const { return text; }
    void target(Platform::Text* value) { text = value; }

    void SetLocalized(LanguageCode code) override;

protected:
    // The Text set by the scene, else the one on its own object.
    void Awake() override;
    void OnCloned(const Platform::CloneMap& map) override;

private:
    Platform::Text* text = nullptr;
};

}  // namespace Orvel::Core::LocalizationSystem
