#pragma once

#include <cstdint>

namespace Orvel::Core::ShopSystem {

// How a catalogue item is obtained.
enum class PayType : std::int32_t {
    // Cannot be bought.
    none = 0,
    // For `cost` units of money.
    money = 1,
    // By watching `cost` rewarded adverts; with a cost of 0 or less each reward adds one to
    // the item's count instead.
    watch = 2,
    // By giving up the counts listed in `costItems`.
    items = 3,
};

}  // namespace Orvel::Core::ShopSystem
