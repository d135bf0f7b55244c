#pragma once

#include "platform/Component.h"

namespace Orvel::MultiMap {

// Carries a speed factor for the scene; it does nothing by itself.
class UIRotator : public Platform::Component {
public:
    float speedIncreaseFactor = 2.0f;
};

}  // namespace Orvel::MultiMap
