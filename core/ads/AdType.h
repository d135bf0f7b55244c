#pragma once

#include <cstdint>
#include <string>

namespace Orvel::Core::AdsSystem {

// The kinds of advert the facade is asked about.
enum class AdType : std::int32_t {
    banner = 0,
    interstitial = 1,
    skipablevideo = 2,
    unskipablevideo = 3,
};

// The kind's name as diagnostic lines write it; a value outside the list gives its number.
inline std::string AdTypeName(AdType type) {
    switch (type) {
        case AdType::banner:
            return "banner";
        case AdType::interstitial:
            return "interstitial";
        case AdType::skipablevideo:
            return "skipablevideo";
        case AdType::unskipablevideo:
            return "unskipablevideo";
    }
    return std::to_string(static_cast<std::int32_t>(type));
}

}  // namespace Orvel::Core::AdsSystem
