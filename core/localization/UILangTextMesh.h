#pragma once

#include "core/localization/UILang.h"

namespace Platform {
class WorldText;
class CloneMap;
}  // namespace Platform

namespace Orvel::Core::LocalizationSystem {

// Shows the text of `key` on a world-space text.
class UILangTextMesh : public UILang {
public:
    Platform::WorldText* target() const { return text; }
    void target(Platform::WorldText* value) { text = value; }

    void SetLocalized(LanguageCode code) override;

protected:
    // The WorldText set by the scene, else the one on its own object.
    void Awake() override;
    void OnCloned(const Platform::CloneMap& map) override;

private:
    Platform::WorldText* text = nullptr;
};

}  // namespace Orvel::Core::LocalizationSystem
