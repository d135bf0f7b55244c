#include "core/ads/AdvertCountdown.h"

#include <cmath>
#include <limits>

namespace Orvel::Core::AdsSystem {

int AdvertCountdown::ShownSeconds() const {
    if (RanOut()) {
        return 0;
    }
    const double whole = std::ceil(static_cast<double>(secondsLeft));
    // Kept in range for any float the timer may hold.
    if (!(whole < static_cast<double>(std::numeric_limits<int>::max()))) {
        return std::numeric_limits<int>::max();
    }
    return static_cast<int>(whole);
}

}  // namespace Orvel::Core::AdsSystem
