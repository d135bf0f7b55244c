#pragma once

#include "core/shop/TypeApp.h"
#include "platform/Component.h"

namespace Orvel::Core::ShopSystem {

// Hides its object in one build variant (by default the paid one, which needs no shop).
class FreePaidScript : public Platform::Component {
public:
    TypeApp typeOff = TypeApp::paid;

protected:
    void Awake() override;
};

}  // namespace Orvel::Core::ShopSystem
