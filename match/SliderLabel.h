#pragma once

#include "platform/Component.h"
#include "platform/EventHook.h"
#include "platform/HookSubscription.h"

namespace Platform {
class Slider;
class Text;
}  // namespace Platform

namespace Orvel::Game::ZoneControl {

// A label that follows a slider of the configuration screen: when created it subscribes
// ChangeValue, which each kind of label writes in its own way, to the slider's value-changed
// event, and unsubscribes when destroyed.
class SliderLabel : public Platform::Component {
public:
    Platform::Slider* slider = nullptr;
    Platform::Text* text = nullptr;

    virtual void ChangeValue(float value) = 0;
    // Tells the slider's listeners its value again and updates the label.
    void Refresh();
    // Setup aid: takes a missing slider or text from the children.
    void OnValidate();

protected:
    SliderLabel() = default;
    // A copy keeps the fields, not the slider subscription.
    SliderLabel(const SliderLabel& other);

    // Runs when created, before the subscription, with the slider set.
    virtual void PrepareSlider() {}
    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const Platform::CloneMap& map) override;

private:
    Platform::HookSubscription<float> subscribed_;
};

}  // namespace Orvel::Game::ZoneControl
