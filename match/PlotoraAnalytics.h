#pragma once

#include <any>
#include <cstdint>
#include <vector>

#include "platform/Component.h"

namespace Plotora {

// The analytics hook of the game. No back end is linked, so it records nothing.
class PlotoraAnalytics : public Platform::Component {
public:
    enum class Action : std::int32_t {
        StartGame = 0,
        WinGame = 1,
        LoseGame = 2,
        StartFast = 3,
        StartAdvanced = 4,
        OpenSettings = 5,
        OpenPause = 6,
        StartWithInternet = 7,
        StartWithoutInternet = 8,
    };

    static PlotoraAnalytics* instance();

    void Log(Action action, const std::vector<std::any>& objs);
};

}  // namespace Plotora
