/*
 * Passes an on/off state to the toggle wired to a key, and points the wiring at the copy's own
 * toggles after cloning.
 */
#include "core/settings/SettingManager.h"

#include "core/ui/DuoToggleUI.h"
#include "platform/CloneMap.h"
#include "platform/Instance.h"

namespace Orvel::Core {

SettingManager* SettingManager::instance() {
    return Platform::Instance<SettingManager>::Get();
}

void SettingManager::Set(const std::string& key, bool value) {
    for (const Setting& setting : settings) {
        if (setting.key == key) {
            if (setting.toggle) {
                setting.toggle->SetValue(value);
            }
            // Stops at the first match even if it has no toggle, so a later duplicate is not
            // tried.
            return;
        }
    }
}

void SettingManager::OnCloned(const Platform::CloneMap& map) {
    for (Setting& setting : settings) {
        setting.toggle = map.Remap(setting.toggle);
    }
}

}  // namespace Orvel::Core
