#pragma once

#include <functional>

#include "platform/Component.h"

namespace Platform {
class GameObject;
class Text;
}  // namespace Platform

namespace Orvel::ScreenSystem {
class ScreenManager;
}

namespace ZoneControl::Scenes {

class ConfirmPopup;
class MatchFlow;

// The menu's offer of the unfinished match: a button naming its board size, players and turn,
// shown only while the store holds a match this game can continue, and the question before a
// new match would replace it.
class ContinueOffer : public Platform::Component {
public:
    MatchFlow* flow = nullptr;
    Platform::GameObject* button = nullptr;
    Platform::Text* detail = nullptr;
    ConfirmPopup* question = nullptr;  // "yes" discards the saved match and starts the new one
    Orvel::ScreenSystem::ScreenManager* screens = nullptr;

    bool offered() const { return offered_; }
    // Reads the store again and shows or hides the offer.
    void Refresh();
    // `start` at once without an offer; with one, after the question is answered yes.
    void StartOver(std::function<void()> start);
    // The question's yes.
    void ConfirmStartOver();

protected:
    void OnEnable() override;
    void Update() override;
    void OnCloned(const Platform::CloneMap& map) override;

private:
    bool offered_ = false;
    std::function<void()> pending_;
    std::function<void()> afterQuestion_;
};

}  // namespace ZoneControl::Scenes
