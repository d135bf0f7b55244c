/*
 * Runs a single tween from its delay to its completion. Setters store the settings; Step then
 * counts down the delay, has Begin take the start value, turns elapsed time into a linear ratio
 * and hands the eased ratio to Apply, which writes the value and reports it, and Finish runs the
 * completion. User callbacks go through Call, so an exception ends the tween instead of leaving
 * the frame. dead_ marks the end, and the object stays allocated until its engine erases it.
 */
#include "platform/Tween.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>
#include <utility>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace Platform {
namespace {

// Float frame times summed in double drift by a few nanoseconds; within this a delay or a
// loop counts as ended, so ten 0.1 s frames finish a one-second tween on the tenth frame.
constexpr double kEpsilon = 1e-5;

}  // namespace

Tween::Tween(TweenId id, GameObject* target, float duration, int components)
    : id_(id),
      target_(target),
      hasTarget_(target != nullptr),
      duration_(duration > 0.0f ? duration : 0.0f),
      components_(components) {}

Tween& Tween::SetDelay(float seconds) {
    delay_ = seconds > 0.0f ? seconds : 0.0f;
    // Before the start this restarts the countdown in full; afterwards the value is only recorded.
    if (!started_) {
        delayLeft_ = delay_;
    }
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    ease_ = ease;
    return *this;
}

Tween& Tween::SetLoops(int count) {
    loops_ = count == 0 ? 1 : count;
    return *this;
}

Tween& Tween::SetPingPong(bool pingPong) {
    pingPong_ = pingPong;
    return *this;
}

Tween& Tween::SetClock(TweenClock clock) {
    clock_ = clock;
    return *this;
}

Tween& Tween::SetStepSeconds(float seconds) {
    step_ = seconds > 0.0f ? seconds : 0.0f;
    return *this;
}

Tween& Tween::SetPathShape(PathShape shape) {
    if (!isPath_) {
        Log::Warning("Tween: a path shape was set on a tween that follows no path");
        return *this;
    }
    // Begin builds the path from this shape, so a change after the start has no effect.
    pathShape_ = shape;
    return *this;
}

Tween& Tween::SetFrom(float from) {
    if (components_ != 1) {
        Log::Warning("Tween: SetFrom(float) is only for value tweens; ignored");
        return *this;
    }
    from_ = {from, 0.0f, 0.0f, 0.0f};
    fromSet_ = true;
    return *this;
}

Tween& Tween::SetFrom(Vec3 from) {
    // Path tweens have three components too, but take their start from the points.
    if (components_ != 3 || isPath_) {
        Log::Warning("Tween: SetFrom(Vec3) is only for move, scale and vector tweens; ignored");
        return *this;
    }
    from_ = {from.x, from.y, from.z, 0.0f};
    fromSet_ = true;
    return *this;
}

Tween& Tween::SetFrom(Color from) {
    if (components_ != 4) {
        Log::Warning("Tween: SetFrom(Color) is only for colour tweens; ignored");
        return *this;
    }
    from_ = {from.r, from.g, from.b, from.a};
    fromSet_ = true;
    return *this;
}

Tween& Tween::SetGuard(const LifeToken& token) {
    guard_ = token;
    hasGuard_ = true;
    return *this;
}

Tween& Tween::OnUpdate(std::function<void(float)> callback) {
    onUpdate_ = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    onComplete_ = std::move(callback);
    return *this;
}

bool Tween::Lost() const {
    // The flags tell a tween made without a target or guard from one whose target or guard has
    // since gone; the empty reference looks the same in both cases.
    return (hasTarget_ && !target_) || (hasGuard_ && guard_.expired());
}

template <class F>
void Tween::Call(F&& call) {
    // A throwing callback would throw again every frame: log it once and drop the tween.
    try {
        call();
    } catch (const std::exception& error) {
        dead_ = true;
        Log::Exception(std::string("Tween: a callback threw: ") + error.what());
    } catch (...) {
        dead_ = true;
        Log::Exception("Tween: a callback threw an unknown exception");
    }
}

void Tween::Begin() {
    started_ = true;
    // An explicit start wins over read_, and a tween with neither starts from zeros.
    if (!fromSet_ && read_) {
        Call([&] { from_ = read_(); });
    }
    if (isPath_) {
        path_ = TweenPath(pathPoints_, pathShape_);
    }
}

void Tween::Apply(float eased) {
    Value value{};
    if (isPath_) {
        if (path_.empty()) {
            value = {};
        } else {
            const Vec3 point = path_.Evaluate(eased);
            value = {point.x, point.y, point.z, 0.0f};
        }
    } else {
        // Written so that 1 gives exactly `to_` and 0 exactly `from_`.
        const float keep = 1.0f - eased;
        for (int i = 0; i < components_; ++i) {
            value[i] = from_[i] * keep + to_[i] * eased;
        }
    }
    // An empty path writes nothing, so the target stays where it is, but onUpdate_ still gets the
    // progress.
    if (write_ && !(isPath_ && path_.empty())) {
        Call([&] { write_(value); });
        if (dead_) {
            return;
        }
    }
    if (onUpdate_) {
        Call([&] { onUpdate_(reportsValue_ ? value[0] : eased); });
    }
}

void Tween::Finish(bool callComplete) {
    // Set before the callback, so code inside it already sees this tween as not running.
    dead_ = true;
    if (!callComplete || !onComplete_) {
        return;
    }
    // Moved out first, so a callback that cancels this tween again cannot run it twice.
    std::function<void()> complete = std::move(onComplete_);
    onComplete_ = nullptr;
    Call(complete);
}

double Tween::SecondsToNextMove() const {
    if (!running()) {
        return std::numeric_limits<double>::infinity();
    }
    if (!started_) {
        // Takes off the same tolerance that Step allows, so the wait ends when Step would act.
        return std::max(0.0, delayLeft_ - kEpsilon);
    }
    return step_ > 0.0f ? std::max(0.0, nextStep_ - elapsed_ - kEpsilon) : 0.0;
}

bool Tween::Step(float seconds) {
    if (dead_) {
        return false;
    }
    if (Lost()) {
        dead_ = true;
        return false;
    }
    double time = seconds > 0.0f ? seconds : 0.0;
    if (!started_) {
        delayLeft_ -= time;
        if (delayLeft_ > kEpsilon) {
            return false;
        }
        // With 0.05 s of delay left and a 0.2 s frame, delayLeft_ is -0.15 and 0.15 s counts as
        // progress.
        time = std::max(0.0, -delayLeft_);
        delayLeft_ = 0.0;
        Begin();
        if (dead_) {
            return true;
        }
        if (step_ > 0.0f) {
            // Where the clock stood when the tween began: its steps fall on whole multiples
            // of the step on that clock.
            const double now = clock_ == TweenClock::Real ? Time::unscaledTime() : Time::time();
            // A tween that began at 10.3 s with a 0.25 s step gets a phase of 0.05. Its next move
            // after the start is at elapsed 0.2, when the clock reads 10.5.
            stepPhase_ = std::fmod(std::max(0.0, now - time), static_cast<double>(step_));
        }
    }
    elapsed_ += time;

    // Legs: one per loop, two per loop with ping-pong (there, then back).
    const bool endless = loops_ < 0;
    const double legsTotal = static_cast<double>(loops_) * (pingPong_ ? 2.0 : 1.0);
    const float endRatio = pingPong_ ? 0.0f : 1.0f;
    bool finished = false;
    float linear = 0.0f;
    if (duration_ <= 0.0f) {
        // Handled apart to avoid dividing by zero: a finite tween lands on its end at once,
        // whatever its loop count, and an endless one stays at ratio 1.
        finished = !endless;
        linear = finished ? endRatio : 1.0f;
    } else {
        double legs = elapsed_ / duration_;
        const double nearest = std::round(legs);
        // The gap is scaled from legs to seconds, so the tolerance is the same for short and long
        // durations.
        if (std::abs(legs - nearest) * duration_ < kEpsilon) {
            legs = nearest;
        }
        if (!endless && legs >= legsTotal) {
            finished = true;
            linear = endRatio;
        } else {
            const double leg = std::floor(legs);
            const float within = static_cast<float>(legs - leg);
            // With ping-pong, odd legs run back: 2.25 legs give a ratio of 0.25, and 3.25 legs
            // give 0.75.
            const bool back = pingPong_ && std::fmod(leg, 2.0) >= 1.0;
            linear = back ? 1.0f - within : within;
        }
    }
    // The finishing frame skips this wait, so the end value is written without waiting for a step.
    if (step_ > 0.0f && !finished) {
        if (elapsed_ + kEpsilon < nextStep_) {
            return false;
        }
        // Picks the first multiple after now, so a long frame that passes several steps moves the
        // tween once.
        nextStep_ =
            (std::floor((elapsed_ + stepPhase_ + kEpsilon) / step_) + 1.0) * step_ - stepPhase_;
    }
    Apply(Easing::Evaluate(ease_, linear));
    // A callback threw or cancelled the tween, so no completion may follow from here.
    if (dead_) {
        return true;
    }
    if (finished) {
        Finish(true);
    }
    return true;
}

}  // namespace Platform
