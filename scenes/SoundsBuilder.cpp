#include "scenes/SoundsBuilder.h"

#include <array>
#include <string>
#include <utility>

#include "core/sound/SoundController.h"
#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/Scene.h"

namespace ZoneControl::Scenes::Builders {

using Orvel::Core::SoundSystem::SoundController;
using Platform::GameObject;

namespace {

// The keyed sounds of the game, each in resources/Sounds under its key.
constexpr std::array<const char*, 5> kSoundKeys{{"Click", "Place", "Roll", "Skip", "Finish"}};

}  // namespace

SoundController* Sounds(Platform::Scene& scene) {
    GameObject* object = scene.CreateObject("SoundController");
    auto* source = object->AddComponent<Platform::AudioSource>();
    auto* sounds = object->AddComponent<SoundController>();
    sounds->commonSource = source;
    for (const char* key : kSoundKeys) {
        SoundController::Sound sound;
        sound.key = key;
        sound.type = SoundController::Sound::Type::sound;
        sound.volume = 1.0f;
        sound.audioClip = Platform::Resources::LoadAudioClip(std::string("Sounds/") + key);
        sounds->sounds.push_back(std::move(sound));
    }
    return sounds;
}

}  // namespace ZoneControl::Scenes::Builders
