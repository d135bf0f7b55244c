/*
 * Checks that a StoreLock excludes other holders, in another process and in the same one, and that
 * the lock ends with its object or its process. A forked child plays the other process: it reports
 * through a pipe whether it got the lock, then waits to be killed. The remaining tests cover a
 * started program that outlives the lock and a lock file that cannot be created.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/StoreLock.h"
#include "support/ScratchFolder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Platform::StoreLock;
using State = StoreLock::State;

// A child process that takes the lock and holds it until it is killed.
class LockingChild {
public:
    // Returns only once the child has reported or died, so holds() is settled from then on.
    explicit LockingChild(const fs::path& lockFile) {
        int ready[2];
        if (pipe(ready) != 0) {
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            const StoreLock lock(lockFile);
            const char held = lock.state() == State::Held ? 'y' : 'n';
            if (write(ready[1], &held, 1) != 1) {
                _exit(1);
            }
            // The child must never return into the test runner, and the lock lives as long as this
            // loop.
            for (;;) {
                pause();
            }
        }
        // With the parent's write end closed, a child that dies early makes read return 0 instead
        // of blocking forever.
        close(ready[1]);
        char held = 'n';
        holds_ = pid_ > 0 && read(ready[0], &held, 1) == 1 && held == 'y';
        close(ready[0]);
    }
    ~LockingChild() { Kill(); }

    bool holds() const { return holds_; }
    // The way a crash ends it: no destructor, no clean-up.
    void Kill() {
        // Guards against a failed fork: kill with -1 would signal every process it may reach.
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            int status = 0;
            // Waits until the child is gone and its lock with it; otherwise the next attempt could
            // still be refused.
            waitpid(pid_, &status, 0);
            pid_ = 0;
        }
    }

private:
    pid_t pid_ = 0;
    bool holds_ = false;
};

TEST(StoreLockTest, AnotherProcessIsRefusedWhileTheLockIsHeldAndGetsItAfterACrash) {
    ZoneControl::Testing::ScratchFolder folder("store-lock");
    const fs::path file = StoreLock::FileFor(folder.path() / "data" / "preferences.sqlite3");
    LockingChild first(file);
    ASSERT_TRUE(first.holds());
    {
        const StoreLock second(file);
        EXPECT_EQ(second.state(), State::HeldElsewhere);
        EXPECT_EQ(second.reason(), "");
    }
    first.Kill();
    const StoreLock afterCrash(file);
    EXPECT_EQ(afterCrash.state(), State::Held);
}

TEST(StoreLockTest, TheLockGoesWithItsObject) {
    ZoneControl::Testing::ScratchFolder folder("store-lock");
    const fs::path file = folder.path() / "preferences.sqlite3.lock";
    {
        const StoreLock first(file);
        ASSERT_EQ(first.state(), State::Held);
        // A second open of the file in the same process is refused too.
        EXPECT_EQ(StoreLock(file).state(), State::HeldElsewhere);
    }
    EXPECT_EQ(StoreLock(file).state(), State::Held);
}

// A program the game starts (the link opener) outlives it; it must not keep the store locked.
TEST(StoreLockTest, AProgramStartedWhileTheLockIsHeldDoesNotInheritIt) {
    ZoneControl::Testing::ScratchFolder folder("store-lock");
    const fs::path file = folder.path() / "preferences.sqlite3.lock";
    pid_t sleeper = 0;
    {
        const StoreLock lock(file);
        ASSERT_EQ(lock.state(), State::Held);
        const char* argv[] = {"sleep", "600", nullptr};
        ASSERT_EQ(
            posix_spawnp(&sleeper, "sleep", nullptr, nullptr, const_cast<char**>(argv), environ),
            0);
    }
    // The sleeper is still running here, so an inherited descriptor would keep the lock held.
    EXPECT_EQ(StoreLock(file).state(), State::Held);
    kill(sleeper, SIGKILL);
    int status = 0;
    waitpid(sleeper, &status, 0);
}

TEST(StoreLockTest, ALockFileThatCannotBeMadeIsUnavailableAndSaysWhy) {
    ZoneControl::Testing::ScratchFolder folder("store-lock");
    // A plain file where the lock's parent folder should be makes creation fail.
    folder.Write("a-file", "not a folder");
    const StoreLock lock(folder.path() / "a-file" / "preferences.sqlite3.lock");
    EXPECT_EQ(lock.state(), State::Unavailable);
    EXPECT_NE(lock.reason().find("a-file"), std::string::npos) << lock.reason();
}

}  // namespace
