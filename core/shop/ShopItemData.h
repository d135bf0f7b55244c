#pragma once

#include <any>
#include <string>
#include <vector>

#include "core/shop/CostItems.h"
#include "core/shop/PayType.h"

namespace Orvel::Core::ShopSystem {

// One catalogue entry, authored in the scene.
class ShopItemData {
public:
    // Also the preference key of the bought flag and the suffix of the count keys, so it must
    // not equal any other key of the game ("money", "themeID", ...).
    std::string name = "Item";
    int idCategory = 0;
    PayType payType = PayType::money;
    std::vector<CostItems> costItems;
    int cost = 0;
    // Carried for the item's views; the shop never reads it.
    std::any data;

    bool bought() const;
    // NOTE: any value is an attempt to buy at the entry's own cost; it may do nothing.
    void bought(bool value);

    // Whether the entry can be had now. With `useMoney` an affordable money entry is paid for.
    bool check(bool useMoney);
};

}  // namespace Orvel::Core::ShopSystem
