/*
 * Grows the screen's object from nothing on show and shrinks it on hide, on real time, and each
 * tween calls the matching end method when it completes.
 */
#include "core/screens/SimpleTweenScreen.h"

#include "platform/GameObject.h"
#include "platform/Tweens.h"

namespace Orvel::ScreenSystem {

void SimpleTweenScreen::OnAnimationIn() {
    Platform::GameObject* self = gameObject();
    Platform::Tweens::Cancel(self);
    self->localScale = Platform::Vec3{0.0f, 0.0f, 0.0f};
    Platform::Tweens::Scale(self, Platform::Vec3{1.0f, 1.0f, 1.0f}, kShowSeconds)
        .SetEase(Platform::Ease::OutBack)
        .SetRealTime()
        .SetGuard(lifeToken())
        .OnComplete([this] { OnAnimationInEnd(); });
}

void SimpleTweenScreen::OnAnimationOut() {
    Platform::GameObject* self = gameObject();
    // A show tween still under way would pull on the same scale. The shrink sets no start, so it
    // begins at the size reached.
    Platform::Tweens::Cancel(self);
    Platform::Tweens::Scale(self, Platform::Vec3{0.0f, 0.0f, 0.0f}, kHideSeconds)
        .SetEase(Platform::Ease::OutCubic)
        .SetRealTime()
        .SetGuard(lifeToken())
        .OnComplete([this] { OnAnimationOutEnd(); });
}

}  // namespace Orvel::ScreenSystem
