/*
 * Builds a small scene in which tutorial tests call the manager and then read back the finger, the
 * panel images and the stored progress. The preference store and the clock are global, so the
 * constructor replaces the one and resets the other before it creates any object. The scene hands
 * out raw pointers, which the fixture keeps for as long as its scene member lives.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/PlayerData.h"
#include "core/tutorial/TutorialFinger.h"
#include "core/tutorial/TutorialManager.h"
#include "platform/Canvas.h"
#include "platform/HeadlessDriver.h"
#include "platform/Image.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/PreferenceStore.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "platform/Time.h"

namespace TutorialTest {

using Orvel::Core::PlayerData;
using Orvel::Core::Tutorial::TutorialFinger;
using Orvel::Core::Tutorial::TutorialManager;
using Type = TutorialManager::State::Type;

// An overlay canvas (two pixels per unit) holding the finger and one panel per stage; six
// stages of type None, stage i under panel i with image i of that panel let through while
// it is shown. A fresh in-memory store and clock; frames of 0.1 s.
class TutorialFixture : public ::testing::Test {
protected:
    static constexpr int kStages = 6;

    TutorialFixture() {
        Platform::PreferenceStore::SetCurrent(std::make_unique<Platform::MemoryPreferenceStore>());
        Platform::Time::Reset();
        // Stays open until the constructor returns, so the finger, the canvas and the six stages
        // are all assigned while the scene is still being built.
        Platform::SceneBuild build(scene);
        Platform::GameObject* root = scene.CreateObject("Canvas");
        canvas = root->AddComponent<Platform::Canvas>();
        canvas->scaleFactor(2.0f);
        root->AddComponent<Platform::RectTransform>();

        fingerObject = scene.CreateObject("Finger", root);
        fingerObject->AddComponent<Platform::RectTransform>();
        fingerObject->AddComponent<Platform::Image>();
        finger = fingerObject->AddComponent<TutorialFinger>();
        finger->pressed = &pressedSprite;
        finger->unpressed = &unpressedSprite;

        manager = scene.CreateObject("TutorialManager")->AddComponent<TutorialManager>();
        manager->finger = finger;
        manager->canvas = canvas;
        for (int i = 0; i < kStages; ++i) {
            Platform::GameObject* panel = scene.CreateObject("Panel" + std::to_string(i), root);
            // The panels stand at different places, panel 3 at (300, 10, 0), so moving the finger
            // under one shows whether its world position was kept.
            panel->localPosition = {100.0f * static_cast<float>(i), 10.0f, 0.0f};
            auto* image = panel->AddComponent<Platform::Image>();
            images.push_back(image);
            TutorialManager::State stage;
            stage.name = "Stage" + std::to_string(i);
            stage.parent = panel;
            stage.notInteractive.emplace_back(image);
            manager->states.push_back(std::move(stage));
        }
    }
    // Runs before the members are destroyed, so the store is already gone when the scene is torn
    // down.
    ~TutorialFixture() override { Platform::PreferenceStore::SetCurrent(nullptr); }

    static Platform::Sprite Named(std::string name) {
        Platform::Sprite sprite;
        sprite.name = std::move(name);
        return sprite;
    }
    static void StoreStage(int stage) { PlayerData::SetInt("tutorialStage", stage); }
    // The fallback of -100 is a value no test stores, so it tells a key that was never written
    // from a stored 0 or a negative stage.
    static int StoredStage() { return PlayerData::GetInt("tutorialStage", -100); }
    static int StoredFinished() { return PlayerData::GetInt("tutorialFinished", -100); }

    // Reads the raycast flags in panel order; the entry of a shown stage is false, as its image
    // lets touches through.
    std::vector<bool> Catching() const {
        std::vector<bool> catching;
        for (const Platform::Image* image : images) {
            catching.push_back(image->raycastTarget);
        }
        return catching;
    }

    Platform::Scene scene;
    Platform::HeadlessDriver driver{scene, 0.1f};
    Platform::Sprite pressedSprite = Named("Pressed");
    Platform::Sprite unpressedSprite = Named("Unpressed");
    Platform::Canvas* canvas = nullptr;
    Platform::GameObject* fingerObject = nullptr;
    TutorialFinger* finger = nullptr;
    TutorialManager* manager = nullptr;
    std::vector<Platform::Image*> images;
};

}  // namespace TutorialTest
