#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"

namespace Orvel::Core {

namespace UIControls {
class DuoToggleUI;
}

// Shows the state of named on/off settings on the settings screen. It stores nothing.
class SettingManager : public Platform::Component {
public:
    static SettingManager* instance();

    struct Setting {
        std::string key;
        UIControls::DuoToggleUI* toggle = nullptr;
    };

    std::vector<Setting> settings;

    // The first setting with exactly this key shows `value`; an unknown key does nothing.
    void Set(const std::string& key, bool value);

protected:
    void OnCloned(const Platform::CloneMap& map) override;
};

}  // namespace Orvel::Core
