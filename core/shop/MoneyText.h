#pragma once

#include "platform/Component.h"

namespace Platform {
class Text;
}  // namespace Platform

namespace Orvel::Core::ShopSystem {

// Shows the player's money and follows every change.
class MoneyText : public Platform::Component {
public:
    // The text on this object when not set.
    Platform::Text* text = nullptr;

protected:
    void Awake() override;
    void OnCloned(const Platform::CloneMap& map) override;
};

}  // namespace Orvel::Core::ShopSystem
