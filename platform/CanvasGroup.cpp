#include "platform/CanvasGroup.h"

#include "platform/GameObject.h"

namespace Platform {
namespace {

// Visits the enabled groups that govern an element on `object`, nearest first, until one
// ignores its parents or `visit` returns false.
template <class Visit>
void ForEachGroup(const GameObject* object, Visit visit) {
    for (const GameObject* up = object; up; up = up->parent()) {
        // Most objects have no group: the kept answer of GetComponent says so without a list.
        if (!up->GetComponent<CanvasGroup>()) {
            continue;
        }
        for (CanvasGroup* group : up->GetComponents<CanvasGroup>()) {
            if (!group->enabled()) {
                continue;
            }
            if (!visit(*group) || group->ignoreParentGroups) {
                return;
            }
        }
    }
}

}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject* object) {
    float alpha = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& group) {
        alpha *= group.alpha;
        return true;
    });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject* object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& group) {
        allowed = group.interactable;
        return allowed;
    });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject* object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& group) {
        allowed = group.blocksRaycasts;
        return allowed;
    });
    return allowed;
}

}  // namespace Platform
