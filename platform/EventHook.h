#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/Log.h"

namespace Platform {

// A list of listeners invoked by the code. Listeners wired when the scene is authored are
// kept apart from those added at run time: RemoveAllListeners drops only the run-time ones,
// the way a scene's wiring survives code that resets its own subscriptions.
template <class... Args>
class EventHook {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = std::uint64_t;

    EventHook() = default;
    // A copy (a cloned component) keeps the scene's wiring only: run-time subscriptions belong
    // to whoever made them on the original.
    EventHook(const EventHook& other) : authored_(other.authored_), nextId_(other.nextId_) {}
    EventHook& operator=(const EventHook& other) {
        authored_ = other.authored_;
        runtime_.clear();
        nextId_ = other.nextId_;
        return *this;
    }
    EventHook(EventHook&&) noexcept = default;
    EventHook& operator=(EventHook&&) noexcept = default;

    // Wiring done by a scene builder; survives RemoveAllListeners.
    void AddAuthoredListener(Listener listener) {
        authored_.push_back({nextId_++, std::move(listener)});
    }

    // A subscription made by code at run time; the id removes it again.
    ListenerId AddListener(Listener listener) {
        const ListenerId id = nextId_++;
        runtime_.push_back({id, std::move(listener)});
        return id;
    }

    void RemoveListener(ListenerId id) {
        std::erase_if(runtime_, [id](const Entry& entry) { return entry.id == id; });
    }

    void RemoveAllListeners() { runtime_.clear(); }

    // Authored listeners first, then run-time ones, each in the order added. Listeners added
    // or removed during the call take effect from the next call. A throwing listener is
    // logged and the others still run.
    void Invoke(Args... args) const {
        const std::vector<Entry> authored = authored_;
        const std::vector<Entry> runtime = runtime_;
        for (const Entry& entry : authored) {
            Call(entry, args...);
        }
        for (const Entry& entry : runtime) {
            Call(entry, args...);
        }
    }

    std::size_t AuthoredCount() const { return authored_.size(); }
    std::size_t RuntimeCount() const { return runtime_.size(); }
    std::size_t Count() const { return authored_.size() + runtime_.size(); }
    bool Empty() const { return Count() == 0; }

private:
    struct Entry {
        ListenerId id;
        Listener listener;
    };

    static void Call(const Entry& entry, Args&... args) {
        try {
            entry.listener(args...);
        } catch (const std::exception& error) {
            Log::Exception(error.what());
        }
    }

    std::vector<Entry> authored_;
    std::vector<Entry> runtime_;
    ListenerId nextId_ = 1;
};

}  // namespace Platform
