#pragma once

#include "platform/Component.h"

namespace Platform {
class GameObject;
}

namespace Orvel::ScreenSystem {
class BaseScreen;
class ScreenManager;
}  // namespace Orvel::ScreenSystem

namespace ZoneControl::Scenes {

// Holds the start's consent question back until the menu is settled on top: a player who
// started a match before the question was due meets it back on the menu, never over the
// board. The privacy button opens the panel itself, wherever it is.
class ConsentGate : public Platform::Component {
public:
    Platform::GameObject* panel = nullptr;
    Orvel::ScreenSystem::ScreenManager* screens = nullptr;
    Orvel::ScreenSystem::BaseScreen* menu = nullptr;

    // The question is due: shown now over a settled menu, else as soon as the menu is back.
    void Ask();
    // The menu is on top, settled, and no change of screen is waiting.
    bool MenuSettled() const;

protected:
    void Update() override;
    void OnCloned(const Platform::CloneMap& map) override;

private:
    void ShowWhenSettled();

    bool waiting_ = false;
};

}  // namespace ZoneControl::Scenes
