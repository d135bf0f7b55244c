#pragma once

#include "platform/Component.h"
#include "platform/EventHook.h"

namespace Platform {
class Image;
class Slider;
}  // namespace Platform

namespace Orvel::Core::UIControls {

// Drains a slider and/or a fill image from full to empty over a fixed time, then fires.
class AutoDownTimer : public Platform::Component {
public:
    float delay = 1.0f;                  // seconds before draining
    float time = 5.0f;                   // draining seconds
    Platform::Slider* slider = nullptr;  // optional
    Platform::Image* image = nullptr;    // optional
    bool actionOnStart = false;          // start draining when enabled
    Platform::EventHook<> actionWhenEnabled;
    // Fired by each display's tween when it completes: twice with both displays.
    Platform::EventHook<> action;

    void Action();
    void Stop();
    void ResetTimer();

protected:
    void OnEnable() override;
    void OnCloned(const Platform::CloneMap& map) override;
};

}  // namespace Orvel::Core::UIControls
