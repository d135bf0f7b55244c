#include "platform/StoreLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace Platform {

std::filesystem::path StoreLock::FileFor(const std::filesystem::path& storeFile) {
    std::filesystem::path lockFile = storeFile;
    lockFile += ".lock";
    return lockFile;
}

#ifdef __EMSCRIPTEN__

// NOTE: the browser has no other process on its storage to lock out; the page keeps its tabs
// apart itself.
StoreLock::StoreLock(const std::filesystem::path&) : state_(State::Held) {}

StoreLock::~StoreLock() = default;

#else

StoreLock::StoreLock(const std::filesystem::path& lockFile) {
    std::error_code ec;
    if (lockFile.has_parent_path()) {
        std::filesystem::create_directories(lockFile.parent_path(), ec);
    }
    // Close-on-exec: a program the game starts (the link opener) must not inherit the lock
    // and keep it after the game has ended.
    fd_ = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        reason_ = "cannot open " + lockFile.string() + ": " + std::strerror(errno);
        return;
    }
    int result = 0;
    do {
        result = ::flock(fd_, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0) {
        state_ = State::Held;
        return;
    }
    const int error = errno;
    ::close(fd_);
    fd_ = -1;
    if (error == EWOULDBLOCK) {
        state_ = State::HeldElsewhere;
    } else {
        reason_ = "cannot lock " + lockFile.string() + ": " + std::strerror(error);
    }
}

StoreLock::~StoreLock() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

#endif

}  // namespace Platform
