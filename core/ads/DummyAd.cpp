#include "core/ads/DummyAd.h"

#include <string>

#include "core/ads/AdvertCountdown.h"
#include "platform/CloneMap.h"
#include "platform/Text.h"
#include "platform/Time.h"

namespace Orvel::Core::AdsSystem {

void DummyAd::Show(float t) {
    // A second Show restarts the countdown instead of running two at once.
    StopAllSequences();
    gameObject()->SetActive(true);
    shown_ = true;
    timer = t;
    ShowLabel(false);
    if (t > 0.0f) {
        StartSequence(Countdown());
    }
}

void DummyAd::Close() {
    // NOTE: closing a panel that is not shown would report an advert nobody saw.
    if (!shown_) {
        return;
    }
    shown_ = false;
    onClose.Invoke(AdvertCountdown{timer}.RanOut());
    gameObject()->SetActive(false);
}

bool DummyAd::Back() {
    if (!shown_) {
        return false;
    }
    // NOTE: an early back is held, not passed on: the screens behind the advert are not the
    // player's to act on yet, and closing now would pay nothing.
    if (AdvertCountdown{timer}.RanOut()) {
        Close();
    }
    return true;
}

Platform::Sequence DummyAd::Countdown() {
    ShowLabel(true);
    while (!AdvertCountdown{timer}.RanOut()) {
        timer -= Platform::Time::deltaTime();
        if (lblTimer) {
            lblTimer->text = std::to_string(AdvertCountdown{timer}.ShownSeconds());
        }
        co_await Platform::Wait::Frame{};
    }
    ShowLabel(false);
}

void DummyAd::ShowLabel(bool visible) {
    if (lblTimer) {
        lblTimer->enabled(visible);
    }
}

void DummyAd::OnCloned(const Platform::CloneMap& map) {
    lblTimer = map.Remap(lblTimer);
}

}  // namespace Orvel::Core::AdsSystem
