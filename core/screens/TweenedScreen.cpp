/*
 * Pops in the objects below the screen with random timing and fades the whole canvas group out on
 * hide. The end of showing comes from a timed sequence rather than from the element tweens, and
 * its id is kept so that a new show or a hide can stop it.
 */
#include "core/screens/TweenedScreen.h"

#include <vector>

#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Tweens.h"

namespace Orvel::ScreenSystem {

namespace {
// Lists a parent before its children and leaves out the starting object, so the screen's own scale
// is not touched.
void CollectDescendants(Platform::GameObject* object, std::vector<Platform::GameObject*>& out) {
    for (Platform::GameObject* child : object->children()) {
        out.push_back(child);
        CollectDescendants(child, out);
    }
}
}  // namespace

void TweenedScreen::OnAnimationIn() {
    Platform::GameObject* self = gameObject();
    Platform::Tweens::Cancel(self);
    StopSequence(showEnd_);
    if (canvasGroup) {
        // An earlier hide leaves the group at alpha 0.
        canvasGroup->alpha = 1.0f;
    }
    std::vector<Platform::GameObject*> elements;
    CollectDescendants(self, elements);
    for (Platform::GameObject* element : elements) {
        Platform::Tweens::Cancel(element);
        element->localScale = Platform::Vec3{0.0f, 0.0f, 0.0f};
        const float duration = Platform::Random::Range(0.2f, 0.7f);
        // The longest case ends at 0.6 + 0.7 = 1.3 seconds, while the show end is signalled after
        // 0.5.
        const float delay = Platform::Random::Range(0.0f, 0.6f);
        Platform::Tweens::Scale(element, Platform::Vec3{1.0f, 1.0f, 1.0f}, duration)
            .SetDelay(delay)
            .SetEase(Platform::Ease::OutBack)
            .SetRealTime();
    }
    showEnd_ = StartSequence(EndShowLater());
}

Platform::Sequence TweenedScreen::EndShowLater() {
    co_await Platform::Wait::RealSeconds{kShowSeconds};
    OnAnimationInEnd();
}

void TweenedScreen::OnAnimationOut() {
    Platform::GameObject* self = gameObject();
    Platform::Tweens::Cancel(self);
    // Otherwise a hide begun within the first half second would be followed by a late show end.
    StopSequence(showEnd_);
    Platform::Tweens::Value(self, 1.0f, 0.0f, kHideSeconds)
        .SetEase(Platform::Ease::OutCubic)
        .SetRealTime()
        .SetGuard(lifeToken())
        .OnUpdate([this](float alpha) {
            if (canvasGroup) {
                canvasGroup->alpha = alpha;
            }
        })
        .OnComplete([this] { OnAnimationOutEnd(); });
}

}  // namespace Orvel::ScreenSystem
