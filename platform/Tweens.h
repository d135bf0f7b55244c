/*
 * Forwards tween calls to a scene's engine and keeps no state of its own. Every call first has
 * Engine pick the engine, then passes its arguments on unchanged, moving point lists and accessors
 * rather than copying them again. The Tween reference that comes back belongs to that engine.
 */
#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "platform/Math.h"
#include "platform/Tween.h"
#include "platform/TweenEngine.h"

namespace Platform {

class GameObject;

// Short call sites for the running game's tweens: each call goes to the tween engine of the
// target's scene, or of Scene::Active() for tweens without a target. With no scene at all
// the call is logged as an error and the tween returned never runs.
class Tweens {
public:
    static TweenEngine& Engine(const GameObject* target = nullptr);

    static Tween& Move(GameObject* target, Vec3 to, float duration) {
        return Engine(target).Move(target, to, duration);
    }
    static Tween& MoveLocal(GameObject* target, Vec3 to, float duration) {
        return Engine(target).MoveLocal(target, to, duration);
    }
    static Tween& MovePath(GameObject* target, std::vector<Vec3> points, float duration) {
        return Engine(target).MovePath(target, std::move(points), duration);
    }
    static Tween& MoveLocalPath(GameObject* target, std::vector<Vec3> points, float duration) {
        return Engine(target).MoveLocalPath(target, std::move(points), duration);
    }
    static Tween& Scale(GameObject* target, Vec3 to, float duration) {
        return Engine(target).Scale(target, to, duration);
    }
    static Tween& Color(GameObject* owner, std::function<Platform::Color()> get,
                        std::function<void(Platform::Color)> set, Platform::Color to,
                        float duration) {
        return Engine(owner).Color(owner, std::move(get), std::move(set), to, duration);
    }
    static Tween& Color(GameObject* owner, Platform::Color* colour, Platform::Color to,
                        float duration) {
        return Engine(owner).Color(owner, colour, to, duration);
    }
    static Tween& Vector(GameObject* owner, std::function<Vec3()> get,
                         std::function<void(Vec3)> set, Vec3 to, float duration) {
        return Engine(owner).Vector(owner, std::move(get), std::move(set), to, duration);
    }
    static Tween& Value(GameObject* owner, float from, float to, float duration) {
        return Engine(owner).Value(owner, from, to, duration);
    }

    // Asks only the engine picked at the time of the call, so a tween started through another
    // scene's engine is not found.
    static bool IsTweening(const GameObject* target) { return Engine(target).IsTweening(target); }
    static std::size_t Cancel(GameObject* target, bool callComplete = false) {
        return Engine(target).Cancel(target, callComplete);
    }
    // An id brings no target to pick a scene by, so only the active scene's engine is searched.
    static bool Cancel(TweenId id, bool callComplete = false) {
        return Engine().Cancel(id, callComplete);
    }
    // Tweens in scenes other than the active one keep running.
    static std::size_t CancelAll(bool callComplete = false) {
        return Engine().CancelAll(callComplete);
    }
};

}  // namespace Platform
