#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "scenes/KeyedText.h"

namespace Platform {
class GameObject;
class RectTransform;
class Text;
}  // namespace Platform

namespace Orvel::Game::ZoneControl {
class PlayerInfo;
class PlayerManager;
}  // namespace Orvel::Game::ZoneControl

namespace ZoneControl::Scenes {

// The ranking's rows each time the ranking is shown: a human's row carries the human mark and
// says who it is, and the card under the coins and the rows is as tall as the rows shown.
class FinishRanking : public Platform::Component {
public:
    // A row's name; no key for a bot's row.
    using Name = KeyedText;
    // The parts the finish screen adds to the score entry of one slot.
    struct Row {
        Platform::GameObject* entry = nullptr;
        Platform::Text* name = nullptr;
        Platform::GameObject* humanMark = nullptr;
    };

    Orvel::Game::ZoneControl::PlayerManager* playerManager = nullptr;
    // In slot order, as the ranked panel's entries.
    std::vector<Row> rows;
    // Under the coins and the rows: the coins' part tall and one pitch more per row shown.
    Platform::RectTransform* card = nullptr;
    float cardHeightWithoutRows = 0.0f;
    float rowPitch = 0.0f;

    // The one human of a match against bots is spoken to ("You"); humans sharing the device
    // are named as the turn lines name them; bots keep a plain row.
    static Name NameOf(const std::vector<const Orvel::Game::ZoneControl::PlayerInfo*>& players,
                       std::size_t slot);

    void Refresh();

protected:
    void OnEnable() override;
    void OnCloned(const Platform::CloneMap& map) override;
};

}  // namespace ZoneControl::Scenes
