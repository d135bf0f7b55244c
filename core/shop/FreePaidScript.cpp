/*
 * Switches its object off at Awake when the shop's build variant equals typeOff. With no shop it
 * warns and leaves the object as it is.
 */
#include "core/shop/FreePaidScript.h"

#include "core/shop/Shop.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace Orvel::Core::ShopSystem {

void FreePaidScript::Awake() {
    const Shop* shop = Shop::instance();
    if (!shop) {
        Platform::Log::Warning("FreePaidScript: there is no shop in the scene");
        return;
    }
    if (shop->typeApp == typeOff && gameObject()) {
        gameObject()->SetActive(false);
    }
}

}  // namespace Orvel::Core::ShopSystem
