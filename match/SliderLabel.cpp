/*
 * Connects a label to its slider's value-changed event. Awake lets PrepareSlider adjust the slider
 * before subscribing, so this subscription does not hear those adjustments. Awake writes no text
 * itself; that waits for a value change or a Refresh.
 */
#include "match/SliderLabel.h"

#include "platform/CloneMap.h"
#include "platform/Slider.h"
#include "platform/Text.h"

namespace Orvel::Game::ZoneControl {

SliderLabel::SliderLabel(const SliderLabel& other)
    : Platform::Component(other), slider(other.slider), text(other.text) {}

void SliderLabel::Awake() {
    if (!slider) {
        return;
    }
    PrepareSlider();
    Platform::WeakRef<SliderLabel> self(this);
    subscribed_.Add(slider, slider->onValueChanged, [self](float value) {
        if (SliderLabel* label = self.get()) {
            label->ChangeValue(value);
        }
    });
}

void SliderLabel::OnDestroy() {
    subscribed_.Remove();
}

void SliderLabel::OnCloned(const Platform::CloneMap& map) {
    slider = map.Remap(slider);
    text = map.Remap(text);
}

void SliderLabel::Refresh() {
    if (!slider) {
        return;
    }
    slider->onValueChanged.Invoke(slider->value());
    // A subscribed label was already updated by the event; this direct call also covers one that
    // has not subscribed.
    ChangeValue(slider->value());
}

void SliderLabel::OnValidate() {
    if (!slider) {
        slider = GetComponentInChildren<Platform::Slider>(true);
    }
    if (!text) {
        text = GetComponentInChildren<Platform::Text>(true);
    }
}

}  // namespace Orvel::Game::ZoneControl
