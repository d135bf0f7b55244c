#include "match/SliderTextValue.h"

#include <cmath>

#include "core/ui/TextFormat.h"
#include "platform/CloneMap.h"
#include "platform/Slider.h"
#include "platform/Text.h"

namespace Orvel::Game::ZoneControl {

using Core::Helps::TextFormat;

SliderTextValue::SliderTextValue(const SliderTextValue& other)
    : Platform::Component(other),
      slider(other.slider),
      text(other.text),
      changeMax(other.changeMax),
      useSplitValue(other.useSplitValue),
      splitFormat(other.splitFormat) {}

void SliderTextValue::Awake() {
    if (!slider) {
        return;
    }
    Platform::WeakRef<SliderTextValue> self(this);
    listener_ = slider->onValueChanged.AddListener([self](float value) {
        if (SliderTextValue* control = self.get()) {
            control->ChangeValue(value);
        }
    });
    subscribed_ = Platform::WeakRef<Platform::Slider>(slider);
}

void SliderTextValue::OnDestroy() {
    if (Platform::Slider* subscribed = subscribed_.get()) {
        subscribed->onValueChanged.RemoveListener(listener_);
    }
}

void SliderTextValue::OnCloned(const Platform::CloneMap& map) {
    slider = map.Remap(slider);
    text = map.Remap(text);
    changeMax = map.Remap(changeMax);
}

void SliderTextValue::ChangeValue(float value) {
    if (text) {
        if (useSplitValue && slider) {
            text->text = TextFormat::Format(
                splitFormat, {TextFormat::ToText(value),
                              TextFormat::ToText(std::fabs(value - slider->maxValue()))});
        } else {
            text->text = std::to_string(static_cast<int>(value));
        }
    }
    if (changeMax) {
        // The slider clamps its value to the new maximum before its listeners hear it again.
        changeMax->maxValue(value);
        changeMax->onValueChanged.Invoke(changeMax->value());
    }
}

void SliderTextValue::Refresh() {
    if (!slider) {
        return;
    }
    slider->onValueChanged.Invoke(slider->value());
    ChangeValue(slider->value());
}

void SliderTextValue::OnValidate() {
    if (!slider) {
        slider = GetComponentInChildren<Platform::Slider>(true);
    }
    if (!text) {
        text = GetComponentInChildren<Platform::Text>(true);
    }
}

}  // namespace Orvel::Game::ZoneControl
