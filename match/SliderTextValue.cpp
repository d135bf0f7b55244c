#include "match/SliderTextValue.h"

#include <charconv>
#include <cmath>

#include "platform/CloneMap.h"
#include "platform/Slider.h"
#include "platform/Text.h"

namespace Orvel::Game::ZoneControl {

namespace {

// The shortest decimal form: a whole 3.0 prints as 3.
std::string Number(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Fills {0} and {1}; anything else is kept as written.
std::string Fill(const std::string& format, const std::string& first, const std::string& second) {
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format.compare(i, 3, "{0}") == 0) {
            out += first;
            i += 2;
        } else if (format.compare(i, 3, "{1}") == 0) {
            out += second;
            i += 2;
        } else {
            out += format[i];
        }
    }
    return out;
}

}  // namespace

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
            text->text =
                Fill(splitFormat, Number(value), Number(std::fabs(value - slider->maxValue())));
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
