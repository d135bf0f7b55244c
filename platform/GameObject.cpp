/*
 * Maintains the object tree and derives active state and world transform from it. These are worked
 * out by walking the parents on each call, so no stored result needs refreshing after a change.
 * SetActive and SetParent tell the Scene only when the object's effective activity changes.
 */
#include "platform/GameObject.h"

#include <algorithm>

#include "platform/Scene.h"

namespace Platform {

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const GameObject* object = this; object; object = object->parent_) {
        if (!object->activeSelf_) {
            return false;
        }
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    // Under an inactive parent the flag changes but the effective state does not, so the Scene is
    // not told.
    const bool parentActive = !parent_ || parent_->activeInHierarchy();
    activeSelf_ = active;
    if (!parentActive || destroying_) {
        return;
    }
    if (active) {
        scene_->Activate(this);
    } else {
        scene_->Deactivate(this);
    }
}

void GameObject::SetParent(GameObject* parent) {
    // Moving an object under itself or a descendant would close a loop, and the walks up the
    // parents would never end.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) {
        return;
    }
    // Taken before the links change, to be compared with the state under the new parent.
    const bool wasActive = activeInHierarchy();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
    }
    const bool nowActive = activeInHierarchy();
    if (wasActive && !nowActive) {
        scene_->Deactivate(this);
    } else if (!wasActive && nowActive) {
        scene_->Activate(this);
    }
}

std::size_t GameObject::GetSiblingIndex() const {
    if (!parent_) {
        return 0;
    }
    const auto& siblings = parent_->children_;
    return static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), this) -
                                    siblings.begin());
}

void GameObject::SetSiblingIndex(std::size_t index) {
    if (!parent_) {
        return;
    }
    auto& siblings = parent_->children_;
    const std::size_t from = GetSiblingIndex();
    // The object is among its siblings, so the list is not empty and size() - 1 cannot wrap.
    const std::size_t to = std::min(index, siblings.size() - 1);
    // Rotating shifts only the siblings in between and keeps their order: in A B C D, moving A to
    // 2 gives B C A D, and moving D to 1 gives A D B C.
    if (from < to) {
        std::rotate(siblings.begin() + static_cast<std::ptrdiff_t>(from),
                    siblings.begin() + static_cast<std::ptrdiff_t>(from) + 1,
                    siblings.begin() + static_cast<std::ptrdiff_t>(to) + 1);
    } else if (to < from) {
        std::rotate(siblings.begin() + static_cast<std::ptrdiff_t>(to),
                    siblings.begin() + static_cast<std::ptrdiff_t>(from),
                    siblings.begin() + static_cast<std::ptrdiff_t>(from) + 1);
    }
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
    // Starts at the parent, so an object is not its own child, and a null ancestor gives false.
    for (const GameObject* object = parent_; object; object = object->parent_) {
        if (object == ancestor) {
            return true;
        }
    }
    return false;
}

GameObject* GameObject::FindChild(const std::string& name) const {
    for (GameObject* child : children_) {
        if (child->name_ == name) {
            return child;
        }
        if (GameObject* found = child->FindChild(name)) {
            return found;
        }
    }
    return nullptr;
}

Vec3 GameObject::position() const {
    if (!parent_) {
        return localPosition;
    }
    // With the parent at x = 10 and scale 2, a local x of 3 lies at 16. Rotation plays no part.
    const Vec3 base = parent_->position();
    const Vec3 scale = parent_->lossyScale();
    return {base.x + localPosition.x * scale.x, base.y + localPosition.y * scale.y,
            base.z + localPosition.z * scale.z};
}

void GameObject::position(Vec3 world) {
    if (!parent_) {
        localPosition = world;
        return;
    }
    const Vec3 base = parent_->position();
    const Vec3 scale = parent_->lossyScale();
    // Under a zero scale every local value lands on the parent's position, so 0 is stored instead
    // of dividing by zero.
    auto divide = [](float value, float by) { return by == 0.0f ? 0.0f : value / by; };
    localPosition = {divide(world.x - base.x, scale.x), divide(world.y - base.y, scale.y),
                     divide(world.z - base.z, scale.z)};
}

Vec3 GameObject::lossyScale() const {
    Vec3 scale = localScale;
    for (const GameObject* object = parent_; object; object = object->parent_) {
        scale = {scale.x * object->localScale.x, scale.y * object->localScale.y,
                 scale.z * object->localScale.z};
    }
    return scale;
}

bool GameObject::keepOnLoad() const {
    const GameObject* root = this;
    while (root->parent_) {
        root = root->parent_;
    }
    return root->keepOnLoad_;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->gameObject_ = this;
    Component* raw = component.get();
    components_.push_back(std::move(component));
    // Clears remembered answers before the Scene hears of the component; a null kept from an
    // earlier GetComponent would otherwise hide it.
    ForgetLookups();
    scene_->OnAttached(raw);
}

}  // namespace Platform
