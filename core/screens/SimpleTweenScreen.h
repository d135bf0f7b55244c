#pragma once

#include "core/screens/BaseScreen.h"

namespace Orvel::ScreenSystem {

// A screen that grows in from nothing and shrinks out.
class SimpleTweenScreen : public BaseScreen {
public:
    static constexpr float kShowSeconds = 0.5f;
    static constexpr float kHideSeconds = 0.3f;

protected:
    void OnAnimationIn() override;
    void OnAnimationOut() override;
};

}  // namespace Orvel::ScreenSystem
