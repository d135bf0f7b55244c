#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/screens/BaseScreen.h"
#include "core/screens/ScreenManager.h"
#include "platform/CanvasGroup.h"
#include "platform/HeadlessDriver.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Time.h"

namespace Orvel::ScreenSystem::Testing {

using Priority = ScreenManager::LayerPriority;

// A screen stack under construction: add screens, then Start() ends the build, which creates
// the manager (and shows its default screen).
class ScreenFixture : public ::testing::Test {
protected:
    ScreenFixture() {
        Platform::Time::Reset();
        Platform::Random::Seed(7);
        build.emplace(scene);
        root = scene.CreateObject("Screens");
        manager = root->AddComponent<ScreenManager>();
    }

    template <class T = BaseScreen>
    T* Add(const std::string& name, Priority priority = Priority::Normal,
           bool hideCurrent = false) {
        Platform::GameObject* object = scene.CreateObject(name, root);
        // Two children, as a popup has: a backdrop and its window.
        scene.CreateObject(name + "Backdrop", object);
        scene.CreateObject(name + "Window", object);
        T* screen = object->AddComponent<T>();
        screen->layerPriority = priority;
        screen->hideCurrent = hideCurrent;
        return screen;
    }

    void Start() {
        manager->onScreenShow.AddListener(
            [this](BaseScreen* screen) { events.push_back("show " + screen->name()); });
        manager->onScreenHide.AddListener(
            [this](BaseScreen* screen) { events.push_back("hide " + screen->name()); });
        build.reset();
    }

    // Enough real time for one more pass of the stack's loop.
    void Pass() { driver.StepSeconds(ScreenManager::kLoopSeconds); }

    static bool Active(const BaseScreen* screen) { return screen->gameObject()->activeSelf(); }
    static bool CatchesTouches(const BaseScreen* screen) {
        const auto* group = screen->GetComponent<Platform::CanvasGroup>();
        return group && group->interactable && group->blocksRaycasts;
    }

    Platform::Scene scene;
    Platform::HeadlessDriver driver{scene, 0.02f};
    std::optional<Platform::SceneBuild> build;
    Platform::GameObject* root = nullptr;
    ScreenManager* manager = nullptr;
    std::vector<std::string> events;
};

}  // namespace Orvel::ScreenSystem::Testing
