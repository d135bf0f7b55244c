#pragma once

#include <vector>

#include "platform/Component.h"

namespace Orvel::Game::ZoneControl {
class PlayerManager;
}

namespace ZoneControl::Scenes {

// The sounds of a match that its turns make: "Place" when a player's score goes up and
// "Skip" when a player loses a life. Nothing in the match says that directly, so it listens to
// the player slots, which every match start makes anew.
class MatchSounds : public Platform::Component {
public:
    Orvel::Game::ZoneControl::PlayerManager* playerManager = nullptr;

    // Listens to the slots of the match just started; their present values do not sound.
    void Listen();

private:
    void ScoreChanged(std::size_t slot, int score);
    void LifeChanged(std::size_t slot, int life);

    std::vector<int> scores_;
    std::vector<int> lives_;
};

}  // namespace ZoneControl::Scenes
