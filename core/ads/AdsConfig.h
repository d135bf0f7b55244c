#pragma once

namespace Orvel::ScreenSystem {

// When showing or hiding a screen asks for a regular advert: on every showing, on every
// hiding, and on every Nth counted hiding.
struct AdsConfig {
    bool showAdsOnShow = false;
    bool showAdsOnHide = false;
    bool showAdsOnHideCount = false;
    bool showAdsByCount = false;
    // A step below 1 counts as 1.
    int showAdsByCountStep = 5;
    // Hidings counted so far; not stored, so it starts again with every run.
    int showAdsByCountStepCurrent = 0;

    // Counts the screen's showing (`isShow`) or hiding; returns how many adverts it asks for
    // (0, 1 or 2).
    int Apply(bool isShow);
};

}  // namespace Orvel::ScreenSystem
