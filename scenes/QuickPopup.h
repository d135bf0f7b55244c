#pragma once

#include "core/screens/Popup.h"

namespace ZoneControl::Scenes {

// A popup whose window (its second child) grows in and shrinks out as quickly as the other
// screens of the game do.
class QuickPopup : public Orvel::ScreenSystem::Popup {
protected:
    void OnAnimationIn() override;
    void OnAnimationOut() override;
};

}  // namespace ZoneControl::Scenes
