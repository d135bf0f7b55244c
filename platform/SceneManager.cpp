/*
 * Keeps one table of scene builders by build index and turns a load into a callback queued on the
 * active Scene. LoadScene looks the entry up and queues the build; LoadSceneNow does the same and
 * then flushes the queue at once. A load moves the active index just before its builder runs, so
 * until then activeSceneIndex still gives the old scene.
 */
#include "platform/SceneManager.h"

#include <map>

#include "platform/Log.h"
#include "platform/Scene.h"

namespace Platform {
namespace {

struct Entry {
    std::string name;
    SceneManager::Builder builder;
};

std::map<int, Entry>& Registry() {
    static std::map<int, Entry> registry;
    return registry;
}

int& ActiveIndex() {
    static int index = -1;
    return index;
}

const Entry* Lookup(int buildIndex) {
    auto it = Registry().find(buildIndex);
    if (it == Registry().end()) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not registered");
        return nullptr;
    }
    if (!Scene::Active()) {
        Log::Error("No scene is running to load into");
        return nullptr;
    }
    return &it->second;
}

}  // namespace

void SceneManager::Register(int buildIndex, std::string name, Builder builder) {
    // Registering an index again replaces its entry.
    Registry()[buildIndex] = Entry{std::move(name), std::move(builder)};
}

void SceneManager::ClearRegistry() {
    Registry().clear();
    ActiveIndex() = -1;
}

int SceneManager::sceneCount() {
    return static_cast<int>(Registry().size());
}

std::string SceneManager::SceneName(int buildIndex) {
    auto it = Registry().find(buildIndex);
    return it == Registry().end() ? std::string() : it->second.name;
}

bool SceneManager::LoadScene(int buildIndex) {
    const Entry* entry = Lookup(buildIndex);
    if (!entry) {
        return false;
    }
    // Copied so that the queued load does not depend on the registry entry, which Register or
    // ClearRegistry may replace or drop before the load runs.
    Builder builder = entry->builder;
    Scene::Active()->RequestLoad([buildIndex, builder](Scene& scene) {
        ActiveIndex() = buildIndex;
        builder(scene);
    });
    return true;
}

bool SceneManager::LoadSceneNow(int buildIndex) {
    if (!LoadScene(buildIndex)) {
        return false;
    }
    Scene::Active()->FlushPendingLoad();
    return true;
}

int SceneManager::activeSceneIndex() {
    return ActiveIndex();
}

}  // namespace Platform
