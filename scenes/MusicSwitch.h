#pragma once

#include "platform/Component.h"

namespace Orvel::Core::SoundSystem {
class SoundController;
}

namespace ZoneControl::Scenes {

// Which of the two loops plays: the menu's on the menu screens, the match's during a match,
// none on the finish screen, where the fanfare sounds. A piece already playing goes on
// rather than starting over; pausing rides on the sound controller's pause of its sources.
class MusicSwitch : public Platform::Component {
public:
    static constexpr const char* kMenuMusic = "MenuMusic";
    static constexpr const char* kMatchMusic = "MatchMusic";

    Orvel::Core::SoundSystem::SoundController* sounds = nullptr;

    void Menu();
    void Match();
    void Quiet();

protected:
    void OnCloned(const Platform::CloneMap& map) override;

private:
    void Switch(const char* on, const char* off);
};

}  // namespace ZoneControl::Scenes
