#pragma once

#include <unordered_map>

namespace Platform {

class Component;
class GameObject;

// Original-to-clone pairs of one Scene::Instantiate. A reference into the cloned hierarchy
// maps to its copy; a reference to anything else stays as it is.
class CloneMap {
public:
    void Add(const GameObject* original, GameObject* clone) { objects_[original] = clone; }
    void Add(const Component* original, Component* clone) { components_[original] = clone; }

    GameObject* Remap(GameObject* original) const {
        auto it = objects_.find(original);
        return it == objects_.end() ? original : it->second;
    }

    template <class T>
    T* Remap(T* original) const {
        auto it = components_.find(original);
        return it == components_.end() ? original : dynamic_cast<T*>(it->second);
    }

private:
    std::unordered_map<const GameObject*, GameObject*> objects_;
    std::unordered_map<const Component*, Component*> components_;
};

}  // namespace Platform
