#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Easing.h"
#include "platform/Math.h"
#include "platform/TweenPath.h"
#include "platform/WeakRef.h"

namespace Platform {

class GameObject;

// Names a tween for its whole life and after: ids are never reused, 0 names none.
using TweenId = std::uint64_t;

// Which clock drives a tween.
enum class TweenClock : std::int32_t {
    // Scaled game time: stands still while the time scale is 0.
    Game = 0,
    // Real time, ignoring the time scale.
    Real = 1,
};

// One running tween, made by a TweenEngine and set up through the fluent calls below, e.g.
//   engine.Scale(panel, {1, 1, 1}, 0.5f).SetEase(Ease::OutBack).OnComplete(done);
//
// Timing, in the clock's seconds:
//   - Nothing happens during the delay. When it runs out the tween starts: a tween without
//     an explicit From takes its start from the target's value at that moment, so tweens
//     queued with delays follow on from one another. Time left over from the frame the
//     delay ended in already counts as progress.
//   - The first Advance after creation (or after the delay) moves the tween by that
//     frame's delta: a one-second tween driven at 0.1 s frames is 10 % along after one
//     frame and done on the tenth.
//   - One loop runs from the start to the target in `duration`; with ping-pong a loop is
//     there and back, so it lasts twice the duration and ends at the start. Loops restart
//     from the start value. SetLoops(-1) (any negative count) runs until cancelled.
//   - On the last frame the target is set exactly to the end value (the target value, or
//     the start value for ping-pong), OnUpdate sees it, then OnComplete runs once.
//
// A tween whose target object (or guard) is gone is dropped without any callback.
//
// The reference the engine hands out stays valid until the next Advance (or Clear); keep
// the id() to reach the tween later (TweenEngine::Find, Cancel, IsRunning).
class Tween {
public:
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    TweenId id() const { return id_; }
    // The object the tween runs on; null for a tween without one or once it is destroyed.
    GameObject* target() const { return target_.get(); }
    // Neither finished, cancelled nor dropped.
    bool running() const { return !dead_ && !Lost(); }
    // The delay is over and the tween has taken its start value.
    bool started() const { return started_; }

    float duration() const { return duration_; }
    float delay() const { return delay_; }
    Ease ease() const { return ease_; }
    int loops() const { return loops_; }
    bool pingPong() const { return pingPong_; }
    TweenClock clock() const { return clock_; }

    // Settings take effect when set before the tween starts; delay and From are read at the
    // start, the others every frame.
    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease);
    // 1 runs once (the default), N runs N loops, a negative count runs without end; 0 is 1.
    Tween& SetLoops(int count);
    Tween& SetPingPong(bool pingPong = true);
    Tween& SetClock(TweenClock clock);
    Tween& SetRealTime() { return SetClock(TweenClock::Real); }
    // Only for path tweens.
    Tween& SetPathShape(PathShape shape);
    // An explicit start instead of the target's value at the start. The kind must match the
    // tween's value (a float for value tweens, a Vec3 for moves and scales, a Color for
    // colours); a mismatch is logged and ignored.
    Tween& SetFrom(float from);
    Tween& SetFrom(Vec3 from);
    Tween& SetFrom(Color from);
    // Moves in steps `seconds` of its clock apart (and on its last frame) instead of every
    // frame: for long or endless quiet animations, so the frames between two steps have
    // nothing to draw and the frame loop may sleep through them. The steps fall on whole
    // multiples of `seconds` on the clock, so stepped animations of one rate change in the
    // same frames. 0, the default, moves every frame.
    Tween& SetStepSeconds(float seconds);
    float stepSeconds() const { return step_; }
    // Drops the tween, without callbacks, once the owner of `token` is gone: for setters that
    // write into a component that may be destroyed before its object.
    Tween& SetGuard(const LifeToken& token);

    // Every frame the tween runs, after its value is written: value tweens pass the current
    // value, every other kind the eased progress (0 at the start, 1 at the target).
    Tween& OnUpdate(std::function<void(float)> callback);
    // Once, after the last loop (or when cancelled with its completion asked for).
    Tween& OnComplete(std::function<void()> callback);

private:
    friend class TweenEngine;

    // Up to four components: a float, a Vec3 or a Color.
    using Value = std::array<float, 4>;

    Tween(TweenId id, GameObject* target, float duration, int components);

    bool Lost() const;
    // Advances by `seconds`; whether the tween moved (or started or ended) in it.
    bool Step(float seconds);
    // Seconds of its clock until it next moves: 0 while it moves every frame.
    double SecondsToNextMove() const;
    void Begin();
    void Apply(float eased);
    // Marks the tween done and runs its completion, at most once over its life.
    void Finish(bool callComplete);
    template <class F>
    void Call(F&& call);

    TweenId id_;
    WeakRef<GameObject> target_;
    bool hasTarget_;
    std::weak_ptr<const bool> guard_;
    bool hasGuard_ = false;

    float duration_;
    float delay_ = 0.0f;
    Ease ease_ = Ease::Linear;
    int loops_ = 1;
    bool pingPong_ = false;
    TweenClock clock_ = TweenClock::Game;
    float step_ = 0.0f;
    // Elapsed time at which a stepped tween next moves, and the clock's time past a whole
    // step when the tween began.
    double nextStep_ = 0.0;
    double stepPhase_ = 0.0;

    int components_;
    Value from_{};
    Value to_{};
    bool fromSet_ = false;
    bool reportsValue_ = false;
    std::function<Value()> read_;
    std::function<void(const Value&)> write_;

    bool isPath_ = false;
    std::vector<Vec3> pathPoints_;
    PathShape pathShape_ = PathShape::Linear;
    TweenPath path_;

    std::function<void(float)> onUpdate_;
    std::function<void()> onComplete_;

    bool started_ = false;
    bool dead_ = false;
    double delayLeft_ = 0.0;
    double elapsed_ = 0.0;
};

}  // namespace Platform
