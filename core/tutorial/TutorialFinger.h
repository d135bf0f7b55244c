#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/WeakRef.h"

namespace Platform {
class Image;
class RectTransform;
struct Sprite;
}  // namespace Platform

namespace Orvel::Core::Tutorial {

// The pointing finger drawn over the interface. Its animations are tweens on its own object,
// so cancelling that object's tweens stops whichever one runs.
class TutorialFinger : public Platform::Component {
public:
    TutorialFinger() = default;
    // A copy keeps the sprites; the cached lookups are made again on the copy's object.
    TutorialFinger(const TutorialFinger& other);

    const Platform::Sprite* pressed = nullptr;
    const Platform::Sprite* unpressed = nullptr;

private:
    mutable Platform::WeakRef<Platform::Image> _image;
    mutable Platform::WeakRef<Platform::RectTransform> _rectTransform;

public:
    // Looked up on this component's object the first time; null when it has none.
    Platform::Image* image() const;
    Platform::RectTransform* rectTransform() const;

    void ChangeSprite(bool active);

    // Pulses at `point` (canvas units): grows to 1.2 times the present scale and back, every
    // second, without end. `loop` changes nothing.
    void Tap(Platform::Vec3 point, bool loop);
    // Runs along `points` (local positions) in one second, reading them as cubic curves; with
    // `loop` it goes there and back without end. An empty list leaves the finger still.
    void MoveByPoints(std::vector<Platform::Vec3> points, bool loop);
    // As MoveByPoints, pressed for the move: the move starts after one second and the finger
    // is released when it ends.
    void MoveAndTap(std::vector<Platform::Vec3> points, bool loop);

    static constexpr float kTapGrowth = 1.2f;
    static constexpr float kDuration = 1.0f;
    static constexpr float kPressDelay = 1.0f;
    // The finger moves in steps rather than every frame: it runs without end while a player
    // thinks, and the frames between steps cost nothing. A pulse changes the finger's size by
    // a pixel or two a step, in the frames where the screens' background squares step too
    // (steps fall on whole multiples of the step on the game clock); a move needs more steps
    // to look smooth.
    static constexpr float kPulseStep = 0.125f;
    static constexpr float kMoveStep = 1.0f / 30.0f;

private:
    // Puts the finger on the first point with depth 0 and flattens the points; false (after
    // a warning) when there is no point to move along.
    bool PlaceOnPath(std::vector<Platform::Vec3>& points, const char* operation);
    void SetAnchoredPosition(Platform::Vec3 point);
};

}  // namespace Orvel::Core::Tutorial
