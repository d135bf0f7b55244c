/*
 * Writes the slider's value to the label and, when `changeMax` is set, makes that value the other
 * slider's maximum.
 */
#include "match/SliderTextValue.h"

#include <cmath>

#include "core/TextFormat.h"
#include "platform/CloneMap.h"
#include "platform/Slider.h"
#include "platform/Text.h"

namespace Orvel::Game::ZoneControl {

using Core::TextFormat;

void SliderTextValue::OnCloned(const Platform::CloneMap& map) {
    SliderLabel::OnCloned(map);
    changeMax = map.Remap(changeMax);
}

void SliderTextValue::ChangeValue(float value) {
    if (text) {
        if (useSplitValue && slider) {
            // At value 3 with maximum 10, the two parts are 3 and 7.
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
        // Listeners are told even if the value stayed the same: at value 2, a maximum going from 5
        // to 4 changes the rest in a split label from 3 to 2.
        changeMax->onValueChanged.Invoke(changeMax->value());
    }
}

}  // namespace Orvel::Game::ZoneControl
