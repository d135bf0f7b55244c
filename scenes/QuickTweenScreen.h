#pragma once

#include "core/screens/BaseScreen.h"

namespace Platform {
class GameObject;
}

namespace ZoneControl::Scenes {

// A screen that grows in from nothing and shrinks out, quickly enough not to hold the player
// up. The animations run on real time, so they also run while the game clock stands.
class QuickTweenScreen : public Orvel::ScreenSystem::BaseScreen {
public:
    static constexpr float kSeconds = 0.2f;

    // The two animations of `screen`, played on `target` (the screen's object or a part of it).
    static void GrowIn(BaseScreen& screen, Platform::GameObject* target);
    static void ShrinkOut(BaseScreen& screen, Platform::GameObject* target);

protected:
    void OnAnimationIn() override;
    void OnAnimationOut() override;
};

}  // namespace ZoneControl::Scenes
