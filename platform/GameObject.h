#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/WeakRef.h"

namespace Platform {

class Scene;

// An object of the scene: a name, a tag, an active flag, a place in the hierarchy (a parent
// owns its children), a transform and components. Created and destroyed through its Scene.
class GameObject {
public:
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return name_; }
    void name(std::string value) { name_ = std::move(value); }
    const std::string& tag() const { return tag_; }
    void tag(std::string value) { tag_ = std::move(value); }
    bool CompareTag(const std::string& value) const { return tag_ == value; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    // Components of an object leaving the active hierarchy get OnDisable and stop updating;
    // its sequences stop.
    void SetActive(bool active);

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    GameObject* GetChild(std::size_t index) const {
        return index < children_.size() ? children_[index] : nullptr;
    }
    std::size_t childCount() const { return children_.size(); }
    // Moves the object under another parent (null: to the root), keeping its local transform.
    void SetParent(GameObject* parent);
    // The place among the parent's children (0 is first); layouts and drawing follow it.
    // Roots have no order of their own here: 0, and setting it does nothing.
    std::size_t GetSiblingIndex() const;
    // Moves the object to that place among its siblings; past the last place means last.
    void SetSiblingIndex(std::size_t index);
    bool IsChildOf(const GameObject* ancestor) const;
    // The first descendant with that name, depth first.
    GameObject* FindChild(const std::string& name) const;

    // Transform: positions are relative to the parent; the world position adds the parents'.
    Vec3 localPosition;
    Vec3 localScale{1.0f, 1.0f, 1.0f};
    float localRotation = 0.0f;  // degrees about the view axis
    Vec3 position() const;
    void position(Vec3 world);
    Vec3 lossyScale() const;

    Scene* scene() const { return scene_; }
    const LifeToken& lifeToken() const { return life_; }
    bool destroying() const { return destroying_; }

    // Kept alive when another scene is loaded (roots only, as the flag moves with the root).
    bool keepOnLoad() const;
    void keepOnLoad(bool keep) { keepOnLoad_ = keep; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        if constexpr (std::is_copy_constructible_v<T>) {
            component->cloner_ = [](const Component& original) -> std::unique_ptr<Component> {
                return std::make_unique<T>(static_cast<const T&>(original));
            };
        }
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }

    // The answer for each type is kept until the object's components change: painters and
    // layouts ask every object for the same few types every frame, and a dynamic_cast that
    // fails compares type names.
    template <class T>
    T* GetComponent() const {
        const std::type_info* type = &typeid(T);
        for (const Lookup& lookup : lookups_) {
            if (lookup.type == type) {
                return static_cast<T*>(lookup.found);
            }
        }
        T* found = nullptr;
        for (const auto& component : components_) {
            if (component->destroying_) {
                continue;
            }
            if ((found = dynamic_cast<T*>(component.get()))) {
                break;
            }
        }
        lookups_.push_back({type, found});
        return found;
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : components_) {
            if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->destroying_) {
                found.push_back(typed);
            }
        }
        return found;
    }

    // This object first, then its descendants depth first; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) {
            return nullptr;
        }
        if (T* found = GetComponent<T>()) {
            return found;
        }
        for (GameObject* child : children_) {
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren<T>(found, includeInactive);
        return found;
    }

    // This object first, then each parent up to the root.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* object = this; object; object = object->parent_) {
            if (T* found = object->GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Scene;
    friend class Component;

    GameObject(Scene* scene, std::string name) : scene_(scene), name_(std::move(name)) {}
    void Attach(std::unique_ptr<Component> component);
    // After any change to the components or to which of them are being destroyed.
    void ForgetLookups() { lookups_.clear(); }

    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) {
            return;
        }
        for (T* component : GetComponents<T>()) {
            found.push_back(component);
        }
        for (GameObject* child : children_) {
            child->CollectInChildren<T>(found, includeInactive);
        }
    }

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool keepOnLoad_ = false;
    bool destroying_ = false;
    bool disposed_ = false;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    // GetComponent's answers: the type asked for and what was found (null included).
    struct Lookup {
        const std::type_info* type;
        void* found;
    };
    mutable std::vector<Lookup> lookups_;
    LifeToken life_ = std::make_shared<const bool>(true);
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentInChildren<T>(includeInactive) : nullptr;
}

template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_ ? gameObject_->GetComponentInParent<T>() : nullptr;
}

}  // namespace Platform
