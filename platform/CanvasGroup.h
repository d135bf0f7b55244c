#pragma once

#include "platform/Component.h"

namespace Platform {

class GameObject;

// Settings shared by every interface element below an object. Groups nest: the opacities
// multiply and the two switches must hold at every enabled group up to the first one that
// ignores its parents.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    // Off: the elements below let pointer hits through to whatever lies beneath.
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The combined values for an element on `object`.
    static float EffectiveAlpha(const GameObject* object);
    static bool AllowsInteraction(const GameObject* object);
    static bool AllowsRaycasts(const GameObject* object);
};

}  // namespace Platform
