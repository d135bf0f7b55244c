#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/EventHook.h"
#include "platform/WeakRef.h"

namespace Platform {
class Slider;
class Text;
}  // namespace Platform

namespace Orvel::Game::ZoneControl {

// A count slider with its label; optionally the maximum of another slider follows it, and
// the label can split the maximum into value:rest.
class SliderTextValue : public Platform::Component {
public:
    SliderTextValue() = default;
    // A copy keeps the fields, not the slider subscription.
    SliderTextValue(const SliderTextValue& other);

    Platform::Slider* slider = nullptr;
    Platform::Text* text = nullptr;
    Platform::Slider* changeMax = nullptr;  // optional
    bool useSplitValue = false;
    std::string splitFormat = "{0}:{1}";

    void ChangeValue(float value);
    // Tells the slider's listeners its value again and updates the label.
    void Refresh();
    // Setup aid: takes a missing slider or text from the children.
    void OnValidate();

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const Platform::CloneMap& map) override;

private:
    Platform::WeakRef<Platform::Slider> subscribed_;
    Platform::EventHook<float>::ListenerId listener_ = 0;
};

}  // namespace Orvel::Game::ZoneControl
