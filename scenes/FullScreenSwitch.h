#pragma once

#include "platform/Component.h"
#include "platform/Sequence.h"

namespace Orvel::Core::UIControls {
class DuoToggleUI;
}

namespace ZoneControl::Scenes {

// Shows whether the window fills the screen, and asks the frontend for the change the player
// taps. The frontend follows later (a browser only within the tap) or not at all, so the switch
// shows the outcome: at once when the window changes, a moment after the tap when it does not.
class FullScreenSwitch : public Platform::Component {
public:
    // How long after a tap the switch waits for the window before it shows it unchanged.
    static constexpr float kAnswerSeconds = 1.0f;

    Orvel::Core::UIControls::DuoToggleUI* toggle = nullptr;

    // Adds the component to the switch's object and has the switch's taps ask for the change.
    static FullScreenSwitch* On(Orvel::Core::UIControls::DuoToggleUI& toggle);

protected:
    void OnEnable() override;
    void Update() override;
    void OnCloned(const Platform::CloneMap& map) override;

private:
    void Request(bool on);
    void Show(bool on);
    Platform::Sequence ShowOutcomeLater();

    bool seen_ = false;  // whether the window filled the screen when last looked at
    Platform::SequenceId answer_{};
};

}  // namespace ZoneControl::Scenes
