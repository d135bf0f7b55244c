/*
 * Gives sound tests a private world: the constructor installs a fresh store and a recording
 * backend as the global ones and resets the clock, and the destructor removes both again. Tests
 * build sources with Source, records with Record and the controller with Controller, then look at
 * the outcome through Voices, which shows what is sounding now, or Played, which keeps the whole
 * history.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/sound/SoundController.h"
#include "platform/Audio.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/HeadlessDriver.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/NullAudioBackend.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/Time.h"

namespace SoundTest {

using Orvel::Core::SoundSystem::SoundController;
using Sound = SoundController::Sound;
using Type = SoundController::Sound::Type;

// An empty in-memory store, a recording null backend and a fresh clock; a scene to build in.
class SoundFixture : public ::testing::Test {
protected:
    SoundFixture() {
        auto store = std::make_unique<Platform::MemoryPreferenceStore>();
        // Ownership moves to the global slot on the next line, so this plain pointer is the test's
        // way to reach the store; backend_ works alike.
        store_ = store.get();
        Platform::PreferenceStore::SetCurrent(std::move(store));
        auto backend = std::make_unique<Platform::NullAudioBackend>();
        backend_ = backend.get();
        Platform::Audio::SetBackend(std::move(backend));
        Platform::Time::Reset();
    }
    ~SoundFixture() override {
        // This body runs before the members are destroyed, so the scene goes away with no backend
        // or store set. From here on store_ and backend_ must not be used.
        Platform::Audio::SetBackend(nullptr);
        Platform::PreferenceStore::SetCurrent(nullptr);
    }

    Platform::AudioSource* Source(const std::string& name, bool loop = false,
                                  bool playOnAwake = false) {
        auto* source = scene.CreateObject(name)->AddComponent<Platform::AudioSource>();
        source->loop(loop);
        source->playOnAwake(playOnAwake);
        return source;
    }

    static Sound Record(std::string key, Type type, float volume, const Platform::AudioClip* clip,
                        Platform::AudioSource* source = nullptr) {
        // With `source` left null the record plays as one-shots on the controller's shared source.
        Sound sound;
        sound.key = std::move(key);
        sound.type = type;
        sound.volume = volume;
        sound.audioClip = clip;
        sound.audioSource = source;
        return sound;
    }

    // Created as the scene creates it: fields first, then Awake.
    SoundController* Controller(std::vector<Sound> sounds, Platform::AudioSource* common) {
        Platform::SceneBuild build(scene);
        auto* controller = scene.CreateObject("SoundController")->AddComponent<SoundController>();
        controller->commonSource = common;
        controller->sounds = std::move(sounds);
        return controller;
    }

    std::vector<Platform::NullAudioBackend::VoiceInfo> Voices() const {
        std::vector<Platform::NullAudioBackend::VoiceInfo> voices;
        for (Platform::VoiceId id : backend_->ActiveVoices()) {
            // The ids were listed just now and nothing runs in between, so each still has a voice
            // to read.
            voices.push_back(*backend_->Voice(id));
        }
        return voices;
    }

    // The clips the backend was asked to play, in order.
    std::vector<const Platform::AudioClip*> Played() const {
        std::vector<const Platform::AudioClip*> clips;
        for (const auto& call : backend_->calls()) {
            // Stops, pauses and other calls are left out; plays that have ended still count until
            // ClearCalls.
            if (call.kind == Platform::NullAudioBackend::CallKind::Play) {
                clips.push_back(call.clip);
            }
        }
        return clips;
    }

    // Declared before `scene` so that the clips outlive the sources and records pointing at them.
    // Tests rely on the lengths: a 1.5 s step ends click and roll but not music.
    Platform::AudioClip music{"Music", "Sounds/Music.wav", 30.0f};
    Platform::AudioClip click{"Click", "Sounds/Click.wav", 0.5f};
    Platform::AudioClip roll{"Roll", "Sounds/Roll.wav", 1.0f};

    Platform::MemoryPreferenceStore* store_ = nullptr;
    Platform::NullAudioBackend* backend_ = nullptr;
    Platform::Scene scene;
    // Must follow `scene`, since members are initialised in declaration order and the driver is
    // built on it.
    Platform::HeadlessDriver driver{scene};
};

}  // namespace SoundTest
