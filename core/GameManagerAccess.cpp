/*
 * Passes pause and resume requests from scene pieces on to the current game manager, doing nothing
 * while there is none.
 */
#include "core/GameManagerAccess.h"

#include "core/GameManager.h"

namespace Orvel::Core {

void GameManagerAccess::Pause() {
    if (GameManager* manager = GameManager::instance()) {
        manager->Pause(false);
    }
}

void GameManagerAccess::UnPause() {
    if (GameManager* manager = GameManager::instance()) {
        manager->ResumeGame();
        manager->UnPause();
    }
}

}  // namespace Orvel::Core
