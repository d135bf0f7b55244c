/*
 * Passes this component's action number to the scene's tutorial manager, which decides whether to
 * take it; without a manager the call only logs a warning.
 */
#include "core/tutorial/TutorialAction.h"

#include "core/tutorial/TutorialManager.h"
#include "platform/Log.h"

namespace Orvel::Core::Tutorial {

void TutorialAction::Activate() {
    TutorialManager* manager = TutorialManager::instance();
    if (!manager) {
        Platform::Log::Warning("TutorialAction: no TutorialManager in the scene");
        return;
    }
    manager->Action(actionID);
}

}  // namespace Orvel::Core::Tutorial
