/*
 * Animates the popup by scaling its window, and reports the end of each animation from the tween's
 * completion callback. The message is written when the screen is shown.
 */
#include "core/screens/Popup.h"

#include "platform/CloneMap.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "platform/Tweens.h"

namespace Orvel::ScreenSystem {

void Popup::OnCloned(const Platform::CloneMap& map) {
    BaseScreen::OnCloned(map);
    textMessage = map.Remap(textMessage);
}

void Popup::OnShow() {
    // Searched for only once; a text found or remapped earlier is kept.
    if (!textMessage) {
        textMessage = GetComponentInChildren<Platform::Text>(true);
    }
    if (textMessage) {
        textMessage->text = Message;
    }
}

// Screen animations run on real time: the pause popup must open while the game clock stands.
void Popup::OnAnimationIn() {
    Platform::GameObject* window = gameObject()->GetChild(1);
    if (!window) {
        // Nothing to animate, but the end must still be reported or the popup would stay in
        // transition.
        OnAnimationInEnd();
        return;
    }
    // A hide still running would pull the scale the other way.
    Platform::Tweens::Cancel(window);
    window->localScale = Platform::Vec3{0.0f, 0.0f, 0.0f};
    Platform::Tweens::Scale(window, Platform::Vec3{1.0f, 1.0f, 1.0f}, kShowSeconds)
        .SetEase(Platform::Ease::OutBack)
        .SetRealTime()
        .SetGuard(lifeToken())
        .OnComplete([this] { OnAnimationInEnd(); });
}

void Popup::OnAnimationOut() {
    Platform::GameObject* window = gameObject()->GetChild(1);
    if (!window) {
        OnAnimationOutEnd();
        return;
    }
    Platform::Tweens::Cancel(window);
    // Starts from the present scale, so a popup hidden halfway through its opening shrinks from
    // there without a jump.
    Platform::Tweens::Scale(window, Platform::Vec3{0.0f, 0.0f, 0.0f}, kHideSeconds)
        .SetEase(Platform::Ease::OutCubic)
        .SetRealTime()
        .SetGuard(lifeToken())
        .OnComplete([this] { OnAnimationOutEnd(); });
}

}  // namespace Orvel::ScreenSystem
