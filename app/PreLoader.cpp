#include "app/PreLoader.h"

#include "platform/SceneManager.h"

namespace Orvel::Core {

void PreLoader::Start() {
    // An unknown index is reported by the scene manager; the start-up scene then stays.
    Platform::SceneManager::LoadScene(nextScene);
}

}  // namespace Orvel::Core
