#pragma once

#include "core/screens/BaseScreen.h"
#include "platform/Sequence.h"

namespace Orvel::ScreenSystem {

// A screen whose elements pop in one by one at random and which fades out as a whole.
class TweenedScreen : public BaseScreen {
public:
    TweenedScreen() = default;
    TweenedScreen(const TweenedScreen& other) : BaseScreen(other) {}

    static constexpr float kShowSeconds = 0.5f;
    static constexpr float kHideSeconds = 0.5f;

protected:
    void OnAnimationIn() override;
    void OnAnimationOut() override;

private:
    Platform::Sequence EndShowLater();

    Platform::SequenceId showEnd_ = 0;
};

}  // namespace Orvel::ScreenSystem
