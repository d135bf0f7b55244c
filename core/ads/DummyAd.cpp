#include "core/ads/DummyAd.h"

#include <cmath>
#include <limits>
#include <string>

#include "platform/CloneMap.h"
#include "platform/Text.h"
#include "platform/Time.h"

namespace Orvel::Core::AdsSystem {
namespace {

// Whole seconds toward zero, kept in range for any float the timer may hold.
std::string SecondsText(float seconds) {
    const double whole = std::trunc(static_cast<double>(seconds));
    if (!(whole < static_cast<double>(std::numeric_limits<int>::max()))) {
        return std::to_string(std::numeric_limits<int>::max());
    }
    if (whole <= static_cast<double>(std::numeric_limits<int>::min())) {
        return std::to_string(std::numeric_limits<int>::min());
    }
    return std::to_string(static_cast<int>(whole));
}

}  // namespace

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
    onClose.Invoke(timer <= 0.0f);
    gameObject()->SetActive(false);
}

Platform::Sequence DummyAd::Countdown() {
    ShowLabel(true);
    while (timer > 0.0f) {
        timer -= Platform::Time::deltaTime();
        if (lblTimer) {
            lblTimer->text = SecondsText(timer);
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
