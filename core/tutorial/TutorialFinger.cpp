/*
 * Animates a pointing finger with tweens on its own game object. Each of the three gestures first
 * places the finger and then starts one tween; the two path gestures share a preparation step that
 * can refuse the call. Nothing here cancels an earlier tween, so the caller does that before it
 * starts another, as the tutorial manager's SetState does. The image and the rectangle are looked
 * up when first needed and cached weakly.
 */
#include "core/tutorial/TutorialFinger.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Tweens.h"

namespace Orvel::Core::Tutorial {

// The two cached references are left out: copied, they would still lead to the source object's
// components, and the getters would not look again.
TutorialFinger::TutorialFinger(const TutorialFinger& other)
    : Platform::Component(other), pressed(other.pressed), unpressed(other.unpressed) {}

Platform::Image* TutorialFinger::image() const {
    if (!_image) {
        _image = GetComponent<Platform::Image>();
    }
    return _image.get();
}

Platform::RectTransform* TutorialFinger::rectTransform() const {
    if (!_rectTransform) {
        _rectTransform = GetComponent<Platform::RectTransform>();
    }
    return _rectTransform.get();
}

void TutorialFinger::ChangeSprite(bool active) {
    if (Platform::Image* shown = image()) {
        shown->sprite = active ? pressed : unpressed;
    }
}

void TutorialFinger::SetAnchoredPosition(Platform::Vec3 point) {
    if (Platform::RectTransform* rect = rectTransform()) {
        rect->anchoredPosition({point.x, point.y});
    } else {
        gameObject()->localPosition.x = point.x;
        gameObject()->localPosition.y = point.y;
    }
    gameObject()->localPosition.z = 0.0f;
}

void TutorialFinger::Tap(Platform::Vec3 point, bool /*loop*/) {
    Platform::GameObject* object = gameObject();
    if (!object) {
        return;
    }
    SetAnchoredPosition(point);
    // The growth multiplies the scale the object has at this moment, so a finger at 0.5 pulses
    // between 0.5 and 0.6.
    Platform::Tweens::Scale(object, object->localScale * kTapGrowth, kDuration)
        .SetPingPong()
        .SetLoops(-1)
        .SetStepSeconds(kPulseStep);
}

bool TutorialFinger::PlaceOnPath(std::vector<Platform::Vec3>& points, const char* operation) {
    if (!gameObject()) {
        return false;
    }
    if (points.empty()) {
        Platform::Log::Warning(std::string("TutorialFinger: ") + operation +
                               " without points; the finger stays still");
        return false;
    }
    SetAnchoredPosition(points.front());
    // The finger now sits at depth 0, so the path is flattened to match; otherwise the move would
    // change its depth.
    for (Platform::Vec3& point : points) {
        point.z = 0.0f;
    }
    return true;
}

void TutorialFinger::MoveByPoints(std::vector<Platform::Vec3> points, bool loop) {
    if (!PlaceOnPath(points, "MoveByPoints")) {
        return;
    }
    Platform::Tween& move =
        Platform::Tweens::MoveLocalPath(gameObject(), std::move(points), kDuration)
            .SetPathShape(Platform::PathShape::Bezier)
            .SetStepSeconds(kMoveStep);
    if (loop) {
        move.SetPingPong().SetLoops(-1);
    }
}

void TutorialFinger::MoveAndTap(std::vector<Platform::Vec3> points, bool loop) {
    if (!PlaceOnPath(points, "MoveAndTap")) {
        return;
    }
    // The pressed sprite shows at once while the move waits for kPressDelay, so the press is seen
    // before the finger travels.
    ChangeSprite(true);
    // The completion callback uses this component, hence the guard with its life token, which
    // MoveByPoints does without.
    Platform::Tween& move =
        Platform::Tweens::MoveLocalPath(gameObject(), std::move(points), kDuration)
            .SetPathShape(Platform::PathShape::Bezier)
            .SetStepSeconds(kMoveStep)
            .SetDelay(kPressDelay)
            .SetGuard(lifeToken())
            .OnComplete([this] { ChangeSprite(false); });
    if (loop) {
        move.SetPingPong().SetLoops(-1);
    }
}

}  // namespace Orvel::Core::Tutorial
