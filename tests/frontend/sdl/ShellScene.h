/*
 * Builds the whole game scene without a window and gives tests helpers that press buttons, find
 * objects and ask about music. The constructor sets the process-wide audio backend, clock, random
 * seed and screen size before it builds the scene, and the destructor resets the backend and the
 * clock. Press and Shown step the driver themselves, so frames pass inside them.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/sound/SoundController.h"
#include "platform/Audio.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/HeadlessDriver.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/NullAudioBackend.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "scenes/GameSceneBuilder.h"
#include "scenes/SceneSteps.h"

namespace ShellTest {

using Orvel::Core::SoundSystem::SoundController;
using ZoneControl::Scenes::GameScene;
using ZoneControl::Scenes::GameSceneBuilder;
using ZoneControl::Scenes::GameSceneOptions;

// The drawn game scene on a memory store, sounding into a recording null backend, with its
// frames stepped by hand. Consent was given on an earlier start, so nothing covers the menu.
class ShellScene {
public:
    explicit ShellScene(Platform::MemoryPreferenceStore& store) {
        auto backend = std::make_unique<Platform::NullAudioBackend>();
        // Ownership moves to Audio on the next line, so the plain pointer is taken first; it is
        // good for as long as that backend stays installed.
        backend_ = backend.get();
        Platform::Audio::SetBackend(std::move(backend));
        store.SetInt("GDPR_Accepted", 1);
        Platform::Time::Reset();
        Platform::Random::Seed(4);
        Platform::Screen::SetSize(1080, 1920);
        game = GameSceneBuilder::Build(scene, GameSceneOptions(store));
        driver.Step(1);
    }
    ~ShellScene() {
        Platform::Audio::SetBackend(nullptr);
        Platform::Time::Reset();
    }

    // Steps frames while it waits, so game time passes during the call.
    bool Shown(const std::string& screen) {
        return SceneSteps::StepUntilShown(driver, game, screen);
    }
    // The button `name`, or the one of that name inside the object `inside`.
    void Press(const std::string& name, const std::string& inside = "") {
        Platform::GameObject* object =
            inside.empty() ? scene.Find(name) : scene.Find(inside)->FindChild(name);
        // In a helper this assertion returns from Press alone; the calling test goes on with the
        // failure recorded.
        ASSERT_NE(object, nullptr) << inside << "/" << name;
        object->GetComponent<Platform::Button>()->Press();
        driver.Step(1);
    }
    // The interface object of that name, shown or not.
    Platform::GameObject* Element(const std::string& name) {
        for (auto* box : scene.FindAll<Platform::RectTransform>(Platform::FindInactive::Include)) {
            if (box->gameObject()->name() == name) {
                return box->gameObject();
            }
        }
        ADD_FAILURE() << "no " << name;
        return nullptr;
    }
    Platform::AudioSource* Music(const std::string& key) {
        SoundController::Sound* record = game.sounds->Item(key);
        return record ? record->audioSource.get() : nullptr;
    }
    // False for an unknown key as well as for a source that is not playing.
    bool Playing(const std::string& key) {
        Platform::AudioSource* source = Music(key);
        return source && source->isPlaying();
    }
    Platform::NullAudioBackend& backend() { return *backend_; }

    // Members are destroyed in reverse order: the driver goes before the scene it was given, and
    // forget goes last.
    SceneSteps::ForgetStore forget;
    Platform::Scene scene;
    GameScene game;
    // Each frame lasts 0.1 s, so Step(20) covers two seconds.
    Platform::HeadlessDriver driver{scene, 0.1f};

private:
    Platform::NullAudioBackend* backend_ = nullptr;
};

}  // namespace ShellTest
