#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace Platform {

// Keeps one game at a time on a preference store: an advisory lock on a file beside it,
// taken once without waiting and held until the object goes. The kernel drops the lock when
// the process ends in any way (a crash, a kill), so a lock is never left behind.
//
// Only games that take the lock are kept apart; the store's own file locking still guards
// each single write.
class StoreLock {
public:
    enum class State : std::int32_t {
        Held = 0,           // this process owns the store until the object goes
        HeldElsewhere = 1,  // another process holds the lock: leave the store alone
        Unavailable = 2,    // the lock file cannot be made or locked here; see reason()
    };

    // The lock file for a store file: "<store file>.lock".
    static std::filesystem::path FileFor(const std::filesystem::path& storeFile);

    // Tries to lock `lockFile` (made with its folder when missing), never waiting.
    explicit StoreLock(const std::filesystem::path& lockFile);
    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    State state() const { return state_; }
    // Why the lock is Unavailable, in a few words; empty otherwise.
    const std::string& reason() const { return reason_; }

private:
    int fd_ = -1;
    State state_ = State::Unavailable;
    std::string reason_;
};

}  // namespace Platform
