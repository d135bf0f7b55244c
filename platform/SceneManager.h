#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Platform {

class Scene;

// Scenes by build index. A scene is a builder that creates its objects in the active Scene;
// loading replaces every object not kept on load, at the end of the current frame.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    static void Register(int buildIndex, std::string name, Builder builder);
    static void ClearRegistry();
    static int sceneCount();
    static std::string SceneName(int buildIndex);

    // False (with an error line) when the index names no scene.
    static bool LoadScene(int buildIndex);
    // Builds the scene now, for start-up before the first frame.
    static bool LoadSceneNow(int buildIndex);
    static int activeSceneIndex();
};

}  // namespace Platform
