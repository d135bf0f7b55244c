#pragma once

#include <memory>

namespace Platform {

// Shared by an object and the weak references to it; dies with the object.
using LifeToken = std::shared_ptr<const bool>;

// A pointer that turns null once its target has been destroyed, for registries and caches
// that must skip objects that are gone.
template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* target) : target_(target), life_(target ? target->lifeToken() : nullptr) {}

    T* get() const { return life_.expired() ? nullptr : target_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const WeakRef& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

private:
    T* target_ = nullptr;
    std::weak_ptr<const bool> life_;
};

}  // namespace Platform
