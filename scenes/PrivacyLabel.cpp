/*
 * Maps the stored consent number to a text key and puts that key on the label. Enabling the
 * component and answering the question both lead to the same refresh, which does nothing without a
 * label.
 */
#include "scenes/PrivacyLabel.h"

#include "core/PlayerData.h"
#include "core/localization/LocalizedText.h"
#include "platform/CloneMap.h"

namespace ZoneControl::Scenes {

using Orvel::Core::PlayerData;

std::string PrivacyLabel::CurrentKey() {
    // Absent until the question is answered the first time; a decline stores 0.
    constexpr int kNotAsked = -1;
    const int stored = PlayerData::GetInt(PlayerData::Keys::GDPR_Accepted, kNotAsked);
    if (stored == kNotAsked) {
        return kNotAskedKey;
    }
    // A stored value other than 1 and -1 reads as declined.
    return stored == 1 ? kAcceptedKey : kDeclinedKey;
}

void PrivacyLabel::Refresh() {
    if (!label) {
        return;
    }
    const std::string key = CurrentKey();
    if (label->LocalizationKey != key) {
        label->LocalizationKey = key;
        label->Localize();
    }
}

void PrivacyLabel::OnEnable() {
    Refresh();
}

void PrivacyLabel::OnCloned(const Platform::CloneMap& map) {
    label = map.Remap(label);
}

}  // namespace ZoneControl::Scenes
