#pragma once

#include <vector>

namespace Orvel::Core::ShopSystem {

class ShopItem;

// A data asset listing item view templates.
class ScriptableShopItemList {
public:
    std::vector<ShopItem*> data;
};

}  // namespace Orvel::Core::ShopSystem
