/*
 * Answers from stored data whether a catalogue entry is bought and whether it can be had now,
 * taking payment on request.
 */
#include "core/shop/ShopItemData.h"

#include "core/PlayerData.h"
#include "core/shop/Shop.h"

namespace Orvel::Core::ShopSystem {

bool ShopItemData::bought() const {
    return PlayerData::GetBool(name, false);
}

void ShopItemData::bought(bool /*value*/) {
    Shop::CheckAndBuy(name, cost);
}

bool ShopItemData::check(bool useMoney) {
    switch (payType) {
        case PayType::watch:
            return true;
        case PayType::money:
            // At a cost of 100, 80 is refused, while exactly 100 passes and, with useMoney, leaves
            // 0.
            if (Shop::money() < cost) {
                return false;
            }
            if (useMoney) {
                Shop::AddMoney(-cost, false);
            }
            return true;
        case PayType::none:
        case PayType::items:
            break;
    }
    return false;
}

}  // namespace Orvel::Core::ShopSystem
