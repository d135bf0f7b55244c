#pragma once

#include "core/localization/UILang.h"

namespace Platform {
class SpriteRenderer;
class CloneMap;
}  // namespace Platform

namespace Orvel::Core::LocalizationSystem {

// Shows the current language's sprite named `key` on a sprite renderer (none when the
// language has no such sprite).
class UILangSprite : public UILang {
public:
    Platform::SpriteRenderer* target() const { return image; }
    void target(Platform::SpriteRenderer* value) { image = value; }

    void SetLocalized(LanguageCode code) override;

protected:
    // Always the SpriteRenderer on its own object, whatever was set before.
    void Awake() override;
    void OnCloned(const Platform::CloneMap& map) override;

private:
    Platform::SpriteRenderer* image = nullptr;
};

}  // namespace Orvel::Core::LocalizationSystem
