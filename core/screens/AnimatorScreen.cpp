/*
 * Starts a named state on the animator and runs a sequence that reports the end of the show or
 * hide once the state's length has passed. Without an animator the end is still reported, after
 * the one-frame wait.
 */
#include "core/screens/AnimatorScreen.h"

#include "core/screens/ScreenAnimator.h"
#include "platform/CloneMap.h"

namespace Orvel::ScreenSystem {

void AnimatorScreen::OnCloned(const Platform::CloneMap& map) {
    BaseScreen::OnCloned(map);
    animator = map.Remap(animator);
}

void AnimatorScreen::OnAnimationIn() {
    StopSequence(running_);
    if (animator) {
        animator->Play(animationIn);
    }
    running_ = StartSequence(PlayAndWait(true));
}

void AnimatorScreen::OnAnimationOut() {
    StopSequence(running_);
    if (animator) {
        animator->Play(animationOut);
    }
    running_ = StartSequence(PlayAndWait(false));
}

Platform::Sequence AnimatorScreen::PlayAndWait(bool showing) {
    // The state just asked for is current only from the next frame on.
    co_await Platform::Wait::Frame{};
    co_await Platform::Wait::RealSeconds{animator ? animator->currentStateLength() : 0.0f};
    // Cleared before the end call, because an onHide listener may start another animation whose id
    // must survive.
    running_ = 0;
    if (showing) {
        OnAnimationInEnd();
    } else {
        OnAnimationOutEnd();
    }
}

}  // namespace Orvel::ScreenSystem
