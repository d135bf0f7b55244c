#pragma once

#include <cstdint>

namespace Orvel::Core::ShopSystem {

// The build variant: the paid one unlocks the whole catalogue without charge.
enum class TypeApp : std::int32_t {
    free = 0,
    paid = 1,
};

}  // namespace Orvel::Core::ShopSystem
