#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Component.h"

namespace Platform {
class RectTransform;
class Scene;
class Text;
}  // namespace Platform

namespace ZoneControl::Scenes {

// The loading screen's work: one step a frame (the language tables, each folder of sprites,
// the sounds), the bar filled by the steps done, and once all are done the preloader that
// hands over to the game scene. Everything loaded stays in the resource cache, so the game
// scene builds from memory.
class ShellLoading : public Platform::Component {
public:
    static constexpr int kBuildIndex = 1;
    static constexpr const char* kSceneName = "Loading";

    struct Step {
        std::string name;
        std::function<void()> run;
    };

    std::vector<Step> steps;
    // Filled from the left as the steps are done.
    Platform::RectTransform* bar = nullptr;
    // "Loading…" once the language tables are read.
    Platform::Text* label = nullptr;
    int nextScene = 0;

    // 0 before the first step, 1 once every step is done.
    float progress() const;
    bool done() const { return next_ >= steps.size(); }

    // The loading screen's objects and its steps, into an empty scene.
    static ShellLoading* Build(Platform::Scene& scene, int nextScene);
    // Registers the loading scene under kBuildIndex, handing over to `nextScene`.
    static void Register(int nextScene);

protected:
    void Update() override;
    void OnCloned(const Platform::CloneMap& map) override;

private:
    void ShowProgress();

    std::size_t next_ = 0;
    bool handedOver_ = false;
};

}  // namespace ZoneControl::Scenes
