#pragma once

#include <utility>

#include "platform/EventHook.h"

namespace Orvel::Core::LocalizationSystem {

// One run-time listener on a long-lived event (the language events outlive every scene).
// Removing it twice is harmless, and a copy starts unsubscribed: a cloned component makes
// its own subscription and must never remove the original's.
template <class... Args>
class EventSubscription {
public:
    using Hook = Platform::EventHook<Args...>;

    EventSubscription() = default;
    EventSubscription(const EventSubscription&) {}
    EventSubscription& operator=(const EventSubscription&) {
        Remove();
        return *this;
    }
    ~EventSubscription() { Remove(); }

    // Replaces any earlier subscription of this holder.
    void Add(Hook& hook, typename Hook::Listener listener) {
        Remove();
        hook_ = &hook;
        id_ = hook.AddListener(std::move(listener));
    }

    void Remove() {
        if (hook_ != nullptr) {
            hook_->RemoveListener(id_);
            hook_ = nullptr;
        }
    }

    bool active() const { return hook_ != nullptr; }

private:
    Hook* hook_ = nullptr;
    typename Hook::ListenerId id_ = 0;
};

}  // namespace Orvel::Core::LocalizationSystem
