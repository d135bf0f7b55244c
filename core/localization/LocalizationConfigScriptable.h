#pragma once

#include <string>

#include "core/localization/LocalizationConfig.h"

namespace Orvel::Core::LocalizationSystem {

// The export configuration as an authored asset.
struct LocalizationConfigScriptable {
    std::string name;
    bool useIt = false;
    LocalizationConfig data;
};

}  // namespace Orvel::Core::LocalizationSystem
