#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/EventHook.h"

namespace Orvel::Core::ShopSystem {

class ShopItemData;

// A button bound to one catalogue item by name: buys it and tells the scene how it went.
class ShopButton : public Platform::Component {
public:
    struct Actions {
        Platform::EventHook<> action;
        // The shop runs it when a purchase or an advert reward for this item completes.
        Platform::EventHook<> OnDone;
        // The shop runs it from CancelItem.
        Platform::EventHook<> OnCancel;
    };

    std::string itemName;
    bool actionOnBuy = false;
    Actions actions;
    // A catalogue entry owned by the shop; none until SetData.
    ShopItemData* shopItemData = nullptr;

    void SetData(ShopItemData* data);
    void Activate();
    void Buy();

protected:
    void Awake() override;

private:
    bool useShopItemData = false;
};

}  // namespace Orvel::Core::ShopSystem
