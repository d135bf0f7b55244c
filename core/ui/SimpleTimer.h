#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/EventHook.h"

namespace Platform {
class Text;
}  // namespace Platform

namespace Orvel::Core::UIControls {

// Counts whole seconds down in a text and fires at zero, once or looping.
class SimpleTimer : public Platform::Component {
public:
    Platform::Text* text = nullptr;  // the own object's text when not set
    float timeMax = 2.0f;
    float timeCurrent = 0.0f;  // seconds left
    bool isWork = false;
    bool isLooped = false;
    Platform::EventHook<> eventTimeOut;

private:
    std::string currentTime;  // the text computed now
    std::string lastTime;     // the text shown last

public:
    void SetTimer(float time, bool start, bool isLooped);
    void DeActive();

protected:
    void Awake() override;
    void Update() override;
    void OnCloned(const Platform::CloneMap& map) override;
};

}  // namespace Orvel::Core::UIControls
