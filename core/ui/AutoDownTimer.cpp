/*
 * Runs one tween per assigned display, from 1 to 0 over `time` seconds after `delay`, and invokes
 * `action` as each one completes. The tweens belong to this component's object, which is how Stop
 * reaches them with one call. With no display assigned no tween starts, so `action` does not fire.
 */
#include "core/ui/AutoDownTimer.h"

#include <utility>

#include "platform/CloneMap.h"
#include "platform/Image.h"
#include "platform/Slider.h"
#include "platform/Tweens.h"
#include "platform/WeakRef.h"

namespace Orvel::Core::UIControls {

void AutoDownTimer::Action() {
    // Generic because the slider and image writers are lambdas of different types.
    auto drain = [this](auto write) {
        Platform::Tweens::Value(gameObject(), 1.0f, 0.0f, time)
            .SetDelay(delay)
            .SetGuard(lifeToken())
            .OnUpdate(std::move(write))
            .OnComplete([this] { action.Invoke(); });
    };
    if (slider) {
        // The display may live on another object and go before this one.
        drain([target = Platform::WeakRef<Platform::Slider>(slider)](float value) {
            if (Platform::Slider* s = target.get()) {
                s->value(value);
            }
        });
    }
    if (image) {
        drain([target = Platform::WeakRef<Platform::Image>(image)](float value) {
            if (Platform::Image* i = target.get()) {
                i->fillAmount(value);
            }
        });
    }
}

// Cancels by object rather than by timer, so other tweens on the same object go too. The displays
// keep the values they had reached.
void AutoDownTimer::Stop() {
    Platform::Tweens::Cancel(gameObject());
}

// Only the displays return to full; a tween still running overwrites them on its next update, so
// call Stop first.
void AutoDownTimer::ResetTimer() {
    if (slider) {
        slider->value(1.0f);
    }
    if (image) {
        image->fillAmount(1.0f);
    }
}

void AutoDownTimer::OnEnable() {
    // Runs before the drain, so a handler can still change the delay, the time or the displays.
    actionWhenEnabled.Invoke();
    if (actionOnStart) {
        Action();
    }
}

void AutoDownTimer::OnCloned(const Platform::CloneMap& map) {
    slider = map.Remap(slider);
    image = map.Remap(image);
}

}  // namespace Orvel::Core::UIControls
