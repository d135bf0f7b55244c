#pragma once

#include <string>

#include "platform/Component.h"

namespace Orvel::Core::LocalizationSystem {
class LocalizedText;
}

namespace ZoneControl::Scenes {

// The privacy button's label names the consent answer given so far: adverts personalised,
// not personalised, or not asked yet. It reads the stored answer whenever it is shown and when
// told that the answer changed.
class PrivacyLabel : public Platform::Component {
public:
    static constexpr const char* kAcceptedKey = "Settings/PrivacyAccepted";
    static constexpr const char* kDeclinedKey = "Settings/PrivacyDeclined";
    static constexpr const char* kNotAskedKey = "Settings/PrivacyNotAsked";

    Orvel::Core::LocalizationSystem::LocalizedText* label = nullptr;

    // The key of the stored answer.
    static std::string CurrentKey();
    void Refresh();

protected:
    void OnEnable() override;
    void OnCloned(const Platform::CloneMap& map) override;
};

}  // namespace ZoneControl::Scenes
