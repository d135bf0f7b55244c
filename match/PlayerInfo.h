#pragma once

#include <cstdint>
#include <string>

#include "match/PlayerSpawnPoint.h"
#include "platform/EventHook.h"

namespace Platform {
struct Sprite;
}

namespace Orvel::Game::ZoneControl {

struct PlayerTemplateScriptable;

// One player slot of a match. The score panels follow `Score` and `Life` through the two
// hooks; setting a value equal to the old one still notifies.
class PlayerInfo {
public:
    enum class Type : std::int32_t { None = 0, Player = 1, Bot = 2, Online = 3 };

    std::string name;
    const Platform::Sprite* sprite = nullptr;
    const PlayerTemplateScriptable* playerTemplate = nullptr;
    Type type = Type::None;
    PlayerSpawnPoint spawnPoint;
    Platform::EventHook<int> onUpdateScore;
    Platform::EventHook<int> onUpdateLife;

    int Score() const { return score; }
    void Score(int value) {
        score = value;
        onUpdateScore.Invoke(value);
    }
    int Life() const { return life; }
    void Life(int value) {
        life = value;
        onUpdateLife.Invoke(value);
    }

    static const char* TypeName(Type type) {
        switch (type) {
            case Type::None:
                return "None";
            case Type::Player:
                return "Player";
            case Type::Bot:
                return "Bot";
            case Type::Online:
                return "Online";
        }
        return "None";
    }

private:
    int score = 0;
    int life = 0;
};

}  // namespace Orvel::Game::ZoneControl
