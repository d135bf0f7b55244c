/*
 * Forwards the chosen state to the state manager's ChangeState or ChangeStateNow; without a
 * manager, both calls do nothing.
 */
#include "core/StateButton.h"

#include "core/StateManager.h"

namespace Orvel::Core {

void StateButton::Activate() {
    if (StateManager* manager = StateManager::instance()) {
        manager->ChangeState(state);
    }
}

void StateButton::Set() {
    if (StateManager* manager = StateManager::instance()) {
        manager->ChangeStateNow(state);
    }
}

}  // namespace Orvel::Core
