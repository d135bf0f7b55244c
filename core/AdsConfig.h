#pragma once

namespace Orvel::Core {

// When leaving a state asks for a regular advert: every time, every Nth time, or both.
struct AdsConfig {
    bool showAdsOnComplete = false;
    // Counts the departure before the test instead of after it.
    bool showAdsOnCompleteCount = false;
    bool showAdsByCount = false;
    int showAdsByCountStep = 5;
    // Departures so far; not stored, so it starts again with every run.
    int showAdsByCountStepCurrent = 0;

    // Counts one departure; returns how many adverts it asks for (0, 1 or 2).
    int Apply();
};

}  // namespace Orvel::Core
