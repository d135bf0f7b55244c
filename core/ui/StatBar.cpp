/*
 * Drives a slider and prints its numbers in an optional text.
 */
#include "core/ui/StatBar.h"

#include "core/TextFormat.h"
#include "platform/CloneMap.h"
#include "platform/Slider.h"
#include "platform/Text.h"

namespace Orvel::Core::UIControls {

using Core::TextFormat;

// Does not refresh the text; the new maximum appears there with the next SetCurrent.
void StatBar::SetMax(float value) {
    if (slider) {
        slider->maxValue(value);
    }
}

void StatBar::SetCurrent(float value) {
    if (!slider) {
        return;
    }
    slider->value(value);
    // Reads both numbers back from the slider, so the text matches what the bar holds rather than
    // the argument.
    if (text && text->enabled()) {
        text->text = TextFormat::Format(formatFull, {TextFormat::ToText(slider->value()),
                                                     TextFormat::ToText(slider->maxValue())});
    }
}

void StatBar::OnCloned(const Platform::CloneMap& map) {
    slider = map.Remap(slider);
    text = map.Remap(text);
}

}  // namespace Orvel::Core::UIControls
