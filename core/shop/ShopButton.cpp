/*
 * Links a scene button to the shop: it registers itself on Awake, and a purchase goes through
 * Shop::BuyItem under the name of the entry given to SetData, or else under the button's own
 * itemName.
 */
#include "core/shop/ShopButton.h"

#include "core/shop/Shop.h"
#include "core/shop/ShopItemData.h"
#include "platform/Log.h"

namespace Orvel::Core::ShopSystem {

void ShopButton::Awake() {
    if (Shop* shop = Shop::instance()) {
        shop->RegisterButton(this);
    } else {
        Platform::Log::Warning("ShopButton: there is no shop in the scene");
    }
}

void ShopButton::SetData(ShopItemData* data) {
    shopItemData = data;
    useShopItemData = true;
}

void ShopButton::Activate() {
    if (Shop* shop = Shop::instance()) {
        shop->ButtonActivate(itemName);
    }
    actions.action.Invoke();
}

void ShopButton::Buy() {
    Shop* shop = Shop::instance();
    if (!shop) {
        Platform::Log::Error("ShopButton: there is no shop in the scene");
        return;
    }
    // SetData with no entry falls back to the button's own item rather than buying nothing.
    const bool useData = useShopItemData && shopItemData;
    shop->BuyItem(useData ? shopItemData->name : itemName);
    // Follows the call to BuyItem whatever came of it; completion is reported separately through
    // OnDone.
    if (actionOnBuy) {
        actions.action.Invoke();
    }
}

}  // namespace Orvel::Core::ShopSystem
