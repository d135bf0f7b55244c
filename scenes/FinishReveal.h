#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "scenes/KeyedText.h"

namespace Platform {
class GameObject;
class Image;
class Text;
}  // namespace Platform

namespace Orvel::Game::ZoneControl {
class PlayerInfo;
class PlayerManager;
}  // namespace Orvel::Game::ZoneControl

namespace ZoneControl::Scenes {

// The finish screen in two views: the final board with the winner named above it, and the
// ranking over the board (beside it on a landscape screen). Every showing of the screen starts
// at the board; one button swaps.
class FinishReveal : public Platform::Component {
public:
    // The winner line.
    using Verdict = KeyedText;

    Orvel::Game::ZoneControl::PlayerManager* playerManager = nullptr;
    // The screen's full background: on only while the ranking lies over the board.
    Platform::Image* background = nullptr;
    // The ranked panel and its buttons.
    Platform::GameObject* ranking = nullptr;
    // "See the ranking", shown with the board, and "See the board", shown with the ranking.
    Platform::GameObject* revealButton = nullptr;
    Platform::GameObject* boardButton = nullptr;
    Platform::Text* winnerText = nullptr;

    // Who won the match of these slots: the best score, then the most lives; a tie when
    // several share both. The single human of a match against bots is spoken to.
    static Verdict Judge(const std::vector<const Orvel::Game::ZoneControl::PlayerInfo*>& players);

    void ShowBoard();
    void ShowRanking();
    bool rankingShown() const;

protected:
    void OnEnable() override;
    void Update() override;
    void OnCloned(const Platform::CloneMap& map) override;

private:
    void FitBackground();
};

}  // namespace ZoneControl::Scenes
