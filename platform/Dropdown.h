#pragma once

#include <string>
#include <vector>

#include "platform/EventHook.h"
#include "platform/Selectable.h"

namespace Platform {

class Image;
class Text;
struct Sprite;

// A choice of one option from a list. The chosen option's text (and image) is shown in
// `captionText` (and `captionImage`). A tap opens or closes the list; the frontend draws
// the open list and sets `value` for the option picked.
class Dropdown : public Selectable, public IPointerClickHandler {
public:
    struct OptionData {
        std::string text;
        const Sprite* image = nullptr;

        bool operator==(const OptionData&) const = default;
    };

    // Change it through the operations below, or call RefreshShownValue after editing.
    std::vector<OptionData> options;
    Text* captionText = nullptr;
    Image* captionImage = nullptr;
    // Invoked with the new index whenever the value really changes.
    EventHook<int> onValueChanged;

    // The chosen index, always within the options (0 when there are none).
    int value() const;
    // Clamped to the options; shows the chosen option and notifies if the index changed.
    void value(int index) { Set(index, true); }
    void SetValueWithoutNotify(int index) { Set(index, false); }

    // Writes the chosen option into the caption.
    void RefreshShownValue();
    void ClearOptions();
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<OptionData>& added);

    bool IsExpanded() const { return expanded_; }
    void Show();
    void Hide();

    void OnPointerClick(const PointerEventData& eventData) override;

protected:
    void OnDisable() override;
    void OnCloned(const CloneMap& map) override;

private:
    int Clamp(int index) const;
    void Set(int index, bool notify);

    int value_ = 0;
    bool expanded_ = false;
};

}  // namespace Platform
