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
    listener_ = slider->onValueChanged.AddListener([self](float value) {
        if (SliderLabel* label = self.get()) {
            label->ChangeValue(value);
        }
    });
    subscribed_ = Platform::WeakRef<Platform::Slider>(slider);
}

void SliderLabel::OnDestroy() {
    if (Platform::Slider* subscribed = subscribed_.get()) {
        subscribed->onValueChanged.RemoveListener(listener_);
    }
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
