#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/HookSubscription.h"

namespace Platform {
class Button;
class GameObject;
class Text;
}  // namespace Platform

namespace Orvel::Game::ZoneControl {
class PlacementHint;
class PlayerManager;
}  // namespace Orvel::Game::ZoneControl

namespace ZoneControl::Scenes {

// The line under the board that tells whose turn it is and what to do next, and the
// hand-over panel between two humans' turns on one device.
class TurnCue : public Platform::Component {
public:
    // What the line says: a text key and its values.
    struct Cue {
        std::string key;
        std::vector<std::string> values;
        // A second sentence: what to do next; empty for none.
        std::string hint;

        bool operator==(const Cue&) const = default;
    };

    Orvel::Game::ZoneControl::PlayerManager* playerManager = nullptr;
    // Usable while the rectangle may be placed where it lies. Optional.
    Platform::Button* confirmButton = nullptr;
    Platform::Text* cueText = nullptr;
    // Shown while the turn waits for the device to be passed on. Optional.
    Platform::GameObject* handOverPanel = nullptr;
    Platform::Text* handOverText = nullptr;
    // Tells of a human's roll that fits nowhere. Optional: without one, the scene's is looked
    // up when the cue starts listening.
    Orvel::Game::ZoneControl::PlacementHint* placementHint = nullptr;
    // How long the line tells of a roll that fits nowhere, in unscaled seconds: the skip and
    // the next turn follow at once.
    static constexpr double kNoPlaceSeconds = 2.5;

    // The cue of the current moment; an empty key when there is nothing to say.
    Cue Current() const;
    // Shows the current cue now.
    void Refresh();

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;
    void OnCloned(const Platform::CloneMap& map) override;

private:
    void Listen();

    Cue shown_;
    bool listening_ = false;
    Platform::HookSubscription<> phaseChanged_;
    std::int32_t shownLanguage_ = -1;
};

}  // namespace ZoneControl::Scenes
