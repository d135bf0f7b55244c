/*
 * Creates tweens, steps them and erases them. The factories build on Add and fill in what a tween
 * reads, writes and aims for, and Advance steps the list once per frame with the game or real
 * delta, as each tween's clock says. Ending a tween only marks it dead; Compact erases the marked
 * ones, and busy_ holds it off while callbacks run, so the tweens in use there stay allocated.
 * Time::BeginFrame has to come before Advance for the deltas to be current.
 */
#include "platform/TweenEngine.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace Platform {
namespace {

// Shared by every engine, so an id kept from an earlier scene never names a new tween.
TweenId NextId() {
    static TweenId last = 0;
    // Incremented before it is returned, so the first id is 1 and 0 stays free to mean none.
    return ++last;
}

using Packed = std::array<float, 4>;

Packed Pack(Vec3 v) {
    return {v.x, v.y, v.z, 0.0f};
}
Packed Pack(Platform::Color c) {
    return {c.r, c.g, c.b, c.a};
}
Vec3 UnpackVec3(const Packed& v) {
    return {v[0], v[1], v[2]};
}
Platform::Color UnpackColor(const Packed& v) {
    return {v[0], v[1], v[2], v[3]};
}

}  // namespace

TweenEngine::TweenEngine() = default;
TweenEngine::~TweenEngine() = default;

Tween& TweenEngine::Add(GameObject* target, float duration, int components) {
    // The constructor is private, so make_unique could not call it. The vector holds pointers, so
    // a tween keeps its address when the vector grows, which the returned reference relies on.
    tweens_.push_back(std::unique_ptr<Tween>(new Tween(NextId(), target, duration, components)));
    return *tweens_.back();
}

Tween& TweenEngine::Move(GameObject* target, Vec3 to, float duration) {
    Tween& tween = Add(target, duration, 3);
    tween.to_ = Pack(to);
    // A missing target still yields a tween, already dead, so chained setters have something to
    // work on and the next Compact removes it.
    if (!target) {
        Log::Warning("Tween: Move has no target");
        tween.dead_ = true;
        return tween;
    }
    // Step checks the weak target before it gets to these functions, which is what lets them hold
    // a raw pointer.
    tween.read_ = [target] { return Pack(target->position()); };
    tween.write_ = [target](const Packed& v) { target->position(UnpackVec3(v)); };
    return tween;
}

Tween& TweenEngine::MoveLocal(GameObject* target, Vec3 to, float duration) {
    Tween& tween = Add(target, duration, 3);
    tween.to_ = Pack(to);
    if (!target) {
        Log::Warning("Tween: MoveLocal has no target");
        tween.dead_ = true;
        return tween;
    }
    tween.read_ = [target] { return Pack(target->localPosition); };
    tween.write_ = [target](const Packed& v) { target->localPosition = UnpackVec3(v); };
    return tween;
}

Tween& TweenEngine::MovePath(GameObject* target, std::vector<Vec3> points, float duration) {
    Tween& tween = Add(target, duration, 3);
    // Neither read_ nor to_ is set: Apply takes its positions from the path and ignores from_ and
    // to_.
    tween.isPath_ = true;
    tween.pathPoints_ = std::move(points);
    if (!target) {
        Log::Warning("Tween: MovePath has no target");
        tween.dead_ = true;
        return tween;
    }
    tween.write_ = [target](const Packed& v) { target->position(UnpackVec3(v)); };
    return tween;
}

Tween& TweenEngine::MoveLocalPath(GameObject* target, std::vector<Vec3> points, float duration) {
    Tween& tween = Add(target, duration, 3);
    tween.isPath_ = true;
    tween.pathPoints_ = std::move(points);
    if (!target) {
        Log::Warning("Tween: MoveLocalPath has no target");
        tween.dead_ = true;
        return tween;
    }
    tween.write_ = [target](const Packed& v) { target->localPosition = UnpackVec3(v); };
    return tween;
}

Tween& TweenEngine::Scale(GameObject* target, Vec3 to, float duration) {
    Tween& tween = Add(target, duration, 3);
    tween.to_ = Pack(to);
    if (!target) {
        Log::Warning("Tween: Scale has no target");
        tween.dead_ = true;
        return tween;
    }
    tween.read_ = [target] { return Pack(target->localScale); };
    tween.write_ = [target](const Packed& v) { target->localScale = UnpackVec3(v); };
    return tween;
}

Tween& TweenEngine::Color(GameObject* owner, std::function<Platform::Color()> get,
                          std::function<void(Platform::Color)> set, Platform::Color to,
                          float duration) {
    Tween& tween = Add(owner, duration, 4);
    tween.to_ = Pack(to);
    // Only the setter is required. With a null owner the tween has no lifetime check unless
    // SetGuard adds one.
    if (!set) {
        Log::Warning("Tween: Color has no setter");
        tween.dead_ = true;
        return tween;
    }
    // Without a getter or a SetFrom call the tween starts from all zeros, alpha included.
    if (get) {
        tween.read_ = [get = std::move(get)] { return Pack(get()); };
    }
    tween.write_ = [set = std::move(set)](const Packed& v) { set(UnpackColor(v)); };
    return tween;
}

Tween& TweenEngine::Color(GameObject* owner, Platform::Color* colour, Platform::Color to,
                          float duration) {
    if (!colour) {
        Tween& tween = Add(owner, duration, 4);
        Log::Warning("Tween: Color has no colour to write");
        tween.dead_ = true;
        return tween;
    }
    // Both lambdas keep the raw pointer, so the colour must live as long as the tween runs, for
    // instance as a field of a component whose token is passed to SetGuard.
    return Color(
        owner, [colour] { return *colour; }, [colour](Platform::Color c) { *colour = c; }, to,
        duration);
}

Tween& TweenEngine::Vector(GameObject* owner, std::function<Vec3()> get,
                           std::function<void(Vec3)> set, Vec3 to, float duration) {
    Tween& tween = Add(owner, duration, 3);
    tween.to_ = Pack(to);
    if (!set) {
        Log::Warning("Tween: Vector has no setter");
        tween.dead_ = true;
        return tween;
    }
    if (get) {
        tween.read_ = [get = std::move(get)] { return Pack(get()); };
    }
    tween.write_ = [set = std::move(set)](const Packed& v) { set(UnpackVec3(v)); };
    return tween;
}

Tween& TweenEngine::Value(GameObject* owner, float from, float to, float duration) {
    Tween& tween = Add(owner, duration, 1);
    tween.from_ = {from, 0.0f, 0.0f, 0.0f};
    tween.fromSet_ = true;
    tween.to_ = {to, 0.0f, 0.0f, 0.0f};
    // With no write_, OnUpdate is the only output, and this flag makes it receive the value
    // instead of the progress. From 10 to 20 at eased 0.25 it gets 10 * 0.75 + 20 * 0.25 = 12.5.
    tween.reportsValue_ = true;
    return tween;
}

bool TweenEngine::IsTweening(const GameObject* target) const {
    if (!target) {
        return false;
    }
    for (const auto& tween : tweens_) {
        // A tween still waiting out its delay counts as running here.
        if (tween->running() && tween->target_.get() == target) {
            return true;
        }
    }
    return false;
}

Tween* TweenEngine::Find(TweenId id) const {
    if (id == 0) {
        return nullptr;
    }
    for (const auto& tween : tweens_) {
        if (tween->id_ == id) {
            // Ids are unique, so the search ends at the match even when that tween is already
            // over.
            return tween->running() ? tween.get() : nullptr;
        }
    }
    return nullptr;
}

std::size_t TweenEngine::count() const {
    std::size_t running = 0;
    for (const auto& tween : tweens_) {
        running += tween->running() ? 1 : 0;
    }
    return running;
}

template <class Match>
std::size_t TweenEngine::CancelWhere(Match&& match, bool callComplete) {
    // Stop them all first, then call back: a completion that starts or cancels tweens sees
    // a settled set.
    std::vector<Tween*> stopped;
    for (const auto& tween : tweens_) {
        // Tweens that are dead or lost are passed over, so they are neither counted nor completed
        // again.
        if (tween->running() && match(*tween)) {
            tween->dead_ = true;
            stopped.push_back(tween.get());
        }
    }
    if (callComplete) {
        // Keeps a completion that calls Clear or Advance from freeing the tweens that `stopped`
        // points to.
        ++busy_;
        for (Tween* tween : stopped) {
            tween->Finish(true);
        }
        --busy_;
    }
    // The stopped tweens stay in the list until the next Compact, so a tween can be cancelled from
    // its own callback.
    return stopped.size();
}

std::size_t TweenEngine::Cancel(GameObject* target, bool callComplete) {
    if (!target) {
        return 0;
    }
    return CancelWhere([target](const Tween& t) { return t.target_.get() == target; },
                       callComplete);
}

bool TweenEngine::Cancel(TweenId id, bool callComplete) {
    if (id == 0) {
        return false;
    }
    return CancelWhere([id](const Tween& t) { return t.id_ == id; }, callComplete) > 0;
}

std::size_t TweenEngine::CancelAll(bool callComplete) {
    return CancelWhere([](const Tween&) { return true; }, callComplete);
}

void TweenEngine::Clear() {
    // Marking comes first so that Clear also works inside a callback: Compact does nothing there,
    // and a later one erases them.
    for (const auto& tween : tweens_) {
        tween->dead_ = true;
    }
    Compact();
}

void TweenEngine::Compact() {
    if (busy_ > 0) {
        return;
    }
    std::erase_if(tweens_, [](const auto& tween) { return tween->dead_ || tween->Lost(); });
}

void TweenEngine::Advance() {
    if (busy_ > 0) {
        // Advance from inside a tween callback would step tweens twice in one frame.
        return;
    }
    const float game = Time::deltaTime();
    const float real = Time::unscaledDeltaTime();
    ++busy_;
    // Tweens added by callbacks land past `count` and wait for the next frame; indexing
    // copes with the vector growing, and nothing is freed until the loop is over.
    const std::size_t count = tweens_.size();
    bool moved = false;
    for (std::size_t i = 0; i < count; ++i) {
        Tween* tween = tweens_[i].get();
        // Step stands on the left of the ||, so it still runs once an earlier tween has moved.
        moved = tween->Step(tween->clock_ == TweenClock::Real ? real : game) || moved;
    }
    moved_ = moved;
    // Lowered before Compact, which would otherwise return without erasing.
    --busy_;
    Compact();
}

// The result is in real seconds, and infinity when nothing is due. Game time is divided by the
// scale: 1 s left at scale 0.5 is 2 s of real time. At scale 0 a waiting game tween adds nothing,
// because its clock stands still.
double TweenEngine::SecondsToNextMove() const {
    double soonest = std::numeric_limits<double>::infinity();
    const float scale = Time::timeScale();
    for (const auto& tween : tweens_) {
        const double left = tween->SecondsToNextMove();
        if (tween->clock_ == TweenClock::Real) {
            soonest = std::min(soonest, left);
        } else if (left <= 0.0) {
            soonest = 0.0;
        } else if (scale > 0.0f) {
            soonest = std::min(soonest, left / scale);
        }
        // Nothing can be sooner than now, so the remaining tweens need no look.
        if (soonest <= 0.0) {
            break;
        }
    }
    return soonest;
}

void TweenEngine::Kill(GameObject* target) {
    for (const auto& tween : tweens_) {
        // Tweens whose target has already gone are marked along with those on `target`; tweens
        // made without a target are left alone. No completion runs, and erasing is left to a later
        // Compact, so the list does not change under a running loop.
        if (tween->hasTarget_ && (tween->target_.get() == target || !tween->target_)) {
            tween->dead_ = true;
        }
    }
}

}  // namespace Platform
