#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Platform {

// What a timed sequence waits for between its steps.
namespace Wait {
// Game seconds: stands still while the time scale is 0.
struct Seconds {
    float seconds = 0.0f;
};
// Real seconds: runs on whatever the time scale is.
struct RealSeconds {
    float seconds = 0.0f;
};
// The next frame.
struct Frame {};
// Real seconds between two looks at something: the step after it only checks, so it counts
// as a change of the scene only through what the scene sees anyway (objects switched on or
// off, created or destroyed, tweens started). A loop that polls does not keep an idle screen
// drawing.
struct Poll {
    float seconds = 0.0f;
};
}  // namespace Wait

class SequenceTask;

// A timed sequence: a coroutine whose steps are separated by `co_await Wait::...` or by
// awaiting another sequence. A component runs it with StartSequence and owns it; stopping it
// destroys the coroutine without running anything more of it. Every wait, even of 0 seconds,
// resumes on a later frame, never at once.
//
// NOTE: coroutine parameters are copied into the frame, so take them by value; a lambda that
// captures must not itself be the coroutine (its captures die with the lambda).
class [[nodiscard]] Sequence {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        SequenceTask* task = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr error;

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept {
            struct FinalAwaiter {
                bool await_ready() noexcept { return false; }
                std::coroutine_handle<> await_suspend(Handle finished) noexcept {
                    if (auto next = finished.promise().continuation) {
                        return next;
                    }
                    return std::noop_coroutine();
                }
                void await_resume() noexcept {}
            };
            return FinalAwaiter{};
        }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        struct WaitAwaiter;
        WaitAwaiter await_transform(Wait::Seconds wait);
        WaitAwaiter await_transform(Wait::RealSeconds wait);
        WaitAwaiter await_transform(Wait::Frame wait);
        WaitAwaiter await_transform(Wait::Poll wait);

        struct NestedAwaiter;
        NestedAwaiter await_transform(Sequence child);
    };

    Sequence() = default;
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence();

    bool Valid() const { return static_cast<bool>(handle_); }

private:
    friend class SequenceRunner;
    explicit Sequence(Handle handle) : handle_(handle) {}
    Handle Release() { return std::exchange(handle_, {}); }

    Handle handle_;
};

// One running root sequence and the wait it is parked on.
class SequenceTask {
public:
    enum class WaitKind : std::int32_t {
        None = 0,
        GameTime = 1,
        RealTime = 2,
        Frame = 3,
        Poll = 4
    };

    explicit SequenceTask(Sequence::Handle root, std::uint64_t id) : root_(root), id_(id) {}
    ~SequenceTask();
    SequenceTask(const SequenceTask&) = delete;
    SequenceTask& operator=(const SequenceTask&) = delete;

    std::uint64_t id() const { return id_; }
    bool Finished() const { return !root_ || root_.done(); }
    bool Ready() const;
    // Real seconds until Ready, when nothing else happens first: 0 for the next frame,
    // infinity for a wait on game time while the time scale is 0.
    double SecondsLeft() const;

    void Park(std::coroutine_handle<> waiting, WaitKind kind, double until);
    // Runs the sequence up to its next wait; returns false once it has ended.
    bool Resume();
    // Whether the step that Resume would run next follows a Wait::Poll.
    bool polling() const { return kind_ == WaitKind::Poll; }

    bool running = false;
    bool stopped = false;

private:
    Sequence::Handle root_;
    std::uint64_t id_;
    std::coroutine_handle<> waiting_;
    WaitKind kind_ = WaitKind::None;
    double until_ = 0.0;
    std::int64_t earliestFrame_ = 0;
};

struct Sequence::promise_type::NestedAwaiter {
    Sequence child;
    bool await_ready() const noexcept { return !child.handle_ || child.handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume();
};

inline Sequence::promise_type::NestedAwaiter Sequence::promise_type::await_transform(
    Sequence child) {
    return NestedAwaiter{std::move(child)};
}

struct Sequence::promise_type::WaitAwaiter {
    SequenceTask::WaitKind kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiting) noexcept;
    void await_resume() const noexcept {}
    SequenceTask* task;
};

using SequenceId = std::uint64_t;

// The sequences and one-shot delayed calls of one component.
class SequenceRunner {
public:
    SequenceRunner() = default;
    SequenceRunner(const SequenceRunner&) = delete;
    SequenceRunner& operator=(const SequenceRunner&) = delete;
    ~SequenceRunner() { StopAll(); }

    // Runs the sequence at once up to its first wait.
    SequenceId Start(Sequence sequence);
    void Stop(SequenceId id);
    void StopAll();
    bool IsRunning(SequenceId id) const;
    std::size_t RunningCount() const;

    // Calls `call` once after `seconds` of game time, on a later frame.
    void Invoke(std::string name, float seconds, std::function<void()> call);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;
    bool IsInvoking() const;

    // Resumes what is due; called once per frame by the scene.
    void Tick();
    bool Idle() const { return tasks_.empty() && invokes_.empty(); }
    // Real seconds until Tick next has something to run (see SequenceTask::SecondsLeft);
    // infinity when nothing is waiting.
    double SecondsUntilDue() const;
    // Steps and delayed calls run so far.
    std::uint64_t stepsRun() const { return stepsRun_; }

private:
    struct DelayedCall {
        std::uint64_t id;
        std::string name;
        double until;
        std::int64_t earliestFrame;
        std::function<void()> call;
    };

    void RunStep(SequenceTask& task);

    std::vector<std::unique_ptr<SequenceTask>> tasks_;
    std::vector<DelayedCall> invokes_;
    std::uint64_t nextId_ = 1;
    std::uint64_t stepsRun_ = 0;
    int ticking_ = 0;
};

}  // namespace Platform
