/*
 * Turns one departure into a number of advert requests, advancing the departure counter.
 */
#include "core/AdsConfig.h"

namespace Orvel::Core {

int AdsConfig::Apply() {
    int requests = 0;
    if (showAdsOnComplete) {
        ++requests;
    }
    if (showAdsByCount) {
        if (showAdsOnCompleteCount) {
            ++showAdsByCountStepCurrent;
        }
        const int step = showAdsByCountStep;
        // Step 5 from zero asks on the fifth departure, or the fourth when counting comes first.
        if (step != 0 && (showAdsByCountStepCurrent + 1) % step == 0) {
            ++requests;
        }
    }
    if (!showAdsOnCompleteCount) {
        ++showAdsByCountStepCurrent;
    }
    return requests;
}

}  // namespace Orvel::Core
