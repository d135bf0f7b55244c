/*
 * Keeps a chosen index in step with an option list that callers may edit directly. Both setters go
 * through Set, which clamps, refreshes the caption and then notifies if asked; opening and closing
 * the list only flips a flag.
 */
#include "platform/Dropdown.h"

#include <algorithm>

#include "platform/CloneMap.h"
#include "platform/Image.h"
#include "platform/Text.h"

namespace Platform {

int Dropdown::Clamp(int index) const {
    if (options.empty()) {
        // With no options the upper bound would be -1, below the lower one, which std::clamp does
        // not allow.
        return 0;
    }
    return std::clamp(index, 0, static_cast<int>(options.size()) - 1);
}

int Dropdown::value() const {
    // Clamped on reading too, since the public list may have shrunk since value_ was stored.
    return Clamp(value_);
}

void Dropdown::Set(int index, bool notify) {
    // Compares clamped values: if 4 is stored and three options remain, previous is 2, so setting
    // 2 or 7 notifies nobody.
    const int previous = value();
    value_ = Clamp(index);
    // Comes before the event, so listeners find the caption already updated.
    RefreshShownValue();
    if (notify && value_ != previous) {
        onValueChanged.Invoke(value_);
    }
}

void Dropdown::RefreshShownValue() {
    const OptionData* shown =
        options.empty() ? nullptr : &options[static_cast<std::size_t>(value())];
    if (captionText) {
        captionText->text = shown ? shown->text : std::string();
    }
    if (captionImage) {
        captionImage->sprite = shown ? shown->image : nullptr;
        // Disabled without a sprite, so an option with no image leaves no empty graphic.
        captionImage->enabled(captionImage->sprite != nullptr);
    }
}

void Dropdown::ClearOptions() {
    options.clear();
    // Resets the index without invoking onValueChanged.
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) {
        options.push_back({text, nullptr});
    }
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& added) {
    options.insert(options.end(), added.begin(), added.end());
    RefreshShownValue();
}

void Dropdown::Show() {
    if (IsUsable()) {
        expanded_ = true;
    }
}

void Dropdown::Hide() {
    expanded_ = false;
}

void Dropdown::OnPointerClick(const PointerEventData& /*eventData*/) {
    if (expanded_) {
        Hide();
    } else {
        Show();
    }
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    // Closes the list so that it is not still open when the control is enabled again.
    expanded_ = false;
}

void Dropdown::OnCloned(const CloneMap& map) {
    captionText = map.Remap(captionText);
    captionImage = map.Remap(captionImage);
}

}  // namespace Platform
