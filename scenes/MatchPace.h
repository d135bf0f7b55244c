#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/Component.h"

namespace Platform {
class Button;
class GameObject;
}  // namespace Platform

namespace Orvel::Game::ZoneControl {
class PlayerManager;
}

namespace ZoneControl::Scenes {

// The pace of a match nobody plays in: bots alone may be watched at twice or four times the
// game's speed, or played to the end at once. Offered only then, and only while the match
// screen is up: the menu, a match with a human and the pause always run at the game's own
// speed, and each match starts at the normal pace.
class MatchPace : public Platform::Component {
public:
    enum class Pace : std::int32_t {
        Normal = 1,
        Double = 2,
        Quadruple = 4,
        ToTheEnd = 0,  // every wait cut short, turn after turn, until the match ends
    };

    Orvel::Game::ZoneControl::PlayerManager* playerManager = nullptr;
    // The pace buttons, shown only while bots alone play; in the order of `kPaces`.
    Platform::GameObject* panel = nullptr;
    std::array<Platform::Button*, 4> buttons{};
    // Roll and Place: nothing to press while bots alone play, so the pace takes their place.
    std::vector<Platform::GameObject*> playButtons;
    // "To the end" plays at most this many turns a frame, so the window keeps drawing.
    int turnsPerFrame = 40;

    static constexpr std::array<Pace, 4> kPaces = {Pace::Normal, Pace::Double, Pace::Quadruple,
                                                   Pace::ToTheEnd};

    void Choose(Pace pace);
    Pace pace() const { return pace_; }
    // Bots alone play a running match.
    bool Watching() const;

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnCloned(const Platform::CloneMap& map) override;

private:
    // Shows the pace buttons or the play buttons, the chosen pace as the one not to press.
    void ShowControls(bool watching);
    // Plays the turns of a bots-only match without waiting, up to `turnsPerFrame`.
    void PlayOn();
    // Back to the game's own speed, unless the pause holds the clock.
    void NormalSpeed();

    Pace pace_ = Pace::Normal;
    // The turn last seen: a lower one is a new match, which starts at the normal pace.
    int lastStep_ = 0;
    // The play buttons hidden for the pace; only those are shown again.
    std::vector<Platform::GameObject*> hidden_;
};

}  // namespace ZoneControl::Scenes
