/*
 * Asks the current event system about each active touch by its finger id and stops at the first
 * one that lies over an interface element.
 */
#include "board/EventSystemEx.h"

#include "platform/EventSystem.h"
#include "platform/Input.h"

namespace Orvel::MultiMap {

bool EventSystemEx::IsPointerOverInterface() {
    const Platform::EventSystem* eventSystem = Platform::EventSystem::current();
    if (!eventSystem) {
        return false;
    }
    for (const Platform::Touch& touch : Platform::Input::touches()) {
        if (eventSystem->IsPointerOverGameObject(touch.fingerId)) {
            return true;
        }
    }
    return false;
}

}  // namespace Orvel::MultiMap
