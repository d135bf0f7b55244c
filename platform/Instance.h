#pragma once

#include "platform/Scene.h"
#include "platform/WeakRef.h"

namespace Platform {

// The cached single component of a type: returns the cached one while it exists and, once it
// has been destroyed (or none was cached), looks up the first one in the active scene again.
//
//   static GameManager* instance() { return Instance<GameManager>::Get(); }
template <class T>
class Instance {
public:
    static T* Get() {
        WeakRef<T>& cached = Cache();
        T* current = cached.get();
        if (current && !current->destroying()) {
            return current;
        }
        Scene* scene = Scene::Active();
        current = scene ? scene->FindFirst<T>(FindInactive::Include) : nullptr;
        cached = WeakRef<T>(current);
        return current;
    }

    // Makes `component` the cached one (a component may claim the slot in its Awake).
    static void Set(T* component) { Cache() = WeakRef<T>(component); }

private:
    static WeakRef<T>& Cache() {
        static WeakRef<T> cached;
        return cached;
    }
};

}  // namespace Platform
