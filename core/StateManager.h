#pragma once

#include <vector>

#include "core/States.h"
#include "platform/Component.h"
#include "platform/EventHook.h"

namespace Orvel::Core {

class State;
class StateComponent;

// The game's top-level state machine. A change hides the screen of the state left, shows the
// screen of the state entered and runs both states' hooks; the rest is wired in the scene.
class StateManager : public Platform::Component {
public:
    StateManager() = default;
    // A copy keeps the settings and the scene's wiring; it has no current state yet.
    StateManager(const StateManager& other);

    static StateManager* instance();

    bool useDebugLogs = false;
    States startState = States::none;
    std::vector<StateComponent*> states;
    // Records inside the state components; null before the first change.
    State* currentState = nullptr;
    State* previousState = nullptr;
    // One call per regular advert that leaving a state asks for; the scene wires it to the
    // advert broker.
    Platform::EventHook<> onAdsRequest;

    void ChangeState(States newState);
    // Makes the state current without hooks, screens, adverts or log.
    void ChangeStateNow(States newState);
    // Authoring aid: the state components on this object and below, in hierarchy order.
    void UpdateStates();

protected:
    void Awake() override;
    void OnCloned(const Platform::CloneMap& map) override;
};

}  // namespace Orvel::Core
