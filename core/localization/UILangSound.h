#pragma once

#include "core/localization/UILang.h"

namespace Platform {
class AudioSource;
class CloneMap;
}  // namespace Platform

namespace Orvel::Core::LocalizationSystem {

// Gives an audio source the current language's clip named `key` (none when the language has
// no such clip). It does not start playback.
class UILangSound : public UILang {
public:
    Platform::AudioSource* target() const { return source; }
    void target(Platform::AudioSource* value) { source = value; }

    void SetLocalized(LanguageCode code) override;

protected:
    // Always the AudioSource on its own object, whatever was set before.
    void Awake() override;
    void OnCloned(const Platform::CloneMap& map) override;

private:
    Platform::AudioSource* source = nullptr;
};

}  // namespace Orvel::Core::LocalizationSystem
