/*
 * Adds up frame times while the pointer is down and decides on release whether the hold was long
 * enough to toggle the panel and its console.
 */
#include "app/DubugConsoleOpenner.h"

#include "platform/CloneMap.h"
#include "platform/DebugConsole.h"
#include "platform/GameObject.h"
#include "platform/Time.h"

namespace Orvel::Core {

void DubugConsoleOpenner::OnPointerDown(Platform::PointerEventData& /*eventData*/) {
    timer = true;
}

void DubugConsoleOpenner::OnPointerUp(const Platform::PointerEventData& /*eventData*/) {
    timer = false;
    if (currentTime >= timeToAction) {
        TogglePanel();
    } else {
        // A short press is cleared so that taps do not add up: with 2 seconds required, two
        // presses of 1.2 do not toggle.
        currentTime = 0.0f;
    }
}

void DubugConsoleOpenner::Update() {
    if (timer) {
        currentTime += Platform::Time::deltaTime();
    }
}

void DubugConsoleOpenner::TogglePanel() {
    if (debugPanel) {
        debugPanel->SetActive(!debugPanel->activeSelf());
        // The console follows the panel's new state instead of toggling, so the two end up in
        // step.
        if (console) {
            if (debugPanel->activeSelf()) {
                console->Open();
            } else {
                console->Close();
            }
        }
    } else if (console) {
        console->Toggle();
    }
}

void DubugConsoleOpenner::OnCloned(const Platform::CloneMap& map) {
    debugPanel = map.Remap(debugPanel);
}

}  // namespace Orvel::Core
