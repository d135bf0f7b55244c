#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/screens/BaseScreen.h"
#include "core/screens/ScreenManager.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/HeadlessDriver.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "scenes/GameSceneBuilder.h"

namespace SceneSteps {

// The scenes borrow the tests' stores; none may stay current once its store is gone.
struct ForgetStore {
    ~ForgetStore() { Platform::PreferenceStore::SetCurrent(nullptr); }
};

// Presses the named button of the scene as a tap would (only a usable button reacts).
inline void Press(Platform::Scene& scene, const std::string& name) {
    Platform::GameObject* object = scene.Find(name);
    ASSERT_NE(object, nullptr) << name;
    object->GetComponent<Platform::Button>()->Press();
}

// The name of the screen on top of the stack once it has settled; empty while none is.
inline std::string TopScreen(const ZoneControl::Scenes::GameScene& game) {
    const Orvel::ScreenSystem::BaseScreen* top = game.screens->Current;
    return top && !top->Transition() && !game.screens->pending() ? top->gameObject()->name()
                                                                 : std::string();
}

// Frames until the named screen is on top and takes touches.
inline bool StepUntilShown(Platform::HeadlessDriver& driver,
                           const ZoneControl::Scenes::GameScene& game, const std::string& name) {
    return driver.StepUntil([&] { return TopScreen(game) == name; }, 120);
}

}  // namespace SceneSteps
