#include "match/SliderTextMapSize.h"

#include "board/MapManager.h"
#include "core/TextFormat.h"
#include "platform/CloneMap.h"
#include "platform/Slider.h"
#include "platform/Text.h"

namespace Orvel::Game::ZoneControl {

using Core::TextFormat;

void SliderTextMapSize::PrepareSlider() {
    if (map) {
        slider->maxValue(static_cast<float>(map->mapSizes.size()) - 1.0f);
    }
}

void SliderTextMapSize::OnCloned(const Platform::CloneMap& cloneMap) {
    SliderLabel::OnCloned(cloneMap);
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

}  // namespace Orvel::Game::ZoneControl
