#pragma once

#include "core/localization/UILang.h"

namespace Platform {
class Image;
class CloneMap;
}  // namespace Platform

namespace Orvel::Core::LocalizationSystem {

// Shows the current language's sprite named `key` on an interface image (none when the
// language has no such sprite).
class UILangImage : public UILang {
public:
    Platform::Image* target() const { return image; }
    void target(Platform::Image* value) { image = value; }

    void SetLocalized(LanguageCode code) override;

protected:
    // Always the Image on its own object, whatever was set before.
    void Awake() override;
    void OnCloned(const Platform::CloneMap& map) override;

private:
    Platform::Image* image = nullptr;
};

}  // namespace Orvel::Core::LocalizationSystem
