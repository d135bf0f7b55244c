#include "platform/Tweens.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace Platform {

TweenEngine& Tweens::Engine(const GameObject* target) {
    if (target && target->scene()) {
        return target->scene()->tweens();
    }
    if (Scene* scene = Scene::Active()) {
        return scene->tweens();
    }
    // Stands in when there is no scene: it is never advanced, and it is emptied before each
    // use so stray tweens do not pile up.
    static TweenEngine dormant;
    Log::Error("Tweens: no active scene; tweens do not run");
    dormant.Clear();
    return dormant;
}

}  // namespace Platform
