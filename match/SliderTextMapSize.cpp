#include "match/SliderTextMapSize.h"

#include "board/MapManager.h"
#include "core/ui/TextFormat.h"
#include "platform/CloneMap.h"
#include "platform/Slider.h"
#include "platform/Text.h"

namespace Orvel::Game::ZoneControl {

using Core::Helps::TextFormat;

SliderTextMapSize::SliderTextMapSize(const SliderTextMapSize& other)
    : Platform::Component(other),
      slider(other.slider),
      text(other.text),
      map(other.map),
      format(other.format) {}

void SliderTextMapSize::Awake() {
    if (!slider) {
        return;
    }
    if (map) {
        slider->maxValue(static_cast<float>(map->mapSizes.size()) - 1.0f);
    }
    Platform::WeakRef<SliderTextMapSize> self(this);
    listener_ = slider->onValueChanged.AddListener([self](float value) {
        if (SliderTextMapSize* control = self.get()) {
            control->ChangeValue(value);
        }
    });
    subscribed_ = Platform::WeakRef<Platform::Slider>(slider);
}

void SliderTextMapSize::OnDestroy() {
    if (Platform::Slider* subscribed = subscribed_.get()) {
        subscribed->onValueChanged.RemoveListener(listener_);
    }
}

void SliderTextMapSize::OnCloned(const Platform::CloneMap& cloneMap) {
    slider = cloneMap.Remap(slider);
    text = cloneMap.Remap(text);
    map = cloneMap.Remap(map);
}

void SliderTextMapSize::ChangeValue(float value) {
    if (!text || !map) {
        return;
    }
    const int id = static_cast<int>(value);
    // NOTE: the slider's range keeps the value within the sizes; a size list changed after
    // the range was set leaves the label as it was instead of reading past the list.
    if (id < 0 || id >= static_cast<int>(map->mapSizes.size())) {
        return;
    }
    const Platform::IntPair size = map->mapSizes[static_cast<std::size_t>(id)];
    text->text = TextFormat::Format(format, {std::to_string(size.x), std::to_string(size.y)});
}

void SliderTextMapSize::Refresh() {
    if (!slider) {
        return;
    }
    slider->onValueChanged.Invoke(slider->value());
    ChangeValue(slider->value());
}

void SliderTextMapSize::OnValidate() {
    if (!slider) {
        slider = GetComponentInChildren<Platform::Slider>(true);
    }
    if (!text) {
        text = GetComponentInChildren<Platform::Text>(true);
    }
}

}  // namespace Orvel::Game::ZoneControl
