#pragma once

#include <string>

#include "core/screens/BaseScreen.h"
#include "platform/Sequence.h"

namespace Orvel::ScreenSystem {

class ScreenAnimator;

// A screen that plays named animation states to show and hide, waiting out their lengths.
class AnimatorScreen : public BaseScreen {
public:
    AnimatorScreen() = default;
    AnimatorScreen(const AnimatorScreen& other)
        : BaseScreen(other),
          animator(other.animator),
          animationIn(other.animationIn),
          animationOut(other.animationOut) {}

    ScreenAnimator* animator = nullptr;
    std::string animationIn;
    std::string animationOut;

protected:
    void OnAnimationIn() override;
    void OnAnimationOut() override;
    void OnCloned(const Platform::CloneMap& map) override;

private:
    Platform::Sequence PlayAndWait(bool showing);

    Platform::SequenceId running_ = 0;
};

}  // namespace Orvel::ScreenSystem
