#pragma once

namespace Orvel::Core::AdsSystem {

// The stand-in advert's countdown read from the seconds it has left: the count it shows and
// whether closing it now counts as watched. The count is the seconds rounded up, so it reads
// 0 exactly when the advert has run out: what the player sees and what closing pays agree.
struct AdvertCountdown {
    float secondsLeft = 0.0f;

    // True once no time is left; a value that is not a number counts as run out, so such an
    // advert can still be closed with its reward.
    bool RanOut() const { return !(secondsLeft > 0.0f); }
    // Whole seconds left, rounded up; 0 once run out.
    int ShownSeconds() const;
};

}  // namespace Orvel::Core::AdsSystem
