#pragma once

#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/EventHook.h"

namespace Platform {
class GameObject;
class Image;
class Text;
}  // namespace Platform

namespace Orvel::Core::UIControls {
class CountPanel;
}

namespace Orvel::Game::ZoneControl {

class PlayerInfo;

// One entry per player slot: icon, score, lives and the current-player mark. Entries follow
// their slots' score and lives; shown with `useSortByScore`, the panel ranks them.
class PlayerScorePanel : public Platform::Component {
public:
    using GameObject = Platform::GameObject;

    struct PlayerScoreUI {
        GameObject* main = nullptr;
        Platform::Text* numberText = nullptr;  // optional
        Platform::Text* scoreText = nullptr;   // optional
        Platform::Image* playerImage = nullptr;
        GameObject* selector = nullptr;
        PlayerInfo* playerInfo = nullptr;
        Core::UIControls::CountPanel* lifePanel = nullptr;  // optional

        // Bookkeeping of the panel: the subscriptions on `playerInfo`'s hooks, 0 when unbound.
        Platform::EventHook<int>::ListenerId scoreListener_ = 0;
        Platform::EventHook<int>::ListenerId lifeListener_ = 0;

        void ChangeScore(int newValue);
        void ChangeLife(int newValue);
        // Dimmed while out of the match, as it was otherwise.
        void ShowOut(bool out);
    };

    PlayerScorePanel() = default;
    // A copy keeps the entries' fields, not their bindings.
    PlayerScorePanel(const PlayerScorePanel& other);

    std::vector<PlayerScoreUI> playerScoreUIs;
    bool useSortByScore = false;
    std::vector<float> flexibleSize{2.0f, 1.5f, 1.25f, 1.0f};
    bool flexibleHeight = false;
    // Off by default: when on, an entry whose slot has no lives left shows it is out.
    bool markOut = false;
    // When set (slots best first), ApplySort ranks by it instead of by score and lives: the
    // order a rule of the match ranks by. Init clears it.
    std::vector<int> ranking;

    // Binds entry i to slot i, starts every bound slot at score 0 and 3 lives, and shows the
    // first `countPlayers` entries.
    void Init(const std::vector<std::unique_ptr<PlayerInfo>>& playerInfos, int countPlayers);
    // Unbinds every entry. The bound slots must still exist.
    void DeInit();
    void SetCurrentPlayer(int id);
    // Ranks the entries by score, then lives; `playerScoreUIs` keeps slot order.
    void ApplySort();
    // Setup aid: builds one entry per child when there are none.
    void UpdateScoresUI();

protected:
    void OnEnable() override;
    void OnCloned(const Platform::CloneMap& map) override;

private:
    void Detach(PlayerScoreUI& entry);
};

}  // namespace Orvel::Game::ZoneControl
