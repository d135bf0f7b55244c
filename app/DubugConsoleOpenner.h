#pragma once

#include "platform/Component.h"
#include "platform/PointerHandlers.h"

namespace Platform {
class DebugConsole;
class GameObject;
}  // namespace Platform

namespace Orvel::Core {

// A hidden gesture for testers: holding the element for `timeToAction` seconds and letting
// go toggles the debug panel.
//
// NOTE: a successful hold keeps its time, so from then on every tap toggles the panel at
// once, until the component is created anew.
class DubugConsoleOpenner : public Platform::Component,
                            public Platform::IPointerDownHandler,
                            public Platform::IPointerUpHandler {
public:
    DubugConsoleOpenner() = default;
    // A copy keeps the settings; the gesture starts afresh.
    DubugConsoleOpenner(const DubugConsoleOpenner& other)
        : Component(other),
          timeToAction(other.timeToAction),
          debugPanel(other.debugPanel),
          console(other.console) {}

private:
    bool timer = false;  // pressed

public:
    float timeToAction = 0.0f;  // seconds to hold

private:
    float currentTime = 0.0f;  // seconds held

public:
    Platform::GameObject* debugPanel = nullptr;
    // The on-screen log console the panel shows; it opens and closes with the panel (or, with
    // no panel, toggles by itself).
    Platform::DebugConsole* console = nullptr;

    void OnPointerDown(Platform::PointerEventData& eventData) override;
    void OnPointerUp(const Platform::PointerEventData& eventData) override;

protected:
    void Update() override;
    // A press cut off by deactivation gets no release; it must not go on counting.
    void OnDisable() override { timer = false; }
    void OnCloned(const Platform::CloneMap& map) override;

private:
    void TogglePanel();
};

}  // namespace Orvel::Core
