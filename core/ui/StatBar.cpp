#include "core/ui/StatBar.h"

#include <charconv>

#include "platform/CloneMap.h"
#include "platform/Slider.h"
#include "platform/Text.h"

namespace Orvel::Core::UIControls {

namespace {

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
    if (text && text->enabled()) {
        text->text = Fill(formatFull, Number(slider->value()), Number(slider->maxValue()));
    }
}

void StatBar::OnCloned(const Platform::CloneMap& map) {
    slider = map.Remap(slider);
    text = map.Remap(text);
}

}  // namespace Orvel::Core::UIControls
