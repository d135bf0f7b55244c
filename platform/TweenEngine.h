#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Math.h"
#include "platform/Tween.h"

namespace Platform {

class GameObject;

// Runs every tween of a scene; the scene advances it once per frame, after sequences and
// delayed calls, and kills an object's tweens when the object is destroyed.
//
// Tweens advance in creation order. Callbacks may create and cancel tweens freely: a tween
// created during Advance first moves in the next frame, and a tween cancelled during Advance
// runs no further, not even later in the same frame.
//
// Tweens on an object also run while it is inactive; cancel them when that matters.
class TweenEngine {
public:
    TweenEngine();
    ~TweenEngine();
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;

    // Moves the object's world position to `to`.
    Tween& Move(GameObject* target, Vec3 to, float duration);
    // Moves the object's local position to `to`.
    Tween& MoveLocal(GameObject* target, Vec3 to, float duration);
    // Moves the object's world (or local) position along `points`; Linear by default, see
    // SetPathShape. An empty list moves nothing, yet the tween runs its time and callbacks.
    Tween& MovePath(GameObject* target, std::vector<Vec3> points, float duration);
    Tween& MoveLocalPath(GameObject* target, std::vector<Vec3> points, float duration);
    // Scales the object's local scale to `to`.
    Tween& Scale(GameObject* target, Vec3 to, float duration);
    // Tweens a colour read and written through accessors, e.g. an image's colour. The tween
    // belongs to `owner` (may be null) for IsTweening, Cancel and destruction.
    Tween& Color(GameObject* owner, std::function<Platform::Color()> get,
                 std::function<void(Platform::Color)> set, Platform::Color to, float duration);
    // The same for a colour field; `colour` must live as long as `owner` (or use SetGuard).
    Tween& Color(GameObject* owner, Platform::Color* colour, Platform::Color to, float duration);
    // Tweens any Vec3 read and written through accessors, e.g. an anchored position.
    Tween& Vector(GameObject* owner, std::function<Vec3()> get, std::function<void(Vec3)> set,
                  Vec3 to, float duration);
    // Tweens a number from `from` to `to`; OnUpdate receives it every frame.
    Tween& Value(GameObject* owner, float from, float to, float duration);

    // A tween of the object that has not finished, delayed ones included.
    bool IsTweening(const GameObject* target) const;
    bool IsRunning(TweenId id) const { return Find(id) != nullptr; }
    // The running tween with that id, or null.
    Tween* Find(TweenId id) const;
    // Running tweens.
    std::size_t count() const;

    // Cancelled tweens stop where they stand. With `callComplete` their completion callbacks
    // run (in creation order) once all of them have stopped. Returns how many stopped.
    std::size_t Cancel(GameObject* target, bool callComplete = false);
    bool Cancel(TweenId id, bool callComplete = false);
    std::size_t CancelAll(bool callComplete = false);
    // Drops every tween without callbacks and frees them (outside a callback; inside one it
    // only cancels).
    void Clear();

    void Advance();
    // Whether the last Advance moved anything: wrote a value, started or ended a tween.
    bool movedLastAdvance() const { return moved_; }
    // Real seconds until a tween next moves: 0 while one moves every frame, infinity when
    // none runs (or only game-clock ones while the time scale is 0).
    double SecondsToNextMove() const;
    // Drops the object's tweens without callbacks: it is being destroyed.
    void Kill(GameObject* target);

private:
    Tween& Add(GameObject* target, float duration, int components);
    // Frees finished tweens unless a callback is running, so no reference dies under it.
    void Compact();
    template <class Match>
    std::size_t CancelWhere(Match&& match, bool callComplete);

    std::vector<std::unique_ptr<Tween>> tweens_;
    int busy_ = 0;
    bool moved_ = false;
};

}  // namespace Platform
