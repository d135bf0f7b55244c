/*
 * Creates the object that plays the game's sounds and registers each clip with its controller
 * under a string key. Effects have no source of their own and rely on the controller's common one,
 * while each music piece gets a looping source on a child object. Nothing is started here.
 */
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
// The looping pieces, each on a source of its own so it can pause, resume and stop alone.
constexpr std::array<const char*, 2> kMusicKeys{{"MenuMusic", "MatchMusic"}};

}  // namespace

SoundController* Sounds(Platform::Scene& scene) {
    GameObject* object = scene.CreateObject("SoundController");
    auto* source = object->AddComponent<Platform::AudioSource>();
    auto* sounds = object->AddComponent<SoundController>();
    // Entries without an audioSource depend on this one.
    sounds->commonSource = source;
    for (const char* key : kSoundKeys) {
        SoundController::Sound sound;
        sound.key = key;
        sound.type = SoundController::Sound::Type::sound;
        sound.volume = 1.0f;
        // The key is also the file name, so renaming a key means renaming its resource: "Roll"
        // loads Sounds/Roll.
        sound.audioClip = Platform::Resources::LoadAudioClip(std::string("Sounds/") + key);
        sounds->sounds.push_back(std::move(sound));
    }
    for (const char* key : kMusicKeys) {
        auto* player = scene.CreateObject(key, object)->AddComponent<Platform::AudioSource>();
        player->loop(true);
        // Music waits to be asked for; otherwise both pieces would begin together when the scene
        // starts.
        player->playOnAwake(false);
        SoundController::Sound music;
        music.key = key;
        music.type = SoundController::Sound::Type::music;
        music.volume = 1.0f;
        music.audioClip = Platform::Resources::LoadAudioClip(std::string("Sounds/") + key);
        music.audioSource = player;
        // The entry is moved into the list, so it must be complete by now.
        sounds->sounds.push_back(std::move(music));
    }
    return sounds;
}

}  // namespace ZoneControl::Scenes::Builders
