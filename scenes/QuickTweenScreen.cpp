/*
 * Scales an object up from zero or down to zero and tells the screen when that has finished. The
 * static pair serves both this class, which scales its own object, and QuickPopup, which scales
 * one child. Without a target the end is reported at once.
 */
#include "scenes/QuickTweenScreen.h"

#include "platform/GameObject.h"
#include "platform/Tweens.h"

namespace ZoneControl::Scenes {

void QuickTweenScreen::GrowIn(BaseScreen& screen, Platform::GameObject* target) {
    if (!target) {
        screen.OnAnimationInEnd();
        return;
    }
    // An animation still running would fight the new one over the same scale.
    Platform::Tweens::Cancel(target);
    target->localScale = Platform::Vec3{0.0f, 0.0f, 0.0f};
    BaseScreen* shown = &screen;
    Platform::Tweens::Scale(target, Platform::Vec3{1.0f, 1.0f, 1.0f}, kSeconds)
        .SetEase(Platform::Ease::OutBack)
        .SetRealTime()
        .SetGuard(screen.lifeToken())
        .OnComplete([shown] { shown->OnAnimationInEnd(); });
}

void QuickTweenScreen::ShrinkOut(BaseScreen& screen, Platform::GameObject* target) {
    if (!target) {
        screen.OnAnimationOutEnd();
        return;
    }
    // The scale is not reset here, so a half-grown window shrinks from its current size.
    Platform::Tweens::Cancel(target);
    BaseScreen* hidden = &screen;
    Platform::Tweens::Scale(target, Platform::Vec3{0.0f, 0.0f, 0.0f}, kSeconds)
        .SetEase(Platform::Ease::OutCubic)
        .SetRealTime()
        .SetGuard(screen.lifeToken())
        .OnComplete([hidden] { hidden->OnAnimationOutEnd(); });
}

void QuickTweenScreen::OnAnimationIn() {
    GrowIn(*this, gameObject());
}

void QuickTweenScreen::OnAnimationOut() {
    ShrinkOut(*this, gameObject());
}

}  // namespace ZoneControl::Scenes
