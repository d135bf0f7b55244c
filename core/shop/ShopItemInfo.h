#pragma once

#include <string>

#include "platform/Component.h"

namespace Platform {
class Text;
}  // namespace Platform

namespace Orvel::Core::ShopSystem {

// Names an item and the text that describes it, for the scene's own use.
class ShopItemInfo : public Platform::Component {
public:
    std::string itemName;
    Platform::Text* valueText = nullptr;
};

}  // namespace Orvel::Core::ShopSystem
