#pragma once

#include <utility>

#include "platform/Component.h"
#include "platform/EventHook.h"
#include "platform/WeakRef.h"

namespace Platform {

// One run-time listener on an event hook: of another scene component (a button's clicks, a
// slider's value), or one that outlives every scene (the language events). Remove takes it off
// again unless the hook's component is already gone, and so does the destructor. A copy starts
// unsubscribed: a cloned component subscribes for itself and must never remove the original's
// listener.
template <class... Args>
class HookSubscription {
public:
    using Hook = EventHook<Args...>;

    HookSubscription() = default;
    HookSubscription(const HookSubscription&) {}
    HookSubscription& operator=(const HookSubscription&) {
        Remove();
        return *this;
    }
    // Moving hands the listener over (a list of subscriptions may grow).
    HookSubscription(HookSubscription&& other) noexcept
        : owner_(std::move(other.owner_)),
          hook_(other.hook_),
          id_(other.id_),
          lasting_(other.lasting_) {
        other.owner_ = {};
        other.hook_ = nullptr;
        other.lasting_ = false;
    }
    HookSubscription& operator=(HookSubscription&& other) noexcept {
        if (this != &other) {
            Remove();
            owner_ = std::move(other.owner_);
            hook_ = other.hook_;
            id_ = other.id_;
            lasting_ = other.lasting_;
            other.owner_ = {};
            other.hook_ = nullptr;
            other.lasting_ = false;
        }
        return *this;
    }
    ~HookSubscription() { Remove(); }

    // Listens to `hook`, a member of `owner`; replaces any earlier subscription of this holder.
    void Add(Component* owner, Hook& hook, typename Hook::Listener listener) {
        Remove();
        owner_ = WeakRef<Component>(owner);
        hook_ = &hook;
        id_ = hook.AddListener(std::move(listener));
    }

    // Listens to a hook that outlives every component, such as a static service's event.
    void Add(Hook& hook, typename Hook::Listener listener) {
        Remove();
        hook_ = &hook;
        id_ = hook.AddListener(std::move(listener));
        lasting_ = true;
    }

    void Remove() {
        if (hook_ != nullptr && (lasting_ || owner_.get() != nullptr)) {
            hook_->RemoveListener(id_);
        }
        owner_ = {};
        hook_ = nullptr;
        lasting_ = false;
    }

    bool active() const { return hook_ != nullptr; }

private:
    WeakRef<Component> owner_;
    Hook* hook_ = nullptr;
    typename Hook::ListenerId id_ = 0;
    bool lasting_ = false;  // no component to outlive: always taken off
};

}  // namespace Platform
