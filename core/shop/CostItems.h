#pragma once

#include <string>

namespace Orvel::Core::ShopSystem {

// One part of the price of an item paid with other items: `count` of the item `name`.
struct CostItems {
    std::string name;
    int count = 0;
};

}  // namespace Orvel::Core::ShopSystem
