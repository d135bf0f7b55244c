#include "core/ads/AdsConfig.h"

#include <climits>

namespace Orvel::ScreenSystem {

int AdsConfig::Apply(bool isShow) {
    int requests = 0;
    if (showAdsOnShow && isShow) {
        ++requests;
    }
    if (showAdsOnHide && !isShow) {
        ++requests;
    }
    if (showAdsByCount && showAdsOnHideCount && !isShow) {
        // NOTE: a step of 0 would divide by zero; a count at the top of the range starts again.
        const int step = showAdsByCountStep < 1 ? 1 : showAdsByCountStep;
        showAdsByCountStepCurrent =
            showAdsByCountStepCurrent == INT_MAX ? 1 : showAdsByCountStepCurrent + 1;
        if (showAdsByCountStepCurrent >= 1 && showAdsByCountStepCurrent % step == 0) {
            ++requests;
        }
    }
    return requests;
}

}  // namespace Orvel::ScreenSystem
