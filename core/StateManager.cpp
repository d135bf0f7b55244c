/*
 * Moves the game between state records held by the listed components. ChangeState first runs the
 * leaving half on the current record, then looks up the new one and runs the entering half. Awake
 * starts the machine the same way, with no current record and so nothing to leave.
 */
#include "core/StateManager.h"

#include <string>

#include "core/State.h"
#include "core/StateComponent.h"
#include "core/screens/ScreenManager.h"
#include "platform/CloneMap.h"
#include "platform/GameObject.h"
#include "platform/Instance.h"
#include "platform/Log.h"

namespace Orvel::Core {

// The current and previous pointers stay null because they would point into records of the
// source's components.
StateManager::StateManager(const StateManager& other)
    : Platform::Component(other),
      useDebugLogs(other.useDebugLogs),
      startState(other.startState),
      states(other.states),
      onAdsRequest(other.onAdsRequest) {}

void StateManager::OnCloned(const Platform::CloneMap& map) {
    for (StateComponent*& component : states) {
        component = map.Remap(component);
    }
}

StateManager* StateManager::instance() {
    return Platform::Instance<StateManager>::Get();
}

void StateManager::Awake() {
    if (startState != States::none) {
        ChangeState(startState);
    }
}

void StateManager::ChangeState(States newState) {
    previousState = currentState;
    if (State* leaving = currentState) {
        // Apply runs once, as the loop's start value; its result is the number of requests, and
        // zero or less makes none.
        for (int requests = leaving->adsConfig.Apply(); requests > 0; --requests) {
            onAdsRequest.Invoke();
        }
        leaving->onComplete.Invoke();
        if (leaving->panel) {
            if (ScreenSystem::ScreenManager* screens = ScreenSystem::ScreenManager::instance()) {
                screens->Hide();
            }
        }
    }
    State* found = nullptr;
    for (StateComponent* component : states) {
        if (component && component->data.state == newState) {
            found = &component->data;
            break;
        }
    }
    if (!found) {
        return;
    }
    if (useDebugLogs) {
        // Read before currentState is replaced below, while it still names the state being left.
        const States old = currentState ? currentState->state : States::none;
        Platform::Log::Info("State changed: " + StatesName(old) + " => " + StatesName(newState));
    }
    currentState = found;
    if (found->panel) {
        if (ScreenSystem::ScreenManager* screens = ScreenSystem::ScreenManager::instance()) {
            screens->Show(found->panel);
        }
    }
    // Runs last, so a hook that asks for another state finds this one current and its screen
    // already shown.
    found->onStart.Invoke();
}

void StateManager::ChangeStateNow(States newState) {
    for (StateComponent* component : states) {
        if (component && component->data.state == newState) {
            currentState = &component->data;
        }
    }
}

// Replaces the whole list, including entries set by hand.
void StateManager::UpdateStates() {
    states = gameObject()->GetComponentsInChildren<StateComponent>();
}

}  // namespace Orvel::Core
